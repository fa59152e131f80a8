#pragma once
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace orbik {

class To_main;

// "Usuń test", and the solving and teacher-only results commands as far as
// their windows exist.
void WireSolvingCommands(To_main& main);

// "Usuń test": the deletion chooser, the question, the deletion under the
// waiting window and the closing message.
void RunDeleteTests(To_main& main);

// A solving command up to its solving window: the precondition, the chooser
// (its choice copied into the solving selection; a crossword's one test as
// the selection's only, ticked entry), the quiz show's question check and the
// login. True when the solving window is to open.
bool ChooseForSolving(To_main& main, int kind);

// "Wyniki szczegółowe" and "Wprowadzanie ręczne" up to their windows: the
// precondition, then administrator mode or a teacher's login. True when the
// window may open; a refused user is told with `refusalFirstLine`.
bool TeacherMayEnter(To_main& main, const QString& refusalFirstLine);

// The windows these commands open, by command name ("M1_1" ... "M1_6",
// "M4_4", "M4_20"), as they are built. The solving ones show the waiting
// window, set `CurrentKind` and open through `To_main::OpenSolvingWindow`. A
// command is wired only once its window is here.
using CommandWindow = std::function<void(To_main&)>;
const std::vector<std::pair<QString, CommandWindow>>& CommandWindows();

}  // namespace orbik
