/*
 * Turns typed decimal text into numbers and back, with every point first made a comma so that both
 * signs follow one path.
 */
#include "authoring/numbers.h"

#include <cmath>

namespace orbik {

namespace {
QString WithComma(QString text) {
  text.replace(u'.', kDecimalComma);
  return text;
}
}  // namespace

bool IsDecimalInput(const QString& typed) {
  const QString text = WithComma(typed);
  int commas = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == kDecimalComma) {
      // "1,2,3" fails at its second comma, ",5" at its first character; "5," passes.
      if (i == 0 || ++commas > 1) return false;
    } else if (c < u'0' || c > u'9') {
      return false;
    }
  }
  return true;
}

bool ParseDecimal(const QString& typed, double* value) {
  const QString text = WithComma(typed.trimmed());
  if (text.isEmpty() || !IsDecimalInput(text)) return false;
  QString c = text;
  c.replace(kDecimalComma, u'.');
  // An unfinished "5," reads as 5. On failure *value is left as it was.
  if (c.endsWith(u'.')) c.chop(1);
  bool ok = false;
  const double v = c.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

QString FormatGeneral(double value, int digits) { return WithComma(QString::number(value, 'g', digits)); }

QString CutToHundredths(const QString& typed) {
  const QString text = WithComma(typed);
  const qsizetype comma = text.indexOf(kDecimalComma);
  // For "33,339" the comma is at 2 with three digits behind it, so left(5) gives "33,33".
  if (comma < 0 || text.size() - comma - 1 <= 2) return text;
  return text.left(comma + 3);
}

}  // namespace orbik
