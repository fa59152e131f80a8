#pragma once
// The crossword window's grid: 20 × 15 cells painted with column letters
// and row numbers, each cell blank or a word's, key-word cells and the
// highlighted word in their colours. One word cell has the focus; typing
// fills it and moves on along the current direction, Backspace and Delete
// move back. The rules come from the crossword model; the grid paints and
// forwards input.
#include <QList>
#include <QWidget>

#include "base/settings.h"
#include "crossword/model.h"

namespace orbik {

class SolvingGrid : public QWidget {
  Q_OBJECT
 public:
  SolvingGrid(const crossword::Model& model, QWidget* parent = nullptr);

  // Cell size (the gap between cells included) and the letters' point size.
  void SetMeasures(int cellSize, int letterPoints);
  int cellSize() const { return cellSize_; }
  int letterPoints() const { return letterPoints_; }
  void SetColours(const CrosswordColours& colours);

  // Where a cell is painted, and the cell under a point (off the grid when none).
  QRect CellRect(crossword::Cell cell) const;
  crossword::Cell CellAt(const QPoint& at) const;
  // The left edge of the first column and the right edge of the last.
  int CellsLeft() const;
  int CellsRight() const;

  const crossword::Letters& typed() const { return typed_; }
  crossword::Cell current() const { return current_; }
  int direction() const { return direction_; }
  const QList<crossword::Cell>& highlighted() const { return highlight_; }
  // The cell's colour as its kind gives it.
  QColor CellColour(crossword::Cell cell) const;

  // The word being worked on: its cells highlighted, the focus cell and the
  // direction typing moves in.
  void ShowWord(const QList<crossword::Cell>& cells, crossword::Cell current, int direction);
  // The solution letters instead of the typed ones; typing stops.
  void ShowSolution();
  bool showsSolution() const { return solution_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A word cell was clicked.
  void cellClicked(crossword::Cell cell);
  // The typed letter of a cell changed.
  void letterChanged(crossword::Cell cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetLetter(crossword::Cell cell, QChar c);
  void MoveTo(crossword::Cell cell);

  const crossword::Model& model_;
  crossword::Letters typed_;
  QList<crossword::Cell> highlight_;
  crossword::Cell current_;
  int direction_ = crossword::kAcross;
  bool solution_ = false;
  int cellSize_ = 20;
  int letterPoints_ = 9;
  QColor blank_, word_, keyword_, active_, text_;
};

}  // namespace orbik
