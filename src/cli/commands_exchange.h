#pragma once
// import-test and export-test: a test moved through a package file;
// export-results and import-results: results moved through a results file.
#include "cli/cli.h"

namespace orbik::cli {

// import-test FILE
int ImportTestCommand(CliContext& c);
// export-test NAME FILE
int ExportTestCommand(CliContext& c);
// export-results NAME FILE [--class K | --user NICK] [--attempt NR]
int ExportResultsCommand(CliContext& c);
// import-results FILE [--teachers keep|students]
int ImportResultsCommand(CliContext& c);

}  // namespace orbik::cli
