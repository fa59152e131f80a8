#pragma once
// "ADMINISTRATOR": administrator mode on and off, the administrator
// password, and the administrator's fixed font and solving parameters.
#include <QDialog>

#include "base/settings.h"
#include "choice/ui/solving_params.h"
#include "widgets/ui/fonts.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orbik {

class Dialogs;
struct Session;

class To_options : public QDialog {
  Q_OBJECT
 public:
  To_options(Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

  // The font chooser opened by "Zmień" on the fixed font; nothing on cancel.
  // Tests put their own in its place.
  void setFontChooser(FontChooser chooser) { fontChooser_ = std::move(chooser); }

  // Sets every control from administrator mode and the settings; writes nothing.
  void Refresh();

 private:
  void Login();
  void Logout();
  void ChangeData();
  void ChangeFont();
  // A control the user changed; ignored while Refresh fills the window.
  void UserChanged(QAbstractButton* button);

  Session& session_;
  Dialogs& dialogs_;
  FontChooser fontChooser_ = ChooseFontProfile;
  bool filling_ = false;

  QLabel* state_;
  QPushButton* login_;
  QPushButton* logout_;
  QPushButton* changeData_;
  QGroupBox* fontGroup_;
  QRadioButton* fixedFont_;
  QRadioButton* lastFont_;
  QLabel* fontLine_;
  QPushButton* changeFont_;
  QGroupBox* paramGroup_;
  QRadioButton* fixedParams_;
  QRadioButton* lastParams_;
  SolvingParamControls params_{};
  QPushButton* ok_;
};

}  // namespace orbik
