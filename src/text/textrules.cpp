#include "text/textrules.h"

#include <cmath>

#include "text/cp1250.h"

namespace orbik {

QString Trim(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && (text[end - 1] == u' ' || text[end - 1].unicode() < 0x20 || text[end - 1].unicode() == 0x7F))
    --end;
  return text.left(end);
}

QString Capitalise(const QString& text) {
  QString out = Trim(text);
  if (!out.isEmpty()) out[0] = out[0].toUpper();
  return out;
}

long long RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even.
  return static_cast<long long>(std::nearbyint(value));
}

QString FitWidth(const QString& text, int width) { return text.size() <= width ? text : text.left(width); }

bool IsForbiddenNameChar(QChar c) { return c == u'(' || c == u')' || c == u'|'; }

QString KeepNameChars(const QString& text) {
  QString out = KeepCp1250(text);
  out.removeIf(IsForbiddenNameChar);
  return out;
}

}  // namespace orbik
