/*
 * Fills a table widget with rows of text and widens its columns until the text shows whole.
 * SetColumns and SetRows both end in FitColumns, which measures what the table then holds. SetRows
 * drops cells beyond the current column count, so the columns have to be set first. The table
 * keeps one blank row when there is no data, so the readers go by rows_ and not by rowCount(). Row
 * numbers start at 1 for callers and at 0 inside the table.
 */
#include "widgets/ui/text_grid.h"

#include <QFont>
#include <algorithm>
#include <QHeaderView>
#include <QStyle>

namespace orbik {

TextGrid::TextGrid(const char* name, QWidget* parent) : QTableWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setPointSize(8);
  setFont(fixed);
  horizontalHeader()->setFont(fixed);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(QFontMetrics(fixed).height() + 4);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setTabKeyNavigation(false);
  connect(this, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { emit DataCellDoubleClicked(row + 1, column); });
  // Leaves the blank row in place from the start; FitColumns does nothing yet, as there are no
  // columns.
  Clear();
}

void TextGrid::SetColumns(const QStringList& titles, const QList<int>& widths) {
  setColumnCount(static_cast<int>(titles.size()));
  setHorizontalHeaderLabels(titles);
  widths_ = widths;
  FitColumns();
}

// Gives each column the largest of its requested width, its title and its longest cell. With 80
// requested, a title needing 95 and a cell needing 130, margin included, the column becomes 130
// pixels wide.
void TextGrid::FitColumns() {
  // The room a cell's text needs beside it: the item's margins and the grid line.
  const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 4;
  const QFontMetrics cells(font());
  const QFontMetrics heads(horizontalHeader()->font());
  for (int c = 0; c < columnCount(); ++c) {
    // A column without a requested width starts from the header's default size.
    int width = c < widths_.size() ? widths_[c] : horizontalHeader()->defaultSectionSize();
    if (const QTableWidgetItem* head = horizontalHeaderItem(c))
      width = std::max(width, heads.horizontalAdvance(head->text()) + margin);
    // Every character of the fixed-pitch font is as wide as the next, so the
    // longest text of a column is the widest.
    const QTableWidgetItem* longest = nullptr;
    for (int r = 0; r < rows_; ++r)
      if (const QTableWidgetItem* cell = item(r, c); cell && (!longest || cell->text().size() > longest->text().size()))
        longest = cell;
    if (longest) width = std::max(width, cells.horizontalAdvance(longest->text()) + margin);
    setColumnWidth(c, width);
  }
}

void TextGrid::SetRows(const QList<QStringList>& rows) {
  clearContents();
  // Set before FitColumns runs, which searches only the first rows_ rows for the longest text.
  rows_ = static_cast<int>(rows.size());
  setRowCount(std::max(rows_, 1));
  // A short row leaves its last cells without an item, and Cell reads those as empty text.
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < rows[r].size() && c < columnCount(); ++c) setItem(r, c, new QTableWidgetItem(rows[r][c]));
  FitColumns();
  // No row is current after a refill, so SelectedRow answers 1 until one is chosen.
  setCurrentCell(-1, -1);
}

void TextGrid::Clear() { SetRows({}); }

QStringList TextGrid::Titles() const {
  QStringList titles;
  for (int c = 0; c < columnCount(); ++c) {
    const QTableWidgetItem* head = horizontalHeaderItem(c);
    titles << (head ? head->text() : QString());
  }
  return titles;
}

QString TextGrid::Cell(int row, int column) const {
  if (row < 1 || row > rows_) return {};
  const QTableWidgetItem* cell = item(row - 1, column);
  return cell ? cell->text() : QString();
}

// Table row 2 is returned as 3. No current row (-1) and the blank row of an empty grid both give
// 1, so the answer alone does not prove that there is data.
int TextGrid::SelectedRow() const {
  const int row = currentRow();
  return row >= 0 && row < rows_ ? row + 1 : 1;
}

QList<QStringList> TextGrid::ShownRows() const {
  QList<QStringList> out;
  for (int r = 1; r <= rows_; ++r) {
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c) cells << Cell(r, c);
    out << cells;
  }
  return out;
}

QList<QStringList> TextGrid::TrimmedRows() const {
  QList<QStringList> out;
  QStringList titles;
  for (const QString& t : Titles()) titles << t.trimmed();
  out << titles;
  for (int r = 1; r <= rows_; ++r) {
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c) cells << Cell(r, c).trimmed();
    out << cells;
  }
  return out;
}

}  // namespace orbik
