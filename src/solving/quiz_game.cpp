/*
 * Runs a quiz show game: a drawn list is cut down to a ladder of questions, and QuizGame carries
 * the player up it through answers, helps and resignation. CountLevels supplies the counts that
 * FormLadder, by way of LadderCounts, turns into positions in the list. During play level_ is the
 * 1-based question being asked and shown_ the mask of answers still visible; halving narrows the
 * mask, the audience and the friend respect it, and a right answer restores it. RowsOf turns each
 * judgement into result rows.
 */
#include "solving/quiz_game.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "text/textrules.h"

namespace orbik::quiz {
namespace {

constexpr int kNearLow = 26;
constexpr int kNearHigh = 99;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

int Rounded(double value) { return static_cast<int>(RoundHalfEven(value)); }

// The whole is 0 when every visible weight was drawn as 0; the share is then 0 instead of a
// division by zero.
double Share(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

// The wrong answers in letter order.
std::array<int, kAnswers - 1> WrongAnswers(int correct) {
  std::array<int, kAnswers - 1> wrong{};
  int k = 0;
  for (int a = 0; a < kAnswers; ++a)
    if (a != correct) wrong[At(k++)] = a;
  return wrong;
}

// The draw runs from 0.01 to 100.00 in steps of 0.01, so a chance of 90 holds for 9000 of the
// 10000 values.
bool Knows(int level, Random& rng) { return RandomInt(rng, 1, 10000) / 100.0 <= KnowingChance(level); }

}  // namespace

QChar Letter(int answer) { return QChar(u'A' + answer); }

QString RungCaption(int rung) {
  static const char* const kCaptions[] = {
      "+niedostateczny", "-dopuszczający", "dopuszczajacy", "+dopuszczajacy", "-dostateczny",
      "dostateczny",     "+dostateczny",   "-dobry",        "dobry",          "+dobry",
      "-bardzo dobry",   "bardzo dobry",   "+bardzo dobry", "-celujący",      "celujący"};
  return rung >= 1 && rung <= kRungs ? QString::fromUtf8(kCaptions[rung - 1]) : QString();
}

bool IsGuaranteedRung(int rung) { return rung >= 1 && rung <= kRungs && rung % 3 == 0; }

// Index 0 is the grade with no question passed, so the words sit one place later than in
// RungCaption.
QString GradeWord(int finalLevel) {
  static const char* const kWords[] = {
      "niedostateczny", "+niedostateczny", "-dopuszczający", "dopuszczający", "+dopuszczający", "-dostateczny",
      "dostateczny",    "+dostateczny",    "-dobry",         "dobry",         "+dobry",         "-bardzo dobry",
      "bardzo dobry",   "+bardzo dobry",   "-celujący",      "celujący"};
  return QString::fromUtf8(kWords[std::clamp(finalLevel, 0, kRungs)]);
}

// While a level is being asked, level - 1 questions are passed: at 7 that is 6, kept whole; at 6
// it is 5, which falls back to 3.
int GuaranteedLevel(int level) { return std::max(0, level - 1) / 3 * 3; }

// Falls evenly from 90 at level 1 through 60 at level 8 to 30 at level 15.
double KnowingChance(int level) { return 90.0 - (level - 1) * 30.0 / 7.0; }

LevelCounts CountLevels(const DrawnList& list) {
  LevelCounts counts{};
  for (const DrawnQuestion& q : list)
    if (q.level >= kFirstLevel && q.level <= kLastLevel) ++counts[At(q.level - kFirstLevel)];
  return counts;
}

// Starts with up to three per level, then each level short of three has others give one more in
// its stead, nearest first and the higher before the lower. For 15 rungs, 3, 3, 1, 5, 4 available
// starts as 3, 3, 1, 3, 3 and ends after one pass as 3, 3, 1, 4, 4.
LevelCounts LadderCounts(const LevelCounts& available) {
  LevelCounts r{};
  for (int l = 0; l < kLevels; ++l) r[At(l)] = std::min(available[At(l)], 3);
  const auto sum = [&r] { return r[0] + r[1] + r[2] + r[3] + r[4]; };
  const auto canGrow = [&](int l) { return l >= 0 && l < kLevels && r[At(l)] < available[At(l)]; };
  // The sum is tested only between passes, so it can overshoot: 2, 10, 10, 10, 2 available ends as
  // 2, 5, 5, 5, 2, which is 19. FormLadder trims the excess from the top.
  while (sum() < kRungs) {
    bool grew = false;
    for (int l = 0; l < kLevels; ++l) {
      for (int j = 1; j < kLevels; ++j) {
        if (r[At(l)] >= 3) continue;
        const int to = canGrow(l + j) ? l + j : canGrow(l - j) ? l - j : -1;
        if (to < 0) continue;
        ++r[At(to)];
        grew = true;
      }
    }
    if (!grew) break;  // every level short of three has no neighbour left to give
  }
  return r;
}

// Reads the list as blocks in level order, each available[l] long, and takes the front of each:
// with 4 held and 3 taken it gives 0, 1, 2, and the next block starts at 4. The list must
// therefore be sorted by level.
std::vector<std::size_t> FormLadder(std::size_t size, const LevelCounts& available) {
  const LevelCounts take = LadderCounts(available);
  std::vector<std::size_t> ladder;
  std::size_t start = 0;
  for (int l = 0; l < kLevels; ++l) {
    const std::size_t end = std::min(size, start + At(available[At(l)]));
    for (std::size_t i = start; i < end && i < start + At(take[At(l)]); ++i) ladder.push_back(i);
    start = end;
  }
  if (ladder.size() > At(kRungs)) ladder.resize(At(kRungs));
  return ladder;
}

// Keeps the closest to x of three draws, with 0 as the value to beat. For x = 30, draws of 70, 64
// and 80 all lie farther off than 0 does, so kept stays 0 and kNearLow is returned.
int NearDraw(double x, Random& rng) {
  int kept = 0;
  for (int i = 0; i < 3; ++i) {
    const int d = RandomInt(rng, kNearLow, kNearHigh);
    if (std::abs(d - x) < std::abs(kept - x)) kept = d;
  }
  return kept == 0 ? kNearLow : kept;
}

AudienceVotes AskAudience(int level, int correct, AnswerMask shown, Random& rng) {
  const double x = KnowingChance(level);
  const int p = NearDraw(x, rng);
  const std::array<int, kAnswers - 1> wrong = WrongAnswers(correct);
  std::array<int, kAnswers - 1> w{};
  for (int k = 0; k < kAnswers - 1; ++k) {
    w[At(k)] = RandomInt(rng, 0, 99);
    if ((shown & Bit(wrong[At(k)])) == 0) w[At(k)] = 0;
  }
  const int total = w[0] + w[1] + w[2];
  AudienceVotes votes;
  votes.knew = Knows(level, rng);
  std::array<int, kAnswers>& v = votes.percent;
  if (votes.knew) {
    v[At(correct)] = p;
    for (int k = 0; k < kAnswers - 1; ++k) v[At(wrong[At(k)])] = Rounded(Share(w[At(k)], total) * (100 - p));
  } else {
    const int largest = std::max({w[0], w[1], w[2]});
    // Staying below the largest wrong weight keeps the correct answer from leading when the
    // audience does not know. Weights 50, 30, 0 with raw 20 give it 20 percent against 50 and 30.
    const int raw = largest > 0 ? RandomInt(rng, 0, largest - 1) : 0;
    v[At(correct)] = Rounded(Share(raw, total + raw) * 100);
    for (int k = 0; k < kAnswers - 1; ++k) v[At(wrong[At(k)])] = Rounded(Share(w[At(k)], total + raw) * 100);
  }
  // Rounding leaves the sum a point or two off 100.
  int sum = v[0] + v[1] + v[2] + v[3];
  // Missing points go to a wrong answer still visible, so a hidden one gains none. When all
  // weights are 0 it takes the entire remainder.
  int remaining = wrong[1];
  for (int a : wrong)
    if (shown != kAllAnswers && (shown & Bit(a)) != 0) remaining = a;
  for (; sum < 100; ++sum) ++v[At(remaining)];
  for (; sum > 100; --sum) {
    int from = correct;
    for (int a : wrong) {
      if (v[At(a)] > 0) {
        from = a;
        break;
      }
    }
    --v[At(from)];
  }
  return votes;
}

QString FriendPhrase(int t) {
  if (t < 40) return QStringLiteral("Nie wiem, postaw na");
  if (t < 55) return QStringLiteral("Być może");
  if (t < 70) return QStringLiteral("Wydaje mi się że");
  if (t < 85) return QStringLiteral("Niewykluczone że");
  return QStringLiteral("Na pewno");
}

FriendAdvice PhoneFriend(int level, int correct, AnswerMask shown, Random& rng) {
  FriendAdvice advice;
  advice.knew = Knows(level, rng);
  if (advice.knew) {
    advice.answer = correct;
  } else {
    const std::array<int, kAnswers - 1> wrong = WrongAnswers(correct);
    if (shown == kAllAnswers) {
      advice.answer = wrong[At(RandomInt(rng, 0, kAnswers - 2))];
    } else {
      // After halving one wrong answer is left visible, and the friend names that one.
      for (int a : wrong)
        if ((shown & Bit(a)) != 0) advice.answer = a;
    }
  }
  // The phrase follows the level's chance and not advice.knew, so wrong advice can sound just as
  // sure.
  advice.phrase = FriendPhrase(NearDraw(KnowingChance(level), rng));
  advice.portrait = kPortraits[At(RandomInt(rng, 0, static_cast<int>(kPortraits.size()) - 1))];
  return advice;
}

AnswerMask DrawPair(Random& rng) {
  static constexpr AnswerMask kPairs[] = {Bit(0) | Bit(1), Bit(0) | Bit(2), Bit(0) | Bit(3),
                                          Bit(1) | Bit(2), Bit(1) | Bit(3), Bit(2) | Bit(3)};
  return kPairs[RandomInt(rng, 0, 5)];
}

int PictureSizeDigit(int width) { return width <= 800 ? 1 : width <= 1024 ? 2 : width <= 1152 ? 3 : 4; }

QStringList PictureNames() {
  QStringList names{QStringLiteral("mln_pbl"), QStringLiteral("mln_frn"), QStringLiteral("mln_hal"),
                    QStringLiteral("mln_arr"), QStringLiteral("mln_urb")};
  for (int k = 1; k <= 5; ++k) names << QStringLiteral("mln_pr%1").arg(k);
  for (int k : kPortraits) names << QStringLiteral("mln_fr%1").arg(k);
  return names;
}

// Grows by one for each 10 of height: 75 gives 11, 95 gives 13, and from 125 on it stays at 16.
int AnswerPointSize(int height) { return height < 75 ? 10 : std::min(16, 11 + (height - 75) / 10); }

QuizGame::QuizGame(std::vector<Question> ladder) : ladder_(std::move(ladder)) {
  if (ladder_.size() > At(kRungs)) ladder_.resize(At(kRungs));
  // An empty ladder is over at once, since current() needs at least one question.
  if (ladder_.empty()) over_ = true;
}

// After a win level_ is one past the ladder, and the clamp then gives the last question.
const Question& QuizGame::current() const {
  return ladder_[At(std::clamp(level_, 1, questions()) - 1)];
}

int QuizGame::HelpsLeft() const {
  return static_cast<int>(std::count(available_.begin(), available_.end(), true));
}

AudienceVotes QuizGame::UseAudience(Random& rng) {
  available_[At(static_cast<int>(Help::Audience))] = false;
  return AskAudience(level_, current().correct, shown_, rng);
}

FriendAdvice QuizGame::UseFriend(Random& rng) {
  available_[At(static_cast<int>(Help::Friend))] = false;
  return PhoneFriend(level_, current().correct, shown_, rng);
}

// Only starts the delay; Halve is then to be called tick by tick until it reports the last one.
bool QuizGame::StartHalving() {
  if (!Available(Help::Halving)) return false;
  available_[At(static_cast<int>(Help::Halving))] = false;
  halvingMs_ = kHalvingFirstMs;
  return true;
}

HalvingTick QuizGame::Halve(Random& rng) {
  HalvingTick tick;
  if (!halving()) return tick;
  // The delay grows only from 5 upwards, as 4 * 1.1 rounds back to 4; 100 goes to 110 and then
  // 121.
  tick.nextMs = Rounded(halvingMs_ * 1.1);
  tick.last = tick.nextMs >= kHalvingLastMs;
  tick.pair = DrawPair(rng);
  // Earlier pairs may miss the correct answer. The last is redrawn until it holds it, which leaves
  // the three such pairs equally likely.
  if (tick.last) {
    while ((tick.pair & Bit(current().correct)) == 0) tick.pair = DrawPair(rng);
    shown_ = tick.pair;
    halvingMs_ = 0;
  } else {
    halvingMs_ = tick.nextMs;
  }
  return tick;
}

Judgement QuizGame::Answer(int answer) {
  Judgement j;
  // Taken before level_ moves on, since current() follows it.
  j.question = current().id;
  j.right = answer == current().correct;
  if (j.right) {
    ++level_;
    shown_ = kAllAnswers;
    // Short of the top finalLevel stays unset, and RowsOf then writes the question's row alone.
    if (level_ > questions()) {
      j.kind = Judgement::Kind::Won;
      j.finalLevel = kWonLevel;
      over_ = true;
    }
  } else {
    j.kind = Judgement::Kind::Wrong;
    j.finalLevel = GuaranteedLevel(level_);
    over_ = true;
  }
  return j;
}

Judgement QuizGame::Resign() {
  Judgement j;
  j.kind = Judgement::Kind::Resigned;
  j.question = current().id;
  // Resigning keeps every question passed: at level 8 the result is 7, where a wrong answer falls
  // back to 6.
  j.finalLevel = level_ - 1;
  over_ = true;
  return j;
}

QList<AttemptRow> RowsOf(const Judgement& judgement, qint64 testId) {
  QList<AttemptRow> rows{{judgement.question, judgement.right, -1}};
  // Tests that finalLevel is set, not that it is nonzero, so a final level of 0 gets its row too.
  // Level 0 is stored as -10 and level 6 as -16, which keeps them apart from the -1 of the
  // question's row.
  if (judgement.finalLevel) rows << AttemptRow{testId, true, -(*judgement.finalLevel + 10.0)};
  return rows;
}

}  // namespace orbik::quiz
