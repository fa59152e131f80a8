/*
 * Scans back from the end, so control characters inside the text stay.
 */
#include "text/trailing.h"

namespace orbik {

QString ChopTrailingControls(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].unicode() < 0x20) --end;
  return text.left(end);
}

}  // namespace orbik
