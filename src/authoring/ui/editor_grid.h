#pragma once
// The crossword editor's grid: 20 × 15 painted cells under their column
// letters and beside their row numbers. It shows the letters and fill
// colours it is given and tells which cell the mouse is over and which was
// clicked; nothing can be typed into it.
#include <QColor>
#include <QWidget>
#include <array>

#include "crossword/grid.h"

namespace orbik {

class EditorGrid : public QWidget {
  Q_OBJECT
 public:
  using Fills = std::array<QColor, crossword::kColumns * crossword::kRows>;

  explicit EditorGrid(QWidget* parent = nullptr);

  // Every cell's letter and fill, then one repaint.
  void Show(const crossword::Letters& letters, const Fills& fills);
  // Where a cell is drawn; the cell under a point (off the grid when none).
  QRect CellRect(crossword::Cell cell) const;
  crossword::Cell CellAt(QPoint point) const;
  QSize sizeHint() const override;

  static size_t FillIndex(crossword::Cell cell) {
    return static_cast<size_t>((cell.row - 1) * crossword::kColumns + cell.column - 1);
  }

 signals:
  void clicked(crossword::Cell cell);
  // The mouse moved onto another cell (off the grid when it left them).
  void hovered(crossword::Cell cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Hover(crossword::Cell cell);

  crossword::Letters letters_;
  Fills fills_;
  crossword::Cell hovered_;
};

}  // namespace orbik
