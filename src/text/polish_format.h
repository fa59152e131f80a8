#pragma once
// Numbers and dates as the user types and sees them: the Polish forms, with
// a decimal comma (a typed point counts as one), no grouping of thousands and
// the short date d.MM.yyyy.
#include <QDate>
#include <QString>

namespace orbik {

inline constexpr QChar kDecimalComma = u',';

// Digits with at most one decimal comma, not starting with it; the empty
// text too (nothing typed yet). A typed point counts as the comma.
bool IsDecimalInput(const QString& text);
// The number a decimal text holds (surrounding spaces ignored); false for an
// empty or malformed text.
bool ParseDecimal(const QString& text, double* value);

// A fixed number of decimals: 12.5 with 2 -> "12,50".
QString FormatFixed(double value, int decimals);
// The shortest general form with at most `digits` significant digits:
// 1 -> "1", 2.5 -> "2,5", 33.333333 with 5 -> "33,333".
QString FormatGeneral(double value, int digits);
// A decimal text cut (not rounded) after the second digit behind its comma:
// "33,339" -> "33,33"; a text without a comma is kept.
QString CutToHundredths(const QString& text);

// The short date: 5 March 2024 -> "5.03.2024"; empty for an invalid date.
QString FormatShortDate(const QDate& date);
// A date as FormatShortDate writes it, read back tolerantly: d.MM.yyyy,
// dd.MM.yyyy, d.M.yyyy and ISO (yyyy-MM-dd); an invalid date for any other text.
QDate ParseShortDate(const QString& text);
// `text` with leading spaces up to `width` characters.
QString PadLeft(const QString& text, int width);

}  // namespace orbik
