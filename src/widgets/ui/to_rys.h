#pragma once
// "RYSUNEK": a question's picture. In editing mode it takes a picture from a
// file, removes it, and stores what it shows on OK; in viewing mode it only
// shows it.
#include <QByteArray>
#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;

namespace orbik {

class Dialogs;
class Tdm;

class To_rys : public QDialog {
  Q_OBJECT
 public:
  enum Mode { kEditing, kViewing };
  To_rys(Tdm& tdm, Dialogs& dialogs, qint64 questionId, Mode mode, QWidget* parent = nullptr);

  // The BMP bytes shown, empty when there is no picture.
  const QByteArray& Shown() const { return shown_; }
  // "Wstaw" after the file chooser: the file's checks and messages.
  bool TakeFile(const QString& path);

 private:
  void Show(const QByteArray& bytes);
  void Insert();
  void Remove();
  void Store();

  Tdm& tdm_;
  Dialogs& dialogs_;
  qint64 questionId_;
  Mode mode_;
  QByteArray shown_;
  QScrollArea* area_;
  QLabel* picture_;
  QPushButton* insert_;
  QPushButton* remove_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
