#pragma once
// The program's rules for names and numbers shown to the user.
#include <QString>
#include <QStringList>
#include <functional>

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
// Drops the forbidden characters, control characters and those code page
// 1250 cannot hold.
QString KeepNameChars(const QString& text);
// Control characters: U+0000..U+001F and U+007F..U+009F (code page 1250 holds
// five of the latter under bytes it leaves undefined).
bool IsControlChar(QChar c);
// One-line fields (nicks, names, classes, titles, e-mails, test names, level
// texts, section and criterion names, grades, crossword answers, paths) hold
// no control character: a line break in one would end up as a line of a
// settings file or a list. Multi-line fields (question and answer texts,
// descriptions) hold line breaks and tabs, and no other control character.
bool IsOneLineText(const QString& text);
bool IsMultiLineText(const QString& text);
// What a one-line or a multi-line field keeps of typed or pasted text.
QString KeepOneLine(const QString& text);
QString KeepMultiLine(const QString& text);
// A multi-line text shown on one line: every run of control characters
// (line breaks and tabs included) becomes one space, and a run at the very
// beginning goes.
QString OneLine(const QString& text);
// Every run of control characters becomes one space, one at the beginning too.
QString ControlRunsAsSpaces(const QString& text);

// Words laid into lines no wider than `maxWidth` by `widthOf`: the first
// line starts with `first`, each further one with `indent`, and every line
// holds one word at least, however wide.
QStringList WrapWords(const QStringList& words, const QString& first, const QString& indent,
                      const std::function<int(const QString&)>& widthOf, int maxWidth);

}  // namespace orbik
