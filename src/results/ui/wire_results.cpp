/*
 * Ties the frame's five results commands to their windows, each built anew and run modally, with a
 * teacher check before the detailed results and the manual entry.
 */
#include "results/ui/wire_results.h"

#include "choice/ui/teacher_gate.h"
#include "results/ui/to_resadd.h"
#include "results/ui/to_resdetail.h"
#include "results/ui/to_resklasa.h"
#include "results/ui/to_resstudent.h"
#include "results/ui/to_restest.h"
#include "widgets/ui/frame.h"

namespace orbik {
namespace {

// A results window is made when its command is chosen and gone when it closes.
template <class Window>
void OpenWindow(Frame& frame) {
  // A local object: exec() blocks until the window closes and the return destroys it, so nothing
  // but saved settings carries over to the next opening.
  Window window(frame, frame.dialogParent());
  window.exec();
}

}  // namespace

void WireResultsCommands(Frame& frame) {
  frame.Wire(Command::TestResults, [&frame] { OpenWindow<To_ResTest>(frame); });
  frame.Wire(Command::ClassResults, [&frame] { OpenWindow<To_ResKlasa>(frame); });
  frame.Wire(Command::StudentResults, [&frame] { OpenWindow<To_ResStudent>(frame); });
  frame.Wire(Command::DetailedResults, [&frame] {
    if (TeacherMayEnter(frame, QStringLiteral("Wyniki szczegółowe mogą oglądać tylko:"))) OpenWindow<TO_ResDetail>(frame);
  });
  frame.Wire(Command::ManualEntry, [&frame] {
    if (!TeacherMayEnter(frame, QStringLiteral("Wyniki wprowadzać mogą tylko:"))) return;
    // Built by hand because its constructor takes the store, session and dialogs instead of the
    // frame that OpenWindow passes.
    To_ResAdd window(frame.tdm(), frame.session(), frame.dialogs(), frame.dialogParent());
    window.exec();
  });
}

}  // namespace orbik
