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
  e.changeFont = adminMode && fontAutomat == 0;
  e.fixedParams = adminMode && paramAutomat == 0;
  return e;
}

FontProfile ReadFixedFont() {
  const QString p = kProfileAutomat;
  FontProfile f;
  f.name = ReadSetting(kFontSection, p + QStringLiteral("Name"), "Arial");
  f.size = ReadSetting(kFontSection, p + QStringLiteral("Size"), 12);
  f.colour = ReadSetting(kFontSection, p + QStringLiteral("Color"), kWindowText);
  f.charset = ReadSetting(kFontSection, p + QStringLiteral("Charset"), 238);
  f.style = ReadSetting(kFontSection, p + QStringLiteral("Style"), 0);
  return f;
}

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
