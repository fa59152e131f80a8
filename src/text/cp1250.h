#pragma once
// Code page 1250 (Central European) at the file boundary: every text file the
// program reads or writes (.ini, .tst, .wnk, kom.mln) holds this encoding,
// while the program itself works in Unicode.
#include <QByteArray>
#include <QString>

namespace orbik {

QString FromCp1250(const QByteArray& bytes);
QString FromCp1250(const char* data, qsizetype size);
// Characters that the code page cannot hold become '?'.
QByteArray ToCp1250(const QString& text);
// True when every character of the text has a code page 1250 byte.
bool IsCp1250(const QString& text);
// Removes the characters that code page 1250 cannot hold.
QString KeepCp1250(const QString& text);

}  // namespace orbik
