#pragma once
// enter-result: a test solved on paper recorded as one attempt, as the
// manual entry window's "Zapisz" does.
#include "cli/cli.h"

namespace orbik::cli {

// enter-result NAME NICK --date D [--rules] [--teacher NICK] ANSWERS
int EnterResult(CliContext& c);

}  // namespace orbik::cli
