#include "text/polish_format.h"

#include <QLocale>

namespace orbik {
namespace {

const QLocale& Polish() {
  static const QLocale locale = [] {
    QLocale l(QLocale::Polish, QLocale::Poland);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
  }();
  return locale;
}

}  // namespace

QString FormatFixed(double value, int decimals) {
  if (value == 0) value = 0;  // no "-0,00"
  return Polish().toString(value, 'f', decimals);
}

QString FormatShortDate(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("d.MM.yyyy")) : QString();
}

QString PadLeft(const QString& text, int width) { return text.rightJustified(width, u' '); }

}  // namespace orbik
