/*
 * Paints a crossword grid from the letters and fills last handed to Show and turns mouse positions
 * into cells. Drawing and hit testing share one layout: cell (column, row) starts at pixel (column
 * * 24, row * 24), and index 0 is the header. Presses and moves both go through CellAt, and moves
 * then pass Hover, which signals only a change of cell.
 */
#include "authoring/ui/editor_grid.h"

#include <QMouseEvent>
#include <QPainter>

namespace orbik {

using crossword::Cell;
using crossword::kColumns;
using crossword::kRows;

namespace {

constexpr int kCell = 24;  // a cell's side; the header row and column are as wide

}  // namespace

EditorGrid::EditorGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("grid"));
  // Without tracking, Qt sends move events only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(sizeHint());
  fills_.fill(palette().color(QPalette::Button));
}

// The extra pixel holds the right and bottom lines, which drawRect puts just outside the cell: 21
// * 24 + 1 = 505 wide, 16 * 24 + 1 = 385 high.
QSize EditorGrid::sizeHint() const { return {(kColumns + 1) * kCell + 1, (kRows + 1) * kCell + 1}; }

void EditorGrid::Show(const crossword::Letters& letters, const Fills& fills) {
  letters_ = letters;
  fills_ = fills;
  update();
}

QRect EditorGrid::CellRect(Cell cell) const { return {cell.column * kCell, cell.row * kCell, kCell, kCell}; }

Cell EditorGrid::CellAt(QPoint point) const {
  if (point.x() < 0 || point.y() < 0) return {};
  // Point (50, 30) gives column 2, row 1.
  const Cell cell{point.x() / kCell, point.y() / kCell};
  return cell.InGrid() ? cell : Cell{};
}

void EditorGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  for (int c = 1; c <= kColumns; ++c)
    p.drawText(QRect(c * kCell, 0, kCell, kCell), Qt::AlignCenter, QString(crossword::ColumnLetter(c)));
  for (int r = 1; r <= kRows; ++r) p.drawText(QRect(0, r * kCell, kCell, kCell), Qt::AlignCenter, QString::number(r));
  QFont letterFont = font();
  letterFont.setBold(true);
  letterFont.setPixelSize(kCell * 3 / 5);
  p.setFont(letterFont);
  p.setPen(Qt::black);
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell cell{c, r};
      const QRect rect = CellRect(cell);
      p.fillRect(rect, fills_[FillIndex(cell)]);
      p.drawRect(rect);
      if (letters_.Has(cell)) p.drawText(rect, Qt::AlignCenter, QString(letters_.At(cell)));
    }
  }
}

void EditorGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Cell cell = CellAt(event->position().toPoint());
  if (cell.InGrid()) emit clicked(cell);
}

void EditorGrid::mouseMoveEvent(QMouseEvent* event) { Hover(CellAt(event->position().toPoint())); }

void EditorGrid::leaveEvent(QEvent*) { Hover({}); }

void EditorGrid::Hover(Cell cell) {
  if (cell == hovered_) return;
  hovered_ = cell;
  emit hovered(cell);
}

}  // namespace orbik
