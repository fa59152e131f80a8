// The layout engine and its painting into PDF files, read back with poppler.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "printing/ui/page_layout.h"
#include "printing/ui/report_output.h"
#include "support/core/pdf_text.h"

namespace orbik::printing {
namespace {

// The height of 17 is that of one line of text. The growth of a wrapped item is measured against
// it further down.
Item Text(int x, int y, const QString& text, int width = 0, bool wrap = false) {
  Item item;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = 17;
  item.text = text;
  item.wrap = wrap;
  return item;
}

// The text spans 3 to 20, which fits in the default height of 23, so these bands keep their height
// and page capacity can be counted exactly.
Band Line(const QString& text, int height = 23) {
  Band band;
  band.height = height;
  band.items.push_back(Text(0, 3, text));
  return band;
}

Report WithCounter() {
  Report report;
  report.pageHeader.height = 40;
  report.pageHeader.framed = true;
  // The item holds just the words before the numbers. The page and the page count are added for a
  // counter, giving "Strona: 1/2" in the PDF.
  Item counter = Text(600, 20, QStringLiteral("Strona: "));
  counter.pageCounter = true;
  report.pageHeader.items.push_back(counter);
  return report;
}

TEST(PageLayout, BandsFillPagesBetweenHeaderAndFooter) {
  Report report = WithCounter();
  report.pageFooter.height = 20;
  report.pageFooter.items.push_back(Text(300, 2, QStringLiteral("stopka")));
  for (int i = 0; i < 100; ++i) report.bands.push_back(Line(QStringLiteral("wiersz %1").arg(i + 1)));
  const ReportLayout layout = LayOut(report);
  // 1123 - 2 × 38 - 40 - 20 = 987 units hold 42 lines of 23.
  ASSERT_EQ(layout.PageCount(), 3);
  // 42 lines take 966 units and the 21 left are too few for another 23, so the band moves whole to
  // the next page. The 100 lines split into 42 + 42 + 16.
  EXPECT_EQ(layout.pages[0].bands.size(), 42u);
  EXPECT_EQ(layout.pages[1].bands.size(), 42u);
  EXPECT_EQ(layout.pages[2].bands.size(), 16u);
  EXPECT_EQ(layout.pages[0].bands.front().y, 38 + 40);
  EXPECT_EQ(layout.footer.y, 1123 - 38 - 20);
  EXPECT_EQ(layout.pages[1].bands.front().items.front().lines, QStringList{QStringLiteral("wiersz 43")});
}

TEST(PageLayout, BandAskingForNewPageStartsOneUnlessThePageIsEmpty) {
  Report report = WithCounter();
  Band first = Line(QStringLiteral("pierwszy"));
  first.newPage = true;
  Band second = Line(QStringLiteral("drugi"));
  second.newPage = true;
  // The first band's request falls on a page that is still empty and must not leave a blank sheet
  // before it. The third band's request comes after two bands and does break.
  report.bands = {first, Line(QStringLiteral("ciąg")), second};
  const ReportLayout layout = LayOut(report);
  ASSERT_EQ(layout.PageCount(), 2);
  EXPECT_EQ(layout.pages[0].bands.size(), 2u);
  EXPECT_EQ(layout.pages[1].bands.size(), 1u);
}

TEST(PageLayout, WrappedTextGrowsItsBandUnlessATallerItemHoldsIt) {
  // Trimming removes the space after the last word, so that joining the broken lines with single
  // spaces can give back exactly this text.
  const QString longText = QStringLiteral("słowo ").repeated(60).trimmed();
  Report report;
  Band alone;
  alone.height = 27;
  alone.items.push_back(Text(20, 5, longText, 490, true));
  // The copy holds the same text at the same width. What differs is the band's height and the
  // picture of 200 units beside it.
  Band besidePicture = alone;
  besidePicture.height = 202;
  Item picture;
  picture.kind = Item::Kind::Picture;
  picture.x = 528;
  picture.width = 185;
  picture.height = 200;
  besidePicture.items.push_back(picture);
  report.bands = {alone, besidePicture};
  const ReportLayout layout = LayOut(report);
  const PlacedBand& grown = layout.pages[0].bands[0];
  const int lines = static_cast<int>(grown.items[0].lines.size());
  ASSERT_GT(lines, 2);
  for (const QString& line : grown.items[0].lines)
    EXPECT_LE(MeasuredWidth(line, FontStyle{}), 490) << line.toStdString();
  EXPECT_EQ(grown.items[0].lines.join(u' '), longText);
  // The band grows by what its text gained over one line and keeps its spare 10 units. A text
  // grown to 51 would make it 27 + 51 - 17 = 61 high.
  EXPECT_EQ(grown.height, 27 + grown.items[0].height - 17);
  EXPECT_EQ(layout.pages[0].bands[1].height, 202);
}

TEST(PageLayout, LinesBreakAtLineBreaksAndInsideWordsTooWideForALine) {
  const FontStyle font;
  EXPECT_EQ(BreakLines(QStringLiteral("Test A\rTest B"), font, 600),
            (QStringList{QStringLiteral("Test A"), QStringLiteral("Test B")}));
  // The pair \r\n counts as one break; taken as two it would add an empty fourth line.
  EXPECT_EQ(BreakLines(QStringLiteral("a\r\nb\nc"), font, 0).size(), 3);
  // Without a space to break at, the word itself is cut. Joining the pieces with nothing between
  // them must restore all 40 letters.
  const QStringList cut = BreakLines(QStringLiteral("W").repeated(40), font, 100);
  ASSERT_GT(cut.size(), 1);
  EXPECT_EQ(cut.join(QString()), QStringLiteral("W").repeated(40));
  for (const QString& line : cut) EXPECT_LE(MeasuredWidth(line, font), 100);
}

TEST(WritePdf, PdfHoldsThePagesWithTheirCounters) {
  Report report = WithCounter();
  // Even without a footer, 1123 - 2 × 38 - 40 = 1007 units hold at most 43 lines of 23, so 60
  // lines need a second page.
  for (int i = 0; i < 60; ++i) report.bands.push_back(Line(QStringLiteral("Pytanie numer %1").arg(i + 1)));
  // Deletes the directory with the PDF when it goes out of scope, so it has to live until the last
  // read.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wydruk.pdf"));
  ASSERT_EQ(WritePdf(report, path), 2);
  EXPECT_EQ(test::PdfPages(path), 2);
  const QString first = test::PdfText(path, 1, 1);
  const QString second = test::PdfText(path, 2, 2);
  EXPECT_TRUE(first.contains(QStringLiteral("Strona: 1/2"))) << first.toStdString();
  // The line break keeps "Pytanie numer 10" and its followers from matching in place of the first
  // line.
  EXPECT_TRUE(first.contains(QStringLiteral("Pytanie numer 1\n")));
  EXPECT_TRUE(second.contains(QStringLiteral("Strona: 2/2")));
  EXPECT_TRUE(second.contains(QStringLiteral("Pytanie numer 60")));
  // The folder "brak" was not created, so the file cannot be opened. The failure is reported as
  // -1, distinct from a page count.
  EXPECT_EQ(WritePdf(report, dir.filePath(QStringLiteral("brak/wydruk.pdf"))), -1);
}

TEST(PrintedTextWidth, MeasuresWithTheFontsOfTheSameMeasures) {
  const TextWidth width = PrintedTextWidth();
  FontStyle bold;
  bold.bold = true;
  bold.pointSize = 12;
  // The width is checked against a range, not one number, and then serves as the measure that the
  // larger bold text has to exceed.
  const int plain = width(QStringLiteral("Poprawna odpowiedź"), FontStyle{});
  EXPECT_GT(plain, 90);
  EXPECT_LT(plain, 130);
  EXPECT_GT(width(QStringLiteral("Poprawna odpowiedź"), bold), plain);
  EXPECT_EQ(width(QString(), FontStyle{}), 0);
}

}  // namespace
}  // namespace orbik::printing
