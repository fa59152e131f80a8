/*
 * Lists the test authors in a grid and adds, changes or deletes them through the dictionary
 * functions. Each action takes a copy of the current row, asks for the new values in a window,
 * hands them on and then calls Reload, which reads the list from the store again; the grid is
 * never edited directly. The new-author window and the names window are built once and reused, so
 * the former has to be emptied by Prepare before each run.
 */
#include "authoring/ui/to_autor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "authoring/dictionaries.h"
#include "authoring/ui/field_rules.h"
#include "base/dialogs.h"
#include "store/tdm.h"
#include "text/textrules.h"
#include "widgets/ui/to_updautor.h"

namespace orbik {

To_NewAutor::To_NewAutor(Dialogs& dialogs, QWidget* parent)
    : SmallWindow(dialogs, QStringLiteral("NOWY AUTOR"), "To_NewAutor", parent) {
  auto* form = new QFormLayout;
  title_ = new QComboBox(this);
  title_->setObjectName(QStringLiteral("title"));
  SetTypedList(title_, kTitleChars, true);
  // Filling an empty list makes Qt select its first entry; Prepare undoes that.
  title_->addItems(AuthorTitles());
  TidyOnLeave(title_->lineEdit(), Trim);
  surname_ = new QLineEdit(this);
  surname_->setObjectName(QStringLiteral("surname"));
  SetTextField(surname_, kSurnameChars, true);
  TidyOnLeave(surname_, Capitalise);
  firstName_ = new QLineEdit(this);
  firstName_->setObjectName(QStringLiteral("firstName"));
  SetTextField(firstName_, kFirstNameChars, true);
  TidyOnLeave(firstName_, Capitalise);
  email_ = new QLineEdit(this);
  email_->setObjectName(QStringLiteral("email"));
  SetTextField(email_, kEmailChars, false);
  TidyOnLeave(email_, Capitalise);
  form->addRow(QStringLiteral("Tytuł:"), title_);
  form->addRow(QStringLiteral("Nazwisko:"), surname_);
  form->addRow(QStringLiteral("Imię:"), firstName_);
  form->addRow(QStringLiteral("E-mail:"), email_);
  body_->addLayout(form);
  FinishLayout();
  // The list, not its line, has the focus and gets the keys.
  for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(surname_), static_cast<QWidget*>(firstName_)})
    w->installEventFilter(this);
  auto update = [this] {
    // OK depends on the tidied text, not the raw text, so a name that Capitalise reduces to
    // nothing does not enable it.
    okButton()->setEnabled(!Capitalise(surname_->text()).isEmpty() && !Capitalise(firstName_->text()).isEmpty());
  };
  connect(surname_, &QLineEdit::textChanged, this, update);
  connect(firstName_, &QLineEdit::textChanged, this, update);
  // Runs last because it touches every field and the OK button.
  Prepare();
}

// Empties the window for another author. It must run before each exec, since the window keeps its
// fields between runs.
void To_NewAutor::Prepare() {
  // The index and the edit text are separate in an editable list, so both are reset.
  title_->setCurrentIndex(-1);
  title_->setEditText(QString());
  surname_->clear();
  firstName_->clear();
  email_->clear();
  // Set by hand, because clearing a field that is already empty emits no textChanged and update
  // would not run.
  okButton()->setEnabled(false);
  title_->setFocus();
  MarkShown();
}

QStringList To_NewAutor::Contents() const {
  return {title_->currentText(), surname_->text(), firstName_->text(), email_->text()};
}

bool To_NewAutor::eventFilter(QObject* watched, QEvent* event) {
  // Enter moves on to the next field: title, surname, first name, e-mail.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == title_) surname_->setFocus();
      if (watched == surname_) firstName_->setFocus();
      if (watched == firstName_) email_->setFocus();
      // Swallowed, or the dialog would take Enter as a press of its default button. The e-mail
      // field has no filter, so Enter there does reach the dialog.
      return true;
    }
  }
  return SmallWindow::eventFilter(watched, event);
}

To_autor::To_autor(Tdm& tdm, Dialogs& dialogs, QWidget* parent) : QDialog(parent), tdm_(tdm), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_autor"));
  setWindowTitle(QStringLiteral("AUTORZY"));
  setModal(true);
  resize(520, 400);
  auto* layout = new QVBoxLayout(this);
  grid_ = ReadOnlyGrid({QStringLiteral("Tytuł"), QStringLiteral("Nazwisko i imię"), QStringLiteral("E-mail")}, "grid",
                       this);
  grid_->setColumnWidth(kTitle, 80);
  grid_->setColumnWidth(kName, 220);
  layout->addWidget(grid_);
  const DictionaryButtons buttons =
      AddDictionaryButtons(this, layout, [this] { New(); }, [this] { Change(); }, [this] { Delete(); });
  new_ = buttons.add;
  delete_ = buttons.remove;
  change_ = buttons.change;
  close_ = buttons.close;
  // Children of this window, so Qt deletes them with it.
  newWindow_ = new To_NewAutor(dialogs_, this);
  namesWindow_ = new To_UpdAutor(this);
  // No author is asked for, so the first row becomes current.
  Reload(0);
}

// Grid row i shows rows_[i], so the grid must not be sorted or filled in another order. With no
// current row the result is an empty AuthorRow, which Change and Delete recognise by its ID of 0.
AuthorRow To_autor::Current() const {
  const int row = grid_->currentRow();
  return row >= 0 && row < rows_.size() ? rows_[row] : AuthorRow{};
}

// Reads the authors again and makes the one with ID `keep` current, or the first when it is not
// listed. With IDs 3, 7 and 9, keeping 7 selects row 1; once 7 is deleted, row 0.
void To_autor::Reload(qint64 keep) {
  // The column is kept as well, because Change decides by it what to edit. It is -1 while no cell
  // is current, hence the lower bound.
  const int column = qMax(0, grid_->currentColumn());
  rows_ = tdm_.dictionaries().ListAuthors();
  const QSignalBlocker block(grid_);
  grid_->setRowCount(static_cast<int>(rows_.size()));
  int current = rows_.isEmpty() ? -1 : 0;
  for (int i = 0; i < rows_.size(); ++i) {
    const AuthorRow& a = rows_[i];
    grid_->setItem(i, kTitle, new QTableWidgetItem(a.Tytul));
    grid_->setItem(i, kName, new QTableWidgetItem(DisplayName(a)));
    grid_->setItem(i, kEmail, new QTableWidgetItem(a.Email));
    if (a.ID_Autor == keep) current = i;
  }
  grid_->setCurrentCell(current, column);
  UpdateEnabled();
}

void To_autor::UpdateEnabled() {
  const bool any = !rows_.isEmpty();
  delete_->setEnabled(any);
  change_->setEnabled(any);
}

void To_autor::New() {
  newWindow_->Prepare();
  if (newWindow_->exec() != QDialog::Accepted) return;
  const qint64 id = AddAuthor(tdm_, dialogs_, newWindow_->titleField()->currentText(), newWindow_->surnameField()->text(),
                              newWindow_->firstNameField()->text(), newWindow_->emailField()->text());
  Reload(id);
}

void To_autor::Change() {
  // A copy, since Reload replaces rows_ and the ID is still needed for it.
  const AuthorRow a = Current();
  if (a.ID_Autor == 0 || !MayChangeAuthor(tdm_, dialogs_, a)) return;
  switch (grid_->currentColumn()) {
    case kTitle:
      ChangeAuthorTitle(tdm_, dialogs_, a,
                        dialogs_.ChangeByChoosing(QStringLiteral("AUTOR"), a.Tytul, AuthorTitles(), true, kTitleChars));
      break;
    case kEmail:
      ChangeAuthorEmail(tdm_, dialogs_, a, dialogs_.ChangeValue(QStringLiteral("E-MAIL"), a.Email, kEmailChars));
      break;
    // The name column. When the names window returns nothing, no change is made.
    default: {
      const auto names =
          namesWindow_->Run(DisplayName(a), {a.Nazwisko, a.Imie}, kSurnameChars, kFirstNameChangeChars, false);
      if (names) ChangeAuthorNames(tdm_, dialogs_, a, names->surname, names->firstName);
      break;
    }
  }
  // Reached after a cancelled window too; the same author then stays current.
  Reload(a.ID_Autor);
}

void To_autor::Delete() {
  const AuthorRow a = Current();
  if (a.ID_Autor == 0) return;
  DeleteAuthorAsked(tdm_, dialogs_, a);
  // If the author was not deleted, the row stays current; if it was, the first row does.
  Reload(a.ID_Autor);
}

}  // namespace orbik
