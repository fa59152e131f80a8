#pragma once
// A tick in a chooser's list of tests, the same in every chooser that ticks.
#include <functional>

class QListWidget;
class QListWidgetItem;

namespace orbik {

// The user ticked or unticked `item`: the details go to it, and when its tick
// needs the test's password (`locked`) the tick shows only once
// `passwordAccepted` says so, never while the prompt is up. `quiet` is set
// while the check mark is changed here, for the chooser's change handler.
void TakeTick(QListWidget* list, QListWidgetItem* item, bool locked, bool& quiet,
              const std::function<bool()>& passwordAccepted);

}  // namespace orbik
