#pragma once
// "Eksportuj wyniki" and "Importuj wyniki", shared by the menu and the
// results windows' "Export" and "Import".
#include <QString>

class QWidget;

namespace orbik {

class Frame;

// "EXPORT WYNIKÓW" with `testName` chosen, then the writing under the
// waiting window and its closing message.
void ExportResultsOf(Frame& frame, const QString& testName, QWidget* parent);
// The menu's export: "Nie zarejestrowano jeszcze wyników." while no test
// has results, else the export window.
void RunExportResultsCommand(Frame& frame);
// "IMPORT" for a results file, the teacher question when it is needed, then
// the import under the waiting window. True when results were imported.
bool ImportResultsFile(Frame& frame, QWidget* parent);

}  // namespace orbik
