#pragma once
// "ZMIEŃ DANE": a new surname and first name for a person (a user or an
// author), with the caller's field widths.
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace orbik {

class To_UpdAutor : public QDialog {
  Q_OBJECT
 public:
  explicit To_UpdAutor(QWidget* parent = nullptr);

  struct Names {
    QString surname, firstName;
  };
  // Shows `fullName` read-only and the two fields preset to the current
  // names, whole; a changed name is capitalised as the focus leaves it. With
  // `nameChars` the fields refuse "(", ")" and "|" as the user windows do.
  // The names after OK (a changed one capitalised, one left as shown as it
  // is stored), nothing after a cancel.
  std::optional<Names> Run(const QString& fullName, const Names& current, int surnameWidth, int firstNameWidth,
                           bool nameChars);
  void Prepare(const QString& fullName, const Names& current, int surnameWidth, int firstNameWidth, bool nameChars);
  Names Result() const;

 private:
  void UpdateOk();

  QLineEdit* author_;
  QLineEdit* surname_;
  QLineEdit* firstName_;
  QPushButton* ok_;
  QPushButton* cancel_;
  Names current_;
};

}  // namespace orbik
