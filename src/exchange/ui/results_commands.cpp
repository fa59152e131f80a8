/*
 * Carries the export and import of results from the choosing window to the closing message. The
 * window comes first, the password or teacher question next, then the file or store work under a
 * WaitGuard. Backing out of a window ends the command before anything is exported or imported. The
 * message about the work is shown only after the waiting block has ended.
 */
#include "exchange/ui/results_commands.h"

#include <QFileInfo>

#include "base/dialogs.h"
#include "choice/choice.h"
#include "exchange/results_file.h"
#include "exchange/ui/file_filters.h"
#include "exchange/ui/to_expw.h"
#include "exchange/ui/to_impnaucz.h"
#include "exchange/ui/to_import.h"
#include "store/tdm.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_wait.h"

namespace orbik {

void ExportResultsOf(Frame& frame, const QString& testName, QWidget* parent) {
  Tdm& tdm = frame.tdm();
  ResultsSelection selection;
  QString path;
  {
    // The window lives only in this block, so its choices are copied out before the password
    // question appears.
    To_ExpW window(tdm, frame.dialogs(), testName, parent);
    if (window.exec() != QDialog::Accepted) return;
    selection = window.Selection();
    path = window.Path();
  }
  // The file carries the test itself: a protected one is written out only
  // with its password, as "Eksportuj test" asks for it.
  if (!AskTestAccess(tdm, frame.session(), frame.dialogs(), selection.test, 0)) return;
  ExportOutcome outcome;
  {
    WaitGuard wait(parent);
    outcome = ExportResultsToPath(tdm, selection, path);
  }
  TellResultsExportOutcome(frame.dialogs(), outcome);
}

void RunExportResultsCommand(Frame& frame) {
  if (frame.tdm().results().ListTestNamesWithResults().isEmpty()) {
    frame.dialogs().Inform(QStringLiteral("Nie zarejestrowano jeszcze wyników."), kResultsCaption);
    return;
  }
  ExportResultsOf(frame, QString(), frame.dialogParent());
}

bool ImportResultsFile(Frame& frame, QWidget* parent) {
  Dialogs& dialogs = frame.dialogs();
  QString path;
  {
    To_Import window(dialogs, parent, kResultsFileFilter);
    if (window.exec() != QDialog::Accepted) return false;
    path = window.Path();
  }
  ResultsFile file;
  // Imported means here only that the file was read into memory; the store is written later, by
  // ImportResults.
  if (const ResultsImportOutcome loaded = LoadResultsFile(path, &file); loaded != ResultsImportOutcome::Imported) {
    TellResultsImportFailure(dialogs, loaded);
    return false;
  }
  const TeacherChoice teachers = CheckTeachers(frame.tdm(), frame.session(), dialogs, file, parent);
  if (teachers == TeacherChoice::Cancel) return false;
  ResultsImportResult result;
  {
    WaitGuard wait(parent);
    result = ImportResults(frame.tdm(), file, teachers);
  }
  if (const ResultsImportOutcome outcome = OutcomeOf(result); outcome != ResultsImportOutcome::Imported) {
    // Unlike the loading failure above, this one carries the store's result, so the message can
    // report a failed write.
    TellResultsImportFailure(dialogs, outcome, result.store);
    return false;
  }
  dialogs.Inform(QStringLiteral("Wyniki zostały zaimportowane."), kResultsCaption);
  return true;
}

}  // namespace orbik
