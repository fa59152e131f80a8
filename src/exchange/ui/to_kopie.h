#pragma once
// "KOPIE ZAPASOWE": the registered archive copies, a new copy, restoring a
// registered copy or any folder that holds a store, deleting a copy. In
// repair mode (the store could not be opened) only restoring is offered.
#include <QDialog>
#include <QList>

#include "exchange/archive_copies.h"
#include "store/archive_store.h"

class QPushButton;

namespace orbik {

class Dialogs;
class Tdm;
class TextGrid;
class TO_KopiaAdd;
struct Session;

class To_kopie : public QDialog {
  Q_OBJECT
 public:
  To_kopie(Tdm& tdm, Session& session, Dialogs& dialogs, bool repairMode, QWidget* parent = nullptr);

 private:
  // Reads the register again, the cursor on the row of `name` when given.
  void Reload(const QString& name = QString());
  void UpdateButtons();
  const ArchiveRow* Current() const;
  void New();
  void Delete();
  void Open();
  void Import();

  Tdm& tdm_;
  Session& session_;
  Dialogs& dialogs_;
  const bool repairMode_;
  ArchiveRegister register_;
  QList<ArchiveRow> rows_;
  TextGrid* list_;
  TO_KopiaAdd* add_;
  QPushButton* new_;
  QPushButton* delete_;
  QPushButton* open_;
  QPushButton* import_;
  QPushButton* close_;
};

}  // namespace orbik
