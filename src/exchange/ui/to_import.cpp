/*
 * Lets the user point at a package and see what it carries before anything is imported. A change
 * of the path field, whether typed or set by Browse, runs PathChanged, which asks PreviewPackage
 * about that path, refills the labels and the description and enables OK when the preview reports
 * a file. The window itself imports nothing: its caller runs it and, once it is accepted, reads
 * Path.
 */
#include "exchange/ui/to_import.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/dialogs.h"
#include "base/locations.h"
#include "exchange/test_transfer.h"
#include "exchange/ui/file_filters.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

To_Import::To_Import(Dialogs& dialogs, QWidget* parent, const QString& filter)
    : QDialog(parent),
      dialogs_(dialogs),
      filter_(filter.isEmpty() ? kTestFileFilter : filter),
      path_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("..."), this)),
      ok_(nullptr),
      description_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("To_Import"));
  path_->setObjectName(QStringLiteral("path"));
  browse_->setObjectName(QStringLiteral("browse"));
  description_->setObjectName(QStringLiteral("description"));
  setWindowTitle(QStringLiteral("IMPORT"));
  path_->setMinimumWidth(360);
  path_->setValidator(new KeptCharsValidator(path_));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Ścieżka dostępu:"), this), 0, 0, 1, 3);
  grid->addWidget(path_, 1, 0, 1, 2);
  grid->addWidget(browse_, 1, 2);

  // Indexed by Line, as are the two label arrays and the texts in PathChanged: a line added or
  // moved in the enum has to be added or moved in both lists too.
  const char* captions[kLines] = {"Nazwa:", "Dział:", "Poziom:", "Kryterium \noceny:", "Autor:"};
  for (int i = 0; i < kLines; ++i) {
    captions_[i] = new QLabel(QString::fromUtf8(captions[i]), this);
    values_[i] = new QLabel(this);
    captions_[i]->setObjectName(QStringLiteral("caption%1").arg(i));
    values_[i]->setObjectName(QStringLiteral("value%1").arg(i));
    // What a file says is shown as it is, never read as markup.
    values_[i]->setTextFormat(Qt::PlainText);
    // Hidden until a preview shows them, since no path is set yet. Lines take grid rows 2 to 6,
    // the description row 7 and the buttons row 8.
    captions_[i]->setVisible(false);
    grid->addWidget(captions_[i], 2 + i, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(values_[i], 2 + i, 1, 1, 2);
  }
  description_->setReadOnly(true);
  description_->setFixedHeight(72);
  grid->addWidget(description_, 2 + kLines, 0, 1, 3);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("ok"));
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 3 + kLines, 0, 1, 3);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Connected after the buttons are made: PathChanged uses ok_, which is null until then.
  connect(path_, &QLineEdit::textChanged, this, &To_Import::PathChanged);
  connect(browse_, &QPushButton::clicked, this, &To_Import::Browse);
  ok_->setEnabled(false);
  ok_->setDefault(true);
}

QString To_Import::Path() const { return path_->text(); }

void To_Import::PathChanged(const QString& path) {
  // Runs for every keystroke, so half-typed paths come through here as well and have to end in a
  // disabled OK and cleared captions.
  const PackagePreview p = PreviewPackage(path);
  ok_->setEnabled(p.file);
  const QString texts[kLines] = {p.Nazwa, p.Dzial, p.Poziom, p.Kryterium, p.Autor};
  for (int i = 0; i < kLines; ++i) {
    values_[i]->setText(texts[i]);
    // Name, section and level are captioned only when they say something.
    const bool always = i == kKryterium || i == kAutor;
    // For a package with an empty section and no author, "Dział:" stays hidden while "Autor:" is
    // shown beside an empty value.
    captions_[i]->setVisible(p.file && (always || !texts[i].isEmpty()));
  }
  description_->setPlainText(p.Opis);
}

void To_Import::Browse() {
  // An empty answer keeps the path already in the field. A new one goes through setText, whose
  // textChanged signal refreshes the preview.
  const QString path = dialogs_.ChooseFileToOpen(windowTitle(), ProgramFolder(), filter_);
  if (!path.isEmpty()) path_->setText(path);
}

}  // namespace orbik
