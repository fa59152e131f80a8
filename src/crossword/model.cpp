/*
 * Lays words out on a grid of letters and derives placement rules, clue lines and solving results
 * from that grid and the word list. The constructor fills the letters once and the public methods
 * are const, so a changed word list means a new Model, as Without builds one. Placement runs from
 * IsLegalStart and EndLimit through MaxLength to the answer rows; solving reads the grid's letter
 * runs against a separate set of typed letters. A word that fails Placed keeps its index but fills
 * and blocks no cell.
 */
#include "crossword/model.h"

#include <algorithm>
#include <tuple>

#include "text/textrules.h"

namespace orbik::crossword {

namespace {

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// An entry's lines: one when its clue has no space, else its clue's words
// laid into lines no wider than `maxWidth`, each line holding a word at least.
QStringList WrapEntry(const ClueEntry& e, const TextWidth& widthOf, int maxWidth) {
  if (!widthOf || !e.clue.contains(u' ')) return {e.Line()};
  const QString prefix = e.position + QStringLiteral(" - ");
  // The indent counts characters, not pixels: "D11 - " gives six spaces.
  const QString indent(prefix.size(), u' ');
  QStringList lines;
  QString line = prefix;
  bool hasWord = false;
  // Skipping empty parts folds a run of spaces into one, so a wrapped clue can be shorter than the
  // same clue in Line().
  for (const QString& word : e.clue.split(u' ', Qt::SkipEmptyParts)) {
    const QString candidate = hasWord ? line + u' ' + word : line + word;
    // Without the hasWord test, a first word that is too wide would leave the position alone on a
    // line of its own.
    if (hasWord && widthOf(candidate) > maxWidth) {
      lines << line;
      line = indent + word;
    } else {
      line = candidate;
    }
    hasWord = true;
  }
  lines << line;
  return lines;
}

}  // namespace

QString ShownClue(const QString& clue) {
  QString out = clue;
  for (QChar& c : out)
    if (IsControlChar(c)) c = u' ';
  return out;
}

// The product is taken in 64 bits so that it cannot overflow an int. A list 500 wide at 693 gives
// 346500 / 1000, cut to 346.
int WrapWidth(int listWidth, int thousandths) {
  return static_cast<int>(static_cast<qint64>(listWidth) * thousandths / 1000);
}

Model::Model(int kind, QList<Word> words, QList<KeywordCell> keyRows)
    : kind_(kind), words_(std::move(words)), keyRows_(std::move(keyRows)) {
  Fill();
}

// Words are written in list order, so at a crossing the later word's letter is the last one set.
void Model::Fill() {
  letters_ = Letters();
  for (const Word& w : words_) {
    if (!Placed(w)) continue;
    for (int k = 0; k < w.length(); ++k) letters_.Set(w.CellAt(k), w.answer[k]);
  }
}

int Model::IndexOf(qint64 id) const {
  for (int i = 0; i < words_.size(); ++i)
    if (words_[i].id == id) return i;
  return -1;
}

// The copy's letters are filled anew, so a crossing word keeps the letters it shared with the
// removed one. Indexes after the removed word drop by one, and an index out of range removes
// nothing.
Model Model::Without(int index) const {
  QList<Word> others = words_;
  if (index >= 0 && index < others.size()) others.removeAt(index);
  return Model(kind_, others, keyRows_);
}

QStringList Model::GridLines() const {
  QStringList lines;
  for (int r = 1; r <= kRows; ++r) {
    QString line;
    for (int c = 1; c <= kColumns; ++c) line += HasLetter({c, r}) ? LetterAt({c, r}) : QChar(u'.');
    lines << line;
  }
  return lines;
}

bool Model::Covered(Cell cell, int direction) const {
  return std::any_of(words_.begin(), words_.end(),
                     [&](const Word& w) { return Placed(w) && w.direction == direction && w.OffsetOf(cell) >= 0; });
}

bool Model::EndsAt(Cell cell, int direction) const {
  return std::any_of(words_.begin(), words_.end(),
                     [&](const Word& w) { return Placed(w) && w.direction == direction && w.LastCell() == cell; });
}

// Directions are tested as bits, so one call can ask for a start of either direction.
bool Model::StartsAt(Cell cell, int directions) const {
  return std::any_of(words_.begin(), words_.end(),
                     [&](const Word& w) { return Placed(w) && (w.direction & directions) != 0 && w.start == cell; });
}

bool Model::RowUsed(int row) const {
  return std::any_of(words_.begin(), words_.end(), [&](const Word& w) { return Placed(w) && w.start.row == row; });
}

int Model::WordStartingAt(Cell cell, int direction) const {
  for (int i = 0; i < words_.size(); ++i)
    if (Placed(words_[i]) && words_[i].direction == direction && words_[i].start == cell) return i;
  return -1;
}

// A start is refused where its first letter would join a neighbouring word. If a down word ends in
// row 4 of column 3, an across word cannot start in row 5 of that column, as its letter would
// lengthen the down word. The edge flags skip neighbours that lie off the grid. Crossing a word of
// the other direction is allowed.
bool Model::IsLegalStart(Cell s, int direction) const {
  if (!s.InGrid()) return false;
  const Cell above{s.column, s.row - 1}, below{s.column, s.row + 1};
  const Cell left{s.column - 1, s.row}, right{s.column + 1, s.row};
  const bool top = s.row == 1, bottom = s.row == kRows, first = s.column == 1, last = s.column == kColumns;
  if (direction == kAcross) {
    // A mini crossword takes one word per row, wherever in the row that word starts.
    return !(mini() && RowUsed(s.row)) &&                                  //
           (top || !EndsAt(above, kDown)) &&                               //
           (first || (!EndsAt(left, kAcross) && !EndsAt(left, kDown))) &&  //
           (bottom || !StartsAt(below, kDown)) &&                          //
           (last || !StartsAt(right, kAcross)) &&                          //
           !Covered(s, kAcross) &&                                         //
           (first || !Covered(left, kDown));
  }
  if (direction != kDown || mini()) return false;
  return (top || (!EndsAt(above, kDown) && !EndsAt(above, kAcross))) &&  //
         (first || !EndsAt(left, kAcross)) &&                            //
         (bottom || !StartsAt(below, kDown)) &&                          //
         (last || !StartsAt(right, kAcross | kDown)) &&                  //
         !Covered(s, kDown) &&                                           //
         (top || !Covered(above, kAcross));
}

// Only words starting beyond the start's column (across) or row (down) shorten the limit; those at
// or before it are for IsLegalStart to judge. A word that crosses the path in its middle sets no
// limit, since the two may share a letter.
int Model::EndLimit(Cell s, int direction) const {
  int limit = direction == kAcross ? kColumns : kRows;
  for (const Word& w : words_) {
    if (!Placed(w)) continue;
    const Cell ws = w.start;
    const int n = w.length();
    if (direction == kAcross && ws.column > s.column) {
      // One cell stays empty between two words of a row: with the next word at column 10 the limit
      // is 8, and column 9 is the gap.
      if (w.direction == kAcross && ws.row == s.row) limit = std::min(limit, ws.column - 2);
      // A down word whose last letter lies just above the row, or whose first lies just below it.
      if (w.direction == kDown && (ws.row + n == s.row || ws.row == s.row + 1)) limit = std::min(limit, ws.column - 1);
    } else if (direction == kDown && ws.row > s.row) {
      if (w.direction == kDown && ws.column == s.column) limit = std::min(limit, ws.row - 2);
      // An across word that ends just left of the column or starts just right of it would gain a
      // letter, so the new word stops in the row above it.
      if (w.direction == kAcross && (ws.column + n == s.column || ws.column == s.column + 1))
        limit = std::min(limit, ws.row - 1);
    }
  }
  return limit;
}

// An across start at column 3 with limit 8 gives 8 - 3 + 1 = 6 letters. Whether the start is legal
// is not checked here.
int Model::MaxLength(Cell start, int direction) const {
  if (!start.InGrid()) return 0;
  const int from = direction == kAcross ? start.column : start.row;
  return std::max(0, EndLimit(start, direction) - from + 1);
}

AnswerCells Model::AnswerRowFor(Cell start, int direction) const {
  AnswerCells row;
  row.open = MaxLength(start, direction);
  for (int k = 0; k < row.open; ++k) {
    const Cell cell = start.Step(direction, k);
    row.cells << cell;
    row.letters << LetterAt(cell);
    row.locked << HasLetter(cell);
  }
  return row;
}

// The word is taken out first, otherwise its own letters would count as crossing letters and lock
// every cell. A locked cell keeps the crossing word's letter even where the answer differs, and
// letters past the open stretch are left out.
AnswerCells Model::AnswerRowOf(int index) const {
  if (index < 0 || index >= words_.size()) return {};
  const Word& w = words_[index];
  AnswerCells row = Without(index).AnswerRowFor(w.start, w.direction);
  for (int k = 0; k < row.open && k < w.length(); ++k)
    if (!row.locked[k]) row.letters[k] = w.answer[k];
  return row;
}

// The run follows letters, not a word's length, so it also takes in letters that stand directly
// after the word. It is empty when the first cell has no letter.
QList<Cell> Model::LetterRun(Cell from, int direction) const {
  QList<Cell> run;
  for (Cell c = from; HasLetter(c); c = c.Step(direction)) run << c;
  return run;
}

// The second test is needed because a stored word covers its own start, which makes that cell
// illegal for a new word of the same direction.
bool Model::Clickable(Cell cell, int direction) const {
  return IsLegalStart(cell, direction) || WordStartingAt(cell, direction) >= 0;
}

// Judged by letters alone, without a direction, so a column offered here may still have no rows in
// RowChoices.
QList<int> Model::ColumnChoices() const {
  QList<int> columns;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      const bool emptyAbove = !HasLetter({c, r - 1}), emptyBelow = !HasLetter({c, r + 1});
      const bool freeCell = !HasLetter({c, r}) && emptyAbove && emptyBelow;
      // A filled cell can begin a down word that crosses there, provided the cell below and that
      // cell's two side neighbours are empty.
      const bool letterCell =
          HasLetter({c, r}) && r < kRows && emptyBelow && !HasLetter({c - 1, r + 1}) && !HasLetter({c + 1, r + 1});
      if (freeCell || letterCell) {
        columns << c;
        break;
      }
    }
  }
  return columns;
}

QList<int> Model::RowChoices(int column, int direction) const {
  QList<int> rows;
  for (int r = 1; r <= kRows; ++r)
    if (IsLegalStart({column, r}, direction)) rows << r;
  return rows;
}

// When two rows carry the same number, the first one in the list wins.
Cell Model::KeyCell(int k) const {
  if (k < 1 || k > kKeyLetters) return {};
  for (const KeywordCell& row : keyRows_)
    if (row.Nr == k) return ParsePosition(row.Pozycja);
  return {};
}

int Model::KeyLetterAt(Cell cell) const {
  if (!cell.InGrid()) return 0;
  for (const KeywordCell& row : keyRows_)
    if (row.Nr >= 1 && row.Nr <= kKeyLetters && ParsePosition(row.Pozycja) == cell) return row.Nr;
  return 0;
}

int Model::KeyColumn() const {
  for (const KeywordCell& row : keyRows_) {
    if (row.Nr < 1 || row.Nr > kKeyLetters) continue;
    const Cell cell = ParsePosition(row.Pozycja);
    if (cell.InGrid()) return cell.column;
  }
  return 0;
}

QString Model::KeywordSolution() const {
  QString solution(kKeyLetters, u' ');
  for (int k = 1; k <= kKeyLetters; ++k)
    if (const Cell cell = KeyCell(k); HasLetter(cell)) solution[k - 1] = LetterAt(cell);
  return solution;
}

// Each entry keeps its word's index from before the sort, so a list line can be traced back to
// words().
QList<ClueEntry> Model::ClueEntries() const {
  QList<ClueEntry> entries;
  for (int i = 0; i < words_.size(); ++i) {
    const Word& w = words_[i];
    if (!Placed(w)) continue;
    const bool across = w.direction == kAcross;
    const QString key =
        (across ? QStringLiteral("1") : QStringLiteral("2")) + TwoDigits(across ? w.start.row : w.start.column);
    entries.append({i, w.start, key, PositionString(w.start), ShownClue(w.clue), w.direction});
  }
  // The key and the position sorted as text give this order but for two
  // things the text cannot say: "Ł" comes between "L" and "M", and rows of
  // one column go by their number (2 before 10).
  std::stable_sort(entries.begin(), entries.end(), [](const ClueEntry& a, const ClueEntry& b) {
    const auto order = [](const ClueEntry& e) {
      return e.direction == kAcross ? std::tuple(e.direction, e.start.row, e.start.column)
                                    : std::tuple(e.direction, e.start.column, e.start.row);
    };
    return order(a) < order(b);
  });
  return entries;
}

// Entry numbers point into the sorted list of both directions, not into the block being written. A
// direction without entries still gets its heading.
QList<ClueLine> Model::ClueLines(const TextWidth& widthOf, int maxWidth) const {
  const QList<ClueEntry> entries = ClueEntries();
  QList<ClueLine> lines;
  const auto block = [&](int direction, const QString& heading) {
    lines.append({heading, -1, false});
    for (int i = 0; i < entries.size(); ++i) {
      if (entries[i].direction != direction) continue;
      const QStringList wrapped = WrapEntry(entries[i], widthOf, maxWidth);
      for (int k = 0; k < wrapped.size(); ++k) lines.append({wrapped[k], i, k > 0});
    }
  };
  block(kAcross, kAcrossHeading);
  if (!mini()) block(kDown, kDownHeading);
  return lines;
}

int Model::EntryAt(Cell cell) const {
  const QList<ClueEntry> entries = ClueEntries();
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].start == cell) return i;
  return -1;
}

// With letters left, right and below but none above, a down word begins inside an across word, and
// down is chosen; a letter above as well turns the choice to across. A cell with no letter to its
// right gives down.
int Model::ClickDirection(Cell cell) const {
  if (mini()) return kAcross;
  const auto word = [this](int c, int r) { return HasLetter({c, r}); };
  const int c = cell.column, r = cell.row;
  const bool rightIsWord = c < kColumns && word(c + 1, r);
  const bool across = rightIsWord && (!word(c - 1, r) || word(c, r - 1) || r == kRows || !word(c, r + 1));
  return across ? kAcross : kDown;
}

Cell Model::Neighbour(Cell from, int direction, int step) const {
  const Cell next = from.Step(direction, step);
  return HasLetter(next) ? next : Cell{};
}

// An untyped cell reads as a space, which keeps the later letters in their places.
QString Model::ReadRun(Cell start, int direction, const Letters& typed) const {
  QString read;
  for (const Cell& c : LetterRun(start, direction)) read += typed.Has(c) ? typed.At(c).toUpper() : QChar(u' ');
  return read;
}

bool Model::WordComplete(int index, const Letters& typed) const {
  if (index < 0 || index >= words_.size() || !Placed(words_[index])) return false;
  const QList<Cell> run = LetterRun(words_[index].start, words_[index].direction);
  return std::all_of(run.begin(), run.end(), [&](const Cell& c) { return typed.Has(c); });
}

// The whole run is compared without regard to case, so a run longer or shorter than the answer is
// not right.
bool Model::WordRight(int index, const Letters& typed) const {
  if (index < 0 || index >= words_.size() || !Placed(words_[index])) return false;
  const Word& w = words_[index];
  return ReadRun(w.start, w.direction, typed) == w.answer.toUpper();
}

// Uses the same cells and places as KeywordSolution, so Score can compare the two character by
// character.
QString Model::TypedKeyword(const Letters& typed) const {
  QString keyword(kKeyLetters, u' ');
  for (int k = 1; k <= kKeyLetters; ++k)
    if (const Cell cell = KeyCell(k); HasLetter(cell) && typed.Has(cell)) keyword[k - 1] = typed.At(cell).toUpper();
  return keyword;
}

// Places where the solution has a space are not counted. For a solution with only K, O, T in its
// first places, a typed "KAT" scores 2 of 3, and a typed text that is too short just misses those
// points.
KeywordScore Model::Score(const QString& typedKeyword) const {
  const QString solution = KeywordSolution();
  KeywordScore score;
  for (int k = 0; k < kKeyLetters; ++k) {
    if (solution[k] == u' ') continue;
    ++score.total;
    if (k < typedKeyword.size() && typedKeyword[k].toUpper() == solution[k].toUpper()) ++score.points;
  }
  return score;
}

}  // namespace orbik::crossword
