/*
 * Resets the login state and palette but leaves CurrentKind unchanged.
 */
#include "base/session.h"

namespace orbik {

void StartSession(Session& session) {
  session.palette = LoadPalette();
  session.AdminMode = false;
  session.CurrentNick.clear();
}

}  // namespace orbik
