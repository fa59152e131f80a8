/*
 * Declares the author list and the window for a new author. The list owns that window and opens it
 * on request; the caller reads the entered values through the field accessors after the window was
 * accepted.
 */
#pragma once
// "AUTORZY": the test authors, with "NOWY AUTOR"; names are changed in
// "ZMIEŃ DANE", the title and e-mail in the input windows.
#include <QList>

#include "authoring/ui/dictionary_window.h"
#include "store/rows.h"

class QComboBox;
class QLineEdit;

namespace orbik {

class Dialogs;
class Tdm;
class To_UpdAutor;

class To_NewAutor : public SmallWindow {
  Q_OBJECT
 public:
  explicit To_NewAutor(Dialogs& dialogs, QWidget* parent = nullptr);
  void Prepare();
  QComboBox* titleField() const { return title_; }
  QLineEdit* surnameField() const { return surname_; }
  QLineEdit* firstNameField() const { return firstName_; }
  QLineEdit* emailField() const { return email_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Title, surname, first name and e-mail, as they stand in the fields, not yet tidied.
  QStringList Contents() const override;

 private:
  QComboBox* title_;
  QLineEdit* surname_;
  QLineEdit* firstName_;
  QLineEdit* email_;
};

class To_autor : public QDialog {
  Q_OBJECT
 public:
  To_autor(Tdm& tdm, Dialogs& dialogs, QWidget* parent = nullptr);

  // The grid's columns.
  enum Column { kTitle = 0, kName = 1, kEmail = 2 };

  AuthorRow Current() const;

 private:
  void Reload(qint64 keep);
  void UpdateEnabled();
  void New();
  void Change();
  void Delete();

  // References only: the store and the dialogs must outlive the window.
  Tdm& tdm_;
  Dialogs& dialogs_;
  // In the order of the grid's rows, so a row number indexes both.
  QList<AuthorRow> rows_;
  QTableWidget* grid_;
  QPushButton* new_;
  QPushButton* delete_;
  QPushButton* change_;
  QPushButton* close_;
  To_NewAutor* newWindow_;
  To_UpdAutor* namesWindow_;
};

}  // namespace orbik
