// crossword, crossword-add, crossword-delete, crossword-key: a crossword
// laid out as the windows show it, and built word by word through the
// editor's own checks and store units.
#include "cli/commands_crossword.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "choice/choice.h"
#include "crossword/editing.h"
#include "store/tdm.h"

namespace orbik::cli {
namespace {

using crossword::Cell;
using crossword::CrosswordTest;

int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

// The crossword test named by the first argument, once its password (for a
// protected test, on standard input) has been given: the editor and the
// solution are open to those who may edit the test. Id 0 after telling why not.
CrosswordTest OpenTest(CliContext& c) {
  const QString& name = c.args.first();
  if (c.tdm.tests().GetTestId(name) == 0) {
    c.dialogs.Inform(QStringLiteral("Nie ma testu o nazwie: ") + name);
    return {};
  }
  const CrosswordTest test = crossword::FindCrosswordTest(c.tdm, name);
  if (test.id == 0) {
    c.dialogs.Inform(QStringLiteral("Test ") + name + QStringLiteral(" nie jest krzyżówką."));
    return {};
  }
  if (!AskTestAccess(c.tdm, c.session, c.dialogs, name, 0)) {
    if (!c.dialogs.told) c.dialogs.Inform(QStringLiteral("Niepoprawne hasło"));
    return {};
  }
  return test;
}

// --at POS as a cell of the grid; off the grid after telling that it is none.
Cell CellOption(CliContext& c) {
  const Cell cell = crossword::ParsePosition(c.Value("at"));
  if (!cell.InGrid()) c.dialogs.Inform(QStringLiteral("Niepoprawna pozycja: ") + c.Value("at"));
  return cell;
}

}  // namespace

int Crossword(CliContext& c) {
  if (c.args.size() != 1) return kExitUsage;
  const CrosswordTest test = OpenTest(c);
  if (test.id == 0) return kExitFailed;
  const crossword::Model model = crossword::LoadCrossword(c.tdm, test);

  QJsonArray words;
  for (const crossword::Word& w : model.words())
    words << QJsonObject{{QStringLiteral("Tresc"), w.clue},
                         {QStringLiteral("Pozycja"), crossword::PositionString(w.start)},
                         {QStringLiteral("Waga"), crossword::PositionNumber(w.start)},
                         {QStringLiteral("Poziom"), w.direction},
                         {QStringLiteral("Odpowiedz"), w.answer}};
  QJsonArray keyRows;
  for (const KeywordCell& k : model.keyRows())
    keyRows << QJsonObject{{QStringLiteral("Nr"), k.Nr}, {QStringLiteral("Pozycja"), k.Pozycja}};
  QJsonArray lines;
  for (const crossword::ClueLine& line : model.ClueLines()) lines << line.text;
  const QJsonObject o{
      {QStringLiteral("Rodzaj"), test.kind}, {QStringLiteral("Siatka"), QJsonArray::fromStringList(model.GridLines())},
      {QStringLiteral("Pytania"), words},    {QStringLiteral("Haslo"), model.KeywordSolution()},
      {QStringLiteral("Rozw"), keyRows},     {QStringLiteral("Lista"), lines}};
  c.out << QJsonDocument(o).toJson(QJsonDocument::Indented);
  return kExitOk;
}

int CrosswordAdd(CliContext& c) {
  if (c.args.size() != 1 || !c.Has("clue") || !c.Has("at") || !c.Has("dir") || !c.Has("answer")) return kExitUsage;
  crossword::WordDraft d;
  d.clue = c.Value("clue");
  d.direction = static_cast<int>(c.Number("dir", crossword::kAcross));
  d.answer = c.Value("answer");
  if (crossword::StoredClue(d.clue).isEmpty() || d.answer.isEmpty()) return kExitUsage;
  const CrosswordTest test = OpenTest(c);
  if (test.id == 0) return kExitFailed;
  d.start = CellOption(c);
  if (!d.start.InGrid()) return kExitFailed;
  // A mini crossword's new word gets its key letter from the key column chosen before.
  const int keyColumn = crossword::LoadCrossword(c.tdm, test).KeyColumn();
  return crossword::InsertWord(c.tdm, c.dialogs, test, d, keyColumn) != 0 ? kExitOk : kExitFailed;
}

// The command line is the confirmation that the editor asks for.
int CrosswordDelete(CliContext& c) {
  if (c.args.size() != 1 || !c.Has("at") || !c.Has("dir")) return kExitUsage;
  const int direction = static_cast<int>(c.Number("dir", crossword::kAcross));
  const CrosswordTest test = OpenTest(c);
  if (test.id == 0) return kExitFailed;
  const Cell start = CellOption(c);
  if (!start.InGrid()) return kExitFailed;
  const crossword::Model model = crossword::LoadCrossword(c.tdm, test);
  const int index = model.WordStartingAt(start, direction);
  if (index < 0)
    return Refuse(c, QStringLiteral("W polu ") + crossword::PositionString(start) +
                         (direction == crossword::kAcross ? QStringLiteral(" nie zaczyna się wyraz poziomy.")
                                                          : QStringLiteral(" nie zaczyna się wyraz pionowy.")));
  return crossword::DeleteWord(c.tdm, c.dialogs, test, model.words()[index].id) ? kExitOk : kExitFailed;
}

int CrosswordKey(CliContext& c) {
  const bool slot = c.Has("slot"), column = c.Has("column");
  if (c.args.size() != 1 || slot == column || (column && c.Has("at"))) return kExitUsage;
  const CrosswordTest test = OpenTest(c);
  if (test.id == 0) return kExitFailed;
  if (column) {
    if (!test.mini()) return Refuse(c, QStringLiteral("Hasło krzyżówki składa się z pól: podaj --slot i --at."));
    const QString letter = c.Value("column");
    const int k = letter.size() == 1 ? crossword::ColumnOfLetter(letter.front()) : 0;
    if (k == 0) return Refuse(c, QStringLiteral("Niepoprawna kolumna: ") + letter);
    return crossword::SetKeyColumn(c.tdm, c.dialogs, test, k) ? kExitOk : kExitFailed;
  }
  if (test.mini()) return Refuse(c, QStringLiteral("Hasło mini krzyżówki to kolumna: podaj --column."));
  const int k = static_cast<int>(c.Number("slot", 0));
  if (!c.Has("at")) return crossword::UnlinkKeyLetter(c.tdm, c.dialogs, test, k) ? kExitOk : kExitFailed;
  const Cell cell = CellOption(c);
  if (!cell.InGrid()) return kExitFailed;
  return crossword::LinkKeyLetter(c.tdm, c.dialogs, test, k, cell) ? kExitOk : kExitFailed;
}

}  // namespace orbik::cli
