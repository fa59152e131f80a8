/*
 * Loads a picture as an image first, so a failed read returns before a pixmap or its mask is made.
 */
#include "solving/ui/board_pixmaps.h"

#include <QBitmap>
#include <QImage>

#include "base/locations.h"

namespace orbik {

QPixmap BoardPixmap(const QString& fileName) {
  const QImage image(ProgramFolder() + QStringLiteral("images/") + fileName);
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setMask(pixmap.createMaskFromColor(Qt::white, Qt::MaskInColor));
  return pixmap;
}

}  // namespace orbik
