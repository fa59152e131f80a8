/*
 * Delays a callback with a single-shot timer that restarts on request, so a quick run of changes
 * leads to one call.
 */
#include "choice/ui/typing_pause.h"

#include <QTimer>

namespace orbik {

TypingPause::TypingPause(QObject* parent, std::function<void()> check)
    : QObject(parent), timer_(new QTimer(this)), check_(std::move(check)) {
  setObjectName(QStringLiteral("typingPause"));
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { check_(); });
}

void TypingPause::Restart() { timer_->start(interval_); }

void TypingPause::Flush() {
  if (!timer_->isActive()) return;
  // Stopped first, so the timeout cannot run the same check again.
  timer_->stop();
  check_();
}

void TypingPause::Cancel() { timer_->stop(); }

bool TypingPause::pending() const { return timer_->isActive(); }

}  // namespace orbik
