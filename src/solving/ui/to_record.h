#pragma once
// The records table "TABLICA REKORDÓW": the best stored results of a test
// kind and of one test. Shown beside a solving window without blocking it,
// and read again each time it is shown.
#include <QDialog>
#include <QSet>

class QLabel;
class QPushButton;
class QTableWidget;

namespace orbik {

class Tdm;
struct RecordGrid;

class To_record : public QDialog {
  Q_OBJECT
 public:
  explicit To_record(Tdm& tdm, QWidget* parent = nullptr);
  ~To_record() override;

  // Reads both grids for the kind and the test and shows the window.
  void ShowFor(int kind, const QString& testName);

  // The grid settings section: the window's name in upper case.
  static QString GridSection();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill(QTableWidget* grid, const RecordGrid& contents);
  void ReadWidths();
  void WriteWidths();

  Tdm& tdm_;
  QLabel* heading_;
  QLabel* testLine_;
  QTableWidget* kindGrid_;
  QTableWidget* testGrid_;
  QPushButton* ok_;
  bool userResizing_ = false;  // a mouse button is down on the upper grid's titles
  QSet<int> dragged_;          // columns whose width the user set since the window was shown
};

}  // namespace orbik
