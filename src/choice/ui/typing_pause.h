#pragma once
// A password check that waits until typing pauses: checking a stored form
// takes a noticeable moment, too long to run on every keystroke.
#include <QObject>
#include <functional>

class QTimer;

namespace orbik {

class TypingPause : public QObject {
  Q_OBJECT
 public:
  TypingPause(QObject* parent, std::function<void()> check);

  // The text changed: the check waits for the next pause.
  void Restart();
  // Runs a waiting check at once (Enter, OK); nothing when none waits.
  void Flush();
  void Cancel();
  bool pending() const;

  // How long typing must pause, one value for every window (tests shorten it).
  static int Interval() { return interval_; }
  static void SetInterval(int ms) { interval_ = ms; }

 private:
  QTimer* timer_;
  std::function<void()> check_;
  static inline int interval_ = 400;
};

}  // namespace orbik
