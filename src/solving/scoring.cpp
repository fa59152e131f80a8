/*
 * Computes the figures and texts of a standard test from plain values, without store or screen.
 * AnsweredRight judges one question, and ScoreOf turns such verdicts and the weights into points.
 * TimeLimitMinutes yields a limit in minutes that ReadClock can split into two bars. The functions
 * share no state, so they can be called in any order.
 */
#include "solving/scoring.h"

#include <algorithm>
#include <cmath>

#include "store/rows.h"
#include "text/textrules.h"

namespace orbik {

bool IsEmpty(const AnswerSet& set) { return std::none_of(set.begin(), set.end(), [](bool b) { return b; }); }

bool AnsweredRight(const AnswerSet& marks, const AnswerSet& correct) {
  // Without this, no marks against an empty correct set would compare equal and score.
  if (IsEmpty(marks)) return false;
  // A place beyond the end of the shorter set counts as unmarked, so {true} and {true, false} are
  // equal.
  const std::size_t n = std::max(marks.size(), correct.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool m = i < marks.size() && marks[i];
    const bool c = i < correct.size() && correct[i];
    if (m != c) return false;
  }
  return true;
}

Score ScoreOf(const std::vector<double>& weights, const std::vector<bool>& right) {
  constexpr double kScale = 10000.0;
  qint64 all = 0, ok = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Whole numbers add without drift: weights 0.1 and 0.2 become 1000 and 2000, and their sum is
    // exactly 3000.
    const qint64 w = std::llround(weights[i] * kScale);
    all += w;
    if (i < right.size() && right[i]) ok += w;
  }
  Score s;
  s.possible = static_cast<double>(all) / kScale;
  s.scored = static_cast<double>(ok) / kScale;
  s.percent = all > 0 ? 100.0 * static_cast<double>(ok) / static_cast<double>(all) : 0.0;
  return s;
}

int TimeLimitMinutes(const std::vector<TestTime>& tests, bool byRules) {
  // One test without a limit lifts the limit from them all, so this is settled before anything is
  // added.
  for (const TestTime& t : tests)
    if (t.czas == 0) return 0;
  long long total = 0;
  for (const TestTime& t : tests) {
    // The share is taken as one quotient, so that halves stay exact.
    const double share = !byRules ? static_cast<double>(t.czas)
                         : t.questions > 0
                             ? static_cast<double>(t.czas) * t.ruleSum / t.questions
                             : 0.0;
    // Rounding at each step changes the sum: two shares of 2.5 give 2 and then, from 4.5, 4 rather
    // than 5.
    total = RoundHalfEven(static_cast<double>(total) + share);
  }
  return static_cast<int>(total);
}

QString HoursMinutes(int minutes) {
  if (minutes < 0) minutes = 0;
  return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

ClockReading ReadClock(int limitMinutes, qint64 elapsedSeconds) {
  ClockReading r;
  const qint64 whole = static_cast<qint64>(limitMinutes) * 60;
  r.bar1Max = static_cast<int>(RoundHalfEven(static_cast<double>(whole) * 9.0 / 10.0));
  // Taken as the remainder so that the bars always add up to the limit: 45 minutes are 2700
  // seconds, split into 2430 and 270.
  r.bar2Max = static_cast<int>(whole - r.bar1Max);
  r.remainingMinutes = limitMinutes;
  if (whole <= 0 || elapsedSeconds <= 0) return r;
  r.bar1 = static_cast<int>(std::min<qint64>(elapsedSeconds, r.bar1Max));
  r.bar2 = static_cast<int>(std::clamp<qint64>(elapsedSeconds - r.bar1Max, 0, r.bar2Max));
  // Not capped, so it passes 100 once the limit is exceeded; the bars and the remaining minutes
  // are held in range.
  r.percent = static_cast<int>(RoundHalfEven(static_cast<double>(elapsedSeconds) / static_cast<double>(whole) * 100.0));
  r.remainingMinutes = static_cast<int>(std::max<qint64>(0, limitMinutes - elapsedSeconds / 60));
  r.ended = elapsedSeconds - r.bar1Max >= r.bar2Max;
  return r;
}

QStringList WrapAtSpaces(const QString& text, int width, const std::function<int(const QString&)>& measure,
                         const QString& indent) {
  QStringList lines;
  const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
  QString line;
  for (const QString& word : words) {
    const QString candidate = line.isEmpty() ? word : line + u' ' + word;
    // The first word is taken unmeasured, which lets a word that is too wide stand alone instead
    // of leaving an empty line before it.
    if (line.isEmpty() || measure(candidate) <= width) {
      line = candidate;
    } else {
      lines << line;
      line = indent + word;
    }
  }
  // Text that is empty or only spaces still gives one empty line.
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

QString UserText(const QString& nick, const QString& firstName, const QString& surname) {
  if (nick == kAnonymousNick) return kAnonymousNick;
  return nick + QStringLiteral(" (") + firstName + u' ' + surname + u')';
}

}  // namespace orbik
