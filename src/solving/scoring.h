#pragma once
// The rules of a standard test that need no screen: what scores, the points
// and percent of an attempt, the time limit and the clock's display, and the
// texts the solving window shows.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orbik {

// Answers by the place they are shown in: element i for place i + 1.
using AnswerSet = std::vector<bool>;
bool IsEmpty(const AnswerSet& set);
// A question scores only when it was answered and its marks are exactly the
// correct set; a question without a correct answer never scores.
bool AnsweredRight(const AnswerSet& marks, const AnswerSet& correct);

struct Score {
  double scored = 0;
  double possible = 0;
  double percent = 0;  // 0 when nothing is possible
};
// Points over the questions' weights; sums are taken in whole
// ten-thousandths, as the store sums them, so the two always agree.
Score ScoreOf(const std::vector<double>& weights, const std::vector<bool>& right);

// What a ticked test gives the time limit.
struct TestTime {
  int czas = 0;       // minutes, 0 for none
  int questions = 0;  // the test's question count
  int ruleSum = 0;    // the sum of its drawing-rule counts
};
// The solving's limit in minutes, 0 for none (any test without a limit).
// Test by test the running total is rounded to whole minutes, halves to
// even; with rules a test counts its share rules / questions of its limit.
int TimeLimitMinutes(const std::vector<TestTime>& tests, bool byRules);
// Hours (two digits at least), ":", minutes in two digits: 75 -> "01:15".
QString HoursMinutes(int minutes);

// The time display at `elapsedSeconds` into a limit of `limitMinutes`.
struct ClockReading {
  int bar1Max = 0, bar2Max = 0;  // seconds: the first 90 % of the limit, then the rest
  int bar1 = 0, bar2 = 0;
  int percent = 0;               // of the limit gone, rounded
  int remainingMinutes = 0;      // the limit less the whole minutes gone
  bool ended = false;            // the second bar is full
};
ClockReading ReadClock(int limitMinutes, qint64 elapsedSeconds);

// Breaks `text` at spaces into lines no wider than `width` as `measure`
// measures them (a word wider than that keeps a line of its own); lines after
// the first begin with `indent`.
QStringList WrapAtSpaces(const QString& text, int width, const std::function<int(const QString&)>& measure,
                         const QString& indent);
// The user as the solving windows name him: "nick (first name surname)", or
// "Anonim".
QString UserText(const QString& nick, const QString& firstName, const QString& surname);

}  // namespace orbik
