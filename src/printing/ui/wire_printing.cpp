/*
 * Carries out the four print commands, from the choice of tests to the preview. Both paths run the
 * same steps: check that tests of the kind exist, let the user choose, ask for the options, check
 * that answers may be printed, build the printout and show it. Any step that is cancelled or
 * refused ends the command quietly or after its own message. Tests may be ticked several at a
 * time, while a crossword is picked singly by name.
 */
#include "printing/ui/wire_printing.h"

#include <QDate>

#include "base/dialogs.h"
#include "base/variabs.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "printing/crossword_printout.h"
#include "printing/test_printout.h"
#include "printing/ui/report_output.h"
#include "printing/ui/to_printop.h"
#include "solving/drawing.h"
#include "store/tdm.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_wait.h"

namespace orbik::printing {
namespace {

const QString kCaption = QStringLiteral("WYDRUK");

// A test of the kind is there, or the user is told there is none.
bool HasTestsOfKind(Frame& frame, int kind) {
  if (frame.tdm().tests().CountTests(kind) > 0) return true;
  QString line;
  switch (kind) {
    case kind::kSingle: line = QStringLiteral("jednokrotnego wyboru"); break;
    case kind::kMultiple: line = QStringLiteral("wielokrotnego wyboru"); break;
    case kind::kCrossword: line = QStringLiteral("typu \"krzyżówka\""); break;
    default: line = QStringLiteral("typu \"mini krzyżówka\""); break;
  }
  frame.dialogs().Inform2(QStringLiteral("Brak wprowadzonych testów"), line, kCaption);
  return false;
}

// The options window for the kind; nothing when it was cancelled.
bool ChooseOptions(Frame& frame, int kind, PrintOptions& options) {
  To_PrintOp window(frame.tdm(), kind, frame.dialogParent());
  if (window.exec() != QDialog::Accepted) return false;
  // Written only on acceptance, so a cancelled window leaves the caller's options as they were.
  options = window.Options();
  return true;
}

void PrintTests(Frame& frame, int kind) {
  if (!HasTestsOfKind(frame, kind)) return;
  {
    To_CheckTestRozw chooser(frame.tdm(), frame.session(), frame.dialogs(), kind, frame.dialogParent());
    if (chooser.exec() != QDialog::Accepted) return;
    // The choice travels through the frame's shared variables, and the request below is filled
    // from them. The block ends the chooser's life before the options window opens.
    chooser.CopyTo(frame.variabs());
  }
  PrintOptions options;
  if (!ChooseOptions(frame, kind, options)) return;
  const TO_Variabs& v = frame.variabs();
  TestPrintRequest request{TickedTests(v), v.ByRules, v.ByTests, v.ShuffleAnswers, options.bits, options.Target()};
  // Stands before the building of the copies, so a refusal comes before the longer work. It needs
  // the option bits, so it cannot run before the options window.
  if (!MayPrintAnswers(frame.tdm(), frame.session(), frame.dialogs(), request.tests, request.options)) return;
  Report report;
  {
    // The guard lives only in this block and is gone before the preview opens. The report is
    // declared outside so that it outlasts the block.
    WaitGuard wait(frame.dialogParent());
    const TestPrintout printout = BuildTestPrintout(frame.tdm(), request, ProcessRandom());
    // When this returns true the command ends here and no preview is opened.
    if (TellEmptyClass(frame.dialogs(), request.target, printout.copies.size())) return;
    report = StandardTestReport(printout, QDate::currentDate());
  }
  ShowPreview(frame, report, frame.dialogParent());
}

void PrintCrossword(Frame& frame, int kind) {
  if (!HasTestsOfKind(frame, kind)) return;
  const QString name = To_CheckTestOne::Choose(frame.tdm(), frame.session(), kind, 2, frame.dialogParent());
  // An empty name means that no crossword was chosen.
  if (name.isEmpty()) return;
  PrintOptions options;
  if (!ChooseOptions(frame, kind, options)) return;
  if (!MayPrintAnswers(frame.tdm(), frame.session(), frame.dialogs(), {name}, options.bits)) return;
  Report report;
  {
    WaitGuard wait(frame.dialogParent());
    const CrosswordPrintout printout = BuildCrosswordPrintout(frame.tdm(), name, options.bits, options.Target());
    if (TellEmptyClass(frame.dialogs(), options.Target(), static_cast<std::size_t>(printout.copies.size()))) return;
    // Unlike the test report, this one is also given the width of the printed text.
    report = CrosswordReport(printout, QDate::currentDate(), PrintedTextWidth());
  }
  ShowPreview(frame, report, frame.dialogParent());
}

}  // namespace
}  // namespace orbik::printing

namespace orbik {

// The handlers keep a reference to the frame, so it must outlive them.
void WirePrintingCommands(Frame& frame) {
  frame.Wire(Command::PrintSingle, [&frame] { printing::PrintTests(frame, kind::kSingle); });
  frame.Wire(Command::PrintMultiple, [&frame] { printing::PrintTests(frame, kind::kMultiple); });
  frame.Wire(Command::PrintCrossword, [&frame] { printing::PrintCrossword(frame, kind::kCrossword); });
  frame.Wire(Command::PrintMiniCrossword, [&frame] { printing::PrintCrossword(frame, kind::kMiniCrossword); });
}

}  // namespace orbik
