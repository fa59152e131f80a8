// Store operations on the dictionaries (sections, authors, grading criteria)
// and on users.
#include <cmath>

#include "base/dialogs.h"
#include "store/ops_util.h"
#include "store/tdm.h"
#include "text/polish_format.h"

namespace orbik {

using namespace ops;

namespace {

// A percent in whole hundredths, cut toward zero as the criterion editor
// shows it. Rounding to millionths first keeps 69.99 at 6999 although its
// binary value lies just below.
qint64 Hundredths(double percent) { return std::llround(percent * 1e6) / 10000; }

}  // namespace

// ---- Sections ----

bool Tdm::IsSectionNameFree(const QString& name) {
  Stmt& s = Q(db_, "SELECT count(ID_Dzial) FROM Dzial WHERE Nazwa = :n");
  s.Bind(":n", name);
  // A count query yields a row even when nothing matches, so 0 means that no section has this
  // name.
  return FirstInt(s) == 0;
}

QString Tdm::GetSectionDescription(const QString& name) {
  Stmt& s = Q(db_, "SELECT Opis FROM Dzial WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstText(s);
}

qint64 Tdm::GetSectionId(const QString& name) {
  Stmt& s = Q(db_, "SELECT ID_Dzial FROM Dzial WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstInt(s);
}

// The order comes from the PL collation in the query; the list is not sorted again afterwards.
QStringList Tdm::ListSectionNames() {
  return Texts(Q(db_, "SELECT Nazwa FROM Dzial ORDER BY Nazwa COLLATE PL"));
}

// Test.Dzial holds the section's id, not its name, so renaming a section leaves this count
// unchanged. DeleteSection relies on it to refuse.
int Tdm::CountTestsOfSection(qint64 id) {
  Stmt& s = Q(db_, "SELECT count(Dzial) FROM Test WHERE Dzial = :d");
  s.Bind(":d", id);
  return static_cast<int>(FirstInt(s));
}

qint64 Tdm::InsertSection(const QString& name, const QString& description) {
  Stmt& s = Q(db_, "INSERT INTO Dzial (Nazwa, Opis) VALUES (:n, :o)");
  s.Bind(":n", Fit(name, "Dzial", "Nazwa")).Bind(":o", Fit(description, "Dzial", "Opis"));
  // The id is read directly after the write, before another insert on the same connection can
  // replace it. A return of 0 stands for failure.
  if (Write(s)) return db_.LastInsertId();
  WriteFailure(QStringLiteral("DZIAL"));
  return 0;
}

bool Tdm::UpdateSection(qint64 id, const QString& name, const QString& description) {
  Stmt& s = Q(db_, "UPDATE Dzial SET Nazwa = :n, Opis = :o WHERE ID_Dzial = :i");
  s.Bind(":n", Fit(name, "Dzial", "Nazwa")).Bind(":o", Fit(description, "Dzial", "Opis")).Bind(":i", id);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("DZIAL"));
  return false;
}

bool Tdm::DeleteSection(qint64 id) {
  // The refusal returns false without calling WriteFailure, exactly like a failed delete below, so
  // the result alone does not tell the two apart.
  if (CountTestsOfSection(id) > 0) return false;
  Stmt& s = Q(db_, "DELETE FROM Dzial WHERE ID_Dzial = :i");
  s.Bind(":i", id);
  return Write(s);
}

// ---- Authors ----

bool Tdm::IsAuthorFree(const QString& surname, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT count(ID_Autor) FROM Autor WHERE Nazwisko = :n AND Imie = :i");
  s.Bind(":n", surname).Bind(":i", firstName);
  return FirstInt(s) == 0;
}

QString Tdm::GetAuthorEmail(const QString& surname, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT Email FROM Autor WHERE Nazwisko = :n AND Imie = :i");
  s.Bind(":n", surname).Bind(":i", firstName);
  return FirstText(s);
}

// The whole text is compared without being split: it must be surname, one space and first name,
// the form ListAuthorNames builds. GetAuthorIdByName takes the two parts separately.
qint64 Tdm::GetAuthorId(const QString& displayName) {
  Stmt& s = Q(db_, "SELECT ID_Autor FROM Autor WHERE Nazwisko || ' ' || Imie = :d");
  s.Bind(":d", displayName);
  return FirstInt(s);
}

QStringList Tdm::ListAuthorNames() {
  return Texts(Q(db_, "SELECT Nazwisko || ' ' || Imie FROM Autor ORDER BY Nazwisko COLLATE PL, Imie COLLATE PL"));
}

int Tdm::CountTestsOfAuthor(qint64 id) {
  Stmt& s = Q(db_, "SELECT count(Autor) FROM Test WHERE Autor = :a");
  s.Bind(":a", id);
  return static_cast<int>(FirstInt(s));
}

qint64 Tdm::InsertAuthor(const QString& title, const QString& surname, const QString& firstName,
                         const QString& email) {
  Stmt& s = Q(db_, "INSERT INTO Autor (Tytul, Nazwisko, Imie, Email) VALUES (:t, :n, :i, :e)");
  s.Bind(":t", Fit(title, "Autor", "Tytul"))
      .Bind(":n", Fit(surname, "Autor", "Nazwisko"))
      .Bind(":i", Fit(firstName, "Autor", "Imie"))
      .Bind(":e", Fit(email, "Autor", "Email"));
  if (Write(s)) return db_.LastInsertId();
  WriteFailure(QStringLiteral("AUTOR"));
  return 0;
}

bool Tdm::UpdateAuthorField(qint64 id, AuthorField field, const QString& value) {
  // One fixed statement per field: no field name is ever built into SQL.
  const char* sql = nullptr;
  // Handed only to Fit, never put into the SQL. Each case sets it together with the statement, so
  // the value is fitted to the same column it is written to.
  const char* name = nullptr;
  switch (field) {
    case AuthorField::Tytul: sql = "UPDATE Autor SET Tytul = :n WHERE ID_Autor = :id"; name = "Tytul"; break;
    case AuthorField::Nazwisko: sql = "UPDATE Autor SET Nazwisko = :n WHERE ID_Autor = :id"; name = "Nazwisko"; break;
    case AuthorField::Imie: sql = "UPDATE Autor SET Imie = :n WHERE ID_Autor = :id"; name = "Imie"; break;
    case AuthorField::Email: sql = "UPDATE Autor SET Email = :n WHERE ID_Autor = :id"; name = "Email"; break;
  }
  Stmt& s = Q(db_, sql);
  s.Bind(":n", Fit(value, "Autor", name)).Bind(":id", id);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("AUTOR"));
  return false;
}

bool Tdm::DeleteAuthor(qint64 id) {
  // Test.Autor holds the author's id, so the check must come before the delete; afterwards such
  // tests would point to a missing row.
  if (CountTestsOfAuthor(id) > 0) return false;
  Stmt& s = Q(db_, "DELETE FROM Autor WHERE ID_Autor = :a");
  s.Bind(":a", id);
  return Write(s);
}

// ---- Grading criteria ----

bool Tdm::IsCriterionNameFree(const QString& name) {
  Stmt& s = Q(db_, "SELECT count(Nazwa) FROM Kryterium WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstInt(s) == 0;
}

// Refuses a grade text already present in the criterion as well as a percent equal in hundredths.
// With 50.00 stored, 50.004 clashes because both give 5000, while 50.01 gives 5001 and passes if
// its grade is new too.
bool Tdm::IsGradeFree(const QString& name, const QString& grade, double percent) {
  const qint64 h = Hundredths(percent);
  for (const CriterionRow& r : GetCriterionRows(name))
    if (r.Ocena == grade || Hundredths(r.Procent) == h) return false;
  return true;
}

bool Tdm::IsPercentFree(const QString& name, double percent) {
  const qint64 h = Hundredths(percent);
  // The rows are compared here rather than in SQL, where an equality test would see 50.00 and
  // 50.004 as different. No row is left out, so the current percent of a row being edited counts
  // as taken.
  for (const CriterionRow& r : GetCriterionRows(name))
    if (Hundredths(r.Procent) == h) return false;
  return true;
}

// Repeated grades stay in the list, since the query has no DISTINCT, and the order is the column's
// own, not the PL collation used for names.
QStringList Tdm::ListGrades(const QString& name) {
  Stmt& s = Q(db_, "SELECT Ocena FROM Kryterium WHERE Nazwa = :n ORDER BY Ocena");
  s.Bind(":n", name);
  return Texts(s);
}

namespace {
// Reads by position: name, percent, grade. GetCriterionRows and GetCriterionRowsForEditor share
// it, so both SELECT lists must keep this column order.
CriterionRow ReadCriterionRow(Stmt& s) { return {s.Text(0), s.Double(1), s.Text(2)}; }
}  // namespace

QList<CriterionRow> Tdm::GetCriterionRows(const QString& name) {
  Stmt& s = Q(db_, "SELECT Nazwa, Procent, Ocena FROM Kryterium WHERE Nazwa = :n ORDER BY Procent");
  s.Bind(":n", name);
  return Rows<CriterionRow>(s, ReadCriterionRow);
}

QList<CriterionRow> Tdm::GetCriterionRowsForEditor(const QString& name) {
  // The grade is a second sort key so that rows with equal percents keep a fixed order.
  Stmt& s = Q(db_, "SELECT Nazwa, Procent, Ocena FROM Kryterium WHERE Nazwa = :n ORDER BY Procent DESC, Ocena");
  s.Bind(":n", name);
  return Rows<CriterionRow>(s, ReadCriterionRow);
}

QStringList Tdm::ListCriterionNames() {
  // A criterion has one row for each grade, so without DISTINCT its name would appear once per
  // row.
  return Texts(Q(db_, "SELECT DISTINCT Nazwa FROM Kryterium ORDER BY Nazwa COLLATE PL"));
}

// Tests refer to a criterion by its name, whereas sections and authors are referred to by id.
int Tdm::CountTestsOfCriterion(const QString& name) {
  Stmt& s = Q(db_, "SELECT count(KryteriumOc) FROM Test WHERE KryteriumOc = :k");
  s.Bind(":k", name);
  return static_cast<int>(FirstInt(s));
}

// Stores a criterion as one unit: the name is checked first, then each grid row is parsed and
// inserted inside a transaction that is committed only if none failed. A name in use gets its own
// message and never reaches the transaction.
bool Tdm::InsertCriterion(const QString& name, const QList<QStringList>& grid) {
  if (!IsCriterionNameFree(name)) {
    dialogs_.Inform(QStringLiteral("Podana nazwa kryterium jest już wprowadzona."), QStringLiteral("BŁĄD"));
    return false;
  }
  // Fitted once, outside the loop, so that all rows carry the same name; the shared name is what
  // ties them together as one criterion.
  const QString stored = Fit(name, "Kryterium", "Nazwa");
  bool failed = false;
  {
    // The inner block limits the transaction's life: leaving it without Commit undoes the inserted
    // rows. If the transaction did not start, failed is already true and the loop is skipped.
    Transaction t(db_);
    failed = !t.ok();
    // Row 0 is skipped. A grid with no further rows inserts nothing and still returns true if the
    // commit succeeds.
    for (qsizetype i = 1; i < grid.size() && !failed; ++i) {
      const QStringList& row = grid[i];
      double percent = 0;
      // The size is tested first, since row[0] and row[1] are read afterwards. One short row or
      // unparsable percent fails the whole criterion: if grid row 2 is bad, the row already
      // inserted from grid row 1 is undone too.
      if (row.size() < 2 || !ParseDecimal(row[0], &percent)) {
        failed = true;
        break;
      }
      Stmt& s = Q(db_, "INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES (:n, :p, :o)");
      s.Bind(":n", stored).Bind(":p", percent).Bind(":o", Fit(row[1], "Kryterium", "Ocena"));
      failed = !Write(s);
    }
    // Any failed row undoes the whole criterion.
    if (!failed) failed = !t.Commit();
  }
  // Reported after the block has closed, so the transaction has ended before the failure is shown.
  if (failed) WriteFailure(QStringLiteral("KRYTERIUM"));
  return !failed;
}

bool Tdm::InsertCriterionRow(const QString& name, double percent, const QString& grade) {
  Stmt& s = Q(db_, "INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES (:n, :p, :o)");
  s.Bind(":n", Fit(name, "Kryterium", "Nazwa")).Bind(":p", percent).Bind(":o", Fit(grade, "Kryterium", "Ocena"));
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("KRYTERIUM"));
  return false;
}

// One UPDATE moves all rows of the criterion together, so its grades cannot end up split between
// the old and the new name.
bool Tdm::RenameCriterion(const QString& oldName, const QString& newName) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Nazwa = :n WHERE Nazwa = :o");
  s.Bind(":n", Fit(newName, "Kryterium", "Nazwa")).Bind(":o", oldName);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("KRYTERIUM"));
  return false;
}

// Addresses rows by grade, so every row of the criterion with that grade gets the percent.
// SetPercentAt addresses a row by its percent instead.
bool Tdm::SetPercent(const QString& name, const QString& grade, double percent) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Procent = :p WHERE Nazwa = :n AND Ocena = :o");
  s.Bind(":p", percent).Bind(":n", name).Bind(":o", grade);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("KRYTERIUM"));
  return false;
}

// Matches by the old grade text, with the same reach as SetPercent: a grade held by two rows is
// changed in both.
bool Tdm::SetGrade(const QString& name, const QString& oldGrade, const QString& newGrade) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Ocena = :on WHERE Nazwa = :n AND Ocena = :op");
  s.Bind(":on", Fit(newGrade, "Kryterium", "Ocena")).Bind(":n", name).Bind(":op", oldGrade);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("KRYTERIUM"));
  return false;
}

bool Tdm::DeleteCriterion(const QString& name, const QString& grade) {
  // The default argument is a null QString, which also counts as empty, so a call with the name
  // alone takes this branch. Only here are the tests counted, because the whole name disappears.
  if (grade.isEmpty()) {
    if (CountTestsOfCriterion(name) > 0) return false;
    Stmt& s = Q(db_, "DELETE FROM Kryterium WHERE Nazwa = :n");
    s.Bind(":n", name);
    return Write(s);
  }
  Stmt& s = Q(db_, "DELETE FROM Kryterium WHERE Nazwa = :n AND Ocena = :o");
  s.Bind(":n", name).Bind(":o", grade);
  return Write(s);
}

// ---- Users ----

QString Tdm::FindNick(const QString& nick) {
  // Returns the nick itself, or empty text when nobody has it. InsertUser and FreeImportName use
  // that emptiness as their test for a free nick.
  Stmt& s = Q(db_, "SELECT Nick FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

// The class comes before the first name in the parameters. All four are strings, so swapped
// arguments would compile and simply fail to match.
bool Tdm::IsSameUser(const QString& nick, const QString& surname, const QString& klasa, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT 1 FROM Uzytk WHERE Nick = :n1 AND Nazwisko = :n2 AND Imie = :i AND Klasa = :k");
  s.Bind(":n1", nick).Bind(":n2", surname).Bind(":i", firstName).Bind(":k", klasa);
  return Exists(s);
}

// An unknown nick gives 0, the same value that GetNick reads as the anonymous user, so callers
// must check for 0 before using the id.
qint64 Tdm::GetUserId(const QString& nick) {
  Stmt& s = Q(db_, "SELECT ID_User FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstInt(s);
}

QString Tdm::GetNick(qint64 id) {
  // The anonymous user is answered without a query. Any other id without a row gives empty text,
  // not the anonymous nick.
  if (id == 0) return kAnonymousNick;
  Stmt& s = Q(db_, "SELECT Nick FROM Uzytk WHERE ID_User = :id");
  s.Bind(":id", id);
  return FirstText(s);
}

QString Tdm::GetUserPassword(const QString& nick) {
  Stmt& s = Q(db_, "SELECT Haslo FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

namespace {
// Shared by GetUserData and ListUsers; both must select id, nick, password, surname, first name
// and class in this order.
UserRow ReadUser(Stmt& s) { return {s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5)}; }
}  // namespace

UserRow Tdm::GetUserData(const QString& nick) {
  Stmt& s = Q(db_, "SELECT ID_User, Nick, Haslo, Nazwisko, Imie, Klasa FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  const QList<UserRow> rows = Rows<UserRow>(s, ReadUser);
  // An unknown nick yields a default UserRow rather than an error.
  return rows.isEmpty() ? UserRow{} : rows.first();
}

QString Tdm::GetUserName(const QString& nick) {
  // First name first, unlike GetUserInfo and ListUserDisplayNames, which begin with the surname.
  // In SQL a NULL part makes the whole joined text NULL.
  Stmt& s = Q(db_, "SELECT Imie || ' ' || Nazwisko FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

QString Tdm::GetUserClass(const QString& nick) {
  Stmt& s = Q(db_, "SELECT Klasa FROM Uzytk WHERE Nick = :n");
  s.Bind(":n", nick);
  return FirstText(s);
}

QString Tdm::GetUserInfo(qint64 id) {
  Stmt& s = Q(db_, "SELECT Nazwisko || ' ' || Imie || ' (' || Klasa || ')' FROM Uzytk WHERE ID_User = :id");
  s.Bind(":id", id);
  return FirstText(s);
}

QStringList Tdm::ListNicksOfClass(const QString& klasa) {
  Stmt& s = Q(db_, "SELECT Nick FROM Uzytk WHERE Klasa = :k ORDER BY Nick COLLATE PL");
  s.Bind(":k", klasa);
  return Texts(s);
}

QStringList Tdm::ListStudentNicks() {
  // Students are the users whose class differs from kTeacherClass; there is no separate role
  // column in the query. A NULL class would be left out as well, since the comparison is then not
  // true.
  Stmt& s = Q(db_, "SELECT DISTINCT Nick FROM Uzytk WHERE Klasa <> :k ORDER BY Nick COLLATE PL");
  s.Bind(":k", kTeacherClass);
  return Texts(s);
}

QStringList Tdm::ListClasses(bool withTeachers) {
  if (withTeachers) return Texts(Q(db_, "SELECT DISTINCT Klasa FROM Uzytk ORDER BY Klasa COLLATE PL"));
  Stmt& s = Q(db_, "SELECT DISTINCT Klasa FROM Uzytk WHERE Klasa <> :k ORDER BY Klasa COLLATE PL");
  s.Bind(":k", kTeacherClass);
  return Texts(s);
}

QStringList Tdm::ListUserDisplayNames() {
  // Sorting uses the alias, so the complete text, nick included, is collated. Two users with the
  // same names are therefore ordered by nick.
  return Texts(Q(db_,
                 "SELECT Nazwisko || ' ' || Imie || ' (' || Nick || ')' AS UName FROM Uzytk "
                 "ORDER BY UName COLLATE PL"));
}

QList<UserRow> Tdm::ListUsersOfClass(const QString& klasa) {
  Stmt& s = Q(db_,
              "SELECT DISTINCT ID_User, Nazwisko, Imie FROM Uzytk WHERE Klasa = :k "
              "ORDER BY Nazwisko COLLATE PL, Imie COLLATE PL");
  s.Bind(":k", klasa);
  // Only the id, surname and first name are filled in; the nick, password and class keep their
  // defaults. Use ListUsers or GetUserData where those are needed.
  return Rows<UserRow>(s, [](Stmt& r) {
    UserRow u;
    u.ID_User = r.Int(0);
    u.Nazwisko = r.Text(1);
    u.Imie = r.Text(2);
    return u;
  });
}

QList<qint64> Tdm::ListUserIdsOfClass(const QString& klasa) {
  Stmt& s = Q(db_, "SELECT ID_User FROM Uzytk WHERE Klasa = :k ORDER BY ID_User");
  s.Bind(":k", klasa);
  return Ints(s);
}

QList<UserRow> Tdm::ListUsers() {
  return Rows<UserRow>(Q(db_, "SELECT ID_User, Nick, Haslo, Nazwisko, Imie, Klasa FROM Uzytk ORDER BY Nick COLLATE PL"),
                       ReadUser);
}

// Results of a test are its questions' per-question rows and the test's own
// whole-attempt rows; `Pytanie` means one or the other by `Cross`.
QList<UserAttemptRow> Tdm::ListUsersWithResults(const QString& testName, const QString& klasa, const QString& nick,
                                                int attemptNr) {
  // Both halves are needed because `Pytanie` holds a question id when Cross is -1 and a test id
  // otherwise: a row with Pytanie 7 and Cross -1 belongs to question 7, not test 7. UNION drops
  // duplicates, so an attempt with twenty question rows gives one row per user and number. The
  // final ORDER BY sorts the combined result by the first half's column names.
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
  // An empty class or nick is bound as NULL, which makes the IS NULL test true and switches that
  // filter off. Binding the empty text would instead look for users with an empty class.
  klasa.isEmpty() ? s.BindNull(":k") : s.Bind(":k", klasa);
  nick.isEmpty() ? s.BindNull(":n") : s.Bind(":n", nick);
  // Attempt number 0 means all attempts. Each name is bound once although it occurs in both halves
  // of the query.
  attemptNr == 0 ? s.BindNull(":nr") : s.Bind(":nr", attemptNr);
  return Rows<UserAttemptRow>(s, [](Stmt& r) {
    return UserAttemptRow{r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4), r.Text(5), static_cast<int>(r.Int(6))};
  });
}

QStringList Tdm::ListUserNamesWithResults(qint64 testId, const QString& klasa) {
  // The same two-part lookup as ListUsersWithResults, but starting from the test id and without
  // the attempt number, so a user with several attempts is listed once.
  Stmt& s = Q(db_,
              "SELECT U.Nazwisko || ' ' || U.Imie || ' (' || U.Nick || ')' AS UName "
              "FROM Pytania P JOIN Wyniki W ON W.Pytanie = P.ID_Pytania AND W.Cross = -1 "
              "JOIN Uzytk U ON U.ID_User = W.Uzytk WHERE P.Test = :id AND (:k IS NULL OR U.Klasa = :k) "
              "UNION "
              "SELECT U.Nazwisko || ' ' || U.Imie || ' (' || U.Nick || ')' "
              "FROM Wyniki W JOIN Uzytk U ON U.ID_User = W.Uzytk "
              "WHERE W.Pytanie = :id AND W.Cross <> -1 AND (:k IS NULL OR U.Klasa = :k) "
              "ORDER BY UName COLLATE PL");
  s.Bind(":id", testId);
  klasa.isEmpty() ? s.BindNull(":k") : s.Bind(":k", klasa);
  return Texts(s);
}

QStringList Tdm::ListClassesWithResults(qint64 testId) {
  // UNION removes repeats within each half as well as between them, so no DISTINCT is needed for a
  // class with many results.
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

qint64 Tdm::InsertUser(const QString& nick, const QString& surname, bool teacher, const QString& storedPassword,
                       const QString& klasa, const QString& firstName) {
  // The fitted nick is used for the checks and for the insert alike; testing the raw text could
  // miss a clash that appears only after fitting.
  const QString stored = Fit(nick, "Uzytk", "Nick");
  // The nick names the user everywhere; "Anonim" is the anonymous user.
  if (stored.isEmpty() || stored == kAnonymousNick || !FindNick(stored).isEmpty()) {
    WriteFailure(QStringLiteral("UŻYTKOWNIKÓW"));
    return 0;
  }
  Stmt& s = Q(db_,
              "INSERT INTO Uzytk (Nick, Haslo, Nazwisko, Imie, Klasa) VALUES (:n, :h, :s, :i, :k)");
  // The password goes in exactly as given, without Fit. For a teacher the klasa argument is
  // ignored and kTeacherClass is stored.
  s.Bind(":n", stored)
      .Bind(":h", storedPassword)
      .Bind(":s", Fit(surname, "Uzytk", "Nazwisko"))
      .Bind(":i", Fit(firstName, "Uzytk", "Imie"))
      .Bind(":k", Fit(teacher ? kTeacherClass : klasa, "Uzytk", "Klasa"));
  if (Write(s)) return db_.LastInsertId();
  WriteFailure(QStringLiteral("UŻYTKOWNIKÓW"));
  return 0;
}

bool Tdm::UpdateUserField(qint64 id, UserField field, const QString& value) {
  const char* sql = nullptr;
  QString v = value;
  switch (field) {
    // The braces are required: without them the later case labels would jump past the
    // initialization of holder, which C++ does not allow.
    case UserField::Nick: {
      sql = "UPDATE Uzytk SET Nick = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Nick");
      const qint64 holder = GetUserId(v);
      // Finding the user's own id is allowed, so saving an unchanged nick passes. With id 5, a
      // holder of 8 is refused, as are an empty nick and the anonymous one.
      if (v.isEmpty() || v == kAnonymousNick || (holder != 0 && holder != id)) {
        WriteFailure(QStringLiteral("UŻYTKOWNIKÓW"));
        return false;
      }
      break;
    }
    // The value is bound unfitted, as in InsertUser; the other fields replace v with their fitted
    // text.
    case UserField::Haslo: sql = "UPDATE Uzytk SET Haslo = :n WHERE ID_User = :id"; break;
    case UserField::Nazwisko:
      sql = "UPDATE Uzytk SET Nazwisko = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Nazwisko");
      break;
    case UserField::Imie:
      sql = "UPDATE Uzytk SET Imie = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Imie");
      break;
    case UserField::Klasa:
      sql = "UPDATE Uzytk SET Klasa = :n WHERE ID_User = :id";
      v = Fit(value, "Uzytk", "Klasa");
      break;
  }
  Stmt& s = Q(db_, sql);
  s.Bind(":n", v).Bind(":id", id);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("UŻYTKOWNIKÓW"));
  return false;
}

// The statement touches only the user's own row; results are removed by DeleteResultsOfUser. Lists
// that join Uzytk skip results whose user is gone, while the record lists keep them with an empty
// nick.
bool Tdm::DeleteUser(qint64 id) {
  Stmt& s = Q(db_, "DELETE FROM Uzytk WHERE ID_User = :id");
  s.Bind(":id", id);
  return Write(s);
}

bool Tdm::DeleteResultsOfUser(qint64 id) {
  // There is no condition on Cross, so per-question rows and whole-attempt rows of all attempts go
  // together.
  Stmt& s = Q(db_, "DELETE FROM Wyniki WHERE Uzytk = :id");
  s.Bind(":id", id);
  return Write(s);
}

}  // namespace orbik
