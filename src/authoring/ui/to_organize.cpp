/*
 * Lists the tests in a sortable grid and starts the actions on the selected one. rows_ holds the
 * same tests in the same order as the grid's rows, and Reload replaces both together, so a row
 * number is valid only until the next Reload. The actions therefore take the test's name from
 * Current() before opening another window, and afterwards reload with it to find the test at its
 * new place. Editing, exporting and drawing rules pass AskTestAccess first. Deleting, importing
 * and exporting are handed to the frame's services and do nothing where these are not set.
 */
#include "authoring/ui/to_organize.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/drawing_rules.h"
#include "authoring/ui/editors.h"
#include "authoring/ui/to_convert.h"
#include "authoring/ui/to_reg.h"
#include "authoring/ui/wire_authoring.h"
#include "base/dialogs.h"
#include "base/setting_keys.h"
#include "base/store_result.h"
#include "choice/choice.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/frame.h"

namespace orbik {

namespace {

inline constexpr int kCriterionChars = 25;

}  // namespace

To_organize::To_organize(Frame& frame, QWidget* parent) : QDialog(parent), frame_(frame) {
  setObjectName(QStringLiteral("To_organize"));
  setWindowTitle(QStringLiteral("ORGANIZUJ"));
  setModal(true);
  resize(900, 520);
  auto* layout = new QHBoxLayout(this);

  grid_ = new QTableWidget(0, kOrganizerColumns, this);
  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setHorizontalHeaderLabels(OrganizerHeadings());
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->verticalHeader()->hide();
  grid_->setWordWrap(false);
  // The viewport is watched rather than the grid, because its width is what the columns share; it
  // also changes when the vertical scroll bar comes or goes.
  grid_->viewport()->installEventFilter(this);
  layout->addWidget(grid_, 1);

  auto* side = new QVBoxLayout;
  auto* box = new QGroupBox(QStringLiteral("Sortowanie:"), this);
  auto* boxLayout = new QVBoxLayout(box);
  sort_ = new QButtonGroup(this);
  const QStringList items = OrganizerSortItems();
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items[i], box);
    radio->setObjectName(QStringLiteral("sort%1").arg(i));
    // The position in OrganizerSortItems is the button's id, the number written to the settings
    // and the one handed to ReadOrganizerList, so reordering the items changes what a saved
    // setting selects.
    sort_->addButton(radio, i);
    boxLayout->addWidget(radio);
  }
  side->addWidget(box);
  auto* buttons = new QGridLayout;
  new_ = Button(QStringLiteral("Nowy"), "new", this);
  edit_ = Button(QStringLiteral("Edycja"), "edit", this);
  delete_ = Button(QStringLiteral("Usuń"), "delete", this);
  convert_ = Button(QStringLiteral("Konwersja"), "convert", this);
  import_ = Button(QStringLiteral("Import"), "import", this);
  export_ = Button(QStringLiteral("Export"), "export", this);
  rules_ = Button(QStringLiteral("Reguła"), "rules", this);
  close_ = Button(QStringLiteral("Zamknij"), "close", this);
  QPushButton* const order[] = {new_, edit_, delete_, convert_, import_, export_, rules_, close_};
  // Two buttons to a row: convert_ at i = 3 lands in row 1, column 1.
  for (int i = 0; i < 8; ++i) buttons->addWidget(order[i], i / 2, i % 2);
  side->addLayout(buttons);
  side->addStretch();
  layout->addLayout(side);

  // Checking a button from code does not emit idClicked, so restoring the saved order writes
  // nothing back.
  sort_->button(Read(keys::kOrganize))->setChecked(true);
  connect(sort_, &QButtonGroup::idClicked, this, [this](int id) {
    Write(keys::kOrganize, id);
    // The same test stays selected although its row may change with the new order.
    Reload(Current());
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  connect(new_, &QPushButton::clicked, this, &To_organize::New);
  connect(edit_, &QPushButton::clicked, this, &To_organize::Edit);
  connect(delete_, &QPushButton::clicked, this, &To_organize::Delete);
  connect(convert_, &QPushButton::clicked, this, &To_organize::Convert);
  connect(import_, &QPushButton::clicked, this, &To_organize::Import);
  connect(export_, &QPushButton::clicked, this, &To_organize::Export);
  connect(rules_, &QPushButton::clicked, this, &To_organize::Rules);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  // Needs the sort button checked above, and must run before the width is worked out below, which
  // uses the fitted columns.
  Reload(QString());
  // Wide enough for every column's texts; the window is fitted into the
  // screen as it is shown, where a narrower grid scrolls.
  int columns = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < kOrganizerColumns; ++c) columns += grid_->columnWidth(c);
  const QMargins margins = layout->contentsMargins();
  // The window only grows here. With margins of 9, a spacing of 6, 700 for the grid and 200 for
  // the side, the sum is 924 and replaces the 900 set at the top; a sum of 850 would leave 900.
  resize(std::max(width(), margins.left() + columns + layout->spacing() + side->sizeHint().width() + margins.right()),
         height());
}

bool To_organize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) FillLastColumn();
  return QDialog::eventFilter(watched, event);
}

// Every column as wide as its texts, one line each.
void To_organize::FitColumns() {
  grid_->resizeColumnsToContents();
  // Noted before the column is stretched, since afterwards its own need could no longer be read
  // from the grid.
  lastColumnWidth_ = grid_->columnWidth(kOrganizerColumns - 1);
  FillLastColumn();
}

// The last column takes the room the others leave, never less than its texts
// need: where the grid is too narrow for them all it scrolls.
void To_organize::FillLastColumn() {
  int others = 0;
  for (int c = 0; c + 1 < kOrganizerColumns; ++c) others += grid_->columnWidth(c);
  // With 500 taken by the others and a need of 120, a viewport of 700 gives 200; one of 580 would
  // leave 80, so the column keeps 120 and the grid scrolls.
  grid_->setColumnWidth(kOrganizerColumns - 1, std::max(lastColumnWidth_, grid_->viewport()->width() - others));
}

void To_organize::Reload(const QString& name) {
  const OrganizerList list = ReadOrganizerList(frame_.tdm(), sort_->checkedId());
  // The column is kept as well as the test, because Edit acts by column. Before any cell is
  // current it is -1, which becomes 0.
  const int column = qMax(grid_->currentColumn(), 0);
  grid_->setUpdatesEnabled(false);
  {
    // Refilling moves the current cell; the signal would run UpdateButtons while rows_ and the
    // grid do not match yet. The buttons are updated once at the end instead.
    const QSignalBlocker quiet(grid_);
    rows_ = list.rows;
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(list.cells.size()));
    for (int r = 0; r < list.cells.size(); ++r)
      for (int c = 0; c < kOrganizerColumns; ++c) grid_->setItem(r, c, new QTableWidgetItem(list.cells[r][c]));
    const int row = OrganizerHighlight(rows_, name);
    if (row >= 0) grid_->setCurrentCell(row, column);
  }
  FitColumns();
  grid_->setUpdatesEnabled(true);
  UpdateButtons();
}

// Empty when no row is current, which Edit, Export and Rules take as nothing to do.
QString To_organize::Current() const {
  const int row = grid_->currentRow();
  return row >= 0 && row < rows_.size() ? rows_[row].Nazwa : QString();
}

void To_organize::UpdateButtons() {
  const bool any = !rows_.isEmpty();
  for (QPushButton* b : {edit_, delete_, convert_, export_}) b->setEnabled(any);
  const int row = grid_->currentRow();
  // The other buttons need only a list that is not empty; this one depends on the selected test's
  // kind, so it changes as the selection moves.
  rules_->setEnabled(any && row >= 0 && row < rows_.size() && KindTakesRules(rows_[row].Rodzaj));
}

void To_organize::New() {
  const QString name = RunNewTest(frame_);
  // An empty name from RunNewTest leaves the earlier selection; otherwise the new test is
  // selected.
  Reload(name.isEmpty() ? Current() : name);
}

void To_organize::Edit() {
  const QString name = Current();
  if (name.isEmpty()) return;
  Tdm& tdm = frame_.tdm();
  Dialogs& dialogs = frame_.dialogs();
  const int kind = tdm.tests().GetTestKind(name);
  // The selected cell decides what is edited: in the criterion column only the grading, in any
  // other the whole test in its editor.
  if (grid_->currentColumn() == kCriterionColumn) {
    if (kind == kind::kQuizShow) return;  // the quiz show has no criterion
    // The grading of a protected test is changed with its password only.
    if (!AskTestAccess(tdm, frame_.session(), dialogs, name, 0)) return;
    const QString current = tdm.tests().GetTestRow(name).KryteriumOc;
    const QString chosen = dialogs.ChangeByChoosing(QStringLiteral("KRYTERIUM"), current,
                                                    tdm.dictionaries().ListCriterionNames(), false, kCriterionChars);
    // An empty answer or the criterion the test already has writes nothing.
    if (!chosen.isEmpty() && chosen != current)
      ReportStoreFailure(dialogs, tdm.tests().SetCriterionOfTest(tdm.tests().GetTestId(name), chosen));
  } else if (AskTestAccess(tdm, frame_.session(), dialogs, name, 0)) {
    OpenTestEditor(frame_, kind, name);
  }
  // Reached also when access was refused; the list is then simply read again.
  Reload(name);
}

void To_organize::Delete() {
  const QString name = Current();
  // The service gets no test name, only this window as its parent.
  if (frame_.services().deleteTests) frame_.services().deleteTests(this);
  Reload(name);
}

void To_organize::Convert() {
  const QString name = Current();
  RunConversionWindow(frame_.tdm(), frame_.session(), frame_.dialogs(), name, this);
  Reload(name);
}

void To_organize::Import() {
  const QString name = Current();
  if (frame_.services().importTest) frame_.services().importTest(this);
  // The test selected before is asked for again, not the imported one.
  Reload(name);
}

void To_organize::Export() {
  const QString name = Current();
  // Checked before the password, so nobody is asked for one when there is nothing to export or no
  // service to do it.
  if (name.isEmpty() || !frame_.services().exportTest) return;
  // A protected test leaves the store with its password only.
  if (AskTestAccess(frame_.tdm(), frame_.session(), frame_.dialogs(), name, 0)) frame_.services().exportTest(name, this);
  Reload(name);
}

void To_organize::Rules() {
  const QString name = Current();
  // The kind is read from the store again, while the button was enabled by the copy in rows_ from
  // the last Reload.
  if (name.isEmpty() || !KindTakesRules(frame_.tdm().tests().GetTestKind(name))) return;
  if (AskTestAccess(frame_.tdm(), frame_.session(), frame_.dialogs(), name, 0))
    EditDrawingRules(frame_.tdm(), frame_.dialogs(), name, this);
  Reload(name);
}

}  // namespace orbik
