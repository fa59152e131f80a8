/*
 * Connects the exchange windows to the frame, both as menu commands and as services that other
 * windows call. A transfer runs in three steps: a window supplies the path, the work runs under a
 * WaitGuard, and a message tells the outcome. Each step has its own block, so the path window is
 * gone before the wait starts and the wait is over before the message appears. Commands take their
 * parent window from the frame, services from their caller.
 */
#include "exchange/ui/wire_exchange.h"

#include <QFileInfo>

#include "base/dialogs.h"
#include "choice/ui/to_checktestone.h"
#include "exchange/test_transfer.h"
#include "exchange/ui/results_commands.h"
#include "exchange/ui/to_export.h"
#include "exchange/ui/to_import.h"
#include "exchange/ui/to_kopie.h"
#include "store/rows.h"
#include "store/tdm.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_wait.h"

namespace orbik {

void ExportChosenTest(QWidget* parent, Tdm& tdm, Dialogs& dialogs, const QString& testName) {
  QString path;
  {
    To_Export window(dialogs, testName, parent);
    if (window.exec() != QDialog::Accepted) return;
    path = window.Path();
  }
  ExportOutcome outcome;
  {
    WaitGuard wait(parent);
    // The outcome is only stored here: telling it inside this block would put the message up while
    // the guard is still active.
    outcome = ExportTestToPath(tdm, testName, path);
  }
  TellExportOutcome(dialogs, outcome);
}

void RunExportCommand(Frame& frame) {
  Tdm& tdm = frame.tdm();
  if (tdm.tests().CountTests(kind::kAll) == 0) {
    frame.dialogs().Inform(QStringLiteral("W programie nie ma wprowadzonych testów."));
    return;
  }
  // An empty name means no test was chosen, and the command ends without a message.
  const QString name = To_CheckTestOne::Choose(tdm, frame.session(), kind::kAll, 0, frame.dialogParent());
  if (name.isEmpty()) return;
  ExportChosenTest(frame.dialogParent(), tdm, frame.dialogs(), name);
}

bool ImportChosenPackage(QWidget* parent, Tdm& tdm, Dialogs& dialogs, const QString& successText,
                         const QString& successCaption) {
  QString path;
  {
    To_Import window(dialogs, parent);
    if (window.exec() != QDialog::Accepted) return false;
    path = window.Path();
  }
  // The file may have gone since the preview enabled OK, so it is looked for again, before the
  // wait begins.
  if (!QFileInfo(path).isFile()) {
    TellImportFailure(dialogs, ImportOutcome::Missing);
    return false;
  }
  ImportOutcome outcome;
  // Carries details for either ending: the store's result for the failure message, or the pictures
  // left out for the second line on success.
  ImportResult result;
  {
    WaitGuard wait(parent);
    outcome = ImportTestFile(tdm, path, &result);
  }
  if (outcome != ImportOutcome::Imported) {
    TellImportFailure(dialogs, outcome, result.store);
    return false;
  }
  if (const QString dropped = DroppedPicturesLine(result); !dropped.isEmpty())
    dialogs.Inform2(successText, dropped, successCaption);
  else
    dialogs.Inform(successText, successCaption);
  return true;
}

// The lambdas keep a reference to the frame, so it has to outlive every command and service set
// here.
void WireExchangeCommands(Frame& frame) {
  frame.Wire(Command::ImportTest,
             [&frame] { ImportChosenPackage(frame.dialogParent(), frame.tdm(), frame.dialogs()); });
  frame.Wire(Command::ExportTest, [&frame] { RunExportCommand(frame); });
  // Passes its own texts in place of the default ones used by the menu command, and returns
  // whether a test was created.
  frame.services().importTest = [&frame](QWidget* parent) {
    return ImportChosenPackage(parent, frame.tdm(), frame.dialogs(), QStringLiteral("Test został zaimportowany."),
                               QStringLiteral("IMPORT"));
  };
  frame.services().exportTest = [&frame](const QString& testName, QWidget* parent) {
    ExportChosenTest(parent, frame.tdm(), frame.dialogs(), testName);
  };
  frame.services().archiveWindow = [&frame](bool repairMode, QWidget* parent) {
    // Built anew for each opening, so the register is scanned and read afresh; exec keeps the call
    // here until the window closes.
    To_kopie window(frame.tdm(), frame.session(), frame.dialogs(), repairMode, parent);
    window.exec();
  };
  // Goes through the service, looked up when the command runs, so the menu and other callers open
  // the window the same way. The menu always asks for normal mode.
  frame.Wire(Command::Archive, [&frame] { frame.services().archiveWindow(false, frame.dialogParent()); });
  frame.Wire(Command::ImportResults, [&frame] { ImportResultsFile(frame, frame.dialogParent()); });
  frame.Wire(Command::ExportResults, [&frame] { RunExportResultsCommand(frame); });
  frame.services().exportResults = [&frame](const QString& testName, QWidget* parent) {
    ExportResultsOf(frame, testName, parent);
  };
  frame.services().importResults = [&frame](QWidget* parent) { return ImportResultsFile(frame, parent); };
}

}  // namespace orbik
