#pragma once
// The one source of the intervals that pace clocks and animations, and of
// the clock they are measured with. Window tests make time run faster, or
// move a clock of their own by hand, so a ten-minute test ends in
// milliseconds.
#include <QtGlobal>
#include <functional>

namespace orbik {

// The intervals the program's timers run at.
enum class Interval {
  WaitFrame,     // the waiting window's animation, 80 ms
  SolvingClock,  // the time display of a solving window, 3 s
  QuizSlide,     // a step of the quiz show's answers sliding in, 25 ms
  QuizReveal,    // between the quiz show's answers appearing, 1200 ms
  QuizJudging,   // the pause before a quiz show answer is judged, 1000 ms
  DieTurn,       // the board game's die turns a quarter, 100 ms
  DieRoll,       // the board game's die tumbles, 5 s
  PawnStep,      // a board-game pawn moves one square, 1 s
  Last = PawnStep,  // the last member: the timing source counts them by it
};

// The interval's length in milliseconds as the program runs now: its own
// length (or the one a test set), divided by the time speed; at least 1.
int IntervalMs(Interval interval);
// A test's length for one interval; 0 gives it back its own.
void SetIntervalMs(Interval interval, int ms);
// A length the program works out as it runs (an animation that slows
// down), divided by the time speed; at least 1.
int ScaledMs(int ms);

// Milliseconds on a monotonic clock: it never goes back and does not follow
// changes of the time of day, so a time limit that runs past midnight or
// across a clock change still ends.
qint64 ClockMs();

// Tests: time runs `speed` times faster; the clock runs that much faster and
// every interval is that much shorter. 1 is real time.
void SetTimeSpeed(double speed);
// Tests: a clock of their own in place of the monotonic one; empty gives the
// monotonic one back.
void SetClock(std::function<qint64()> clock);

}  // namespace orbik
