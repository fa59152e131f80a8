#include "results/ui/wire_results.h"

#include "results/ui/to_resklasa.h"
#include "results/ui/to_resstudent.h"
#include "results/ui/to_restest.h"
#include "widgets/frame.h"

namespace orbik {

namespace {

// A view is made when its command is chosen and gone when it closes.
template <class View>
void OpenView(Frame& frame) {
  View view(frame, frame.dialogParent());
  view.exec();
}

}  // namespace

void WireResultsCommands(Frame& frame) {
  frame.Wire(Command::TestResults, [&frame] { OpenView<To_ResTest>(frame); });
  frame.Wire(Command::ClassResults, [&frame] { OpenView<To_ResKlasa>(frame); });
  frame.Wire(Command::StudentResults, [&frame] { OpenView<To_ResStudent>(frame); });
}

}  // namespace orbik
