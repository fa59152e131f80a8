// add-user, access and admin-check: users and passwords without windows.
// Passwords come from standard input, one line each, never from arguments.
#include <cstdio>

#include "admin/options.h"
#include "admin/users.h"
#include "base/session.h"
#include "base/settings.h"
#include "choice/choice.h"
#include <QFile>
#include "app/startup.h"
#include "base/files.h"
#include "base/password.h"
#include "base/locations.h"
#include "cli/commands_admin.h"
#include "store/tdm.h"

namespace orbik::cli {
namespace {

int Refuse(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  return kExitFailed;
}

}  // namespace

// set-admin-password: a new administrator password from standard input,
// stored in the settings directory's record (in the common folder only root
// may write it: sudo orbik-cli set-admin-password).
int SetAdminPassword(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  const QString typed = CliDialogs::ReadLine().left(kAdminPasswordLength);
  if (typed.isEmpty()) return Refuse(QStringLiteral("Nie podano hasła."));
  CopyDefaultSettings(ProgramFolder(), SettingsDir());
  if (!WriteAdminPassword(typed)) return Refuse(QStringLiteral("Błąd zapisu pliku."));
  // Whatever mode the record had, it is now the administrator's alone to write.
  QFile::setPermissions(SettingsDir() + QStringLiteral("config.cfg"), NewFilePermissions(SettingsDir(), false));
  c.out << QStringLiteral("Hasło zostało zmienione.") << '\n';
  return kExitOk;
}

int AdminCheck(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  const QString typed = CliDialogs::ReadLine().left(kAdminPasswordLength);
  if (typed.isEmpty() || !CheckAdminPassword(typed)) return Refuse(QStringLiteral("Niepoprawne hasło."));
  return kExitOk;
}

// add-user NICK [--class K | --teacher] [--surname S] [--first-name F]
int AddUserCommand(CliContext& c) {
  if (c.args.size() != 1) return kExitUsage;
  NewUserFields f;
  f.nick = c.args.first();
  f.teacher = c.Has("teacher");
  f.klasa = c.Value("class");
  f.surname = c.Value("surname");
  f.firstName = c.Value("first-name");
  if (f.teacher && c.Has("class")) return kExitUsage;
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
  if (c.args.size() != 1 || !c.Has("threshold")) return kExitUsage;
  const QString name = c.args.first();
  const int threshold = static_cast<int>(c.Number("threshold", 0));
  const bool admin = c.Has("admin");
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

}  // namespace orbik::cli

namespace orbik {

bool MayChangeResults(CliContext& c) {
  const QString typed = CliDialogs::ReadLine();
  const QString teacher = c.Value("teacher");
  if (teacher.isEmpty()) {
    if (!typed.isEmpty() && CheckAdminPassword(typed.left(kAdminPasswordLength))) return true;
    cli::Refuse(QStringLiteral("Niepoprawne hasło."));
    return false;
  }
  // A nick that is not stored, or not a teacher's, is refused like a wrong
  // password, so the refusal does not tell which nicks exist.
  UserStore& users = c.tdm.users();
  if (users.GetUserClass(teacher) != kTeacherClass || !PasswordMatches(typed, users.GetUserPassword(teacher))) {
    cli::Refuse(QStringLiteral("Niepoprawne hasło."));
    return false;
  }
  return true;
}

}  // namespace orbik
