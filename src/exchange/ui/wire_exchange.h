#pragma once
#include <QString>

class QWidget;

namespace orbik {

class Dialogs;
class Frame;
class Tdm;

// "Importuj test", "Eksportuj test", "Importuj wyniki" and "Eksportuj
// wyniki"; the organizer's import and export and the results windows' results
// file as frame services; and "Archiwum" with the archive window it shares
// with the repair window.
void WireExchangeCommands(Frame& frame);

// "Eksportuj test": the precondition, the one-test chooser, then the export.
void RunExportCommand(Frame& frame);
// The export of one chosen test: the "EXPORT" window, then the writing
// under the waiting window and its closing message. Shared with the
// organizer's "Export".
void ExportChosenTest(QWidget* parent, Tdm& tdm, Dialogs& dialogs, const QString& testName);

// "Importuj test": the "IMPORT" window, then the import under the waiting
// window. `successCaption`/`successText` say how it ends well (the menu and
// the organizer word it differently), with a second line when pictures of
// the file were left out. True when a test was created.
bool ImportChosenPackage(QWidget* parent, Tdm& tdm, Dialogs& dialogs,
                         const QString& successText = QStringLiteral("Test został zaimportowany"),
                         const QString& successCaption = QStringLiteral("ORBIK"));

}  // namespace orbik
