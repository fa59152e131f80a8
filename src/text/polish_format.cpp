/*
 * Turns numbers and dates into the texts the user sees and reads typed ones back. Both number
 * formatters go through FormatNumber, while reading first unifies point and comma, checks the
 * shape and only then converts.
 */
#include "text/polish_format.h"

#include <cmath>

namespace orbik {
namespace {

QString WithComma(QString text) {
  text.replace(u'.', kDecimalComma);
  return text;
}

// Every number shown goes through here: C-locale digits (no grouping, a
// plain minus) with the decimal comma.
QString FormatNumber(double value, char format, int precision) {
  if (value == 0) value = 0;  // no "-0"
  return WithComma(QString::number(value, format, precision));
}

}  // namespace

bool IsDecimalInput(const QString& typed) {
  const QString text = WithComma(typed);
  int commas = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == kDecimalComma) {
      // The count rises only past the first position, so "1,2,3" fails at its second comma and
      // ",5" at once.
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
  // IsDecimalInput lets "5," through because it may be half typed; the bare point goes before
  // conversion.
  if (c.endsWith(u'.')) c.chop(1);
  bool ok = false;
  const double v = c.toDouble(&ok);
  // A digit string too long for a double fails here, and *value keeps its old content.
  if (!ok || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

QString FormatFixed(double value, int decimals) { return FormatNumber(value, 'f', decimals); }

QString FormatGeneral(double value, int digits) { return FormatNumber(value, 'g', digits); }

QString CutToHundredths(const QString& typed) {
  const QString text = WithComma(typed);
  const qsizetype comma = text.indexOf(kDecimalComma);
  // "33,339" has its comma at 2 and three digits behind it, so left(5) gives "33,33".
  if (comma < 0 || text.size() - comma - 1 <= 2) return text;
  return text.left(comma + 3);
}

QString FormatShortDate(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("d.MM.yyyy")) : QString();
}

QDate ParseShortDate(const QString& text) {
  const QDate shortForm = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
  return shortForm.isValid() ? shortForm : QDate::fromString(text, Qt::ISODate);
}

QString PadLeft(const QString& text, int width) { return text.rightJustified(width, u' '); }

}  // namespace orbik
