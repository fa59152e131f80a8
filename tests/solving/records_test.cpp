// The records table: ranking, ties, row shapes and formats.
#include <gtest/gtest.h>


#include "solving/records.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class Records : public StoreFixture {
 protected:
  // An attempt at `questions` (weights from the questions) with the first
  // `right` of them answered right, under number `nr`.
  void Attempt(qint64 user, int nr, const std::vector<qint64>& questions, int right, const QDate& date) {
    for (std::size_t i = 0; i < questions.size(); ++i)
      ASSERT_TRUE(tdm.results().WriteAttempt(user, nr, true, date, {{questions[i], static_cast<int>(i) < right}}).value);
  }
  QStringList Column(const RecordGrid& g, const QString& caption) {
    const qsizetype c = g.captions.indexOf(caption);
    QStringList out;
    for (const QStringList& row : g.rows) out << row[c];
    return out;
  }
};

const QDate kDay(2024, 3, 5);

}  // namespace

TEST(RankByPercent, BestFirstAndOfEqualOnesTheLater) {
  EXPECT_EQ(RankByPercent({50, 80, 50, 100, 80}, 10), (std::vector<int>{3, 4, 1, 2, 0}));
  EXPECT_EQ(RankByPercent({1, 2, 3, 4}, 2), (std::vector<int>{3, 2}));
  EXPECT_TRUE(RankByPercent({}, 10).empty());
}

TEST_F(Records, TheTenBestAttemptsOfAKindAndOfTheTest) {
  const qint64 t = AddTest(QStringLiteral("Ułamki"));
  const qint64 other = AddTest(QStringLiteral("Algebra"));
  const qint64 multi = AddTest(QStringLiteral("Wielo"), kind::kMultiple);
  std::vector<qint64> qs;
  for (int nr = 1; nr <= 4; ++nr) qs.push_back(AddQuestion(t, nr));
  const qint64 oq = AddQuestion(other, 1, {QStringLiteral("a")}, 2);
  const qint64 mq = AddQuestion(multi, 1);
  const qint64 zero = tdm.questions().InsertQuestion(t, 1, QStringLiteral("Bez wagi"), 0, 5).value;
  const qint64 ala = AddUser(QStringLiteral("ala"));
  const qint64 ola = AddUser(QStringLiteral("ola"));
  // Twelve attempts at "Ułamki": 0..4 right of 4 with repeats (25 % steps).
  const int rights[] = {1, 4, 2, 0, 3, 4, 2, 1, 3, 0, 2, 1};
  for (int i = 0; i < 12; ++i) Attempt(i % 2 ? ola : ala, i + 1, qs, rights[i], kDay.addDays(i));
  Attempt(ala, 13, {zero}, 1, kDay);   // nothing possible: 0 %
  Attempt(ola, 14, {oq}, 1, kDay);     // another test of the kind, 100 %
  Attempt(ala, 15, {mq}, 1, kDay);     // another kind
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 16, true, kDay, {{t, true, 90}}).ok());  // not a per-question row

  const RecordGrid test = ReadRecordGrid(tdm, kind::kSingle, QStringLiteral("Ułamki"));
  EXPECT_EQ(test.captions, (QStringList{"Lp.", "Nick", "Wynik", "Data"}));
  ASSERT_EQ(test.rows.size(), 10);
  EXPECT_EQ(Column(test, QStringLiteral("Lp.")).first(), QStringLiteral("  1"));
  EXPECT_EQ(Column(test, QStringLiteral("Lp.")).last(), QStringLiteral(" 10"));
  // 100 % twice (attempts 2 and 6): the later first; then 75 % (9, 5) ...
  EXPECT_EQ(Column(test, QStringLiteral("Wynik")),
            (QStringList{"100,00", "100,00", " 75,00", " 75,00", " 50,00", " 50,00", " 50,00", " 25,00", " 25,00",
                         " 25,00"}));
  EXPECT_EQ(Column(test, QStringLiteral("Data")).mid(0, 4),
            (QStringList{"10.03.2024", "6.03.2024", "13.03.2024", "9.03.2024"}));
  EXPECT_EQ(Column(test, QStringLiteral("Nick")).mid(0, 4), (QStringList{"ola", "ola", "ala", "ala"}));

  const RecordGrid kind = ReadRecordGrid(tdm, kind::kSingle, QString());
  EXPECT_EQ(kind.captions, (QStringList{"Lp.", "Nick", "Test", "Wynik", "Data"}));
  ASSERT_EQ(kind.rows.size(), 10);
  // Among the three 100 % attempts "Ułamki" comes after "Algebra" in name
  // order, so its attempts rank first.
  EXPECT_EQ(Column(kind, QStringLiteral("Test")).mid(0, 3), (QStringList{"Ułamki", "Ułamki", "Algebra"}));
  EXPECT_FALSE(Column(kind, QStringLiteral("Test")).contains(QStringLiteral("Wielo")));

  // With three of the best gone the 0 % attempts come in, the weightless
  // one (number 13, the latest) first among them.
  EXPECT_TRUE(tdm.results().DeleteAttempt(2, ola).ok());
  EXPECT_TRUE(tdm.results().DeleteAttempt(6, ola).ok());
  EXPECT_TRUE(tdm.results().DeleteAttempt(9, ala).ok());
  const RecordGrid rest = ReadRecordGrid(tdm, kind::kSingle, QStringLiteral("Ułamki"));
  EXPECT_EQ(Column(rest, QStringLiteral("Wynik")).mid(7), QStringList(3, QStringLiteral("  0,00")));
  EXPECT_EQ(Column(rest, QStringLiteral("Data")).mid(7), (QStringList{"5.03.2024", "14.03.2024", "8.03.2024"}));
}

TEST_F(Records, TheAttemptIsScoredWholeAndTiesFollowTheGroupingOrder) {
  // A board game over two tests: one attempt number, rows of both tests.
  const qint64 g1 = AddTest(QStringLiteral("Gra A"), kind::kBoardGame);
  const qint64 g2 = AddTest(QStringLiteral("Gra B"), kind::kBoardGame);
  const qint64 q1 = AddQuestion(g1, 1, {QStringLiteral("a")}, 1);
  const qint64 q2 = AddQuestion(g2, 1, {QStringLiteral("a")}, 3);
  const qint64 ala = AddUser(QStringLiteral("ala"));
  const qint64 ola = AddUser(QStringLiteral("ola"));
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 1, true, kDay, {{q1, true}}).value);
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 1, true, kDay.addDays(1), {{q2, false}}).value);
  ASSERT_TRUE(tdm.results().WriteAttempt(ola, 1, true, kDay, {{q1, true}}).value);
  ASSERT_TRUE(tdm.results().WriteAttempt(ola, 1, true, kDay, {{q2, false}}).value);
  const RecordGrid kind = ReadRecordGrid(tdm, kind::kBoardGame, QString());
  // Four entries at 25 % (1 of 4 points): test name, then attempt, then user,
  // the later winning: Gra B/ola, Gra B/ala, Gra A/ola, Gra A/ala.
  ASSERT_EQ(kind.rows.size(), 4);
  EXPECT_EQ(Column(kind, QStringLiteral("Wynik")), QStringList(4, QStringLiteral(" 25,00")));
  EXPECT_EQ(Column(kind, QStringLiteral("Test")), (QStringList{"Gra B", "Gra B", "Gra A", "Gra A"}));
  EXPECT_EQ(Column(kind, QStringLiteral("Nick")), (QStringList{"ola", "ala", "ola", "ala"}));
  // The latest date of the group.
  EXPECT_EQ(Column(ReadRecordGrid(tdm, kind::kBoardGame, QStringLiteral("Gra B")), QStringLiteral("Data")),
            (QStringList{"5.03.2024", "6.03.2024"}));
  EXPECT_EQ(RecordHeading(kind::kBoardGame), QStringLiteral("Gry"));
}

TEST_F(Records, AnAttemptOverTestsOfTwoKindsCountsUnderEachTestAndItsKind) {
  const qint64 single = AddTest(QStringLiteral("Jedno"));
  const qint64 multi = AddTest(QStringLiteral("Wiele"), kind::kMultiple);
  const qint64 ala = AddUser(QStringLiteral("ala"));
  // One attempt, its first row of the single-choice test: 1 of 4 points.
  Attempt(ala, 1, {AddQuestion(single, 1, {QStringLiteral("a")}, 1), AddQuestion(multi, 1, {QStringLiteral("a")}, 3)}, 1, kDay);
  const struct {
    int kind;
    const char* test;
  } cases[] = {{kind::kSingle, "Jedno"}, {kind::kMultiple, "Wiele"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.test);
    const RecordGrid ofKind = ReadRecordGrid(tdm, c.kind, QString());
    EXPECT_EQ(Column(ofKind, QStringLiteral("Test")), QStringList{QString::fromUtf8(c.test)});
    EXPECT_EQ(Column(ofKind, QStringLiteral("Wynik")), QStringList{QStringLiteral(" 25,00")});
    EXPECT_EQ(Column(ReadRecordGrid(tdm, c.kind, QString::fromUtf8(c.test)), QStringLiteral("Wynik")),
              QStringList{QStringLiteral(" 25,00")});
  }
  // A quiz show over two tests: its attempt row is of the first, and the
  // records list it once, there.
  const qint64 quiz = AddTest(QStringLiteral("Quiz"), kind::kQuizShow);
  const qint64 quiz2 = AddTest(QStringLiteral("Quiz 2"), kind::kQuizShow);
  ASSERT_TRUE(tdm.results()
                  .WriteAttempt(ala, 2, true, kDay,
                                {{AddQuestion(quiz, 1), true}, {AddQuestion(quiz2, 1), true}, {quiz, true, -13}})
                  .ok());
  const RecordGrid quizzes = ReadRecordGrid(tdm, kind::kQuizShow, QString());
  EXPECT_EQ(Column(quizzes, QStringLiteral("Test")), QStringList{QStringLiteral("Quiz")});
  EXPECT_TRUE(ReadRecordGrid(tdm, kind::kQuizShow, QStringLiteral("Quiz 2")).rows.isEmpty());
}

TEST_F(Records, UsersZeroAndDeletedAndTheAttemptRowsOfCrosswordsAndQuizShows) {
  const qint64 t = AddTest(QStringLiteral("Pojedynczy"));
  const qint64 q = AddQuestion(t, 1);
  const qint64 ala = AddUser(QStringLiteral("ala"));
  const qint64 gone = AddUser(QStringLiteral("ktoś"));
  ASSERT_TRUE(tdm.results().WriteAttempt(gone, 1, true, kDay, {{q, true}}).value);
  // A row of user 0, as an old or imported store may hold.
  ASSERT_TRUE(tdm.db().Exec(QStringLiteral(
      "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (2, 0, %1, 0, '2024-03-05', -1, 1)")
                                .arg(q)));
  ASSERT_TRUE(tdm.db().Exec(QStringLiteral("DELETE FROM Uzytk WHERE ID_User = %1").arg(gone)));
  const RecordGrid g = ReadRecordGrid(tdm, kind::kSingle, QStringLiteral("Pojedynczy"));
  EXPECT_EQ(Column(g, QStringLiteral("Nick")), (QStringList{"", "Anonim"}));

  const qint64 cross = AddTest(QStringLiteral("Krzyż"), kind::kCrossword);
  const qint64 cross2 = AddTest(QStringLiteral("Krzyż 2"), kind::kCrossword);
  const qint64 quiz = AddTest(QStringLiteral("Quiz"), kind::kQuizShow);
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 3, true, kDay, {{cross, true, 50}}).ok());
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 4, true, kDay, {{cross2, true, 87.5}}).ok());
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 5, true, kDay, {{cross, true, 0}}).ok());  // 0 % is an attempt too
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 6, true, kDay, {{cross2, true, 50}}).ok());
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 7, true, kDay, {{quiz, true, -17}}).ok());
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 8, true, kDay, {{quiz, true, -26}}).ok());
  EXPECT_TRUE(tdm.results().WriteAttempt(ala, 9, true, kDay, {{quiz, true, -10}}).ok());
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 9, true, kDay, {{AddQuestion(quiz, 1), true}}).value);  // a per-question row: not here

  const RecordGrid crosswords = ReadRecordGrid(tdm, kind::kCrossword, QString());
  EXPECT_EQ(Column(crosswords, QStringLiteral("Wynik")), (QStringList{" 87,50", " 50,00", " 50,00", "  0,00"}));
  // Equal results: the later test name first.
  EXPECT_EQ(Column(crosswords, QStringLiteral("Test")), (QStringList{"Krzyż 2", "Krzyż 2", "Krzyż", "Krzyż"}));
  EXPECT_EQ(Column(crosswords, QStringLiteral("Lp.")), (QStringList{"  1", "  2", "  3", "  4"}));
  EXPECT_EQ(Column(ReadRecordGrid(tdm, kind::kCrossword, QStringLiteral("Krzyż")), QStringLiteral("Wynik")),
            (QStringList{" 50,00", "  0,00"}));
  EXPECT_EQ(Column(ReadRecordGrid(tdm, kind::kQuizShow, QStringLiteral("Quiz")), QStringLiteral("Wynik")),
            (QStringList{"   cel", " +dost", "  ndst"}));
  EXPECT_TRUE(ReadRecordGrid(tdm, kind::kMiniCrossword, QString()).rows.isEmpty());
}
