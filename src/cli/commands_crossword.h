#pragma once
// crossword, crossword-add, crossword-delete, crossword-key: a crossword
// laid out as the windows show it, and built word by word through the
// editor's own checks and store units.
#include "cli/cli.h"

namespace orbik::cli {

// crossword NAME
int Crossword(CliContext& c);
// crossword-add NAME --clue TEXT --at POS --dir 1|2 --answer WORD
int CrosswordAdd(CliContext& c);
// crossword-delete NAME --at POS --dir 1|2
int CrosswordDelete(CliContext& c);
// crossword-key NAME --slot K [--at POS] | --column LETTER
int CrosswordKey(CliContext& c);

}  // namespace orbik::cli
