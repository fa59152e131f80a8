#pragma once
// The program's frame: a multiple-document window with the menu that reaches
// every function of the program. The subsystems see it as a Frame.
#include <QMainWindow>
#include <functional>
#include <map>

#include "base/session.h"
#include "widgets/ui/frame.h"

class QAction;
class QMdiArea;

namespace orbik {

class To_main : public QMainWindow, public Frame {
  Q_OBJECT
 public:
  To_main(Tdm& tdm, Dialogs& dialogs, TO_Variabs& variabs, QWidget* parent = nullptr);
  ~To_main() override;

  Tdm& tdm() override { return tdm_; }
  Dialogs& dialogs() override { return dialogs_; }
  Session& session() override { return session_; }
  TO_Variabs& variabs() override { return variabs_; }
  QWidget* dialogParent() override { return this; }
  void Wire(Command command, std::function<void()> run) override;
  QMdiSubWindow* OpenSolvingWindow(QWidget* window) override;

  // The size the frame takes on its screen (the size rule, within the
  // screen's available area), centred there.
  void PlaceOnScreen();

  // "ORBIK", or "ORBIK - UPRAWNIENIA ADMINISTRATORSKIE" in administrator mode.
  void UpdateCaption() override;

  // Ends the program without the exit question (after a confirmed "Zakończ").
  void EndProgram();

  // Set by the program-update step: the exit asks no question.
  bool updateFlag = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void RefreshEnabled();

  Tdm& tdm_;
  Dialogs& dialogs_;
  TO_Variabs& variabs_;
  Session session_;
  QMdiArea* mdi_;
  std::map<Command, QAction*> actions_;
  std::map<Command, std::function<void()>> wired_;
  int solving_ = 0;  // open solving windows
  bool ending_ = false;
  bool lockTold_ = false;  // in the action now running
};

}  // namespace orbik
