#pragma once
// What the package and results file choosers offer.
#include <QString>

namespace orbik {

inline const QString kTestFileFilter = QStringLiteral("Test (*.tst *.TST)");
inline const QString kResultsFileFilter = QStringLiteral("Wynik (*.wnk *.WNK)");

}  // namespace orbik
