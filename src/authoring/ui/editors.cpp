#include "authoring/ui/editors.h"

#include "authoring/ui/to_newqueststand.h"

namespace orbik {

namespace {
TestEditor& Crossword() {
  static TestEditor editor;
  return editor;
}
}  // namespace

void SetCrosswordEditor(TestEditor editor) { Crossword() = std::move(editor); }
bool HasCrosswordEditor() { return static_cast<bool>(Crossword()); }
bool IsCrosswordKind(int kind) { return kind == 4 || kind == 8; }

bool OpenTestEditor(Tdm& tdm, Dialogs& dialogs, int kind, const QString& name, QWidget* parent) {
  if (IsCrosswordKind(kind)) {
    if (!HasCrosswordEditor()) return false;
    Crossword()(tdm, dialogs, kind, name, parent);
    return true;
  }
  if (kind != 1 && kind != 2 && kind != 16 && kind != 32) return false;
  To_NewQuestStand editor(tdm, dialogs, kind, name, parent);
  editor.exec();
  return true;
}

}  // namespace orbik
