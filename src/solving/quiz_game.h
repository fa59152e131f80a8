#pragma once
// The quiz show: fifteen questions on a ladder of school grade words, three
// one-time helps (the audience, a friend on the phone, 50:50) and
// resignation. The game is a state machine stepped by its window; every
// random draw comes from the generator passed in.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "base/random.h"
#include "solving/drawing.h"
#include "store/rows.h"

namespace orbik::quiz {

inline constexpr int kRungs = 15;        // questions played
inline constexpr int kWonLevel = 16;     // the level after the fifteenth right answer
inline constexpr int kAnswers = 4;       // A, B, C, D
inline constexpr int kLevels = kLastLevel - kFirstLevel + 1;

// Answers as a bit set: A = 1, B = 2, C = 4, D = 8.
using AnswerMask = int;
inline constexpr AnswerMask kAllAnswers = 15;
inline constexpr AnswerMask Bit(int answer) { return 1 << answer; }  // answer 0..3
QChar Letter(int answer);                                            // 'A' .. 'D'

// ---- The ladder.
// The caption of rung 1..15 as the ladder shows it.
QString RungCaption(int rung);
// Rungs 3, 6, 9, 12 and 15.
bool IsGuaranteedRung(int rung);
// The grade word announced for a final level 0..16.
QString GradeWord(int finalLevel);
// The final level after a wrong answer at `level`: the guaranteed rung below it.
int GuaranteedLevel(int level);
// The percent chance that the audience or the friend knows at `level`: 90
// at level 1 down to 30 at level 15.
double KnowingChance(int level);

// Questions per level 1..5 (index 0 for level 1).
using LevelCounts = std::array<int, kLevels>;
// How many questions of a drawn list are of each level.
LevelCounts CountLevels(const DrawnList& list);
// How many questions of each level go onto the ladder: up to three a level,
// and while fewer than fifteen, levels short of three hand their places to
// their neighbours, nearest first, upwards before downwards. Stops as soon
// as no level can take another question.
LevelCounts LadderCounts(const LevelCounts& available);
// The ladder of a list of `size` questions made of consecutive level blocks
// of `available` lengths: the first `LadderCounts` questions of each block,
// at most fifteen, as places in the list.
std::vector<std::size_t> FormLadder(std::size_t size, const LevelCounts& available);

// A question as the game plays it: its first four answers in `Nr` order as
// A..D, exactly one of them correct.
struct Question {
  qint64 id = 0;
  QString text;
  bool picture = false;
  std::array<QString, kAnswers> answers;
  int correct = 0;  // 0..3
};

// ---- The helps, at a current level with the answers still shown.
// A draw near `x`: the best of three draws from 26..99 strictly nearer to x
// than the last kept one, starting from 0; 26 when none was kept.
int NearDraw(double x, Random& rng);

struct AudienceVotes {
  std::array<int, kAnswers> percent{};  // sums to 100; answers removed by 50:50 get 0
  bool knew = false;
};
AudienceVotes AskAudience(int level, int correct, AnswerMask shown, Random& rng);

struct FriendAdvice {
  int answer = 0;  // 0..3, always one still shown
  QString phrase;
  int portrait = 0;  // the picture's number: 0..5, 7, 8 or 9
  bool knew = false;
};
inline constexpr std::array<int, 9> kPortraits = {0, 1, 2, 3, 4, 5, 7, 8, 9};
// The friend's phrase for a draw t in 26..99.
QString FriendPhrase(int t);
FriendAdvice PhoneFriend(int level, int correct, AnswerMask shown, Random& rng);

// The 50:50 animation: ticks at intervals that start at 10 ms and grow by a
// tenth each tick; the tick that brings the interval to 500 ms is the last,
// and its pair holds the correct answer.
inline constexpr int kHalvingFirstMs = 10;
inline constexpr int kHalvingLastMs = 500;
struct HalvingTick {
  AnswerMask pair = 0;  // the two answers shown clickable on this tick
  int nextMs = 0;       // the interval before the next tick
  bool last = false;
};
// Two answers uniformly among the six pairs.
AnswerMask DrawPair(Random& rng);

// ---- The window's measures.
// The pictures' size digit for a window `width` pixels wide: up to 800 1,
// up to 1024 2, up to 1152 3, wider 4.
int PictureSizeDigit(int width);
// The names of the game's pictures before their size digit: the help icons,
// the pointer, the picture by the question, the host's five faces and the
// nine friends.
QStringList PictureNames();
// The point size of the question and the answers for answer boxes `height`
// pixels high: 10 up to 74, one more for every further ten, 16 from 125.
int AnswerPointSize(int height);

// ---- Judging.
struct Judgement {
  enum class Kind { Right, Won, Wrong, Resigned };
  Kind kind = Kind::Right;
  qint64 question = 0;  // the judged question's identifier
  bool right = false;
  // The final level once the game is over (Won, Wrong, Resigned).
  std::optional<int> finalLevel;
};

class QuizGame {
 public:
  enum class Help { Audience, Friend, Halving };

  // The first fifteen questions of `ladder` are played.
  explicit QuizGame(std::vector<Question> ladder);

  int level() const { return level_; }  // 1..15, 16 once won
  bool over() const { return over_; }
  int questions() const { return static_cast<int>(ladder_.size()); }
  // The question at the current level (the last one once won).
  const Question& current() const;
  // The answers still shown: all four unless 50:50 was used on this question.
  AnswerMask shown() const { return shown_; }
  bool Shown(int answer) const { return (shown_ & Bit(answer)) != 0; }
  bool Available(Help help) const { return !over_ && available_[static_cast<std::size_t>(help)]; }
  int HelpsLeft() const;
  bool halving() const { return halvingMs_ > 0; }  // the 50:50 animation runs

  AudienceVotes UseAudience(Random& rng);
  FriendAdvice UseFriend(Random& rng);
  // Starts the 50:50 animation; false when the help is gone.
  bool StartHalving();
  // One tick of it; the last one fixes the answers shown.
  HalvingTick Halve(Random& rng);

  // A shown answer chosen and judged: right goes up a level (or wins the
  // game at the top), wrong ends it on the guaranteed level.
  Judgement Answer(int answer);
  // Ends the game one level below the current one.
  Judgement Resign();

 private:
  std::vector<Question> ladder_;
  int level_ = 1;
  bool over_ = false;
  AnswerMask shown_ = kAllAnswers;
  std::array<bool, 3> available_{true, true, true};
  int halvingMs_ = 0;
};

// The rows a judgement stores: the question's row, and once the game is
// over the summary row (`Pytanie` the test, `Cross` = -(final level + 10)).
QList<AttemptRow> RowsOf(const Judgement& judgement, qint64 testId);

}  // namespace orbik::quiz
