#pragma once
// A read-only grid of texts in the fixed-pitch font, so that numbers padded
// with spaces line up. Its head holds the column titles; the data rows are
// numbered from 1 under it, and an empty list shows one empty row.
#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace orbik {

class TextGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TextGrid(const char* name, QWidget* parent);

  // The column titles and their widths in pixels. A column is widened
  // where its title or a cell would not fit whole: no text is ever cut.
  void SetColumns(const QStringList& titles, const QList<int>& widths);
  // The data rows, each with one text per column (missing ones empty).
  void SetRows(const QList<QStringList>& rows);
  void Clear();  // no data rows: one empty row shows

  QStringList Titles() const;
  // The text of data row `row` (1..) in column `column`; empty outside.
  QString Cell(int row, int column) const;
  // Data rows that hold anything (0 for the empty list).
  int DataRows() const { return rows_; }
  bool HasData() const { return rows_ > 0; }
  // The current data row (1..), or 1 when none is current.
  int SelectedRow() const;
  // The data rows, each cell as shown (padded).
  QList<QStringList> ShownRows() const;
  // The titles, then the data rows, each cell without the spaces that pad it.
  QList<QStringList> TrimmedRows() const;

 signals:
  // A double click on data row `row` (1..) in `column`.
  void DataCellDoubleClicked(int row, int column);

 private:
  void FitColumns();

  int rows_ = 0;
  QList<int> widths_;
};

}  // namespace orbik
