#pragma once
// The board-game answer: a word written into 34 one-letter boxes in two rows
// of 17. Typing moves on to the next box; the arrows move within a row or
// between the rows.
#include <QList>
#include <QWidget>

class QLineEdit;

namespace orbik {

class LetterBoxes : public QWidget {
  Q_OBJECT
 public:
  explicit LetterBoxes(QWidget* parent = nullptr);

  // The boxes joined, a space for an empty box, outer spaces removed.
  QString Word() const;
  void SetWord(const QString& word);
  void Clear();
  // Box 1..34.
  QLineEdit* box(int i) const { return boxes_[i - 1]; }
  // The box the focus is in, 0 when none.
  int FocusedBox() const;

  // Where the focus goes from box k (1..34).
  static int NextBox(int k);                 // typing: k + 1, 34 to 1
  static int PreviousInRow(int k);           // Backspace, Left: 1 to 17, 18 to 34
  static int NextInRow(int k);               // Right: 17 to 1, 34 to 18
  static int OtherRow(int k);                // Up, Down: k and k + 17
  // The characters a box takes besides letters and digits.
  static bool IsWordChar(QChar c);

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QLineEdit*> boxes_;
};

}  // namespace orbik
