/*
 * Previews a finished report page by page and sends it to a printer or into a PDF file. The
 * constructor sets up the printer, the tool row and the page view; Build must follow, because it
 * has the pages painted, opens page 1 and enables the close button. The preview widget calls Paint
 * whenever it needs the pages, while Print and SavePdf go to the layout directly. The page choice
 * made in the range window is shared by both outputs.
 */
#include "printing/ui/to_rappl.h"

#include <QApplication>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "base/dialogs.h"
#include "printing/ui/page_paint.h"
#include "printing/ui/preview_dialogs.h"
#include "widgets/ui/frame.h"

namespace orbik::printing {
namespace {

const QString kCaption = QStringLiteral("WYDRUK");

// The tool row's buttons are tool buttons: narrower than push buttons, so
// the whole row fits a small screen.
QToolButton* ToolButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

// The hint is also the button's text, though only the icon is drawn; the user reads it as a tool
// tip.
QToolButton* PageButton(QStyle::StandardPixmap icon, const QString& hint, const char* name, QWidget* parent) {
  auto* b = ToolButton(hint, name, parent);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(hint);
  return b;
}

}  // namespace

// The layout is moved in and kept for the window's life, so its page count stays fixed for the
// windows created below. Whether a printer exists is asked once here and not again on each print.
To_rappl::To_rappl(Frame& frame, ReportLayout layout, QWidget* parent)
    : QDialog(parent),
      frame_(frame),
      layout_(std::move(layout)),
      printer_(QPrinter::HighResolution),
      printerInstalled_(!QPrinterInfo::availablePrinterNames().isEmpty()) {
  setObjectName(QStringLiteral("To_rappl"));
  setWindowTitle(kCaption);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  // With full page on, positions are measured from the paper's edge and not from the printer's own
  // printable area.
  printer_.setFullPage(true);
  printer_.setDocName(layout_.jobName);
  SetUpPage(printer_, layout_);

  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  auto* whole = ToolButton(QStringLiteral("Cała strona"), "wholePage", this);
  auto* width = ToolButton(QStringLiteral("Szerokość strony"), "pageWidth", this);
  zoom_ = new QSpinBox(this);
  zoom_->setObjectName(QStringLiteral("zoom"));
  zoom_->setRange(1, 1000);
  zoom_->setValue(100);
  zoom_->setSuffix(QStringLiteral("%"));
  zoom_->installEventFilter(this);
  // Key presses may arrive at the spin box or at the line edit inside it, so both get the filter.
  if (auto* edit = zoom_->findChild<QLineEdit*>()) edit->installEventFilter(this);
  first_ = PageButton(QStyle::SP_MediaSkipBackward, QStringLiteral("Pierwsza strona"), "firstPage", this);
  previous_ = PageButton(QStyle::SP_MediaSeekBackward, QStringLiteral("Poprzednia strona"), "previousPage", this);
  goTo_ = ToolButton(QStringLiteral("Do.."), "goToPage", this);
  next_ = PageButton(QStyle::SP_MediaSeekForward, QStringLiteral("Następna strona"), "nextPage", this);
  last_ = PageButton(QStyle::SP_MediaSkipForward, QStringLiteral("Ostatnia strona"), "lastPage", this);
  auto* setup = ToolButton(QStringLiteral("Ustawienia drukowania"), "printerSetup", this);
  auto* range = ToolButton(QStringLiteral("Zakres stron"), "pageRange", this);
  auto* print = ToolButton(QStringLiteral("Wydruk"), "print", this);
  auto* pdf = ToolButton(QStringLiteral("Zapisz PDF"), "savePdf", this);
  close_ = ToolButton(QStringLiteral("Koniec"), "close", this);
  close_->setToolTip(QStringLiteral("Zamknij"));
  // Stays disabled until Build has painted the pages.
  close_->setEnabled(false);
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("pageLabel"));
  for (QWidget* w : std::initializer_list<QWidget*>{whole, width, zoom_, first_, previous_, goTo_, next_, last_, setup,
                                                    range, print, pdf, close_})
    row->addWidget(w);
  row->addStretch();
  row->addWidget(pageLabel_);
  top->addLayout(row);

  view_ = new QPrintPreviewWidget(&printer_, this);
  view_->setObjectName(QStringLiteral("pages"));
  view_->setViewMode(QPrintPreviewWidget::SinglePageView);
  top->addWidget(view_, 1);
  // The preview widget draws nothing itself; it emits this signal and shows whatever Paint puts on
  // the printer it passes.
  connect(view_, &QPrintPreviewWidget::paintRequested, this, &To_rappl::Paint);

  goToWindow_ = new To_rapskok(layout_.PageCount(), this);
  rangeWindow_ = new To_rapstr(layout_.PageCount(), this);
  printingWindow_ = new To_rapdruk(this);

  connect(whole, &QToolButton::clicked, this, [this] {
    view_->fitInView();
    ShowZoom();
  });
  connect(width, &QToolButton::clicked, this, [this] {
    view_->fitToWidth();
    ShowZoom();
  });
  connect(zoom_, &QSpinBox::valueChanged, this, &To_rappl::Zoom);
  connect(first_, &QToolButton::clicked, this, [this] { GoTo(1); });
  connect(previous_, &QToolButton::clicked, this, [this] { GoTo(current_ - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { GoTo(current_ + 1); });
  connect(last_, &QToolButton::clicked, this, [this] { GoTo(layout_.PageCount()); });
  connect(goTo_, &QToolButton::clicked, this, [this] {
    if (goToWindow_->exec() == QDialog::Accepted) GoTo(goToWindow_->page());
  });
  connect(setup, &QToolButton::clicked, this, &To_rappl::PrinterSetup);
  connect(range, &QToolButton::clicked, this, &To_rappl::ChoosePages);
  connect(print, &QToolButton::clicked, this, &To_rappl::Print);
  connect(pdf, &QToolButton::clicked, this, &To_rappl::SavePdf);
  connect(close_, &QToolButton::clicked, this, &QDialog::accept);

  // Over the main window, 10 pixels free on every side, whichever window
  // asked for the printout (a results window is much smaller).
  QWidget* main = frame_.dialogParent() ? frame_.dialogParent()->window() : parent ? parent->window() : nullptr;
  // A main window of 1000 by 700 gives a preview of 980 by 680, moved in by 10 on the left and
  // top.
  if (main) setGeometry(main->geometry().adjusted(10, 10, -10, -10));
  else resize(1000, 700);
  selection_.Reset(layout_.PageCount());
}

To_rappl::~To_rappl() = default;

void To_rappl::Build() {
  // The preview may call Paint again later, when no progress window is open; the flag limits the
  // progress steps to this first run.
  building_ = true;
  frame_.dialogs().StartProgress(QString(), 100);
  view_->updatePreview();
  frame_.dialogs().EndProgress();
  building_ = false;
  close_->setEnabled(true);
  // Zoom and page are set after updatePreview, since the view can only turn to a page it already
  // holds.
  Zoom(zoom_->value());
  GoTo(1);
  selection_.Reset(layout_.PageCount());
}

// The printer starts on its first page, so newPage comes before each further one and no blank page
// is left at the end. Progress is counted in whole percent: three pages give 33, 66 and 100.
void To_rappl::Paint(QPrinter* printer) {
  QPainter painter(printer);
  const int count = layout_.PageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0) printer->newPage();
    PaintPage(painter, layout_, i);
    if (building_) frame_.dialogs().StepProgress((i + 1) * 100 / count);
  }
}

void To_rappl::GoTo(int page) {
  const int count = layout_.PageCount();
  // Pages count from 1 here, and from 0 in PaintPage. The upper bound is at least 1, because
  // std::clamp needs its bounds in order even for a report without pages. The clamp also lets the
  // buttons pass current_ - 1 or current_ + 1 unchecked.
  current_ = std::clamp(page, 1, std::max(count, 1));
  view_->setCurrentPage(current_);
  pageLabel_->setText(QStringLiteral("Strona %1/%2").arg(current_).arg(count));
  first_->setEnabled(current_ > 1);
  previous_->setEnabled(current_ > 1);
  next_->setEnabled(current_ < count);
  last_->setEnabled(current_ < count);
  goTo_->setEnabled(count > 1);
}

void To_rappl::Zoom(int percent) {
  view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
  view_->setZoomFactor(percent / 100.0);
}

void To_rappl::ShowZoom() {
  // Without the blocker setValue would call Zoom and replace the fitted size by its rounded value:
  // a factor of 0.634 shows as 63% and would then be set to 0.63.
  const QSignalBlocker quiet(zoom_);
  zoom_->setValue(std::clamp(static_cast<int>(std::lround(view_->zoomFactor() * 100)), 1, 1000));
}

// Returning true swallows the key before the field sees it. The Up and Down keys fall under the
// default case too.
bool To_rappl::eventFilter(QObject* watched, QEvent* event) {
  // The percentage changes only through its arrows: typed keys are dropped,
  // those that move between fields or close the window are not.
  if (event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter: break;
      default: return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A spontaneous event comes from the window system, for instance when a minimised window is
// restored; the reader's scroll position is then kept. The same holds when another page than the
// first is open. The scroll bars belong to the graphics view inside the preview widget, so it is
// looked up as a child.
void To_rappl::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The page view opens centred on its pages; a report is read from the top
  // left corner of its first page (a landscape page is wider than the view).
  if (event->spontaneous() || current_ != 1) return;
  if (auto* pages = view_->findChild<QGraphicsView*>()) {
    pages->verticalScrollBar()->setValue(pages->verticalScrollBar()->minimum());
    pages->horizontalScrollBar()->setValue(pages->horizontalScrollBar()->minimum());
  }
}

bool To_rappl::CheckPrinter() {
  if (printerInstalled_) return true;
  frame_.dialogs().Inform(QStringLiteral("W systemie nie ma zainstalowanej drukarki"), kCaption);
  return false;
}

void To_rappl::PrinterSetup() {
  if (!CheckPrinter()) return;
  QPrintDialog dialog(&printer_, this);
  // The empty set turns off the dialog's optional parts, such as its own page range; pages are
  // chosen in the separate range window.
  dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
  if (dialog.exec() != QDialog::Accepted) return;
  // The report keeps its own paper and margins on whichever printer was chosen.
  printer_.setFullPage(true);
  // The dialog may have changed the page setup of the shared printer, so it is laid down again
  // from the layout.
  SetUpPage(printer_, layout_);
}

void To_rappl::ChoosePages() { rangeWindow_->Run(selection_); }

// Guards both Print and SavePdf, so neither starts with an empty page list.
bool To_rappl::CheckChosen() {
  if (!selection_.nothingChosen()) return true;
  frame_.dialogs().Inform(QStringLiteral("Nie wybrano stron do drukowania."), QStringLiteral("RAPORT"));
  return false;
}

void To_rappl::Print() {
  if (!CheckPrinter() || !CheckChosen()) return;
  // A job given through SetPrintJob takes the place of the real printer; otherwise the pages are
  // painted on printer_, where a negative result means failure.
  const PrintJob job = printJob_ ? printJob_ : [this](const std::vector<int>& pages) {
    return PaintPages(printer_, layout_, pages) >= 0;
  };
  const std::vector<std::vector<int>> jobs = selection_.Jobs();
  // The whole report goes out as one job, without the cancel window.
  if (selection_.allPages()) {
    job(jobs.front());
    return;
  }
  // Chosen pages go one job each; "Anuluj" is served between them.
  printingWindow_->Start();
  // Lets the window appear before the first job blocks the event loop.
  QApplication::processEvents();
  for (const std::vector<int>& pages : jobs) {
    // A cancel click is noticed only between jobs: with three chosen pages, a click during the
    // first still lets that page finish, and the other two are not sent.
    if (printingWindow_->cancelled()) break;
    job(pages);
    QApplication::processEvents();
  }
  printingWindow_->hide();
}

void To_rappl::SavePdf() {
  // No printer check here, since a PDF can be written without one.
  if (!CheckChosen()) return;
  QString path = frame_.dialogs().ChooseFileToSave(QStringLiteral("Zapisz PDF"), QString(),
                                                   QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
  if (path.isEmpty()) return;
  // "raport" becomes "raport.pdf", while "RAPORT.PDF" stays as typed.
  if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
  const std::vector<int> pages = selection_.allPages() ? AllPages(layout_) : selection_.Pages();
  if (WriteLayoutPdf(layout_, pages, path) < 0) frame_.dialogs().Inform(QStringLiteral("Błąd zapisu pliku."), kCaption);
}

}  // namespace orbik::printing
