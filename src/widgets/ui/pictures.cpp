/*
 * Turns a picture file into bitmap bytes of limited size and decodes such bytes into an image. The
 * format is taken from the content, not the file name: a BMP is kept byte for byte after a trial
 * decode, a JPEG is rewritten as a 24-bit BMP, and other formats are Unreadable. The output is
 * written only when the result is Taken.
 */
#include "widgets/ui/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace orbik {

namespace {

// A picture is at most 300 kB of bitmap: a reader never needs more than a
// few megabytes, whatever sizes a damaged file claims.
constexpr int kDecodeLimitMb = 8;

// The bytes of a 24-bit bitmap of this size: rows padded to 4 bytes, 54 of header.
qint64 Bmp24Size(const QSize& size) {
  // A width of 5 needs 15 bytes, padded to 16; with a height of 10 the file is 54 + 160 = 214
  // bytes.
  const qint64 row = (static_cast<qint64>(size.width()) * 3 + 3) / 4 * 4;
  return 54 + row * size.height();
}

QImage Decode(QIODevice* device, const QByteArray& format) {
  QImageReader reader(device, format);
  reader.setAllocationLimit(kDecodeLimitMb);
  return reader.read();
}

}  // namespace

PictureFile ReadPictureFile(const QString& path, QByteArray* bmp) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || !info.isFile()) return PictureFile::Missing;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return PictureFile::Unreadable;
  const QByteArray format = QImageReader::imageFormat(&file);
  file.seek(0);
  if (format == "bmp") {
    if (info.size() > kMaxPictureBytes) return PictureFile::TooLarge;
    // Asking for one byte over the limit reveals a file that has grown since its size was taken.
    const QByteArray bytes = file.read(kMaxPictureBytes + 1);
    if (bytes.size() > kMaxPictureBytes) return PictureFile::TooLarge;
    if (DecodePicture(bytes).isNull()) return PictureFile::Unreadable;
    *bmp = bytes;
    return PictureFile::Taken;
  }
  if (format == "jpeg") {
    QImageReader probe(&file, "jpeg");
    const QSize size = probe.size();
    if (!size.isValid()) return PictureFile::Unreadable;
    // Judged from the header's dimensions, before any pixels are decoded.
    if (Bmp24Size(size) > kMaxPictureBytes) return PictureFile::TooLarge;
    // The probe has read from the file, and the second reader must start at its beginning.
    file.seek(0);
    const QImage image = Decode(&file, "jpeg");
    if (image.isNull()) return PictureFile::Unreadable;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return PictureFile::Unreadable;
    if (out.size() > kMaxPictureBytes) return PictureFile::TooLarge;
    *bmp = out;
    return PictureFile::Taken;
  }
  return PictureFile::Unreadable;
}

QImage DecodePicture(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return Decode(&buffer, "bmp");
}

}  // namespace orbik
