#pragma once
// "KOPIA": the name and the location of a new archive copy. Its fields keep
// what was typed for as long as the archive window that owns it is open.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orbik {

class TO_KopiaAdd : public QDialog {
  Q_OBJECT
 public:
  explicit TO_KopiaAdd(QWidget* parent = nullptr);

  QString Name() const;
  QString Location() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateOk();
  void Browse();

  QLineEdit* name_;
  QLineEdit* location_;
  QPushButton* browse_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
