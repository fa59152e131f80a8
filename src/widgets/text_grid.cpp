/*
 * A read-only table of texts in a fixed-pitch font. Callers count data rows from 1 while the
 * underlying table counts from 0, and the methods convert between the two. rows_ holds the number
 * of real data rows, which differs from the table's own row count when there is no data. Columns
 * must be set before rows, because SetRows drops cells beyond the current column count.
 */
#include "widgets/text_grid.h"

#include <QFont>
#include <algorithm>
#include <QHeaderView>

namespace orbik {

TextGrid::TextGrid(const char* name, QWidget* parent) : QTableWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setPointSize(9);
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
  setTabKeyNavigation(false);
  connect(this, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { emit DataCellDoubleClicked(row + 1, column); });
  // Sets up the empty state, with its one blank row, through the same path as later data.
  Clear();
}

void TextGrid::SetColumns(const QStringList& titles, const QList<int>& widths) {
  setColumnCount(static_cast<int>(titles.size()));
  setHorizontalHeaderLabels(titles);
  // Surplus widths are ignored, and columns without one keep theirs.
  for (int c = 0; c < widths.size() && c < columnCount(); ++c) setColumnWidth(c, widths[c]);
}

void TextGrid::SetRows(const QList<QStringList>& rows) {
  clearContents();
  rows_ = static_cast<int>(rows.size());
  // An empty grid still shows one blank row, but rows_ stays 0, so Cell and TrimmedRows don't take
  // it for data.
  setRowCount(std::max(rows_, 1));
  // A row shorter than the columns leaves cells without an item; Cell reads these as empty texts.
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < rows[r].size() && c < columnCount(); ++c) setItem(r, c, new QTableWidgetItem(rows[r][c]));
  // Drops the current cell left from the previous rows, so SelectedRow falls back to 1.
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

int TextGrid::SelectedRow() const {
  const int row = currentRow();
  // The answer is 1 even when the grid has no data; Cell(1, ...) then returns an empty text.
  return row >= 0 && row < rows_ ? row + 1 : 1;
}

QList<QStringList> TextGrid::TrimmedRows() const {
  QList<QStringList> out;
  QStringList titles;
  for (const QString& t : Titles()) titles << t.trimmed();
  // The titles come first, so data row r of the grid is at index r of the result.
  out << titles;
  for (int r = 1; r <= rows_; ++r) {
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c) cells << Cell(r, c).trimmed();
    out << cells;
  }
  return out;
}

}  // namespace orbik
