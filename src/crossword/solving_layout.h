#pragma once
// The measures of the solving window's grid that follow from the room it
// is given: the cell size, the letter size that goes with it, and where the
// key-word row's boxes stand. Pixels and points only, no widget.
#include <QList>
#include <QString>

namespace orbik::crossword {

// Room around the cells: the row numbers and the margins across, the
// column letters and the margins down.
inline constexpr int kGridFrameWidth = 54;
inline constexpr int kGridFrameHeight = 44;
// Between two cells.
inline constexpr int kCellGap = 2;

// The grid follows its window's size only while the frame is at least this large.
inline constexpr int kFollowWidth = 800;
inline constexpr int kFollowHeight = 600;
constexpr bool GridFollowsFrame(int frameWidth, int frameHeight) {
  return frameWidth >= kFollowWidth && frameHeight >= kFollowHeight;
}

// The largest whole cell size (gap included) at which 20 columns and 15
// rows fit into an area of that size; 0 when none does.
int CellSizeFor(int areaWidth, int areaHeight);
// The point size of the letters in cells of that size.
int LetterPointSize(int cellSize);

// The left edges of the key-word row's 15 boxes, -1 for a box not shown
// (its letter is a space in `solution`). The boxes from the first to the
// last shown letter stand at equal distances, the first at `left`, the last
// ending at `right`; a missing letter leaves its gap.
QList<int> KeywordBoxLefts(const QString& solution, int left, int right, int boxWidth);

}  // namespace orbik::crossword
