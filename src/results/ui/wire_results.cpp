#include "results/ui/wire_results.h"

#include "widgets/frame.h"

namespace orbik {

void WireResultsCommands(Frame& frame) {
  // Each window wires its command here as it is built.
  (void)frame;
}

}  // namespace orbik
