#pragma once
// Decimal numbers as the authoring windows take and show them: typed with
// the decimal comma (a point is taken as a comma), shown in the shortest
// general form.
#include <QString>

namespace orbik {

inline constexpr QChar kDecimalComma = u',';

// Digits with at most one decimal comma, not starting with it; the empty
// text too (nothing typed yet). A typed point counts as the comma.
bool IsDecimalInput(const QString& text);
// The number a decimal text holds; false for an empty or malformed text.
bool ParseDecimal(const QString& text, double* value);
// The shortest general form with at most `digits` significant digits and a
// decimal comma: 1 -> "1", 2.5 -> "2,5", 33.333333 -> "33,333".
QString FormatGeneral(double value, int digits);
// A decimal text cut (not rounded) after the second digit behind its comma:
// "33,339" -> "33,33"; a text without a comma is kept.
QString CutToHundredths(const QString& text);

}  // namespace orbik
