#include "results/ui/wire_results.h"

#include "choice/ui/teacher_gate.h"
#include "results/ui/to_resadd.h"
#include "results/ui/to_resdetail.h"
#include "widgets/frame.h"

namespace orbik {

void WireResultsCommands(Frame& frame) {
  frame.Wire(Command::DetailedResults, [&frame] {
    if (TeacherMayEnter(frame, QStringLiteral("Wyniki szczegółowe mogą oglądać tylko:")))
      TO_ResDetail(frame, frame.dialogParent()).exec();
  });
  frame.Wire(Command::ManualEntry, [&frame] {
    if (!TeacherMayEnter(frame, QStringLiteral("Wyniki wprowadzać mogą tylko:"))) return;
    To_ResAdd window(frame.tdm(), frame.session(), frame.dialogs(), frame.dialogParent());
    window.exec();
  });
}

}  // namespace orbik
