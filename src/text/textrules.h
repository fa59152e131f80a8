#pragma once
// The program's rules for names and numbers shown to the user.
#include <QString>

namespace orbik {

// Removes trailing spaces and control characters.
QString Trim(const QString& text);
// Upper-cases the first character (Polish letters included) and trims.
QString Capitalise(const QString& text);
// Rounds to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long RoundHalfEven(double value);
// Cuts a text to at most `width` characters (the width of a store field).
QString FitWidth(const QString& text, int width);

// "(", ")" and "|" never go into nicks, names or classes: the results file
// separates its fields with "|" and lists show a nick in round brackets.
bool IsForbiddenNameChar(QChar c);
// Drops the forbidden characters and those code page 1250 cannot hold.
QString KeepNameChars(const QString& text);

}  // namespace orbik
