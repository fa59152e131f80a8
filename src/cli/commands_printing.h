#pragma once
// print-tests and print-crossword: the printouts the preview shows, written
// into a PDF file.
#include "cli/cli.h"

namespace orbik::cli {

// print-tests NAME... --pdf OUT [--options N] [--rules] [--by-level]
//   [--shuffle-answers] [--student NICK | --class K] [--seed N]
int PrintTests(CliContext& c);
// print-crossword NAME --pdf OUT [--options N] [--student NICK | --class K]
int PrintCrossword(CliContext& c);

}  // namespace orbik::cli
