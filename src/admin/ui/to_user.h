#pragma once
// "UŻYTKOWNICY": every user with his class; add, change by column, delete
// with his results, change his password.
#include <QDialog>
#include <QList>

#include "store/rows.h"

class QPushButton;
class QTableWidget;

namespace orbik {

class Dialogs;
class Tdm;
struct Session;
class To_UpdAutor;
class To_UpdHaslo;

class To_user : public QDialog {
  Q_OBJECT
 public:
  To_user(Tdm& tdm, const Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

  enum Column { kNickColumn = 0, kNameColumn = 1, kClassColumn = 2 };
  // Reloads the grid, keeping the current user (by identifier) and column.
  void Reload(qint64 keepId = -1);

  void Add();
  void Change();
  void Delete();
  void ChangePassword();

 private:
  const UserRow* Current() const;

  Tdm& tdm_;
  const Session& session_;
  Dialogs& dialogs_;
  QList<UserRow> users_;
  QTableWidget* grid_;
  QPushButton* add_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* password_;
  QPushButton* close_;
  To_UpdAutor* name_;
  To_UpdHaslo* passwordWindow_;
};

}  // namespace orbik
