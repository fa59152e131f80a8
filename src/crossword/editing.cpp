/*
 * Stores, replaces and deletes the words of a crossword test and keeps its key letters in step
 * with them. InsertWord and SaveWord take a draft along the same path: bring clue and answer to
 * their stored form, refuse a taken clue or position, test the layout against a Model freshly
 * loaded from the store, then write through StoreWord inside a Transaction. The writing functions
 * hand a StoreResult from step to step, so the first failure skips the later writes and the commit
 * and ends in ReportStoreFailure. No state is kept between calls, and a CrosswordTest with id 0
 * makes them store nothing.
 */
#include "crossword/editing.h"

#include <QSet>
#include <algorithm>

#include "base/dialogs.h"
#include "base/store_result.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace orbik::crossword {

namespace {

inline constexpr int kClueChars = 255;

// "1 literę", "3 litery", "5 liter", "22 litery".
QString LetterCount(int n) {
  const int tens = n % 100, ones = n % 10;
  // Exactly 1 has its own form; otherwise the last digit decides, except that 12 to 14 take the
  // last form: 22 gives "litery", while 12 and 21 give "liter".
  const char* word = n == 1 ? "literę" : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "litery" : "liter";
  return QString::number(n) + u' ' + QString::fromUtf8(word);
}

void ClueTaken(Dialogs& dialogs) {
  dialogs.Inform2(QStringLiteral("Pytanie o podanej treści "), QStringLiteral("jest już zawarte w teście"));
}

void PositionTaken(Dialogs& dialogs) { dialogs.Inform(QStringLiteral("Pozycja jest już zajęta.")); }

// Tells why the layout of the other words `others` does not take the word,
// and refuses; the editor's choices never offer such a word, orbik-cli may.
bool LayoutRefuses(Dialogs& dialogs, const Model& others, const WordDraft& d, const QString& answer) {
  const QString at = PositionString(d.start);
  if (others.mini() && d.direction != kAcross) {
    dialogs.Inform(QStringLiteral("W mini krzyżówce wyrazy biegną tylko poziomo."));
    return true;
  }
  if (others.mini() && others.RowUsed(d.start.row)) {
    dialogs.Inform(QStringLiteral("W wierszu %1 jest już wyraz.").arg(d.start.row));
    return true;
  }
  if (!others.IsLegalStart(d.start, d.direction)) {
    dialogs.Inform((d.direction == kAcross ? QStringLiteral("Wyraz poziomy") : QStringLiteral("Wyraz pionowy")) +
                   QStringLiteral(" nie może zaczynać się w polu ") + at + u'.');
    return true;
  }
  const int room = others.MaxLength(d.start, d.direction);
  if (answer.size() > room) {
    dialogs.Inform(QStringLiteral("Wyraz zaczynający się w polu %1 może mieć najwyżej %2.").arg(at, LetterCount(room)));
    return true;
  }
  for (int k = 0; k < answer.size(); ++k) {
    const Cell cell = d.start.Step(d.direction, k);
    // The answer arrives upper-cased by StoredAnswer, so folding the grid's letter is enough. A
    // cell without a letter puts no demand on the word.
    if (others.HasLetter(cell) && others.LetterAt(cell).toUpper() != answer[k]) {
      dialogs.Inform(
          QStringLiteral("W polu %1 wyraz musi mieć literę %2.").arg(PositionString(cell), others.LetterAt(cell)));
      return true;
    }
  }
  return false;
}

bool AnswerRefuses(Dialogs& dialogs, const QString& answer) {
  if (std::all_of(answer.begin(), answer.end(), IsAnswerChar)) return false;
  dialogs.Inform(QStringLiteral("Odpowiedź może zawierać tylko litery i cyfry."));
  return true;
}

// The question with its answer, and a mini crossword's key letter of the
// row: the row's old key letter goes first, so none points at another word.
StoreValue<qint64> StoreWord(Tdm& tdm, const CrosswordTest& test, const WordDraft& d, const QString& clue,
                             const QString& answer, int keyColumn) {
  const int row = d.start.row;
  StoreValue<qint64> question =
      tdm.questions().InsertQuestion(test.id, d.direction, clue, PositionNumber(d.start), test.mini() ? row : 1);
  // A reference into the returned value: a failure in any later step overwrites the question's own
  // result, so the caller sees it beside the identifier and must check it before using that
  // identifier.
  StoreResult& result = question.result;
  if (result.ok()) result = tdm.questions().InsertAnswer(0, question.value, true, answer).result;
  if (test.mini()) {
    if (result.ok()) result = tdm.questions().DeleteKeywordCells(test.id, row);
    // A word of 5 letters from column 4 covers columns 4 to 8, so key column 8 crosses it and 9
    // does not. Key column 0 crosses no word, as a start in the grid has column 1 or more.
    const bool crossesKey =
        keyColumn >= d.start.column && keyColumn < d.start.column + answer.size() && keyColumn <= kColumns;
    if (result.ok() && crossesKey)
      result = tdm.questions().InsertKeywordCell(test.id, row, PositionString({keyColumn, row}));
  }
  return question;
}

}  // namespace

CrosswordTest FindCrosswordTest(Tdm& tdm, const QString& name) {
  const int kind = tdm.tests().GetTestKind(name);
  if (kind != kind::kCrossword && kind != kind::kMiniCrossword) return {};
  return {tdm.tests().GetTestId(name), name, kind};
}

Model LoadCrossword(Tdm& tdm, const CrosswordTest& test) {
  QList<Word> words;
  QSet<qint64> seen;  // a word has one answer; any further one is not read
  for (const ContentRow& r : tdm.questions().GetQuestionsWithAnswers(test.id)) {
    if (seen.contains(r.ID_Pytania)) continue;
    seen.insert(r.ID_Pytania);
    // Word is filled by position, so swapping its clue and answer fields would still compile and
    // exchange the two texts.
    words.append({r.ID_Pytania, r.PTresc, CellOfNumber(r.Waga), r.Poziom, r.OTresc});
  }
  return Model(test.kind, words, tdm.questions().ListKeywordCells(test.id));
}

QString StoredClue(const QString& clue) { return FitWidth(Trim(clue), kClueChars); }

// The direction must be exactly one of the two; the set kAcross | kDown (3) is refused. The
// answer's characters are not looked at here but in AnswerRefuses.
bool CanStoreWord(const WordDraft& d) {
  return !StoredClue(d.clue).isEmpty() && !d.answer.isEmpty() && (d.direction == kAcross || d.direction == kDown) &&
         d.start.InGrid();
}

qint64 InsertWord(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, const WordDraft& d, int keyColumn) {
  if (test.id == 0 || !CanStoreWord(d)) return 0;
  // The checks and the writes share these stored forms, so a clue that differs from an existing
  // one merely by what StoredClue removes is still found to be taken.
  const QString clue = StoredClue(d.clue);
  const QString answer = StoredAnswer(d.answer);
  if (AnswerRefuses(dialogs, answer)) return 0;
  if (!tdm.questions().IsQuestionTextFree(test.id, clue)) {
    ClueTaken(dialogs);
    return 0;
  }
  if (!tdm.questions().IsQuestionSlotFree(test.id, PositionNumber(d.start), d.direction)) {
    PositionTaken(dialogs);
    return 0;
  }
  if (LayoutRefuses(dialogs, LoadCrossword(tdm, test), d, answer)) return 0;
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kPytania);
  StoreValue<qint64> word;
  // Keeps the identifier in word while its result joins the chain, so a failed answer or key
  // letter also prevents the commit.
  if (result.ok()) result = (word = StoreWord(tdm, test, d, clue, answer, keyColumn)).result;
  if (result.ok()) result = unit.Committed(store_table::kPytania);
  return ReportStoreFailure(dialogs, result) ? word.value : 0;
}

qint64 SaveWord(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, qint64 wordId, const WordDraft& d,
                int keyColumn) {
  if (test.id == 0 || !CanStoreWord(d)) return 0;
  const QuestionRow old = tdm.questions().GetQuestionData(wordId);
  // The identifier must belong to this test, or the deletes below would remove another test's
  // word.
  if (old.ID_Pytania == 0 || old.Test != test.id) return 0;
  const QString clue = StoredClue(d.clue);
  const QString answer = StoredAnswer(d.answer);
  if (AnswerRefuses(dialogs, answer)) return 0;
  if (clue != old.Tresc) {
    const qint64 holder = tdm.questions().GetQuestionId(test.id, clue);
    if (holder != 0 && holder != wordId) {
      ClueTaken(dialogs);
      return 0;
    }
  }
  // The word counts itself when it stays in place: saved again at D11 across, the count is 1 and
  // own is 1, which passes. Moved to a slot another word holds, the count is 1 and own is 0, which
  // is refused.
  const int own = CellOfNumber(old.Waga) == d.start && old.Poziom == d.direction ? 1 : 0;
  if (tdm.questions().CountQuestionsAt(test.id, PositionNumber(d.start), d.direction, d.direction) > own) {
    PositionTaken(dialogs);
    return 0;
  }
  const Model model = LoadCrossword(tdm, test);
  // The old version is taken out of the layout first; otherwise its own letters would clash with a
  // changed answer.
  if (LayoutRefuses(dialogs, model.Without(model.IndexOf(wordId)), d, answer)) return 0;
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kPytania);
  // Saving deletes the old rows and inserts new ones, so callers must go on with the returned
  // identifier instead of wordId.
  if (result.ok()) result = tdm.questions().DeleteAnswers(wordId);
  if (result.ok()) result = tdm.questions().DeleteQuestion(wordId);
  // The new row's key letter goes as the word is stored.
  const Cell oldStart = CellOfNumber(old.Waga);
  // An imported number such as 400 gives row 0, and deleting key cells for number 0 would clear
  // the whole key word, hence the grid check.
  if (result.ok() && test.mini() && oldStart.InGrid())
    result = tdm.questions().DeleteKeywordCells(test.id, oldStart.row);
  StoreValue<qint64> word;
  if (result.ok()) result = (word = StoreWord(tdm, test, d, clue, answer, keyColumn)).result;
  if (result.ok()) result = unit.Committed(store_table::kPytania);
  return ReportStoreFailure(dialogs, result) ? word.value : 0;
}

bool DeleteWord(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, qint64 wordId) {
  if (test.id == 0 || tdm.questions().GetQuestionData(wordId).Test != test.id) return false;
  // Loaded before the deletes, because the word's cells are needed afterwards to find the key
  // letters lying on them.
  const Model model = LoadCrossword(tdm, test);
  const int index = model.IndexOf(wordId);
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kPytania);
  if (result.ok()) result = tdm.questions().DeleteAnswers(wordId);
  if (result.ok()) result = tdm.questions().DeleteQuestion(wordId);
  // The key letters in its cells; rows numbered outside the key word are
  // read by no one (and number 0 would name every row).
  for (const KeywordCell& k : model.keyRows()) {
    if (!result.ok() || index < 0) break;
    // Text that names no cell parses to column 0, row 0, which lies on no word, so OffsetOf gives
    // -1 and the row is left alone. A link on a crossing cell goes even though the other word
    // keeps its letter there.
    if (k.Nr < 1 || k.Nr > kKeyLetters || model.words()[index].OffsetOf(ParsePosition(k.Pozycja)) < 0) continue;
    result = tdm.questions().DeleteKeywordCells(test.id, k.Nr);
  }
  if (result.ok()) result = unit.Committed(store_table::kPytania);
  return ReportStoreFailure(dialogs, result);
}

bool DeleteWordAsked(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, qint64 wordId) {
  const QuestionRow q = tdm.questions().GetQuestionData(wordId);
  // Checked before asking, so nobody confirms a deletion that DeleteWord would then refuse.
  if (test.id == 0 || q.Test != test.id) return false;
  if (!dialogs.Ask(test.name, QStringLiteral("Czy na pewno usunąć pytanie: "),
                   ShownClue(q.Tresc) + QStringLiteral(" ?"), QString(), true))
    return false;
  return DeleteWord(tdm, dialogs, test, wordId);
}

bool LinkKeyLetter(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, int slot, Cell cell) {
  if (test.id == 0 || test.mini() || slot < 1 || slot > kKeyLetters) return false;
  const Model model = LoadCrossword(tdm, test);
  if (!model.HasLetter(cell)) {
    dialogs.Inform(QStringLiteral("W polu %1 nie ma litery.").arg(PositionString(cell)));
    return false;
  }
  const int owner = model.KeyLetterAt(cell);
  // Linking a cell to the slot it already has counts as success and writes nothing.
  if (owner == slot) return true;
  if (owner != 0) {
    dialogs.Inform(QStringLiteral("Pole %1 należy już do hasła.").arg(PositionString(cell)));
    return false;
  }
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kOdpowiedzi);
  // The slot's former link goes first, so linking again moves the key letter instead of adding a
  // second cell to the slot.
  if (result.ok()) result = tdm.questions().DeleteKeywordCells(test.id, slot);
  if (result.ok()) result = tdm.questions().InsertKeywordCell(test.id, slot, PositionString(cell));
  if (result.ok()) result = unit.Committed(store_table::kOdpowiedzi);
  return ReportStoreFailure(dialogs, result);
}

bool UnlinkKeyLetter(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, int slot) {
  // The lower bound matters: slot 0 would delete the key cells of all slots at once.
  if (test.id == 0 || test.mini() || slot < 1 || slot > kKeyLetters) return false;
  return ReportStoreFailure(dialogs, tdm.questions().DeleteKeywordCells(test.id, slot));
}

bool SetKeyColumn(Tdm& tdm, Dialogs& dialogs, const CrosswordTest& test, int column) {
  if (test.id == 0 || !test.mini() || column < 1 || column > kColumns) return false;
  const Model model = LoadCrossword(tdm, test);
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kOdpowiedzi);
  // Number 0 stands for all rows here, so the old key column is cleared whole before the new one
  // is written.
  if (result.ok()) result = tdm.questions().DeleteKeywordCells(test.id, 0);
  // The row serves as the key letter's number: with column 4 and letters in rows 2 and 5, it
  // stores 2 with "D2" and 5 with "D5". A column without letters leaves the key word empty and
  // still succeeds.
  for (int r = 1; r <= kRows && result.ok(); ++r)
    if (model.HasLetter({column, r}))
      result = tdm.questions().InsertKeywordCell(test.id, r, PositionString({column, r}));
  if (result.ok()) result = unit.Committed(store_table::kOdpowiedzi);
  return ReportStoreFailure(dialogs, result);
}

}  // namespace orbik::crossword
