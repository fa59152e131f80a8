#pragma once
// The waiting window shown while a long operation runs on the UI thread.
#include <QDialog>
#include <QPointer>

#include "base/timing.h"

class QTimer;

namespace orbik {

class To_wait : public QDialog {
  Q_OBJECT
 public:
  explicit To_wait(QWidget* parent = nullptr);

  // Centres the window on the parent's window (the screen without one), shows
  // it and paints it before returning: callers start their work right after,
  // and no event is processed until the work ends.
  void ShowNow();
  // Moves the animation on by one picture and paints it at once; for long
  // loops that want the window to keep moving.
  void Advance();

  int frame() const { return frame_; }
  static constexpr int kFrames = 12;

  // The animation's pace, one value for every waiting window, from the
  // program's source of intervals (tests speed it up there, or here).
  static int FrameInterval() { return IntervalMs(Interval::WaitFrame); }
  static void SetFrameInterval(int ms) { SetIntervalMs(Interval::WaitFrame, ms); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer* timer_;
  int frame_ = 0;
};

// Shows a waiting window for as long as it lives.
class WaitGuard {
 public:
  explicit WaitGuard(QWidget* parent);
  ~WaitGuard();
  WaitGuard(const WaitGuard&) = delete;
  WaitGuard& operator=(const WaitGuard&) = delete;

 private:
  QPointer<To_wait> wait_;  // the parent may already have freed it
};

// Centres `window` on `parent`'s window, or on the screen without a parent,
// and shows it painted before returning (shared by the waiting and progress
// windows).
void ShowPaintedAtCentre(QWidget* window, QWidget* parent);

}  // namespace orbik
