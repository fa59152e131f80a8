#pragma once
// Polish alphabetical order, used by every sorted list of the program.
#include <QString>

namespace orbik {

// <0, 0, >0 as a sorts before, with or after b in Polish order. Texts that
// the collator holds equal are ordered by their code points, so the order is total.
int PolishCompare(const QString& a, const QString& b);

}  // namespace orbik
