#pragma once
// "EXPORT": where the chosen test's package is written.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orbik {

class Dialogs;

class To_Export : public QDialog {
  Q_OBJECT
 public:
  To_Export(Dialogs& dialogs, const QString& testName, QWidget* parent = nullptr);

  QString Path() const;
  // True while the folder part of the path exists and a file name follows it.
  static bool IsUsablePath(const QString& path);

 private:
  void PathChanged(const QString& path);
  void Browse();

  Dialogs& dialogs_;
  QLabel* test_;
  QLineEdit* path_;
  QPushButton* browse_;
  QPushButton* ok_;
};

}  // namespace orbik
