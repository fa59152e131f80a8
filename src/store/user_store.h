#pragma once
// Users (`Uzytk`). Passwords come and go in stored form only. Writes give
// their result (StoreResult): a failure names the table as UŻYTKOWNIKÓW; a
// nick in use, empty or "Anonim" is refused.
#include <QList>
#include <QString>
#include <QStringList>

#include "base/store_result.h"
#include "store/rows.h"

namespace orbik {

class Db;
class Tdm;

class UserStore {
 public:
  explicit UserStore(Tdm& tdm);

  enum class UserField { Nick, Haslo, Nazwisko, Imie, Klasa };
  QString FindNick(const QString& nick);
  bool IsSameUser(const QString& nick, const QString& surname, const QString& klasa, const QString& firstName);
  qint64 GetUserId(const QString& nick);  // 0: no such user (anonymous)
  QString GetUserPassword(const QString& nick);
  UserRow GetUserData(const QString& nick);
  QString GetUserName(const QString& nick);  // first name, space, surname
  QString GetUserClass(const QString& nick);
  QString GetUserInfo(qint64 id);            // surname, first name, (class)
  QStringList ListNicksOfClass(const QString& klasa);
  QStringList ListStudentNicks();
  QStringList ListClasses(bool withTeachers);
  QStringList ListUserDisplayNames();        // surname first name (nick)
  QList<UserRow> ListUsersOfClass(const QString& klasa);
  QList<qint64> ListUserIdsOfClass(const QString& klasa);
  QList<UserRow> ListUsers();                // every user, by nick
  // Users with stored results of the test; empty filters are not applied,
  // an attempt number of 0 neither.
  QList<UserAttemptRow> ListUsersWithResults(const QString& testName, const QString& klasa = QString(),
                                             const QString& nick = QString(), int attemptNr = 0);
  // The same users once each (identifier, nick, names, class), in the
  // order of their display names; and those display names.
  QList<UserRow> ListUserRowsWithResults(qint64 testId, const QString& klasa = QString());
  QStringList ListUserNamesWithResults(qint64 testId, const QString& klasa = QString());
  QStringList ListClassesWithResults(qint64 testId);
  StoreValue<qint64> InsertUser(const QString& nick, const QString& surname, bool teacher, const QString& storedPassword,
                    const QString& klasa, const QString& firstName);
  StoreResult UpdateUserField(qint64 id, UserField field, const QString& value);
  StoreResult DeleteUser(qint64 id);

 private:
  Db& db_;
};

}  // namespace orbik
