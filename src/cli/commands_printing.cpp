/*
 * Writes choice tests or one crossword to a PDF and prints its page count. Both commands take the
 * same path: options and target are parsed, test names and then the student's nick are looked up
 * in the store, the password check runs, and the printout is built and handed to Write. Usage
 * errors end a command before the store is read; later refusals are told through c.dialogs and
 * return kExitFailed.
 */
#include "cli/commands_printing.h"

#include <QDate>

#include "crossword/editing.h"
#include "printing/crossword_printout.h"
#include "printing/test_printout.h"
#include "printing/ui/report_output.h"
#include "store/tdm.h"

namespace orbik::cli {
namespace {

using printing::PrintTarget;

int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

// --student or --class names the copies' target and turns the solver data
// on; both at once is a usage error.
bool TargetOption(CliContext& c, int& options, PrintTarget& target) {
  // The target's flag is added to the number given, so --options 0 --class 3b yields kSolverData
  // alone and the target {true, false, "3b"}. With neither option the target stays as the caller
  // made it.
  options = static_cast<int>(c.Number("options", 0));
  if (c.Has("student") && c.Has("class")) return false;
  if (c.Has("student") || c.Has("class")) {
    options |= printing::option::kSolverData;
    target = {true, c.Has("student"), c.Has("student") ? c.Value("student") : c.Value("class")};
  }
  return true;
}

// Writes the report, prints its page count.
int Write(CliContext& c, const printing::Report& report) {
  const int pages = printing::WritePdf(report, c.Value("pdf"));
  // A negative count means failure, so standard output gets either a page count or nothing.
  if (pages < 0) return Refuse(c, QStringLiteral("Błąd zapisu pliku."));
  c.out << pages << '\n';
  return kExitOk;
}

// A copy for a nick no user has would print under an empty header.
bool UnknownStudent(CliContext& c, const PrintTarget& target) {
  // A class target passes here; a class that yields no copies is caught by TellEmptyClass once the
  // printout is built.
  if (!target.Personal() || !target.perStudent || c.tdm.users().GetUserId(target.target) != 0) return false;
  c.dialogs.Inform(QStringLiteral("Nie ma użytkownika o nazwie: ") + target.target);
  return true;
}

bool MayPrint(CliContext& c, const QStringList& tests, int options) {
  // The options must already have gone through TargetOption, so that the check sees the same flags
  // as the printout.
  if (printing::MayPrintAnswers(c.tdm, c.session, c.dialogs, tests, options)) return true;
  if (!c.dialogs.told) c.dialogs.Inform(QStringLiteral("Niepoprawne hasło"));
  return false;
}

}  // namespace

int PrintTests(CliContext& c) {
  printing::TestPrintRequest request;
  if (c.args.isEmpty() || !c.Has("pdf") || !TargetOption(c, request.options, request.target)) return kExitUsage;
  for (const QString& name : c.args) {
    const int kind = c.tdm.tests().GetTestKind(name);
    if (c.tdm.tests().GetTestId(name) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + name);
    // The variable does not hide the namespace here: a name before :: is looked up among
    // namespaces and types only.
    if (kind != kind::kSingle && kind != kind::kMultiple)
      return Refuse(c, QStringLiteral("Test ") + name + QStringLiteral(" nie jest testem wyboru."));
  }
  if (UnknownStudent(c, request.target)) return kExitFailed;
  request.tests = c.args;
  request.byRules = c.Has("rules");
  request.byTests = !c.Has("by-level");
  request.shuffleAnswers = c.Has("shuffle-answers");
  if (!MayPrint(c, request.tests, request.options)) return kExitFailed;
  Random own(static_cast<Random::result_type>(c.Number("seed", 0)));
  // Without --seed the reference is to the process's shared generator, whose state the draws
  // advance; own is then unused.
  Random& rng = c.Has("seed") ? own : ProcessRandom();
  const printing::TestPrintout printout = printing::BuildTestPrintout(c.tdm, request, rng);
  // Checked before Write, so a class without copies leaves the output file untouched.
  if (printing::TellEmptyClass(c.dialogs, request.target, printout.copies.size())) return kExitFailed;
  return Write(c, printing::StandardTestReport(printout, QDate::currentDate()));
}

int PrintCrossword(CliContext& c) {
  int options = 0;
  PrintTarget target;
  if (c.args.size() != 1 || !c.Has("pdf") || !TargetOption(c, options, target)) return kExitUsage;
  const QString& name = c.args.first();
  // Tested apart from the crossword lookup below, so that a missing test and one of another kind
  // get different messages.
  if (c.tdm.tests().GetTestId(name) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + name);
  if (crossword::FindCrosswordTest(c.tdm, name).id == 0)
    return Refuse(c, QStringLiteral("Test ") + name + QStringLiteral(" nie jest krzyżówką."));
  if (UnknownStudent(c, target)) return kExitFailed;
  if (!MayPrint(c, {name}, options)) return kExitFailed;
  const printing::CrosswordPrintout printout = printing::BuildCrosswordPrintout(c.tdm, name, options, target);
  if (printing::TellEmptyClass(c.dialogs, target, static_cast<std::size_t>(printout.copies.size()))) return kExitFailed;
  return Write(c, printing::CrosswordReport(printout, QDate::currentDate(), printing::PrintedTextWidth()));
}

}  // namespace orbik::cli
