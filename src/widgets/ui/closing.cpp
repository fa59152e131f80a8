/*
 * Puts the closing question to the message window and hands back its answer.
 */
#include "widgets/ui/closing.h"

#include "base/dialogs.h"

namespace orbik {

bool AskCloseUnsaved(Dialogs& dialogs, const QString& caption, const QString& what) {
  return dialogs.Ask(caption, what, QStringLiteral("Czy zamknąć okno bez zapisu?"), QString(), true);
}

}  // namespace orbik
