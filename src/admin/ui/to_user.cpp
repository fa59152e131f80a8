/*
 * Shows the users in a three-column grid and carries out the actions on the selected one. The grid
 * row is the index into users_, so both are refilled together by Reload, which also decides what
 * stays selected. Each action takes its user from Current, copies the row, gets its answers
 * through dialogs and leaves the rules and the storing to the functions of admin/users.h. The grid
 * is then read afresh from the store rather than patched in place.
 */
#include "admin/ui/to_user.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/ui/to_newuser.h"
#include "admin/ui/to_updhaslo.h"
#include "admin/users.h"
#include "base/dialogs.h"
#include "store/tdm.h"
#include "widgets/ui/to_updautor.h"

namespace orbik {

// The name and password windows are created once as children and reused for each change.
To_user::To_user(Tdm& tdm, const Session& session, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      tdm_(tdm),
      session_(session),
      dialogs_(dialogs),
      name_(new To_UpdAutor(this)),
      passwordWindow_(new To_UpdHaslo(this)) {
  setObjectName(QStringLiteral("To_user"));
  setWindowTitle(QStringLiteral("UŻYTKOWNICY"));
  setModal(true);
  resize(560, 420);
  auto* layout = new QVBoxLayout(this);
  grid_ = new QTableWidget(0, 3, this);
  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setHorizontalHeaderLabels({QStringLiteral("Nick"), QStringLiteral("Nazwisko i imię"), QStringLiteral("Klasa")});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("Dodaj"), this);
  change_ = new QPushButton(QStringLiteral("Zmień"), this);
  delete_ = new QPushButton(QStringLiteral("Usuń"), this);
  password_ = new QPushButton(QStringLiteral("Zmień Hasło"), this);
  close_ = new QPushButton(QStringLiteral("Zamknij"), this);
  add_->setObjectName(QStringLiteral("add"));
  change_->setObjectName(QStringLiteral("change"));
  delete_->setObjectName(QStringLiteral("delete"));
  password_->setObjectName(QStringLiteral("password"));
  close_->setObjectName(QStringLiteral("close"));
  for (QPushButton* b : {add_, change_, delete_, password_, close_}) {
    // Without this, Enter pressed in the grid could trigger one of the buttons, since QDialog
    // presses an auto-default button on Enter.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(add_, &QPushButton::clicked, this, &To_user::Add);
  connect(change_, &QPushButton::clicked, this, &To_user::Change);
  connect(delete_, &QPushButton::clicked, this, &To_user::Delete);
  connect(password_, &QPushButton::clicked, this, &To_user::ChangePassword);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // Comes last because it fills the grid and enables or disables buttons created above.
  Reload();
}

// With users 4, 7 and 9 and a keepId of 7, row 1 becomes current. An identifier that matches
// nobody falls back to row 0, and an empty list leaves nothing to select.
void To_user::Reload(qint64 keepId) {
  const UserRow* current = Current();
  // A negative keepId means the present selection. Its identifier has to be taken before users_ is
  // replaced, since current points into that list.
  if (keepId < 0) keepId = current ? current->ID_User : 0;
  const int column = grid_->currentColumn() >= 0 ? grid_->currentColumn() : 0;
  users_ = tdm_.users().ListUsers();
  grid_->setRowCount(static_cast<int>(users_.size()));
  int keepRow = users_.isEmpty() ? -1 : 0;
  for (int r = 0; r < users_.size(); ++r) {
    const UserRow& u = users_[r];
    const QStringList cells{u.Nick, u.Nazwisko + u' ' + u.Imie, u.Klasa};
    for (int c = 0; c < 3; ++c) grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    if (u.ID_User == keepId) keepRow = r;
  }
  if (keepRow >= 0) grid_->setCurrentCell(keepRow, column);
  // "Zmień Hasło" too needs a user to act on.
  for (QPushButton* b : {change_, delete_, password_}) b->setEnabled(!users_.isEmpty());
}

// The pointer is valid only until users_ is next replaced, so callers that open a dialog or reload
// copy the row first. Null when no cell is current.
const UserRow* To_user::Current() const {
  const int r = grid_->currentRow();
  return r >= 0 && r < users_.size() ? &users_[r] : nullptr;
}

void To_user::Add() {
  const QString nick = RunNewUser(tdm_, session_, dialogs_, this);
  // An empty nick means there is no new user to show; otherwise the new one is looked up by nick
  // and becomes the selection.
  if (!nick.isEmpty()) Reload(tdm_.users().GetUserId(nick));
}

// The column of the current cell decides what is edited, so the user picks a field by clicking it.
// Outside administrator mode the password is asked for first, and a wrong one is reported.
void To_user::Change() {
  const UserRow* current = Current();
  if (!current) return;
  const UserRow u = *current;
  if (!ConfirmUser(tdm_, session_, dialogs_, u.Nick, true)) return;
  switch (grid_->currentColumn()) {
    case kNickColumn:
      // The prompt runs while the arguments are evaluated; RenameUser treats an empty answer as a
      // cancel.
      RenameUser(tdm_, dialogs_, u.ID_User, u.Nick, dialogs_.ChangeValue(QStringLiteral("Nick"), u.Nick, kNickLength));
      break;
    case kClassColumn:
      ChangeUserClass(tdm_, session_, dialogs_, u.ID_User, u.Klasa,
                      dialogs_.ChangeValue(QStringLiteral("KLASA"), u.Klasa, kClassLength));
      break;
    case kNameColumn:
      if (const auto names = name_->Run(u.Nazwisko + u' ' + u.Imie, {u.Nazwisko, u.Imie}, kSurnameLength,
                                        kFirstNameStored, true))
        ChangeUserName(tdm_, dialogs_, u.ID_User, names->surname, names->firstName);
      break;
    default:
      return;
  }
  Reload(u.ID_User);
}

void To_user::Delete() {
  const UserRow* current = Current();
  if (!current) return;
  const UserRow u = *current;
  if (!dialogs_.Ask(kUserCaption, QStringLiteral("Czy na pewno usunąć użytkownika: ") + u.Nick,
                    QStringLiteral("wraz z jego wynikami ?"), QString(), true))
    return;
  // The password comes after the question, so refusing the deletion never asks for one. A wrong
  // password ends the action here without a message.
  if (!ConfirmUser(tdm_, session_, dialogs_, u.Nick, false)) return;
  DeleteUserWithResults(tdm_, dialogs_, u.ID_User);
  // No user is to be kept, so the selection goes to the first row.
  Reload(0);
}

// ConfirmUser is not called here, because ChangeUserPassword checks the old password itself, in
// administrator mode too.
void To_user::ChangePassword() {
  const UserRow* current = Current();
  if (!current) return;
  const UserRow u = *current;
  if (const auto a = passwordWindow_->Run(u.Nick, u.Nazwisko, u.Imie))
    ChangeUserPassword(tdm_, dialogs_, u.Nick, a->oldPassword, a->newPassword, a->repeat);
  Reload(u.ID_User);
}

}  // namespace orbik
