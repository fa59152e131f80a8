#pragma once
// Users and classes: the rules of new users, the checks before a user is
// changed or deleted, and the changes themselves. The windows and orbik-cli
// share them, so both say the same things.
#include <QString>

namespace orbik {

class Dialogs;
class Tdm;
struct Session;

inline const QString kUserCaption = QStringLiteral("UŻYTKOWNIK");
inline const QString kTeacherCaption = QStringLiteral("NAUCZYCIEL");
inline const QString kTeacherRefusal = QStringLiteral("Nauczycieli może wprowadzać jedynie administrator");

struct NewUserFields {
  QString nick, surname, firstName, klasa;
  bool teacher = false;
  QString password, repeat;
};
// What the new-user window does as the focus leaves each field: nick and
// class trimmed and capitalised, names capitalised, passwords trimmed.
NewUserFields NormaliseNewUser(const NewUserFields& in);
// True when the new-user window's OK is enabled for these (normalised) fields.
bool NewUserComplete(const NewUserFields& f);
// Why OK would stay disabled, for orbik-cli; empty when it would be enabled.
// Also refuses what the window's fields cannot hold (lengths, characters).
QString NewUserProblem(const NewUserFields& f);

// The teacher choice: free in administrator mode, otherwise the
// administrator password is asked for; refused with the message.
bool AllowTeacher(const Session& session, Dialogs& dialogs);
// Stores a new user unless the nick is taken (then says so); the password in
// stored form, the first name cut to what the store keeps.
bool AddUser(Tdm& tdm, Dialogs& dialogs, const NewUserFields& f);

// Before "Zmień" or "Usuń" outside administrator mode: the user's password
// through the prompt. With `tellWrong`, a wrong one shows "Niepoprawne hasło.".
bool ConfirmUser(Tdm& tdm, const Session& session, Dialogs& dialogs, const QString& nick, bool tellWrong);

// The users window's changes of one user. Each returns true when something
// was stored; a store failure is told. `answer` is what the input window
// returned (empty = cancel).
bool RenameUser(Tdm& tdm, Dialogs& dialogs, qint64 id, const QString& oldNick, const QString& answer);
bool ChangeUserClass(Tdm& tdm, const Session& session, Dialogs& dialogs, qint64 id, const QString& oldClass,
                     const QString& answer);
bool ChangeUserName(Tdm& tdm, Dialogs& dialogs, qint64 id, const QString& surname, const QString& firstName);
// The user with all his results, or nothing.
bool DeleteUserWithResults(Tdm& tdm, Dialogs& dialogs, qint64 id);
// "Zmień Hasło" after OK: the old password must match, the new ones agree.
bool ChangeUserPassword(Tdm& tdm, Dialogs& dialogs, const QString& nick, const QString& oldPassword,
                        const QString& newPassword, const QString& repeat);

}  // namespace orbik
