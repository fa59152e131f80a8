#include "exchange/ui/wire_exchange.h"

#include <QFileInfo>

#include "app/dialogs.h"
#include "app/ui/to_main.h"
#include "app/ui/to_wait.h"
#include "exchange/test_transfer.h"
#include "exchange/ui/to_export.h"
#include "exchange/ui/to_import.h"
#include "solving/ui/to_checktestone.h"
#include "store/rows.h"
#include "store/tdm.h"

namespace orbik {

void ExportChosenTest(QWidget* parent, Tdm& tdm, Dialogs& dialogs, const QString& testName) {
  QString path;
  {
    To_Export window(testName, parent);
    if (window.exec() != QDialog::Accepted) return;
    path = window.Path();
  }
  ExportOutcome outcome;
  {
    WaitGuard wait(parent);
    outcome = ExportTestToPath(tdm, testName, path);
  }
  TellExportOutcome(dialogs, outcome);
}

void RunExportCommand(To_main& main) {
  Tdm& tdm = main.tdm();
  if (tdm.CountTests(kind::kAll) == 0) {
    main.dialogs().Inform(QStringLiteral("W programie nie ma wprowadzonych testów."));
    return;
  }
  const QString name = To_CheckTestOne::Choose(tdm, kind::kAll, 0, &main);
  if (name.isEmpty()) return;
  ExportChosenTest(&main, tdm, main.dialogs(), name);
}

bool ImportChosenPackage(QWidget* parent, Tdm& tdm, Dialogs& dialogs, const QString& successText,
                         const QString& successCaption) {
  QString path;
  {
    To_Import window(parent);
    if (window.exec() != QDialog::Accepted) return false;
    path = window.Path();
  }
  if (!QFileInfo(path).isFile()) {
    TellImportFailure(dialogs, ImportOutcome::Missing);
    return false;
  }
  ImportOutcome outcome;
  ImportResult result;
  {
    WaitGuard wait(parent);
    outcome = ImportTestFile(tdm, path, &result);
  }
  if (outcome != ImportOutcome::Imported) {
    TellImportFailure(dialogs, outcome);
    return false;
  }
  if (const QString dropped = DroppedPicturesLine(result); !dropped.isEmpty())
    dialogs.Inform2(successText, dropped, successCaption);
  else
    dialogs.Inform(successText, successCaption);
  return true;
}

void WireExchangeCommands(To_main& main) {
  main.Wire(QStringLiteral("M2_20"), [&main] { ImportChosenPackage(&main, main.tdm(), main.dialogs()); });
  main.Wire(QStringLiteral("M2_21"), [&main] { RunExportCommand(main); });
}

}  // namespace orbik
