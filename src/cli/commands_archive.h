#pragma once
// archive: the archive copies of the whole store without windows.
#include "cli/cli.h"

namespace orbik::cli {

// archive list | new NAME [--dir DIR] | restore NAME | --dir DIR --yes | delete NAME
int Archive(CliContext& c);

}  // namespace orbik::cli
