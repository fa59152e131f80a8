#pragma once
// Opening the question editor of a test by its kind: the standard editor for
// kinds 1, 2, 16 and 32, the crossword editor for kinds 4 and 8 once it has
// registered itself. Until then the crossword kinds are not offered.
#include <QString>
#include <functional>

class QWidget;

namespace orbik {

class Dialogs;
class Tdm;

using TestEditor = std::function<void(Tdm& tdm, Dialogs& dialogs, int kind, const QString& name, QWidget* parent)>;

void SetCrosswordEditor(TestEditor editor);
bool HasCrosswordEditor();
// True when the kind is a crossword kind (4, 8).
bool IsCrosswordKind(int kind);
// Runs the test's editor modally; false when no editor takes the kind.
bool OpenTestEditor(Tdm& tdm, Dialogs& dialogs, int kind, const QString& name, QWidget* parent);

}  // namespace orbik
