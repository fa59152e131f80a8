#pragma once
// The preview window "WYDRUK": the laid-out report page by page, zoomed and
// paged through, printed whole or by chosen pages, or saved as a PDF file.
#include <QDialog>
#include <QPrinter>
#include <functional>
#include <vector>

#include "printing/page_selection.h"
#include "printing/ui/page_layout.h"

class QLabel;
class QPrintPreviewWidget;
class QToolButton;
class QSpinBox;

namespace orbik {
class Frame;
}

namespace orbik::printing {

class To_rapdruk;
class To_rapskok;
class To_rapstr;

class To_rappl : public QDialog {
  Q_OBJECT
 public:
  To_rappl(Frame& frame, ReportLayout layout, QWidget* parent);
  ~To_rappl() override;

  // Builds the preview's pages under the progress window, then shows page 1.
  void Build();

  // A print job: the report's pages (0-based) sent to the printer as one
  // job; false when the printer refused it. Printing goes to the chosen
  // printer unless a test gives its own.
  using PrintJob = std::function<bool(const std::vector<int>& pages)>;
  void SetPrintJob(PrintJob job) { printJob_ = std::move(job); }
  void SetPrinterInstalled(bool installed) { printerInstalled_ = installed; }

  int currentPage() const { return current_; }
  const PageSelection& selection() const { return selection_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Paint(QPrinter* printer);
  void GoTo(int page);
  void Zoom(int percent);
  void ShowZoom();
  bool CheckPrinter();
  void PrinterSetup();
  void ChoosePages();
  void Print();
  void SavePdf();
  bool CheckChosen();

  Frame& frame_;
  ReportLayout layout_;
  QPrinter printer_;
  PageSelection selection_;
  PrintJob printJob_;
  bool printerInstalled_;
  bool building_ = false;
  int current_ = 1;

  QPrintPreviewWidget* view_;
  QSpinBox* zoom_;
  QToolButton* first_;
  QToolButton* previous_;
  QToolButton* goTo_;
  QToolButton* next_;
  QToolButton* last_;
  QToolButton* close_;
  QLabel* pageLabel_;
  To_rapskok* goToWindow_;
  To_rapstr* rangeWindow_;
  To_rapdruk* printingWindow_;
};

}  // namespace orbik::printing
