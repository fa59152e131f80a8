/*
 * Gives the frame a service that prints a results list: the list's layout decides which options
 * window is asked, the answer shapes the report, and the preview shows it. An empty optional
 * stands for a cancelled window all the way up, and then nothing opens.
 */
#include "printing/ui/wire_results_printing.h"

#include <QDate>
#include <optional>

#include "base/results_listing.h"
#include "printing/results_report.h"
#include "printing/ui/report_output.h"
#include "printing/ui/results_options.h"
#include "widgets/ui/frame.h"

namespace orbik {
namespace {

using namespace printing;
using Layout = ResultsListing::Layout;

// The options window's choice, as bits; nothing when it was cancelled.
template <class Window>
std::optional<int> AskOptions(const ResultsListing& listing, QWidget* parent) {
  // The window type is the only thing that differs between the three lists, hence the template.
  Window window(OfferedOptions(listing), parent);
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.Options();
}

// The printout of a list as its options window makes it; nothing when the
// user cancelled.
std::optional<Report> Printout(const ResultsListing& listing, QWidget* parent) {
  // Starts as 0 and not as empty, because the detail layout asks for no columns and must still
  // pass the check below.
  std::optional<int> options = 0;
  QuestionRange range;
  switch (listing.layout) {
    case Layout::Test: options = AskOptions<TO_PrintOpWyn>(listing, parent); break;
    case Layout::Class: options = AskOptions<TO_PrintOpWK>(listing, parent); break;
    case Layout::Student: options = AskOptions<TO_PrintOpWU>(listing, parent); break;
    case Layout::Detail:
      // A count equal to the limit opens no window, and the range keeps its default.
      if (listing.questionCount > kQuestionsWithoutRange) {
        To_PrintOpWD window(listing.questionCount, parent);
        if (window.exec() != QDialog::Accepted) return std::nullopt;
        range = window.Range();
      }
      break;
  }
  if (!options) return std::nullopt;
  return ResultsReport(listing, *options, range, QDate::currentDate());
}

}  // namespace

void WireResultsPrinting(Frame& frame) {
  frame.services().printResults = [&frame](const ResultsListing& listing, QWidget* parent) {
    if (const std::optional<Report> report = Printout(listing, parent)) ShowPreview(frame, *report, parent);
  };
}

}  // namespace orbik
