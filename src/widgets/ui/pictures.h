#pragma once
// Question pictures: stored as BMP bytes of at most 307,200 bytes, taken
// from a bitmap or JPEG file the user chooses, and decoded with Qt's image
// readers under a memory limit.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace orbik {

inline constexpr qint64 kMaxPictureBytes = 307200;

enum class PictureFile { Taken, Missing, TooLarge, Unreadable };

// Reads a BMP or JPEG file (told apart by content, not by name) into the BMP
// bytes to store. A bitmap is stored as it is; a JPEG as a 24-bit bitmap.
// Anything over kMaxPictureBytes is refused before it is decoded.
PictureFile ReadPictureFile(const QString& path, QByteArray* bmp);
// The stored picture as an image; a null image when it cannot be read.
QImage DecodePicture(const QByteArray& bytes);

}  // namespace orbik
