/*
 * Picks a test's editor by its kind: crossword kinds go to a callback in the frame's services, the
 * others to a dialog built and run here.
 */
#include "authoring/ui/editors.h"

#include "authoring/ui/to_newqueststand.h"
#include "widgets/ui/frame.h"

namespace orbik {

bool IsCrosswordKind(int kind) { return kind == 4 || kind == 8; }

bool HasCrosswordEditor(Frame& frame) { return static_cast<bool>(frame.services().crosswordEditor); }

bool OpenTestEditor(Frame& frame, int kind, const QString& name) {
  if (IsCrosswordKind(kind)) {
    if (!HasCrosswordEditor(frame)) return false;
    frame.services().crosswordEditor(name, kind, frame.dialogParent());
    return true;
  }
  // Checked before the window is built, so an unknown kind opens nothing.
  if (kind != 1 && kind != 2 && kind != 16 && kind != 32) return false;
  To_NewQuestStand editor(frame.tdm(), frame.dialogs(), kind, name, frame.dialogParent());
  editor.exec();
  return true;
}

}  // namespace orbik
