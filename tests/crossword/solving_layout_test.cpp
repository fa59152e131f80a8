// The solving window's grid measures: the cell size for the room given, the
// letter size for the cell size, and the places of the key-word boxes.
#include <gtest/gtest.h>

#include "crossword/solving_layout.h"

using namespace orbik::crossword;

TEST(CrosswordSolvingLayout, TheCellSizeIsTheLargestThatFitsBothWays) {
  const struct {
    int width, height, cell;
  } cases[] = {
      {54 + 20 * 30, 44 + 15 * 30, 30},      // exactly 30 both ways
      {54 + 20 * 30 - 1, 44 + 15 * 30, 29},  // one pixel short across
      {54 + 20 * 30, 44 + 15 * 30 - 1, 29},  // one pixel short down
      {2000, 44 + 15 * 20 + 14, 20},         // the height decides
      {54 + 20 * 25 + 19, 2000, 25},         // the width decides
      {40, 30, 0},                           // no room at all
  };
  for (const auto& c : cases) EXPECT_EQ(CellSizeFor(c.width, c.height), c.cell) << c.width << " x " << c.height;
}

TEST(CrosswordSolvingLayout, TheLetterSizeFollowsTheCellSizeAtEveryStep) {
  // Each step of the table: its first cell size and the point size from there.
  const struct {
    int from, points;
  } steps[] = {{23, 10}, {25, 11}, {27, 12}, {28, 13}, {29, 14}, {31, 15}, {33, 16}, {34, 17},
               {36, 18}, {38, 19}, {39, 20}, {41, 21}, {42, 22}, {43, 23}, {45, 24}};
  EXPECT_EQ(LetterPointSize(0), 9);
  EXPECT_EQ(LetterPointSize(22), 9);
  for (const auto& s : steps) {
    EXPECT_EQ(LetterPointSize(s.from), s.points) << s.from;
    EXPECT_EQ(LetterPointSize(s.from - 1), s.points - 1) << s.from - 1;
  }
  EXPECT_EQ(LetterPointSize(200), 24);
}

TEST(CrosswordSolvingLayout, KeyWordBoxesSpreadFromTheFirstToTheLastLetterLeavingGaps) {
  const auto lefts = [](const char* solution, int left, int right, int box) {
    return KeywordBoxLefts(QString::fromUtf8(solution).leftJustified(15, u' '), left, right, box);
  };
  // Letters 2, 3 and 5 (the 4th missing) over 100..400 with boxes of 20:
  // steps of (300 - 20) / 3 from 100, the last ending at 400.
  QList<int> expected(15, -1);
  expected[1] = 100;
  expected[2] = 193;
  expected[4] = 380;
  EXPECT_EQ(lefts(" KO T", 100, 400, 20), expected);
  // Fifteen letters end to end; a single letter stands at the left edge;
  // none shows no box.
  const QList<int> full = lefts("ABCDEFGHIJKLMNO", 0, 300, 20);
  EXPECT_EQ(full.first(), 0);
  EXPECT_EQ(full.last(), 280);
  EXPECT_EQ(full[7], 140);
  QList<int> single(15, -1);
  single[6] = 10;
  EXPECT_EQ(lefts("      Ż", 10, 500, 20), single);
  EXPECT_EQ(lefts("", 10, 500, 20), QList<int>(15, -1));
}
