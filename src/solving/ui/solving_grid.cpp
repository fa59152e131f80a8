/*
 * Paints the crossword and turns mouse positions into cells and keys into letters. The model tells
 * what each cell is; the widget keeps the typed letters, the highlighted cells, the focus cell and
 * the direction. A click only emits cellClicked, and the receiver answers with ShowWord, which
 * sets the cell that the keys then write to. Letters change through SetLetter, whose letterChanged
 * tells listeners to read typed() again.
 */
#include "solving/ui/solving_grid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "crossword/solving_layout.h"
#include "widgets/ui/fonts.h"

namespace orbik {

using crossword::Cell;
using crossword::kColumns;
using crossword::kRows;

namespace {

// The room of kGridFrameWidth × kGridFrameHeight: the row numbers and the
// column letters before the cells, a margin after them.
constexpr int kCellsX = 46;
constexpr int kCellsY = 34;
constexpr int kLabelPoints = 9;
const QColor kCellBorder(128, 128, 128);

}  // namespace

// The model is kept by reference and must outlive the grid.
SolvingGrid::SolvingGrid(const crossword::Model& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("grid"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the pointer's shape follows the cell under it
}

void SolvingGrid::SetMeasures(int cellSize, int letterPoints) {
  if (cellSize == cellSize_ && letterPoints == letterPoints_) return;
  cellSize_ = cellSize;
  letterPoints_ = letterPoints;
  // The size hint grows with the cell size, so a layout holding the grid has to ask for it again.
  updateGeometry();
  update();
}

void SolvingGrid::SetColours(const CrosswordColours& colours) {
  const QPalette& p = palette();
  blank_ = ToQColor(colours.blank, p);
  word_ = ToQColor(colours.word, p);
  keyword_ = ToQColor(colours.keyword, p);
  active_ = ToQColor(colours.active, p);
  text_ = ToQColor(colours.text, p);
  update();
}

// Columns and rows count from 1. With cellSize_ 20, column 3 of row 2 starts at x = 46 + 2 × 20 =
// 86 and y = 34 + 20 = 54. The side is shorter than the step by kCellGap.
QRect SolvingGrid::CellRect(Cell cell) const {
  const int side = cellSize_ - crossword::kCellGap;
  return {kCellsX + (cell.column - 1) * cellSize_, kCellsY + (cell.row - 1) * cellSize_, side, side};
}

Cell SolvingGrid::CellAt(const QPoint& at) const {
  // Points before the first cell are refused here, because the division rounds toward zero and
  // would put x = 40 in column 1.
  if (cellSize_ <= 0 || at.x() < kCellsX || at.y() < kCellsY) return {};
  const Cell cell{(at.x() - kCellsX) / cellSize_ + 1, (at.y() - kCellsY) / cellSize_ + 1};
  // A point in the gap divides to the number of the cell before it, so the painted rectangle has
  // to contain it too.
  return cell.InGrid() && CellRect(cell).contains(at) ? cell : Cell{};
}

int SolvingGrid::CellsLeft() const { return kCellsX; }
int SolvingGrid::CellsRight() const { return kCellsX + kColumns * cellSize_ - crossword::kCellGap; }

QColor SolvingGrid::CellColour(Cell cell) const {
  if (!model_.HasLetter(cell)) return blank_;
  if (model_.KeyLetterAt(cell) > 0) return keyword_;  // the key word keeps its colour in a highlight
  return highlight_.contains(cell) ? active_ : word_;
}

void SolvingGrid::ShowWord(const QList<Cell>& cells, Cell current, int direction) {
  highlight_ = cells;
  current_ = current;
  direction_ = direction;
  update();
}

void SolvingGrid::ShowSolution() {
  solution_ = true;
  update();
}

QSize SolvingGrid::sizeHint() const {
  return {crossword::kGridFrameWidth + kColumns * cellSize_, crossword::kGridFrameHeight + kRows * cellSize_};
}
QSize SolvingGrid::minimumSizeHint() const { return sizeHint(); }

void SolvingGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont labels = font();
  labels.setPointSize(kLabelPoints);
  p.setFont(labels);
  p.setPen(text_);
  for (int c = 1; c <= kColumns; ++c) {
    const QRect r = CellRect({c, 1});
    p.drawText(QRect(r.left(), 0, r.width(), kCellsY - 4), Qt::AlignHCenter | Qt::AlignBottom,
               QString(crossword::ColumnLetter(c)));
  }
  for (int row = 1; row <= kRows; ++row) {
    const QRect r = CellRect({1, row});
    p.drawText(QRect(0, r.top(), kCellsX - 6, r.height()), Qt::AlignRight | Qt::AlignVCenter, QString::number(row));
  }
  QFont letters = font();
  letters.setPointSize(letterPoints_);
  letters.setBold(true);
  p.setFont(letters);
  for (int row = 1; row <= kRows; ++row) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell cell{c, row};
      const QRect r = CellRect(cell);
      p.fillRect(r, CellColour(cell));
      if (!model_.HasLetter(cell)) continue;
      p.setPen(kCellBorder);
      // A one-pixel pen draws one pixel beyond the given width and height; the shrunken rectangle
      // keeps the border inside the cell.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      const QChar shown = solution_ ? model_.LetterAt(cell) : typed_.At(cell);
      if (!shown.isNull()) {
        p.setPen(text_);
        p.drawText(r, Qt::AlignCenter, QString(shown.toUpper()));
      }
    }
  }
  // Drawn after all cells, so no later fill can cover the frame.
  if (hasFocus() && current_.InGrid()) {
    p.setPen(QPen(text_, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(CellRect(current_).adjusted(1, 1, -1, -1));
  }
}

void SolvingGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void SolvingGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void SolvingGrid::mousePressEvent(QMouseEvent* event) {
  const Cell cell = CellAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !model_.HasLetter(cell)) return;  // blank cells take no click
  setFocus(Qt::MouseFocusReason);
  emit cellClicked(cell);
}

void SolvingGrid::mouseMoveEvent(QMouseEvent* event) {
  const Cell cell = CellAt(event->position().toPoint());
  if (!cell.InGrid()) {
    unsetCursor();
  } else {
    setCursor(model_.HasLetter(cell) ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
  }
  QWidget::mouseMoveEvent(event);
}

void SolvingGrid::keyPressEvent(QKeyEvent* event) {
  // After the solution is shown the grid can still hold the focus, so keys such as Escape are
  // passed on for the window to handle.
  if (solution_ || !current_.InGrid()) {
    QWidget::keyPressEvent(event);
    return;
  }
  const QString text = event->text();
  // Backspace clears the cell and steps back at once. Delete clears a filled cell and stays, and
  // steps back only from an empty one: on the T of KOT, Backspace ends on O, while Delete needs a
  // second press to get there.
  if (event->key() == Qt::Key_Backspace) {
    SetLetter(current_, QChar());
    MoveTo(model_.Neighbour(current_, direction_, -1));
  } else if (event->key() == Qt::Key_Delete) {
    if (typed_.Has(current_)) {
      SetLetter(current_, QChar());
    } else {
      MoveTo(model_.Neighbour(current_, direction_, -1));
    }
  } else if (text.size() == 1 && crossword::IsAnswerChar(text[0])) {
    SetLetter(current_, text[0].toUpper());
    MoveTo(model_.Neighbour(current_, direction_, 1));
  } else {
    QWidget::keyPressEvent(event);
  }
}

void SolvingGrid::SetLetter(Cell cell, QChar c) {
  // Typing the letter that is already there emits nothing, yet the caller still moves the focus
  // on.
  if (typed_.At(cell) == c) return;
  typed_.Set(cell, c);
  update();
  emit letterChanged(cell);
}

void SolvingGrid::MoveTo(Cell cell) {
  if (!cell.InGrid()) return;  // the word's end: the focus stays
  current_ = cell;
  update();
}

}  // namespace orbik
