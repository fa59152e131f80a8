// A test moved between stores through a package file: what is written, what
// the import creates or finds again, and files that must change nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <limits>

#include "base/password.h"
#include "exchange/package.h"
#include "exchange/test_transfer.h"
#include "support/core/bitmaps.h"
#include "support/core/store_fixture.h"
#include "text/cp1250.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion can only return from a void function.
// If the bytes don't load, the failure is recorded here and the caller goes on to compare whatever
// records the package holds.
QList<int> Types(const QByteArray& bytes) {
  Package p;
  EXPECT_EQ(p.FromBytes(bytes), Package::Load::Ok);
  QList<int> out;
  for (const PackageRecord& r : p.records()) out << r.RecordType;
  return out;
}

// Gives each test a filled source store, tdm, holding one complete test, plus helpers that carry
// it through bytes or a file into the same store or a second one. Expected record positions, names
// and sizes in the tests depend on the values set up here, so changing one of them means
// recounting those expectations.
class Transfer : public StoreFixture {
 protected:
  // The order matters: InsertTest is given the section and author by name and the test row names
  // its criterion, so all three are stored first. A failed ASSERT here keeps the test body from
  // running on a half-built store.
  void SetUp() override {
    StoreFixture::SetUp();
    // Kept in a field because the tests compare exported text with this exact stored string as
    // well as checking it against the plain password.
    password = MakeStoredForm(QStringLiteral("tajne"));
    ASSERT_NE(tdm.dictionaries().InsertSection(QStringLiteral("Ułamki"), QStringLiteral("Działania na ułamkach")).value, 0);
    ASSERT_NE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Żółkiewski"), QStringLiteral("Stanisław"),
                               QStringLiteral("sz@szkola.pl")).value,
              0);
    // Five rows, with thresholds 0, 30, 50, 70 and 90 and grades 1 to 5. They become records 2 to
    // 6 of the exported package.
    AddSchoolCriterion(QStringLiteral("Szkolne"));
    TestRow t;
    t.Nazwa = QStringLiteral("Test A");
    t.Rodzaj = kind::kSingle;
    t.KryteriumOc = QStringLiteral("Szkolne");
    t.Autoryzacja = 1;
    t.Haslo = password;
    t.Czas = 30;
    // Carries a line break and letters beyond ASCII on purpose: both have to survive the code page
    // conversion and the import's check on control characters. The level is left unset, so the
    // export has to write a placeholder for it.
    t.Opis = QStringLiteral("Łatwy test\r\nz ułamków");
    // The author is looked up as surname, space, first name, while the dictionary stores the two
    // separately.
    testId = tdm.tests().InsertTest(t, QStringLiteral("Ułamki"), QStringLiteral("Żółkiewski Stanisław")).value;
    ASSERT_NE(testId, 0);
    q1 = AddQuestion(testId, 1, {QStringLiteral("1/2"), QStringLiteral("1/4")}, 1.5, 2);
    q2 = AddQuestion(testId, 2, {QStringLiteral("tak"), QStringLiteral("nie"), QStringLiteral("nie wiem")}, 2, 3);
    // No answers are given, so the helper's default two are used. They count in the record
    // sequence the package test expects.
    q3 = AddQuestion(testId, 3);
    // Twelve pixels of 3 bytes make a 36-byte row; 15 rows are 540 bytes, the headers add 54 and
    // the last argument 6 more. At up to 255 bytes of text per record, 600 bytes need three
    // records.
    picture = MakeBitmap(12, 15, 24, '\x11', 6);  // 600 bytes
    ASSERT_TRUE(tdm.questions().SetPicture(q2, picture));
    // Question 1 gets its picture after question 2, so an export in the order the pictures were
    // set would differ from one in question order.
    ASSERT_TRUE(tdm.questions().SetPicture(q1, MakeBitmap(3, 3)));
    // Tests count messages exactly, so anything told during setup must not remain.
    dialogs.messages.clear();
  }

  // A second store, empty, in its own data folder.
  std::unique_ptr<Tdm> OtherStore(RecordingDialogs& d) {
    // The folder is the same on every call, so a test that needs a fresh store twice has to
    // destroy the first one and remove the folder in between.
    const QString dir = root() + QStringLiteral("data2/");
    QDir().mkpath(dir);
    EXPECT_TRUE(Tdm::InstallTemplate(dir));
    // The store is handed the caller's dialogs object, so callers declare that object first;
    // locals are destroyed in reverse order and the store goes before it.
    auto other = std::make_unique<Tdm>(d);
    // Has to be set before OpenStore, so that the template just installed in this folder is opened
    // and not the store of tdm.
    other->DataDir = dir;
    EXPECT_TRUE(other->OpenStore());
    return other;
  }

  // Builds the package in memory only. Tests of the file path compare what ExportTest or
  // ExportTestToPath wrote with these bytes.
  QByteArray Export(Tdm& from, const QString& name) {
    PackageWriter w;
    AppendTestRecords(from, name, w);
    return w.bytes();
  }

  // Joins without a separator, so root() has to end in a slash.
  QString File(const QString& name) { return root() + name; }

  // Goes through a real file, since ImportTestFile takes a path. Each call overwrites the same
  // in.tst, so several imports in one test don't affect each other through the file. The result
  // pointer is optional, for tests that look only at the outcome.
  ImportOutcome ImportBytes(Tdm& into, const QByteArray& bytes, ImportResult* result = nullptr) {
    const QString path = File(QStringLiteral("in.tst"));
    WriteBytes(path, bytes);
    return ImportTestFile(into, path, result);
  }

  QString password;
  // Row identifiers in tdm, not question numbers. An imported copy has identifiers of its own, so
  // tests find its questions through GetQuestionIdByNr.
  qint64 testId = 0, q1 = 0, q2 = 0, q3 = 0;
  QByteArray picture;
};

}  // namespace

TEST_F(Transfer, ThePackageHoldsTheRecordsInTheirOrder) {
  const QByteArray bytes = Export(tdm, QStringLiteral("Test A"));
  // Section, author, five criterion rows and the test come first; then each question (6) is
  // followed directly by its answers (7), here 2, 3 and 2; the pictures (8) close the file. That
  // makes 22 records, with the test at index 7 and the questions at 8, 11 and 15. The checks below
  // and the patched files further down use these indexes.
  EXPECT_EQ(Types(bytes), (QList<int>{1, 2, 3, 3, 3, 3, 3, 5, 6, 7, 7, 6, 7, 7, 7, 6, 7, 7, 8, 8, 8, 8}));
  Package p;
  ASSERT_EQ(p.FromBytes(bytes), Package::Load::Ok);
  const auto& r = p.records();
  // Compares the raw bytes, which fixes the encoding itself; the other checks decode through
  // text() and would not notice a matching error in both directions.
  EXPECT_EQ(r[0].Text, ToCp1250(QStringLiteral("Ułamki|||Działania na ułamkach")));
  EXPECT_EQ(r[1].text(), QStringLiteral("dr|||Żółkiewski|||Stanisław|||sz@szkola.pl"));
  EXPECT_EQ(r[2].text(), QStringLiteral("Szkolne|||1"));
  EXPECT_EQ(r[2].Value, 0);
  EXPECT_EQ(r[6].text(), QStringLiteral("Szkolne|||5"));
  EXPECT_EQ(r[6].Value, 90);
  // The empty level is written as a single space, so the text still splits into four fields.
  EXPECT_EQ(r[7].text(), QStringLiteral("Test A||| |||Łatwy test\r\nz ułamków|||") + password);
  // The numeric fields change meaning with the record type. For a test, Flag is the kind, Number
  // the authorisation level and Value the time; for a question, Number is its number, Flag its
  // level and Value its weight; for an answer, Flag marks a correct one and Number is its
  // position.
  EXPECT_EQ(r[7].Flag, kind::kSingle);
  EXPECT_EQ(r[7].Number, 1);
  EXPECT_EQ(r[7].Value, 30);
  EXPECT_EQ(r[8].text(), QStringLiteral("Pytanie 1"));
  EXPECT_EQ(r[8].Number, 1);
  EXPECT_EQ(r[8].Flag, 2);
  EXPECT_EQ(r[8].Value, 1.5);
  EXPECT_EQ(r[9].text(), QStringLiteral("1/2"));
  EXPECT_EQ(r[9].Flag, 1);
  EXPECT_EQ(r[10].Flag, 0);
  EXPECT_EQ(r[10].Number, 2);
  // Pictures by question identifier: question 1's (one record) before question 2's three.
  EXPECT_EQ(r[18].Number, 1);
  for (int i : {19, 20, 21}) EXPECT_EQ(r[i].Number, 2);
  // Only the total is fixed, not how the 600 bytes are divided among the three records.
  EXPECT_EQ(r[19].Text.size() + r[20].Text.size() + r[21].Text.size(), 600);
}

TEST_F(Transfer, ExportImportIntoAnEmptyStoreAndExportAgainGiveTheSameFile) {
  const QByteArray first = Export(tdm, QStringLiteral("Test A"));
  RecordingDialogs otherDialogs;
  auto other = OtherStore(otherDialogs);
  ImportResult result;
  ASSERT_EQ(ImportBytes(*other, first, &result), ImportOutcome::Imported);
  EXPECT_EQ(result.Nazwa, QStringLiteral("Test A"));
  EXPECT_TRUE(otherDialogs.messages.empty());

  const TestRow t = other->tests().GetTestRow(QStringLiteral("Test A"));
  EXPECT_TRUE(t.Import);
  // The placeholder for the empty level is stored as it was read. Exporting the copy writes the
  // same space again, so the second file can still match the first.
  EXPECT_EQ(t.Poziom, QStringLiteral(" "));
  EXPECT_EQ(t.Opis, QStringLiteral("Łatwy test\r\nz ułamków"));
  EXPECT_EQ(t.Czas, 30);
  EXPECT_EQ(t.Autoryzacja, 1);
  EXPECT_EQ(t.KryteriumOc, QStringLiteral("Szkolne"));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), t.Haslo));
  const AuthorRow author = other->tests().GetTestAuthor(QStringLiteral("Test A"));
  EXPECT_EQ(author.Nazwisko + u' ' + author.Imie, QStringLiteral("Żółkiewski Stanisław"));
  // Looked up by question number, because q2 is an identifier in the other store. Equality also
  // shows that the three pieces were joined in order, with no bytes lost.
  EXPECT_EQ(other->questions().GetPicture(other->questions().GetQuestionIdByNr(t.ID_Test, 2)), picture);

  const QByteArray second = Export(*other, QStringLiteral("Test A"));
  // Hex keeps a failed comparison readable, since the records contain binary numbers and picture
  // data.
  EXPECT_EQ(second.toHex(), first.toHex());

  // Written through the file as the command writes it.
  const QString path = File(QStringLiteral("a.tst"));
  ASSERT_TRUE(ExportTest(*other, path, QStringLiteral("Test A")));
  EXPECT_EQ(ReadBytes(path), first);
}

TEST_F(Transfer, ReimportIntoTheSameStoreMakesANewTestAndReusesTheDictionaries) {
  const QByteArray bytes = Export(tdm, QStringLiteral("Test A"));
  // Taken before both imports, so the differences below cover two copies: two tests, and twice
  // three questions.
  const auto before = tdm.RowCounts();
  ImportResult result;
  ASSERT_EQ(ImportBytes(tdm, bytes, &result), ImportOutcome::Imported);
  EXPECT_EQ(result.Nazwa, QStringLiteral("Test A[1]"));
  ASSERT_EQ(ImportBytes(tdm, bytes, &result), ImportOutcome::Imported);
  EXPECT_EQ(result.Nazwa, QStringLiteral("Test A[2]"));
  const auto after = tdm.RowCounts();
  // Section, author and criterion already exist with identical contents, so the import must link
  // to those rows and add none.
  for (const char* t : {"Dzial", "Autor", "Kryterium"}) EXPECT_EQ(after[t], before[t]) << t;
  EXPECT_EQ(after["Test"], before["Test"] + 2);
  EXPECT_EQ(after["Pytania"], before["Pytania"] + 6);
  const TestRow copy = tdm.tests().GetTestRow(QStringLiteral("Test A[1]"));
  const TestRow original = tdm.tests().GetTestRow(QStringLiteral("Test A"));
  EXPECT_EQ(copy.Dzial, original.Dzial);
  EXPECT_EQ(copy.Autor, original.Autor);
  EXPECT_FALSE(original.Import);  // the existing test is untouched
  EXPECT_EQ(tdm.questions().CountQuestions(QStringLiteral("Test A")), 3);
}

TEST_F(Transfer, SectionsAuthorsCriteriaAndTestsFindTheirNumberedNames) {
  const QByteArray bytes = Export(tdm, QStringLiteral("Test A"));
  RecordingDialogs d;
  auto other = OtherStore(d);
  // Sections of the same name with other descriptions up to [2]; the author
  // with another e-mail; the criterion's rows under another name, and the
  // criterion's name over other rows; the test's name and [1] taken.
  for (const char* name : {"Ułamki", "Ułamki[1]", "Ułamki[2]"})
    EXPECT_TRUE(other->dictionaries().InsertSection(QString::fromUtf8(name), QStringLiteral("inny")).ok());
  EXPECT_TRUE(other->dictionaries().InsertAuthor(QString(), QStringLiteral("Żółkiewski"), QStringLiteral("Stanisław"), QStringLiteral("x@y.pl")).ok());
  EXPECT_TRUE(other->dictionaries().InsertCriterionRow(QStringLiteral("Szkolne"), 0, QStringLiteral("1")).ok());
  // These five rows equal the exported criterion, while the row stored under Szkolne does not. The
  // import therefore has to match a criterion by its rows and end up with Inne, not with the entry
  // of the same name.
  for (auto [p, g] : {std::pair{0.0, "1"}, {30.0, "2"}, {50.0, "3"}, {70.0, "4"}, {90.0, "5"}})
    EXPECT_TRUE(other->dictionaries().InsertCriterionRow(QStringLiteral("Inne"), p, QString::fromLatin1(g)).ok());
  TestRow t;
  for (const char* name : {"Test A", "Test A[1]"}) {
    t.Nazwa = QString::fromUtf8(name);
    EXPECT_TRUE(other->tests().InsertTestByIds(t).ok());
  }
  ImportResult result;
  ASSERT_EQ(ImportBytes(*other, bytes, &result), ImportOutcome::Imported);
  EXPECT_EQ(result.Nazwa, QStringLiteral("Test A[2]"));
  const TestRow imported = other->tests().GetTestRow(result.Nazwa);
  // The plain name, [1] and [2] all exist with another description, so the first number left is 3.
  // A section counts as the same only when its description agrees too.
  EXPECT_EQ(other->tests().GetTestSection(result.Nazwa).Nazwa, QStringLiteral("Ułamki[3]"));
  EXPECT_EQ(other->tests().GetTestSection(result.Nazwa).Opis, QStringLiteral("Działania na ułamkach"));
  EXPECT_EQ(other->tests().GetTestAuthor(result.Nazwa).Nazwisko, QStringLiteral("Żółkiewski[1]"));
  EXPECT_EQ(other->tests().GetTestAuthor(result.Nazwa).Email, QStringLiteral("sz@szkola.pl"));
  EXPECT_EQ(imported.KryteriumOc, QStringLiteral("Inne"));

  // Imported again: every dictionary entry is found under its numbered name.
  const auto counts = other->RowCounts();
  ASSERT_EQ(ImportBytes(*other, bytes, &result), ImportOutcome::Imported);
  EXPECT_EQ(result.Nazwa, QStringLiteral("Test A[3]"));
  for (const char* table : {"Dzial", "Autor", "Kryterium"}) EXPECT_EQ(other->RowCounts()[table], counts[table]);
  EXPECT_EQ(other->tests().GetTestRow(result.Nazwa).Autor, imported.Autor);
}

// Each case fills an empty store with the taken names, imports a package with a single test record
// and checks the name chosen.
TEST_F(Transfer, NamesInTheFileWithSuffixesOrAtFullWidthStayInTheirFields) {
  struct Case {
    const char* fileName;
    QStringList taken;
    const char* created;
  };
  // A trailing number in brackets is replaced, not extended, and counting starts at 1: Test
  // A[1][2] has the stem Test A[1] and becomes Test A[1][1]. A suffix that is no number, as in
  // [x], belongs to the stem. Names are limited to 25 characters: a 25-letter name keeps 22 and
  // gains the three of [1], and one of 27 characters is first cut to 25 and then collides in the
  // same way.
  const Case cases[] = {
      {"Test A[1]", {"Test A", "Test A[1]"}, "Test A[2]"},
      {"Test A[1]", {"Test A[1]"}, "Test A[2]"},
      {"Test A[x]", {"Test A[x]"}, "Test A[x][1]"},
      {"Test A[1][2]", {"Test A[1][2]"}, "Test A[1][1]"},
      {"Abcdefghijklmnopqrstuvwxy", {"Abcdefghijklmnopqrstuvwxy"}, "Abcdefghijklmnopqrstuv[1]"},
      {"Abcdefghijklmnopqrstuvwxyz+", {"Abcdefghijklmnopqrstuvwxy"}, "Abcdefghijklmnopqrstuv[1]"},
  };
  for (const Case& c : cases) {
    RecordingDialogs d;
    auto other = OtherStore(d);
    for (const QString& name : c.taken) {
      TestRow t;
      t.Nazwa = name;
      ASSERT_NE(other->tests().InsertTestByIds(t).value, 0);
    }
    PackageWriter w;
    // The three numbers after the text are Number, Flag and Value: no authorisation, kind 1, no
    // time limit given.
    w.AppendRecord(record::kTest, QString::fromUtf8(c.fileName) + QStringLiteral("||| ||| ||| "), 0, 1, 0);
    ImportResult result;
    ASSERT_EQ(ImportBytes(*other, w.bytes(), &result), ImportOutcome::Imported) << c.fileName;
    EXPECT_EQ(result.Nazwa, QString::fromUtf8(c.created)) << c.fileName;
    // The store is destroyed before its folder is deleted, so its files are no longer open. The
    // next case then installs the template in an empty place.
    other.reset();
    QDir(root() + QStringLiteral("data2")).removeRecursively();
  }
}

TEST_F(Transfer, PlaceholdersAndALongDescriptionKeepThePasswordWhole) {
  TestRow t = tdm.tests().GetTestRow(QStringLiteral("Test A"));
  // Without level, description or password: three placeholders; the
  // password placeholder comes back as no password at all.
  t.Poziom.clear();
  t.Opis.clear();
  t.Haslo.clear();
  t.Autoryzacja = 0;
  // The row was read from the store, so it carries the section and author identifiers and updating
  // by identifiers keeps them.
  ASSERT_TRUE(tdm.tests().UpdateTestByIds(testId, t));
  QByteArray bytes = Export(tdm, QStringLiteral("Test A"));
  Package p;
  ASSERT_EQ(p.FromBytes(bytes), Package::Load::Ok);
  EXPECT_EQ(p.First(record::kTest).text(), QStringLiteral("Test A||| ||| ||| "));
  ImportResult result;
  ASSERT_EQ(ImportBytes(tdm, bytes, &result), ImportOutcome::Imported);
  TestRow back = tdm.tests().GetTestRow(result.Nazwa);
  // Level and description keep the space, but the password must become empty again: a stored space
  // would count as a password.
  EXPECT_EQ(back.Poziom, QStringLiteral(" "));
  EXPECT_EQ(back.Opis, QStringLiteral(" "));
  EXPECT_EQ(back.Haslo, QString());

  // A description of 250 characters gives way to the password.
  t.Poziom = QStringLiteral("klasa 3");
  t.Haslo = password;
  t.Autoryzacja = 2;
  // Each of these letters is one byte in the package's code page, so characters and bytes count
  // alike. The description ends in a separator character, which must not disturb the split into
  // fields.
  t.Opis = QString(249, u'ó') + u'|';
  ASSERT_TRUE(tdm.tests().UpdateTestByIds(testId, t));
  bytes = Export(tdm, QStringLiteral("Test A"));
  // The package object is loaded a second time, so First has to return the new test record and not
  // the one read before.
  ASSERT_EQ(p.FromBytes(bytes), Package::Load::Ok);
  const PackageRecord r = p.First(record::kTest);
  EXPECT_EQ(r.Text.size(), 255);
  EXPECT_EQ(FieldOf(4, r.text()), password);
  const QString description = FieldOf(3, r.text());
  // The record holds 255 bytes: 6 for the name, 7 for the level, 25 for the password and 9 for
  // three separators leave 208 for the description. The final separator character falls in the
  // part cut off.
  EXPECT_EQ(description, QString(255 - 6 - 7 - 25 - 9, u'ó'));
  ASSERT_EQ(ImportBytes(tdm, bytes, &result), ImportOutcome::Imported);
  back = tdm.tests().GetTestRow(result.Nazwa);
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), back.Haslo));
  EXPECT_EQ(back.Opis, description);
  EXPECT_EQ(back.Poziom, QStringLiteral("klasa 3"));
}

TEST_F(Transfer, AnswersBelongToTheQuestionTheyFollowAndCrosswordsCarryTheirCells) {
  const qint64 same = AddTest(QStringLiteral("Dwa razy"));
  AddQuestion(same, 1, {QStringLiteral("a1"), QStringLiteral("a2")});
  // A second question with the same number and text as the first. Neither tells the two apart, so
  // only the position of the answer records can say which question an answer belongs to.
  const qint64 second = tdm.questions().InsertQuestion(same, 1, QStringLiteral("Pytanie 1"), 1, 2).value;
  EXPECT_TRUE(tdm.questions().InsertAnswer(1, second, true, QStringLiteral("b1")).ok());
  ImportResult result;
  ASSERT_EQ(ImportBytes(tdm, Export(tdm, QStringLiteral("Dwa razy")), &result), ImportOutcome::Imported);
  // The copies are found as numbers 1 and 2 although both originals are number 1 in the store.
  EXPECT_EQ(tdm.questions().GetAnswers(tdm.questions().GetQuestionIdByNr(result.ID_Test, 1)).size(), 2);
  const QList<AnswerRow> b = tdm.questions().GetAnswers(tdm.questions().GetQuestionIdByNr(result.ID_Test, 2));
  ASSERT_EQ(b.size(), 1);
  EXPECT_EQ(b[0].Tresc, QStringLiteral("b1"));
  EXPECT_FALSE(Types(Export(tdm, QStringLiteral("Dwa razy"))).contains(record::kKeywordCell));

  const qint64 cross = AddTest(QStringLiteral("Krzyżówka"), kind::kCrossword);
  const qint64 word = tdm.questions().InsertQuestion(cross, 1, QStringLiteral("Stolica"), 101, 1).value;
  EXPECT_TRUE(tdm.questions().InsertAnswer(1, word, true, QStringLiteral("WARSZAWA")).ok());
  // Every word of a crossword is number 1.
  EXPECT_TRUE(tdm.questions().InsertAnswer(1, tdm.questions().InsertQuestion(cross, 2, QStringLiteral("Rzeka"), 101, 1).value, true, QStringLiteral("WISŁA")).ok());
  // The cells are inserted in reverse, so reading back A1 before B1 shows ordering by cell number
  // and not by insertion.
  EXPECT_TRUE(tdm.questions().InsertKeywordCell(cross, 2, QStringLiteral("B1")).ok());
  EXPECT_TRUE(tdm.questions().InsertKeywordCell(cross, 1, QStringLiteral("A1")).ok());
  const QByteArray bytes = Export(tdm, QStringLiteral("Krzyżówka"));
  // No criterion records appear because this test has none; the two keyword cells follow the last
  // answer.
  EXPECT_EQ(Types(bytes), (QList<int>{1, 2, 5, 6, 7, 6, 7, 4, 4}));
  ASSERT_EQ(ImportBytes(tdm, bytes, &result), ImportOutcome::Imported);
  const QList<KeywordCell> cells = tdm.questions().ListKeywordCells(result.ID_Test);
  ASSERT_EQ(cells.size(), 2);
  EXPECT_EQ(cells[0].Pozycja, QStringLiteral("A1"));
  EXPECT_EQ(cells[1].Pozycja, QStringLiteral("B1"));
  // The weight travels in the floating-point Value field and must come back as exactly 101.
  EXPECT_EQ(tdm.questions().GetQuestionWeight(tdm.questions().GetQuestionIdByNr(result.ID_Test, 1)), 101);
}

TEST_F(Transfer, HostileFilesAreRejectedWithOneMessageAndNothingChanged) {
  const QByteArray good = Export(tdm, QStringLiteral("Test A"));
  // Overwrites bytes inside one 280-byte record without changing the file's length. Within a
  // record the type is at 0, the text begins at 2, Value is at 264, Flag at 272 and Number at 274.
  // A literal given without a length ends at its first NUL, so a patch that must contain a NUL
  // states its length.
  auto patched = [&](int record, int offset, QByteArray bytes) {
    QByteArray b = good;
    b.replace(record * 280 + offset, bytes.size(), bytes);
    return b;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  QByteArray nanBytes(8, '\0');
  // Copies the bit pattern, so the eight bytes land in the Value field as a double that compares
  // unequal even to itself. Range checks written as simple comparisons can let such a value
  // through.
  std::memcpy(nanBytes.data(), &nan, 8);
  // Each case breaks one rule in an otherwise good file, so a rejection points to that rule.
  // Offsets are counted in the text: in Test A, 2 + 4 hits the space, and after dr and a
  // separator, 2 + 5 hits the first letter of the surname. Record 11 is the second question, so
  // giving it number 1 makes a duplicate.
  const std::pair<const char*, QByteArray> cases[] = {
      {"truncated", good.left(good.size() - 100)},
      {"one byte more", good + 'x'},
      {"empty", QByteArray()},
      {"unknown type", patched(3, 0, "\x0C")},
      {"unknown kind", patched(7, 272, "\x03")},
      {"security level 7", patched(7, 274, "\x07\x00")},
      {"time not a number", patched(7, 264, nanBytes)},
      {"question level 200", patched(8, 272, "\xC8")},
      {"answer mark 9", patched(9, 272, "\x09")},
      {"no test record", patched(7, 0, "\x01")},
      {"NUL in the test name", patched(7, 2 + 4, QByteArray(1, '\0'))},
      {"0x1C in the test name", patched(7, 2 + 4, "\x1C")},
      {"line break in the author's surname", patched(1, 2 + 5, "\n")},
      {"escape in a question", patched(8, 2 + 1, "\x1B")},
      {"two questions numbered 1", patched(11, 274, QByteArray("\x01\x00", 2))},
  };
  const auto before = tdm.RowCounts();
  for (const auto& [what, bytes] : cases) {
    dialogs.messages.clear();
    EXPECT_EQ(ImportBytes(tdm, bytes), ImportOutcome::Invalid) << what;
    TellImportFailure(dialogs, ImportOutcome::Invalid);
    // Exactly one message, and it comes from TellImportFailure: the import itself reports only
    // through its return value.
    ASSERT_EQ(dialogs.messages.size(), 1u) << what;
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Plik nie jest poprawnym plikiem testu.|Test nie został zaimportowany.|"));
    EXPECT_EQ(tdm.RowCounts(), before) << what;
  }
  // A file that isn't there has its own outcome, separate from one that was read and refused.
  EXPECT_EQ(ImportTestFile(tdm, File(QStringLiteral("none.tst"))), ImportOutcome::Missing);
}

TEST_F(Transfer, AStoreFailurePartWayLeavesTheStoreAsItWas) {
  const QByteArray bytes = Export(tdm, QStringLiteral("Test A"));
  RecordingDialogs d;
  auto other = OtherStore(d);
  const auto before = other->RowCounts();
  // The third answer of the file cannot be stored: section, author,
  // criterion, test and two questions were already written.
  ASSERT_TRUE(other->db().Exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON Odpowiedzi WHEN NEW.Tresc = 'tak' BEGIN SELECT RAISE(ABORT, 'x'); END"));
  ImportResult failed;
  EXPECT_EQ(ImportBytes(*other, bytes, &failed), ImportOutcome::StoreFailed);
  EXPECT_EQ(other->RowCounts(), before);
  // The result is filled on failure too, and names the table that refused the row so that the
  // message can show it.
  EXPECT_EQ(failed.store, StoreResult::WriteFailed(store_table::kOdpowiedzi));
  // The store's failure is told with the import's own message, once.
  EXPECT_TRUE(d.messages.empty());
  TellImportFailure(d, ImportOutcome::StoreFailed, failed.store);
  // The store's error comes first, then the import's own closing line.
  ASSERT_EQ(d.messages.size(), 2u);
  EXPECT_EQ(d.messages[0].first, QStringLiteral("Błąd zapisu do tablicy ODPOWIEDZI"));
  EXPECT_EQ(d.Last(), QStringLiteral("|Test nie został zaimportowany.|"));
  // Identifiers are not used up by the undone import.
  ASSERT_TRUE(other->db().Exec("DROP TRIGGER refuse"));
  ImportResult result;
  ASSERT_EQ(ImportBytes(*other, bytes, &result), ImportOutcome::Imported);
  // The store was empty, so the first test gets identifier 1; had the failed import used one up,
  // it would be 2 here.
  EXPECT_EQ(result.ID_Test, 1);
  EXPECT_EQ(other->tests().GetTestSection(result.Nazwa).Nazwa, QStringLiteral("Ułamki"));
}

TEST_F(Transfer, APictureThatIsNoBitmapIsDroppedAlone) {
  // SetPicture accepts bytes of any format, so the bad picture gets into the package and it is the
  // import that has to filter it.
  ASSERT_TRUE(tdm.questions().SetPicture(q3, QByteArray("GIF89a not a bitmap at all")));
  ImportResult result;
  ASSERT_EQ(ImportBytes(tdm, Export(tdm, QStringLiteral("Test A")), &result), ImportOutcome::Imported);
  EXPECT_EQ(result.droppedPictures, 1);
  EXPECT_EQ(DroppedPicturesLine(result), QStringLiteral("Pominięto rysunków: 1"));
  EXPECT_EQ(tdm.questions().GetPicture(tdm.questions().GetQuestionIdByNr(result.ID_Test, 2)), picture);
  EXPECT_EQ(tdm.questions().GetPicture(tdm.questions().GetQuestionIdByNr(result.ID_Test, 1)), MakeBitmap(3, 3));
  EXPECT_TRUE(tdm.questions().GetPicture(tdm.questions().GetQuestionIdByNr(result.ID_Test, 3)).isEmpty());
}

TEST_F(Transfer, EveryPictureLeftOutIsCounted) {
  // Clears the existing pictures, so the export writes none and the five appended below are the
  // only ones in the file.
  ASSERT_TRUE(tdm.questions().SetPicture(q1, QByteArray()));
  ASSERT_TRUE(tdm.questions().SetPicture(q2, QByteArray()));
  PackageWriter w;
  AppendTestRecords(tdm, QStringLiteral("Test A"), w);
  w.AppendPicture(1, MakeBitmap(4, 4));
  w.AppendPicture(9, MakeBitmap(2, 2));                          // no question 9
  w.AppendPicture(2, MakeBitmap(400, 300));                      // 360,054 bytes: too large
  w.AppendPicture(3, QByteArray("BM but no header to speak of"));  // no bitmap
  w.AppendPicture(1, MakeBitmap(5, 5));                          // question 1 again: this one stays
  ImportResult result;
  ASSERT_EQ(ImportBytes(tdm, w.bytes(), &result), ImportOutcome::Imported);
  // One for each of questions 9, 2 and 3, and one for question 1's first picture, which the later
  // one replaces. The 400 by 300 bitmap is valid but takes 1,200 bytes a row, 360,000 in all, plus
  // 54 of headers.
  EXPECT_EQ(result.droppedPictures, 4);
  EXPECT_EQ(DroppedPicturesLine(result), QStringLiteral("Pominięto rysunków: 4"));
  EXPECT_EQ(tdm.questions().GetPicture(tdm.questions().GetQuestionIdByNr(result.ID_Test, 1)), MakeBitmap(5, 5));
  EXPECT_TRUE(tdm.questions().GetPicture(tdm.questions().GetQuestionIdByNr(result.ID_Test, 2)).isEmpty());

  // Nothing left out, nothing to say.
  ASSERT_EQ(ImportBytes(tdm, Export(tdm, QStringLiteral("Test A")), &result), ImportOutcome::Imported);
  // The same result object still held 4 from the import before, so the count has to start again
  // with each import.
  EXPECT_EQ(result.droppedPictures, 0);
  EXPECT_EQ(DroppedPicturesLine(result), QString());
}

TEST_F(Transfer, AProtectedTestWithoutPasswordIsStoredAsItIs) {
  PackageWriter w;
  // Authorisation level 2 with only the password placeholder: the combination is accepted, and
  // neither the level is lowered nor a password made up.
  w.AppendRecord(record::kTest, QStringLiteral("Bez hasła||| ||| ||| "), 2, kind::kSingle, 0);
  w.AppendRecord(record::kQuestion, QStringLiteral("Pytanie"), 1, 1, 1);
  ImportResult result;
  ASSERT_EQ(ImportBytes(tdm, w.bytes(), &result), ImportOutcome::Imported);
  const TestRow t = tdm.tests().GetTestRow(result.Nazwa);
  EXPECT_EQ(t.Autoryzacja, 2);
  EXPECT_EQ(t.Haslo, QString());
}

TEST_F(Transfer, ExportToATypedPathAndTheMessagesThatEndIt) {
  QString written;
  EXPECT_EQ(ExportTestToPath(tdm, QStringLiteral("Test A"), File(QStringLiteral("abc")), &written),
            ExportOutcome::Exported);
  // The extension is added when the typed name has none; one already there in capitals is kept as
  // typed, not doubled.
  EXPECT_EQ(written, File(QStringLiteral("abc.tst")));
  EXPECT_EQ(ReadBytes(written), Export(tdm, QStringLiteral("Test A")));
  EXPECT_EQ(ExportTestToPath(tdm, QStringLiteral("Test A"), File(QStringLiteral("abc.TST")), &written),
            ExportOutcome::Exported);
  EXPECT_EQ(written, File(QStringLiteral("abc.TST")));
  EXPECT_EQ(ExportTestToPath(tdm, QStringLiteral("Test A"), File(QStringLiteral("a?c")), &written),
            ExportOutcome::BadName);
  // The path must have changed on this call too: left alone, it would still name abc.TST, which
  // the previous export created.
  EXPECT_FALSE(QFile::exists(written));
  // The folder is not created on demand, so a well-formed name can still fail. The output path is
  // optional and left out here.
  EXPECT_EQ(ExportTestToPath(tdm, QStringLiteral("Test A"), File(QStringLiteral("missing/abc"))),
            ExportOutcome::CannotCreate);

  TellExportOutcome(dialogs, ExportOutcome::BadName);
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Niepoprawna nazwa|W nazwie nie moga znajdować się znaki \"*\", \"?\"|"
                                           "oraz inne znaki specjalne stosowane w systemie operacyjnym."));
  TellExportOutcome(dialogs, ExportOutcome::CannotCreate);
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("EXPORT"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd zapisu pliku.|"));
  TellExportOutcome(dialogs, ExportOutcome::Exported);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test został wyeksportowany.|"));
}

TEST_F(Transfer, ThePreviewShowsTheFilesTestAndNothingWithoutAFile) {
  const QString path = File(QStringLiteral("p.tst"));
  WriteBytes(path, Export(tdm, QStringLiteral("Test A")));
  const PackagePreview p = PreviewPackage(path);
  EXPECT_TRUE(p.file);
  EXPECT_EQ(p.Nazwa, QStringLiteral("Test A"));
  EXPECT_EQ(p.Dzial, QStringLiteral("Ułamki"));
  EXPECT_EQ(p.Poziom, QStringLiteral(" "));
  EXPECT_EQ(p.Kryterium, QStringLiteral("Szkolne"));
  // Title, surname and first name are joined for display, in that order, without the e-mail
  // address.
  EXPECT_EQ(p.Autor, QStringLiteral("dr Żółkiewski Stanisław"));
  EXPECT_EQ(p.Opis, QStringLiteral("Łatwy test\r\nz ułamków"));

  PackageWriter w;
  // A package with nothing but a test record. The preview marks an absent criterion with a visible
  // text but leaves an absent section empty.
  w.AppendRecord(record::kTest, QStringLiteral("Bez||| ||| ||| "), 0, 16, 0);
  WriteBytes(path, w.bytes());
  EXPECT_EQ(PreviewPackage(path).Kryterium, QStringLiteral("<brak>"));
  EXPECT_EQ(PreviewPackage(path).Dzial, QString());
  const PackagePreview none = PreviewPackage(File(QStringLiteral("none.tst")));
  EXPECT_FALSE(none.file);
  // Without a file even the criterion stays empty, so its marker for none appears only when a file
  // was read.
  EXPECT_TRUE(none.Nazwa.isEmpty() && none.Kryterium.isEmpty() && none.Autor.isEmpty());
}
