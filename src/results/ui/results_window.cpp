/*
 * Holds the dialogs around deleting and saving results, kept apart from the window so that they
 * need only the frame and what they act on. A deletion is asked for with AskDeletionScope, carried
 * out by the caller, and its outcome passed to ReportDeletion.
 */
#include "results/ui/results_window.h"

#include "base/dialogs.h"
#include "base/store_result.h"
#include "choice/ui/teacher_gate.h"
#include "results/csv.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/text_grid.h"

namespace orbik {

To_DelWyn::Scope AskDeletionScope(Frame& frame, To_DelWyn& scope, const QString& everything,
                                  const QString& selected) {
  // The role check comes before the warning and the choice of scope; a refusal at either of the
  // first two steps returns None, which the caller treats as cancelled.
  if (!TeacherOrAdministrator(frame, QStringLiteral("Wyniki usuwać mogą tylko:"))) return To_DelWyn::Scope::None;
  if (!frame.dialogs().Ask(kResultsCaption, QStringLiteral("Usuwane wyniki są tracone bezpowrotnie."),
                           QStringLiteral("Czy kontynuować operację?"), QString(), true))
    return To_DelWyn::Scope::None;
  return scope.Ask(everything, selected);
}

void ReportDeletion(Frame& frame, const StoreResult& deleted, const QString& first, const QString& second) {
  // A false return ends the report here, so a failed deletion is never followed by the success
  // message.
  if (!ReportStoreFailure(frame.dialogs(), deleted)) return;
  if (second.isEmpty())
    frame.dialogs().Inform(first, kResultsCaption);
  else
    frame.dialogs().Inform2(first, second, kResultsCaption);
}

void SaveGridCsv(Frame& frame, const TextGrid& grid) {
  const QString path = frame.dialogs().ChooseFileToSave(QStringLiteral("Zapisz CSV"), QString(),
                                                        QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
  // An empty path means no file was chosen, which ends quietly without an error.
  if (path.isEmpty()) return;
  if (!results::WriteCsv(path, grid.TrimmedRows())) frame.dialogs().Inform(QStringLiteral("Błąd zapisu pliku."));
}

}  // namespace orbik
