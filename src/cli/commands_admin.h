#pragma once
// add-user, access, admin-check and set-admin-password: users and passwords
// without windows. Passwords come from standard input, one line each.
#include "cli/cli.h"

namespace orbik::cli {

// add-user NICK [--class K | --teacher] [--surname S] [--first-name F]
int AddUserCommand(CliContext& c);
// access TEST --threshold T [--admin]
int Access(CliContext& c);
int AdminCheck(CliContext& c);
int SetAdminPassword(CliContext& c);

}  // namespace orbik::cli
