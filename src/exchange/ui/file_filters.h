#pragma once
// What the package file choosers offer.
#include <QString>

namespace orbik {

inline const QString kTestFileFilter = QStringLiteral("Test (*.tst *.TST)");

}  // namespace orbik
