#pragma once
// Administrator mode and the administrator's defaults: the fixed font of the
// question editor and the solving window, and the fixed solving parameters of
// single- and multiple-choice tests.
#include <QString>

#include "base/settings.h"

namespace orbik {

class Dialogs;
struct Session;

inline const QString kAdminCaption = QStringLiteral("ADMINISTRATOR");
// The administrator password is at most 25 characters wherever it is typed.
inline constexpr int kAdminPasswordLength = 25;

inline const QString kFontSection = QStringLiteral("FONT");

// Which controls of the administrator window can be used.
struct OptionsEnabling {
  bool login = false;        // "Zaloguj"
  bool logout = false;       // "Wyloguj"
  bool changeData = false;   // "Zmień dane"
  bool groups = false;       // the font and parameter groups, their labels and radio buttons
  bool changeFont = false;   // "Zmień" of the fixed font
  bool fixedParams = false;  // "Cały test"/"Test z regułami", "Kolejność:", "Losowa kolejność odpowiedzi"
  bool operator==(const OptionsEnabling&) const = default;
};
OptionsEnabling EnablingFor(bool adminMode, int fontAutomat, int paramAutomat);

// The administrator's fixed font (profile "Automat"), with Arial 12 when
// nothing is stored yet.
FontProfile ReadFixedFont();
// The line that describes a font: its name, "; ", its size and ";".
QString DescribeFont(const FontProfile& font);

// "Zaloguj": asks for the administrator password; the right one turns
// administrator mode on. An empty answer does nothing, a wrong one is told.
bool AdminLogin(Session& session, Dialogs& dialogs);
// "Wyloguj": asks first; true when administrator mode went off.
bool AdminLogout(Session& session, Dialogs& dialogs);
// "Zmień dane": a new administrator password, stored in stored form.
bool ChangeAdminPassword(Dialogs& dialogs);

}  // namespace orbik
