// The users' operations.
#include "store/user_store.h"

#include "store/sql_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace sql;

namespace {

// Positional: every SELECT read through this must begin with ID_User, Nick, Haslo, Nazwisko, Imie,
// Klasa in that order. Further columns may follow and are ignored, as UName is in
// ListUserRowsWithResults.
UserRow ReadUser(Stmt& s) { return {s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5)}; }

}  // namespace

UserStore::UserStore(Tdm& tdm) : db_(tdm.db()) {}

// Gives back the stored nick, or an empty text when there is none; InsertUser uses that emptiness
// as its test for a free nick.
QString UserStore::FindNick(const QString& nick) {
  Stmt& s = Q(db_, "SELECT Nick FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

// All four values must match at once; the password plays no part. Mind the parameter order: the
// class stands between the surname and the first name, and all are texts, so a swap goes unnoticed
// by the compiler.
bool UserStore::IsSameUser(const QString& nick, const QString& surname, const QString& klasa, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT 1 FROM Uzytk WHERE Nick = :n1 AND Nazwisko = :n2 AND Imie = :i AND Klasa = :k");
  s.Bind(":n1", nick).Bind(":n2", surname).Bind(":i", firstName).Bind(":k", klasa);
  return Exists(s);
}

// 0 means that nobody has the nick, which UpdateUserField relies on when it checks a new one.
qint64 UserStore::GetUserId(const QString& nick) {
  Stmt& s = Q(db_, "SELECT ID_User FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstInt(s);
}

QString UserStore::GetUserPassword(const QString& nick) {
  Stmt& s = Q(db_, "SELECT Haslo FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

UserRow UserStore::GetUserData(const QString& nick) {
  Stmt& s = Q(db_, "SELECT ID_User, Nick, Haslo, Nazwisko, Imie, Klasa FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  const QList<UserRow> rows = Rows<UserRow>(s, ReadUser);
  return rows.isEmpty() ? UserRow{} : rows.first();
}

QString UserStore::GetUserName(const QString& nick) {
  Stmt& s = Q(db_, "SELECT Imie || ' ' || Nazwisko FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

QString UserStore::GetUserClass(const QString& nick) {
  Stmt& s = Q(db_, "SELECT Klasa FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

// Gives 'Kowalski Jan (3a)', with the class in the brackets; ListUserDisplayNames puts the nick
// there instead, so the two texts cannot be matched against each other.
QString UserStore::GetUserInfo(qint64 id) {
  Stmt& s = Q(db_, "SELECT Nazwisko || ' ' || Imie || ' (' || Klasa || ')' FROM Uzytk WHERE ID_User = :id");
  s.Bind(":id", id);
  return FirstText(s);
}

QStringList UserStore::ListNicksOfClass(const QString& klasa) {
  Stmt& s = Q(db_, "SELECT Nick FROM Uzytk WHERE Klasa = :k ORDER BY Nick COLLATE PL");
  s.Bind(":k", klasa);
  return Texts(s);
}

// A student is whoever is not in the teachers' class; there is no separate mark for it in the
// table.
QStringList UserStore::ListStudentNicks() {
  Stmt& s = Q(db_, "SELECT DISTINCT Nick FROM Uzytk WHERE Klasa <> :k ORDER BY Nick COLLATE PL");
  s.Bind(":k", kTeacherClass);
  return Texts(s);
}

QStringList UserStore::ListClasses(bool withTeachers) {
  if (withTeachers) return Texts(Q(db_, "SELECT DISTINCT Klasa FROM Uzytk ORDER BY Klasa COLLATE PL"));
  Stmt& s = Q(db_, "SELECT DISTINCT Klasa FROM Uzytk WHERE Klasa <> :k ORDER BY Klasa COLLATE PL");
  s.Bind(":k", kTeacherClass);
  return Texts(s);
}

QStringList UserStore::ListUserDisplayNames() {
  return Texts(Q(db_,
                 "SELECT Nazwisko || ' ' || Imie || ' (' || Nick || ')' AS UName FROM Uzytk "
                 "ORDER BY UName COLLATE PL"));
}

// Fills only the identifier, surname and first name. Nick, Haslo and Klasa keep their defaults, so
// use GetUserData or ListUsers where those are needed.
QList<UserRow> UserStore::ListUsersOfClass(const QString& klasa) {
  Stmt& s = Q(db_,
              "SELECT DISTINCT ID_User, Nazwisko, Imie FROM Uzytk WHERE Klasa = :k "
              "ORDER BY Nazwisko COLLATE PL, Imie COLLATE PL");
  s.Bind(":k", klasa);
  return Rows<UserRow>(s, [](Stmt& r) {
    UserRow u;
    u.ID_User = r.Int(0);
    u.Nazwisko = r.Text(1);
    u.Imie = r.Text(2);
    return u;
  });
}

// Ordered by identifier, not by name, so its positions do not line up with those of
// ListUsersOfClass.
QList<qint64> UserStore::ListUserIdsOfClass(const QString& klasa) {
  Stmt& s = Q(db_, "SELECT ID_User FROM Uzytk WHERE Klasa = :k ORDER BY ID_User");
  s.Bind(":k", klasa);
  return Ints(s);
}

QList<UserRow> UserStore::ListUsers() {
  return Rows<UserRow>(Q(db_, "SELECT ID_User, Nick, Haslo, Nazwisko, Imie, Klasa FROM Uzytk ORDER BY Nick COLLATE PL"),
                       ReadUser);
}

// Results of a test are its questions' per-question rows and the test's own
// whole-attempt rows; `Pytanie` means one or the other by `Cross`.
QList<UserAttemptRow> UserStore::ListUsersWithResults(const QString& testName, const QString& klasa, const QString& nick,
                                                int attemptNr) {
  // The first half reaches the results through the test's questions, the second takes the
  // whole-attempt rows that carry the test's own identifier. UNION, unlike UNION ALL, drops
  // duplicates: a user with 20 question rows in attempt 2 gives one row, and one with attempts 1
  // and 2 gives two.
  Stmt& s = Q(db_,
              "SELECT U.ID_User AS ID_User, U.Nick AS Nick, U.Nazwisko AS Nazwisko, U.Imie AS Imie, "
              "U.Klasa AS Klasa, U.Haslo AS Haslo, W.Nr AS Nr "
              "FROM Test T JOIN Pytania P ON P.Test = T.ID_Test "
              "JOIN Wyniki W ON W.Pytanie = P.ID_Pytania AND W.Cross = -1 JOIN Uzytk U ON U.ID_User = W.Uzytk "
              "WHERE T.Nazwa = :t AND (:k IS NULL OR U.Klasa = :k) AND (:n IS NULL OR U.Nick = :n) "
              "AND (:nr IS NULL OR W.Nr = :nr) "
              "UNION "
              "SELECT U.ID_User, U.Nick, U.Nazwisko, U.Imie, U.Klasa, U.Haslo, W.Nr "
              "FROM Test T JOIN Wyniki W ON W.Pytanie = T.ID_Test AND W.Cross <> -1 "
              "JOIN Uzytk U ON U.ID_User = W.Uzytk "
              "WHERE T.Nazwa = :t AND (:k IS NULL OR U.Klasa = :k) AND (:n IS NULL OR U.Nick = :n) "
              "AND (:nr IS NULL OR W.Nr = :nr) "
              "ORDER BY Nazwisko COLLATE PL, Imie COLLATE PL, Nick COLLATE PL, Nr");
  s.Bind(":t", testName);
  // An empty class or nick, or attempt 0, is bound as NULL, which turns its filter off through the
  // ":x IS NULL OR" form. Binding the NULL outright matters because SQLite keeps a statement's
  // earlier bindings across a reset. An attempt numbered 0 therefore cannot be asked for by
  // itself.
  klasa.isEmpty() ? s.BindNull(":k") : s.Bind(":k", klasa);
  nick.isEmpty() ? s.BindNull(":n") : s.Bind(":n", nick);
  attemptNr == 0 ? s.BindNull(":nr") : s.Bind(":nr", attemptNr);
  // Haslo comes after Klasa in this SELECT, unlike the order ReadUser expects, so the row is read
  // by its own function.
  return Rows<UserAttemptRow>(s, [](Stmt& r) {
    return UserAttemptRow{r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4), r.Text(5), static_cast<int>(r.Int(6))};
  });
}

QList<UserRow> UserStore::ListUserRowsWithResults(qint64 testId, const QString& klasa) {
  // The attempt number is not selected, so UNION leaves one row for each user however many
  // attempts there are. UName is selected only for sorting: in a compound SELECT, SQLite orders by
  // result columns alone.
  Stmt& s = Q(db_,
              "SELECT U.ID_User AS ID_User, U.Nick AS Nick, U.Haslo AS Haslo, U.Nazwisko AS Nazwisko, U.Imie AS Imie, "
              "U.Klasa AS Klasa, U.Nazwisko || ' ' || U.Imie || ' (' || U.Nick || ')' AS UName "
              "FROM Pytania P JOIN Wyniki W ON W.Pytanie = P.ID_Pytania AND W.Cross = -1 "
              "JOIN Uzytk U ON U.ID_User = W.Uzytk WHERE P.Test = :id AND (:k IS NULL OR U.Klasa = :k) "
              "UNION "
              "SELECT U.ID_User, U.Nick, U.Haslo, U.Nazwisko, U.Imie, U.Klasa, "
              "U.Nazwisko || ' ' || U.Imie || ' (' || U.Nick || ')' "
              "FROM Wyniki W JOIN Uzytk U ON U.ID_User = W.Uzytk "
              "WHERE W.Pytanie = :id AND W.Cross <> -1 AND (:k IS NULL OR U.Klasa = :k) "
              "ORDER BY UName COLLATE PL, ID_User");
  s.Bind(":id", testId);
  klasa.isEmpty() ? s.BindNull(":k") : s.Bind(":k", klasa);
  return Rows<UserRow>(s, ReadUser);
}

// Builds the same text as the UName that sorted the rows, so the names are in order without
// another sort. Position i here is the same user as position i of ListUserRowsWithResults for the
// same arguments, as long as the tables have not changed in between.
QStringList UserStore::ListUserNamesWithResults(qint64 testId, const QString& klasa) {
  QStringList out;
  for (const UserRow& u : ListUserRowsWithResults(testId, klasa))
    out << u.Nazwisko + u' ' + u.Imie + QStringLiteral(" (") + u.Nick + u')';
  return out;
}

// UNION also removes repeats, so each class comes once. The teachers' class is not filtered out
// here, unlike in ListClasses without teachers: it shows when a teacher has results.
QStringList UserStore::ListClassesWithResults(qint64 testId) {
  Stmt& s = Q(db_,
              "SELECT U.Klasa AS Klasa FROM Pytania P JOIN Wyniki W ON W.Pytanie = P.ID_Pytania AND W.Cross = -1 "
              "JOIN Uzytk U ON U.ID_User = W.Uzytk WHERE P.Test = :id "
              "UNION "
              "SELECT U.Klasa FROM Wyniki W JOIN Uzytk U ON U.ID_User = W.Uzytk "
              "WHERE W.Pytanie = :id AND W.Cross <> -1 "
              "ORDER BY Klasa COLLATE PL");
  s.Bind(":id", testId);
  return Texts(s);
}

StoreValue<qint64> UserStore::InsertUser(const QString& nick, const QString& surname, bool teacher, const QString& storedPassword,
                       const QString& klasa, const QString& firstName) {
  // The fitted nick is both checked and stored, so two nicks that fit to the same text cannot both
  // get in. An empty nick, the anonymous one and one already in use are refused, with 0 as the
  // identifier.
  const QString stored = Fit(nick, "Uzytk", "Nick");
  // The nick names the user everywhere; "Anonim" is the anonymous user.
  if (stored.isEmpty() || stored == kAnonymousNick || !FindNick(stored).isEmpty())
    return {0, StoreResult::WriteFailed(store_table::kUzytk)};
  Stmt& s = Q(db_,
              "INSERT INTO Uzytk (Nick, Haslo, Nazwisko, Imie, Klasa) VALUES (:n, :h, :s, :i, :k)");
  // For a teacher the given class is ignored and the teachers' class is stored. The password is
  // written as it comes, so the caller must pass it in its stored form already.
  s.Bind(":n", stored)
      .Bind(":h", storedPassword)
      .Bind(":s", Fit(surname, "Uzytk", "Nazwisko"))
      .Bind(":i", Fit(firstName, "Uzytk", "Imie"))
      .Bind(":k", Fit(teacher ? kTeacherClass : klasa, "Uzytk", "Klasa"));
  return Insert(db_, s, store_table::kUzytk);
}

// A column name cannot be bound, so each field has its own statement. All of them use the same :n
// and :id, which lets one shared ending bind and write whichever was chosen.
StoreResult UserStore::UpdateUserField(qint64 id, UserField field, const QString& value) {
  const char* sql = nullptr;
  QString v = value;
  switch (field) {
    case UserField::Nick: {
      sql = "UPDATE Uzytk SET Nick = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Nick");
      // The user's own nick is no clash: for id 5, a holder of 0 or 5 passes and a holder of 8 is
      // refused. The check runs on the fitted nick, as in InsertUser.
      const qint64 holder = GetUserId(v);
      if (v.isEmpty() || v == kAnonymousNick || (holder != 0 && holder != id))
        return StoreResult::WriteFailed(store_table::kUzytk);
      break;
    }
    // The one field written without fitting: the value goes in exactly as given, so it must
    // already be in its stored form.
    case UserField::Haslo: sql = "UPDATE Uzytk SET Haslo = :n WHERE ID_User = :id"; break;
    case UserField::Nazwisko:
      sql = "UPDATE Uzytk SET Nazwisko = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Nazwisko");
      break;
    case UserField::Imie:
      sql = "UPDATE Uzytk SET Imie = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Imie");
      break;
    // The class also decides who counts as a teacher: writing the teachers' class here takes the
    // user out of ListStudentNicks, and any other class puts the user in.
    case UserField::Klasa:
      sql = "UPDATE Uzytk SET Klasa = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Klasa");
      break;
  }
  Stmt& s = Q(db_, sql);
  s.Bind(":n", v).Bind(":id", id);
  return Write(db_, s, store_table::kUzytk);
}

// Deletes from Uzytk alone. The result lists above join Uzytk, so results left without their user
// no longer show in them.
StoreResult UserStore::DeleteUser(qint64 id) {
  Stmt& s = Q(db_, "DELETE FROM Uzytk WHERE ID_User = :id");
  s.Bind(":id", id);
  return Write(db_, s, store_table::kUzytk);
}

}  // namespace orbik
