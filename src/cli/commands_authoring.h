#pragma once
// rules and convert: a test's drawing rules, and a test made of another of
// another kind.
#include "cli/cli.h"

namespace orbik::cli {

// rules NAME [--set 1=N,2=N,...]
int Rules(CliContext& c);
// convert NAME --to 1|2|16|32 --name NEW [--criterion K]
int Convert(CliContext& c);

}  // namespace orbik::cli
