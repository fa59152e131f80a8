#include "printing/results_report.h"

#include <QStringList>
#include <algorithm>

#include "text/polish_format.h"

namespace orbik::printing {
namespace {

using Layout = ResultsListing::Layout;

constexpr int kTitleHeight = 20;      // one line of bold Arial 12 pt
constexpr int kHeaderTop = 4;         // the title's and the print date's line
constexpr int kSecondLine = 28;       // the header's date line
constexpr int kThirdLine = 46;        // the detail list's column titles
constexpr int kRowTop = 5;            // the texts within a detail row
constexpr int kPrintDateWidth = 160;  // the print date, right-aligned in it
constexpr int kTitleGap = 8;          // between the wrapped title and the print date
constexpr int kFooterHeight = 24;
constexpr int kValueWidth = 70;       // a right-aligned value's box
const QString kBlankField = QStringLiteral("....................");

FontStyle Plain() { return {}; }
FontStyle Italic() {
  FontStyle f;
  f.italic = true;
  return f;
}
FontStyle Small() {
  FontStyle f;
  f.pointSize = 8;
  return f;
}

// A text on one line from x.
Item Text(int x, int y, const QString& text, const FontStyle& font = Plain(), int width = 0) {
  return TextItem(x, y, text, width, font);
}

// A text wrapped within `width`, so that a long one never runs into the
// next column: its row grows instead.
Item Wrapped(int x, int y, const QString& text, int width) {
  Item i = Text(x, y, text, Plain(), width);
  i.wrap = true;
  return i;
}

// A text right-aligned, ending at `end`, in a box `width` wide.
Item RightText(int end, int y, const QString& text, int width = kValueWidth) {
  Item i = Text(end - width, y, text, Plain(), width);
  i.align = Align::Right;
  return i;
}

// Adds a row's field when it holds anything: a field whose option is not
// ticked stays empty and prints as blank.
void Add(Band& band, Item item) {
  if (!item.text.isEmpty()) band.items.push_back(std::move(item));
}

// The framed page header: the title, wrapped, and the print date at the right.
Band Header(const Report& report, const QString& title, int height, const QDate& today) {
  Band b;
  b.height = height;
  b.framed = true;
  const int dateX = report.BandWidth() - kPrintDateWidth - kHeaderTop;
  Item t = Text(8, kHeaderTop, title);
  t.font.pointSize = 12;
  t.font.bold = true;
  t.width = dateX - kTitleGap - 8;
  t.height = kTitleHeight;
  t.wrap = true;
  b.items.push_back(t);
  Item date = Text(dateX, kHeaderTop, FormatShortDate(today), Plain(), kPrintDateWidth);
  date.align = Align::Right;
  b.items.push_back(date);
  return b;
}

Band Footer(const Report& report) {
  Band b;
  b.height = kFooterHeight;
  Item counter = Text(report.landscape ? 512 : 344, 4, QString());
  counter.pageCounter = true;
  b.items.push_back(counter);
  return b;
}

Band Row(int height, int lp) {
  Band b;
  b.height = height;
  if (lp > 0) b.items.push_back(RightText(23, kRowTop, QString::number(lp) + u'.', 23));
  return b;
}

// Only the ticked options that the list offers print.
int Ticked(const ResultsListing& listing, int options) { return options & OfferedOptions(listing); }

void TestList(Report& r, const ResultsListing& l, int options) {
  using namespace test_list;
  const int o = Ticked(l, options);
  r.pageHeader.items.push_back(Text(8, kSecondLine, DateLine(l.from, l.to), Italic()));
  if (!l.className.isEmpty())
    r.pageHeader.items.push_back(Text(352, kSecondLine, QStringLiteral("Klasa: ") + l.className, Italic()));
  // A quiz show's list has no grade column: its letter stands one column earlier.
  const int letterColumn = l.quizShow ? 5 : 6;
  for (int i = 0; i < l.rows.size(); ++i) {
    const QStringList& cells = l.rows[i];
    const auto cell = [&](int bit, int column) { return o & bit ? cells.value(column) : QString(); };
    Band b = Row(27, i + 1);
    Add(b, Wrapped(32, kRowTop, UserNameText(cells.value(1), o & kName, o & kNick), 220));
    Add(b, Text(256, kRowTop, cell(kClass, 2)));
    Add(b, Text(320, kRowTop, cell(kDate, 4)));
    Add(b, RightText(438, kRowTop, cell(kResult, 3)));
    if (!l.quizShow) Add(b, Text(488, kRowTop, cell(kGrade, 5)));
    Add(b, Text(560, kRowTop, cell(kTestOrRule, letterColumn)));
    if (o & kBlank) Add(b, Text(616, kRowTop, kBlankField));
    r.bands.push_back(std::move(b));
  }
}

void ClassList(Report& r, const ResultsListing& l, int options) {
  using namespace class_list;
  struct Value {
    int bit, column, titleX, end;
    QString title;
  };
  const Value values[] = {{kCount, 2, 264, 292, QStringLiteral("Ilość")},
                          {kMax, 3, 341, 406, QStringLiteral("Max. wynik")},
                          {kMean, 4, 456, 531, QStringLiteral("Śr. wynik")},
                          {kMin, 5, 576, 638, QStringLiteral("Min. wynik")}};
  const int o = Ticked(l, options);
  r.pageHeader.items.push_back(Text(8, kSecondLine, DateLine(l.from, l.to), Italic()));
  for (const Value& v : values)
    if (o & v.bit) r.pageHeader.items.push_back(Text(v.titleX, kSecondLine, v.title));
  for (int i = 0; i < l.rows.size(); ++i) {
    const QStringList& cells = l.rows[i];
    Band b = Row(27, i + 1);
    Add(b, Wrapped(32, kRowTop, cells.value(1), 215));
    for (const Value& v : values) {
      if (!(o & v.bit)) continue;
      // The count is a number; the other values are copied padded as shown.
      const QString text = v.bit == kCount ? cells.value(v.column).trimmed() : cells.value(v.column);
      Add(b, RightText(v.end, kRowTop, text, v.bit == kCount ? 40 : kValueWidth));
    }
    r.bands.push_back(std::move(b));
  }
}

void StudentList(Report& r, const ResultsListing& l, int options) {
  using namespace student_list;
  const int o = Ticked(l, options);
  r.pageHeader.items.push_back(Text(8, kSecondLine, DateLine(l.from, l.to), Italic()));
  for (int i = 0; i < l.rows.size(); ++i) {
    const QStringList& cells = l.rows[i];
    const auto cell = [&](int bit, int column) { return o & bit ? cells.value(column) : QString(); };
    Band b = Row(27, i + 1);
    Add(b, Wrapped(32, kRowTop, cells.value(1), 260));
    Add(b, RightText(382, kRowTop, cell(kResult, 3)));
    Add(b, Text(432, kRowTop, cell(kDate, 2)));
    Add(b, Text(520, kRowTop, cell(kGrade, 4)));
    Add(b, Text(584, kRowTop, cell(kTestOrRule, 5)));
    if (o & kBlank) Add(b, Text(616, kRowTop, kBlankField));
    r.bands.push_back(std::move(b));
  }
}

void DetailList(Report& r, const ResultsListing& l, const QuestionRange& range) {
  constexpr int kFirstColumnX = 232;
  constexpr int kColumnStep = 25;
  const int columns = std::clamp(range.last - range.first + 1, 0, kPrintedQuestions);
  const auto x = [&](int c) { return kFirstColumnX + c * kColumnStep; };  // c from 0
  r.pageHeader.items.push_back(Text(8, kSecondLine, DateLine(l.from, l.to), Italic()));
  if (!l.className.isEmpty()) r.pageHeader.items.push_back(Text(496, kSecondLine, l.className, Italic()));
  r.pageHeader.items.push_back(Text(8, kThirdLine, QStringLiteral("Użytkownik")));
  for (int c = 0; c < columns; ++c)
    r.pageHeader.items.push_back(Text(x(c), kThirdLine, QString::number(range.first + c)));
  // A row's cells stand in the grid's columns 1.. under the question numbers.
  const auto row = [&](const QStringList& cells) {
    Band b = Row(28, 0);
    Add(b, Wrapped(8, kRowTop, cells.value(0), kFirstColumnX - 12));
    for (int c = 0; c < columns; ++c) Add(b, Text(x(c), kRowTop + 1, cells.value(range.first + c), Small(), kColumnStep));
    r.bands.push_back(std::move(b));
  };
  for (const QStringList& cells : l.rows) row(cells);
  r.bands.push_back(Row(28, 0));  // between the answers and their figures
  for (const QStringList& cells : l.analysisRows) row(cells);
}

}  // namespace

int AllOptions(ResultsListing::Layout layout) {
  switch (layout) {
    case Layout::Test: return 0xFF;
    case Layout::Class: return 0x0F;
    case Layout::Student: return 0x1F;
    case Layout::Detail: return 0;
  }
  return 0;
}

int OfferedOptions(const ResultsListing& listing) {
  const int all = AllOptions(listing.layout);
  return listing.layout == Layout::Test && listing.quizShow ? all & ~(test_list::kClass | test_list::kGrade) : all;
}

QString UserNameText(const QString& shown, bool name, bool nick) {
  if (name && nick) return shown;
  const qsizetype open = shown.indexOf(u'(');
  if (name) {
    if (open < 0) return shown;
    QString before = shown.left(open);
    if (before.endsWith(u' ')) before.chop(1);
    return before;
  }
  if (nick) return open < 0 ? QString() : shown.mid(open + 1, shown.size() - open - 2);
  return {};
}

QString DateLine(const QDate& from, const QDate& to) {
  if (from == to) return QStringLiteral("Data: ") + FormatShortDate(from);
  return QStringLiteral("W dniach: ") + FormatShortDate(from) + QStringLiteral(" - ") + FormatShortDate(to);
}

Report ResultsReport(const ResultsListing& listing, int options, const QuestionRange& range, const QDate& today) {
  Report r;
  r.landscape = listing.layout == Layout::Detail;
  r.jobName = listing.title;
  r.pageHeader = Header(r, listing.title, r.landscape ? 67 : 51, today);
  r.pageFooter = Footer(r);
  switch (listing.layout) {
    case Layout::Test: TestList(r, listing, options); break;
    case Layout::Class: ClassList(r, listing, options); break;
    case Layout::Student: StudentList(r, listing, options); break;
    case Layout::Detail: DetailList(r, listing, range); break;
  }
  return r;
}

}  // namespace orbik::printing
