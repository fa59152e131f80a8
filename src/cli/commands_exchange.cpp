// import-test and export-test: a test moved through a package file;
// export-results and import-results: results moved through a results file.
#include <QFileInfo>
#include <cstdio>

#include "choice/choice.h"
#include "cli/commands_exchange.h"
#include "exchange/results_file.h"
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

namespace {

// A stored test that may be written out: its password when it is protected,
// one line on standard input, as the menu command's chooser asks for it.
bool MayWriteOut(CliContext& c, const QString& name) {
  if (c.tdm.tests().GetTestId(name) == 0) {
    c.dialogs.Inform(QStringLiteral("Nie ma testu o nazwie: ") + name);
    return false;
  }
  if (!AskTestAccess(c.tdm, c.session, c.dialogs, name, 0)) {
    if (!c.dialogs.told) c.dialogs.Inform(QStringLiteral("Niepoprawne hasło"));
    return false;
  }
  return true;
}

}  // namespace

// Prints the path written.
int ExportTestCommand(CliContext& c) {
  if (c.args.size() != 2) return kExitUsage;
  const QString& name = c.args[0];
  if (c.tdm.tests().CountTests(kind::kAll) == 0) {
    c.dialogs.Inform(QStringLiteral("W programie nie ma wprowadzonych testów."));
    return kExitFailed;
  }
  if (!MayWriteOut(c, name)) return kExitFailed;
  QString written;
  const ExportOutcome outcome = ExportTestToPath(c.tdm, name, c.args[1], &written);
  if (outcome != ExportOutcome::Exported) {
    TellExportOutcome(c.dialogs, outcome);
    return kExitFailed;
  }
  c.out << QFileInfo(written).absoluteFilePath() << '\n';
  return kExitOk;
}

// Prints the path written. The file carries the test, so a protected test
// needs its password as export-test does.
int ExportResultsCommand(CliContext& c) {
  if (c.args.size() != 2 || (c.Has("class") && c.Has("user"))) return kExitUsage;
  const QString& name = c.args[0];
  const QStringList withResults = c.tdm.results().ListTestNamesWithResults();
  if (withResults.isEmpty()) {
    c.dialogs.Inform(QStringLiteral("Nie zarejestrowano jeszcze wyników."), kResultsCaption);
    return kExitFailed;
  }
  if (!MayWriteOut(c, name)) return kExitFailed;
  if (!withResults.contains(name)) {
    c.dialogs.Inform(QStringLiteral("Nie zarejestrowano jeszcze wyników."), kResultsCaption);
    return kExitFailed;
  }
  const ResultsSelection selection{name, c.Value("class"), c.Value("user"), static_cast<int>(c.Number("attempt", 0))};
  QString written;
  const ExportOutcome outcome = ExportResultsToPath(c.tdm, selection, c.args[1], &written);
  if (outcome != ExportOutcome::Exported) {
    TellResultsExportOutcome(c.dialogs, outcome);
    return kExitFailed;
  }
  c.out << QFileInfo(written).absoluteFilePath() << '\n';
  return kExitOk;
}

// Prints the name of the test the results went to. A file that would
// create a teacher needs --teachers: "keep" with the administrator password
// on standard input, or "students".
int ImportResultsCommand(CliContext& c) {
  const QString teachers = c.Value("teachers");
  if (c.args.size() != 1 || (c.Has("teachers") && teachers != u"keep" && teachers != u"students")) return kExitUsage;
  ResultsFile file;
  if (const ResultsImportOutcome loaded = LoadResultsFile(c.args.first(), &file);
      loaded != ResultsImportOutcome::Imported) {
    TellResultsImportFailure(c.dialogs, loaded);
    return kExitFailed;
  }
  TeacherChoice choice = TeacherChoice::Keep;
  if (teachers == u"students") {
    choice = TeacherChoice::AsStudents;
  } else if (teachers == u"keep") {
    if (!AdminAllowsTeachers(c.session, c.dialogs)) {
      c.dialogs.Inform(QStringLiteral("Niepoprawne hasło."));
      return kExitFailed;
    }
  } else if (TeacherWouldBeCreated(c.tdm, file)) {
    c.dialogs.Inform(QStringLiteral("Przynajmniej jeden z rozwiązujących jest nauczycielem."), kResultsCaption);
    return kExitUsage;
  }
  const ResultsImportResult result = ImportResults(c.tdm, file, choice);
  if (const ResultsImportOutcome outcome = OutcomeOf(result); outcome != ResultsImportOutcome::Imported) {
    TellResultsImportFailure(c.dialogs, outcome, result.store);
    return kExitFailed;
  }
  c.out << result.Nazwa << '\n';
  return kExitOk;
}

}  // namespace orbik::cli
