/*
 * Turns administrator mode on and off, changes its password and works out which of the
 * administrator's controls can be used. Login and logout leave their result in Session::AdminMode,
 * which the caller passes to EnablingFor together with the two stored choices. The functions that
 * ask the user return false, with nothing changed, when he backs out.
 */
#include "admin/options.h"

#include "base/dialogs.h"
#include "base/session.h"

namespace orbik {

OptionsEnabling EnablingFor(bool adminMode, int fontAutomat, int paramAutomat) {
  OptionsEnabling e;
  e.login = !adminMode;
  e.logout = adminMode;
  e.changeData = adminMode;
  e.groups = adminMode;
  // An automat value of 0 means the fixed choice is in force; with another value there is nothing
  // to set, so these controls stay off even for the administrator.
  e.changeFont = adminMode && fontAutomat == 0;
  e.fixedParams = adminMode && paramAutomat == 0;
  return e;
}

FontProfile ReadFixedFont() {
  return ReadFontProfile(kProfileAutomat, {QStringLiteral("Arial"), 12, kWindowText, 238, 0});
}

// Arial in size 12 gives "Arial; 12;".
QString DescribeFont(const FontProfile& font) {
  return font.name + QStringLiteral("; ") + QString::number(font.size) + u';';
}

bool AdminLogin(Session& session, Dialogs& dialogs) {
  const QString typed = dialogs.InputValue(kAdminCaption, QStringLiteral("Hasło:"), kAdminPasswordLength);
  if (typed.isEmpty()) return false;
  if (!CheckAdminPassword(typed)) {
    dialogs.Inform(QStringLiteral("Niepoprawne hasło."), kAdminCaption);
    return false;
  }
  session.AdminMode = true;
  return true;
}

bool AdminLogout(Session& session, Dialogs& dialogs) {
  if (!dialogs.Ask(kAdminCaption, QString(), QStringLiteral("Czy na pewno wyłączyć uprawnienia administratora ?"),
                   QString(), true))
    return false;
  session.AdminMode = false;
  return true;
}

bool ChangeAdminPassword(Dialogs& dialogs) {
  const QString typed = dialogs.InputValue(kAdminCaption, QStringLiteral("Hasło:"), kAdminPasswordLength);
  if (typed.isEmpty()) return false;
  // Saying "changed" after a failed write would lock the administrator out
  // with a password he believes in.
  if (!WriteAdminPassword(typed)) {
    dialogs.Inform(QStringLiteral("Błąd zapisu pliku."), kAdminCaption);
    return false;
  }
  dialogs.Inform(QStringLiteral("Hasło zostało zmienione."), kAdminCaption);
  return true;
}

}  // namespace orbik
