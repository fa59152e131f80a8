/*
 * Runs the login dialog: a nick is picked, its password is checked, and the nick goes into the
 * session on acceptance. The enabled state of the OK button carries the result of the last check.
 * A changed nick or password turns it off, and Recheck alone turns it on, called after a typing
 * pause, a pick, a switch of the anonymous box or a flush in accept. Code that changes the nick
 * list itself blocks its signals, so that the handlers react only to a real change of choice.
 */
#include "choice/ui/to_log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "base/password.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "base/settings.h"
#include "choice/ui/typing_pause.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/field_tidy.h"
#include "widgets/ui/frame.h"

namespace orbik {

To_log::To_log(Frame& frame, Mode mode, QWidget* parent)
    : QDialog(parent), frame_(frame), tdm_(frame.tdm()), session_(frame.session()), mode_(mode) {
  setObjectName(QStringLiteral("To_log"));
  setWindowTitle(QStringLiteral("ORBIK"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  // The window fits what it shows: hidden lines leave no gaps.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Użytkownik:"), this), 0, 0);
  nicks_ = new QComboBox(this);  // pick-only
  nicks_->setObjectName(QStringLiteral("nicks"));
  nicks_->setEditable(false);
  nicks_->setMinimumContentsLength(20);
  grid->addWidget(nicks_, 0, 1);
  plus_ = new QPushButton(QStringLiteral("+"), this);
  plus_->setObjectName(QStringLiteral("plus"));
  plus_->setAutoDefault(false);
  plus_->setFixedWidth(plus_->sizeHint().height());
  // The button works only if the frame supplies a new-user service.
  plus_->setEnabled(static_cast<bool>(frame.services().newUser));
  grid->addWidget(plus_, 0, 2);
  // The labels are returned through references to the member pointers, so ShowUser can later hide
  // a caption together with its value.
  const auto pair = [this, grid](int row, const QString& caption, const char* name, QLabel*& captionLabel,
                                 QLabel*& value) {
    captionLabel = new QLabel(caption, this);
    captionLabel->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    // Shows names literally; by default QLabel would format text that looks like markup.
    value->setTextFormat(Qt::PlainText);
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1, 1, 2);
  };
  pair(1, QStringLiteral("Nazwisko:"), "surname", surnameCaption_, surname_);
  pair(2, QStringLiteral("Imię:"), "firstName", firstNameCaption_, firstName_);
  pair(3, QStringLiteral("Klasa:"), "klasa", classCaption_, klasa_);
  grid->addWidget(new QLabel(QStringLiteral("Hasło:"), this), 4, 0);
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("password"));
  SetMasked(password_, true);
  password_->setMaxLength(kUserPasswordLength);
  grid->addWidget(password_, 4, 1, 1, 2);
  anonymous_ = new QCheckBox(QStringLiteral("Loguj anonimowo"), this);
  anonymous_->setObjectName(QStringLiteral("anonymous"));
  // A teacher has to log in by nick, so the box can be ticked only for solving.
  anonymous_->setEnabled(mode == Mode::Solving);
  grid->addWidget(anonymous_, 5, 1, 1, 2);
  layout->addLayout(grid);
  std::tie(ok_, cancel_) = AddOkCancelRow(layout, this);
  pause_ = new TypingPause(this, [this] { Recheck(); });

  // No signal is connected yet and LoadNicks blocks them anyway, so ShowUser has to be called
  // directly.
  LoadNicks(Read(keys::kUser));
  ShowUser();
  ok_->setEnabled(false);  // the remembered nick still needs its password, or a pick
  // With a nick chosen, what is typed first is its password.
  if (password_->isEnabled()) password_->setFocus();

  // A pick of another nick emits this signal first and activated second: the old password is
  // cleared here, then NickPicked checks the new nick. Picking the same nick again emits only
  // activated, so the typed password stays.
  connect(nicks_, &QComboBox::currentIndexChanged, this, [this] {
    password_->clear();
    ok_->setEnabled(false);
    ShowUser();
  });
  connect(nicks_, &QComboBox::activated, this, &To_log::NickPicked);
  connect(password_, &QLineEdit::textChanged, this, [this] {
    ok_->setEnabled(false);  // until the check has seen the new text
    pause_->Restart();
  });
  connect(password_, &QLineEdit::returnPressed, this, &To_log::accept);
  connect(anonymous_, &QCheckBox::clicked, this, &To_log::AnonymousClicked);
  connect(plus_, &QPushButton::clicked, this, &To_log::AddUser);
  connect(ok_, &QPushButton::clicked, this, &To_log::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool To_log::Login(Frame& frame, Mode mode) {
  To_log window(frame, mode, frame.dialogParent());
  return window.exec() == QDialog::Accepted;
}

void To_log::LoadNicks(const QString& keep) {
  QStringList nicks;
  // Teacher mode lists only nicks of the teacher class; solving mode lists all users.
  if (mode_ == Mode::Teacher) {
    nicks = tdm_.users().ListNicksOfClass(kTeacherClass);
  } else {
    for (const UserRow& u : tdm_.users().ListUsers()) nicks << u.Nick;
  }
  // Clearing and refilling moves the current index, which would otherwise wipe the typed password.
  const QSignalBlocker block(nicks_);
  nicks_->clear();
  nicks_->addItems(nicks);
  nicks_->setCurrentIndex(nicks.indexOf(keep));  // -1 (nothing) for a nick no longer listed
}

void To_log::ShowUser() {
  const bool anonymous = anonymous_->isChecked();
  const QString nick = nicks_->currentIndex() >= 0 ? nicks_->currentText() : QString();
  // Stays at its defaults when no nick is chosen; a line whose text is empty is hidden along with
  // its caption.
  UserRow u;
  if (anonymous) u.Nazwisko = kAnonymousNick;
  else if (!nick.isEmpty()) u = tdm_.users().GetUserData(nick);
  const auto show = [](QLabel* caption, QLabel* value, const QString& text) {
    value->setText(text);
    caption->setVisible(!text.isEmpty());
    value->setVisible(!text.isEmpty());
  };
  show(surnameCaption_, surname_, u.Nazwisko);
  show(firstNameCaption_, firstName_, anonymous ? QString() : u.Imie);
  show(classCaption_, klasa_, anonymous ? QString() : u.Klasa);
  password_->setEnabled(!anonymous && !nick.isEmpty());
}

void To_log::NickPicked(int index) {
  if (index < 0) return;
  // Remembered at the pick, even if the login is then cancelled.
  Write(keys::kUser, nicks_->itemText(index));
  // setChecked does not emit clicked, so AnonymousClicked does not run. ShowUser follows because
  // its earlier run may still have seen the box ticked.
  anonymous_->setChecked(false);
  ShowUser();
  pause_->Cancel();
  Recheck();
}

void To_log::ChooseNick(const QString& nick) {
  const int index = nicks_->findText(nick);
  if (index < 0) return;
  nicks_->setCurrentIndex(index);
  // setCurrentIndex emits no activated signal, so it is sent by hand to run NickPicked.
  emit nicks_->activated(index);
}

void To_log::AnonymousClicked(bool checked) {
  if (checked) {
    const QSignalBlocker block(nicks_);
    nicks_->setCurrentIndex(-1);
  } else {
    // Leaving anonymous mode brings back the remembered nick, if it is still listed.
    LoadNicks(Read(keys::kUser));
  }
  password_->clear();
  // Must come after clear(), which can start the pause through textChanged; Recheck below gives
  // the result at once.
  pause_->Cancel();
  ShowUser();
  Recheck();
}

void To_log::Recheck() {
  if (anonymous_->isChecked()) {
    ok_->setEnabled(true);
    return;
  }
  const QString nick = nicks_->currentIndex() >= 0 ? nicks_->currentText() : QString();
  // An empty nick stops the test before the store is asked for a password.
  ok_->setEnabled(!nick.isEmpty() && PasswordMatches(password_->text(), tdm_.users().GetUserPassword(nick)));
}

void To_log::AddUser() {
  const auto& newUser = frame_.services().newUser;
  // An empty result means no new nick, and the list is left alone.
  if (!newUser || newUser(this).isEmpty()) return;
  const QString keep = nicks_->currentIndex() >= 0 ? nicks_->currentText() : QString();
  const QString typed = password_->text();
  LoadNicks(keep);
  // Reloading keeps the choice and what was typed for it.
  const QSignalBlocker block(password_);
  password_->setText(typed);
}

void To_log::accept() {
  // Enter and the OK button both lead here; a call after the window has closed is ignored.
  if (!isVisible()) return;
  // Enter pressed right after the last character finds OK still disabled. The flush checks the
  // final text now, so the next line judges the current password.
  pause_->Flush();
  if (!ok_->isEnabled()) return;
  session_.CurrentNick = anonymous_->isChecked() ? kAnonymousNick : nicks_->currentText();
  QDialog::accept();
}

}  // namespace orbik
