/*
 * Divides timer lengths by a time speed and keeps a millisecond clock running at that speed. The
 * setters and getters share one state, built on first use. The clock is a straight line from the
 * last change of speed, so a new speed needs a new starting point for that line.
 */
#include "base/timing.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cmath>

namespace orbik {
namespace {

constexpr std::size_t kIntervals = static_cast<std::size_t>(Interval::Last) + 1;

struct Source {
  double speed = 1.0;
  std::array<int, kIntervals> overrides{};
  std::function<qint64()> clock;
  // The scaled clock is kept continuous across speed changes.
  QElapsedTimer real;
  qint64 realAtChange = 0;
  double scaledAtChange = 0;
  Source() { real.start(); }
};

Source& TheSource() {
  static Source source;
  return source;
}

int OwnLength(Interval interval) {
  switch (interval) {
    case Interval::WaitFrame: return 80;
    case Interval::SolvingClock: return 3000;
    case Interval::QuizSlide: return 25;
    case Interval::QuizReveal: return 1200;
    case Interval::QuizJudging: return 1000;
    case Interval::DieTurn: return 100;
    case Interval::DieRoll: return 5000;
    case Interval::PawnStep: return 1000;
  }
  return 1000;
}

}  // namespace

int IntervalMs(Interval interval) {
  const Source& s = TheSource();
  const int set = s.overrides[static_cast<std::size_t>(interval)];
  // An override of 0 means none is set, so the own length counts. At speed 100 SolvingClock's 3000
  // gives 30; at speed 1000 WaitFrame's 80 gives 0.08, which rounds to 0 and is raised to 1.
  const double ms = (set > 0 ? set : OwnLength(interval)) / s.speed;
  return std::max(1, static_cast<int>(std::lround(ms)));
}

int ScaledMs(int ms) { return std::max(1, static_cast<int>(std::lround(ms / TheSource().speed))); }

void SetIntervalMs(Interval interval, int ms) { TheSource().overrides[static_cast<std::size_t>(interval)] = std::max(0, ms); }

qint64 ClockMs() {
  Source& s = TheSource();
  // A clock set by SetClock is returned as it is; the speed does not touch it.
  if (s.clock) return s.clock();
  const qint64 real = s.real.elapsed();
  return static_cast<qint64>(s.scaledAtChange + static_cast<double>(real - s.realAtChange) * s.speed);
}

void SetTimeSpeed(double speed) {
  Source& s = TheSource();
  const qint64 now = s.real.elapsed();
  // Time run so far is added at the old speed before the new one takes over. After 1000 ms at
  // speed 1, another 10 ms at speed 100 read as 2000.
  s.scaledAtChange += static_cast<double>(now - s.realAtChange) * s.speed;
  s.realAtChange = now;
  // Zero or a negative speed becomes 1, which keeps the divisions above valid.
  s.speed = speed > 0 ? speed : 1.0;
}

void SetClock(std::function<qint64()> clock) { TheSource().clock = std::move(clock); }

}  // namespace orbik
