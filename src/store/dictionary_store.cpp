// The dictionaries' operations: sections, authors and grading criteria.
#include "store/dictionary_store.h"

#include <cmath>

#include "base/dialogs.h"
#include "store/sql_util.h"
#include "store/tdm.h"
#include "text/polish_format.h"

namespace orbik {

using namespace sql;

namespace {

// A percent in whole hundredths, cut toward zero as the criterion editor
// shows it. Rounding to millionths first keeps 69.99 at 6999 although its
// binary value lies just below.
qint64 Hundredths(double percent) { return std::llround(percent * 1e6) / 10000; }

// Reads the columns by position, so a SELECT passed to it must list Nazwa, Procent, Ocena in that
// order, as both criterion queries below do.
CriterionRow ReadCriterionRow(Stmt& s) { return {s.Text(0), s.Double(1), s.Text(2)}; }

}  // namespace

DictionaryStore::DictionaryStore(Tdm& tdm) : db_(tdm.db()) {}

bool DictionaryStore::IsSectionNameFree(const QString& name) {
  Stmt& s = Q(db_, "SELECT count(ID_Dzial) FROM Dzial WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstInt(s) == 0;
}

QString DictionaryStore::GetSectionDescription(const QString& name) {
  Stmt& s = Q(db_, "SELECT Opis FROM Dzial WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstText(s);
}

qint64 DictionaryStore::GetSectionId(const QString& name) {
  Stmt& s = Q(db_, "SELECT ID_Dzial FROM Dzial WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstInt(s);
}

// The ordering uses the collation PL, which SQLite does not have built in: a connection without it
// registered fails the statement instead of sorting differently.
QList<SectionRow> DictionaryStore::ListSections() {
  return Rows<SectionRow>(Q(db_, "SELECT ID_Dzial, Nazwa, Opis FROM Dzial ORDER BY Nazwa COLLATE PL"),
                          [](Stmt& r) { return SectionRow{r.Int(0), r.Text(1), r.Text(2)}; });
}

// DeleteSection relies on this count to decide whether a section may go; Test.Dzial holds the
// section's id.
int DictionaryStore::CountTestsOfSection(qint64 id) {
  Stmt& s = Q(db_, "SELECT count(Dzial) FROM Test WHERE Dzial = :d");
  s.Bind(":d", id);
  return static_cast<int>(FirstInt(s));
}

// Does not ask IsSectionNameFree itself; a caller that wants the name to be unique asks first. On
// success the value comes from Insert.
StoreValue<qint64> DictionaryStore::InsertSection(const QString& name, const QString& description) {
  Stmt& s = Q(db_, "INSERT INTO Dzial (Nazwa, Opis) VALUES (:n, :o)");
  s.Bind(":n", Fit(name, "Dzial", "Nazwa")).Bind(":o", Fit(description, "Dzial", "Opis"));
  return Insert(db_, s, store_table::kDzial);
}

StoreResult DictionaryStore::UpdateSection(qint64 id, const QString& name, const QString& description) {
  Stmt& s = Q(db_, "UPDATE Dzial SET Nazwa = :n, Opis = :o WHERE ID_Dzial = :i");
  s.Bind(":n", Fit(name, "Dzial", "Nazwa")).Bind(":o", Fit(description, "Dzial", "Opis")).Bind(":i", id);
  return Write(db_, s, store_table::kDzial);
}

// A section that a test still refers to is kept: the method reports WriteFailed for Dzial before
// any DELETE is run, so no test is left pointing at a missing section through this path.
StoreResult DictionaryStore::DeleteSection(qint64 id) {
  if (CountTestsOfSection(id) > 0) return StoreResult::WriteFailed(store_table::kDzial);
  Stmt& s = Q(db_, "DELETE FROM Dzial WHERE ID_Dzial = :i");
  s.Bind(":i", id);
  return Write(db_, s, store_table::kDzial);
}

// The pair of surname and first name decides; title and email are not compared, so the same person
// with another title still counts as taken.
bool DictionaryStore::IsAuthorFree(const QString& surname, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT count(ID_Autor) FROM Autor WHERE Nazwisko = :n AND Imie = :i");
  s.Bind(":n", surname).Bind(":i", firstName);
  return FirstInt(s) == 0;
}

QString DictionaryStore::GetAuthorEmail(const QString& surname, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT Email FROM Autor WHERE Nazwisko = :n AND Imie = :i");
  s.Bind(":n", surname).Bind(":i", firstName);
  return FirstText(s);
}

// The text must be the surname, one space and the first name, exactly as the query joins them.
// Different pairs can join to one text: "A B" with "C" and "A" with "B C" both give "A B C".
// GetAuthorIdByName compares the two parts separately and has no such overlap.
qint64 DictionaryStore::GetAuthorId(const QString& displayName) {
  Stmt& s = Q(db_, "SELECT ID_Autor FROM Autor WHERE Nazwisko || ' ' || Imie = :d");
  s.Bind(":d", displayName);
  return FirstInt(s);
}

// Authors may share both names; the ordering by id makes the choice among them repeatable, the
// lowest id coming first.
qint64 DictionaryStore::GetAuthorIdByName(const QString& surname, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT ID_Autor FROM Autor WHERE Nazwisko = :n AND Imie = :i ORDER BY ID_Autor");
  s.Bind(":n", surname).Bind(":i", firstName);
  return FirstInt(s);
}

QList<AuthorRow> DictionaryStore::ListAuthors() {
  return Rows<AuthorRow>(
      Q(db_,
        "SELECT ID_Autor, Tytul, Nazwisko, Imie, Email FROM Autor ORDER BY Nazwisko COLLATE PL, Imie COLLATE PL"),
      [](Stmt& r) { return AuthorRow{r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4)}; });
}

int DictionaryStore::CountTestsOfAuthor(qint64 id) {
  Stmt& s = Q(db_, "SELECT count(Autor) FROM Test WHERE Autor = :a");
  s.Bind(":a", id);
  return static_cast<int>(FirstInt(s));
}

StoreValue<qint64> DictionaryStore::InsertAuthor(const QString& title, const QString& surname, const QString& firstName,
                         const QString& email) {
  Stmt& s = Q(db_, "INSERT INTO Autor (Tytul, Nazwisko, Imie, Email) VALUES (:t, :n, :i, :e)");
  s.Bind(":t", Fit(title, "Autor", "Tytul"))
      .Bind(":n", Fit(surname, "Autor", "Nazwisko"))
      .Bind(":i", Fit(firstName, "Autor", "Imie"))
      .Bind(":e", Fit(email, "Autor", "Email"));
  return Insert(db_, s, store_table::kAutor);
}

StoreResult DictionaryStore::UpdateAuthorField(qint64 id, AuthorField field, const QString& value) {
  // One fixed statement per field: no field name is ever built into SQL.
  const char* sql = nullptr;
  // Column name handed to Fit, so it must name the same column as the statement chosen beside it.
  // The four statements share the parameters :n and :id, which lets one bind line below serve them
  // all.
  const char* name = nullptr;
  switch (field) {
    case AuthorField::Tytul: sql = "UPDATE Autor SET Tytul = :n WHERE ID_Autor = :id"; name = "Tytul"; break;
    case AuthorField::Nazwisko: sql = "UPDATE Autor SET Nazwisko = :n WHERE ID_Autor = :id"; name = "Nazwisko"; break;
    case AuthorField::Imie: sql = "UPDATE Autor SET Imie = :n WHERE ID_Autor = :id"; name = "Imie"; break;
    case AuthorField::Email: sql = "UPDATE Autor SET Email = :n WHERE ID_Autor = :id"; name = "Email"; break;
  }
  Stmt& s = Q(db_, sql);
  s.Bind(":n", Fit(value, "Autor", name)).Bind(":id", id);
  return Write(db_, s, store_table::kAutor);
}

// Works as DeleteSection does: an author still named by a test in Test.Autor is kept and
// WriteFailed is returned without a DELETE.
StoreResult DictionaryStore::DeleteAuthor(qint64 id) {
  if (CountTestsOfAuthor(id) > 0) return StoreResult::WriteFailed(store_table::kAutor);
  Stmt& s = Q(db_, "DELETE FROM Autor WHERE ID_Autor = :a");
  s.Bind(":a", id);
  return Write(db_, s, store_table::kAutor);
}

// A criterion has no record of its own: it exists as long as at least one row of Kryterium carries
// its name, so zero rows means the name is free.
bool DictionaryStore::IsCriterionNameFree(const QString& name) {
  Stmt& s = Q(db_, "SELECT count(Nazwa) FROM Kryterium WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstInt(s) == 0;
}

// One clash is enough: the answer is false if a row of the criterion has the same grade or the
// same percent in whole hundredths. With a stored 80.0, a new 80.004 is taken, since both give
// 8000, while 80.01 gives 8001 and is free.
bool DictionaryStore::IsGradeFree(const QString& name, const QString& grade, double percent) {
  const qint64 h = Hundredths(percent);
  for (const CriterionRow& r : GetCriterionRows(name))
    if (r.Ocena == grade || Hundredths(r.Procent) == h) return false;
  return true;
}

// The percent half of IsGradeFree, for when the grade is not in question. The comparison is done
// here and not in SQL because it needs Hundredths, not equality of doubles.
bool DictionaryStore::IsPercentFree(const QString& name, double percent) {
  const qint64 h = Hundredths(percent);
  for (const CriterionRow& r : GetCriterionRows(name))
    if (Hundredths(r.Procent) == h) return false;
  return true;
}

QStringList DictionaryStore::ListGrades(const QString& name) {
  Stmt& s = Q(db_, "SELECT Ocena FROM Kryterium WHERE Nazwa = :n ORDER BY Ocena");
  s.Bind(":n", name);
  return Texts(s);
}

// Rows come with the lowest percent first; GetCriterionRowsForEditor gives the same rows from the
// highest down.
QList<CriterionRow> DictionaryStore::GetCriterionRows(const QString& name) {
  Stmt& s = Q(db_, "SELECT Nazwa, Procent, Ocena FROM Kryterium WHERE Nazwa = :n ORDER BY Procent");
  s.Bind(":n", name);
  return Rows<CriterionRow>(s, ReadCriterionRow);
}

// Ocena as second key fixes the order of rows with equal percents, so the list does not shuffle
// between reads.
QList<CriterionRow> DictionaryStore::GetCriterionRowsForEditor(const QString& name) {
  Stmt& s = Q(db_, "SELECT Nazwa, Procent, Ocena FROM Kryterium WHERE Nazwa = :n ORDER BY Procent DESC, Ocena");
  s.Bind(":n", name);
  return Rows<CriterionRow>(s, ReadCriterionRow);
}

// The name is repeated on each row of a criterion, hence DISTINCT.
QStringList DictionaryStore::ListCriterionNames() {
  return Texts(Q(db_, "SELECT DISTINCT Nazwa FROM Kryterium ORDER BY Nazwa COLLATE PL"));
}

// Tests hold their criterion by name in KryteriumOc, not by an id, so the count compares text.
int DictionaryStore::CountTestsOfCriterion(const QString& name) {
  Stmt& s = Q(db_, "SELECT count(KryteriumOc) FROM Test WHERE KryteriumOc = :k");
  s.Bind(":k", name);
  return static_cast<int>(FirstInt(s));
}

// Row 0 of the grid is skipped; from row 1 on, the first cell is the percent as text and the
// second the grade, and further cells are ignored. A grid with no row past the first inserts
// nothing, yet the transaction is still committed.
StoreResult DictionaryStore::InsertCriterion(const QString& name, const QList<QStringList>& grid) {
  // A criterion is all rows of its name: rows added to another would join it.
  if (!IsCriterionNameFree(name)) return StoreResult::WriteFailed(store_table::kKryterium);
  const QString stored = Fit(name, "Kryterium", "Nazwa");
  // Any failed row undoes the whole criterion.
  Transaction t(db_);
  // If the transaction could not begin, the loop condition stops before the first row and that
  // failure is returned at the end.
  StoreResult result = t.Begun(store_table::kKryterium);
  for (qsizetype i = 1; i < grid.size() && result.ok(); ++i) {
    const QStringList& row = grid[i];
    double percent = 0;
    // The size is tested first so that a short row is never indexed. Returning here leaves the
    // transaction without its Committed call, so rows inserted before the bad one do not stay.
    if (row.size() < 2 || !ParseDecimal(row[0], &percent)) return StoreResult::WriteFailed(store_table::kKryterium);
    Stmt& s = Q(db_, "INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES (:n, :p, :o)");
    s.Bind(":n", stored).Bind(":p", percent).Bind(":o", Fit(row[1], "Kryterium", "Ocena"));
    result = Write(db_, s, store_table::kKryterium);
  }
  // Commits only when every row was written; otherwise the first failure is returned, since it
  // ended the loop.
  return result.ok() ? t.Committed(store_table::kKryterium) : result;
}

StoreResult DictionaryStore::InsertCriterionRow(const QString& name, double percent, const QString& grade) {
  Stmt& s = Q(db_, "INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES (:n, :p, :o)");
  s.Bind(":n", Fit(name, "Kryterium", "Nazwa")).Bind(":p", percent).Bind(":o", Fit(grade, "Kryterium", "Ocena"));
  return Write(db_, s, store_table::kKryterium);
}

// One statement renames all rows of the criterion, so it cannot end up split between the old and
// the new name.
StoreResult DictionaryStore::RenameCriterion(const QString& oldName, const QString& newName) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Nazwa = :n WHERE Nazwa = :o");
  s.Bind(":n", Fit(newName, "Kryterium", "Nazwa")).Bind(":o", oldName);
  return Write(db_, s, store_table::kKryterium);
}

// The old percent is matched as an exact double, not in hundredths as in IsPercentFree: pass the
// value as read from the row. A stored 69.994 is not found by 69.99, though both count as 6999
// there.
StoreResult DictionaryStore::SetPercentAt(const QString& name, double oldPercent, double newPercent) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Procent = :p WHERE Nazwa = :n AND Procent = :o");
  s.Bind(":p", newPercent).Bind(":n", name).Bind(":o", oldPercent);
  return Write(db_, s, store_table::kKryterium);
}

// Finds its row by exact percent, under the same condition as SetPercentAt; if several rows share
// that percent, all get the grade.
StoreResult DictionaryStore::SetGradeAt(const QString& name, double percent, const QString& grade) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Ocena = :o WHERE Nazwa = :n AND Procent = :p");
  s.Bind(":o", Fit(grade, "Kryterium", "Ocena")).Bind(":n", name).Bind(":p", percent);
  return Write(db_, s, store_table::kKryterium);
}

// An empty grade stands for the whole criterion, which is deleted only if no test uses it. A given
// grade removes just the rows with that grade and does not consult the tests.
StoreResult DictionaryStore::DeleteCriterion(const QString& name, const QString& grade) {
  if (grade.isEmpty()) {
    if (CountTestsOfCriterion(name) > 0) return StoreResult::WriteFailed(store_table::kKryterium);
    Stmt& s = Q(db_, "DELETE FROM Kryterium WHERE Nazwa = :n");
    s.Bind(":n", name);
    return Write(db_, s, store_table::kKryterium);
  }
  Stmt& s = Q(db_, "DELETE FROM Kryterium WHERE Nazwa = :n AND Ocena = :o");
  s.Bind(":n", name).Bind(":o", grade);
  return Write(db_, s, store_table::kKryterium);
}

// Matches the percent exactly, so it needs the stored value and not the one cut to hundredths for
// display.
StoreResult DictionaryStore::DeleteCriterionRow(const QString& name, double percent) {
  Stmt& s = Q(db_, "DELETE FROM Kryterium WHERE Nazwa = :n AND Procent = :p");
  s.Bind(":n", name).Bind(":p", percent);
  return Write(db_, s, store_table::kKryterium);
}

}  // namespace orbik
