#include "widgets/ui/screen_fit.h"

#include <QApplication>
#include <QDialog>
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
  if (length >= room) return start;
  return qBound(start, at, start + room - length);
}

class ShowFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type shown = event->type();
    if ((shown != QEvent::Show && shown != QEvent::ShowToParent) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    const Qt::WindowType type = w->windowType();
    if (!w->isWindow() || (type != Qt::Window && type != Qt::Dialog)) return false;
    // A dialog the program has not placed is put over the middle of its
    // parent window by Qt as its show event ends, and again at every showing.
    // It is fitted after that, and left Qt's to place: fitting it before
    // would count as placing it and keep it in the screen's corner.
    const bool placedByQt = qobject_cast<QDialog*>(w) && !w->testAttribute(Qt::WA_Moved);
    if (shown == QEvent::Show && !placedByQt) FitToScreen(w);
    if (shown == QEvent::ShowToParent && placedByQt) {
      FitToScreen(w);
      w->setAttribute(Qt::WA_Moved, false);
    }
    return false;
  }
};

}  // namespace

WindowPlace FitWithin(const QPoint& frameTopLeft, const QSize& wanted, const QSize& minimum, const QMargins& frame,
                      const QRect& available) {
  const QSize room(available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom());
  const QSize size = wanted.boundedTo(room).expandedTo(minimum);
  const QSize outer(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom());
  return {QPoint(Place(frameTopLeft.x(), outer.width(), available.left(), available.width()),
                 Place(frameTopLeft.y(), outer.height(), available.top(), available.height())),
          size};
}

QMargins FrameAllowance(const QWidget* window) {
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
  FitToScreen(window);
}

void FitWindowsToScreen() {
  static QPointer<ShowFilter> filter;
  if (filter || !qApp) return;
  filter = new ShowFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace orbik
