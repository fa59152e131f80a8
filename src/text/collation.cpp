/*
 * Compares two texts with a single Polish, case-insensitive collator that is built on the first
 * call and then reused.
 */
#include "text/collation.h"

#include <QCollator>
#include <QLocale>

namespace orbik {

int PolishCompare(const QString& a, const QString& b) {
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  const int r = collator.compare(a, b);
  if (r != 0) return r;
  return a.compare(b);
}

}  // namespace orbik
