#include "solving/ui/wire_solving.h"

#include <vector>

#include "app/ui/to_main.h"
#include "base/dialogs.h"
#include "base/session.h"
#include "base/variabs.h"
#include "choice/choice.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "solving/ui/to_standard.h"
#include "store/tdm.h"
#include "widgets/to_wait.h"

namespace orbik {
namespace {

struct SolvingCommand {
  const char* name;
  int kind;
};
constexpr SolvingCommand kSolvingCommands[] = {
    {"M1_1", kind::kSingle},    {"M1_2", kind::kMultiple}, {"M1_3", kind::kCrossword},
    {"M1_4", kind::kMiniCrossword}, {"M1_5", kind::kQuizShow}, {"M1_6", kind::kBoardGame},
};

CommandWindow WindowFor(const QString& command) {
  for (const auto& [name, window] : CommandWindows())
    if (name == command) return window;
  return {};
}

}  // namespace

const std::vector<std::pair<QString, CommandWindow>>& CommandWindows() {
  // The solving windows and the two results windows come with their own work.
  static const std::vector<std::pair<QString, CommandWindow>> windows = {
      {QStringLiteral("M1_1"), [](To_main& main) { OpenStandardWindow(main, kind::kSingle); }},
      {QStringLiteral("M1_2"), [](To_main& main) { OpenStandardWindow(main, kind::kMultiple); }},
  };
  return windows;
}

void RunDeleteTests(To_main& main) {
  Tdm& tdm = main.tdm();
  Dialogs& dialogs = main.dialogs();
  if (tdm.CountTests(kind::kAll) == 0) {
    dialogs.Inform(QStringLiteral("Do bazy nie wprowadzono testów."));
    return;
  }
  QStringList names;
  {
    To_CheckTest chooser(tdm, main.session(), dialogs, kind::kAll, &main);
    if (chooser.exec() != QDialog::Accepted) return;
    names = chooser.Ticked();
  }
  if (names.isEmpty()) return;
  const qsizetype n = names.size();
  if (!dialogs.Ask(kDefaultCaption, QStringLiteral("Ilość testów do usuniecia: ") + QString::number(n),
                   n == 1 ? QStringLiteral("Czy na pewno chcesz go usunąć ?")
                          : QStringLiteral("Czy na pewno chcesz je usunąć ?"),
                   QString(), true))
    return;
  bool deleted = true;
  {
    WaitGuard wait(&main);
    for (const QString& name : names) deleted = tdm.DeleteTest(name) && deleted;
  }
  // A test that could not be deleted stays whole; success is never claimed for it.
  if (!deleted) {
    tdm.WriteFailure(QStringLiteral("TEST"));
    return;
  }
  dialogs.Inform(n == 1 ? QStringLiteral("Test usunięty.") : QStringLiteral("Testy usunięte."));
}

bool ChooseForSolving(To_main& main, int kind) {
  Tdm& tdm = main.tdm();
  Dialogs& dialogs = main.dialogs();
  if (tdm.CountTests(kind) == 0) {
    dialogs.Inform2(QStringLiteral("Do bazy nie wprowadzono testów"), NoTestsOfKindLine(kind));
    return false;
  }
  if (kind == kind::kCrossword || kind == kind::kMiniCrossword) {
    const QString name = To_CheckTestOne::Choose(tdm, main.session(), kind, 1, &main);
    if (name.isEmpty()) return false;
    main.variabs().NTest = {{name, true}};
  } else {
    To_CheckTestRozw chooser(tdm, main.session(), dialogs, kind, &main);
    if (chooser.exec() != QDialog::Accepted) return false;
    chooser.CopyTo(main.variabs());
    if (kind == kind::kQuizShow &&
        QuizShowQuestionSum(tdm, chooser.Ticked(), chooser.ByRules()) < kQuizShowQuestions) {
      dialogs.Inform2(QStringLiteral("Wybrane testy"), QStringLiteral("nie zawierają w sumie ") +
                                                           QString::number(kQuizShowQuestions) +
                                                           QStringLiteral(" pytań"));
      return false;
    }
    if (kind == kind::kBoardGame) return true;  // the board game asks for no login
  }
  return To_log::Login(tdm, main.session(), dialogs, To_log::Mode::Solving, &main);
}

bool TeacherMayEnter(To_main& main, const QString& refusalFirstLine) {
  Tdm& tdm = main.tdm();
  Dialogs& dialogs = main.dialogs();
  if (tdm.CountTests(kind::kSingle) == 0 && tdm.CountTests(kind::kMultiple) == 0) {
    dialogs.Inform2(QStringLiteral("Do bazy nie wprowadzono testów"),
                    QStringLiteral("jednokrotnego i wielokrotnego wyboru"));
    return false;
  }
  Session& session = main.session();
  if (session.AdminMode) return true;
  if (!To_log::Login(tdm, session, dialogs, To_log::Mode::Teacher, &main)) return false;
  if (tdm.GetUserClass(session.CurrentNick) == kTeacherClass) return true;
  dialogs.Ask(QStringLiteral("WYNIKI"), refusalFirstLine, QStringLiteral("Administrator or nauczyciele."), QString(),
              false);
  return false;
}

void WireSolvingCommands(To_main& main) {
  main.Wire(QStringLiteral("M2_3"), [&main] { RunDeleteTests(main); });
  for (const SolvingCommand& c : kSolvingCommands) {
    const QString name = QString::fromLatin1(c.name);
    if (const CommandWindow window = WindowFor(name)) {
      const int kind = c.kind;
      main.Wire(name, [&main, kind, window] {
        if (ChooseForSolving(main, kind)) window(main);
      });
    }
  }
  const std::pair<const char*, const char*> teacherCommands[] = {
      {"M4_4", "Wyniki szczegółowe mogą oglądać tylko:"},
      {"M4_20", "Wyniki wprowadzać mogą tylko:"},
  };
  for (const auto& [command, refusal] : teacherCommands) {
    const QString name = QString::fromLatin1(command);
    if (const CommandWindow window = WindowFor(name)) {
      const QString line = QString::fromUtf8(refusal);
      main.Wire(name, [&main, line, window] {
        if (TeacherMayEnter(main, line)) window(main);
      });
    }
  }
}

}  // namespace orbik
