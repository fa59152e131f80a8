/*
 * Turns a stored crossword into a printable report in two stages. BuildCrosswordPrintout reads the
 * store once and settles the model and the list of copies; CrosswordReport then lays these out
 * without touching the store. For each entry in the list it adds an opening band that starts a
 * page, the grid block, and the clues under direction headings. Positions inside a band are
 * counted from that band's own corner.
 */
#include "printing/crossword_printout.h"

#include "crossword/editing.h"
#include "store/tdm.h"
#include "text/polish_format.h"

namespace orbik::printing {
namespace {

using crossword::Cell;

constexpr int kCell = 25;        // a cell's side
constexpr int kPitch = 32;       // from one cell to the next
constexpr int kGridLeft = 48;    // the top left cell, from the band's corner
constexpr int kGridTop = 24;
constexpr int kCrosswordBlock = 635;
constexpr int kMiniBlock = 510;
constexpr int kClueRow = 20;
constexpr int kTallClueRow = 35;

// Columns and rows count from 1: column 1 starts at 48 and column 3 at 112, row 1 at 24 and row 3
// at 88. A side of 25 in a pitch of 32 leaves a gap of 7.
int CellLeft(int column) { return kGridLeft + (column - 1) * kPitch; }
int CellTop(int row) { return kGridTop + (row - 1) * kPitch; }

Item Box(int x, int y, int border, Fill fill = Fill::None, std::uint32_t rgb = 0xFFFFFF) {
  Item item;
  item.kind = Item::Kind::Box;
  item.x = x;
  item.y = y;
  item.width = kCell;
  item.height = kCell;
  item.border = border;
  item.fill = fill;
  item.rgb = rgb;
  return item;
}

Item Label(int x, int y, const QString& text, int width = kCell, Align align = Align::Center) {
  return TextItem(x, y, text, width, {}, align);
}

Band Heading(const QString& text) {
  Band band;
  band.height = kClueRow;
  band.items.push_back(Label(0, 2, text, 0, Align::Left));
  return band;
}

}  // namespace

// An unknown test returns with no copies, which makes a report without any bands in its body.
// Otherwise the length of the copies list decides how many times the crossword is printed.
CrosswordPrintout BuildCrosswordPrintout(Tdm& tdm, const QString& testName, int options, const PrintTarget& target) {
  CrosswordPrintout out;
  out.testName = testName;
  out.options = options;
  out.solverData = target.Personal();
  const crossword::CrosswordTest test = crossword::FindCrosswordTest(tdm, testName);
  if (test.id == 0) return out;
  out.model = crossword::LoadCrossword(tdm, test);
  if (!out.solverData) {
    // One empty entry, not an empty list: the report loops over the entries, so this is what makes
    // the neutral copy appear.
    out.copies << QString();
  } else if (target.perStudent) {
    // An id of 0 means no such user, and the list stays empty. In the class case below, a class of
    // three gives three entries.
    const qint64 user = tdm.users().GetUserId(target.target);
    if (user != 0) out.copies << tdm.users().GetUserInfo(user);
  } else {
    for (const UserRow& u : tdm.users().ListUsersOfClass(target.target)) out.copies << tdm.users().GetUserInfo(u.ID_User);
  }
  return out;
}

Band GridBlock(const crossword::Model& model, bool withAnswers) {
  Band band;
  band.height = model.mini() ? kMiniBlock : kCrosswordBlock;
  auto& items = band.items;
  for (int c = 1; c <= crossword::kColumns; ++c)
    items.push_back(Label(CellLeft(c), kGridTop - 20, QString(crossword::ColumnLetter(c))));
  // The numbers are right-aligned in a strip from 14 to 42, ending 6 units before the first cell,
  // so that one- and two-digit numbers line up.
  for (int r = 1; r <= crossword::kRows; ++r)
    items.push_back(Label(kGridLeft - 34, CellTop(r) + 4, QString::number(r), 28, Align::Right));
  Item frame;
  frame.kind = Item::Kind::Box;
  frame.x = kGridLeft - 4;
  frame.y = kGridTop - 4;
  // The frame stands 4 units outside the cells on each side. Ten columns, for example, would end
  // at 48 + 9 * 32 + 25 = 361, and a frame 321 wide starting at 44 ends at 365.
  frame.width = (crossword::kColumns - 1) * kPitch + kCell + 8;
  frame.height = (crossword::kRows - 1) * kPitch + kCell + 8;
  frame.border = 1;
  items.push_back(frame);

  for (int r = 1; r <= crossword::kRows; ++r) {
    for (int c = 1; c <= crossword::kColumns; ++c) {
      const Cell cell{c, r};
      // Applied to hatched cells as well as to those with a letter.
      const int border = model.KeyLetterAt(cell) > 0 ? 2 : 1;
      if (!model.HasLetter(cell)) {
        items.push_back(Box(CellLeft(c), CellTop(r), border, Fill::ForwardHatch));
        continue;
      }
      items.push_back(Box(CellLeft(c), CellTop(r), border));
      if (withAnswers) items.push_back(Label(CellLeft(c), CellTop(r) + 4, QString(model.LetterAt(cell))));
    }
  }
  // A mini crossword ends here; its smaller block height leaves no room for what follows.
  if (model.mini()) return band;

  // The key word under the grid, then the sample squares.
  const int gridBottom = CellTop(crossword::kRows) + kCell;
  // Taking off the frame's two margins of 4 makes the heading exactly as wide as the cells above
  // it.
  Item heading = Label(kGridLeft, gridBottom + 8, QStringLiteral("Hasło:"), frame.width - 8);
  heading.font.bold = true;
  items.push_back(heading);
  const int slotTop = gridBottom + 27;
  const QString solution = model.KeywordSolution();
  for (int k = 1; k <= crossword::kKeyLetters; ++k) {
    const Cell cell = model.KeyCell(k);
    const int x = CellLeft(k);
    // A key letter with no cell in the grid still takes its place in the row, hatched and without
    // a position, so the later slots keep their columns.
    if (!cell.InGrid()) {
      items.push_back(Box(x, slotTop, 1, Fill::ForwardHatch));
      continue;
    }
    items.push_back(Box(x, slotTop, 1));
    items.push_back(Label(x - 4, slotTop + kCell + 2, crossword::PositionString(cell), kCell + 8));
    // The solution can be shorter than the row of slots, so k is checked against its size; it
    // counts from 1 and the string from 0.
    if (withAnswers && k <= solution.size()) items.push_back(Label(x, slotTop + 4, QString(solution[k - 1])));
  }
  const int sampleTop = slotTop + kCell + 26;
  const struct {
    Fill fill;
    int border;
    std::uint32_t rgb;
  } samples[] = {
      {Fill::ForwardHatch, 1, 0}, {Fill::ForwardHatch, 2, 0}, {Fill::ForwardHatch, 3, 0},
      {Fill::CrossHatch, 1, 0},   {Fill::CrossHatch, 2, 0},   {Fill::CrossHatch, 3, 0},
      {Fill::Solid, 1, 0xC0C0C0}, {Fill::Solid, 1, 0xA0A0A4}, {Fill::Solid, 1, 0x808080},
  };
  // The bound must match the number of samples. They stand two pitches apart and are lettered from
  // A: A is at 48, B at 112 and I, the last, at 560.
  for (int i = 0; i < 9; ++i) {
    const int x = kGridLeft + i * 2 * kPitch;
    items.push_back(Box(x, sampleTop, samples[i].border, samples[i].fill, samples[i].rgb));
    items.push_back(Label(x, sampleTop + kCell + 2, QString(QChar(u'A' + i))));
  }
  return band;
}

// The first entry that is too wide settles the height for the whole list. One exactly as wide as
// the band still counts as fitting, and an empty list gives the low row.
int ClueRowHeight(const crossword::Model& model, const TextWidth& width) {
  const int bandWidth = kA4Width - 2 * kMargin;
  for (const crossword::ClueEntry& e : model.ClueEntries())
    if (width(e.key + e.Line(), FontStyle{}) > bandWidth) return kTallClueRow;
  return kClueRow;
}

Report CrosswordReport(const CrosswordPrintout& p, const QDate& today, const TextWidth& width) {
  Report report;
  report.jobName = p.testName;
  Band& header = report.pageHeader;
  header.height = 40;
  header.framed = true;
  // Without the name option the item stays in the header with an empty text.
  Item title = Label(4, 4, p.Has(option::kNameInHeader) ? p.testName : QString(), 600, Align::Left);
  title.font.pointSize = 12;
  title.font.bold = true;
  title.height = 20;
  title.wrap = true;
  header.items.push_back(title);
  header.items.push_back(Label(610, 4, FormatShortDate(today), 104, Align::Right));
  report.pageFooter.height = 20;
  Item counter = Label(344, 2, QString(), 0, Align::Left);
  counter.pageCounter = true;
  report.pageFooter.items.push_back(counter);

  // The grid, the row height and the entries are the same for all copies, so they are worked out
  // once and reused in the loop.
  const Band grid = GridBlock(p.model, p.Has(option::kCorrect));
  const int rowHeight = ClueRowHeight(p.model, width);
  const QList<crossword::ClueEntry> entries = p.model.ClueEntries();
  for (const QString& info : p.copies) {
    Band copy;
    // The page break sits on this band, so the neutral copy needs one too, though it has nothing
    // to print; it gets a height of 1.
    copy.newPage = true;
    if (p.solverData) {
      copy.height = 40;
      Item student = Label(4, 10, info, 0, Align::Left);
      student.font.pointSize = 12;
      student.font.italic = true;
      student.font.underline = true;
      student.height = 20;
      copy.items.push_back(student);
    } else {
      copy.height = 1;
    }
    report.bands.push_back(copy);
    report.bands.push_back(grid);
    // Starts again for each copy so that its first clue brings a heading. A heading is added
    // whenever the direction changes, so the entries must come grouped by direction or headings
    // would repeat.
    int shownDirection = 0;
    for (const crossword::ClueEntry& e : entries) {
      if (e.direction != shownDirection) {
        shownDirection = e.direction;
        report.bands.push_back(
            Heading(e.direction == crossword::kAcross ? QStringLiteral("POZIOMO:") : QStringLiteral("PIONOWO:")));
      }
      Band row;
      row.height = rowHeight;
      Item text = Label(0, 2, e.Line(), kA4Width - 2 * kMargin, Align::Left);
      // With the text starting at 2, this ends it one unit above the row's bottom: 17 high in a
      // row of 20, or 32 in a row of 35, where a long clue can wrap.
      text.height = rowHeight - 3;
      text.wrap = true;
      row.items.push_back(text);
      report.bands.push_back(row);
    }
  }
  return report;
}

}  // namespace orbik::printing
