/*
 * Turns the room a window offers into cell, letter and key-word box measures, each function
 * working from its arguments alone.
 */
#include "crossword/solving_layout.h"

#include <algorithm>
#include <iterator>

#include "crossword/grid.h"

namespace orbik::crossword {

int CellSizeFor(int areaWidth, int areaHeight) {
  const int byHeight = (areaHeight - kGridFrameHeight) / kRows;
  const int byWidth = (areaWidth - kGridFrameWidth) / kColumns;
  return std::max(0, std::min(byHeight, byWidth));
}

int LetterPointSize(int cellSize) {
  // The smallest cell size of each letter size from 10 points up.
  static constexpr int kFrom[] = {23, 25, 27, 28, 29, 31, 33, 34, 36, 38, 39, 41, 42, 43, 45};
  // Counts the thresholds at or below the size: 28 reaches four, giving 9 + 4 = 13 points.
  const auto reached = std::upper_bound(std::begin(kFrom), std::end(kFrom), cellSize) - std::begin(kFrom);
  return 9 + static_cast<int>(reached);
}

QList<int> KeywordBoxLefts(const QString& solution, int left, int right, int boxWidth) {
  QList<int> lefts(kKeyLetters, -1);
  int first = -1, last = -1;
  for (int k = 0; k < kKeyLetters && k < solution.size(); ++k) {
    if (solution[k] == u' ') continue;
    if (first < 0) first = k;
    last = k;
  }
  if (first < 0) return lefts;
  const int span = std::max(0, right - left - boxWidth);
  // Multiplying before dividing keeps rounding from adding up: places 0 to 4 over a span of 90
  // stand at 0, 22, 45, 67, 90. A single letter would divide by zero.
  for (int k = first; k <= last; ++k)
    if (solution[k] != u' ') lefts[k] = first == last ? left : left + (k - first) * span / (last - first);
  return lefts;
}

}  // namespace orbik::crossword
