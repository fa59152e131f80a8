#pragma once
// "NOWY UŻYTKOWNIK": the data of a new user. The caller stores him.
#include <QDialog>
#include <optional>

#include "admin/users.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orbik {

class Dialogs;
class Tdm;
struct Session;

class To_NewUser : public QDialog {
  Q_OBJECT
 public:
  To_NewUser(const Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

  // Empties the window and shows it modally: the tidied fields after OK,
  // nothing after a cancel.
  std::optional<NewUserFields> Run();
  // Everything Run does before showing the window.
  void Prepare();
  // The fields as they are stored: tidied as on leaving each field.
  NewUserFields Fields() const;

 private:
  void TeacherClicked(bool checked);
  void UpdateOk();

  const Session& session_;
  Dialogs& dialogs_;
  QLineEdit* nick_;
  QLineEdit* surname_;
  QLineEdit* firstName_;
  QLineEdit* klasa_;
  QCheckBox* teacher_;
  QLineEdit* password_;
  QLineEdit* repeat_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// "NOWY UŻYTKOWNIK" over `parent`, then the user stored: the new nick, empty
// when none was stored.
QString RunNewUser(Tdm& tdm, const Session& session, Dialogs& dialogs, QWidget* parent);

}  // namespace orbik
