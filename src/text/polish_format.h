#pragma once
// How numbers and dates are shown to the user: the Polish forms, with a
// decimal comma, no grouping of thousands and the short date d.MM.yyyy.
// (The shortest general form of a number is FormatGeneral in
// authoring/numbers.h.)
#include <QDate>
#include <QString>

namespace orbik {

// A fixed number of decimals: 12.5 with 2 -> "12,50".
QString FormatFixed(double value, int decimals);
// The short date: 5 March 2024 -> "5.03.2024"; empty for an invalid date.
QString FormatShortDate(const QDate& date);
// `text` with leading spaces up to `width` characters.
QString PadLeft(const QString& text, int width);

}  // namespace orbik
