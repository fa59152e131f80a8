#pragma once
// A sectioned key file ("[SECTION]" lines, then "Key=Value" lines) in code
// page 1250, with section and key names compared without regard to case.
#include <QFileDevice>
#include <QList>
#include <QString>
#include <utility>

namespace orbik {

// A settings file larger than this is not read: its keys read as their
// defaults and it is never written over.
inline constexpr qint64 kMaxIniFileSize = 1024 * 1024;

// Reads one value; a missing file, section or key gives `fallback`, and so
// does a file that cannot be read.
QString IniRead(const QString& path, const QString& section, const QString& key, const QString& fallback);
// Writes values of one section, keeping every other line of the file as it
// was. The new file reaches the disk under a temporary name and then replaces
// the old one, so a crash leaves either the old or the new file, never a part
// of one; a file made new gets `newFile` as its permissions. False when the
// file could not be written, when it exists but could not be read (its
// lines are not known, so it is left as it is), and when a value is no
// one-line text (it holds a line break or another control character).
using IniEntries = QList<std::pair<QString, QString>>;
bool IniWrite(const QString& path, const QString& section, const IniEntries& entries, QFileDevice::Permissions newFile);
bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value,
              QFileDevice::Permissions newFile);

}  // namespace orbik
