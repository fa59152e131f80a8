/*
 * Lists the registered archive copies and starts the work on them: making, deleting and restoring.
 * The window holds the rows last read in rows_, in the same order as the grid, so a grid row leads
 * straight to its record; Reload replaces both together. Deleting and both ways of restoring first
 * pass AdministratorAllows, while the copying itself is left to the archive functions. Repair mode
 * is fixed at construction and only narrows which buttons are enabled.
 */
#include "exchange/ui/to_kopie.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/dialogs.h"
#include "base/locations.h"
#include "base/store_result.h"
#include "exchange/ui/to_kopiaadd.h"
#include "exchange/ui/to_kopialokalizacja.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/text_grid.h"

namespace orbik {

To_kopie::To_kopie(Tdm& tdm, Session& session, Dialogs& dialogs, bool repairMode, QWidget* parent)
    : QDialog(parent),
      tdm_(tdm),
      session_(session),
      dialogs_(dialogs),
      repairMode_(repairMode),
      register_(tdm),
      list_(new TextGrid("list", this)),
      add_(new TO_KopiaAdd(this)),
      new_(Button(QStringLiteral("Nowy"), "new", this)),
      delete_(Button(QStringLiteral("Usuń"), "delete", this)),
      open_(Button(QStringLiteral("Otwórz"), "open", this)),
      import_(Button(QStringLiteral("Importuj"), "import", this)),
      close_(Button(QStringLiteral("Zamknij"), "close", this)) {
  setObjectName(QStringLiteral("To_kopie"));
  setWindowTitle(QStringLiteral("KOPIE ZAPASOWE"));
  setModal(true);
  list_->SetColumns({QStringLiteral("Data"), QStringLiteral("Nazwa"), QStringLiteral("Lokalizacja")}, {90, 170, 340});
  list_->setMinimumSize(640, 260);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {new_, delete_, open_, import_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  connect(new_, &QPushButton::clicked, this, &To_kopie::New);
  connect(delete_, &QPushButton::clicked, this, &To_kopie::Delete);
  connect(open_, &QPushButton::clicked, this, &To_kopie::Open);
  connect(import_, &QPushButton::clicked, this, &To_kopie::Import);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  close_->setDefault(true);

  // Comes before the first Reload so that copies found in the archive folder are registered in
  // time to be listed.
  ReportStoreFailure(dialogs_, RegisterFoundCopies(register_.store(), ArchiveFolder()));
  Reload();
}

void To_kopie::Reload(const QString& name) {
  rows_ = register_.store().ListArchives();
  QList<QStringList> cells;
  int named = -1;
  for (const ArchiveRow& r : rows_) {
    // The size before the row is appended is its zero-based index. The first match wins if several
    // copies share the name.
    if (named < 0 && !name.isEmpty() && r.Nazwa == name) named = static_cast<int>(cells.size());
    cells << QStringList{FormatShortDate(r.Data), r.Nazwa, r.Archiwum};
  }
  list_->SetRows(cells);
  // "Otwórz" and "Usuń" act on the row the cursor is on: it is always on
  // one, shown, the first unless a row was named.
  if (!rows_.isEmpty()) list_->setCurrentCell(std::max(named, 0), 0);
  UpdateButtons();
}

// "Importuj" is left out because it needs neither a registered row nor normal mode: with an empty
// register in repair mode it is the one action still enabled beside closing.
void To_kopie::UpdateButtons() {
  new_->setEnabled(!repairMode_);
  delete_->setEnabled(!rows_.isEmpty() && !repairMode_);
  open_->setEnabled(!rows_.isEmpty());
}

// The grid counts selected rows from 1 and rows_ from 0: row 1 gives rows_[0], and row 0 gives
// null. The pointer goes into rows_, so it must not be used after a Reload.
const ArchiveRow* To_kopie::Current() const {
  const int row = list_->SelectedRow();
  return row >= 1 && row <= rows_.size() ? &rows_[row - 1] : nullptr;
}

void To_kopie::New() {
  if (add_->exec() != QDialog::Accepted) return;
  const QString name = add_->Name();
  // On success the cursor lands on the new copy; otherwise the list and the cursor stay as they
  // are.
  if (NewArchive(tdm_, dialogs_, name, add_->Location(), GaugeOf(dialogs_))) Reload(name);
}

void To_kopie::Delete() {
  const ArchiveRow* row = Current();
  if (!row || !AdministratorAllows(session_, dialogs_)) return;
  // The row is passed by reference into rows_, so the list is read again only after the deletion
  // has returned.
  if (DeleteArchive(register_.store(), dialogs_, *row)) Reload();
}

void To_kopie::Open() {
  const ArchiveRow* row = Current();
  if (!row || !AdministratorAllows(session_, dialogs_)) return;
  // Held as a value of its own, so the path does not depend on rows_ while the copy is being
  // restored.
  const QString directory = row->Archiwum;
  OpenArchive(tdm_, dialogs_, directory, GaugeOf(dialogs_));
  Reload();
}

void To_kopie::Import() {
  // Asked before the folder window opens, so a refused user never gets to choose.
  if (!AdministratorAllows(session_, dialogs_)) return;
  QString directory;
  {
    // No length limit, as this folder goes straight to OpenArchive and not into a field. The block
    // closes the window before restoring begins.
    TO_KopiaLokalizacja folder(0, this);
    if (folder.exec() != QDialog::Accepted) return;
    directory = folder.Chosen();
  }
  OpenArchive(tdm_, dialogs_, directory, GaugeOf(dialogs_));
  Reload();
}

}  // namespace orbik
