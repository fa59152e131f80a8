#pragma once
// A solved crossword as the results keep it: one row under the test's
// identifier whose `Cross` holds the key word's percent.
#include <QDate>
#include <QString>

namespace orbik {

class Dialogs;
class Tdm;

// Stores the attempt of a named user (never the anonymous one) under a new
// number taken inside the write: the row whole or nothing. The number used,
// 0 when nothing was stored (a failure is told).
int StoreCrosswordAttempt(Tdm& tdm, Dialogs& dialogs, const QString& nick, qint64 testId, double percent,
                          const QDate& date);

}  // namespace orbik
