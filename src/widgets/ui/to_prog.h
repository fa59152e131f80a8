#pragma once
// The progress window: one gauge the caller moves while a long operation runs.
#include <QDialog>

class QProgressBar;

namespace orbik {

class To_prog : public QDialog {
  Q_OBJECT
 public:
  explicit To_prog(QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  void SetMaximum(int maximum);
  // Moves the gauge and paints it at once (the caller is busy on the UI thread).
  void SetPosition(int position);

  // Centres the window on the parent's window and shows it painted.
  void ShowNow();

 private:
  QProgressBar* gauge_;
};

}  // namespace orbik
