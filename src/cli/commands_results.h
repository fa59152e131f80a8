#pragma once
// results and delete-results: the results lists by test, class and user as
// JSON, and deleting what they list, as the windows do.
#include "cli/cli.h"
#include "results/views.h"

namespace orbik::cli {

// The list a command's arguments and options choose, as "results" reads
// them; `refused` an exit code when they choose none (the message told).
template <class Choice>
struct Chosen {
  Choice choice;
  int refused = -1;
};
// test NAME [--class K] [--from D] [--to D] [--sort date|name|result], with
// `arguments` positional arguments in all.
Chosen<results::TestChoice> ChooseTest(CliContext& c, int arguments = 2);
// class K [--from D] [--to D] [--rules] [--repeat R] [--sort test|max|mean|min]
Chosen<results::ClassChoice> ChooseClass(CliContext& c);
// user NICK [--from D] [--to D] [--sort date|test|result]
Chosen<results::StudentChoice> ChooseStudent(CliContext& c);

// results test NAME [--class K] [--from D] [--to D] [--sort date|name|result]
// results class K [--from D] [--to D] [--rules] [--repeat R] [--sort test|max|mean|min]
// results user NICK [--from D] [--to D] [--sort date|test|result]
int Results(CliContext& c);
// delete-results test NAME [--class K] [--from D] [--to D] [--attempt NICK NR] --yes
// delete-results class K [--test NAME] [--from D] [--to D] [--rules] --yes
// delete-results user NICK [--from D] [--to D] [--attempt NR] --yes
int DeleteResults(CliContext& c);

}  // namespace orbik::cli
