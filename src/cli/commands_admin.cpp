// add-user, access and admin-check: users and passwords without windows.
// Passwords come from standard input, one line each, never from arguments.
#include <cstdio>

#include "admin/options.h"
#include "admin/users.h"
#include "base/session.h"
#include "base/settings.h"
#include "choice/choice.h"
#include "cli/cli.h"
#include "store/tdm.h"

namespace orbik {
namespace {

int Refuse(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  return kExitFailed;
}

int AdminCheck(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  const QString typed = CliDialogs::ReadLine().left(kAdminPasswordLength);
  if (typed.isEmpty() || !CheckAdminPassword(typed)) return Refuse(QStringLiteral("Niepoprawne hasło."));
  return kExitOk;
}

// add-user NICK [--class K | --teacher] [--surname S] [--first-name F]
int AddUserCommand(CliContext& c) {
  QStringList args = c.args;
  if (args.isEmpty() || args.first().startsWith(QStringLiteral("--"))) return kExitUsage;
  NewUserFields f;
  f.nick = args.takeFirst();
  bool hasClass = false;
  while (!args.isEmpty()) {
    const QString opt = args.takeFirst();
    if (opt == QStringLiteral("--teacher")) {
      if (f.teacher) return kExitUsage;
      f.teacher = true;
      continue;
    }
    if (args.isEmpty()) return kExitUsage;
    const QString value = args.takeFirst();
    if (opt == QStringLiteral("--class") && !hasClass) {
      f.klasa = value;
      hasClass = true;
    } else if (opt == QStringLiteral("--surname")) {
      f.surname = value;
    } else if (opt == QStringLiteral("--first-name")) {
      f.firstName = value;
    } else {
      return kExitUsage;
    }
  }
  if (f.teacher && hasClass) return kExitUsage;
  f.password = CliDialogs::ReadLine();
  f.repeat = f.password;
  f = NormaliseNewUser(f);
  if (const QString problem = NewUserProblem(f); !problem.isEmpty()) return Refuse(problem);
  // The second line answers the administrator password question.
  if (f.teacher && !AllowTeacher(c.session, c.dialogs)) return kExitFailed;
  return AddUser(c.tdm, c.dialogs, f) ? kExitOk : kExitFailed;
}

// access TEST --threshold T [--admin]: with --admin the administrator
// password comes first, then the test password where one is asked for.
int Access(CliContext& c) {
  QStringList args = c.args;
  if (args.isEmpty() || args.first().startsWith(QStringLiteral("--"))) return kExitUsage;
  const QString name = args.takeFirst();
  int threshold = -1;
  bool admin = false;
  while (!args.isEmpty()) {
    const QString opt = args.takeFirst();
    if (opt == QStringLiteral("--admin")) {
      admin = true;
    } else if (opt == QStringLiteral("--threshold") && !args.isEmpty()) {
      bool ok = false;
      threshold = args.takeFirst().toInt(&ok);
      if (!ok || threshold < 0 || threshold > 2) return kExitUsage;
    } else {
      return kExitUsage;
    }
  }
  if (threshold < 0) return kExitUsage;
  if (c.tdm.tests().GetTestId(name) == 0) return Refuse(QStringLiteral("Nie ma testu o nazwie: ") + name);
  // Administrator mode as the window enters it: with the administrator password.
  c.dialogs.told = false;
  if (admin && !AdminLogin(c.session, c.dialogs)) {
    if (!c.dialogs.told) return Refuse(QStringLiteral("Niepoprawne hasło."));
    return kExitFailed;
  }
  c.dialogs.told = false;
  if (AskTestAccess(c.tdm, c.session, c.dialogs, name, threshold)) return kExitOk;
  // A cancelled prompt says nothing in the windows; here the refusal is told.
  if (!c.dialogs.told) return Refuse(QStringLiteral("Brak dostępu do testu: ") + name);
  return kExitFailed;
}

const CliRegistrar registrar{
    {"add-user", "NICK [--class K | --teacher] [--surname S] [--first-name F]  (password, then with --teacher the "
                 "administrator password, on standard input)",
     true, AddUserCommand},
    {"access",
     "TEST --threshold T [--admin]  (with --admin the administrator password, then a typed test password, on "
     "standard input; empty = cancel)",
     true, Access},
    {"admin-check", " (the password on standard input)", true, AdminCheck},
};

}  // namespace
}  // namespace orbik
