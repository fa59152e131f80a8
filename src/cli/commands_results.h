#pragma once
// results and delete-results: the results lists by test, class and user as
// JSON, and deleting what they list, as the windows do.
#include "cli/cli.h"

namespace orbik::cli {

// results test NAME [--class K] [--from D] [--to D] [--sort date|name|result]
// results class K [--from D] [--to D] [--rules] [--repeat R] [--sort test|max|mean|min]
// results user NICK [--from D] [--to D] [--sort date|test|result]
int Results(CliContext& c);
// delete-results test NAME [--class K] [--from D] [--to D] [--attempt NICK NR] --yes
// delete-results class K [--test NAME] [--from D] [--to D] [--rules] --yes
// delete-results user NICK [--from D] [--to D] [--attempt NR] --yes
int DeleteResults(CliContext& c);

}  // namespace orbik::cli
