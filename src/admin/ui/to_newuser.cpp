/*
 * Asks for a new user's data in a modal window and, in RunNewUser, has the answer stored. Each
 * change of a text leads to UpdateOk, which enables OK only while the normalised fields are
 * complete. Run empties the window, waits, and gives the fields back only after OK.
 */
#include "admin/ui/to_newuser.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "store/rows.h"
#include "text/textrules.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

To_NewUser::To_NewUser(const Session& session, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_NewUser"));
  setWindowTitle(QStringLiteral("NOWY UŻYTKOWNIK"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const auto field = [this](const char* name, int width) {
    auto* f = new QLineEdit(this);
    f->setObjectName(QString::fromLatin1(name));
    f->setMaxLength(width);
    return f;
  };
  nick_ = field("nick", kNickLength);
  surname_ = field("surname", kSurnameLength);
  firstName_ = field("firstName", kFirstNameTyped);
  klasa_ = field("klasa", kClassLength);
  teacher_ = new QCheckBox(QStringLiteral("Nauczyciel"), this);
  teacher_->setObjectName(QStringLiteral("teacher"));
  password_ = field("password", kUserPasswordLength);
  repeat_ = field("repeat", kUserPasswordLength);
  for (QLineEdit* f : {password_, repeat_}) SetMasked(f, true);
  for (QLineEdit* f : {nick_, surname_, firstName_, klasa_}) f->setValidator(new NameCharsValidator(f));
  TidyOnLeave(nick_, Capitalise);
  TidyOnLeave(klasa_, Capitalise);
  TidyOnLeave(surname_, Capitalise);
  TidyOnLeave(firstName_, Capitalise);
  TidyOnLeave(password_, Trim);
  TidyOnLeave(repeat_, Trim);

  form->addRow(QStringLiteral("Nazwa:"), nick_);
  form->addRow(QStringLiteral("Nazwisko:"), surname_);
  form->addRow(QStringLiteral("Imię:"), firstName_);
  form->addRow(QStringLiteral("Klasa:"), klasa_);
  form->addRow(QString(), teacher_);
  form->addRow(QStringLiteral("Hasło:"), password_);
  form->addRow(QStringLiteral("Powtórz hasło:"), repeat_);
  layout->addLayout(form);

  std::tie(ok_, cancel_) = AddOkCancelRow(layout, this);

  // Connected only now that ok_ exists, since UpdateOk uses it at each change of a text.
  for (QLineEdit* f : {nick_, surname_, firstName_, klasa_, password_, repeat_})
    connect(f, &QLineEdit::textChanged, this, &To_NewUser::UpdateOk);
  // clicked, unlike toggled, is not sent when code calls setChecked, so neither Prepare nor a
  // refusal in TeacherClicked sets off the question again.
  connect(teacher_, &QCheckBox::clicked, this, &To_NewUser::TeacherClicked);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  Prepare();
}

void To_NewUser::Prepare() {
  for (QLineEdit* f : {nick_, surname_, firstName_, klasa_, password_, repeat_}) f->clear();
  teacher_->setChecked(false);
  // Clearing the teacher box from code does not run TeacherClicked, so the class field is enabled
  // by hand.
  klasa_->setEnabled(true);
  // Clearing a field that is already empty sends no textChanged, so UpdateOk cannot be relied on
  // here.
  ok_->setEnabled(false);
  nick_->setFocus();
}

std::optional<NewUserFields> To_NewUser::Run() {
  Prepare();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Fields();
}

NewUserFields To_NewUser::Fields() const {
  NewUserFields f;
  f.nick = nick_->text();
  f.surname = surname_->text();
  f.firstName = firstName_->text();
  f.klasa = klasa_->text();
  f.teacher = teacher_->isChecked();
  f.password = password_->text();
  f.repeat = repeat_->text();
  // UpdateOk reads the fields while one is still being typed in, before the tidying on leaving it,
  // so they are normalised here as well.
  return NormaliseNewUser(f);
}

void To_NewUser::TeacherClicked(bool checked) {
  // The click has already ticked the box, so a refusal must take the tick back. From here on the
  // box is asked, as checked still holds true after a refusal.
  if (checked && !AllowTeacher(session_, dialogs_)) teacher_->setChecked(false);
  klasa_->setEnabled(!teacher_->isChecked());
  UpdateOk();
}

void To_NewUser::UpdateOk() { ok_->setEnabled(NewUserComplete(Fields())); }

QString RunNewUser(Tdm& tdm, const Session& session, Dialogs& dialogs, QWidget* parent) {
  To_NewUser window(session, dialogs, parent);
  const std::optional<NewUserFields> f = window.Run();
  // A cancelled window and a user that AddUser did not store both give an empty string; otherwise
  // the nick returned is the normalised one.
  if (!f || !AddUser(tdm, dialogs, *f)) return {};
  return f->nick;
}

}  // namespace orbik
