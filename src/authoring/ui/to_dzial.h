#pragma once
// "DZIAŁY": the subject sections, with "NOWY DZIAŁ" and "ZMIEŃ DZIAŁ".
#include <QList>

#include "authoring/ui/dictionary_window.h"
#include "store/rows.h"

class QLineEdit;
class QPlainTextEdit;

namespace orbik {

class Dialogs;
class Tdm;

class To_NewDzial : public SmallWindow {
  Q_OBJECT
 public:
  explicit To_NewDzial(Dialogs& dialogs, QWidget* parent = nullptr);
  // Empties the fields.
  void Prepare();
  QLineEdit* nameField() const { return name_; }
  QPlainTextEdit* descriptionField() const { return description_; }

 protected:
  QStringList Contents() const override;

 private:
  QLineEdit* name_;
  QPlainTextEdit* description_;
};

class To_upddzial : public SmallWindow {
  Q_OBJECT
 public:
  explicit To_upddzial(Dialogs& dialogs, QWidget* parent = nullptr);
  // The current name (read-only), the new name preset to it, the description;
  // stored texts are shown whole.
  void Prepare(const SectionRow& section);
  QLineEdit* nameField() const { return name_; }
  QPlainTextEdit* descriptionField() const { return description_; }

 protected:
  QStringList Contents() const override;

 private:
  QLineEdit* current_;
  QLineEdit* name_;
  QPlainTextEdit* description_;
};

class To_dzial : public QDialog {
  Q_OBJECT
 public:
  To_dzial(Tdm& tdm, Dialogs& dialogs, QWidget* parent = nullptr);

  // The section of the current row (identifier 0 when there is none).
  SectionRow Current() const;

 private:
  void Reload(qint64 keep);
  void ShowCurrent();
  void New();
  void Change();
  void Delete();

  Tdm& tdm_;
  Dialogs& dialogs_;
  QList<SectionRow> rows_;
  QTableWidget* grid_;
  QPlainTextEdit* description_;
  QPushButton* new_;
  QPushButton* delete_;
  QPushButton* change_;
  QPushButton* close_;
  To_NewDzial* newWindow_;
  To_upddzial* changeWindow_;
};

}  // namespace orbik
