/*
 * Holds the rules for user data and applies changes to the store. A new user passes through
 * NormaliseNewUser, then NewUserComplete or NewUserProblem, and finally AddUser, which checks only
 * that the nick is free. Changes to an existing user clean the answer, refuse what is empty,
 * unchanged or not allowed where that applies, and then write. Store results go through
 * ReportStoreFailure, so a failure is told in one way and becomes the returned bool.
 */
#include "admin/users.h"

#include "admin/options.h"
#include "base/dialogs.h"
#include "base/password.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/store_result.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace orbik {

NewUserFields NormaliseNewUser(const NewUserFields& in) {
  NewUserFields f = in;
  f.nick = Capitalise(in.nick);
  f.klasa = Capitalise(in.klasa);
  f.surname = Capitalise(in.surname);
  f.firstName = Capitalise(in.firstName);
  // Passwords are trimmed but not capitalised, as their letter case has to survive.
  f.password = Trim(in.password);
  f.repeat = Trim(in.repeat);
  return f;
}

// A teacher may leave the class empty, but nobody may type kTeacherClass as a class: teachers are
// marked by the flag instead. The repeat is compared exactly, so both passwords must have been
// normalised alike.
bool NewUserComplete(const NewUserFields& f) {
  return !f.nick.isEmpty() && !f.surname.isEmpty() && !f.firstName.isEmpty() && !f.password.isEmpty() &&
         (!f.klasa.isEmpty() || f.teacher) && f.password == f.repeat && f.klasa != kTeacherClass;
}

// Lengths and characters are tested before missing values, so an overlong class is reported ahead
// of an empty nick. The conditions at the end mirror NewUserComplete and must be changed together
// with it.
QString NewUserProblem(const NewUserFields& f) {
  struct Field {
    const QString& value;
    int width;
    const char* name;
  };
  for (const Field& x : {Field{f.nick, kNickLength, "Nazwa"}, Field{f.surname, kSurnameLength, "Nazwisko"},
                         Field{f.firstName, kFirstNameTyped, "Imię"}, Field{f.klasa, kClassLength, "Klasa"}}) {
    const QString name = QString::fromUtf8(x.name);
    if (x.value.size() > x.width)
      return QStringLiteral("%1: najwyżej %2 znaków.").arg(name).arg(x.width);
    // KeepNameChars serves as the test: if it alters the value, the value held a character that is
    // not allowed.
    if (KeepNameChars(x.value) != x.value)
      return QStringLiteral("%1: niedozwolone znaki (\"(\", \")\", \"|\", znaki sterujące lub spoza polskiego "
                            "alfabetu).")
          .arg(name);
  }
  if (f.password.size() > kUserPasswordLength)
    return QStringLiteral("Hasło: najwyżej %1 znaków.").arg(kUserPasswordLength);
  if (f.nick.isEmpty()) return QStringLiteral("Nie podano nazwy użytkownika.");
  if (f.surname.isEmpty()) return QStringLiteral("Nie podano nazwiska.");
  if (f.firstName.isEmpty()) return QStringLiteral("Nie podano imienia.");
  if (f.klasa == kTeacherClass) return kTeacherRefusal;
  if (f.klasa.isEmpty() && !f.teacher) return QStringLiteral("Nie podano klasy.");
  if (f.password.isEmpty()) return QStringLiteral("Nie podano hasła.");
  if (f.password != f.repeat) return QStringLiteral("Hasła nie są identyczne.");
  return {};
}

// An empty entry, which includes a cancelled prompt, counts as a refusal and shows the same
// message as a wrong password.
bool AllowTeacher(const Session& session, Dialogs& dialogs) {
  if (session.AdminMode) return true;
  const QString typed = dialogs.InputValue(kAdminCaption, QStringLiteral("Hasło administratora:"), kAdminPasswordLength);
  if (!typed.isEmpty() && CheckAdminPassword(typed)) return true;
  dialogs.Inform(kTeacherRefusal, kTeacherCaption);
  return false;
}

bool AddUser(Tdm& tdm, Dialogs& dialogs, const NewUserFields& f) {
  if (!tdm.users().FindNick(f.nick).isEmpty()) {
    dialogs.Inform(QStringLiteral("Użytkownik o podanej nazwie jest już wprowadzony."), kUserCaption);
    return false;
  }
  // A teacher is stored with an empty class even if one was typed. The first name is cut because
  // the typed limit, kFirstNameTyped, is separate from the stored one.
  return ReportStoreFailure(dialogs, tdm.users()
                                         .InsertUser(f.nick, f.surname, f.teacher, MakeStoredForm(f.password),
                                                     f.teacher ? QString() : f.klasa, FitWidth(f.firstName, kFirstNameStored))
                                         .result);
}

bool ConfirmUser(Tdm& tdm, const Session& session, Dialogs& dialogs, const QString& nick, bool tellWrong) {
  if (session.AdminMode) return true;
  const QString typed = dialogs.Password();
  // Nothing typed is taken as a cancel, so no message follows even when tellWrong is set.
  if (typed.isEmpty()) return false;
  if (PasswordMatches(typed, tdm.users().GetUserPassword(nick))) return true;
  if (tellWrong) dialogs.Inform(QStringLiteral("Niepoprawne hasło."), QStringLiteral("HASŁO"));
  return false;
}

bool RenameUser(Tdm& tdm, Dialogs& dialogs, qint64 id, const QString& oldNick, const QString& answer) {
  const QString nick = Trim(KeepNameChars(answer));
  // An unchanged nick has to stop here: the lookup below would find the user himself and report
  // the nick as taken.
  if (nick.isEmpty() || nick == oldNick) return false;
  if (!tdm.users().FindNick(nick).isEmpty()) {
    dialogs.Inform(QStringLiteral("Użytkownik jest już wprowadzony."), kUserCaption);
    return false;
  }
  return ReportStoreFailure(dialogs, tdm.users().UpdateUserField(id, UserStore::UserField::Nick, nick));
}

bool ChangeUserClass(Tdm& tdm, const Session& session, Dialogs& dialogs, qint64 id, const QString& oldClass,
                     const QString& answer) {
  const QString klasa = Trim(KeepNameChars(answer));
  if (klasa.isEmpty() || klasa == oldClass) return false;
  // Moving a user into the teacher class is reserved for administrator mode, in line with
  // AllowTeacher for new users.
  if (klasa == kTeacherClass && !session.AdminMode) {
    dialogs.Inform(kTeacherRefusal, kTeacherCaption);
    return false;
  }
  return ReportStoreFailure(dialogs, tdm.users().UpdateUserField(id, UserStore::UserField::Klasa, klasa));
}

// Surname and first name are two separate updates, so they share one transaction. Each step runs
// only if the one before succeeded, and the first failure is the one reported.
bool ChangeUserName(Tdm& tdm, Dialogs& dialogs, qint64 id, const QString& surname, const QString& firstName) {
  Transaction t(tdm.db());
  StoreResult result = t.Begun(store_table::kUzytk);
  if (result.ok())
    result = tdm.users().UpdateUserField(id, UserStore::UserField::Nazwisko, Capitalise(KeepNameChars(surname)));
  if (result.ok())
    result = tdm.users().UpdateUserField(id, UserStore::UserField::Imie,
                                         FitWidth(Capitalise(KeepNameChars(firstName)), kFirstNameStored));
  if (result.ok()) result = t.Committed(store_table::kUzytk);
  return ReportStoreFailure(dialogs, result);
}

bool DeleteUserWithResults(Tdm& tdm, Dialogs& dialogs, qint64 id) {
  Transaction t(tdm.db());
  StoreResult result = t.Begun(store_table::kUzytk);
  // The results go first, then the user, and the commit is reached only when both deletions
  // succeeded.
  if (result.ok()) result = tdm.results().DeleteResultsOfUser(id);
  if (result.ok()) result = tdm.users().DeleteUser(id);
  if (result.ok()) result = t.Committed(store_table::kUzytk);
  // Whatever part fails, the user is what could not be deleted.
  if (result.kind == StoreResult::Kind::WriteFailed) result = StoreResult::WriteFailed(store_table::kUzytk);
  return ReportStoreFailure(dialogs, result);
}

bool ChangeUserPassword(Tdm& tdm, Dialogs& dialogs, const QString& nick, const QString& oldPassword,
                        const QString& newPassword, const QString& repeat) {
  // The old password is checked before the new ones are compared, so with both wrong only the
  // first message appears.
  if (!PasswordMatches(oldPassword, tdm.users().GetUserPassword(nick))) {
    dialogs.Inform(QStringLiteral("Niepoprawne hasło."), QStringLiteral("HASŁO"));
    return false;
  }
  if (newPassword != repeat) {
    dialogs.Inform(QStringLiteral("Nowe hasła nie są identyczne."));
    return false;
  }
  const qint64 id = tdm.users().GetUserId(nick);
  // An identifier of 0 means the nick was not found; nothing is written then.
  return id != 0 &&
         ReportStoreFailure(dialogs, tdm.users().UpdateUserField(id, UserStore::UserField::Haslo, MakeStoredForm(newPassword)));
}

}  // namespace orbik
