#pragma once
// import-test and export-test: a test moved through a package file.
#include "cli/cli.h"

namespace orbik::cli {

// import-test FILE
int ImportTestCommand(CliContext& c);
// export-test NAME FILE
int ExportTestCommand(CliContext& c);

}  // namespace orbik::cli
