#pragma once
// A sectioned key file ("[SECTION]" lines, then "Key=Value" lines) in code
// page 1250, with section and key names compared without regard to case.
#include <QString>

namespace orbik {

// Reads one value; a missing file, section or key gives `fallback`.
QString IniRead(const QString& path, const QString& section, const QString& key, const QString& fallback);
// Writes one value, keeping every other line of the file as it was. The new
// file reaches the disk under a temporary name and then replaces the old one,
// so a crash leaves either the old or the new file, never a part of one.
// False when the file could not be written, and when the value is no
// one-line text (it holds a line break or another control character): the
// file then stays as it was.
bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace orbik
