#pragma once
// The board game's pictures from the program folder's "images", with white
// as their transparent colour.
#include <QPixmap>
#include <QString>

namespace orbik {

// A null pixmap when the file is missing or unreadable.
QPixmap BoardPixmap(const QString& fileName);

}  // namespace orbik
