#pragma once
// "KRYTERIA OCEN": the grading criteria on the left, the rows of the current
// one on the right; "NOWE KRYTERIUM" builds a criterion, "KRYTERIUM" adds a
// row.
#include <QList>

#include "authoring/dictionaries.h"
#include "authoring/ui/dictionary_window.h"
#include "store/rows.h"

class QComboBox;
class QLineEdit;

namespace orbik {

class Dialogs;
class Tdm;

class To_NewKryt : public SmallWindow {
  Q_OBJECT
 public:
  To_NewKryt(Dialogs& dialogs, QWidget* parent = nullptr);
  // Empties the window: no name, no value, "6+", one empty row.
  void Prepare();
  const CriterionDraft& draft() const { return draft_; }
  QString Name() const;

 protected:
  QStringList Contents() const override;

 private:
  void ShowDraft(int current);
  void UpdateEnabled();

  Dialogs& dialogs_;
  CriterionDraft draft_;
  QLineEdit* name_;
  QLineEdit* value_;
  QComboBox* grade_;
  QPushButton* add_;
  QPushButton* remove_;
  QTableWidget* list_;
};

class To_KrytPoz : public SmallWindow {
  Q_OBJECT
 public:
  explicit To_KrytPoz(Dialogs& dialogs, QWidget* parent = nullptr);
  // An empty value and the grades still free in the criterion, the first chosen.
  void Prepare(const QStringList& freeGrades);
  QLineEdit* valueField() const { return value_; }
  QComboBox* gradeField() const { return grade_; }

 protected:
  QStringList Contents() const override;

 private:
  void UpdateEnabled();
  QLineEdit* value_;
  QComboBox* grade_;
};

class To_kryt : public QDialog {
  Q_OBJECT
 public:
  To_kryt(Tdm& tdm, Dialogs& dialogs, QWidget* parent = nullptr);

  enum RowColumn { kPercent = 0, kGrade = 1 };

  QString CurrentName() const { return current_; }
  CriterionRow CurrentRow() const;
  // Makes the criterion current, or the first when there is no such criterion.
  void ChooseCriterion(const QString& name);

 private:
  void Reload(const QString& keep);
  void ReloadRows();
  void UpdateEnabled();
  void NewCriterion();
  void RenameCriterion();
  void DeleteCriterion();
  void NewRow();
  void ChangeRow();
  void DeleteRow();

  Tdm& tdm_;
  Dialogs& dialogs_;
  QString current_;
  QStringList nameList_;
  QList<CriterionRow> rowList_;
  QTableWidget* names_;
  QTableWidget* rowsGrid_;
  QPushButton* newCriterion_;
  QPushButton* deleteCriterion_;
  QPushButton* renameCriterion_;
  QPushButton* newRow_;
  QPushButton* changeRow_;
  QPushButton* deleteRow_;
  QPushButton* close_;
  To_NewKryt* newWindow_;
  To_KrytPoz* rowWindow_;
};

}  // namespace orbik
