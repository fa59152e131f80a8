#pragma once
// The board game without a screen: who plays (the setup's player slots and
// their check), the race itself (throws, the walk along the 50 squares, the
// typed answers, the moves they earn, the end of a turn and of the game),
// the ranking and proposed grade of the end window, the rows a game stores,
// and where on the board a pawn picture stands. The windows only paint this
// and step it by their timers; everything random comes from the generator
// passed in.
#include <QDate>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "base/random.h"
#include "base/store_result.h"
#include "solving/drawing.h"

namespace orbik {

class Tdm;

namespace board {

inline constexpr int kSeats = 4;
inline constexpr int kSquares = 50;
inline constexpr int kFinished = 51;  // a position beyond the last square
inline constexpr int kRowCells = 17;
inline constexpr int kAnswerCells = 2 * kRowCells;
inline constexpr int kNameLength = 20;
inline constexpr int kBoards = 9;
inline constexpr int kMaxQuestions = 10000;

// Pawn colours; 0 is no colour.
enum Colour { kNoColour = 0, kRed = 1, kBlue = 2, kGreen = 3, kYellow = 4 };

// ---- Setup.

struct Slot {
  QString name;         // empty: nobody in this slot
  bool stored = false;  // the name is a stored user's nick
  int colour = kNoColour;
  bool IsPlayer() const { return !name.isEmpty() && colour != kNoColour; }
};
using Slots = std::array<Slot, kSeats>;

inline const QString kNoPlayerMessage = QStringLiteral("Nie zdefiniowano żadnego gracza");
inline const QString kSameColourMessage = QStringLiteral("Pionki nie mogą być w tych samych kolorach.");
inline const QString kSameNameMessage = QStringLiteral("Gracze nie mogą miec takich samych nazw.");
// The first rule the slots break, as the status line says it; empty when
// they may be played. A colour counts in any slot, with or without a name.
QString CheckSlots(const Slots& setup);

// The boards by number 1..9: caption and picture file stem.
struct Board {
  const char* caption;  // UTF-8
  const char* stem;     // "pl_architektura": the picture, with "m" the thumbnail
};
const Board& BoardOf(int number);  // a number outside 1..9 gives board 1
QString BoardCaption(int number);
QString BoardPictureFile(int number);    // "pl_architektura.bmp"
QString BoardThumbnailFile(int number);  // "pl_architekturam.bmp"
QString PawnSampleFile(int colour);      // "pionektlo_red.bmp"

// ---- Questions.

struct BoardQuestion {
  qint64 id = 0;
  QString answer;  // upper case
  double weight = 0;
};
// Upper case letter by letter, the Polish letters to their capitals, so an
// answer reads as its one-character cells show it.
QString UpperAnswer(const QString& text);
// The drawn questions with their right answers; a question without a right
// answer (none marked correct, or an empty one) never matches and is left out.
std::vector<BoardQuestion> LoadBoardQuestions(Tdm& tdm, const DrawnList& drawn);

// How many answer characters a hint shows: a quarter of the length rounded,
// at least one, never more than the answer has.
int HintCount(int answerLength);
// That many distinct positions of the answer (0-based, within the cells),
// each set equally likely.
std::vector<int> HintPositions(const QString& answer, Random& rng);
// The 34 cells read in order, an empty cell as a space, with the spaces
// before and after the words removed.
QString TypedAnswer(const std::array<QChar, kAnswerCells>& cells);

// ---- Play.

struct Player {
  QString name;
  bool stored = false;
  int colour = kNoColour;
  qint64 user = 0;  // the stored user's identifier; 0 for a guest
  int position = 0;  // 0 the start, 1..50 the squares, 51 finished
  int throws = 0;
  int right = 0, wrong = 0;
  double rightPoints = 0, wrongPoints = 0;
  bool active = false;
  int finishOrder = 0;  // when it last reached the finish, for its spot there
  // right / (right + wrong); 0 before any answer.
  double Share() const;
  // The percent the proposed grade is for: right points of all points, 0 with none.
  double Percent() const;
};

enum class EndReason { None, AllFinished, OutOfQuestions };

class BoardGame {
 public:
  explicit BoardGame(std::vector<BoardQuestion> questions = {});

  // Every seat empty, the game not over.
  void Reset();
  // "Nowa gra": the seats reset and filled from the player slots in slot
  // order; `users` gives each slot's stored user (0 for none). The question
  // index and the current seat become 1.
  void Seat(const Slots& setup, const std::array<qint64, kSeats>& users = {});
  void SetAttemptNr(int nr) { attemptNr_ = nr; }

  int seats() const { return seats_; }
  const Player& player(int seat) const { return players_[static_cast<std::size_t>(seat - 1)]; }
  int current() const { return current_; }
  int questionIndex() const { return questionIndex_; }
  int questionCount() const { return static_cast<int>(questions_.size()); }
  const BoardQuestion& question() const { return questions_[static_cast<std::size_t>(questionIndex_ - 1)]; }
  int die() const { return die_; }
  int pending() const { return pending_; }
  bool over() const { return reason_ != EndReason::None; }
  EndReason reason() const { return reason_; }
  int attemptNr() const { return attemptNr_; }
  // A game with players that is neither over nor without a moving pawn.
  bool running() const;

  // Whether the current seat may throw: false, and the game over for want
  // of questions, when the list has none for this turn.
  bool StartTurn();
  // A throw of `value` (1..6) by the current seat: the walk ahead is that
  // many squares.
  void Throw(int value);
  // One square of the walk; false when the walk is done (also on reaching
  // the finish, where the pawn stops).
  bool Advance();
  // Judges the typed answer to the current question: the counts, the points
  // and the move it earns (two squares, one with a hint). True when right.
  bool Answer(const QString& typed, bool hint);
  // One square of the earned move; a step out of 0..51 is not taken, one
  // reaching 51 ends the move. False when the move is done.
  bool Move();
  // The end of the turn: the game is over, or the next active seat plays
  // the next question.
  void EndTurn();

  // The seats in the end window's order.
  std::vector<int> Ranking() const;

 private:
  Player& at(int seat) { return players_[static_cast<std::size_t>(seat - 1)]; }
  void Reach(Player& p, int position);

  std::vector<BoardQuestion> questions_;
  std::array<Player, kSeats> players_{};
  int seats_ = 0;
  int current_ = 1;
  int questionIndex_ = 1;
  int die_ = 0;
  int walk_ = 0;  // squares of the throw still to go
  int pending_ = 0;
  int finishes_ = 0;
  int attemptNr_ = 0;
  EndReason reason_ = EndReason::None;
};

// ---- Results.

// The game's attempt number: the largest stored one + 1.
int NewGameAttemptNr(Tdm& tdm);
// One answer of a stored player as a row of the game's attempt, whole or
// not at all; guests store nothing (an Ok result).
StoreResult StoreAnswer(Tdm& tdm, const Player& player, int attemptNr, qint64 question, bool right, bool wholeTest,
                        const QDate& date);
// An interrupted game: the rows of its attempt number of every seat's user,
// in one unit.
StoreResult DeleteGameRows(Tdm& tdm, const BoardGame& game);

// ---- The board's geometry.

// Points of the 1000-unit frame.
QPoint SquarePoint(int square);  // 1..50
QPoint StartPoint(int seat);     // 1..4
QPoint FinishPoint(int k);       // the k-th pawn beyond the last square, 1..4
// Where a pawn stands: its square, its start spot or its finish spot.
QPoint PawnPoint(const BoardGame& game, int seat);

// The size digit of the game pictures for a window `width` pixels wide.
int PictureSizeDigit(int width);

// A pawn picture placed on the board.
struct PawnPicture {
  QString name;      // "pionek_red", "pionek_rb" ...: without the size digit
  QPoint point;      // in the 1000-unit frame
  std::vector<int> colours;  // of the pawns it shows, in the order of the letters
  int pawns() const { return static_cast<int>(colours.size()); }
  bool operator==(const PawnPicture&) const = default;
};
// The pictures the pawns need now: one for each pawn alone on its place, and
// one combined picture for each square that two, three or four share.
std::vector<PawnPicture> PawnPictures(const BoardGame& game);
// The picture's rectangle on a board picture `boardWidth` pixels wide whose
// top-left corner is at `origin`: 51 units wide, as high as its pawn count
// needs, centred over its point with its bottom edge on it.
QRect PawnRect(const PawnPicture& picture, int boardWidth, QPoint origin = {});
// Height over width of a picture showing `pawns` pawns, as x / 25.
int PawnHeightOver25(int pawns);

}  // namespace board
}  // namespace orbik
