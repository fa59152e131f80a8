#pragma once
// "WYBIERZ TEST" for deleting: every test of a kind filter with a check box;
// protected tests are ticked only with their password.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orbik {

class Dialogs;
class Tdm;
struct Session;
class TestDetailsPanel;

class To_CheckTest : public QDialog {
  Q_OBJECT
 public:
  To_CheckTest(Tdm& tdm, const Session& session, Dialogs& dialogs, int kindFilter, QWidget* parent = nullptr);

  // The ticked tests in list order.
  QStringList Ticked() const;
  // Ticks or unticks as a click would, with its password question.
  void SetTicked(int row, bool ticked);

 private:
  void ItemChanged(QListWidgetItem* item);

  Tdm& tdm_;
  const Session& session_;
  Dialogs& dialogs_;
  bool filling_ = false;
  QListWidget* list_;
  TestDetailsPanel* details_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
