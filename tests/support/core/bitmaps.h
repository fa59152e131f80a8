#pragma once
// Small Windows bitmap files for the package tests.
#include <QByteArray>
#include <QtEndian>

namespace orbik::test {

// A bottom-up uncompressed bitmap with a 40-byte header; `fill` is the byte
// every pixel row is filled with. `extra` bytes of zeros follow the pixels.
inline QByteArray MakeBitmap(int width, int height, int bits = 24, char fill = '\x7F', int extra = 0) {
  const int palette = bits <= 8 ? (1 << bits) * 4 : 0;
  const int stride = ((width * bits + 31) / 32) * 4;
  const int offset = 14 + 40 + palette;
  const int size = offset + stride * height + extra;
  QByteArray b(size, '\0');
  char* p = b.data();
  auto u16 = [&](int at, quint16 v) { qToLittleEndian(v, p + at); };
  auto u32 = [&](int at, quint32 v) { qToLittleEndian(v, p + at); };
  p[0] = 'B';
  p[1] = 'M';
  u32(2, static_cast<quint32>(size));
  u32(10, static_cast<quint32>(offset));
  u32(14, 40);
  u32(18, static_cast<quint32>(width));
  u32(22, static_cast<quint32>(height));
  u16(26, 1);
  u16(28, static_cast<quint16>(bits));
  u32(34, static_cast<quint32>(stride * height));
  for (int i = offset; i < offset + stride * height; ++i) p[i] = fill;
  return b;
}

// A bitmap of about `bytes` bytes (24 bits, rows of 4-pixel multiples).
inline QByteArray MakeBitmapOfSize(int bytes, char fill = '\x33') {
  const int width = 100;
  const int stride = 300;
  const int height = (bytes - 54) / stride;
  return MakeBitmap(width, height, 24, fill, bytes - 54 - stride * height);
}

}  // namespace orbik::test
