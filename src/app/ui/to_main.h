#pragma once
// The program's frame: a multiple-document window with the menu that reaches
// every function of the program.
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace orbik {

class Dialogs;
class Tdm;
struct TO_Variabs;

class To_main : public QMainWindow {
  Q_OBJECT
 public:
  To_main(Tdm& tdm, Dialogs& dialogs, TO_Variabs& variabs, QWidget* parent = nullptr);
  ~To_main() override;

  // The command's menu entry by its name (`M1_1`, `Konfiguracja1` ...).
  QAction* Command(const QString& name) const;
  // Gives a command its work; commands without work stay disabled.
  void Wire(const QString& name, std::function<void()> run);

  // Opens a solving window inside the frame; the test, printing and results
  // commands stay disabled until it closes.
  QMdiSubWindow* OpenSolvingWindow(QWidget* window);
  void SetFrameCommandsEnabled(bool enabled);

  // The size the frame takes on its screen (the size rule, within the
  // screen's available area), centred there.
  void PlaceOnScreen();

  // "ORBIK", or "ORBIK - UPRAWNIENIA ADMINISTRATORSKIE" in administrator mode.
  void UpdateCaption();
  // Ends the program without the exit question (after a confirmed "Zakończ").
  void EndProgram();

  Tdm& tdm() { return tdm_; }
  Dialogs& dialogs() { return dialogs_; }
  TO_Variabs& variabs() { return variabs_; }
  QMdiArea* mdiArea() const { return mdi_; }

  // The commands a running test disables.
  static const QStringList& FrameCommands();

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
  QMdiArea* mdi_;
  QHash<QString, QAction*> commands_;
  QHash<QString, std::function<void()>> wired_;
  int solving_ = 0;  // open solving windows
  bool ending_ = false;
};

}  // namespace orbik
