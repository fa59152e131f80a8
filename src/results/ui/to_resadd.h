#pragma once
// "WPROWADZANIE RĘCZNE WYNIKÓW": the results of a single- or multiple-choice
// test solved on paper, one attempt of one user per "Zapisz".
#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace orbik {

class DateField;
class Dialogs;
class PickList;
class Tdm;
class TestDetailsPanel;
struct Session;

class To_ResAdd : public QDialog {
  Q_OBJECT
 public:
  // Opens with no test chosen, the first user and today's date.
  To_ResAdd(Tdm& tdm, const Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

 private:
  void TestChosen(int index);
  void ShowTest(const QString& name);
  void ByRulesChanged();
  void UpdateSave();
  void Save();
  bool ByRules() const;

  Tdm& tdm_;
  const Session& session_;
  Dialogs& dialogs_;
  PickList* test_;
  PickList* user_;
  DateField* date_;
  QRadioButton* wholeTest_;
  QRadioButton* byRules_;
  TestDetailsPanel* details_;
  QListWidget* questions_;
  QPushButton* save_;
  int shownTest_ = 0;  // the entry of the test list the window shows
};

}  // namespace orbik
