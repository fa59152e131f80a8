#pragma once
// print-results: a results list's printout written as a PDF file, as the
// results windows' "Drukuj" previews it.
#include "cli/cli.h"

namespace orbik::cli {

// print-results test|class|user ... --pdf OUT [--options N], the list chosen
// as "results" chooses it; prints the page count.
int PrintResults(CliContext& c);

}  // namespace orbik::cli
