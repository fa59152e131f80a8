// Where a window goes on a screen too small for it.
#include <gtest/gtest.h>

#include "widgets/ui/screen_fit.h"

using namespace orbik;

TEST(FitWithin, AWindowShrinksToTheAreaAndMovesIntoIt) {
  const QMargins frame(4, 30, 4, 4);
  const QRect screen(0, 0, 1024, 572);  // 1024 × 600 less a panel of 28 at the bottom
  const struct {
    const char* what;
    QPoint at;
    QSize wanted, minimum;
    QPoint frameTopLeft;
    QSize size;
  } cases[] = {
      {"fits where it is", {100, 50}, {620, 400}, {300, 200}, {100, 50}, {620, 400}},
      {"the question editor: shorter, moved up", {202, -10}, {620, 620}, {600, 420}, {202, 0}, {620, 538}},
      {"the main window of the size rule", {112, 0}, {800, 600}, {200, 100}, {112, 0}, {800, 538}},
      {"past the right edge: moved in", {900, 100}, {300, 200}, {100, 100}, {716, 100}, {300, 200}},
      {"above the top: moved down", {10, -200}, {300, 200}, {100, 100}, {10, 0}, {300, 200}},
      {"wider than the screen: narrowed, at the left", {-50, 0}, {1200, 300}, {400, 100}, {0, 0}, {1016, 300}},
      {"cannot shrink enough: from the top", {300, 300}, {700, 700}, {700, 650}, {300, 0}, {700, 650}},
  };
  for (const auto& c : cases) {
    const WindowPlace p = FitWithin(c.at, c.wanted, c.minimum, frame, screen);
    EXPECT_EQ(p.frameTopLeft, c.frameTopLeft) << c.what;
    EXPECT_EQ(p.size, c.size) << c.what;
  }
  // A screen whose area does not start at 0 (a panel at the top or left).
  const WindowPlace p = FitWithin({0, 0}, {500, 300}, {100, 100}, frame, QRect(60, 28, 964, 572));
  EXPECT_EQ(p.frameTopLeft, QPoint(60, 28));
}
