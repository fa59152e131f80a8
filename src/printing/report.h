#pragma once
// A printout as bands of placed items, in report units of 1/96 inch. The
// printouts build it; the windows lay it out onto pages (count first, then
// paint) and paint it onto a printer or a PDF file. It holds no widgets, so
// what is printed where can be checked without a screen.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace orbik::printing {

constexpr int kA4Width = 794;    // units across an A4 page, portrait
constexpr int kA4Height = 1123;  // units down an A4 page, portrait
constexpr int kMargin = 38;      // 10 mm

struct FontStyle {
  QString family = QStringLiteral("Arial");
  int pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontStyle&) const = default;
};

enum class Align { Left, Right, Center };
enum class Fill { None, ForwardHatch, CrossHatch, Solid };

struct Item {
  enum class Kind { Text, Box, Picture };
  Kind kind = Kind::Text;
  // From the band's top left corner. A text's box: width 0 prints it on one
  // line from x; otherwise it is aligned within [x, x + width) and, when
  // `wrap`, wrapped within that width, the band growing with it.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  QString text;
  FontStyle font;
  Align align = Align::Left;
  bool wrap = false;
  // The text is followed by the page number, "/" and the page count.
  bool pageCounter = false;
  // Box: its border's pen width (0: none) and its filling.
  int border = 0;
  Fill fill = Fill::None;
  std::uint32_t rgb = 0xFFFFFF;  // Solid fill colour
  // Picture: the stored image bytes, drawn into width x height.
  QByteArray picture;
};

constexpr int kTextHeight = 17;  // one line of Arial 10 pt

// A text one line high at (x, y); width 0 prints it on one line from x.
inline Item TextItem(int x, int y, const QString& text, int width = 0, const FontStyle& font = {},
                     Align align = Align::Left) {
  Item item;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = kTextHeight;
  item.text = text;
  item.font = font;
  item.align = align;
  return item;
}

struct Band {
  int height = 0;        // at least this high; wrapped text may make it grow
  bool framed = false;   // a rectangle round the whole band
  bool newPage = false;  // starts on a new page (copies, kept questions)
  std::vector<Item> items;
};

struct Report {
  bool landscape = false;
  Band pageHeader;  // at the top of every page
  Band pageFooter;  // at the bottom of every page; height 0: none
  std::vector<Band> bands;
  QString jobName;  // the print job's and PDF's title

  int PageWidth() const { return landscape ? kA4Height : kA4Width; }
  int PageHeight() const { return landscape ? kA4Width : kA4Height; }
  int BandWidth() const { return PageWidth() - 2 * kMargin; }
};

// The width of a text in report units; the windows measure with the
// printer's fonts, tests with a stand-in.
using TextWidth = std::function<int(const QString& text, const FontStyle& font)>;

}  // namespace orbik::printing
