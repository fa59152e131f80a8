#pragma once
// The general data of a test: "NOWY TEST" when a test is created,
// "DANE OGÓLNE" when the question editors re-describe one. Both show the same
// fields; only "NOWY TEST" chooses the kind.
#include <QDialog>
#include <QList>

#include "authoring/definition.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orbik {

class Dialogs;
class Tdm;

class TestDataWindow : public QDialog {
  Q_OBJECT
 public:
  // The fields as they stand, names capitalised. A password field that still
  // shows the placeholder gives an empty text once the other was typed into.
  TestDefinition Definition() const;

  QLineEdit* nameField() const { return name_; }
  QLineEdit* levelField() const { return level_; }
  // The kind's radio button (NOWY TEST only), nullptr for other kinds.
  QRadioButton* kindButton(int kind) const;
  QPlainTextEdit* descriptionField() const { return description_; }
  QSpinBox* timeField() const { return time_; }

  // The text that stands for a password already stored: fixed, never derived
  // from the stored form.
  static const QString& PasswordPlaceholder();

  // Whether a field changed since the window was filled.
  bool Unsaved() const { return Definition() != shown_; }
  // "Anuluj", Escape and the close box: asks first when a field was changed.
  void reject() override;

 protected:
  TestDataWindow(Tdm& tdm, Dialogs& dialogs, bool newTest, QWidget* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The fields as they now stand become the ones shown (the point from
  // which changes count); `stored` is the test's name and level as stored,
  // kept as they are while their fields are not changed.
  void MarkShown(const QString& storedName = {}, const QString& storedLevel = {});

  // Fills the three lists from the store, keeping the current choices.
  void ReloadSections();
  void ReloadAuthors();
  void ReloadCriteria();
  void ChooseSection(qint64 id);
  void ChooseAuthor(qint64 id);
  void ChooseCriterion(const QString& name);
  void SetKind(int kind);
  void SetSecurity(int level);
  // Shows the placeholder for a stored password, or empties both fields.
  void ShowStoredPassword(bool hasPassword);
  void UpdateEnabled();

  Tdm& tdm_;
  Dialogs& dialogs_;
  const bool newTest_;
  int kind_ = 0;

 private:
  QLineEdit* name_;
  QComboBox* section_;
  QLineEdit* level_;
  QComboBox* author_;
  QGroupBox* kindGroup_;
  QButtonGroup* kinds_;
  QList<QRadioButton*> kindButtons_;
  QLabel* criterionLabel_;
  QComboBox* criterion_;
  QButtonGroup* securityGroup_;
  QRadioButton* security_[3];
  QGroupBox* passwordGroup_;
  QLineEdit* password_;
  QLineEdit* repeat_;
  QPlainTextEdit* description_;
  QLabel* timeLabel_;
  QSpinBox* time_;
  QLabel* minutesLabel_;
  QPushButton* sectionPlus_;
  QPushButton* authorPlus_;
  QPushButton* criterionPlus_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool passwordChanged_ = true;
  bool holdsPlaceholder_[2] = {false, false};
  QString storedName_, storedLevel_;
  TestDefinition shown_;
};

class To_NewTest : public TestDataWindow {
  Q_OBJECT
 public:
  // Every field empty, no kind and no security level chosen, time 0; the
  // crossword kinds among the kinds with `crosswordKinds` only.
  To_NewTest(Tdm& tdm, Dialogs& dialogs, bool crosswordKinds, QWidget* parent = nullptr);
};

class To_TestDane : public TestDataWindow {
  Q_OBJECT
 public:
  To_TestDane(Tdm& tdm, Dialogs& dialogs, QWidget* parent = nullptr);
  // Loads the stored general data of the test of this name and kind.
  void Load(const QString& name, int kind);
};

}  // namespace orbik
