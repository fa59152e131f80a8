#pragma once
// The crossword editor's store actions, shared by the editor window and
// orbik-cli: reading a crossword into its model, "Wstaw", "Zapisz" and
// "Usuń" for a word, and linking the key word. Each checks first and tells
// why it refuses through Dialogs, writes as one unit, and tells a store
// failure once.
#include <QString>

#include "crossword/model.h"

namespace orbik {
class Dialogs;
class Tdm;
}  // namespace orbik

namespace orbik::crossword {

// The test a crossword is edited in.
struct CrosswordTest {
  qint64 id = 0;
  QString name;
  int kind = 0;  // 4 or 8
  bool mini() const { return kind == kind::kMiniCrossword; }
};
// The crossword test of that name; id 0 when there is no test of a
// crossword kind by that name.
CrosswordTest FindCrosswordTest(Tdm& tdm, const QString& name);

// The test's words (in the order `Nr`, `Waga`) and key rows (by `Nr`).
Model LoadCrossword(Tdm& tdm, const CrosswordTest& test);

// A word as the editor's fields hold it.
struct WordDraft {
  QString clue;
  Cell start;
  int direction = kAcross;
  QString answer;
};
// The clue as stored: trailing spaces and line breaks removed, at most 255
// characters.
QString StoredClue(const QString& clue);
// "Wstaw", "Zapisz" and "Usuń" are enabled: a clue, an answer, a direction
// and a start chosen.
bool CanStoreWord(const WordDraft& d);

// "Wstaw": refuses a clue the test has ("Pytanie o podanej treści " / "jest
// już zawarte w teście"), a start and direction a word has ("Pozycja jest
// już zajęta."), and a word the layout does not take: a mini crossword's
// down word or a second word in a row, a start that may not begin a word,
// more letters than the start leaves room for, a letter unlike the crossing
// word's. Stores the question (`Nr` 1, a mini crossword's row), its answer
// and, for a mini crossword whose key column `keyColumn` the word crosses,
// the row's key letter. The new question's identifier, 0 when nothing was
// stored.
qint64 InsertWord(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, const WordDraft& d, int keyColumn);
// "Zapisz": the shown word `wordId` replaced by the draft, with the same
// checks against the other words (its own clue, start and cells stay open
// to it). A mini crossword loses the key letters of the word's old and new
// rows before the new key letter is stored; a crossword's key links stay.
// The identifier of the stored word, 0 when nothing changed.
qint64 SaveWord(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, qint64 wordId, const WordDraft& d,
                int keyColumn);
// "Usuń" once confirmed: the word, its answer and every key link into the
// cells it covered. False when nothing was deleted.
bool DeleteWord(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, qint64 wordId);
// The same, asked first under the test's name ("Czy na pewno usunąć
// pytanie: ", the clue and " ?").
bool DeleteWordAsked(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, qint64 wordId);

// Links key-word letter `slot` (1..15) of a crossword to a cell that holds
// a letter and is linked to no other slot. False when nothing changed.
bool LinkKeyLetter(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, int slot, Cell cell);
// Unlinks key-word letter `slot`.
bool UnlinkKeyLetter(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, int slot);
// A mini crossword's key column: its key rows replaced by one for every row
// whose cell in `column` holds a letter.
bool SetKeyColumn(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, int column);

}  // namespace orbik::crossword
