// Build-time painter of the program folder's pictures: renders one of our
// own SVG sources into a 24-bit bitmap of the given size.
//   orbik-pictures SVG BMP WIDTH HEIGHT
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  // Shapes painted into an image need no screen and no GUI application.
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  bool wide = false, high = false;
  const int width = args.size() == 5 ? args[3].toInt(&wide) : 0;
  const int height = args.size() == 5 ? args[4].toInt(&high) : 0;
  if (!wide || !high || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: orbik-pictures SVG BMP WIDTH HEIGHT\n");
    return 2;
  }
  QSvgRenderer svg(args[1]);
  if (!svg.isValid()) {
    std::fprintf(stderr, "orbik-pictures: cannot read %s\n", args[1].toUtf8().constData());
    return 1;
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    svg.render(&p, QRectF(0, 0, width, height));
  }
  if (!image.convertToFormat(QImage::Format_RGB888).save(args[2], "BMP")) {
    std::fprintf(stderr, "orbik-pictures: cannot write %s\n", args[2].toUtf8().constData());
    return 1;
  }
  return 0;
}
