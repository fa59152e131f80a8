/*
 * Converts grid cells between their three forms, column and row, position text and position
 * number, and prepares answers for storing. Text and numbers that cannot be read become a cell off
 * the grid instead of an error, so callers test InGrid.
 */
#include "crossword/grid.h"

#include <cmath>

namespace orbik::crossword {

QChar ColumnLetter(int column) {
  if (column >= 1 && column <= 12) return QChar(u'A' + column - 1);
  if (column == 13) return QChar(u'Ł');
  // Ł takes 13 outside the A to Z run, so the letters after it are counted from M again.
  if (column >= 14 && column <= kColumns) return QChar(u'M' + column - 14);
  return {};
}

int ColumnOfLetter(QChar letter) {
  const QChar c = letter.toUpper();
  if (c >= u'A' && c <= u'L') return c.unicode() - u'A' + 1;
  if (c == u'Ł') return 13;
  if (c >= u'M' && c <= u'S') return c.unicode() - u'M' + 14;
  return 0;
}

QString PositionString(Cell cell) {
  if (!cell.InGrid()) return {};
  return ColumnLetter(cell.column) + QString::number(cell.row);
}

int PositionNumber(Cell cell) { return cell.column * 100 + cell.row; }

Cell ParsePosition(const QString& text) {
  if (text.size() < 2 || text.size() > 3) return {};
  // A failed toInt gives 0, which is off the grid; "A05" reads as row 5 but fails the spelling
  // comparison below.
  const Cell cell{ColumnOfLetter(text[0]), text.mid(1).toInt()};
  // Only the cell's own spelling: no sign, no leading zero, no spaces.
  return cell.InGrid() && text.mid(1) == QString::number(cell.row) ? cell : Cell{};
}

Cell CellOfNumber(double waga) {
  // Bounds the value before llround and the narrowing to int, which could not hold a huge or
  // non-finite number.
  if (!std::isfinite(waga) || std::fabs(waga) > 1e6) return {};
  const long long n = std::llround(waga);
  return {static_cast<int>(n / 100), static_cast<int>(n % 100)};
}

bool IsAnswerChar(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) return true;
  return QStringView(u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż").contains(c);
}

QString StoredAnswer(const QString& answer) { return answer.toUpper(); }

QString AnswerFromCells(const QStringList& cells) {
  QString word;
  for (const QString& cell : cells) {
    // Cells "k", "o", "", "t" give "KO". A cell holding a space is not empty, so an inner space
    // stays in the word.
    if (cell.isEmpty()) break;
    word += cell.front();
  }
  return StoredAnswer(word.trimmed());
}

int Word::OffsetOf(Cell cell) const {
  if (!LaidOut()) return -1;
  const bool inLine = direction == kAcross ? cell.row == start.row : cell.column == start.column;
  const int offset = direction == kAcross ? cell.column - start.column : cell.row - start.row;
  // For five letters across from D11, F11 gives 2, while I11 would be 5 and gives -1.
  return inLine && offset >= 0 && offset < length() ? offset : -1;
}

}  // namespace orbik::crossword
