/*
 * Ties the frame's commands to deleting tests and to solving them. For solving, a wired handler
 * first runs ChooseForSolving and opens the command's window only when that returns true. The
 * chosen tests travel through `frame.variabs()`, since the window function receives nothing but
 * the frame. Deletion is a separate path, with one routine behind both the command and the frame
 * service.
 */
#include "solving/ui/wire_solving.h"

#include <vector>

#include "base/dialogs.h"
#include "base/session.h"
#include "base/store_result.h"
#include "base/variabs.h"
#include "choice/choice.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "solving/quiz_show.h"
#include "solving/ui/to_cross.h"
#include "solving/ui/to_milion.h"
#include "solving/ui/to_game.h"
#include "solving/ui/to_standard.h"
#include "store/tdm.h"
#include "widgets/ui/to_wait.h"

namespace orbik {
namespace {

struct SolvingCommand {
  Command command;
  int kind;
};
// The kind here decides which tests are offered; where a window in CommandWindows takes a kind as
// well, the two must agree, or the window would open for another kind than was chosen.
constexpr SolvingCommand kSolvingCommands[] = {
    {Command::SolveSingle, kind::kSingle},
    {Command::SolveMultiple, kind::kMultiple},
    {Command::SolveCrossword, kind::kCrossword},
    {Command::SolveMiniCrossword, kind::kMiniCrossword},
    {Command::SolveQuizShow, kind::kQuizShow},
    {Command::SolveBoardGame, kind::kBoardGame},
};

// A command without an entry gives an empty function, which WireSolvingCommands tests as false and
// leaves unwired.
CommandWindow WindowFor(Command command) {
  for (const auto& [c, window] : CommandWindows())
    if (c == command) return window;
  return {};
}

}  // namespace

const std::vector<std::pair<Command, CommandWindow>>& CommandWindows() {
  // The solving windows come with their own work.
  static const std::vector<std::pair<Command, CommandWindow>> windows = {
      {Command::SolveSingle, [](Frame& frame) { OpenStandardWindow(frame, kind::kSingle); }},
      {Command::SolveMultiple, [](Frame& frame) { OpenStandardWindow(frame, kind::kMultiple); }},
      {Command::SolveCrossword, [](Frame& frame) { OpenCrosswordWindow(frame, kind::kCrossword); }},
      {Command::SolveMiniCrossword, [](Frame& frame) { OpenCrosswordWindow(frame, kind::kMiniCrossword); }},
      {Command::SolveQuizShow, [](Frame& frame) { OpenQuizShowWindow(frame); }},
      {Command::SolveBoardGame, [](Frame& frame) { OpenBoardGameWindow(frame); }},
  };
  return windows;
}

bool RunDeleteTests(Frame& frame, QWidget* parent) {
  Tdm& tdm = frame.tdm();
  Dialogs& dialogs = frame.dialogs();
  if (tdm.tests().CountTests(kind::kAll) == 0) {
    dialogs.Inform(QStringLiteral("Do bazy nie wprowadzono testów."));
    return false;
  }
  QStringList names;
  {
    // The chooser lives only in this block, so it is gone before the question appears; the ticked
    // names are copied out first.
    To_CheckTest chooser(tdm, frame.session(), dialogs, kind::kAll, parent);
    if (chooser.exec() != QDialog::Accepted) return false;
    names = chooser.Ticked();
  }
  // Accepting the chooser with nothing ticked ends like a cancel, without a question.
  if (names.isEmpty()) return false;
  const qsizetype n = names.size();
  if (!dialogs.Ask(kDefaultCaption, QStringLiteral("Ilość testów do usuniecia: ") + QString::number(n),
                   n == 1 ? QStringLiteral("Czy na pewno chcesz go usunąć ?")
                          : QStringLiteral("Czy na pewno chcesz je usunąć ?"),
                   QString(), true))
    return false;
  StoreResult deleted;
  {
    // The guard ends with this block, before any message is shown. The loop does not stop at a
    // failure: if the second of three deletions fails, the third is still tried.
    WaitGuard wait(parent);
    for (const QString& name : names) deleted.Keep(tdm.tests().DeleteTest(name));
  }
  // A test that could not be deleted stays whole; success is never claimed
  // for it, and one failure is told however many tests failed.
  if (!ReportStoreFailure(dialogs, deleted)) return true;
  dialogs.Inform(n == 1 ? QStringLiteral("Test usunięty.") : QStringLiteral("Testy usunięte."));
  return true;
}

bool ChooseForSolving(Frame& frame, int kind) {
  Tdm& tdm = frame.tdm();
  Dialogs& dialogs = frame.dialogs();
  if (tdm.tests().CountTests(kind) == 0) {
    dialogs.Inform2(QStringLiteral("Do bazy nie wprowadzono testów"), NoTestsOfKindLine(kind));
    return false;
  }
  // A crossword is solved from a single test, so it has its own chooser, where an empty name means
  // that nothing was chosen.
  if (kind == kind::kCrossword || kind == kind::kMiniCrossword) {
    const QString name = To_CheckTestOne::Choose(tdm, frame.session(), kind, 1, frame.dialogParent());
    if (name.isEmpty()) return false;
    // Assigning the whole list drops whatever an earlier choice left in it.
    frame.variabs().NTest = {{name, true}};
  } else {
    To_CheckTestRozw chooser(tdm, frame.session(), dialogs, kind, frame.dialogParent());
    if (chooser.exec() != QDialog::Accepted) return false;
    // The selection is written before the question check and the login, so it stays changed even
    // if one of them refuses; only the return value says whether to open the window.
    chooser.CopyTo(frame.variabs());
    // The sum depends on the ticked tests and the rules setting; exactly `kQuizShowQuestions` is
    // enough, one fewer is refused.
    if (kind == kind::kQuizShow &&
        QuizShowQuestionSum(tdm, chooser.Ticked(), chooser.ByRules()) < kQuizShowQuestions) {
      quiz::TellTooFewQuestions(dialogs);
      return false;
    }
    if (kind == kind::kBoardGame) return true;  // the board game asks for no login
  }
  return To_log::Login(frame, To_log::Mode::Solving);
}

void WireSolvingCommands(Frame& frame) {
  // The parent is asked for when the command runs, not when it is wired; the service below gets
  // its parent from the caller instead.
  frame.Wire(Command::DeleteTest, [&frame] { RunDeleteTests(frame, frame.dialogParent()); });
  frame.services().deleteTests = [&frame](QWidget* parent) { return RunDeleteTests(frame, parent); };
  for (const SolvingCommand& c : kSolvingCommands) {
    if (const CommandWindow window = WindowFor(c.command)) {
      // The handler runs long after this loop, so it holds copies of the kind and the window
      // function; the frame is held by reference and must outlive it.
      const int kind = c.kind;
      frame.Wire(c.command, [&frame, kind, window] {
        if (ChooseForSolving(frame, kind)) window(frame);
      });
    }
  }
}

}  // namespace orbik
