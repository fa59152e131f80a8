// print-results: a results list's printout written as a PDF file.
#include "cli/commands_print_results.h"

#include <QDate>
#include <algorithm>

#include "base/results_listing.h"
#include "cli/commands_results.h"
#include "printing/results_report.h"
#include "printing/ui/report_output.h"
#include "results/views.h"

namespace orbik::cli {

using namespace results;

namespace {

// The list the arguments choose, with the rows its window shows; the exit
// code when they choose none.
int List(CliContext& c, ResultsListing& listing) {
  // Returns -1 once the listing is filled, and otherwise an exit code of 0 or more, the same
  // convention as the refused field of the choices below. A missing argument reads as an empty
  // string and falls through to the usage code.
  const QString what = c.args.value(0);
  if (what == QStringLiteral("test")) {
    const Chosen<TestChoice> chosen = ChooseTest(c);
    if (chosen.refused >= 0) return chosen.refused;
    const TestChoice& t = chosen.choice;
    listing.layout = ResultsListing::Layout::Test;
    listing.title = t.test;
    listing.className = t.klasa;
    listing.quizShow = t.kind == kind::kQuizShow;
    listing.from = t.from;
    listing.to = t.to;
    // The kind goes to the cells as well as to the quizShow flag above, so rows and layout
    // describe the same sort of test.
    listing.rows = TestCells(TestLines(c.tdm, t), t.kind);
    return -1;
  }
  if (what == QStringLiteral("class")) {
    const Chosen<ClassChoice> chosen = ChooseClass(c);
    if (chosen.refused >= 0) return chosen.refused;
    const ClassChoice& k = chosen.choice;
    listing.layout = ResultsListing::Layout::Class;
    listing.title = k.klasa;
    listing.from = k.from;
    listing.to = k.to;
    listing.rows = ClassCells(ClassLines(c.tdm, k));
    return -1;
  }
  if (what == QStringLiteral("user")) {
    const Chosen<StudentChoice> chosen = ChooseStudent(c);
    if (chosen.refused >= 0) return chosen.refused;
    const StudentChoice& s = chosen.choice;
    listing.layout = ResultsListing::Layout::Student;
    // The user as the window's list of users shows him.
    const QList<QPair<QString, qint64>> users = StudentList(c.tdm);
    // The choice holds only the user's id, so the text to show is looked up by that id. When the
    // list has no such user, the title stays empty and the rows are still filled.
    const auto shown = std::find_if(users.begin(), users.end(), [&s](const auto& u) { return u.second == s.user; });
    if (shown != users.end()) listing.title = shown->first;
    listing.from = s.from;
    listing.to = s.to;
    listing.rows = StudentCells(StudentLines(c.tdm, s));
    return -1;
  }
  return kExitUsage;
}

}  // namespace

int PrintResults(CliContext& c) {
  // Checked first, so a call without a target file ends before any results are read.
  if (!c.Has("pdf")) return kExitUsage;
  ResultsListing listing;
  if (const int refused = List(c, listing); refused >= 0) return refused;
  const qint64 options = c.Number("options", 0);
  // The permitted bits depend on the layout, so this must follow List. Any bit outside them is
  // refused, not ignored: if a layout allowed 7, then 5 would pass, while 9 would leave bit 8 set
  // and give the usage code.
  if (options & ~printing::AllOptions(listing.layout)) return kExitUsage;
  const printing::Report report =
      printing::ResultsReport(listing, static_cast<int>(options), {}, QDate::currentDate());
  const int pages = printing::WritePdf(report, c.Value("pdf"));
  // A negative count means the file was not written; any other value is the number of pages, which
  // is the command's only output on success.
  if (pages < 0) {
    c.dialogs.Inform(QStringLiteral("Błąd zapisu pliku."));
    return kExitFailed;
  }
  c.out << pages << '\n';
  return kExitOk;
}

}  // namespace orbik::cli
