#pragma once
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "widgets/ui/frame.h"

namespace orbik {

// "Usuń test" (also the organizer's "Usuń", as a frame service), and the
// solving commands as far as their windows exist.
void WireSolvingCommands(Frame& frame);

// "Usuń test": the deletion chooser, the question, the deletion under the
// waiting window and the closing message, with its windows over `parent`.
// True when the deletion ran (a failure told).
bool RunDeleteTests(Frame& frame, QWidget* parent);

// A solving command up to its solving window: the precondition, the chooser
// (its choice copied into the solving selection; a crossword's one test as
// the selection's only, ticked entry), the quiz show's question check and the
// login. True when the solving window is to open.
bool ChooseForSolving(Frame& frame, int kind);

// The windows the solving commands open, as they are built. They show the
// waiting window, set `CurrentKind` and open through
// `Frame::OpenSolvingWindow`. A command is wired only once its window is here.
using CommandWindow = std::function<void(Frame&)>;
const std::vector<std::pair<Command, CommandWindow>>& CommandWindows();

}  // namespace orbik
