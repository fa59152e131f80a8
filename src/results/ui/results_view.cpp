/*
 * Runs the window around a results grid: a derived view supplies the rows and the deletion
 * details, and this base handles the dates, buttons and services. A derived view calls Build to
 * lay out its choices, sets them, then calls Opened for the first fill. From then on a date change
 * goes through Refill to the view's Fill, which can hand its rows to ShowRows, and that updates
 * the buttons. Import and deletion call Fill directly, so the grid is read again after the store
 * may have changed.
 */
#include "results/ui/results_view.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/results_listing.h"
#include "results/ui/results_window.h"
#include "results/ui/to_delwyn.h"
#include "store/result_store.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/text_grid.h"

namespace orbik {

QButtonGroup* ChoiceGroup(const QString& title, const QStringList& texts, const char* name, QWidget* parent,
                          QGroupBox** box) {
  *box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(*box);
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < texts.size(); ++i) {
    auto* b = new QRadioButton(texts[i], *box);
    b->setObjectName(QString::fromLatin1(name) + QString::number(i));
    // The explicit id makes the checked id equal the text's index; without it QButtonGroup would
    // assign negative ids of its own.
    group->addButton(b, i);
    layout->addWidget(b);
  }
  return group;
}

ResultsView::ResultsView(Frame& frame, const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent), frame_(frame) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setModal(true);
  from_ = new DateField("from", this);
  to_ = new DateField("to", this);
  grid_ = new TextGrid("grid", this);
  import_ = Button(QStringLiteral("Import"), "import", this);
  export_ = Button(QStringLiteral("Export"), "export", this);
  delete_ = Button(QStringLiteral("Usuń"), "delete", this);
  print_ = Button(QStringLiteral("Drukuj"), "print", this);
  csv_ = Button(QStringLiteral("Zapisz CSV"), "csv", this);
  close_ = Button(QStringLiteral("Zamknij"), "close", this);
  scope_ = new To_DelWyn(this);
  // Connected while opening_ is still true, so dates set during construction never reach the pure
  // virtual Fill before the derived view exists.
  connect(from_, &DateField::dateChanged, this, &ResultsView::Refill);
  connect(to_, &DateField::dateChanged, this, &ResultsView::Refill);
  connect(delete_, &QPushButton::clicked, this, &ResultsView::DeleteResults);
  connect(print_, &QPushButton::clicked, this, &ResultsView::Print);
  connect(csv_, &QPushButton::clicked, this, [this] { SaveGridCsv(frame_, *grid_); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(export_, &QPushButton::clicked, this, [this] {
    if (frame_.services().exportResults) frame_.services().exportResults(ExportedTest(), this);
  });
  connect(import_, &QPushButton::clicked, this, [this] {
    // The grid is read again only when the import service returns true.
    if (frame_.services().importResults && frame_.services().importResults(this)) Fill();
  });
}

void ResultsView::Build(QLayout* choices) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {import_, export_, delete_, print_, csv_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  // Gives the buttons a proper state before the first fill, when ShowRows has not yet run.
  UpdateButtons();
}

void ResultsView::Opened() {
  // Cleared before the fill, so changes to the choices refill the grid from here on.
  opening_ = false;
  Fill();
}

void ResultsView::Refill() {
  if (!opening_) Fill();
}

void ResultsView::SetDates(const results::DateRange& range) {
  // Both fields stay silent until the function returns, so no refill sees a new start date with
  // the old end date. Nothing is refilled afterwards either: the caller has to do that if the
  // window is already open.
  const QSignalBlocker a(from_), b(to_);
  from_->setDate(range.from);
  to_->setDate(range.to);
}

results::DateRange ResultsView::Dates() const { return {from_->date(), to_->date()}; }

void ResultsView::ShowRows(const QStringList& titles, const QList<int>& widths, const QList<QStringList>& rows) {
  grid_->SetColumns(titles, widths);
  grid_->SetRows(rows);
  UpdateButtons();
}

int ResultsView::CurrentLine() const {
  const int row = grid_->currentRow();
  // A current row at or beyond DataRows() counts as none, so callers never get an index outside
  // the data.
  return row >= 0 && row < grid_->DataRows() ? row : -1;
}

QStringList ResultsView::CellsOf(int line) const {
  QStringList cells;
  // Cell numbers the data rows from 1, so data row 0 is read as row 1.
  for (int c = 0; c < grid_->columnCount(); ++c) cells << grid_->Cell(line + 1, c);
  return cells;
}

void ResultsView::UpdateButtons() {
  const bool listed = grid_->HasData();
  import_->setEnabled(static_cast<bool>(frame_.services().importResults));
  // Needs both rows and a service: where the program supplies no export, the button stays disabled
  // even for a full list.
  export_->setEnabled(listed && frame_.services().exportResults);
  delete_->setEnabled(listed);
  print_->setEnabled(listed && frame_.services().printResults);
  csv_->setEnabled(listed);
}

void ResultsView::Print() {
  // Repeats the button's own condition, so an empty std::function is never called, which would
  // throw.
  if (!grid_->HasData() || !frame_.services().printResults) return;
  ResultsListing listing;
  const results::DateRange range = Dates();
  listing.from = range.from;
  listing.to = range.to;
  listing.rows = grid_->ShownRows();
  DescribeListing(listing);
  frame_.services().printResults(listing, this);
}

void ResultsView::DeleteResults() {
  if (!grid_->HasData()) return;
  // SelectedRow counts from 1 while the views count from 0. The same line goes to Deletion and
  // ToDelete, so the texts the user agrees to and the attempts removed describe one row; the grid
  // must not be refilled between the two.
  const int line = grid_->SelectedRow() - 1;
  const results::DeletionTexts t = Deletion(line);
  const To_DelWyn::Scope scope = AskDeletionScope(frame_, *scope_, t.everything, t.selected);
  if (scope == To_DelWyn::Scope::None) return;
  const bool everything = scope == To_DelWyn::Scope::Everything;
  const StoreResult deleted = frame_.tdm().results().DeleteAttempts(ToDelete(everything, line));
  if (everything)
    ReportDeletion(frame_, deleted, t.everythingDone);
  else
    ReportDeletion(frame_, deleted, t.selectedDone, t.selectedDone2);
  // Runs after a failed deletion as well, so the grid shows what the store holds now.
  Fill();
}

}  // namespace orbik
