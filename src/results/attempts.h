#pragma once
// What every results list does with attempts: the value an attempt is
// compared by, its result text, the rules for repeated attempts, and the
// order of the "Wynik" sorts.
#include <QList>
#include <QString>

#include "store/rows.h"

namespace orbik::results {

// "Powtórne rozwiązywanie:" in the order the class view offers it; the
// detail window offers First to Worst.
enum class Repeat { All, First, Last, Best, Worst, Mean };

// The quiz show's prize level of an attempt, 0..15.
int AttemptLevel(const AttemptInfo& attempt);
// The value an attempt counts with: its percent (kinds 1, 2, 32, by the
// weights), its `Cross` (the crosswords' percent), or its prize level
// (the quiz show).
double AttemptResult(const AttemptInfo& attempt);
// A percent with two decimals and a decimal comma: 66.666 -> "66,67".
QString PercentText(double percent);
// The "Wynik" text of an attempt, unpadded: the percent, or for the quiz
// show the short grade word of its level.
QString ResultText(const AttemptInfo& attempt);

// The attempt a rule takes from one user's attempts, given their values in
// the order of date, then attempt number: First and Last by that order;
// Best the highest value, an attempt replacing the one taken only when
// strictly higher (so the earliest of equal values); Worst likewise the
// lowest. -1 for no attempts, and for All and Mean, which take every one.
qsizetype ChooseAttempt(const QList<double>& values, Repeat rule);

// The order rows are emitted in by a "Wynik"-like sort: the highest key
// first; of equal keys the one later in the given order first.
QList<qsizetype> DescendingOrder(const QList<double>& keys);

}  // namespace orbik::results
