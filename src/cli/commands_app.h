#pragma once
// init, info and setup-shared: the store and its locations.
#include "cli/cli.h"

namespace orbik::cli {

int Init(CliContext& c);
int Info(CliContext& c);
// setup-shared [--group GROUP]
int SetupShared(CliContext& c);

}  // namespace orbik::cli
