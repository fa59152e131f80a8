// The tests' operations: lists, lookups, writes and the deletion cascade.
#include "store/test_store.h"

#include "store/sql_util.h"
#include "store/tdm.h"

// The kind filters of the test lists, as bound to the statements' :k.
// 0 every kind, 64 every kind but the two crosswords, else that kind.
// A macro so the statements stay single literals.
#define ORBIK_KIND_FILTER "(:k = 0 OR (:k = 64 AND Rodzaj <> 4 AND Rodzaj <> 8) OR Rodzaj = :k)"

namespace orbik {

using namespace sql;

namespace {

// Reads the columns by position, so the SELECT in GetTestRow must keep this exact order; a column
// added in the middle there shifts every field after it here without any error at compile time.
// Import is stored as a number, and whatever is not 0 counts as imported.
TestRow ReadTest(Stmt& s) {
  TestRow t;
  t.ID_Test = s.Int(0);
  t.Nazwa = s.Text(1);
  t.Dzial = s.Int(2);
  t.Poziom = s.Text(3);
  t.Autor = s.Int(4);
  t.Rodzaj = static_cast<int>(s.Int(5));
  t.KryteriumOc = s.Text(6);
  t.Autoryzacja = static_cast<int>(s.Int(7));
  t.Haslo = s.Text(8);
  t.Opis = s.Text(9);
  t.Czas = static_cast<int>(s.Int(10));
  t.Import = s.Int(11) != 0;
  return t;
}

// A package file writes " " for an empty description.
QString PackageText(const QString& text) { return text == QStringLiteral(" ") ? QString() : text; }

}  // namespace

// Runs while Tdm is still being built: db_ is declared ahead of the stores there, so the reference
// taken here is to a finished connection. The other table families may not exist yet, so they are
// reached through tdm_ only later, inside the operations.
TestStore::TestStore(Tdm& tdm) : tdm_(tdm), db_(tdm.db()) {}

bool TestStore::IsTestNameFree(const QString& name) {
  Stmt& s = Q(db_, "SELECT count(ID_Test) FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstInt(s) == 0;
}

// With 64, tests of kinds 1, 4 and 8 count as 1, since both crossword kinds drop out; with 4 only
// the one of kind 4 counts.
int TestStore::CountTests(int kindFilter) {
  Stmt& s = Q(db_, "SELECT count(ID_Test) FROM Test WHERE " ORBIK_KIND_FILTER);
  s.Bind(":k", kindFilter);
  return static_cast<int>(FirstInt(s));
}

// With keepEmpty the :all term is true and the EXISTS no longer matters; without it a test needs
// at least one row in Pytania to be listed.
QStringList TestStore::ListTestNames(int kindFilter, bool keepEmpty) {
  Stmt& s = Q(db_,
              "SELECT DISTINCT Nazwa FROM Test WHERE " ORBIK_KIND_FILTER
              " AND (:all OR EXISTS (SELECT 1 FROM Pytania P WHERE P.Test = Test.ID_Test)) "
              "ORDER BY Nazwa COLLATE PL");
  s.Bind(":k", kindFilter).Bind(":all", keepEmpty);
  return Texts(s);
}

// 0 means that no test has the name. UpdateTestByIds and DeleteTest both build on that, so a real
// identifier must never be 0.
qint64 TestStore::GetTestId(const QString& name) {
  Stmt& s = Q(db_, "SELECT ID_Test FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstInt(s);
}

// Gives 0 for an unknown name, and 0 is also the list filter's "every kind": check that the test
// exists before using the result as a kindFilter.
int TestStore::GetTestKind(const QString& name) {
  Stmt& s = Q(db_, "SELECT Rodzaj FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  return static_cast<int>(FirstInt(s));
}

// An unknown name gives 0, the same as a test stored with 0; GetTestGeneral tells the two apart
// through its `found`.
int TestStore::GetTestSecurity(const QString& name) {
  Stmt& s = Q(db_, "SELECT Autoryzacja FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  return static_cast<int>(FirstInt(s));
}

QString TestStore::GetTestPassword(const QString& name) {
  Stmt& s = Q(db_, "SELECT Haslo FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  return FirstText(s);
}

int TestStore::GetTestTime(const QString& name) {
  Stmt& s = Q(db_, "SELECT Czas FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  return static_cast<int>(FirstInt(s));
}

// Both conditions must hold: an imported test with Autoryzacja 0 gives false, and so does a test
// with Autoryzacja 1 that was not imported, or an unknown name.
bool TestStore::IsProtectedImport(const QString& name) {
  Stmt& s = Q(db_, "SELECT 1 FROM Test WHERE Nazwa = :n AND Autoryzacja >= 1 AND Import <> 0");
  s.Bind(":n", name);
  return Exists(s);
}

int TestStore::CountImportedTestsOfAuthor(qint64 authorId) {
  Stmt& s = Q(db_, "SELECT count(ID_Test) FROM Test WHERE Autor = :id AND Import <> 0");
  s.Bind(":id", authorId);
  return static_cast<int>(FirstInt(s));
}

// An unknown name gives a default TestRow, not an error. The column list belongs together with
// ReadTest: change both or neither.
TestRow TestStore::GetTestRow(const QString& name) {
  Stmt& s = Q(db_,
              "SELECT ID_Test, Nazwa, Dzial, Poziom, Autor, Rodzaj, KryteriumOc, Autoryzacja, Haslo, Opis, Czas, "
              "Import FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  const QList<TestRow> rows = Rows<TestRow>(s, ReadTest);
  return rows.isEmpty() ? TestRow{} : rows.first();
}

TestGeneral TestStore::GetTestGeneral(const QString& name) {
  Stmt& s = Q(db_, "SELECT Poziom, KryteriumOc, Rodzaj, Opis, Autoryzacja, Haslo, Czas FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  TestGeneral g;
  // `found` is set only when a row came, so a caller can tell a missing test from one whose fields
  // are all empty or 0.
  if (s.Next()) {
    g.found = true;
    g.Poziom = s.Text(0);
    g.KryteriumOc = s.Text(1);
    g.Rodzaj = static_cast<int>(s.Int(2));
    g.Opis = s.Text(3);
    g.Autoryzacja = static_cast<int>(s.Int(4));
    g.Haslo = s.Text(5);
    g.Czas = static_cast<int>(s.Int(6));
  }
  // Only one row was asked for, so the statement has not run to its end; the reset finishes the
  // read, which SQLite would otherwise keep open.
  s.Reset();
  return g;
}

// The same fields as GetTestGeneral plus the section's and author's names, left empty when the
// join finds none. The nested trims drop the gap of an empty title: '' and 'Jan' give ' Jan',
// trimmed to 'Jan', then 'Jan Kowalski'. The first name stands before the surname here, the
// reverse of the order in which InsertTest expects an author.
TestGeneral TestStore::GetTestGeneralJoined(const QString& name) {
  Stmt& s = Q(db_,
              "SELECT T.Poziom, T.KryteriumOc, T.Rodzaj, T.Opis, T.Autoryzacja, T.Haslo, T.Czas, D.Nazwa, "
              "trim(trim(A.Tytul || ' ' || A.Imie) || ' ' || A.Nazwisko) "
              "FROM Test T LEFT JOIN Dzial D ON T.Dzial = D.ID_Dzial LEFT JOIN Autor A ON T.Autor = A.ID_Autor "
              "WHERE T.Nazwa = :n");
  s.Bind(":n", name);
  TestGeneral g;
  if (s.Next()) {
    g.found = true;
    g.Poziom = s.Text(0);
    g.KryteriumOc = s.Text(1);
    g.Rodzaj = static_cast<int>(s.Int(2));
    g.Opis = s.Text(3);
    g.Autoryzacja = static_cast<int>(s.Int(4));
    g.Haslo = s.Text(5);
    g.Czas = static_cast<int>(s.Int(6));
    g.NazwaD = s.Text(7);
    g.NazIm = s.Text(8);
  }
  s.Reset();
  return g;
}

// An inner join, so an unknown test and a test whose section is gone look the same: both give a
// default SectionRow.
SectionRow TestStore::GetTestSection(const QString& name) {
  Stmt& s = Q(db_, "SELECT D.ID_Dzial, D.Nazwa, D.Opis FROM Dzial D JOIN Test T ON T.Dzial = D.ID_Dzial WHERE T.Nazwa = :n");
  s.Bind(":n", name);
  const auto rows = Rows<SectionRow>(s, [](Stmt& r) { return SectionRow{r.Int(0), r.Text(1), r.Text(2)}; });
  return rows.isEmpty() ? SectionRow{} : rows.first();
}

// As with the section, a missing test and a missing author both give a default row. The surname is
// selected before the first name, and the braces fill AuthorRow in that order; swapping two of
// these text columns would still compile.
AuthorRow TestStore::GetTestAuthor(const QString& name) {
  Stmt& s = Q(db_,
              "SELECT A.ID_Autor, A.Tytul, A.Nazwisko, A.Imie, A.Email FROM Autor A JOIN Test T ON T.Autor = A.ID_Autor "
              "WHERE T.Nazwa = :n");
  s.Bind(":n", name);
  const auto rows =
      Rows<AuthorRow>(s, [](Stmt& r) { return AuthorRow{r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4)}; });
  return rows.isEmpty() ? AuthorRow{} : rows.first();
}

// A test refers to its criterion by name, not by identifier, and one criterion is all the
// Kryterium rows that share that name, one for each threshold. They come with the lowest Procent
// first. A name that matches no row gives an empty list.
QList<CriterionRow> TestStore::GetTestCriterion(const QString& name) {
  Stmt& s = Q(db_,
              "SELECT K.Nazwa, K.Procent, K.Ocena FROM Kryterium K JOIN Test T ON T.KryteriumOc = K.Nazwa "
              "WHERE T.Nazwa = :n ORDER BY K.Procent");
  s.Bind(":n", name);
  return Rows<CriterionRow>(s, [](Stmt& r) { return CriterionRow{r.Text(0), r.Double(1), r.Text(2)}; });
}

// The incoming values go through the same shaping as on insertion, or a test would differ from its
// own stored copy: the level is fitted to its field and the description loses its trailing
// controls. A description of " " then counts as empty on either side, so " " against a stored ""
// is the same. An unknown name gives false.
bool TestStore::IsSameTest(const QString& name, const QString& level, int kind, const QString& description) {
  Stmt& s = Q(db_, "SELECT Poziom, Opis, Rodzaj FROM Test WHERE Nazwa = :n");
  s.Bind(":n", name);
  bool same = false;
  if (s.Next())
    same = s.Text(0) == Fit(level, "Test", "Poziom") &&
           PackageText(s.Text(1)) == PackageText(ChopTrailingControls(description)) && s.Int(2) == kind;
  s.Reset();
  return same;
}

// Newest means the highest identifier. In an empty table max() is NULL, no row matches and the
// name comes back empty.
QString TestStore::GetNewestTestName() {
  return FirstText(Q(db_, "SELECT Nazwa FROM Test WHERE ID_Test = (SELECT max(ID_Test) FROM Test)"));
}

QList<OrganizerRow> TestStore::ListTestsForOrganizer(OrganizerSort sort) {
  // Left joins: a test whose section or author is gone still shows, with
  // empty cells, so no test becomes unreachable.
#define ORBIK_ORGANIZER_SELECT                                                                        \
  "SELECT T.Nazwa AS Nazwa, T.Rodzaj AS Rodzaj, D.Nazwa AS NazwaD, T.Poziom AS Poziom, "             \
  "trim(trim(A.Tytul || ' ' || A.Nazwisko) || ' ' || A.Imie) AS NazIm, T.KryteriumOc AS KryteriumOc, " \
  "T.Autoryzacja AS Autoryzacja "                                                                     \
  "FROM Test T LEFT JOIN Dzial D ON T.Dzial = D.ID_Dzial LEFT JOIN Autor A ON T.Autor = A.ID_Autor "
  // A sort order cannot be bound as a parameter, so each one has its own full statement. Test and
  // Dzial both have a Nazwa, which is why the ORDER BY terms go by the aliases. Every order but
  // the first ends with the test's name, so equal rows keep a steady order.
  const char* sql = nullptr;
  switch (sort) {
    case OrganizerSort::Nazwa: sql = ORBIK_ORGANIZER_SELECT "ORDER BY Nazwa COLLATE PL"; break;
    case OrganizerSort::Rodzaj: sql = ORBIK_ORGANIZER_SELECT "ORDER BY Rodzaj, Nazwa COLLATE PL"; break;
    case OrganizerSort::Dzial: sql = ORBIK_ORGANIZER_SELECT "ORDER BY NazwaD COLLATE PL, Nazwa COLLATE PL"; break;
    case OrganizerSort::Poziom: sql = ORBIK_ORGANIZER_SELECT "ORDER BY Poziom COLLATE PL, Nazwa COLLATE PL"; break;
    // NazIm begins with the title when there is one, so 'dr Nowak Jan' sorts under 'd', not under
    // 'N'.
    case OrganizerSort::Autor: sql = ORBIK_ORGANIZER_SELECT "ORDER BY NazIm COLLATE PL, Nazwa COLLATE PL"; break;
    case OrganizerSort::Kryterium:
      sql = ORBIK_ORGANIZER_SELECT "ORDER BY KryteriumOc COLLATE PL, Nazwa COLLATE PL";
      break;
    case OrganizerSort::Dostep: sql = ORBIK_ORGANIZER_SELECT "ORDER BY Autoryzacja, Nazwa COLLATE PL"; break;
  }
#undef ORBIK_ORGANIZER_SELECT
  // A sort value outside the enum leaves no statement to run, and the list is empty.
  if (!sql) return {};
  return Rows<OrganizerRow>(Q(db_, sql), [](Stmt& r) {
    return OrganizerRow{r.Text(0), static_cast<int>(r.Int(1)), r.Text(2), r.Text(3),
                        r.Text(4), r.Text(5),            static_cast<int>(r.Int(6))};
  });
}

// The section and author identifiers in the given row are overwritten in a copy by those the names
// lead to; the name check and the writing are left to InsertTestByIds.
StoreValue<qint64> TestStore::InsertTest(const TestRow& test, const QString& sectionName, const QString& authorName) {
  TestRow t = test;
  t.Dzial = tdm_.dictionaries().GetSectionId(sectionName);
  t.Autor = tdm_.dictionaries().GetAuthorId(authorName);
  return InsertTestByIds(t);
}

StoreValue<qint64> TestStore::InsertTestByIds(const TestRow& t) {
  // Fitted before the check, so that the check sees the very text that will be stored: two
  // different names that fit to the same text would otherwise both pass.
  const QString name = Fit(t.Nazwa, "Test", "Nazwa");
  // Tests are named by their name everywhere: a second test of one name
  // could not be told apart.
  if (name.isEmpty() || !IsTestNameFree(name)) return {0, StoreResult::WriteFailed(store_table::kTest)};
  Stmt& s = Q(db_,
              "INSERT INTO Test (Nazwa, Dzial, Poziom, Autor, Rodzaj, KryteriumOc, Autoryzacja, Haslo, Opis, Czas, "
              "Import) VALUES (:n, :d, :p, :a, :r, :k, :au, :h, :o, :c, :i)");
  // ID_Test is not among the values, so the row's own identifier is ignored and the new one comes
  // back from Insert. The password is bound just as it was given, without fitting.
  s.Bind(":n", name)
      .Bind(":d", t.Dzial)
      .Bind(":p", Fit(t.Poziom, "Test", "Poziom"))
      .Bind(":a", t.Autor)
      .Bind(":r", t.Rodzaj)
      .Bind(":k", Fit(t.KryteriumOc, "Test", "KryteriumOc"))
      .Bind(":au", t.Autoryzacja)
      .Bind(":h", t.Haslo)
      .Bind(":o", ChopTrailingControls(t.Opis))
      .Bind(":c", t.Czas)
      .Bind(":i", t.Import);
  return Insert(db_, s, store_table::kTest);
}

StoreResult TestStore::UpdateTestByIds(qint64 id, const TestRow& t) {
  const QString name = Fit(t.Nazwa, "Test", "Nazwa");
  // 0 means the name is free, and the test's own identifier means it keeps its name. For id 7, a
  // holder of 0 or 7 passes and a holder of 9 is refused.
  const qint64 holder = GetTestId(name);
  if (name.isEmpty() || (holder != 0 && holder != id)) return StoreResult::WriteFailed(store_table::kTest);
  // Rodzaj and Import are not in the statement: a test keeps its kind and its import mark whatever
  // the row says. Note that :a is the access level here, while in InsertTestByIds it is the
  // author.
  Stmt& s = Q(db_,
              "UPDATE Test SET Nazwa = :n, Dzial = :idd, Poziom = :p, Autor = :ida, KryteriumOc = :k, "
              "Autoryzacja = :a, Haslo = :h, Czas = :c, Opis = :o WHERE ID_Test = :id");
  s.Bind(":n", name)
      .Bind(":idd", t.Dzial)
      .Bind(":p", Fit(t.Poziom, "Test", "Poziom"))
      .Bind(":ida", t.Autor)
      .Bind(":k", Fit(t.KryteriumOc, "Test", "KryteriumOc"))
      .Bind(":a", t.Autoryzacja)
      .Bind(":h", t.Haslo)
      .Bind(":c", t.Czas)
      .Bind(":o", ChopTrailingControls(t.Opis))
      .Bind(":id", id);
  return Write(db_, s, store_table::kTest);
}

StoreResult TestStore::SetCriterionOfTest(qint64 id, const QString& criterion) {
  Stmt& s = Q(db_, "UPDATE Test SET KryteriumOc = :n WHERE ID_Test = :id");
  s.Bind(":n", Fit(criterion, "Test", "KryteriumOc")).Bind(":id", id);
  return Write(db_, s, store_table::kTest);
}

// Tests hold the criterion's name itself, so a rename in Kryterium has to be matched here, or
// GetTestCriterion finds no rows for those tests. The old name is compared as given and must equal
// the stored text; only the new one is fitted.
StoreResult TestStore::RenameCriterionInTests(const QString& oldName, const QString& newName) {
  Stmt& s = Q(db_, "UPDATE Test SET KryteriumOc = :n WHERE KryteriumOc = :o");
  s.Bind(":n", Fit(newName, "Test", "KryteriumOc")).Bind(":o", oldName);
  return Write(db_, s, store_table::kTest);
}

StoreResult TestStore::DeleteTest(const QString& name) {
  const qint64 id = GetTestId(name);
  if (id == 0) return {};  // nothing to delete
  // Nothing is kept until Committed at the end; every earlier way out leaves the test whole. If
  // the transaction cannot begin, `result` already holds the failure and all the steps below are
  // skipped.
  Transaction t(db_);
  StoreResult result = t.Begun(store_table::kTest);
  // Does nothing once a step has failed, so the first failure is the one reported and no later
  // step overwrites it.
  const auto run = [&](const char* sql) {
    if (!result.ok()) return;
    Stmt& s = Q(db_, sql);
    s.Bind(":id", id);
    result = Write(db_, s, store_table::kTest);
  };
  // Per-question rows are those with Cross = -1; a whole-attempt row carries
  // a test identifier, which may equal some question's identifier.
  run("DELETE FROM Odpowiedzi WHERE Pytanie IN (SELECT ID_Pytania FROM Pytania WHERE Test = :id)");
  // Must come before the questions are deleted, because the subselect finds them through Pytania.
  // For test 12 with questions 30 and 31, this removes the Cross = -1 rows of 30 and 31; the next
  // step removes the whole-attempt rows of 12. A row with Pytanie 12 and Cross = -1 belongs to
  // question 12 and stays, unless that question is this test's own.
  run("DELETE FROM Wyniki WHERE Cross = -1 AND Pytanie IN (SELECT ID_Pytania FROM Pytania WHERE Test = :id)");
  run("DELETE FROM Wyniki WHERE Cross <> -1 AND Pytanie = :id");
  run("DELETE FROM Pytania WHERE Test = :id");
  // Keyword cells belong only to crosswords; a converted test's leftovers go
  // too. Whatever part fails, the test is what could not be deleted.
  if (result.ok()) result = tdm_.questions().DeleteKeywordCells(id, 0);
  if (result.ok()) result = tdm_.questions().DeleteRules(id);
  // Only a plain write failure is renamed to the test's table; a lock held elsewhere or a damaged
  // store passes through unchanged, as the caller must tell these differently.
  if (result.kind == StoreResult::Kind::WriteFailed) result = StoreResult::WriteFailed(store_table::kTest);
  run("DELETE FROM Test WHERE ID_Test = :id");
  return result.ok() ? t.Committed(store_table::kTest) : result;
}

}  // namespace orbik
