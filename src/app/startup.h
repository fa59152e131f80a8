#pragma once
// The start-up steps that need no window.
#include <QString>

namespace orbik {

// Copies "orbik.ini" and "grid.ini" from the program folder into the settings
// directory when it lacks them, and "config.cfg" likewise. False when
// "config.cfg" is then still missing: the program cannot go on without it.
bool CopyDefaultSettings(const QString& fromDir, const QString& toDir);
// The program's own resource files: the template store in "data", and
// "config.cfg" and "kom.mln" in the program folder.
bool ResourcesPresent();

}  // namespace orbik
