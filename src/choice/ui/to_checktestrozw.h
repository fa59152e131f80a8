#pragma once
// The multi-test chooser: the tests of one kind that hold questions, with a
// check box each, and the solving parameters.
#include <QDialog>
#include <QList>

#include "base/variabs.h"
#include "choice/ui/solving_params.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace orbik {

class Dialogs;
class Tdm;
struct Session;
class TestDetailsPanel;

class To_CheckTestRozw : public QDialog {
  Q_OBJECT
 public:
  To_CheckTestRozw(Tdm& tdm, const Session& session, Dialogs& dialogs, int kind, QWidget* parent = nullptr);

  // The list in its shown order with its check marks.
  QList<TO_Variabs::Entry> Entries() const;
  QStringList Ticked() const;
  bool ByRules() const;
  bool ByTests() const;
  bool Shuffle() const;
  // Copies the choice into the solving selection (the answer order only for
  // single- and multiple-choice tests).
  void CopyTo(TO_Variabs& variabs) const;

  // Ticks or unticks as a click would, with its password question.
  void SetTicked(int row, bool ticked);
  void MoveUp();
  void MoveDown();

 private:
  void ItemChanged(QListWidgetItem* item);
  void CheckMarksChanged();
  void UpdateMoves();
  void ShowDetails();
  void MoveRow(int from, int to);

  Tdm& tdm_;
  const Session& session_;
  Dialogs& dialogs_;
  int kind_;
  bool filling_ = false;
  bool wantedByRules_ = false;  // what "Test z regułami" goes back to when allowed again
  QListWidget* list_;
  TestDetailsPanel* details_;
  SolvingParamControls params_{};
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
