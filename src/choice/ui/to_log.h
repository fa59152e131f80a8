#pragma once
// The login window ("ORBIK"): who is about to solve, or which teacher asks
// for results. The nick becomes the current user only on OK with the right
// password (or as "Anonim" for an anonymous login).
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbik {

class Frame;
class Tdm;
class TypingPause;
struct Session;

class To_log : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Solving, Teacher };
  // The frame gives the store, the session the user goes into and the
  // new-user window behind "+".
  To_log(Frame& frame, Mode mode, QWidget* parent = nullptr);

  // Shows the window modally over the frame's dialogs; true after OK, with
  // the current user set.
  static bool Login(Frame& frame, Mode mode);

  // Chooses a nick as a pick in the list would.
  void ChooseNick(const QString& nick);
  // The user's "+": a new user through the frame, then the list reloaded.
  void AddUser();
  // Runs the password check now instead of after the typing pause.
  void Recheck();

 protected:
  void accept() override;

 private:
  void LoadNicks(const QString& keep);
  void ShowUser();
  void NickPicked(int index);
  void AnonymousClicked(bool checked);

  Frame& frame_;
  Tdm& tdm_;
  Session& session_;
  Mode mode_;
  QComboBox* nicks_;
  QLabel* surnameCaption_;
  QLabel* surname_;
  QLabel* firstNameCaption_;
  QLabel* firstName_;
  QLabel* classCaption_;
  QLabel* klasa_;
  QLineEdit* password_;
  QCheckBox* anonymous_;
  QPushButton* plus_;
  QPushButton* ok_;
  QPushButton* cancel_;
  TypingPause* pause_;
};

}  // namespace orbik
