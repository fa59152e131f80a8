// The fuzz corpus: small packages of tests of every kind, and results files
// of some of them, as the exporters write them. Each file in corpus/ is
// read, accepted, imported and replayed through its fuzz entry. The files are the exporter's own bytes, so a change
// in what it writes shows here; ORBIK_WRITE_CORPUS=1 writes them anew into
// the source folder.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdint>

#include "base/password.h"
#include "exchange/package.h"
#include "exchange/results_file.h"
#include "exchange/test_transfer.h"
#include "support/core/bitmaps.h"
#include "support/core/store_fixture.h"

// Builds one test for each kind and a handful of solved attempts in a store, then holds the
// exporters' output byte by byte against the files in the corpus folder and sends those files back
// through the importers. Fill is the shared source: the two exporting tests call it and write from
// its store, while the two importing tests leave it out and start from the files. In writing mode
// an exporting test stores each file before reading it back, so the importing tests meet the new
// bytes if they run afterwards. Each file is also handed to the fuzz entry for its format, which
// works on a scratch store of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// The results entry has a name of its own because package_fuzz.cpp, in the same program, defines
// LLVMFuzzerTestOneInput. Defining ORBIK_RESULTS_FUZZER for this build would bring in a second
// definition of that function.
extern "C" int ResultsFileFuzzInput(const std::uint8_t* data, std::size_t size);

using namespace orbik;
using namespace orbik::test;

namespace {

// The build supplies the folder as a string literal and the slash is joined to it at compile time,
// so a bare file name can be appended.
const QString kCorpus = QStringLiteral(ORBIK_FUZZ_CORPUS "/");
// The stored form of "tajne" under a fixed salt, so the files stay the same.
const QString kStoredTajne = QStringLiteral("1b3JiaWshkYAnIeUhqNN0FMJd");

// Filling is left to each test and not done in a SetUp: the importing tests must not find the
// corpus names already taken by Fill.
class FuzzCorpus : public StoreFixture {
 protected:
  // The tests of the corpus, by file name.
  QMap<QString, QString> Fill() {
    // The section, the author and the criterion go in first, because add refers to them by name.
    // Polish letters and CR LF pairs in the texts make a change in encoding or line ends visible
    // in the exported bytes.
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Ułamki"), QStringLiteral("Działania\r\nna ułamkach")).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Żółkiewski"), QStringLiteral("Stanisław"),
                     QStringLiteral("sz@szkola.pl")).ok());
    AddSchoolCriterion(QStringLiteral("Szkolne"));
    // Gives every test the same descriptive fields, so the files differ by kind, level, password
    // and questions. A failed insert is reported but still returns its id, and Fill goes on with
    // it.
    const auto add = [&](const char* name, int kind, int level = 0, const QString& password = QString()) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind;
      t.KryteriumOc = QStringLiteral("Szkolne");
      t.Poziom = QStringLiteral("klasa 4");
      t.Opis = QStringLiteral("Opis\r\nw dwóch wierszach");
      t.Czas = 15;
      t.Autoryzacja = level;
      t.Haslo = password;
      // The author is named as surname, then first name, which has to match the row inserted above
      // from its separate parts.
      const qint64 id = tdm.tests().InsertTest(t, QStringLiteral("Ułamki"), QStringLiteral("Żółkiewski Stanisław")).value;
      // An ASSERT would not compile here, since it returns without a value from a lambda that
      // returns an id. Fill uses EXPECT for the same reason.
      EXPECT_NE(id, 0) << name;
      return id;
    };

    const qint64 single = add("Jednokrotny", kind::kSingle);
    const qint64 q1 = AddQuestion(single, 1, {QStringLiteral("1/2"), QStringLiteral("1/4")}, 1.5, 2);
    const qint64 q2 = AddQuestion(single, 2, {QStringLiteral("tak"), QStringLiteral("nie"), QStringLiteral("nie wiem")});
    // The third question is needed later too: solve pairs up to three answers with the questions
    // of this test by position.
    AddQuestion(single, 3);
    // The two pictures differ in size, and the second is split over several records, so the reader
    // has to gather its pieces. The package import test expects no picture to be dropped.
    EXPECT_TRUE(tdm.questions().SetPicture(q1, MakeBitmap(3, 3)).ok());
    EXPECT_TRUE(tdm.questions().SetPicture(q2, MakeBitmap(12, 15, 24, '\x11', 6)).ok());  // three records

    const qint64 multiple = add("Wielokrotny", kind::kMultiple, 1, kStoredTajne);
    for (int nr : {1, 2}) {
      // The tab puts a control character other than a line break into a question's text.
      const qint64 q = tdm.questions().InsertQuestion(multiple, nr, QStringLiteral("Które są parzyste?\t(%1)").arg(nr), 2, nr).value;
      // The correct mark follows the answer's number, so answers 2 and 4 are correct in both
      // questions. For nr = 2 the four texts are 2, 4, 6 and 8.
      for (int a = 1; a <= 4; ++a) EXPECT_TRUE(tdm.questions().InsertAnswer(a, q, a % 2 == 0, QString::number(a * nr)).ok());
    }

    const qint64 cross = add("Krzyżówka", kind::kCrossword, 2, kStoredTajne);
    // Both words start at 101, which is cell A1, one across and one down, so they share the letter
    // W. The inner call inserts the question and its id goes straight into the answer.
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, tdm.questions().InsertQuestion(cross, 1, QStringLiteral("Stolica"), 101, 1).value, true, QStringLiteral("WARSZAWA")).ok());
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, tdm.questions().InsertQuestion(cross, 2, QStringLiteral("Rzeka"), 101, 1).value, true, QStringLiteral("WISŁA")).ok());
    // The key word takes its letters from A1 and B1, the first two cells of WARSZAWA, and so
    // begins W, A.
    EXPECT_TRUE(tdm.questions().InsertKeywordCell(cross, 1, QStringLiteral("A1")).ok());
    EXPECT_TRUE(tdm.questions().InsertKeywordCell(cross, 2, QStringLiteral("B1")).ok());

    const qint64 mini = add("Mini", kind::kMiniCrossword);
    for (int row : {1, 2}) {
      // The start cells are 101 and 102, which go with the key cells A1 and A2 linked below, so
      // each word gives its first letter to the key column.
      const qint64 q = tdm.questions().InsertQuestion(mini, 1, QStringLiteral("Zwierzę %1").arg(row), 100 + row, row).value;
      // The answer's number is 0 here, while the crossword's words above use 1, so the corpus
      // holds both forms.
      EXPECT_TRUE(tdm.questions().InsertAnswer(0, q, true, row == 1 ? QStringLiteral("KOT") : QStringLiteral("PIES")).ok());
      EXPECT_TRUE(tdm.questions().InsertKeywordCell(mini, row, QStringLiteral("A%1").arg(row)).ok());
    }

    const qint64 quiz = add("Milionerzy", kind::kQuizShow);
    for (int nr = 1; nr <= 3; ++nr)
      AddQuestion(quiz, nr, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, 1, nr);

    const qint64 game = add("Gra", kind::kBoardGame);
    AddQuestion(game, 1);
    AddQuestion(game, 2, {QStringLiteral("tak"), QStringLiteral("nie")}, 1, 5);

    // Without section, author or criterion: the records come with empty names.
    TestRow bare;
    bare.Nazwa = QStringLiteral("Bez słowników");
    bare.Rodzaj = kind::kSingle;
    AddQuestion(tdm.tests().InsertTestByIds(bare).value, 1);

    // Results: a student with a password, one without, a teacher; a test
    // drawn by the rules, a crossword and a quiz show.
    const qint64 ola = tdm.users().InsertUser(QStringLiteral("ola"), QStringLiteral("Łęcka"), false, kStoredTajne,
                                              QStringLiteral("4a"), QStringLiteral("Ola")).value;
    const qint64 jan = tdm.users().InsertUser(QStringLiteral("jan"), QStringLiteral("Nowak"), false, QString(),
                                              QStringLiteral("4b"), QStringLiteral("Jan")).value;
    // The class is what makes this user a teacher. Her attempt is the reason the results import
    // below has to pass a teacher choice.
    const qint64 pani = tdm.users().InsertUser(QStringLiteral("pani"), QStringLiteral("Kowal"), false, QString(),
                                               kTeacherClass, QStringLiteral("Anna")).value;
    // A fixed date keeps the exported bytes equal from one run to the next; the current date would
    // change the files daily.
    const QDate day(2025, 1, 9);
    const QList<qint64> singleQuestions = tdm.questions().ListQuestionIds(single);
    // Writes one attempt, with answers[i] going to the i-th question of the single choice test.
    // The list may not be longer than that test's three questions; the shorter one of two gives an
    // attempt that leaves a question out.
    const auto solve = [&](qint64 user, bool whole, const QList<bool>& answers, const QDate& date) {
      QList<AttemptRow> rows;
      for (int i = 0; i < answers.size(); ++i) rows << AttemptRow{singleQuestions[i], answers[i], -1};
      EXPECT_NE(tdm.results().WriteAttempt(user, 0, whole, date, rows).value, 0);
    };
    solve(ola, true, {true, false, true}, day);
    solve(ola, false, {true, true}, day.addDays(1));
    solve(jan, true, {false, false, false}, day);
    solve(pani, true, {true, true, true}, day.addDays(20));
    // A crossword's attempt is one row that carries the id of the test itself and a value of 75,
    // where question rows carry a question's id and -1.
    EXPECT_TRUE(tdm.results().WriteAttempt(jan, 0, true, day, {AttemptRow{cross, true, 75}}).ok());
    const QList<qint64> quizQuestions = tdm.questions().ListQuestionIds(quiz);
    // The quiz show mixes both forms: two question rows, then a row with the quiz's own id and
    // -11.
    EXPECT_TRUE(tdm.results().WriteAttempt(ola, 0, true, day, {AttemptRow{quizQuestions[0], true, -1},
                                                               AttemptRow{quizQuestions[1], false, -1},
                                                               AttemptRow{quiz, true, -11}}).ok());

    // The keys are file names and the values must equal the names given to the tests above. A test
    // left out here gets no package file and no comparison.
    return {{QStringLiteral("single.tst"), QStringLiteral("Jednokrotny")},
            {QStringLiteral("multiple.tst"), QStringLiteral("Wielokrotny")},
            {QStringLiteral("crossword.tst"), QStringLiteral("Krzyżówka")},
            {QStringLiteral("mini-crossword.tst"), QStringLiteral("Mini")},
            {QStringLiteral("quiz-show.tst"), QStringLiteral("Milionerzy")},
            {QStringLiteral("board-game.tst"), QStringLiteral("Gra")},
            {QStringLiteral("no-dictionaries.tst"), QStringLiteral("Bez słowników")}};
  }
};

}  // namespace

TEST_F(FuzzCorpus, TheFilesAreWhatTheExporterWritesForTheirTests) {
  // This stops the test before anything is written if the constant is no longer a stored form of
  // the password it stands for.
  ASSERT_TRUE(CheckStoredForm(QStringLiteral("tajne"), kStoredTajne));
  const QMap<QString, QString> tests = Fill();
  // An unset or non-numeric variable reads as 0, so an ordinary run compares and leaves the source
  // folder alone.
  const bool write = qEnvironmentVariableIntValue("ORBIK_WRITE_CORPUS") == 1;
  for (auto it = tests.cbegin(); it != tests.cend(); ++it) {
    PackageWriter w;
    AppendTestRecords(tdm, it.value(), w);
    // Writing comes before the comparison, so a writing run also checks that the bytes reached the
    // disk.
    if (write) WriteBytes(kCorpus + it.key(), w.bytes());
    EXPECT_EQ(ReadBytes(kCorpus + it.key()).toHex(), w.bytes().toHex()) << it.key().toStdString();
  }
}

TEST_F(FuzzCorpus, TheResultsFilesAreWhatTheExporterWritesForTheirTests) {
  Fill();
  const bool write = qEnvironmentVariableIntValue("ORBIK_WRITE_CORPUS") == 1;
  // Fill writes attempts for these three tests alone, which is why the other kinds have no results
  // file.
  const std::pair<const char*, const char*> files[] = {
      {"single.wnk", "Jednokrotny"}, {"crossword.wnk", "Krzyżówka"}, {"quiz-show.wnk", "Milionerzy"}};
  for (const auto& [file, test] : files) {
    PackageWriter w;
    // A results file starts with the records of its test and the results follow in the same
    // writer, so these two calls may not change places.
    AppendTestRecords(tdm, QString::fromUtf8(test), w);
    ExportResults(tdm, {QString::fromUtf8(test)}, w);
    if (write) WriteBytes(kCorpus + QString::fromUtf8(file), w.bytes());
    EXPECT_EQ(ReadBytes(kCorpus + QString::fromUtf8(file)).toHex(), w.bytes().toHex()) << file;
  }
}

TEST_F(FuzzCorpus, EveryResultsFileImportsWholeAndPassesItsFuzzEntry) {
  const QStringList files = QDir(kCorpus).entryList({QStringLiteral("*.wnk")}, QDir::Files, QDir::Name);
  // The count is tied to the three names listed in the exporting test; a new results file has to
  // be added there and counted here.
  ASSERT_EQ(files.size(), 3);
  // All files go into one store in name order, so single.wnk comes last and meets jan from the
  // crossword file and ola from the quiz show file.
  for (const QString& name : files) {
    ResultsFile file;
    ASSERT_EQ(LoadResultsFile(kCorpus + name, &file), ResultsImportOutcome::Imported) << name.toStdString();
    EXPECT_FALSE(file.attempts.isEmpty()) << name.toStdString();
    const ResultsImportResult result = ImportResults(tdm, file, TeacherChoice::AsStudents);
    EXPECT_EQ(OutcomeOf(result), ResultsImportOutcome::Imported) << name.toStdString();
    const QByteArray bytes = ReadBytes(kCorpus + name);
    // The entry aborts on a broken promise and also returns 0 for input it turns away. The checks
    // above show that the file is accepted, so here 0 means the whole path ran.
    EXPECT_EQ(ResultsFileFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())),
              0);
  }
  // The file gives pani the teacher class; imported with AsStudents, she ends up in class N.
  EXPECT_EQ(tdm.users().GetUserClass(QStringLiteral("pani")), QStringLiteral("N"));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FuzzCorpus, EveryFileIsAPackageThatImportsWholeAndPassesTheFuzzEntry) {
  const QStringList files = QDir(kCorpus).entryList({QStringLiteral("*.tst")}, QDir::Files, QDir::Name);
  // Without this an empty or misplaced folder would skip the loop and the test would pass having
  // checked nothing.
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    const QByteArray bytes = ReadBytes(kCorpus + file);
    Package package;
    ASSERT_EQ(package.FromBytes(bytes), Package::Load::Ok) << file.toStdString();
    EXPECT_EQ(CheckTestPackage(package), PackageFault::Ok) << file.toStdString();
    ImportResult result;
    // The importer reads the file from disk itself; the package parsed above serves as the
    // reference for the counts.
    EXPECT_EQ(ImportTestFile(tdm, kCorpus + file, &result), ImportOutcome::Imported) << file.toStdString();
    EXPECT_EQ(result.droppedPictures, 0) << file.toStdString();
    // The name comes from the import's result and not from the file, as an import may have to
    // store the test under another name.
    EXPECT_EQ(tdm.questions().CountQuestions(result.Nazwa), package.Count(record::kQuestion)) << file.toStdString();
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())),
              0);
  }
  EXPECT_TRUE(dialogs.messages.empty());
}
