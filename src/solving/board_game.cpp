/*
 * Runs the race as a state machine that its caller steps. After Seat, a turn goes through
 * StartTurn, Throw, Advance until it returns false, Answer, Move until it returns false, and
 * EndTurn, which picks the next seat and question. Seats and the question index are 1-based, and
 * each turn uses up one question whoever plays it. The end reason, set by StartTurn or EndTurn,
 * stops the game and decides how Ranking compares players. The drawing functions derive pawn
 * places from the players' positions and keep no state of their own.
 */
#include "solving/board_game.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "store/tdm.h"
#include "text/textrules.h"

namespace orbik::board {
namespace {

constexpr Board kBoardList[kBoards] = {
    {"Architektura", "pl_architektura"}, {"Baśń", "pl_basn"},       {"Czarna", "pl_czarna"},
    {"Egipt", "pl_egipt"},               {"Jaskiniowcy", "pl_jaskiniowcy"}, {"Sport", "pl_sport"},
    {"Świat", "pl_swiat"},               {"Wakacje", "pl_wakacje"}, {"Zoo", "pl_zoo"},
};

// Both colour tables are indexed by colour - 1, so their order must follow the Colour values.
// kNoColour has no entry; Seat admits only slots with a colour.
constexpr const char* kColourNames[] = {"red", "blue", "green", "yellow"};
constexpr char kColourLetters[] = {'r', 'b', 'g', 'y'};

// The squares' points in the 1000-unit frame, square 1 first.
constexpr int kSquarePoints[kSquares][2] = {
    {654, 744}, {578, 740}, {501, 739}, {429, 740}, {352, 744}, {278, 743}, {208, 702}, {198, 623}, {230, 562},
    {291, 519}, {363, 497}, {429, 499}, {502, 511}, {567, 522}, {633, 535}, {710, 542}, {777, 521}, {833, 463},
    {832, 389}, {770, 339}, {695, 328}, {622, 341}, {551, 370}, {482, 395}, {408, 396}, {337, 398}, {269, 436},
    {207, 474}, {135, 483}, {85, 430},  {83, 358},  {127, 299}, {194, 276}, {263, 286}, {335, 296}, {412, 303},
    {490, 305}, {561, 281}, {625, 242}, {664, 180}, {650, 114}, {594, 73},  {517, 55},  {418, 63},  {347, 80},
    {281, 124}, {217, 166}, {154, 209}, {82, 234},  {23, 294},
};

constexpr int kFrameWidth = 1000;
constexpr int kPawnUnits = 51;

}  // namespace

// The checks run in a fixed order, so slots that break several rules report the first one only.
// Names are compared exactly: "Ala" and "ala" count as different.
QString CheckSlots(const Slots& setup) {
  if (std::none_of(setup.begin(), setup.end(), [](const Slot& s) { return s.IsPlayer(); })) return kNoPlayerMessage;
  for (std::size_t i = 0; i < setup.size(); ++i)
    for (std::size_t j = i + 1; j < setup.size(); ++j)
      if (setup[i].colour != kNoColour && setup[i].colour == setup[j].colour) return kSameColourMessage;
  for (std::size_t i = 0; i < setup.size(); ++i)
    for (std::size_t j = i + 1; j < setup.size(); ++j)
      if (!setup[i].name.isEmpty() && setup[i].name == setup[j].name) return kSameNameMessage;
  return {};
}

const Board& BoardOf(int number) { return kBoardList[number >= 1 && number <= kBoards ? number - 1 : 0]; }
QString BoardCaption(int number) { return QString::fromUtf8(BoardOf(number).caption); }
QString BoardPictureFile(int number) { return QString::fromLatin1(BoardOf(number).stem) + QStringLiteral(".bmp"); }
QString BoardThumbnailFile(int number) { return QString::fromLatin1(BoardOf(number).stem) + QStringLiteral("m.bmp"); }
QString PawnSampleFile(int colour) {
  // Clamping makes colour 0 show the red sample and anything above 4 the yellow one.
  return QStringLiteral("pionektlo_") + QString::fromLatin1(kColourNames[std::clamp(colour, 1, kSeats) - 1]) +
         QStringLiteral(".bmp");
}

// Converting each character alone keeps the length, so every letter still fits its own cell.
// QString::toUpper would turn "ß" into "SS" and shift the letters after it.
QString UpperAnswer(const QString& text) {
  QString upper = text;
  for (QChar& c : upper) c = c.toUpper();
  return upper;
}

std::vector<BoardQuestion> LoadBoardQuestions(Tdm& tdm, const DrawnList& drawn) {
  std::vector<BoardQuestion> questions;
  for (const DrawnQuestion& d : drawn) {
    // The limit counts the questions kept, so those skipped for lack of an answer don't use it up.
    if (static_cast<int>(questions.size()) == kMaxQuestions) break;
    const QString answer = UpperAnswer(tdm.questions().GetCorrectAnswerText(d.id));
    if (answer.isEmpty()) continue;
    questions.push_back({d.id, answer, tdm.questions().GetQuestionWeight(d.id)});
  }
  return questions;
}

int HintCount(int answerLength) {
  if (answerLength <= 0) return 0;
  const int h = static_cast<int>(RoundHalfEven(answerLength * 0.25));
  // The lower bound matters for short answers: length 1 gives 0.25, which rounds to 0 and is
  // raised to 1. Length 16 gives 4.
  return std::clamp(h, 1, answerLength);
}

std::vector<int> HintPositions(const QString& answer, Random& rng) {
  // Characters beyond the 34 cells could not be shown, so they are neither counted nor chosen.
  const int length = std::min(static_cast<int>(answer.size()), kAnswerCells);
  std::vector<int> pool(static_cast<std::size_t>(length));
  std::iota(pool.begin(), pool.end(), 0);
  std::vector<int> chosen;
  for (int n = HintCount(length); n > 0; --n) {
    const int i = RandomInt(rng, 0, static_cast<int>(pool.size()) - 1);
    chosen.push_back(pool[static_cast<std::size_t>(i)]);
    // Removing the drawn position keeps it from being drawn twice. The result is in draw order,
    // not sorted. For an empty answer the loop never runs, so no number is drawn from an empty
    // pool.
    pool.erase(pool.begin() + i);
  }
  return chosen;
}

QString TypedAnswer(const std::array<QChar, kAnswerCells>& cells) {
  QString typed;
  // An empty cell between letters must count as a space, or "A", empty, "B" would read as "AB" and
  // not "A B". Letter case is left as typed, and Answer compares exactly, so the cells need to
  // hold capitals.
  for (QChar c : cells) typed += c.isNull() ? QChar(u' ') : c;
  qsizetype from = 0, to = typed.size();
  while (from < to && typed[from] == u' ') ++from;
  while (to > from && typed[to - 1] == u' ') --to;
  return typed.mid(from, to - from);
}

// Share counts answers while Percent weighs them: one right answer of weight 3 and one wrong of
// weight 1 give a share of 0.5 but 75 percent.
double Player::Share() const { return right + wrong == 0 ? 0 : static_cast<double>(right) / (right + wrong); }
double Player::Percent() const {
  const double all = rightPoints + wrongPoints;
  return all > 0 ? rightPoints / all * 100 : 0;
}

BoardGame::BoardGame(std::vector<BoardQuestion> questions) : questions_(std::move(questions)) {
  if (static_cast<int>(questions_.size()) > kMaxQuestions) questions_.resize(kMaxQuestions);
}

// The questions and the attempt number survive a reset; the number stays that of the previous game
// until SetAttemptNr is called.
void BoardGame::Reset() {
  players_ = {};
  seats_ = 0;
  current_ = 1;
  questionIndex_ = 1;
  die_ = walk_ = pending_ = finishes_ = 0;
  reason_ = EndReason::None;
}

void BoardGame::Seat(const Slots& setup, const std::array<qint64, kSeats>& users) {
  Reset();
  for (std::size_t k = 0; k < setup.size(); ++k) {
    if (!setup[k].IsPlayer()) continue;
    // Players are packed without gaps: slots 1 and 3 become seats 1 and 2. The users array is
    // still read by slot, so seat and slot numbers must not be mixed.
    Player& p = players_[static_cast<std::size_t>(seats_++)];
    p.name = setup[k].name;
    // A stored name without an identifier plays as a guest, so a player marked stored has a
    // nonzero user.
    p.stored = setup[k].stored && users[k] != 0;
    p.user = p.stored ? users[k] : 0;
    p.colour = setup[k].colour;
    p.active = true;
  }
}

bool BoardGame::running() const {
  if (seats_ == 0 || over()) return false;
  for (int s = 1; s <= seats_; ++s)
    if (player(s).active) return true;
  return false;
}

bool BoardGame::StartTurn() {
  if (!running()) return false;
  // With no questions at all, the index 1 already exceeds the count and the game ends before the
  // first throw.
  if (questionIndex_ > questionCount()) {
    reason_ = EndReason::OutOfQuestions;
    return false;
  }
  return true;
}

void BoardGame::Throw(int value) {
  die_ = value;
  walk_ = value;
  pending_ = 0;
  ++at(current_).throws;
}

void BoardGame::Reach(Player& p, int position) {
  p.position = position;
  // The counter only grows, so a pawn sent back by a wrong answer gets a later number when it
  // arrives again. Its old number stays while it is away, which is why readers must check the
  // position as well.
  if (position == kFinished) p.finishOrder = ++finishes_;
}

// The result tells whether more squares follow, not whether the pawn moved: a throw of 3 moves it
// three times and returns true, true, false. From square 49 a throw of 5 stops after two steps, at
// the finish.
bool BoardGame::Advance() {
  Player& p = at(current_);
  if (walk_ <= 0 || p.position == kFinished) {
    walk_ = 0;
    return false;
  }
  --walk_;
  Reach(p, p.position + 1);
  if (p.position == kFinished) walk_ = 0;
  return walk_ > 0;
}

// Needs a current question, so StartTurn must have returned true for this turn. The pawn stays put
// here; the signed move is left in pending_ for Move to carry out.
bool BoardGame::Answer(const QString& typed, bool hint) {
  Player& p = at(current_);
  const BoardQuestion& q = question();
  const bool right = typed == q.answer;
  if (right) {
    ++p.right;
    p.rightPoints += q.weight;
    pending_ = hint ? 1 : 2;
  } else {
    ++p.wrong;
    p.wrongPoints += q.weight;
    pending_ = hint ? -1 : -2;
  }
  return right;
}

bool BoardGame::Move() {
  if (pending_ == 0) return false;
  Player& p = at(current_);
  const int step = pending_ > 0 ? 1 : -1;
  const int to = p.position + step;
  // A wrong answer at the start or a right one at the finish moves nothing. From square 1 a move
  // of -2 takes one step to 0, and the next call drops the rest.
  if (to < 0 || to > kFinished) {
    pending_ = 0;
    return false;
  }
  // Subtracting the signed step brings the move towards zero from either side: -2 becomes -1, and
  // 2 becomes 1.
  pending_ -= step;
  Reach(p, to);
  if (to == kFinished) pending_ = 0;
  return pending_ != 0;
}

void BoardGame::EndTurn() {
  walk_ = pending_ = 0;
  const int left = questionCount() - questionIndex_ - 1;
  // Running out of questions is tested before the finish, so the reason is OutOfQuestions even if
  // the last active pawn has just arrived, and Ranking then compares positions.
  if (questionIndex_ >= questionCount() || (current_ == seats_ && left < seats_)) {
    reason_ = EndReason::OutOfQuestions;
    return;
  }
  // A pawn is retired only here, not on arrival, because the answer in the same turn can still
  // send it back.
  if (at(current_).position > kSquares) at(current_).active = false;
  for (int i = 1; i <= seats_; ++i) {
    // The search starts after the current seat and tries that seat last: with three seats, from
    // seat 2 it goes 3, 1, 2. A lone remaining player therefore gets every turn.
    const int seat = (current_ - 1 + i) % seats_ + 1;
    if (player(seat).active) {
      current_ = seat;
      ++questionIndex_;
      return;
    }
  }
  reason_ = EndReason::AllFinished;
}

std::vector<int> BoardGame::Ranking() const {
  std::vector<int> seats(static_cast<std::size_t>(seats_));
  std::iota(seats.begin(), seats.end(), 1);
  const bool finished = reason_ == EndReason::AllFinished;
  // Better first; a tie left after every rule goes to the later seat.
  std::sort(seats.begin(), seats.end(), [this, finished](int a, int b) {
    const Player& x = player(a);
    const Player& y = player(b);
    // When all have finished, positions no longer differ and fewer throws win. In a game cut short
    // the farther pawn leads, and at equal positions more throws rank higher.
    if (finished) {
      if (x.throws != y.throws) return x.throws < y.throws;
    } else {
      if (x.position != y.position) return x.position > y.position;
      if (x.throws != y.throws) return x.throws > y.throws;
    }
    // Share gives 0 to a player without answers instead of dividing zero by zero; a NaN here would
    // break the consistent ordering std::sort requires.
    if (x.Share() != y.Share()) return x.Share() > y.Share();
    return a > b;
  });
  return seats;
}

int NewGameAttemptNr(Tdm& tdm) { return tdm.results().GetMaxAttemptNr() + 1; }

StoreResult StoreAnswer(Tdm& tdm, const Player& player, int attemptNr, qint64 question, bool right, bool wholeTest,
                        const QDate& date) {
  if (!player.stored || player.user == 0) return {};
  return tdm.results().WriteAttempt(player.user, attemptNr, wholeTest, date, {AttemptRow{question, right}}).result;
}

StoreResult DeleteGameRows(Tdm& tdm, const BoardGame& game) {
  QList<QPair<int, qint64>> attempts;
  // Guests have no rows to delete. A game of guests alone returns without calling the store.
  for (int s = 1; s <= game.seats(); ++s)
    if (game.player(s).user != 0) attempts.append({game.attemptNr(), game.player(s).user});
  if (attempts.isEmpty()) return {};
  return tdm.results().DeleteAttempts(attempts);
}

QPoint SquarePoint(int square) {
  const int i = std::clamp(square, 1, kSquares) - 1;
  return {kSquarePoints[i][0], kSquarePoints[i][1]};
}
// Start spots lie in a row 54 units apart, from x 552 for seat 1 to 714 for seat 4.
QPoint StartPoint(int seat) { return {(seat - 1) * 54 + 552, 674}; }
QPoint FinishPoint(int k) { return {22, (k - 1) * 72 + 377}; }

QPoint PawnPoint(const BoardGame& game, int seat) {
  const Player& p = game.player(seat);
  if (p.position == 0) return StartPoint(seat);
  if (p.position <= kSquares) return SquarePoint(p.position);
  // The k-th of the pawns now beyond the last square, by when they came.
  int k = 1;
  for (int s = 1; s <= game.seats(); ++s)
    if (s != seat && game.player(s).position == kFinished && game.player(s).finishOrder < p.finishOrder) ++k;
  // The spot is a rank, not the arrival number itself, since numbers can have gaps: pawns with
  // finishOrder 2 and 5 stand on spots 1 and 2.
  return FinishPoint(k);
}

int PictureSizeDigit(int width) {
  // The bounds are inclusive: a width of 1024 gives 2, while 1025 gives 3.
  if (width <= 800) return 1;
  if (width <= 1024) return 2;
  if (width <= 1152) return 3;
  return 4;
}

std::vector<PawnPicture> PawnPictures(const BoardGame& game) {
  std::vector<PawnPicture> pictures;
  // Index 0 stays empty so that a square's number is its index.
  std::array<std::vector<int>, kSquares + 1> onSquare{};  // the colours on each square
  for (int s = 1; s <= game.seats(); ++s) {
    const Player& p = game.player(s);
    if (p.position >= 1 && p.position <= kSquares) onSquare[static_cast<std::size_t>(p.position)].push_back(p.colour);
  }
  for (int s = 1; s <= game.seats(); ++s) {
    const Player& p = game.player(s);
    // Only squares can be shared; at the start and the finish each pawn has its own spot and keeps
    // its own picture.
    const bool shared = p.position >= 1 && p.position <= kSquares && onSquare[static_cast<std::size_t>(p.position)].size() > 1;
    if (!shared)
      pictures.push_back({QStringLiteral("pionek_") + QString::fromLatin1(kColourNames[p.colour - 1]),
                          PawnPoint(game, s), {p.colour}});
  }
  for (int square = 1; square <= kSquares; ++square) {
    std::vector<int> colours = onSquare[static_cast<std::size_t>(square)];
    if (colours.size() < 2) continue;
    // Sorting makes the name independent of seat order: red and yellow give "pionek_ry" whichever
    // of them sits first.
    std::sort(colours.begin(), colours.end());
    QString name = QStringLiteral("pionek_");
    for (int c : colours) name += QLatin1Char(kColourLetters[c - 1]);
    pictures.push_back({name, SquarePoint(square), colours});
  }
  return pictures;
}

int PawnHeightOver25(int pawns) {
  switch (pawns) {
    case 2: return 37;
    case 3: return 42;
    case 4: return 49;
    // A single pawn takes this ratio, as does any count outside 2 to 4.
    default: return 33;
  }
}

QRect PawnRect(const PawnPicture& picture, int boardWidth, QPoint origin) {
  const double scale = static_cast<double>(boardWidth) / kFrameWidth;
  const int width = static_cast<int>(std::lround(kPawnUnits * scale));
  // The height follows from the rounded width, keeping the proportions at small sizes. On a board
  // 500 wide, one pawn is 26 by 34: 25.5 rounds to 26, and 26 * 33 / 25 is 34.32. On square 1,
  // with the origin at 0, its top-left corner is at (314, 338).
  const int height = static_cast<int>(std::lround(width * PawnHeightOver25(picture.pawns()) / 25.0));
  const int x = origin.x() + static_cast<int>(std::lround(picture.point.x() * scale));
  const int y = origin.y() + static_cast<int>(std::lround(picture.point.y() * scale));
  return {x - width / 2, y - height, width, height};
}

}  // namespace orbik::board
