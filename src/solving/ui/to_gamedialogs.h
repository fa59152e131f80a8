#pragma once
// The board game's small windows: the hint choice and the question (both
// "PYTANIE"), and the end window "KONIEC GRY".
#include <QDialog>
#include <QList>
#include <array>
#include <vector>

#include "solving/board_game.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace orbik {

class Tdm;

// "Podpowiedź:" "Bez podpowiedzi" or "Z podpowiedzią".
class To_gamehint : public QDialog {
  Q_OBJECT
 public:
  explicit To_gamehint(QWidget* parent = nullptr);
  bool hint() const;

 private:
  QRadioButton* with_;
};

// The question with its picture and two rows of one-letter answer cells.
class To_gamequestion : public QDialog {
  Q_OBJECT
 public:
  // `hint`: the answer's characters at these positions stand in their cells.
  To_gamequestion(Tdm& tdm, qint64 questionId, const QString& answer, const std::vector<int>& hint,
                  QWidget* parent = nullptr);
  // The answer as typed, the cells read in order.
  QString Typed() const;
  QLineEdit* cell(int i) const { return cells_[static_cast<std::size_t>(i)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Focus(int i);

  Tdm& tdm_;
  qint64 questionId_;
  std::array<QLineEdit*, board::kAnswerCells> cells_{};
  int lastCell_ = 0;  // the cell typing goes on in after the picture window
};

// A ranked player's row of the end window.
struct EndRow {
  int colour = 0;
  QString place;    // "1.Ala"
  QString answers;  // "3/1"
  QString points;   // "3/1"
  QString grade;
};

class To_gameend : public QDialog {
  Q_OBJECT
 public:
  To_gameend(bool outOfQuestions, const QList<EndRow>& rows, QWidget* parent = nullptr);
};

// The seat rows' colour for a pawn colour 1..4.
QColor PawnRowColour(int colour);

}  // namespace orbik
