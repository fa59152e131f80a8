#pragma once
// "ZMIEŃ HASŁO": the old password and the new one twice.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orbik {

class To_UpdHaslo : public QDialog {
  Q_OBJECT
 public:
  explicit To_UpdHaslo(QWidget* parent = nullptr);

  struct Answer {
    QString oldPassword, newPassword, repeat;
  };
  // Empties the fields and shows the window modally; the three texts after
  // OK, nothing after a cancel.
  std::optional<Answer> Run(const QString& nick, const QString& surname, const QString& firstName);
  void Prepare(const QString& nick, const QString& surname, const QString& firstName);
  Answer Texts() const;

 private:
  QLabel* user_;
  QLineEdit* old_;
  QLineEdit* new_;
  QLineEdit* repeat_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
