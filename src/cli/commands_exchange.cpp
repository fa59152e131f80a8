// import-test and export-test: a test moved through a package file.
#include <QFileInfo>
#include <cstdio>

#include "choice/choice.h"
#include "cli/commands_exchange.h"
#include "exchange/test_transfer.h"
#include "store/rows.h"
#include "store/tdm.h"

namespace orbik::cli {

// Prints the name of the new test; pictures left out are counted on stderr.
int ImportTestCommand(CliContext& c) {
  if (c.args.size() != 1) return kExitUsage;
  ImportResult result;
  const ImportOutcome outcome = ImportTestFile(c.tdm, c.args.first(), &result);
  if (outcome != ImportOutcome::Imported) {
    TellImportFailure(c.dialogs, outcome, result.store);
    return kExitFailed;
  }
  c.out << result.Nazwa << '\n';
  if (const QString dropped = DroppedPicturesLine(result); !dropped.isEmpty())
    std::fprintf(stderr, "%s\n", dropped.toUtf8().constData());
  return kExitOk;
}

// Prints the path written. A protected test needs its password, one line
// on standard input, as the menu command's chooser asks for it.
int ExportTestCommand(CliContext& c) {
  if (c.args.size() != 2) return kExitUsage;
  const QString& name = c.args[0];
  if (c.tdm.tests().CountTests(kind::kAll) == 0) {
    c.dialogs.Inform(QStringLiteral("W programie nie ma wprowadzonych testów."));
    return kExitFailed;
  }
  if (c.tdm.tests().GetTestId(name) == 0) {
    c.dialogs.Inform(QStringLiteral("Nie ma testu o nazwie: ") + name);
    return kExitFailed;
  }
  if (!AskTestAccess(c.tdm, c.session, c.dialogs, name, 0)) {
    if (!c.dialogs.told) c.dialogs.Inform(QStringLiteral("Niepoprawne hasło"));
    return kExitFailed;
  }
  QString written;
  const ExportOutcome outcome = ExportTestToPath(c.tdm, name, c.args[1], &written);
  if (outcome != ExportOutcome::Exported) {
    TellExportOutcome(c.dialogs, outcome);
    return kExitFailed;
  }
  c.out << QFileInfo(written).absoluteFilePath() << '\n';
  return kExitOk;
}

}  // namespace orbik::cli
