#pragma once
// "GRA": the board game over the ticked tests for one to four players. The
// board with its pawns, the players' seats with the turn marker, the die,
// and a turn paced by timers: the die tumbles, the pawn walks, the player
// answers, the pawn moves on or back. Players of a stored user get a row
// for every answer under the game's attempt number; a game closed before
// its end loses them.
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <array>

#include "base/random.h"
#include "solving/board_game.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace orbik {

class Frame;
class GameDie;
class Tdm;
class To_record;

// The board picture scaled into the widget with the pawns on it.
class BoardView : public QWidget {
  Q_OBJECT
 public:
  BoardView(const board::BoardGame& game, QWidget* parent);
  void SetBoard(const QPixmap& picture);
  // Where the board picture stands in the widget.
  QRect BoardRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& Pawn(const QString& name, int digit);

  const board::BoardGame& game_;
  QPixmap board_;
  QHash<QString, QPixmap> pawns_;  // by file name; null for a missing file
};

class To_game : public QWidget {
  Q_OBJECT
 public:
  // Opens on the solving selection of the frame; chances come from `rng`.
  To_game(Frame& frame, Random& rng, QWidget* parent = nullptr);
  ~To_game() override;

  const board::BoardGame& game() const { return game_; }

  void NewGame();  // "Nowa gra"
  void Throw();    // "Rzut"

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Phase { Waiting, Tumbling, Walking, Asking, Moving };
  void ShowBoard();
  void ShowSeats();
  void SetWaiting(bool waiting);
  void DieTick();
  void StepTick();
  void Ask();
  void EndTurn();
  void ShowEnd();
  void CloseWindow();
  void Interrupt();

  Frame& frame_;
  QWidget* frameWindow_;
  const QMetaObject* frameClass_ = nullptr;
  Tdm& tdm_;
  Random& rng_;
  QStringList tests_;
  bool wholeTest_ = true;
  board::BoardGame game_;
  int board_ = 1;
  Phase phase_ = Phase::Waiting;
  int dieTurns_ = 0;
  bool closing_ = false;

  QLabel* thumbnail_ = nullptr;
  QLabel* boardName_ = nullptr;
  BoardView* view_ = nullptr;
  QListWidget* testList_ = nullptr;
  QPushButton* newGame_ = nullptr;
  std::array<QLabel*, board::kSeats> markers_{};
  std::array<QLabel*, board::kSeats> seatRows_{};
  GameDie* die_ = nullptr;
  QPushButton* throw_ = nullptr;
  QPushButton* records_ = nullptr;
  QPushButton* end_ = nullptr;
  QTimer* dieTimer_ = nullptr;
  QTimer* stepTimer_ = nullptr;
  To_record* recordsWindow_ = nullptr;
};

// "Gra" after the chooser: the waiting window, `CurrentKind`, and the game
// window opened maximised inside the frame.
void OpenBoardGameWindow(Frame& frame);

}  // namespace orbik
