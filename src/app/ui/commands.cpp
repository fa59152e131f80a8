/*
 * Connects the menu commands to the work they do. Each subsystem wires its own commands through
 * the frame, and the configuration and about commands are wired here. The configuration command
 * closes the store, moves the directories, starts the session anew and opens the store again, in
 * that order.
 */
#include "app/ui/commands.h"

#include <QCoreApplication>

#include "admin/ui/wire_admin.h"
#include "app/startup.h"
#include "app/ui/to_konfiguracja.h"
#include "app/ui/to_main.h"
#include "authoring/ui/wire_authoring.h"
#include "base/dialogs.h"
#include "base/locations.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/store_result.h"
#include "exchange/ui/wire_exchange.h"
#include "printing/ui/wire_printing.h"
#include "printing/ui/wire_results_printing.h"
#include "results/ui/wire_results.h"
#include "solving/ui/wire_solving.h"
#include "store/tdm.h"

namespace orbik {

// A cancelled dialog, or a user who is not an administrator, leaves before the store is touched.
void RunConfiguration(To_main& main) {
  Tdm& tdm = main.tdm();
  TO_Konfiguracja dialog(main.dialogs(), tdm.DataDir, SettingsDir(), &main);
  if (dialog.exec() != QDialog::Accepted || !IsAdministrator()) return;
  const QString newData = dialog.DataDir();
  const QString newSettings = dialog.SettingsDir();
  // A copy, because the move needs the old directory and DataDir is about to change.
  const QString oldData = tdm.DataDir;
  // The store must not be open while its directory is being moved.
  tdm.CloseStore();
  if (MoveConfiguration(newData, newSettings, oldData)) {
    // Set only after a successful move. After a failure DataDir still names the old directory, and
    // the store is opened there again below.
    tdm.DataDir = newData;
  } else {
    main.dialogs().Inform(QStringLiteral("Błąd zapisu pliku."));
  }
  StartSession(main.session());
  ReportStoreFailure(main.dialogs(), tdm.OpenStore());
  // The frame's commands need a store, so without one the program ends without the exit question.
  if (!tdm.IsOpen()) {
    main.EndProgram();
    return;
  }
  main.UpdateCaption();
}

// The frame keeps one piece of work per command, so wiring a command twice leaves the later one in
// force.
void WireCommands(To_main& main) {
  WireAdminCommands(main);
  WireSolvingCommands(main);
  WireAuthoringCommands(main);
  WireExchangeCommands(main);
  WirePrintingCommands(main);
  WireResultsCommands(main);
  WireResultsPrinting(main);
  main.Wire(Command::Configuration, [&main] { RunConfiguration(main); });
  main.Wire(Command::About, [&main] {
    main.dialogs().Ask(QStringLiteral("O PROGRAMIE"), QStringLiteral("ORBIK"),
                       QStringLiteral("Wersja ") + QCoreApplication::applicationVersion(),
                       QStringLiteral("Program do tworzenia i rozwiązywania testów"), false);
  });
}

}  // namespace orbik
