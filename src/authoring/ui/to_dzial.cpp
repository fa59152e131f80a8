/*
 * Lists the sections with the current one's description below and adds, changes or deletes them
 * through the dictionary functions. The two input windows are built once and reused, so each is
 * refilled by its Prepare before it is run. After an action, Reload reads the list again, picks
 * the current row and calls ShowCurrent, which keeps description and buttons in step with it. Grid
 * row i shows rows_[i], and Current relies on that.
 */
#include "authoring/ui/to_dzial.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "authoring/dictionaries.h"
#include "authoring/ui/field_rules.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace orbik {

namespace {
// Shared by both input windows, so a description has the same height and limit in each.
QPlainTextEdit* DescriptionMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QStringLiteral("description"));
  memo->setFixedHeight(60);
  LimitPlainText(memo, kSectionDescriptionChars);
  return memo;
}
}  // namespace

To_NewDzial::To_NewDzial(Dialogs& dialogs, QWidget* parent)
    : SmallWindow(dialogs, QStringLiteral("NOWY DZIAŁ"), "To_NewDzial", parent) {
  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  SetTextField(name_, kSectionNameChars, true);
  TidyOnLeave(name_, Capitalise);
  description_ = DescriptionMemo(this);
  form->addRow(QStringLiteral("Nazwa:"), name_);
  form->addRow(QStringLiteral("Opis:"), description_);
  body_->addLayout(form);
  FinishLayout();
  // Tests the text as New will store it, so a name that Capitalise reduces to nothing leaves OK
  // disabled.
  connect(name_, &QLineEdit::textChanged, this, [this] { okButton()->setEnabled(!Capitalise(name_->text()).isEmpty()); });
  Prepare();
}

void To_NewDzial::Prepare() {
  name_->clear();
  description_->clear();
  // Set by hand, as clearing a name that is already empty emits no textChanged.
  okButton()->setEnabled(false);
  name_->setFocus();
  MarkShown();
}

QStringList To_NewDzial::Contents() const { return {name_->text(), description_->toPlainText()}; }

To_upddzial::To_upddzial(Dialogs& dialogs, QWidget* parent)
    : SmallWindow(dialogs, QStringLiteral("ZMIEŃ DZIAŁ"), "To_upddzial", parent) {
  auto* top = new QFormLayout;
  current_ = new QLineEdit(this);
  current_->setObjectName(QStringLiteral("current"));
  current_->setReadOnly(true);
  top->addRow(QStringLiteral("Dział:"), current_);
  body_->addLayout(top);
  body_->addWidget(new QLabel(QStringLiteral("Zmień na:"), this));
  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  SetTextField(name_, kSectionNameChars, true);  // brackets refused as in "NOWY DZIAŁ"
  // Trim here, where the window for a new section uses Capitalise; the test for OK below uses the
  // same function.
  TidyOnLeave(name_, Trim);
  description_ = DescriptionMemo(this);
  form->addRow(QStringLiteral("Nazwa:"), name_);
  form->addRow(QStringLiteral("Opis:"), description_);
  body_->addLayout(form);
  FinishLayout();
  connect(name_, &QLineEdit::textChanged, this, [this] { okButton()->setEnabled(!Trim(name_->text()).isEmpty()); });
}

// Fills the window from a stored section and must run before each exec, or the window would show
// the section changed last.
void To_upddzial::Prepare(const SectionRow& section) {
  current_->setText(section.Nazwa);
  ShowStored(name_, section.Nazwa, kSectionNameChars);
  // A plain setPlainText would have a description above the limit cut at once by the memo's own
  // handler.
  ShowStoredText(description_, section.Opis, kSectionDescriptionChars);
  // Needed although textChanged is connected: a name equal to the one already shown emits no
  // signal.
  okButton()->setEnabled(!Trim(name_->text()).isEmpty());
  name_->setFocus();
  // Selected whole, so that typing replaces the old name.
  name_->selectAll();
  MarkShown();
}

QStringList To_upddzial::Contents() const { return {name_->text(), description_->toPlainText()}; }

To_dzial::To_dzial(Tdm& tdm, Dialogs& dialogs, QWidget* parent) : QDialog(parent), tdm_(tdm), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_dzial"));
  setWindowTitle(QStringLiteral("DZIAŁY"));
  setModal(true);
  resize(360, 420);
  auto* layout = new QVBoxLayout(this);
  grid_ = ReadOnlyGrid({QStringLiteral("Dział")}, "grid", this);
  layout->addWidget(grid_);
  description_ = new QPlainTextEdit(this);
  description_->setObjectName(QStringLiteral("descriptionView"));
  description_->setReadOnly(true);
  description_->setFixedHeight(60);
  layout->addWidget(description_);
  const DictionaryButtons buttons =
      AddDictionaryButtons(this, layout, [this] { New(); }, [this] { Change(); }, [this] { Delete(); });
  new_ = buttons.add;
  delete_ = buttons.remove;
  change_ = buttons.change;
  close_ = buttons.close;
  newWindow_ = new To_NewDzial(dialogs_, this);
  changeWindow_ = new To_upddzial(dialogs_, this);
  // Covers moves made by the user; Reload blocks this signal and calls ShowCurrent itself.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this] { ShowCurrent(); });
  Reload(0);
}

// With no current row the result is an empty SectionRow, which Change and Delete recognise by its
// ID of 0.
SectionRow To_dzial::Current() const {
  const int row = grid_->currentRow();
  return row >= 0 && row < rows_.size() ? rows_[row] : SectionRow{};
}

// Reads the sections again and makes the one with ID `keep` current. If it is not listed, as after
// a deletion or with 0 on opening, the first becomes current.
void To_dzial::Reload(qint64 keep) {
  rows_ = tdm_.dictionaries().ListSections();
  // Changing the row count can move the current cell; blocked, the description is updated once, at
  // the end, and not from a half-filled grid.
  const QSignalBlocker block(grid_);
  grid_->setRowCount(static_cast<int>(rows_.size()));
  // An empty list has no current row, and -1 tells the grid so.
  int current = rows_.isEmpty() ? -1 : 0;
  for (int i = 0; i < rows_.size(); ++i) {
    grid_->setItem(i, 0, new QTableWidgetItem(rows_[i].Nazwa));
    if (rows_[i].ID_Dzial == keep) current = i;
  }
  grid_->setCurrentCell(current, 0);
  ShowCurrent();
}

// With no section the description comes out empty, and only New and Close stay of use.
void To_dzial::ShowCurrent() {
  description_->setPlainText(Current().Opis);
  const bool any = !rows_.isEmpty();
  delete_->setEnabled(any);
  change_->setEnabled(any);
}

void To_dzial::New() {
  newWindow_->Prepare();
  if (newWindow_->exec() != QDialog::Accepted) return;
  // Tidied here, whether or not the focus has left the field, so that the name added and the name
  // looked up below are the same.
  const QString name = Capitalise(newWindow_->nameField()->text());
  AddSection(tdm_, dialogs_, name, newWindow_->descriptionField()->toPlainText());
  // The new section's ID is found by its name, and its row becomes current.
  Reload(tdm_.dictionaries().GetSectionId(name));
}

void To_dzial::Change() {
  // A copy, because Reload replaces rows_ and the ID is used after the change.
  const SectionRow section = Current();
  if (section.ID_Dzial == 0) return;
  changeWindow_->Prepare(section);
  // On cancel nothing was altered, so the list is not read again.
  if (changeWindow_->exec() != QDialog::Accepted) return;
  ChangeSection(tdm_, dialogs_, section, changeWindow_->nameField()->text(),
                changeWindow_->descriptionField()->toPlainText());
  Reload(section.ID_Dzial);
}

void To_dzial::Delete() {
  const SectionRow section = Current();
  if (section.ID_Dzial == 0) return;
  DeleteSectionAsked(tdm_, dialogs_, section);
  // If the section is still there its row stays current, otherwise the first row does.
  Reload(section.ID_Dzial);
}

}  // namespace orbik
