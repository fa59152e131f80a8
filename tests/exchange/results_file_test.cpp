// Results moved between stores through a results file: the bytes of its
// records, what an export takes, and what an import finds again, creates
// or refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "base/password.h"
#include "exchange/package.h"
#include "exchange/results_file.h"
#include "exchange/test_transfer.h"
#include "store/attempt_table.h"
#include "store/sql_util.h"
#include "support/core/store_fixture.h"
#include "text/cp1250.h"
#include "text/polish_format.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Two different days, so that a list ordered by date has one possible order for Ola's two
// attempts.
const QDate kMarch5(2024, 3, 5);
const QDate kMarch6(2024, 3, 6);

// The file's records after the test's own: their types.
QList<int> ResultTypes(const QByteArray& bytes) {
  Package p;
  // An EXPECT and not an ASSERT, because a gtest ASSERT can leave only a function that returns
  // void. After a failed load the loop still runs over whatever the package holds.
  EXPECT_EQ(p.FromBytes(bytes), Package::Load::Ok);
  QList<int> out;
  // The test's own records have types below record::kUser, so this comparison cuts them off. One
  // attempt of three questions leaves 9, 10, 10, 10.
  for (const PackageRecord& r : p.records())
    if (r.RecordType >= record::kUser) out << r.RecordType;
  return out;
}

// The inherited tdm is the store that exports. SetUp fills it with one single-choice test of three
// questions and three attempts by two students, and Other() supplies the store that receives them.
// Most counts in the tests follow from this: three attempts of three rows make nine result rows.
class ResultsFileTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    AddSchoolCriterion(QStringLiteral("Szkolne"));
    TestRow t = TestRowOf(QStringLiteral("Historia Polski"), kind::kSingle);
    t.KryteriumOc = QStringLiteral("Szkolne");
    testId = AddTest(t);
    for (int nr = 1; nr <= 3; ++nr) questions << AddQuestion(testId, nr, {QStringLiteral("tak"), QStringLiteral("nie")}, nr);
    // Ola has a stored password and Jan has none, so both forms of the password field pass through
    // the exported file.
    ola = tdm.users().InsertUser(QStringLiteral("ola"), QStringLiteral("Nowak"), false, MakeStoredForm(QStringLiteral("o")),
                                 QStringLiteral("1a"), QStringLiteral("Ola")).value;
    jan = tdm.users().InsertUser(QStringLiteral("jan"), QStringLiteral("Zięba"), false, QString(), QStringLiteral("1b"),
                                 QStringLiteral("Jan")).value;
    // The order of these three calls matters: the export test expects the attempts in the file as
    // olaFirst, olaSecond, janFirst. Ola has two attempts so that a selection by nick differs from
    // a selection of a single attempt.
    olaFirst = Solve(ola, {true, false, true}, kMarch5);
    olaSecond = Solve(ola, {true, true, true}, kMarch6);
    janFirst = Solve(jan, {false, false, true}, kMarch5);
  }

  // One attempt at "Historia Polski", answers by question number.
  int Solve(qint64 user, const QList<bool>& answers, const QDate& date, bool wholeTest = true) {
    // The answer at index i belongs to the question numbered i + 1, so the list must not be longer
    // than `questions`. The third field, -1, is what an ordinary question row carries in place of
    // an attempt's value. The returned number is the one that the export tests look for in the
    // file.
    QList<AttemptRow> rows;
    for (int i = 0; i < answers.size(); ++i) rows << AttemptRow{questions[i], answers[i], -1};
    return tdm.results().WriteAttempt(user, 0, wholeTest, date, rows).value;
  }

  // One writer takes the test's records first and then the users and their rows, so the bytes
  // begin with exactly what a plain test export gives. The import depends on this order, because
  // rows name their questions by number within the test in front of them.
  QByteArray Export(Tdm& from, const ResultsSelection& selection) {
    PackageWriter w;
    AppendTestRecords(from, selection.test, w);
    ExportResults(from, selection, w);
    return w.bytes();
  }
  // Only the test's name is given. The class, nick and attempt number keep their defaults, which
  // select every attempt at that test.
  QByteArray ExportAll() { return Export(tdm, {QStringLiteral("Historia Polski")}); }

  // A second store, empty, in its own data folder.
  Tdm& Other() {
    // The store is built on the first call, and later calls return the same one, so a test may
    // call Other() again without losing what it has imported. The template has to be installed in
    // the folder before OpenStore runs.
    if (!other_) {
      const QString dir = root() + QStringLiteral("data2/");
      QDir().mkpath(dir);
      EXPECT_TRUE(Tdm::InstallTemplate(dir));
      other_ = std::make_unique<Tdm>(otherDialogs);
      other_->DataDir = dir;
      EXPECT_TRUE(other_->OpenStore());
    }
    return *other_;
  }

  QString File(const QString& name) const { return root() + name; }

  // The bytes go through a real file, because LoadResultsFile reads from a path. Loading is given
  // no store: it can refuse the file before anything is written.
  ResultsImportOutcome Load(const QByteArray& bytes, ResultsFile* file) {
    WriteBytes(File(QStringLiteral("in.wnk")), bytes);
    return LoadResultsFile(File(QStringLiteral("in.wnk")), file);
  }
  ResultsImportResult Import(Tdm& into, const QByteArray& bytes, TeacherChoice teachers = TeacherChoice::Keep) {
    ResultsFile file;
    // A failed load is reported but does not stop the import that follows. Tests that expect a
    // refusal therefore call Load directly and leave this helper alone.
    EXPECT_EQ(Load(bytes, &file), ResultsImportOutcome::Imported);
    return ImportResults(into, file, teachers);
  }

  // "percent/grade" of every attempt of `nick` at the test, by attempt number.
  static QStringList Scores(Tdm& in, const QString& test, const QString& nick) {
    // An entry begins with the date, as in "5.03.2024 66.67/3", and the order is the one
    // ListAttempts gives for ByDate. Neither attempt numbers nor ids are in the text, so the lists
    // of two stores can be compared although the same attempt is numbered differently in each.
    ResultStore::AttemptFilter f;
    f.test = test;
    f.user = in.users().GetUserId(nick);
    QStringList out;
    for (const AttemptInfo& a : in.results().ListAttempts(f, ResultStore::AttemptOrder::ByDate)) {
      const AttemptScore s = in.results().GetAttemptScore(a.Uzytk, a.Nr);
      out << QStringLiteral("%1 %2/%3").arg(FormatShortDate(a.Data)).arg(s.Procent, 0, 'f', 2).arg(s.Ocena);
    }
    return out;
  }
  static QList<int> Numbers(Tdm& in, const QString& nick) {
    // No test name is set in the filter, so attempts at any test of the store are counted.
    ResultStore::AttemptFilter f;
    f.user = in.users().GetUserId(nick);
    QList<int> out;
    for (const AttemptInfo& a : in.results().ListAttempts(f, ResultStore::AttemptOrder::ByDate)) out << a.Nr;
    return out;
  }

  // The derived attempts' table as its triggers would have kept it, and the triggers in place.
  static void AttemptTableSound(Tdm& in) {
    // Two separate questions: whether the derived rows agree with the results they come from, and
    // whether the table itself passes its check. A failed ASSERT leaves this helper only, and the
    // calling test goes on.
    QList<AttemptDifference> differences;
    ASSERT_TRUE(CompareAttemptTable(in.db(), &differences));
    EXPECT_TRUE(differences.isEmpty()) << differences.size();
    AttemptTableCheck check;
    ASSERT_EQ(CheckAttemptTable(in.db(), &check), StoreVerdict::Sound);
    EXPECT_EQ(check.found, AttemptTableCheck::Found::Sound);
  }

  qint64 testId = 0, ola = 0, jan = 0;
  // Filled by SetUp in order of question number: index 0 holds the id of question 1.
  QList<qint64> questions;
  int olaFirst = 0, olaSecond = 0, janFirst = 0;
  RecordingDialogs otherDialogs;

 private:
  // Declared after otherDialogs, from which the store is constructed. Members are destroyed in
  // reverse order, so the store goes first while its dialogs still exist.
  std::unique_ptr<Tdm> other_;
};

}  // namespace

TEST_F(ResultsFileTest, TheRecordsOfEveryRowShapeAndOfAUserAreByteExact) {
  // In the flag, 1 stands for a whole test and 2 for a right answer: right but not whole gives 2,
  // wrong but whole gives 1, both give 3. The crossword's row has 0 although its answer is true.
  // The number is the question's number within the test, and 0 marks a row for the attempt as a
  // whole. The value's bytes are reversed: 87.5 is 4055e00000000000 as a double and stands here as
  // 0000000000e05540.
  struct Case {
    const char* what;
    int kind;
    ResultRow row;
    const char* text;
    const char* value;  // the double, little-endian
    int flag, number;
  } cases[] = {
      {"per-question row, right, drawn by the rules", kind::kSingle, {17, 1, 9, 3, true, kMarch5, -1, false},
       "5.03.2024|||17", "000000000000f0bf", 2, 3},
      {"per-question row, wrong, whole test", kind::kBoardGame, {8, 1, 9, 12, false, QDate(2024, 11, 30), -1, true},
       "30.11.2024|||8", "000000000000f0bf", 1, 12},
      {"quiz show's question row", kind::kQuizShow, {9, 1, 9, 1, true, kMarch5, -1, true}, "5.03.2024|||9",
       "000000000000f0bf", 3, 1},
      {"crossword's attempt row", kind::kCrossword, {250, 1, 4, 0, true, kMarch5, 87.5, false}, "5.03.2024|||250",
       "0000000000e05540", 0, 0},
      {"quiz show's attempt row", kind::kQuizShow, {9, 1, 4, 0, true, kMarch5, -17, true}, "5.03.2024|||9",
       "00000000000031c0", 3, 0},
  };
  for (const Case& c : cases) {
    PackageWriter w;
    AppendResultRecord(w, c.kind, c.row);
    const QByteArray b = w.bytes();
    // A record has a fixed size of 280 bytes: the type at 0, the text's length at 1, the text
    // padded with zeros up to 264, the double at 264, the flag at 272, the number at 274 and zeros
    // from 276.
    ASSERT_EQ(b.size(), 280) << c.what;
    const QByteArray text(c.text);
    EXPECT_EQ(b[0], '\x0A') << c.what;
    EXPECT_EQ(static_cast<int>(b[1]), text.size()) << c.what;
    EXPECT_EQ(b.mid(2, text.size()), text) << c.what;
    // For "5.03.2024|||17" the text is 14 bytes long, so the zeros start at 16 and run for 248
    // bytes, up to the double at 264.
    EXPECT_EQ(b.mid(2 + text.size(), 262 - text.size()), QByteArray(262 - text.size(), '\0')) << c.what;
    EXPECT_EQ(b.mid(264, 8).toHex(), QByteArray(c.value)) << c.what;
    EXPECT_EQ(static_cast<int>(b[272]), c.flag) << c.what;
    EXPECT_EQ(b[273], '\0');
    // The number is 16 bits wide, low byte first. The casts to quint8 keep a byte above 127 from
    // turning negative where char is signed, which would spoil the sum.
    EXPECT_EQ(static_cast<quint8>(b[274]) | (static_cast<quint8>(b[275]) << 8), c.number) << c.what;
    EXPECT_EQ(b.mid(276), QByteArray(4, '\0'));
  }

  // A user: five fields, an empty name as a single space, no numbers.
  const QString stored = MakeStoredForm(QStringLiteral("x"));
  PackageWriter w;
  AppendUserRecord(w, UserAttemptRow{7, QStringLiteral("żaba"), QStringLiteral("Łoś"), QString(), QStringLiteral("1a"), stored, 3});
  const QByteArray b = w.bytes();
  // The comparison is made in CP1250, where each of these Polish letters is one byte. In UTF-8
  // they would take two, and both the length byte and the text would differ.
  const QByteArray text = ToCp1250(QStringLiteral("żaba|||Łoś||| |||1a|||") + stored);
  EXPECT_EQ(b[0], '\x09');
  EXPECT_EQ(static_cast<int>(b[1]), text.size());
  EXPECT_EQ(b.mid(2, text.size()), text);
  EXPECT_EQ(b.mid(264), QByteArray(16, '\0'));
}

TEST_F(ResultsFileTest, AnExportTakesTheAttemptsTheSelectionNames) {
  // The bytes of the test alone. Every export below must begin with them, even the one whose
  // selection matches no attempt.
  const QByteArray package = [&] {
    PackageWriter w;
    AppendTestRecords(tdm, QStringLiteral("Historia Polski"), w);
    return w.bytes();
  }();
  // The conditions of a selection are combined. The last case names Ola's attempt together with
  // Jan's class 1b, so nothing matches and the file holds the test without any results.
  struct Case {
    ResultsSelection selection;
    QList<int> attempts;  // the attempt numbers the file carries, in order
  } cases[] = {
      {{QStringLiteral("Historia Polski")}, {olaFirst, olaSecond, janFirst}},
      {{QStringLiteral("Historia Polski"), QStringLiteral("1b")}, {janFirst}},
      {{QStringLiteral("Historia Polski"), QString(), QStringLiteral("ola")}, {olaFirst, olaSecond}},
      // "Pojedyncze": one user record and that attempt's rows only.
      {{QStringLiteral("Historia Polski"), QString(), QStringLiteral("ola"), olaSecond}, {olaSecond}},
      {{QStringLiteral("Historia Polski"), QStringLiteral("1b"), QString(), olaSecond}, {}},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = Export(tdm, c.selection);
    EXPECT_EQ(bytes.left(package.size()), package);
    Package p;
    ASSERT_EQ(p.FromBytes(bytes), Package::Load::Ok);
    QList<int> types, numbers;
    for (const PackageRecord& r : p.records()) {
      // The list serves as a counter of the user records met so far, and the zeros in it mean
      // nothing. It gives the attempt that the next rows must belong to: after the second user
      // record, rows must carry attempts[1].
      if (r.RecordType == record::kUser) numbers << 0;
      if (r.RecordType == record::kResult) {
        // A row met before any user record is compared with -1, which fails the check.
        EXPECT_EQ(FieldOf(2, r.text()).toInt(), numbers.isEmpty() ? -1 : c.attempts.value(numbers.size() - 1));
      }
      if (r.RecordType >= record::kUser) types << r.RecordType;
    }
    QList<int> expected;
    // Each attempt has its own user record in front of its three rows. Ola's two attempts
    // therefore repeat her record, and the full export has 3 * 4 = 12 records after the test.
    for (int i = 0; i < c.attempts.size(); ++i) expected << 9 << 10 << 10 << 10;
    EXPECT_EQ(types, expected) << c.selection.klasa.toStdString() << c.selection.attemptNr;
  }
}

TEST_F(ResultsFileTest, AttemptsArriveWithTheirScoresUnderNewConsecutiveNumbers) {
  // The receiving store has attempts of its own, up to number 5.
  Tdm& other = Other();
  const qint64 local = other.users().InsertUser(QStringLiteral("kuba"), QStringLiteral("Kot"), false, QString(),
                                                QStringLiteral("2a"), QStringLiteral("Kuba")).value;
  ASSERT_TRUE(other.results().WriteAttempt(local, 5, true, kMarch5, {AttemptRow{1, true, -1}}).ok());

  const ResultsImportResult result = Import(other, ExportAll());
  ASSERT_EQ(OutcomeOf(result), ResultsImportOutcome::Imported);
  EXPECT_TRUE(result.testCreated);
  EXPECT_EQ(result.Nazwa, QStringLiteral("Historia Polski"));
  EXPECT_EQ(result.attempts, 3);
  EXPECT_EQ(result.usersCreated, 2);
  // Comparing the two stores shows that nothing was lost on the way. The literal values further
  // down also catch a mistake that both stores would share, such as a wrong score: two right
  // answers of three must give 66.67.
  EXPECT_EQ(Scores(other, result.Nazwa, QStringLiteral("ola")), Scores(tdm, QStringLiteral("Historia Polski"), QStringLiteral("ola")));
  EXPECT_EQ(Scores(other, result.Nazwa, QStringLiteral("jan")), Scores(tdm, QStringLiteral("Historia Polski"), QStringLiteral("jan")));
  EXPECT_EQ(Scores(other, result.Nazwa, QStringLiteral("ola")),
            (QStringList{QStringLiteral("5.03.2024 66.67/3"), QStringLiteral("6.03.2024 100.00/5")}));
  // Ola's two attempts go to one local user, numbered one after the other.
  const QList<int> numbers = Numbers(other, QStringLiteral("ola"));
  ASSERT_EQ(numbers.size(), 2);
  // Number 5 belongs to another user, kuba, and still Ola's attempts must be numbered above it:
  // new numbers continue from the whole store's highest and not from the user's own.
  EXPECT_GT(numbers[0], 5);
  EXPECT_EQ(numbers[1], numbers[0] + 1);
  EXPECT_EQ(other.users().GetUserData(QStringLiteral("ola")).Haslo, tdm.users().GetUserData(QStringLiteral("ola")).Haslo);
  EXPECT_EQ(other.users().GetUserData(QStringLiteral("jan")).Klasa, QStringLiteral("1b"));
  AttemptTableSound(other);
}

TEST_F(ResultsFileTest, TheSameFileTwiceFindsTheTestAndTheUsersAgainAndStoresTheAttemptsTwice) {
  Tdm& other = Other();
  const QByteArray bytes = ExportAll();
  ASSERT_TRUE(Import(other, bytes).ID_Test != 0);
  // A copy taken between the two imports, to compare with the counts after the second.
  const auto once = other.RowCounts();
  const ResultsImportResult again = Import(other, bytes);
  ASSERT_EQ(OutcomeOf(again), ResultsImportOutcome::Imported);
  EXPECT_FALSE(again.testCreated);
  EXPECT_EQ(again.usersCreated, 0);
  EXPECT_EQ(again.Nazwa, QStringLiteral("Historia Polski"));
  const auto twice = other.RowCounts();
  EXPECT_EQ(twice["Test"], once["Test"]);
  EXPECT_EQ(twice["Uzytk"], once["Uzytk"]);
  // Attempts are not matched against stored ones. The nine rows of the first import become
  // eighteen, while the test and the users stay single.
  EXPECT_EQ(twice["Wyniki"], 2 * once["Wyniki"]);
  EXPECT_EQ(Numbers(other, QStringLiteral("ola")).size(), 4);
  EXPECT_EQ(Numbers(other, QStringLiteral("jan")).size(), 2);
  AttemptTableSound(other);
}

TEST_F(ResultsFileTest, ADifferentLocalTestOfTheNameGetsTheResultsUnderNumberedNames) {
  Tdm& other = Other();
  // The name and the kind are those of the file's test, but the question differs. That is enough
  // for it to count as another test, which must be left without the imported results.
  TestRow local = TestRowOf(QStringLiteral("Historia Polski"), kind::kSingle);
  const qint64 localId = other.tests().InsertTestByIds(local).value;
  ASSERT_NE(other.questions().InsertQuestion(localId, 1, QStringLiteral("Inne pytanie"), 1, 1).value, 0);
  const QByteArray bytes = ExportAll();
  const ResultsImportResult first = Import(other, bytes);
  EXPECT_EQ(first.Nazwa, QStringLiteral("Historia Polski[1]"));
  // The copy stored as "Historia Polski[1]" is not recognised the second time, because the name is
  // part of the comparison and the file says "Historia Polski". Each import of this file therefore
  // creates one more test here, unlike users, who are found again under a numbered nick.
  const ResultsImportResult second = Import(other, bytes);
  EXPECT_EQ(second.Nazwa, QStringLiteral("Historia Polski[2]"));
  EXPECT_TRUE(second.testCreated);
  EXPECT_EQ(Scores(other, QStringLiteral("Historia Polski[2]"), QStringLiteral("jan")).size(), 1);
  EXPECT_TRUE(Scores(other, QStringLiteral("Historia Polski"), QStringLiteral("jan")).isEmpty());
}

TEST_F(ResultsFileTest, AUserWhoseNickIsTakenArrivesUnderTheFirstFreeNumberedNickAndIsFoundThereAgain) {
  Tdm& other = Other();
  // Both local users share Ola's first name and class but have another surname, so neither is
  // taken for her. With "ola" and "ola[1]" in use, "[2]" is the first free number.
  for (const char* nick : {"ola", "ola[1]"})
    ASSERT_NE(other.users().InsertUser(QString::fromUtf8(nick), QStringLiteral("Inna"), false, QString(), QStringLiteral("1a"),
                                       QStringLiteral("Ola")).value, 0);
  const QByteArray bytes = Export(tdm, {QStringLiteral("Historia Polski"), QString(), QStringLiteral("ola")});
  EXPECT_EQ(Import(other, bytes).usersCreated, 1);
  const UserRow arrived = other.users().GetUserData(QStringLiteral("ola[2]"));
  EXPECT_EQ(arrived.Nazwisko, QStringLiteral("Nowak"));
  EXPECT_EQ(Numbers(other, QStringLiteral("ola[2]")).size(), 2);
  EXPECT_TRUE(Numbers(other, QStringLiteral("ola")).isEmpty());
  // The second import has to look through the numbered nicks too. Otherwise it would create
  // "ola[3]", and her attempts would be split between two users.
  EXPECT_EQ(Import(other, bytes).usersCreated, 0);
  EXPECT_EQ(Numbers(other, QStringLiteral("ola[2]")).size(), 4);
}

TEST_F(ResultsFileTest, TheTeacherQuestionComesExactlyWhenATeacherWouldBeCreated) {
  const qint64 teacher = AddUserWithPassword(QStringLiteral("tkowal"), QStringLiteral("t"), kTeacherClass,
                                             QStringLiteral("Kowal"), QStringLiteral("Tomasz"));
  Solve(teacher, {true, true, false}, kMarch6);
  const QByteArray bytes = ExportAll();
  ResultsFile file;
  ASSERT_EQ(Load(bytes, &file), ResultsImportOutcome::Imported);
  Tdm& other = Other();
  EXPECT_TRUE(TeacherWouldBeCreated(other, file));
  // The nick taken by a student: the teacher would arrive as "tkowal[1]".
  Transaction undo(other.db());
  ASSERT_NE(other.users().InsertUser(QStringLiteral("tkowal"), QStringLiteral("Kowal"), false, QString(), QStringLiteral("3c"),
                                     QStringLiteral("Tomasz")).value, 0);
  EXPECT_TRUE(TeacherWouldBeCreated(other, file));
  // With the class changed, the nick, surname, first name and class all agree with the file. The
  // local user has no password while the file's teacher has one, and still they are taken for the
  // same person: the password is not compared.
  ASSERT_TRUE(other.users().UpdateUserField(other.users().GetUserId(QStringLiteral("tkowal")), UserStore::UserField::Klasa,
                                            kTeacherClass).ok());
  EXPECT_FALSE(TeacherWouldBeCreated(other, file));
  // The identical teacher stays a teacher, whatever the answer.
  EXPECT_EQ(ImportResults(other, file, TeacherChoice::AsStudents).usersCreated, 2);
  EXPECT_EQ(other.users().GetUserClass(QStringLiteral("tkowal")), kTeacherClass);
}

TEST_F(ResultsFileTest, TeachersImportedAsStudentsGetClassNAndAreFoundAgainThere) {
  const qint64 teacher = AddUserWithPassword(QStringLiteral("tkowal"), QStringLiteral("t"), kTeacherClass,
                                             QStringLiteral("Kowal"), QStringLiteral("Tomasz"));
  Solve(teacher, {true, true, false}, kMarch6);
  Tdm& other = Other();
  // Selecting the teachers' class leaves Ola and Jan out of the file, so the count of created
  // users concerns the teacher alone.
  const QByteArray bytes = Export(tdm, {QStringLiteral("Historia Polski"), kTeacherClass});
  EXPECT_EQ(Import(other, bytes, TeacherChoice::AsStudents).usersCreated, 1);
  EXPECT_EQ(other.users().GetUserClass(QStringLiteral("tkowal")), QStringLiteral("N"));
  // The file still gives the teacher's class, but the stored user now has class N. The search must
  // use the class after the choice is applied, or this import would create "tkowal[1]".
  EXPECT_EQ(Import(other, bytes, TeacherChoice::AsStudents).usersCreated, 0);
  EXPECT_EQ(Numbers(other, QStringLiteral("tkowal")).size(), 2);
  // Cancel ends without a test, which the id 0 tells the caller.
  EXPECT_EQ(ImportResults(other, ResultsFile{}, TeacherChoice::Cancel).ID_Test, 0);
}

TEST_F(ResultsFileTest, CrosswordAndQuizShowAttemptsKeepTheirShape) {
  const qint64 cross = AddTest(TestRowOf(QStringLiteral("Krzyżówka"), kind::kCrossword));
  const qint64 word = tdm.questions().InsertQuestion(cross, 1, QStringLiteral("Stolica"), 101, 1).value;
  ASSERT_TRUE(tdm.questions().InsertAnswer(1, word, true, QStringLiteral("WARSZAWA")).ok());
  // A crossword attempt is one row with the test's id in the question's place and the result as
  // its value. It is written as not whole on purpose, to see what the import makes of that.
  ASSERT_TRUE(tdm.results().WriteAttempt(jan, 0, false, kMarch5, {AttemptRow{cross, true, 62.5}}).ok());

  const qint64 quiz = AddTest(TestRowOf(QStringLiteral("Milionerzy"), kind::kQuizShow));
  const qint64 q1 = AddQuestion(quiz, 1, {QStringLiteral("A"), QStringLiteral("B")});
  const qint64 q2 = AddQuestion(quiz, 2, {QStringLiteral("A"), QStringLiteral("B")});
  // A quiz show has both shapes in one attempt: a row for each question with -1, then a closing
  // row that has the test's id and the attempt's value.
  ASSERT_TRUE(tdm.results().WriteAttempt(ola, 0, true, kMarch6,
                                         {AttemptRow{q1, true, -1}, AttemptRow{q2, false, -1}, AttemptRow{quiz, true, -11}}).ok());

  Tdm& other = Other();
  const ResultsImportResult crossword = Import(other, Export(tdm, {QStringLiteral("Krzyżówka")}));
  ASSERT_EQ(OutcomeOf(crossword), ResultsImportOutcome::Imported);
  ResultStore::AttemptFilter f;
  f.test = QStringLiteral("Krzyżówka");
  QList<AttemptInfo> attempts = other.results().ListAttempts(f, ResultStore::AttemptOrder::ByDate);
  ASSERT_EQ(attempts.size(), 1);
  EXPECT_TRUE(attempts[0].TR);  // a crossword is solved whole, whatever the file says
  EXPECT_EQ(attempts[0].Cross, 62.5);
  // The count covers question rows. The crossword's only row stands for the whole attempt, so it
  // is 0.
  EXPECT_EQ(attempts[0].Wiersze, 0);

  ASSERT_EQ(OutcomeOf(Import(other, Export(tdm, {QStringLiteral("Milionerzy")}))), ResultsImportOutcome::Imported);
  f.test = QStringLiteral("Milionerzy");
  attempts = other.results().ListAttempts(f, ResultStore::AttemptOrder::ByDate);
  ASSERT_EQ(attempts.size(), 1);
  const QList<ResultRow> rows = other.results().ListAttemptRowsAt(attempts[0].Uzytk, attempts[0].Nr, attempts[0].TestId);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].PytanieNr, 1);
  EXPECT_TRUE(rows[0].Odpowiedz);
  EXPECT_FALSE(rows[1].Odpowiedz);
  EXPECT_EQ(rows[2].Cross, -11);
  // The closing row must point at the test's id in the receiving store. The id from the exporting
  // store would mean nothing here.
  EXPECT_EQ(rows[2].Pytanie, attempts[0].TestId);
  EXPECT_EQ(other.results().GetAttemptScore(attempts[0].Uzytk, attempts[0].Nr).Ocena, QStringLiteral("+ndst"));
  AttemptTableSound(other);
}

TEST_F(ResultsFileTest, AResultsFileImportedAsATestPackageGivesTheTestAlone) {
  WriteBytes(File(QStringLiteral("a.wnk")), ExportAll());
  Tdm& other = Other();
  ImportResult result;
  // The test import accepts the longer file and passes over the user and result records, so the
  // same file serves both kinds of import.
  ASSERT_EQ(ImportTestFile(other, File(QStringLiteral("a.wnk")), &result), ImportOutcome::Imported);
  EXPECT_EQ(result.Nazwa, QStringLiteral("Historia Polski"));
  EXPECT_EQ(other.questions().CountQuestions(result.Nazwa), 3);
  EXPECT_EQ(other.RowCounts()["Uzytk"], 0);
  EXPECT_EQ(other.RowCounts()["Wyniki"], 0);
}

TEST_F(ResultsFileTest, HostileFilesAreRefusedWholeAndChangeNothing) {
  const QByteArray good = ExportAll();
  Package p;
  ASSERT_EQ(p.FromBytes(good), Package::Load::Ok);
  const int firstUser = static_cast<int>(std::find_if(p.records().begin(), p.records().end(),
                                                      [](const PackageRecord& r) { return r.RecordType == record::kUser; }) -
                                         p.records().begin());
  // A user record is followed directly by that user's rows, so the first row is the next record.
  // The last record of the file is a row of Jan's attempt.
  const int firstRow = firstUser + 1;
  const int lastRow = static_cast<int>(p.records().size()) - 1;
  // The file with record `at`'s text, or its bytes at `offset`, replaced.
  auto withText = [&](int at, const QString& text) {
    QByteArray b = good;
    PackageRecord r = p.records()[at];
    r.Text = ToCp1250(text);
    b.replace(at * 280, 280, EncodeRecord(r));
    return b;
  };
  // Offsets count from the start of the record: 264 is the value, 272 the flag and 274 the number.
  auto patched = [&](int at, int offset, const QByteArray& bytes) {
    QByteArray b = good;
    b.replace(at * 280 + offset, bytes.size(), bytes);
    return b;
  };
  const QString row = FieldOf(2, p.records()[firstRow].text());
  // Each case spoils one thing in a file that is otherwise good. Byte arrays that contain a zero
  // are given with their length, as the zero would end the literal early. The number 0x63 is 99 in
  // a test of three questions, and the crossword's value is 80.0 where a question row must have
  // -1.
  const std::pair<const char*, QByteArray> cases[] = {
      {"a row before any user", good.left(firstUser * 280) + good.mid(firstRow * 280)},
      {"a date that cannot be read", withText(lastRow, QStringLiteral("31.02.2024|||") + row)},
      {"no date", withText(lastRow, QStringLiteral("|||") + row)},
      {"attempt number 0", withText(firstRow, QStringLiteral("5.03.2024|||0"))},
      {"attempt number that is no number", withText(firstRow, QStringLiteral("5.03.2024|||1a"))},
      {"a question the test lacks", patched(firstRow, 274, QByteArray("\x63\x00", 2))},
      {"question number 0", patched(firstRow, 274, QByteArray("\x00\x00", 2))},
      {"a mark beyond 3", patched(firstRow, 272, "\x04")},
      {"a crossword's value in a single-choice test", patched(firstRow, 264, QByteArray::fromHex("0000000000005440"))},
      {"an empty nick", withText(firstUser, QStringLiteral(" |||Nowak|||Ola|||1a|||"))},
      {"the anonymous nick", withText(firstUser, QStringLiteral("Anonim|||Nowak|||Ola|||1a|||"))},
      {"a bracket in a name", withText(firstUser, QStringLiteral("ola|||Nowak (x)|||Ola|||1a|||"))},
      {"a line break in a class", withText(firstUser, QStringLiteral("ola|||Nowak|||Ola|||1\na|||"))},
      {"a password that is no stored form", withText(firstUser, QStringLiteral("ola|||Nowak|||Ola|||1a|||tajne"))},
      {"a broken test record", patched(7, 272, "\x03")},
      {"not whole records", good.left(good.size() - 1)},
  };
  Tdm& other = Other();
  const auto before = other.RowCounts();
  for (const auto& [what, bytes] : cases) {
    ResultsFile file;
    EXPECT_EQ(Load(bytes, &file), ResultsImportOutcome::Invalid) << what;
    EXPECT_EQ(other.RowCounts(), before) << what;
  }
  otherDialogs.messages.clear();
  TellResultsImportFailure(otherDialogs, ResultsImportOutcome::Invalid);
  EXPECT_EQ(otherDialogs.Last(), QStringLiteral("Plik nie jest poprawnym plikiem wyników.|Wyniki nie zostały zaimportowane.|"));
  EXPECT_EQ(otherDialogs.messages.back().caption, QStringLiteral("BŁĄD"));

  // A row that the store refuses, after the test and users were written:
  // nothing of the import stays.
  ASSERT_TRUE(other.db().Exec("CREATE TRIGGER refuse BEFORE INSERT ON Wyniki WHEN NEW.Odpowiedz = 0 "
                              "BEGIN SELECT RAISE(ABORT, 'x'); END"));
  const ResultsImportResult failed = Import(other, good);
  EXPECT_EQ(OutcomeOf(failed), ResultsImportOutcome::StoreFailed);
  EXPECT_EQ(failed.store, StoreResult::WriteFailed(store_table::kWyniki));
  // The counts equal those of the empty store, so the test and the users written before the
  // refused row were rolled back with it.
  EXPECT_EQ(other.RowCounts(), before);
  otherDialogs.messages.clear();
  TellResultsImportFailure(otherDialogs, ResultsImportOutcome::StoreFailed, failed.store);
  // The store's own message names the table that failed, and the import's general message follows
  // it.
  ASSERT_EQ(otherDialogs.messages.size(), 2u);
  EXPECT_EQ(otherDialogs.messages[0].first, QStringLiteral("Błąd zapisu do tablicy WYNIKÓW"));
  EXPECT_EQ(otherDialogs.Last(), QStringLiteral("|Wyniki nie zostały zaimportowane.|"));
  ASSERT_TRUE(other.db().Exec("DROP TRIGGER refuse"));
  AttemptTableSound(other);
}

TEST_F(ResultsFileTest, TheStoredTestIsTheFilesOnlyWhenEveryPartOfItIsTheSame) {
  Tdm& other = Other();
  const QByteArray bytes = ExportAll();
  ASSERT_TRUE(Import(other, bytes).testCreated);
  Package package;
  ASSERT_EQ(package.FromBytes(bytes), Package::Load::Ok);
  ASSERT_TRUE(SameTestStored(other, package));
  // The store the file came from holds the test too, its empty level and
  // description standing for the file's single spaces.
  EXPECT_TRUE(SameTestStored(tdm, package));
  // Each change of the stored test, undone after its check.
  const char* changes[] = {
      "UPDATE Dzial SET Opis = 'inny'",
      "UPDATE Autor SET Email = 'inny@adres.pl'",
      "UPDATE Test SET Poziom = 'klasa 5'",
      "UPDATE Test SET Opis = 'inny opis'",
      "UPDATE Test SET Rodzaj = 2",
      "UPDATE Test SET Nazwa = 'Inna nazwa'",
      "UPDATE Kryterium SET Ocena = '6' WHERE Procent = 90",
      "DELETE FROM Kryterium WHERE Procent = 90",
      "UPDATE Pytania SET Tresc = 'Inne' WHERE Nr = 2",
      "UPDATE Pytania SET Waga = 7 WHERE Nr = 2",
      "UPDATE Pytania SET Poziom = 4 WHERE Nr = 2",
      "UPDATE Pytania SET Nr = 9 WHERE Nr = 2",
      "UPDATE Odpowiedzi SET Poprawna = 0 WHERE Tresc = 'tak' AND Pytanie = (SELECT min(ID_Pytania) FROM Pytania)",
      "UPDATE Odpowiedzi SET Tresc = 'może' WHERE Tresc = 'nie' AND Pytanie = (SELECT min(ID_Pytania) FROM Pytania)",
      "INSERT INTO Odpowiedzi (Pytanie, Tresc, Poprawna, Nr) SELECT min(ID_Pytania), 'może', 0, 3 FROM Pytania",
      "INSERT INTO Pytania (Test, Tresc, Waga, Poziom, Nr) SELECT ID_Test, 'Czwarte', 1, 1, 4 FROM Test",
  };
  for (const char* change : changes) {
    // Destroyed at the end of each pass, which takes the change back. Every statement thus starts
    // from the test as imported.
    Transaction undo(other.db());
    ASSERT_TRUE(other.db().Exec(change)) << change;
    EXPECT_FALSE(SameTestStored(other, package)) << change;
  }
  // Shows that the changes were really undone. If one had stayed, the later refusals in the loop
  // would prove nothing about their own statements.
  EXPECT_TRUE(SameTestStored(other, package));

  // A crossword is the same only with the same keyword cells.
  const qint64 cross = AddTest(TestRowOf(QStringLiteral("Krzyżówka"), kind::kCrossword));
  // The crossword is built in the exporting store and reaches the other one through a file, so
  // both sides of the comparison come from one source.
  ASSERT_TRUE(tdm.questions().InsertAnswer(1, tdm.questions().InsertQuestion(cross, 1, QStringLiteral("Rzeka"), 101, 1).value,
                                           true, QStringLiteral("WISŁA")).ok());
  ASSERT_TRUE(tdm.questions().InsertKeywordCell(cross, 1, QStringLiteral("A1")).ok());
  ASSERT_TRUE(tdm.results().WriteAttempt(jan, 0, true, kMarch5, {AttemptRow{cross, true, 50}}).ok());
  const QByteArray crossBytes = Export(tdm, {QStringLiteral("Krzyżówka")});
  ASSERT_TRUE(Import(other, crossBytes).testCreated);
  Package crossPackage;
  ASSERT_EQ(crossPackage.FromBytes(crossBytes), Package::Load::Ok);
  EXPECT_TRUE(SameTestStored(other, crossPackage));
  Transaction undo(other.db());
  ASSERT_TRUE(other.db().Exec("UPDATE Rozw SET Pozycja = 'B1'"));
  EXPECT_FALSE(SameTestStored(other, crossPackage));
}

TEST_F(ResultsFileTest, ExportToATypedPathAppendsTheExtensionAndEndsWithItsMessage) {
  const ResultsSelection all{QStringLiteral("Historia Polski")};
  QString written;
  EXPECT_EQ(ExportResultsToPath(tdm, all, File(QStringLiteral("wyniki")), &written), ExportOutcome::Exported);
  EXPECT_EQ(written, File(QStringLiteral("wyniki.wnk")));
  // The file on disk is byte for byte what the helper builds in memory, so exporting the same
  // selection twice gives the same bytes.
  EXPECT_EQ(ReadBytes(written), ExportAll());
  // An extension in capitals is recognised and kept. Otherwise the path would become "B.WNK.wnk".
  EXPECT_EQ(ExportResultsToPath(tdm, all, File(QStringLiteral("B.WNK")), &written), ExportOutcome::Exported);
  EXPECT_EQ(written, File(QStringLiteral("B.WNK")));
  // The folder "brak" does not exist, so the file cannot be created, while a question mark is
  // refused as part of the name. Neither call passes `written`, which therefore still holds the
  // path of "B.WNK" for the last check.
  EXPECT_EQ(ExportResultsToPath(tdm, all, File(QStringLiteral("brak/x"))), ExportOutcome::CannotCreate);
  EXPECT_EQ(ExportResultsToPath(tdm, all, File(QStringLiteral("a?b"))), ExportOutcome::BadName);
  TellResultsExportOutcome(dialogs, ExportOutcome::Exported);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały wyeksportowane.|"));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("EXPORT"));
  TellResultsExportOutcome(dialogs, ExportOutcome::CannotCreate);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd zapisu pliku.|"));
  // Three attempts with one user record and three rows each: 3 * 4 = 12.
  EXPECT_EQ(ResultTypes(ReadBytes(written)).size(), 12);
}
