/*
 * Keeps windows inside the available area of their screen. An application-wide filter reacts to
 * each window or dialog being shown and calls FitToScreen, which measures the window with its
 * frame, lets FitWithin work out place and size, and applies them. Qt's geometry() leaves the
 * frame out, so the frame margins are added for the calculation and taken off again afterwards.
 */
#include "widgets/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace orbik {

namespace {

// Room for a title bar and a border before the window manager says how
// large they are.
constexpr QMargins kUsualFrame(4, 38, 4, 4);

int Place(int at, int length, int start, int room) {
  // Something longer than the room starts at its edge, which keeps the title bar in reach and
  // qBound's upper limit from falling below its lower one. Otherwise, with at 1800, length 400,
  // start 0 and room 1920, the result is 1520.
  if (length >= room) return start;
  return qBound(start, at, start + room - length);
}

class ShowFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      const Qt::WindowType type = w->windowType();
      // Popups, tool tips and splash screens are left where they were put.
      if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) FitToScreen(w);
    }
    // The event is only watched; returning true would keep it from the widget.
    return false;
  }
};

}  // namespace

WindowPlace FitWithin(const QPoint& frameTopLeft, const QSize& wanted, const QSize& minimum, const QMargins& frame,
                      const QRect& available) {
  const QSize room(available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom());
  // The minimum is applied last and so wins over the room: a window that cannot shrink enough
  // stays larger than the screen.
  const QSize size = wanted.boundedTo(room).expandedTo(minimum);
  const QSize outer(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom());
  return {QPoint(Place(frameTopLeft.x(), outer.width(), available.left(), available.width()),
                 Place(frameTopLeft.y(), outer.height(), available.top(), available.height())),
          size};
}

QMargins FrameAllowance(const QWidget* window) {
  // Before the native window exists there are no margins to ask for, so each side falls back to
  // the usual frame.
  QMargins m = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
  return QMargins(qMax(m.left(), kUsualFrame.left()), qMax(m.top(), kUsualFrame.top()),
                  qMax(m.right(), kUsualFrame.right()), qMax(m.bottom(), kUsualFrame.bottom()));
}

void FitToScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QMargins frame = FrameAllowance(window);
  const QPoint frameTopLeft = window->geometry().topLeft() - QPoint(frame.left(), frame.top());
  const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
  const WindowPlace place = FitWithin(frameTopLeft, window->size(), minimum, frame, screen->availableGeometry());
  const QRect fitted(place.frameTopLeft + QPoint(frame.left(), frame.top()), place.size);
  if (fitted != window->geometry()) window->setGeometry(fitted);
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QMargins frame = FrameAllowance(window);
  const QSize outer = window->size().grownBy(frame);
  const QPoint centre = screen->availableGeometry().center();
  const QPoint frameTopLeft(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
  window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
  // A window larger than the screen would be centred with its top edge outside; this shrinks it
  // and moves it back.
  FitToScreen(window);
}

void FitWindowsToScreen() {
  // The application owns the filter, and QPointer turns null when it is destroyed, so a later
  // application gets a new one.
  static QPointer<ShowFilter> filter;
  if (filter || !qApp) return;
  filter = new ShowFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace orbik
