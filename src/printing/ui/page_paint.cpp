/*
 * Draws a finished layout through QPainter in report units. WritePdf lays the report out and
 * passes every page index to WriteLayoutPdf, which opens the file, sets the paper and runs
 * PaintPages; that calls PaintPage for each index, and PaintBand draws the header, the page's
 * bands and the footer. Line breaks and positions come ready from the layout, and the measuring
 * functions are asked only for alignment and line spacing. PaintPages does not set the paper
 * itself, so SetUpPage has to run before it.
 */
#include "printing/ui/page_paint.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>
#include <numeric>

#include "printing/ui/report_output.h"

namespace orbik::printing {
namespace {

constexpr double kHatchSpacing = 8;  // units between the lines of a hatched box

void Hatch(QPainter& painter, const QRectF& rect, bool cross) {
  painter.save();
  // Intersecting keeps a clip the painter already has; restore() then drops this one.
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setPen(QPen(Qt::black, 1));
  // Each line leans by the full height, so the first starts one height left of the box and the
  // sweep needs width plus height. A box 40 by 20 gets eight lines, d = 0 to 56, and the clip cuts
  // what sticks out.
  const double size = rect.width() + rect.height();
  for (double d = 0; d <= size; d += kHatchSpacing) {
    // Lines running down from left to right, and with `cross` up as well.
    painter.drawLine(QPointF(rect.left() + d - rect.height(), rect.top()), QPointF(rect.left() + d, rect.bottom()));
    if (cross)
      painter.drawLine(QPointF(rect.left() + d - rect.height(), rect.bottom()), QPointF(rect.left() + d, rect.top()));
  }
  painter.restore();
}

void PaintText(QPainter& painter, const PlacedItem& p, const QString& first, double fontScale) {
  const Item& item = p.item;
  painter.setFont(PrintedFont(item.font, fontScale));
  painter.setPen(Qt::black);
  const double lineHeight = LineHeight(item.font);
  const double ascent = Ascent(item.font);
  for (int i = 0; i < p.lines.size(); ++i) {
    // The first line comes from the caller, since a page counter's text differs from page to page
    // while the layout holds only its fixed part.
    const QString& line = i == 0 ? first : p.lines[i];
    double x = p.x;
    if (item.width > 0 && item.align != Align::Left) {
      // A text 150 wide in an item 200 wide moves by 50 when right-aligned and by 25 when centred.
      // A line wider than the item gives negative room and starts left of it.
      const double room = item.width - MeasuredWidth(line, item.font);
      x += item.align == Align::Right ? room : room / 2;
    }
    // drawText takes the baseline, so the ascent is added to the top of the line.
    painter.drawText(QPointF(x, p.y + i * lineHeight + ascent), line);
  }
}

void PaintBox(QPainter& painter, const PlacedItem& p) {
  const Item& item = p.item;
  const QRectF rect(p.x, p.y, item.width, item.height);
  switch (item.fill) {
    case Fill::None: break;
    case Fill::ForwardHatch: Hatch(painter, rect, false); break;
    case Fill::CrossHatch: Hatch(painter, rect, true); break;
    case Fill::Solid: painter.fillRect(rect, QColor::fromRgb(item.rgb)); break;
  }
  // The border goes over the fill, and without a brush it leaves the inside as painted.
  if (item.border > 0) {
    painter.setPen(QPen(Qt::black, item.border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
  }
}

void PaintBand(QPainter& painter, const ReportLayout& layout, const PlacedBand& band, int page, double fontScale) {
  if (band.framed) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(kMargin, band.y, layout.PageWidth() - 2 * kMargin, band.height));
  }
  for (const PlacedItem& p : band.items) {
    switch (p.item.kind) {
      case Item::Kind::Text: {
        if (p.lines.isEmpty()) break;
        // The page count is known only after the whole layout is done, so counters get their text
        // here and not in LayOut.
        const QString first = p.item.pageCounter ? CounterText(p.item, page, layout.PageCount()) : p.lines.front();
        PaintText(painter, p, first, fontScale);
        break;
      }
      case Item::Kind::Box: PaintBox(painter, p); break;
      case Item::Kind::Picture:
        // The picture is stretched to the item's size. The image is null when there were no bytes
        // or they could not be decoded, and then nothing is drawn.
        if (!p.image.isNull()) painter.drawImage(QRectF(p.x, p.y, p.item.width, p.item.height), p.image);
        break;
    }
  }
}

}  // namespace

void SetUpPage(QPagedPaintDevice& device, const ReportLayout& layout) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                   layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
}

// The index must be below PageCount(), as the vector access is not checked. The caller's painter
// state is the same afterwards.
void PaintPage(QPainter& painter, const ReportLayout& layout, int index) {
  const QPaintDevice* device = painter.device();
  const double scale = device->logicalDpiX() / 96.0;
  // The painter is scaled to report units; fonts are sized for the device's
  // resolution, so they are scaled back.
  const double fontScale = 96.0 / device->logicalDpiY();
  painter.save();
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int page = index + 1;
  PaintBand(painter, layout, layout.header, page, fontScale);
  for (const PlacedBand& band : layout.pages[static_cast<std::size_t>(index)].bands)
    PaintBand(painter, layout, band, page, fontScale);
  if (layout.footer.height > 0) PaintBand(painter, layout, layout.footer, page, fontScale);
  painter.restore();
}

int PaintPages(QPagedPaintDevice& device, const ReportLayout& layout, const std::vector<int>& pages,
               const std::function<bool()>& goOn) {
  QPainter painter;
  if (!painter.begin(&device)) return -1;
  int painted = 0;
  for (int index : pages) {
    // The painter begins on the first sheet, so newPage() is called only between pages. goOn is
    // asked before it, so stopping leaves no blank sheet behind. An empty list returns 0.
    if (painted > 0) {
      if (goOn && !goOn()) break;
      if (!device.newPage()) return -1;
    }
    PaintPage(painter, layout, index);
    ++painted;
  }
  return painter.end() ? painted : -1;
}

int WriteLayoutPdf(const ReportLayout& layout, const std::vector<int>& pages, const QString& path) {
  // The file is replaced only once the whole document is written.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return -1;
  int painted;
  {
    // The block ends the writer's life before commit(), so it is done with the file by then.
    QPdfWriter writer(&file);
    writer.setTitle(layout.jobName);
    writer.setCreator(QStringLiteral("ORBIK"));
    SetUpPage(writer, layout);
    painted = PaintPages(writer, layout, pages);
  }
  // Without commit() QSaveFile drops what was written, and a file already at the path stays as it
  // was.
  if (painted < 0 || !file.commit()) return -1;
  return painted;
}

std::vector<int> AllPages(const ReportLayout& layout) {
  std::vector<int> pages(static_cast<std::size_t>(layout.PageCount()));
  std::iota(pages.begin(), pages.end(), 0);
  return pages;
}

int WritePdf(const Report& report, const QString& path) {
  const ReportLayout layout = LayOut(report);
  return WriteLayoutPdf(layout, AllPages(layout), path);
}

int RunDrawingPages(int& argc, char** argv, const std::function<int(const QStringList& arguments)>& work) {
  // The platform is picked when the application is constructed, so this has to come first; it
  // replaces a value already set in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return work(app.arguments());
}

TextWidth PrintedTextWidth() {
  return [](const QString& text, const FontStyle& font) {
    // Rounded up, so a column sized by this width is never narrower than its text: 42.1 becomes
    // 43.
    return static_cast<int>(std::ceil(MeasuredWidth(text, font)));
  };
}

}  // namespace orbik::printing
