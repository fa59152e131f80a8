#pragma once
// draw and records: the question drawing of the solving windows and the
// records table, printed as JSON.
#include "cli/cli.h"

namespace orbik::cli {

// draw [--rules] [--by-level] [--shuffle-answers] [--seed N] TEST...
int Draw(CliContext& c);
// records KIND [TEST]
int Records(CliContext& c);

}  // namespace orbik::cli
