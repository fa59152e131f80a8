#pragma once
// "IMPORT": the package to read, with a preview of the test it carries.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orbik {

class Dialogs;

class To_Import : public QDialog {
  Q_OBJECT
 public:
  // `filter`: what the file chooser of "..." offers (test packages unless told).
  explicit To_Import(Dialogs& dialogs, QWidget* parent = nullptr, const QString& filter = QString());

  QString Path() const;

  // The lines of the preview, each a caption and a value ("caption0",
  // "value0" ...), then the description.
  enum Line { kNazwa, kDzial, kPoziom, kKryterium, kAutor, kLines };

 private:
  void PathChanged(const QString& path);
  void Browse();

  Dialogs& dialogs_;
  QString filter_;
  QLineEdit* path_;
  QPushButton* browse_;
  QPushButton* ok_;
  QLabel* captions_[kLines];
  QLabel* values_[kLines];
  QPlainTextEdit* description_;
};

}  // namespace orbik
