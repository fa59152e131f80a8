#pragma once
// Every window fits the screen's available area: a window larger than the
// area shrinks to it (down to the least its layout allows) and one that
// reaches past it moves in, its frame and title bar included.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace orbik {

struct WindowPlace {
  QPoint frameTopLeft;  // where the frame's top-left corner goes
  QSize size;           // the size inside the frame
};

// Where a window goes whose frame's top-left corner is at `frameTopLeft`, whose
// inside wants `wanted` and needs at least `minimum`, and whose frame adds
// `frame`, so that it lies within `available`. Where it cannot shrink enough
// it starts at the area's left or top edge.
WindowPlace FitWithin(const QPoint& frameTopLeft, const QSize& wanted, const QSize& minimum, const QMargins& frame,
                      const QRect& available);

// The frame a window is given room for: what the system reports, but not less
// than a usual title bar and border, which a window not yet decorated lacks.
QMargins FrameAllowance(const QWidget* window);

// Fits a top-level window into its screen's available area now.
void FitToScreen(QWidget* window);
// Puts a top-level window, frame and title bar included, in the middle of its
// screen's available area, fitted into it.
void CentreOnScreen(QWidget* window);

// From now on every top-level window and dialog is fitted as it is shown.
void FitWindowsToScreen();

}  // namespace orbik
