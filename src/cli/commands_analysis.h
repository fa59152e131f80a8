#pragma once
// analyse: the detailed results of a test and their item analysis, as JSON.
#include "cli/cli.h"

namespace orbik::cli {

// analyse NAME [--class K] [--from D] [--to D] [--repeat first|last|best|worst]
int Analyse(CliContext& c);

}  // namespace orbik::cli
