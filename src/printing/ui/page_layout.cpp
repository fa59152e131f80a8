/*
 * Turns a report into pages of positioned items. LayOut places the header and footer first,
 * because their heights fix the strip left for the detail bands, then stacks the bands into it
 * from the top and opens a page when one does not fit. Place turns a band into items with broken
 * text, decoded pictures and a final height. The text measuring beneath it goes through one font
 * cache that lives as long as the program. Fonts need a QGuiApplication, so one must exist before
 * anything here is measured.
 */
#include "printing/ui/page_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <deque>

namespace orbik::printing {
namespace {

// Fonts are measured at ten times the report's resolution, so hinting at
// screen sizes does not round the widths.
constexpr int kMeasureFactor = 10;

const QImage& MeasuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    // QImage keeps its resolution per metre: 960 dots per inch / 0.0254 gives 37795.
    const int dotsPerMeter = static_cast<int>(std::lround(96.0 * kMeasureFactor / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

// The reference points into the cache and stays valid, because appending to a deque never moves
// its elements. The metrics are still ten times report units; callers divide by kMeasureFactor.
const QFontMetricsF& Metrics(const FontStyle& style) {
  // Printouts use a handful of fonts; their metrics are kept.
  static std::deque<std::pair<FontStyle, QFontMetricsF>> cache;  // stays where it is as it grows
  for (const auto& [s, m] : cache)
    if (s == style) return m;
  cache.emplace_back(style, QFontMetricsF(PrintedFont(style), &MeasuringDevice()));
  return cache.back().second;
}

QString PrintedFamily(const QString& family) {
  if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
  return family;
}

// Breaks one paragraph (no line breaks in it) into lines.
void BreakParagraph(const QString& paragraph, const FontStyle& font, int width, QStringList& lines) {
  // A paragraph that fits is kept whole, spaces included, so an empty one still yields one empty
  // line.
  if (width <= 0 || MeasuredWidth(paragraph, font) <= width) {
    lines << paragraph;
    return;
  }
  QString line;
  const auto fits = [&](const QString& text) { return MeasuredWidth(text, font) <= width; };
  // Two spaces in a row give an empty word, which puts the second space back when joined. At the
  // start of a line an empty word adds nothing, so spaces there are dropped.
  const QStringList words = paragraph.split(u' ');
  for (int w = 0; w < words.size(); ++w) {
    const QString& word = words[w];
    const QString candidate = line.isEmpty() ? word : line + u' ' + word;
    if (fits(candidate)) {
      line = candidate;
      continue;
    }
    if (!line.isEmpty()) {
      lines << line;
      line.clear();
    }
    // A word too wide for a line of its own is cut where it must be.
    QString rest = word;
    // Each pass takes at least one character, even one wider than the limit, so the loop ends.
    // With characters 10 units wide and a width of 35, a ten-letter word gives three pieces of 3
    // and leaves 1.
    while (!rest.isEmpty() && !fits(rest)) {
      int n = 1;
      while (n < rest.size() && fits(rest.left(n + 1))) ++n;
      lines << rest.left(n);
      rest = rest.mid(n);
    }
    // The tail stays open, so the next words can still join it.
    line = rest;
  }
  lines << line;
}

PlacedBand Place(const Band& band, int top, QHash<const char*, QImage>& images) {
  PlacedBand placed;
  placed.y = top;
  placed.framed = band.framed;
  int contentBottom = 0;
  int grownBottom = 0;
  for (const Item& item : band.items) {
    PlacedItem p;
    p.item = item;
    p.x = kMargin + item.x;
    p.y = top + item.y;
    p.height = item.height;
    contentBottom = std::max(contentBottom, item.y + item.height);
    if (item.kind == Item::Kind::Text) {
      p.lines = BreakLines(item.text, item.font, item.wrap ? item.width : 0);
      // A single line keeps the designed height even if its font is taller. Three lines of 15.5
      // units in an item 20 high make it 47.
      if (p.lines.size() > 1)
        p.height = std::max(item.height, static_cast<int>(std::ceil(p.lines.size() * LineHeight(item.font))));
    } else if (item.kind == Item::Kind::Picture && !item.picture.isEmpty()) {
      // The key is the address of the bytes, not their content, so the map must not outlive the
      // report whose pictures it has seen.
      auto found = images.find(item.picture.constData());
      if (found == images.end()) found = images.insert(item.picture.constData(), QImage::fromData(item.picture));
      p.image = *found;
    }
    grownBottom = std::max(grownBottom, item.y + p.height);
    placed.items.push_back(std::move(p));
  }
  // Text that grows below the band's other content pushes its bottom down;
  // text growing beside a taller picture does not.
  placed.height = band.height + std::max(0, grownBottom - contentBottom);
  return placed;
}

}  // namespace

QFont PrintedFont(const FontStyle& style, double pointScale) {
  QFont font(PrintedFamily(style.family));
  font.setPointSizeF(style.pointSize * pointScale);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  // Without hinting and kerning the advances scale evenly with size, so widths measured at 960 dpi
  // also hold on the device. Measuring and painting must both take their fonts from here.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

double MeasuredWidth(const QString& text, const FontStyle& font) {
  return Metrics(font).horizontalAdvance(text) / kMeasureFactor;
}

double LineHeight(const FontStyle& font) { return Metrics(font).lineSpacing() / kMeasureFactor; }

double Ascent(const FontStyle& font) { return Metrics(font).ascent() / kMeasureFactor; }

QStringList BreakLines(const QString& text, const FontStyle& font, int width) {
  // "\r\n" comes first, so that pair counts as one break and not two.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines;
  for (const QString& paragraph : text.split(lineBreak)) BreakParagraph(paragraph, font, width, lines);
  return lines;
}

QString CounterText(const Item& item, int page, int count) {
  return item.text + QString::number(page) + u'/' + QString::number(count);
}

ReportLayout LayOut(const Report& report) {
  ReportLayout layout;
  layout.landscape = report.landscape;
  layout.jobName = report.jobName;
  QHash<const char*, QImage> images;
  layout.header = Place(report.pageHeader, kMargin, images);
  const int pageBottom = report.PageHeight() - kMargin;
  if (report.pageFooter.height > 0 || !report.pageFooter.items.empty()) {
    // The footer's height is known only once its text is broken, so it is placed at 0 and then
    // moved down to end on the bottom margin.
    layout.footer = Place(report.pageFooter, 0, images);
    const int shift = pageBottom - layout.footer.height;
    layout.footer.y = shift;
    for (PlacedItem& item : layout.footer.items) item.y += shift;
  }
  const int top = kMargin + layout.header.height;
  const int bottom = pageBottom - layout.footer.height;

  // A report without bands still gets one page, and back() below relies on there being one.
  layout.pages.emplace_back();
  int y = top;
  for (const Band& band : report.bands) {
    PlacedBand placed = Place(band, 0, images);
    // The first band of a page stays there however tall it is, and even if it asks for a new page;
    // otherwise an empty page would be left before it.
    const bool pageHasBands = !layout.pages.back().bands.empty();
    if (pageHasBands && (band.newPage || y + placed.height > bottom)) {
      layout.pages.emplace_back();
      y = top;
    }
    // The band was placed at 0 because its page was not yet known; now it and its items move to
    // their real position.
    placed.y = y;
    for (PlacedItem& item : placed.items) item.y += y;
    y += placed.height;
    layout.pages.back().bands.push_back(std::move(placed));
  }
  return layout;
}

}  // namespace orbik::printing
