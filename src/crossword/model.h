#pragma once
// The crossword model over a plain list of words and the key word's rows:
// the grid they fill, where a new word may start and how far it may run,
// the editor's answer row and position choices, the key word, the clue
// list, and the solving rules. No widget and no store: the editor, the
// solving window, the printout and orbik-cli all lay a crossword out here.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "crossword/grid.h"
#include "store/rows.h"

namespace orbik::crossword {

// The editor's answer row for a start and a direction: the first `open`
// of its 20 cells are open, each standing for a grid cell of the stretch;
// an open cell that holds a crossing word's letter shows it and is locked.
struct AnswerCells {
  int open = 0;
  QList<Cell> cells;     // the grid cell of each open cell
  QList<QChar> letters;  // what each open cell shows, a null character when empty
  QList<bool> locked;    // the letter is a crossing word's
};

// One entry of the clue list.
struct ClueEntry {
  int word = -1;  // into Model::words()
  Cell start;
  QString key;  // the sort key: "1" and the row, or "2" and the column, in two digits
  QString position;
  QString clue;  // control characters shown as spaces
  int direction = 0;
  // The entry as the list shows it, its sort key dropped: "D11 - " and the clue.
  QString Line() const { return position + QStringLiteral(" - ") + clue; }
};

// One line of the clue list as shown: a heading, an entry's first line or a
// continuation line of a wrapped entry.
struct ClueLine {
  QString text;
  int entry = -1;  // into Model::ClueEntries(); -1 for a heading
  bool continuation = false;
};

inline const QString kAcrossHeading = QStringLiteral("   POZIOMO");
inline const QString kDownHeading = QStringLiteral("   PIONOWO");

// A clue as the list and the editor's questions show it: control
// characters (line breaks) as spaces.
QString ShownClue(const QString& clue);

// The width in pixels of a line as the list's font draws it.
using TextWidth = std::function<int(const QString&)>;
// The wrap factors of the solving window's list, in thousandths of its
// width: 0.693 while solving, 0.77 in review.
inline constexpr int kSolvingWrap = 693;
inline constexpr int kReviewWrap = 770;
// The widest a line may be: the list's width times the factor, rounded down.
int WrapWidth(int listWidth, int thousandths);

// The key-word score: points p of n.
struct KeywordScore {
  int points = 0;
  int total = 0;
  // p / n × 100, 0 for a test without key-word letters.
  double percent() const { return total == 0 ? 0.0 : 100.0 * points / total; }
};

class Model {
 public:
  Model() = default;
  // `kind` 4 (crossword) or 8 (mini crossword); the words in the order
  // `Nr`, `Waga` (for a crossword by start column, then row; for a mini
  // crossword by row); the `Rozw` rows by `Nr`.
  Model(int kind, QList<Word> words, QList<KeywordCell> keyRows);

  int kind() const { return kind_; }
  bool mini() const { return kind_ == kind::kMiniCrossword; }
  const QList<Word>& words() const { return words_; }
  const QList<KeywordCell>& keyRows() const { return keyRows_; }
  // The word with the question `id`, -1 when none.
  int IndexOf(qint64 id) const;
  // The same crossword without word `index`: what the editor lays a shown
  // word out against, so its own start and cells stay open to it.
  Model Without(int index) const;

  // ---- The grid. Words that are not laid out are left off; a word that
  // runs past the grid's edge is cut there.
  QChar LetterAt(Cell cell) const { return letters_.At(cell); }
  bool HasLetter(Cell cell) const { return letters_.Has(cell); }
  const Letters& letters() const { return letters_; }
  // 15 lines of 20 characters, "." for a cell without a letter.
  QStringList GridLines() const;

  // ---- Occupancy.
  bool Covered(Cell cell, int direction) const;
  bool EndsAt(Cell cell, int direction) const;
  // A word of one of `directions` (a set of kAcross, kDown) starts there.
  bool StartsAt(Cell cell, int directions) const;
  // A word starts in the row (mini crossword).
  bool RowUsed(int row) const;
  // The word of `direction` starting at the cell, -1 when none.
  int WordStartingAt(Cell cell, int direction) const;

  // ---- Placing a word.
  bool IsLegalStart(Cell start, int direction) const;
  // The last column (across) or row (down) a word starting there may reach.
  int EndLimit(Cell start, int direction) const;
  // How many letters it may have; 0 when the limit lies before the start.
  int MaxLength(Cell start, int direction) const;
  // The answer row for a new word starting there.
  AnswerCells AnswerRowFor(Cell start, int direction) const;
  // The answer row showing word `index`: laid out against the others, its
  // own letters in the cells no crossing word locks.
  AnswerCells AnswerRowOf(int index) const;
  // The cells holding letters from `from` along `direction` up to the first
  // cell without one or the grid's edge: the stretch the editor shows for a
  // stored word, and the run the solving window highlights and reads.
  QList<Cell> LetterRun(Cell from, int direction) const;
  // A click there does something: a legal start, or a stored word's start.
  bool Clickable(Cell cell, int direction) const;
  // The column choice: every column with a cell that may begin a word.
  QList<int> ColumnChoices() const;
  // The row choice: the rows whose cell in `column` is a legal start.
  QList<int> RowChoices(int column, int direction) const;

  // ---- The key word.
  // The cell key-word letter k (1..15) is linked to; off the grid when none.
  Cell KeyCell(int k) const;
  // The key-word letter a cell is linked to, 0 when none.
  int KeyLetterAt(Cell cell) const;
  // A mini crossword's key column: the column of the first key row; 0 when
  // there is none.
  int KeyColumn() const;
  // 15 characters: character k the letter of the cell linked to key-word
  // letter k, a space where there is none.
  QString KeywordSolution() const;

  // ---- The clue list.
  // The entries in list order: across by row, then column (Ł between L
  // and M); down by column, then row (2 before 10).
  QList<ClueEntry> ClueEntries() const;
  // The lines: "   POZIOMO", the across entries, and for a crossword
  // "   PIONOWO" and the down entries. With a width function, an entry whose
  // clue has spaces is wrapped before a word that would make its line wider
  // than `maxWidth`; continuation lines are indented under the clue.
  QList<ClueLine> ClueLines(const TextWidth& widthOf = {}, int maxWidth = 0) const;
  // The entry starting at the cell in list order (the first of two), -1
  // when none does.
  int EntryAt(Cell cell) const;

  // ---- Solving.
  // The direction a click on the cell chooses.
  int ClickDirection(Cell cell) const;
  // The cell typing moves on to (step 1) or Backspace back to (step -1):
  // off the grid when that cell is off it or holds no letter.
  Cell Neighbour(Cell from, int direction, int step) const;
  // Every cell of the word's run holds a typed character.
  bool WordComplete(int index, const Letters& typed) const;
  // The typed characters of the word's run are its answer.
  bool WordRight(int index, const Letters& typed) const;
  // The typed key word: character k the typed letter of the cell linked to
  // key-word letter k, a space where there is none.
  QString TypedKeyword(const Letters& typed) const;
  // Key-word letters typed as the solution has them, of all there are.
  KeywordScore Score(const QString& typedKeyword) const;

 private:
  // Laid out here: a mini crossword has across words only.
  bool Placed(const Word& w) const { return w.LaidOut() && (!mini() || w.direction == kAcross); }
  void Fill();
  QString ReadRun(Cell start, int direction, const Letters& typed) const;

  int kind_ = kind::kCrossword;
  QList<Word> words_;
  QList<KeywordCell> keyRows_;
  Letters letters_;
};

}  // namespace orbik::crossword
