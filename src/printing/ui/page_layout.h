#pragma once
// Lays a report out onto pages: the page header at the top of every page,
// the footer at the bottom, the detail bands in order between them, a band
// that does not fit (or asks for one) starting a new page, wrapped text
// growing its band. Everything is measured once, in report units, with the
// printed fonts, so the preview, the printer and a PDF file get the same pages.
#include <QImage>
#include <QStringList>
#include <vector>

#include "printing/report.h"

class QFont;

namespace orbik::printing {

// An item where it stands on the page, with its text broken into lines.
struct PlacedItem {
  Item item;
  int x = 0;  // from the paper's top left corner
  int y = 0;
  int height = 0;  // grown with its lines
  QStringList lines;
  QImage image;  // a decoded picture, shared by every copy of the same bytes
};

struct PlacedBand {
  int y = 0;
  int height = 0;
  bool framed = false;
  std::vector<PlacedItem> items;
};

struct LaidOutPage {
  std::vector<PlacedBand> bands;
};

struct ReportLayout {
  bool landscape = false;
  QString jobName;
  PlacedBand header;  // at y = the top margin on every page
  PlacedBand footer;  // height 0: none
  std::vector<LaidOutPage> pages;

  int PageCount() const { return static_cast<int>(pages.size()); }
  int PageWidth() const { return landscape ? kA4Height : kA4Width; }
  int PageHeight() const { return landscape ? kA4Width : kA4Height; }
};

ReportLayout LayOut(const Report& report);

// The font an item is printed in: the families the printouts name are drawn
// with free fonts of the same measures. `pointScale` shrinks the point size
// for a device whose painter is scaled to report units.
QFont PrintedFont(const FontStyle& style, double pointScale = 1.0);

// Measures in report units with the printed fonts.
double MeasuredWidth(const QString& text, const FontStyle& font);
double LineHeight(const FontStyle& font);
double Ascent(const FontStyle& font);

// A text broken into lines no wider than `width` (0: no limit), at spaces
// where it can, inside a word where a word alone is too wide. Line breaks in
// the text (\r, \n or both) always break.
QStringList BreakLines(const QString& text, const FontStyle& font, int width);

// The text a page counter prints on page `page` of `count`.
QString CounterText(const Item& item, int page, int count);

}  // namespace orbik::printing
