#pragma once
// The crossword grid: 20 columns named A..L, Ł, M..S and 15 rows. A cell is
// named by its position string ("Ł5") and stored as its position number
// (column × 100 + row: 1305); a word is a stored question with its answer,
// laid from its start cell to the right (across) or downwards (down).
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace orbik::crossword {

inline constexpr int kColumns = 20;
inline constexpr int kRows = 15;
// Letters of a crossword's key word, numbered 1..15.
inline constexpr int kKeyLetters = 15;
// The answer row of the editor.
inline constexpr int kAnswerCells = 20;
// Directions as `Pytania`.`Poziom` stores them; as bits they make sets of
// directions (kAcross | kDown).
inline constexpr int kAcross = 1;
inline constexpr int kDown = 2;

struct Cell {
  int column = 0;
  int row = 0;
  bool InGrid() const { return column >= 1 && column <= kColumns && row >= 1 && row <= kRows; }
  // `steps` cells further along `direction` (back for negative steps).
  Cell Step(int direction, int steps = 1) const {
    return direction == kAcross ? Cell{column + steps, row} : Cell{column, row + steps};
  }
  bool operator==(const Cell&) const = default;
};

// "A".."L" for 1..12, "Ł" for 13, "M".."S" for 14..20; a null character
// for a number that names no column.
QChar ColumnLetter(int column);
// The letter upper-cased back to its column; 0 for a character that names
// no column.
int ColumnOfLetter(QChar letter);
// The column letter and the row without leading zeros: "A1", "D11", "Ł5";
// empty for a cell off the grid.
QString PositionString(Cell cell);
// column × 100 + row: D11 is 411, Ł5 is 1305.
int PositionNumber(Cell cell);
// A position string back to its cell (the letter in either case); a cell
// off the grid for a text that names no cell of the grid.
Cell ParsePosition(const QString& text);
// A stored position number back to its cell, in whole numbers: the number
// is rounded once, so 1305 stored as 1304.9999 is still Ł5. The cell may
// lie off the grid (imported data): callers check InGrid.
Cell CellOfNumber(double waga);

// The characters an answer is made of: digits, Latin letters and the
// Polish letters.
bool IsAnswerChar(QChar c);
// A typed answer as it is stored: upper case.
QString StoredAnswer(const QString& answer);
// The answer the editor's cells give: their characters from the first up
// to the first empty cell, outer spaces removed, upper case.
QString AnswerFromCells(const QStringList& cells);

// One word of a crossword, as its question and answer rows hold it.
struct Word {
  qint64 id = 0;      // `ID_Pytania`
  QString clue;       // `Pytania`.`Tresc`
  Cell start;         // from `Waga`
  int direction = 0;  // `Poziom`
  QString answer;     // `Odpowiedzi`.`Tresc`

  int length() const { return static_cast<int>(answer.size()); }
  // A word with a start in the grid, a direction and an answer is laid out;
  // any other (imported data) is left off the grid.
  bool LaidOut() const { return start.InGrid() && (direction == kAcross || direction == kDown) && !answer.isEmpty(); }
  // Its k-th cell (from 0), which may lie past the grid's edge.
  Cell CellAt(int k) const { return start.Step(direction, k); }
  Cell LastCell() const { return CellAt(length() - 1); }
  // Which of its letters lies on `cell` (from 0), -1 when none does.
  int OffsetOf(Cell cell) const;
};

// A character for every cell of the grid; a null character for none.
class Letters {
 public:
  QChar At(Cell cell) const { return cell.InGrid() ? cells_[Index(cell)] : QChar(); }
  bool Has(Cell cell) const { return !At(cell).isNull(); }
  void Set(Cell cell, QChar c) {
    if (cell.InGrid()) cells_[Index(cell)] = c;
  }

 private:
  static size_t Index(Cell cell) { return static_cast<size_t>((cell.row - 1) * kColumns + cell.column - 1); }
  std::array<QChar, kColumns * kRows> cells_{};
};

}  // namespace orbik::crossword
