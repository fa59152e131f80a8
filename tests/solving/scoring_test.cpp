// What scores, the points and percent, the time limit and the clock display.
#include <gtest/gtest.h>

#include "solving/attempt.h"
#include "solving/scoring.h"
#include "store/rows.h"

using namespace orbik;

// Marks score when they equal the correct set place by place: a subset and a superset both fail,
// so there is no partial point. Equality alone is not enough, as the key with nothing correct
// shows: {0, 0, 0} against itself is still not right.
TEST(Scoring, OnlyTheExactNonEmptySetScores) {
  const struct {
    AnswerSet marks, correct;
    bool right;
  } cases[] = {
      {{1, 0, 1, 0}, {1, 0, 1, 0}, true},   // exactly 1 and 3
      {{1, 0, 0, 0}, {1, 0, 1, 0}, false},  // 1 alone
      {{1, 1, 1, 0}, {1, 0, 1, 0}, false},  // 1, 2, 3
      {{0, 0, 0, 0}, {1, 0, 1, 0}, false},  // unanswered
      {{0, 0, 0}, {0, 0, 0}, false},        // unanswered, nothing correct: no point
      {{0, 1, 0}, {0, 0, 0}, false},
      {{0, 1}, {0, 1, 0}, true},            // a shorter set reads as unmarked places
  };
  for (const auto& c : cases) EXPECT_EQ(AnsweredRight(c.marks, c.correct), c.right);
}

// The percent is scored points over possible points: 2 of 5 gives 40. When the possible sum is 0
// the percent is 0 as well, so the division must not be done there.
TEST(Scoring, PointsAndPercentFromTheWeights) {
  const struct {
    std::vector<double> weights;
    std::vector<bool> right;
    double scored, possible, percent;
  } cases[] = {
      {{2, 3}, {true, false}, 2, 5, 40},
      {{0.1, 0.2, 0.3}, {true, true, false}, 0.3, 0.6, 50},  // exact sums of fractions
      {{}, {}, 0, 0, 0},                                       // nothing drawn
      {{0, 0}, {true, true}, 0, 0, 0},                         // nothing possible
  };
  for (const auto& c : cases) {
    const Score s = ScoreOf(c.weights, c.right);
    // EXPECT_DOUBLE_EQ allows a difference of a few last binary digits, so a sum like 0.1 + 0.2
    // still matches 0.3.
    EXPECT_DOUBLE_EQ(s.scored, c.scored);
    EXPECT_DOUBLE_EQ(s.possible, c.possible);
    EXPECT_DOUBLE_EQ(s.percent, c.percent);
  }
}

// answered() counts questions with at least one mark, not marks: two ticks in question 0 count as
// one. Mark tells by its result whether anything changed, and an index out of range gives false.
TEST(Scoring, TheAnsweredCountFollowsTheMarks) {
  std::vector<StandardQuestion> qs(2);
  qs[0].correct = {true, false, true};
  qs[1].correct = {false, true};
  StandardAttempt multi(kind::kMultiple, qs);
  EXPECT_TRUE(multi.Mark(0, 0, true));
  EXPECT_TRUE(multi.Mark(0, 2, true));
  EXPECT_EQ(multi.answered(), 1);
  EXPECT_FALSE(multi.Mark(0, 2, true));  // no change
  EXPECT_TRUE(multi.IsRight(0));
  EXPECT_TRUE(multi.Mark(1, 0, true));
  EXPECT_TRUE(multi.Mark(1, 0, false));  // ticked and unticked again
  EXPECT_EQ(multi.answered(), 1);
  EXPECT_FALSE(multi.Mark(1, 5, true));  // no such place
  EXPECT_FALSE(multi.Mark(2, 0, true));  // no such question

  StandardAttempt single(kind::kSingle, qs);
  EXPECT_TRUE(single.Mark(1, 0, true));
  EXPECT_TRUE(single.Mark(1, 1, true));  // the new choice replaces the old
  EXPECT_EQ(single.question(1).marks, (AnswerSet{false, true}));
  EXPECT_FALSE(single.Mark(1, 1, false));  // a single choice is not taken back
  EXPECT_EQ(single.answered(), 1);
  EXPECT_TRUE(single.IsRight(1));
  // Rows gives one row per question, the unanswered one included, which is stored as a wrong
  // answer.
  const QList<AttemptRow> rows = single.Rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_FALSE(rows[0].Odpowiedz);
  EXPECT_TRUE(rows[1].Odpowiedz);
}

// By the rules a test gives its minutes times drawn over total questions: 20 * 10 / 40 = 5. The
// running sum is rounded after each test, with halves to the even number: 12.5 becomes 12, then 12
// + 12.5 = 24.5 becomes 24, where one rounding at the end would give 25. One test without a limit
// makes the whole limit 0.
TEST(TimeLimit, RoundedTestByTestHalvesToEven) {
  const struct {
    const char* name;
    std::vector<TestTime> tests;
    bool byRules;
    int minutes;
  } cases[] = {
      {"one test without a limit", {{30, 10, 0}, {0, 10, 0}}, false, 0},
      {"30 and 45", {{30, 10, 0}, {45, 10, 0}}, false, 75},
      {"rules: 10 of 40 from 20 minutes", {{20, 40, 10}}, true, 5},
      {"12.5 rounds to 12", {{25, 2, 1}}, true, 12},
      {"13.5 rounds to 14", {{27, 2, 1}}, true, 14},
      {"rounded after each test: 12 + 12.5 -> 24", {{25, 2, 1}, {25, 2, 1}}, true, 24},
      {"whole tests ignore the rules", {{20, 40, 10}}, false, 20},
      {"nothing ticked", {}, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeLimitMinutes(c.tests, c.byRules), c.minutes) << c.name;
  EXPECT_EQ(HoursMinutes(75), QStringLiteral("01:15"));
  EXPECT_EQ(HoursMinutes(5), QStringLiteral("00:05"));
  EXPECT_EQ(HoursMinutes(600), QStringLiteral("10:00"));
}

// The 600 seconds are split into 540 for the first bar and the last 60 for the second. Remaining
// minutes are rounded up: at 539 seconds 61 are left, which reads 2. The percent is rounded to the
// nearest and not capped, so it reads 100 at 599 seconds, before the end, and 117 at 700.
TEST(TimeLimit, TheBarsOfATenMinuteLimit) {
  const struct {
    qint64 seconds;
    int bar1, bar2, percent, remaining;
    bool ended;
  } cases[] = {
      {0, 0, 0, 0, 10, false},     // nothing happens before a second is gone
      {-5, 0, 0, 0, 10, false},
      {59, 59, 0, 10, 10, false},
      {60, 60, 0, 10, 9, false},
      {539, 539, 0, 90, 2, false},
      {540, 540, 0, 90, 1, false},  // the first bar full
      {541, 540, 1, 90, 1, false},
      {599, 540, 59, 100, 1, false},
      {600, 540, 60, 100, 0, true},  // the second bar full: the end
      {700, 540, 60, 117, 0, true},
  };
  for (const auto& c : cases) {
    const ClockReading r = ReadClock(10, c.seconds);
    EXPECT_EQ(r.bar1Max, 540);
    EXPECT_EQ(r.bar2Max, 60);
    EXPECT_EQ(r.bar1, c.bar1) << c.seconds;
    EXPECT_EQ(r.bar2, c.bar2) << c.seconds;
    EXPECT_EQ(r.percent, c.percent) << c.seconds;
    EXPECT_EQ(r.remainingMinutes, c.remaining) << c.seconds;
    EXPECT_EQ(r.ended, c.ended) << c.seconds;
  }
}

// The width is measured by the function passed in, here plain characters, and the indent counts
// towards it. "1 - Ala" has 7, and " ma" would make it 10, over 9, so a new line starts. "    i
// psa" has exactly 9 and still fits.
TEST(QuestionList, TextsAreWrappedAtSpaces) {
  const auto chars = [](const QString& s) { return static_cast<int>(s.size()); };
  EXPECT_EQ(WrapAtSpaces(QStringLiteral("1 - Ala ma kota i psa"), 9, chars, QStringLiteral("    ")),
            (QStringList{"1 - Ala", "    ma", "    kota", "    i psa"}));
  // A word wider than the line keeps a line of its own.
  EXPECT_EQ(WrapAtSpaces(QStringLiteral("2 - Konstantynopolitańczykowianeczka"), 9, chars, QStringLiteral("  ")),
            (QStringList{"2 -", "  Konstantynopolitańczykowianeczka"}));
  // An empty text gives one empty line, not an empty list.
  EXPECT_EQ(WrapAtSpaces(QString(), 9, chars, QString()), QStringList{QString()});
  EXPECT_EQ(UserText(QStringLiteral("ala"), QStringLiteral("Alicja"), QStringLiteral("Nowak")),
            QStringLiteral("ala (Alicja Nowak)"));
  EXPECT_EQ(UserText(QStringLiteral("Anonim"), QString(), QString()), QStringLiteral("Anonim"));
}
