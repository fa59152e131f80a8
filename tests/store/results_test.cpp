// Attempts, their row shapes, scores and grades.
#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

// Each test starts with one test graded by the school criterion and one user. The criterion is
// added before the test that names it, and the base SetUp runs first because both need the open
// store.
class ResultsTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    AddSchoolCriterion(QStringLiteral("Szkolne"));
    test = AddTest(QStringLiteral("T"), kind::kSingle, QStringLiteral("Szkolne"));
    user = AddUser(QStringLiteral("u"));
  }
  // Questions of the test with these weights.
  QList<qint64> Questions(const QList<double>& weights) {
    QList<qint64> ids;
    // Numbers restart at 1 on every call, so calling this twice in one test repeats question
    // numbers. Only the returned identifiers tell the questions apart.
    for (double w : weights) ids << AddQuestion(test, static_cast<int>(ids.size()) + 1, {"a", "b"}, w);
    return ids;
  }
  qint64 test = 0, user = 0;
  const QDate today = QDate(2025, 3, 3);
};

TEST_F(ResultsTest, GradeForAtAndAroundEveryBoundary) {
  // A threshold belongs to the higher grade: 30 gives "2" and 29.99 gives "1". 49.999 is not
  // rounded up to 50 and stays at "2". Values below 0 or above 100 get the lowest or the highest
  // grade.
  struct Case {
    double percent;
    const char* grade;
  } cases[] = {{-5, "1"},   {0, "1"},      {29.99, "1"}, {30, "2"},     {49.999, "2"}, {50, "3"},
               {69.99, "3"}, {70, "4"},    {89.99, "4"}, {90, "5"},     {100, "5"},    {150, "5"}};
  for (const Case& c : cases) EXPECT_EQ(tdm.results().GradeFor(QStringLiteral("T"), c.percent), QString::fromUtf8(c.grade)) << c.percent;

  // Below every threshold, without a criterion, or for no test at all: "1".
  ASSERT_TRUE(tdm.dictionaries().InsertCriterion(QStringLiteral("Wysokie"), {{"", ""}, {"40", "3"}, {"80", "6"}}));
  AddTest(QStringLiteral("W"), kind::kSingle, QStringLiteral("Wysokie"));
  AddTest(QStringLiteral("Bez"), kind::kQuizShow);
  // 39.9 lies below the lowest threshold, 40, so the grade is "1" although this criterion has no
  // such grade.
  EXPECT_EQ(tdm.results().GradeFor(QStringLiteral("W"), 39.9), QStringLiteral("1"));
  EXPECT_EQ(tdm.results().GradeFor(QStringLiteral("W"), 79.99), QStringLiteral("3"));
  EXPECT_EQ(tdm.results().GradeFor(QStringLiteral("Bez"), 100), QStringLiteral("1"));
  EXPECT_EQ(tdm.results().GradeFor(QStringLiteral("Brak"), 100), QStringLiteral("1"));
}

TEST_F(ResultsTest, ScoreRuleSumsFractionalWeightsExactly) {
  struct Case {
    QList<double> weights;
    QList<bool> correct;
    double percent;
    const char* grade;
  } cases[] = {
      {{0.1, 0.2, 0.3}, {false, false, true}, 50, "3"},  // 0.3 against 0.1 + 0.2 + 0.3
      {{0.1, 0.2, 0.7}, {false, true, true}, 90, "5"},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {true, true, true, true, true, true, true, false, false, false}, 70, "4"},
      {{2, 1}, {false, true}, 100.0 / 3, "2"},
      {{1, 1}, {false, false}, 0, "1"},
      {{0, 0}, {true, true}, 0, "1"},  // no weight at all: 0 percent
  };
  // Plain double addition makes 0.1 + 0.2 + 0.3 slightly more than 0.6, so 0.3 would come out just
  // under 50 percent and drop from "3" to "2". That is why the percent is compared exactly here
  // and not with a tolerance.
  for (const Case& c : cases) {
    const QList<qint64> ids = Questions(c.weights);
    QList<AttemptRow> rows;
    for (qsizetype i = 0; i < ids.size(); ++i) rows << AttemptRow{ids[i], c.correct[i]};
    // Number 0 asks for a new attempt, so the six cases become attempts 1 to 6. The sums after the
    // loop rely on attempt 1 being the first case.
    const int nr = tdm.results().WriteAttempt(user, 0, true, today, rows).value;
    ASSERT_NE(nr, 0);
    const AttemptScore s = tdm.results().GetAttemptScore(user, nr);
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.Test, QStringLiteral("T"));
    EXPECT_EQ(s.Procent, c.percent) << nr;
    EXPECT_EQ(s.Ocena, QString::fromUtf8(c.grade)) << nr;
  }
  // The last argument limits the sum to correct answers: 0.6 is the weight of all three questions,
  // 0.3 that of the one answered correctly.
  EXPECT_DOUBLE_EQ(tdm.results().SumWeights(user, 1, false), 0.6);
  EXPECT_DOUBLE_EQ(tdm.results().SumWeights(user, 1, true), 0.3);
  EXPECT_EQ(tdm.results().SumWeights(user, 99, false), 0.0);
}

TEST_F(ResultsTest, AttemptsAreNumberedFromOneInOneSequence) {
  EXPECT_EQ(tdm.results().GetMaxAttemptNr(), 0);
  const QList<qint64> q = Questions({1, 1});
  EXPECT_EQ(tdm.results().WriteAttempt(user, 0, false, today, {{q[0], true}, {q[1], false}}).value, 1);
  const qint64 other = AddUser(QStringLiteral("v"));
  // The sequence is shared by all users: the second user's first attempt gets 2, not 1.
  EXPECT_EQ(tdm.results().WriteAttempt(other, 0, true, today, {{q[0], true}}).value, 2);
  EXPECT_EQ(tdm.results().GetMaxAttemptNr(), 2);
  // The anonymous user's attempts are never stored.
  EXPECT_EQ(tdm.results().WriteAttempt(0, 0, true, today, {{q[0], true}}).value, 0);
  EXPECT_FALSE(tdm.results().WriteAttempt(0, 5, true, today, {{q[0], true}}).value);
  EXPECT_EQ(tdm.results().GetMaxAttemptNr(), 2);

  // The attempt number comes first here, but the user comes first in GetAttemptDate and
  // GetAttemptScore. Both are integers, so swapped arguments would still compile.
  const auto answers = tdm.results().GetAttemptAnswers(1, user);
  ASSERT_EQ(answers.size(), 2);
  EXPECT_EQ(answers[0].Nr, 1);
  EXPECT_TRUE(answers[0].Odpowiedz);
  EXPECT_FALSE(answers[1].Odpowiedz);
  EXPECT_EQ(tdm.results().GetAttemptDate(user, 1), today);
  // TR is 0 because the attempt was written with false, and Cross is -1 because the rows gave no
  // third value.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 1 AND TR = 0 AND Cross = -1"), 2);

  // Attempt number 300 is summed like any other.
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 300, true, today, {{q[0], true}}).ok());
  // Writing under a number in use adds to that attempt and replaces nothing: two questions of
  // weight 1 sum to 2.0, and one correct answer gives 50 percent.
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 300, true, today, {{q[1], false}}).ok());
  EXPECT_EQ(tdm.results().SumWeights(user, 300, false), 2.0);
  EXPECT_EQ(tdm.results().GetAttemptScore(user, 300).Procent, 50.0);
}

TEST_F(ResultsTest, AnAttemptIsStoredWholeOrNotAtAllAlsoOneRowAtATime) {
  const QList<qint64> q = Questions({1, 1, 1, 1});
  // Every insert of the third question is made to fail, so two good rows come before the failure
  // and one would follow it.
  FailInserts("Wyniki", qPrintable(QStringLiteral("NEW.Pytanie = %1").arg(q[2])));
  // A new number: one row that cannot be stored undoes the others.
  const StoreValue<int> whole =
      tdm.results().WriteAttempt(user, 0, true, today, {{q[0], true}, {q[1], true}, {q[2], true}, {q[3], false}});
  EXPECT_EQ(whole.value, 0);
  EXPECT_EQ(whole.result, Refused(store_table::kWyniki));
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 0);
  EXPECT_EQ(tdm.results().GetMaxAttemptNr(), 0);

  // A number taken before, one row as each answer is judged: the rows
  // stored stay, the one that fails leaves nothing, and the attempt's own
  // row follows under the same number.
  const int nr = tdm.results().GetMaxAttemptNr() + 1;
  EXPECT_EQ(tdm.results().WriteAttempt(user, nr, true, today, {{q[0], true}}).value, nr);
  EXPECT_EQ(tdm.results().WriteAttempt(user, nr, true, today, {{q[2], false}}).result, Refused(store_table::kWyniki));
  EXPECT_EQ(tdm.results().WriteAttempt(user, nr, true, today, {{q[1], false}}).value, nr);
  EXPECT_EQ(tdm.results().WriteAttempt(user, nr, true, today, {{test, true, -11}}).value, nr);
  // The row written with -11 carries the test's identifier and is not an answer, so only the first
  // two questions are listed. The count below sees all three rows.
  EXPECT_EQ(tdm.results().GetAttemptAnswers(nr, user).size(), 2);
  EXPECT_EQ(tdm.results().GetAttemptCross(nr, true), -11.0);
  EXPECT_EQ(Count(qPrintable(QStringLiteral("SELECT count(*) FROM Wyniki WHERE Nr = %1 AND Uzytk = %2 AND TR = 1")
                                 .arg(nr)
                                 .arg(user))),
            3);
}

TEST_F(ResultsTest, WholeAttemptRowsNeverCountAsQuestions) {
  // A board game with three players shares one number.
  const QList<qint64> q = Questions({1, 2, 4});
  const qint64 players[] = {user, AddUser(QStringLiteral("v")), AddUser(QStringLiteral("w"))};
  const int nr = tdm.results().GetMaxAttemptNr() + 1;
  for (qint64 p : players)
    for (qint64 id : q) EXPECT_TRUE(tdm.results().WriteAttempt(p, nr, true, today, {{id, id != q[2]}}).ok());
  // A quiz-show row of this attempt number whose test identifier equals a question's.
  EXPECT_TRUE(tdm.results().WriteAttempt(user, nr, true, today, {{q[2], true, -12}}).ok());
  // The weights 1 + 2 + 4 give 7, and without the wrong third answer 3. If the quiz-show row were
  // taken for a question, its weight of 4 would raise these to 11 and 7.
  EXPECT_EQ(tdm.results().SumWeights(user, nr, false), 7.0);
  EXPECT_EQ(tdm.results().SumWeights(user, nr, true), 3.0);
  EXPECT_EQ(tdm.results().GetAttemptAnswers(nr, user).size(), 3);
  // The first row in writing order, or the first quiz-show row.
  EXPECT_EQ(tdm.results().GetAttemptCross(nr, false), -1.0);
  EXPECT_EQ(tdm.results().GetAttemptCross(nr, true), -12.0);
  EXPECT_EQ(tdm.results().GetAttemptCross(nr + 1, false), 0.0);

  // Deleting needs both the number and the player, because the three share the number. The other
  // two keep their full 7.
  ASSERT_TRUE(tdm.results().DeleteAttempt(nr, players[1]));
  EXPECT_EQ(tdm.results().SumWeights(players[1], nr, false), 0.0);
  EXPECT_EQ(tdm.results().SumWeights(players[0], nr, false), 7.0);
  EXPECT_EQ(tdm.results().SumWeights(players[2], nr, false), 7.0);
}

TEST_F(ResultsTest, CrosswordAndQuizShowScores) {
  const qint64 cross = AddTest(QStringLiteral("K"), kind::kCrossword, QStringLiteral("Szkolne"));
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 1, true, today, {{cross, true, 0}}).ok());  // 0 percent is a valid attempt
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 2, true, today, {{cross, true, 75}}).ok());
  AttemptScore s = tdm.results().GetAttemptScore(user, 1);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.Procent, 0.0);
  EXPECT_EQ(s.Ocena, QStringLiteral("1"));
  EXPECT_EQ(tdm.results().GetAttemptScore(user, 2).Ocena, QStringLiteral("4"));

  const qint64 quiz = AddTest(QStringLiteral("M"), kind::kQuizShow);
  const qint64 question = AddQuestion(quiz, 1);
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 3, true, today, {{question, true}}).ok());
  // GetMaxAttemptNr gives 3 here, so this row joins the question row written just before. Another
  // attempt written between the two would split them.
  EXPECT_TRUE(tdm.results().WriteAttempt(user, tdm.results().GetMaxAttemptNr(), true, today, {{quiz, true, -17}}).ok());
  s = tdm.results().GetAttemptScore(user, 3);
  EXPECT_EQ(s.Test, QStringLiteral("M"));
  // A quiz show has a grade word but no percent: -17 means level 7, which reads "+dost".
  EXPECT_FALSE(s.hasPercent);
  EXPECT_EQ(s.Ocena, QStringLiteral("+dost"));
  EXPECT_FALSE(tdm.results().GetAttemptScore(user, 4).found);
}

TEST_F(ResultsTest, QuizShowLevelsAndTheirWords) {
  struct Case {
    double cross;
    int level;
    const char* word;
  } cases[] = {{-10, 0, "ndst"}, {-11, 1, "+ndst"}, {-12, 2, "-dop"}, {-17, 7, "+dost"}, {-19, 9, "db"},
               {-23, 13, "+bdb"}, {-24, 14, "-cel"}, {-25, 15, "cel"},  {-40, 30, "cel"}};
  for (const Case& c : cases) {
    // The level is how far the value lies below -10, so -17 gives 7. The words run out at 15:
    // level 30 is still "cel", and a negative level falls back to "ndst".
    EXPECT_EQ(ResultStore::QuizLevel(c.cross), c.level) << c.cross;
    EXPECT_EQ(ResultStore::GradeWord(c.level), QString::fromUtf8(c.word)) << c.cross;
  }
  EXPECT_EQ(ResultStore::GradeWord(-1), QStringLiteral("ndst"));
}

}  // namespace
}  // namespace orbik::test
