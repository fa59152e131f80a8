#pragma once
// Rows the records table reads.
#include <QDate>
#include <QString>

namespace orbik {

// One attempt of per-question rows at one test, with the weights of the
// whole attempt summed in ten-thousandths.
struct RecordAttempt {
  QString Test;   // the test's name
  int Nr = 0;
  qint64 Uzytk = 0;
  QString Nick;   // "Anonim" for user 0, empty for a user no longer stored
  QDate Data;     // the attempt's latest date
  qint64 WAll = 0, WOk = 0;
  double Percent() const;  // 100 × WOk ÷ WAll, 0 when WAll is not above 0
};

// One attempt row of a crossword (`Cross` > -1) or of a quiz show (`Cross` < -1).
struct RecordAttemptRow {
  QString Test;
  int Nr = 0;
  qint64 Uzytk = 0;
  QString Nick;
  QDate Data;
  double Cross = 0;
};

}  // namespace orbik
