/*
 * Reduces attempts to comparable numbers and display text, then picks or orders them by position.
 * AttemptLevel feeds both AttemptResult and ResultText, so a quiz show attempt is compared and
 * worded by the same clamped level. The choosing and ordering functions see just a list of keys
 * and return indexes into it, so callers must keep keys and attempts in the same order.
 */
#include "results/attempts.h"

#include <algorithm>
#include <numeric>

#include "store/result_store.h"
#include "text/polish_format.h"

namespace orbik::results {

int AttemptLevel(const AttemptInfo& attempt) { return std::clamp(ResultStore::QuizLevel(attempt.Cross), 0, 15); }

double AttemptResult(const AttemptInfo& attempt) {
  switch (attempt.Rodzaj) {
    case kind::kCrossword:
    case kind::kMiniCrossword:
      return attempt.Cross;
    case kind::kQuizShow:
      return AttemptLevel(attempt);
    default:
      return attempt.Procent;
  }
}

QString PercentText(double percent) { return FormatFixed(percent, 2); }

QString ResultText(const AttemptInfo& attempt) {
  if (attempt.Rodzaj == kind::kQuizShow) return ResultStore::GradeWord(AttemptLevel(attempt));
  return PercentText(AttemptResult(attempt));
}

qsizetype ChooseAttempt(const QList<double>& values, Repeat rule) {
  if (values.isEmpty()) return -1;
  switch (rule) {
    case Repeat::First:
      return 0;
    case Repeat::Last:
      return values.size() - 1;
    case Repeat::Best:
    case Repeat::Worst: {
      qsizetype chosen = 0;
      // Values 40, 70, 70 give index 1 for Best, since the second 70 is not strictly higher.
      for (qsizetype i = 1; i < values.size(); ++i)
        if (rule == Repeat::Best ? values[i] > values[chosen] : values[i] < values[chosen]) chosen = i;
      return chosen;
    }
    case Repeat::All:
    case Repeat::Mean:
      break;
  }
  return -1;
}

QList<qsizetype> DescendingOrder(const QList<double>& keys) {
  QList<qsizetype> order(keys.size());
  // Taken from the end, a stable sort by falling key puts the later of
  // equal keys first.
  std::iota(order.rbegin(), order.rend(), qsizetype{0});
  // Keys 80, 50, 80 start as 2, 1, 0 and end as 2, 0, 1.
  std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) { return keys[a] > keys[b]; });
  return order;
}

}  // namespace orbik::results
