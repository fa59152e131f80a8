#pragma once
// "EXPORT WYNIKÓW": which results of which test go into a results file, and
// where the file is written.
#include <QDialog>
#include <QHash>

#include "exchange/results_file.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orbik {

class Dialogs;
class Tdm;

class To_ExpW : public QDialog {
  Q_OBJECT
 public:
  // `testName` is chosen when it has results, else the first test.
  To_ExpW(Tdm& tdm, Dialogs& dialogs, const QString& testName, QWidget* parent = nullptr);

  ResultsSelection Selection() const;
  QString Path() const;

  // The choices of "Użytkownicy:" and "Wyniki:", as the button groups number them.
  enum Users { kAllUsers, kClass, kUser };
  enum Attempts { kAllAttempts, kSingle };

 private:
  void TestChosen();
  void UsersChoiceClicked(int id);
  void ClassChosen(int index);
  void UserChosen(int index);
  void AttemptChosen(int index);
  void AttemptsChoiceClicked(int id);
  void FillUsers();
  void FillAttempts();
  void SetUsersChoice(Users choice);
  void UpdateOk();
  void PathChanged(const QString& path);
  void Browse();

  Tdm& tdm_;
  Dialogs& dialogs_;
  QComboBox* test_;
  QButtonGroup* usersChoice_;
  QComboBox* classes_;
  QComboBox* users_;
  QButtonGroup* attemptsChoice_;
  QComboBox* attempts_;
  QLineEdit* path_;
  QPushButton* browse_;
  QPushButton* ok_;
  QHash<qint64, QString> nicks_;  // of the users listed, by identifier
};

}  // namespace orbik
