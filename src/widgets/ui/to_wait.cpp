#include "widgets/ui/to_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <numbers>

namespace orbik {

namespace {

// Puts the window's frame in the middle of `parent`'s window, or of the screen.
void Centre(QWidget* window, QWidget* parent) {
  QRect area;
  if (parent) {
    area = parent->window()->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (!area.isValid()) return;
  const QRect frame = window->frameGeometry();
  window->move(area.center() - (frame.center() - frame.topLeft()));
}

}  // namespace

void ShowPaintedAtCentre(QWidget* window, QWidget* parent) {
  Centre(window, parent);
  window->show();
  window->raise();
  // A window is painted only once the system has exposed it; wait briefly
  // for that, as the caller will not return to the event loop for a while.
  QElapsedTimer waited;
  waited.start();
  while (window->windowHandle() && !window->windowHandle()->isExposed() && waited.elapsed() < 200) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(5);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  Centre(window, parent);  // the frame's size is known only now
  window->repaint();
}

To_wait::To_wait(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("To_wait"));
  setWindowTitle(QStringLiteral("Proszę czekać..."));
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(121, 120);
  connect(timer_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % kFrames;
    update();
  });
}

void To_wait::ShowNow() { ShowPaintedAtCentre(this, parentWidget()); }

void To_wait::Advance() {
  frame_ = (frame_ + 1) % kFrames;
  repaint();
}

void To_wait::showEvent(QShowEvent* event) {
  timer_->start(FrameInterval());
  QDialog::showEvent(event);
}

void To_wait::hideEvent(QHideEvent* event) {
  timer_->stop();
  QDialog::hideEvent(event);
}

void To_wait::paintEvent(QPaintEvent*) {
  // A ring of spokes; the brightest one walks round, the others fade behind it.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().window());
  p.translate(width() / 2.0, height() / 2.0);
  const double outer = std::min(width(), height()) * 0.36;
  const double inner = outer * 0.45;
  const QColor base = palette().highlight().color();
  for (int i = 0; i < kFrames; ++i) {
    const int age = (frame_ - i + kFrames) % kFrames;  // 0 is the newest spoke
    QColor c = base;
    c.setAlphaF(1.0 - 0.8 * age / (kFrames - 1));
    QPen pen(c, outer * 0.18, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const double angle = 2 * std::numbers::pi * i / kFrames - std::numbers::pi / 2;
    p.drawLine(QPointF(inner * std::cos(angle), inner * std::sin(angle)),
               QPointF(outer * std::cos(angle), outer * std::sin(angle)));
  }
}

WaitGuard::WaitGuard(QWidget* parent) : wait_(new To_wait(parent)) { wait_->ShowNow(); }

WaitGuard::~WaitGuard() {
  if (!wait_) return;
  wait_->close();
  delete wait_.data();
}

}  // namespace orbik
