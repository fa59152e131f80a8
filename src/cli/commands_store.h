#pragma once
// check, tests, show-test, users, grade, attempt-score: the store's checks,
// its contents and its grading, read through the store operations.
#include "cli/cli.h"

namespace orbik::cli {

// check: every page, then the attempts' table against the result rows
int Check(CliContext& c);
// tests [--kind K] [--all]
int Tests(CliContext& c);
// show-test NAME
int ShowTest(CliContext& c);
int Users(CliContext& c);
// grade TEST PERCENT
int Grade(CliContext& c);
// attempt-score NICK NR
int AttemptScoreCommand(CliContext& c);

}  // namespace orbik::cli
