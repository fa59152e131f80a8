#pragma once
// The core's questions and inputs answered with the program's message and
// input windows.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "base/dialogs.h"

namespace orbik {

class To_kom;
class To_prog;
class TEd1;
class TEd2E;
class TCb1;
class TEdCbE;

class WindowDialogs : public Dialogs {
 public:
  // The message window and the four input windows are made here and live as
  // long as this object (or their parent window, which frees them first).
  explicit WindowDialogs(QWidget* parent = nullptr);
  ~WindowDialogs() override;
  WindowDialogs(const WindowDialogs&) = delete;
  WindowDialogs& operator=(const WindowDialogs&) = delete;

  // The window the message and input windows belong to (the main window
  // once it exists); the windows made so far move under it.
  void setParentWidget(QWidget* parent);
  QWidget* parentWidget() const { return parent_; }

  bool Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
           bool withCancel) override;
  QString Password() override;
  QString InputValue(const QString& caption, const QString& label, int maxLength) override;
  QString ChangeValue(const QString& caption, const QString& current, int maxLength) override;
  QString PickFromList(const QString& caption, const QString& label, const QStringList& choices,
                       int maxLength) override;
  QString ChangeByChoosing(const QString& caption, const QString& current, const QStringList& choices,
                           bool allowTyping, int maxLength) override;
  // repair ? repair() : false.
  bool Repair() override;
  // The progress window To_prog; Qt's own file chooser.
  void StartProgress(const QString& caption, int maximum) override;
  void StepProgress(int position) override;
  void EndProgress() override;
  QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) override;
  QString ChooseFileToSave(const QString& caption, const QString& folder, const QString& filter,
                           const QString& suffix) override;

  // The repair window, set by the main window.
  std::function<bool()> repair;

  // The long-lived windows, made again if their parent has freed them.
  To_kom& kom();
  TEd1& ed1();
  TEd2E& ed2e();
  TCb1& cb1();
  TEdCbE& edCbE();

 private:
  QPointer<QWidget> parent_;
  QPointer<To_kom> kom_;
  QPointer<TEd1> ed1_;
  QPointer<TEd2E> ed2e_;
  QPointer<TCb1> cb1_;
  QPointer<TEdCbE> edCbE_;
  QPointer<To_prog> progress_;
};

}  // namespace orbik
