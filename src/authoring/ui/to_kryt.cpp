/*
 * Lets the user edit grading criteria, each a name with rows that pair a percentage with a grade.
 * The main dialog keeps two lists read from the store: the names, and the rows of the current
 * name. Every edit follows one path: a question or small window takes the input, a function from
 * the dictionaries layer does the storing, and Reload reads both lists again, so the grids show
 * what the store holds and not what was typed. The two small windows only collect input; they are
 * created once and must be prepared before each run.
 */
#include "authoring/ui/to_kryt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "authoring/ui/field_rules.h"
#include "base/dialogs.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "text/textrules.h"
#include "widgets/ui/buttons.h"

namespace orbik {

namespace {

// Used by both small windows. The validator is a child of the field and goes with it.
QLineEdit* ValueField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QStringLiteral("value"));
  field->setMaxLength(kPercentChars);
  field->setValidator(new DecimalValidator(field));
  return field;
}

// The list starts without entries. To_NewKryt fills it once with a fixed set of grades, To_KrytPoz
// anew at each Prepare with those still free.
QComboBox* GradeField(QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QStringLiteral("grade"));
  SetTypedList(list, kGradeChars, false);
  return list;
}

// The value field with its two-line label and the percent sign.
QHBoxLayout* ValueRow(QLineEdit* value, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Usyskane\npunkty:"), parent));
  row->addWidget(value);
  row->addWidget(new QLabel(QStringLiteral("%"), parent));
  return row;
}

}  // namespace

// ---- "NOWE KRYTERIUM" ----

To_NewKryt::To_NewKryt(Dialogs& dialogs, QWidget* parent)
    : SmallWindow(dialogs, QStringLiteral("NOWE KRYTERIUM"), "To_NewKryt", parent), dialogs_(dialogs) {
  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  SetTextField(name_, kCriterionNameChars, true);
  TidyOnLeave(name_, Capitalise);
  form->addRow(QStringLiteral("Nazwa:"), name_);
  body_->addLayout(form);
  auto* entry = new QHBoxLayout;
  value_ = ValueField(this);
  entry->addLayout(ValueRow(value_, this));
  entry->addWidget(new QLabel(QStringLiteral("Ocena:"), this));
  grade_ = GradeField(this);
  grade_->addItems(NewCriterionGrades());
  entry->addWidget(grade_);
  add_ = Button(QStringLiteral("Dodaj"), "add", this);
  remove_ = Button(QStringLiteral("Usuń"), "remove", this);
  entry->addWidget(add_);
  entry->addWidget(remove_);
  body_->addLayout(entry);
  list_ = ReadOnlyGrid({QStringLiteral("Wartość [%]"), QStringLiteral("Ocena")}, "list", this);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setMinimumHeight(200);
  body_->addWidget(list_);
  FinishLayout();
  // Any of the three inputs can switch "Dodaj" or the OK button, so each change recomputes both.
  connect(name_, &QLineEdit::textChanged, this, &To_NewKryt::UpdateEnabled);
  connect(value_, &QLineEdit::textChanged, this, &To_NewKryt::UpdateEnabled);
  connect(grade_, &QComboBox::currentTextChanged, this, &To_NewKryt::UpdateEnabled);
  connect(add_, &QPushButton::clicked, this, [this] {
    // A refused entry leaves the table as it was. After an accepted one the last row becomes
    // current: with 3 rows now in the draft, that is row 2.
    if (draft_.Add(dialogs_, value_->text(), grade_->currentText())) ShowDraft(static_cast<int>(draft_.rows().size()) - 1);
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    // Without a current row (-1) the request goes to row 0. Afterwards the same index stays
    // current unless it fell off the end: removing row 2 of 3 leaves two rows, and min(2, 1)
    // selects row 1.
    draft_.Remove(row < 0 ? 0 : row);
    ShowDraft(qMin(row, static_cast<int>(draft_.rows().size()) - 1));
  });
  Prepare();
}

void To_NewKryt::Prepare() {
  // A fresh draft drops the rows of the previous run; the window object is reused, so they would
  // otherwise come back in the next criterion.
  draft_ = CriterionDraft();
  name_->clear();
  value_->clear();
  grade_->setCurrentIndex(0);  // "6+"
  ShowDraft(0);
  name_->setFocus();
  // Comes last, once everything that Contents() reports has its starting value.
  MarkShown();
}

// The draft's rows are part of the contents, so adding or removing one counts even when the three
// input fields look untouched. Two draft rows give 3 + 2 * 2 = 7 strings.
QStringList To_NewKryt::Contents() const {
  QStringList out{name_->text(), value_->text(), grade_->currentText()};
  for (const auto& row : draft_.rows()) out << row.value << row.grade;
  return out;
}

// Capitalised on reading, so a caller gets that form whatever the field still shows.
QString To_NewKryt::Name() const { return Capitalise(name_->text()); }

// Rebuilds the whole table from the draft. The row count is set first because setItem needs
// existing cells; the table owns the items and deletes those it replaces.
void To_NewKryt::ShowDraft(int current) {
  const auto& rows = draft_.rows();
  list_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    list_->setItem(i, 0, new QTableWidgetItem(rows[i].value));
    list_->setItem(i, 1, new QTableWidgetItem(rows[i].grade));
  }
  // The remove handler can pass -1, which becomes row 0 here.
  list_->setCurrentCell(qMax(0, current), 0);
  UpdateEnabled();
}

// A row can be added only once the criterion has a name, and a grade made of spaces counts as
// missing. Whether the whole criterion may be accepted is left to the draft, which also looks at
// the name.
void To_NewKryt::UpdateEnabled() {
  add_->setEnabled(!Name().isEmpty() && !value_->text().isEmpty() && !Trim(grade_->currentText()).isEmpty());
  okButton()->setEnabled(draft_.Complete(name_->text()));
}

// ---- "KRYTERIUM" (one row) ----

To_KrytPoz::To_KrytPoz(Dialogs& dialogs, QWidget* parent)
    : SmallWindow(dialogs, QStringLiteral("KRYTERIUM"), "To_KrytPoz", parent) {
  value_ = ValueField(this);
  body_->addLayout(ValueRow(value_, this));
  auto* form = new QFormLayout;
  grade_ = GradeField(this);
  form->addRow(QStringLiteral("Ocena:"), grade_);
  body_->addLayout(form);
  FinishLayout();
  connect(value_, &QLineEdit::textChanged, this, &To_KrytPoz::UpdateEnabled);
  connect(grade_, &QComboBox::currentTextChanged, this, &To_KrytPoz::UpdateEnabled);
}

void To_KrytPoz::Prepare(const QStringList& freeGrades) {
  value_->clear();
  grade_->clear();
  grade_->addItems(freeGrades);
  // With no free grade left the text is emptied, which keeps OK disabled until a grade is typed.
  if (freeGrades.isEmpty()) grade_->setEditText(QString());
  else grade_->setCurrentIndex(0);
  UpdateEnabled();
  value_->setFocus();
  MarkShown();
}

QStringList To_KrytPoz::Contents() const { return {value_->text(), grade_->currentText()}; }

void To_KrytPoz::UpdateEnabled() {
  okButton()->setEnabled(!value_->text().isEmpty() && !Trim(grade_->currentText()).isEmpty());
}

// ---- "KRYTERIA OCEN" ----

To_kryt::To_kryt(Tdm& tdm, Dialogs& dialogs, QWidget* parent) : QDialog(parent), tdm_(tdm), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_kryt"));
  setWindowTitle(QStringLiteral("KRYTERIA OCEN"));
  setModal(true);
  resize(560, 420);
  auto* layout = new QVBoxLayout(this);
  auto* grids = new QGridLayout;
  names_ = ReadOnlyGrid({QStringLiteral("Kryterium")}, "names", this);
  rowsGrid_ = ReadOnlyGrid({QStringLiteral("Procent"), QStringLiteral("Ocena")}, "rows", this);
  grids->addWidget(names_, 0, 0);
  grids->addWidget(rowsGrid_, 0, 1);
  auto* leftButtons = new QHBoxLayout;
  newCriterion_ = Button(QStringLiteral("Nowy"), "newCriterion", this);
  deleteCriterion_ = Button(QStringLiteral("Usuń"), "deleteCriterion", this);
  renameCriterion_ = Button(QStringLiteral("Zmień"), "renameCriterion", this);
  for (QPushButton* b : {newCriterion_, deleteCriterion_, renameCriterion_}) leftButtons->addWidget(b);
  auto* rightButtons = new QHBoxLayout;
  newRow_ = Button(QStringLiteral("Nowy"), "newRow", this);
  changeRow_ = Button(QStringLiteral("Zmień"), "changeRow", this);
  deleteRow_ = Button(QStringLiteral("Usuń"), "deleteRow", this);
  for (QPushButton* b : {newRow_, changeRow_, deleteRow_}) rightButtons->addWidget(b);
  grids->addLayout(leftButtons, 1, 0);
  grids->addLayout(rightButtons, 1, 1);
  layout->addLayout(grids);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  close_ = Button(QStringLiteral("Zamknij"), "close", this);
  bottom->addWidget(close_);
  layout->addLayout(bottom);
  // Both windows live as long as this dialog; NewCriterion and NewRow reset them with Prepare()
  // before each exec().
  newWindow_ = new To_NewKryt(dialogs_, this);
  rowWindow_ = new To_KrytPoz(dialogs_, this);

  // Runs when the user moves in the list of names; Reload blocks this signal and sets current_
  // itself. A row of -1 gives an empty name, which empties the right grid.
  connect(names_, &QTableWidget::currentCellChanged, this, [this](int row) {
    current_ = row >= 0 && row < nameList_.size() ? nameList_[row] : QString();
    ReloadRows();
  });
  connect(newCriterion_, &QPushButton::clicked, this, &To_kryt::NewCriterion);
  connect(renameCriterion_, &QPushButton::clicked, this, &To_kryt::RenameCriterion);
  connect(deleteCriterion_, &QPushButton::clicked, this, &To_kryt::DeleteCriterion);
  connect(newRow_, &QPushButton::clicked, this, &To_kryt::NewRow);
  connect(changeRow_, &QPushButton::clicked, this, &To_kryt::ChangeRow);
  connect(deleteRow_, &QPushButton::clicked, this, &To_kryt::DeleteRow);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  Reload(QString());
}

// Without a valid current row the result is a default row. ChangeRow and DeleteRow recognise it by
// its empty Nazwa and do nothing.
CriterionRow To_kryt::CurrentRow() const {
  const int row = rowsGrid_->currentRow();
  return row >= 0 && row < rowList_.size() ? rowList_[row] : CriterionRow{};
}

void To_kryt::ChooseCriterion(const QString& name) { Reload(name); }

// Makes `keep` current if it is still in the store, otherwise the first name, and no row when
// there are no names. With A, B, C and keep "B" row 1 is chosen; once B is deleted, row 0.
void To_kryt::Reload(const QString& keep) {
  nameList_ = tdm_.dictionaries().ListCriterionNames();
  {
    // Without the blocker, filling the table and moving its current cell would run the handler
    // above and read the rows an extra time. The block ends before ReloadRows, which is then
    // called once.
    const QSignalBlocker block(names_);
    names_->setRowCount(static_cast<int>(nameList_.size()));
    for (int i = 0; i < nameList_.size(); ++i) names_->setItem(i, 0, new QTableWidgetItem(nameList_[i]));
    const int index = static_cast<int>(nameList_.indexOf(keep));
    const int row = index >= 0 ? index : (nameList_.isEmpty() ? -1 : 0);
    names_->setCurrentCell(row, 0);
    current_ = row >= 0 ? nameList_[row] : QString();
  }
  ReloadRows();
}

void To_kryt::ReloadRows() {
  // The column survives the refill because ChangeRow uses it to decide what to change. The row
  // does not: the first one becomes current. A grid that has no current cell yet reports -1, taken
  // as column 0.
  const int column = qMax(0, rowsGrid_->currentColumn());
  rowList_ = current_.isEmpty() ? QList<CriterionRow>{} : tdm_.dictionaries().GetCriterionRowsForEditor(current_);
  const QSignalBlocker block(rowsGrid_);
  rowsGrid_->setRowCount(static_cast<int>(rowList_.size()));
  for (int i = 0; i < rowList_.size(); ++i) {
    rowsGrid_->setItem(i, kPercent, new QTableWidgetItem(PercentText(rowList_[i].Procent)));
    rowsGrid_->setItem(i, kGrade, new QTableWidgetItem(rowList_[i].Ocena));
  }
  rowsGrid_->setCurrentCell(rowList_.isEmpty() ? -1 : 0, column);
  UpdateEnabled();
}

// Works from the two cached lists, so it must run after they are refilled. "Nowy" for criteria and
// "Zamknij" are never disabled.
void To_kryt::UpdateEnabled() {
  const bool any = !nameList_.isEmpty();
  deleteCriterion_->setEnabled(any);
  renameCriterion_->setEnabled(any);
  newRow_->setEnabled(any);
  changeRow_->setEnabled(!rowList_.isEmpty());
  deleteRow_->setEnabled(!rowList_.isEmpty());
}

void To_kryt::NewCriterion() {
  newWindow_->Prepare();
  if (newWindow_->exec() != QDialog::Accepted) return;
  const QString name = newWindow_->Name();
  StoreNewCriterion(tdm_, dialogs_, name, newWindow_->draft());
  // Runs whether or not the criterion was stored; a name that is not in the store falls back to
  // the first one.
  Reload(name);
}

void To_kryt::RenameCriterion() {
  const QString name = current_;
  if (name.isEmpty()) return;
  const QString answer = dialogs_.ChangeValue(QStringLiteral("KRYTERIUM"), name, kCriterionNameChars);
  const bool renamed = RenameCriterionAnswered(tdm_, dialogs_, name, answer);
  // The renamed criterion is looked up under the capitalised answer. If nothing was renamed, the
  // old name stays current.
  Reload(renamed ? Capitalise(answer) : name);
}

void To_kryt::DeleteCriterion() {
  const QString name = current_;
  if (name.isEmpty()) return;
  DeleteCriterionAsked(tdm_, dialogs_, name);
  // If the user declined the deletion, the name is still found and stays current.
  Reload(name);
}

void To_kryt::NewRow() {
  const QString name = current_;
  if (name.isEmpty()) return;
  // The grades in use are read at this moment, so a grade already taken by a row of this criterion
  // is not offered again.
  rowWindow_->Prepare(FreeGrades(tdm_.dictionaries().ListGrades(name)));
  if (rowWindow_->exec() != QDialog::Accepted) return;
  AddCriterionRow(tdm_, dialogs_, name, rowWindow_->valueField()->text(), rowWindow_->gradeField()->currentText());
  Reload(name);
}

void To_kryt::ChangeRow() {
  const CriterionRow row = CurrentRow();
  if (row.Nazwa.isEmpty()) return;
  // The current column picks the value to change: in the grade column one of the free grades is
  // chosen or typed, elsewhere the percentage is entered.
  if (rowsGrid_->currentColumn() == kGrade) {
    const QString answer = dialogs_.ChangeByChoosing(QStringLiteral("KRYTERIUM"), row.Ocena,
                                                     FreeGrades(tdm_.dictionaries().ListGrades(row.Nazwa)), true, kGradeChars);
    ChangeRowGrade(tdm_, dialogs_, row, answer);
  } else {
    const QString answer = dialogs_.ChangeValue(QStringLiteral("PROCENT"), FormatGeneral(row.Procent, 4), 20);
    ChangeRowPercent(tdm_, dialogs_, row, answer);
  }
  Reload(row.Nazwa);
}

void To_kryt::DeleteRow() {
  const CriterionRow row = CurrentRow();
  if (row.Nazwa.isEmpty()) return;
  DeleteCriterionRowAsked(tdm_, dialogs_, row);
  Reload(row.Nazwa);
}

}  // namespace orbik
