#pragma once
// Opening the question editor of a test by its kind: the standard editor for
// kinds 1, 2, 16 and 32, the frame's crossword editor for kinds 4 and 8 once
// it is there. Until then the crossword kinds are not offered.
#include <QString>

namespace orbik {

class Frame;

// True when the kind is a crossword kind (4, 8).
bool IsCrosswordKind(int kind);
// True when the crossword kinds can be edited, so offered.
bool HasCrosswordEditor(Frame& frame);
// Runs the test's editor modally; false when no editor takes the kind.
bool OpenTestEditor(Frame& frame, int kind, const QString& name);

}  // namespace orbik
