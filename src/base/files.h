#pragma once
#include <QString>

namespace orbik {

// Copies a file whole, readable and writable by its owner only: the copy
// appears under its name only once it is complete, replacing any file there.
bool CopyWholeFile(const QString& from, const QString& to);

}  // namespace orbik
