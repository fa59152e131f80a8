#pragma once
// Texts kept in question, answer and description fields lose their trailing
// control characters (line breaks, tabs); spaces and everything else stay.
#include <QString>

namespace orbik {

// Removes the last character while it is below the space character.
QString ChopTrailingControls(const QString& text);

}  // namespace orbik
