#pragma once
// "NOWA GRA": who plays the board game and on which board. Four player
// slots, each a guest with a typed name or a stored user taken through the
// login window, each with a pawn colour; the board is remembered at once.
#include <QDialog>
#include <array>

#include "solving/board_game.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbik {

class Frame;

class To_NewGame : public QDialog {
  Q_OBJECT
 public:
  explicit To_NewGame(Frame& frame, QWidget* parent = nullptr);

  const board::Slots& players() const { return slots_; }
  int board() const { return board_; }

  // What a click does: on a thumbnail or its caption, on a pawn sample, on "Z bazy".
  void ChooseBoard(int number);
  void ChooseColour(int slot, int colour);  // slot 0..3, colour 1..4
  void TakeFromStore(int slot);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void NameTyped(int slot, const QString& text);
  void ShowBoardChoice();
  void ShowSlot(int slot);
  void Check();

  Frame& frame_;
  board::Slots slots_;
  int board_ = 1;
  std::array<QLabel*, board::kBoards> thumbnails_{};
  std::array<QLabel*, board::kBoards> captions_{};
  std::array<QFrame*, board::kSeats> panels_{};
  std::array<QLineEdit*, board::kSeats> names_{};
  std::array<QLabel*, board::kSeats> surnames_{};
  std::array<std::array<QLabel*, board::kSeats>, board::kSeats> samples_{};  // [slot][colour - 1]
  QLabel* status_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace orbik
