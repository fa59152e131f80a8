/*
 * Shows the administrator window and keeps it in step with the session and the stored settings. A
 * choice made here is written at once, or switches Session::AdminMode, and Refresh then reads the
 * state back and sets marks, texts and enabling anew. OK therefore only closes the window and has
 * nothing to save. The flag filling_ separates the marks Refresh sets from those the user sets.
 */
#include "admin/ui/to_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/options.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "widgets/ui/fonts.h"

namespace orbik {
To_options::To_options(Session& session, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_options"));
  setWindowTitle(kAdminCaption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* adminGroup = new QGroupBox(QStringLiteral("Administrator:"), this);
  auto* adminLayout = new QVBoxLayout(adminGroup);
  state_ = new QLabel(adminGroup);
  state_->setObjectName(QStringLiteral("state"));
  adminLayout->addWidget(state_);
  auto* adminButtons = new QHBoxLayout;
  login_ = new QPushButton(QStringLiteral("Zaloguj"), adminGroup);
  logout_ = new QPushButton(QStringLiteral("Wyloguj"), adminGroup);
  changeData_ = new QPushButton(QStringLiteral("Zmień dane"), adminGroup);
  login_->setObjectName(QStringLiteral("login"));
  logout_->setObjectName(QStringLiteral("logout"));
  changeData_->setObjectName(QStringLiteral("changeData"));
  for (QPushButton* b : {login_, logout_, changeData_}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
    // focused one; this leaves Enter to OK.
    b->setAutoDefault(false);
    adminButtons->addWidget(b);
  }
  adminLayout->addLayout(adminButtons);
  layout->addWidget(adminGroup);

  fontGroup_ = new QGroupBox(this);
  fontGroup_->setObjectName(QStringLiteral("fontGroup"));
  auto* fontLayout = new QGridLayout(fontGroup_);
  fontLayout->addWidget(new QLabel(QStringLiteral("Sposób ustawiania czczionki przy wprowadzaniu testów oraz"), fontGroup_),
                        0, 0, 1, 3);
  fontLayout->addWidget(new QLabel(QStringLiteral("rozwiązywaniu testów jedno i wielokrotnego wyboru:"), fontGroup_), 1,
                        0, 1, 3);
  fixedFont_ = Radio(QStringLiteral("Ustaw zawsze czczionkę:"), "fixedFont", fontGroup_);
  fontLine_ = new QLabel(fontGroup_);
  fontLine_->setObjectName(QStringLiteral("fontLine"));
  changeFont_ = new QPushButton(QStringLiteral("Zmień"), fontGroup_);
  changeFont_->setObjectName(QStringLiteral("changeFont"));
  changeFont_->setAutoDefault(false);
  lastFont_ = Radio(QStringLiteral("Ustaw ostatnio wybraną czczionkę"), "lastFont", fontGroup_);
  fontLayout->addWidget(fixedFont_, 2, 0);
  fontLayout->addWidget(fontLine_, 2, 1);
  fontLayout->addWidget(changeFont_, 2, 2);
  fontLayout->addWidget(lastFont_, 3, 0, 1, 3);
  // The group switches one button off when the other goes on, so Refresh only ever has to set the
  // chosen one.
  auto* fontChoice = new QButtonGroup(this);
  fontChoice->addButton(fixedFont_, 0);
  fontChoice->addButton(lastFont_, 1);
  layout->addWidget(fontGroup_);

  paramGroup_ = new QGroupBox(this);
  paramGroup_->setObjectName(QStringLiteral("paramGroup"));
  auto* paramLayout = new QGridLayout(paramGroup_);
  paramLayout->addWidget(
      new QLabel(QStringLiteral("Ustawienia dla rozwiązywania testów jedno i wielokrotnego"), paramGroup_), 0, 0, 1, 3);
  paramLayout->addWidget(new QLabel(QStringLiteral("wyboru oraz wydruków:"), paramGroup_), 1, 0, 1, 3);
  fixedParams_ = Radio(QStringLiteral("Ustaw zawsze:"), "fixedParams", paramGroup_);
  paramLayout->addWidget(fixedParams_, 2, 0, 1, 3);
  params_ = MakeSolvingParams(paramGroup_, this);
  paramLayout->addWidget(params_.wholeTest, 3, 1);
  paramLayout->addWidget(params_.byRules, 3, 2);
  paramLayout->addWidget(params_.orderLabel, 4, 0, Qt::AlignRight);
  paramLayout->addWidget(params_.byTests, 4, 1);
  paramLayout->addWidget(params_.byLevel, 4, 2);
  paramLayout->addWidget(params_.shuffle, 5, 1, 1, 2);
  lastParams_ = Radio(QStringLiteral("Ustaw ostatnio wybrane opcje"), "lastParams", paramGroup_);
  paramLayout->addWidget(lastParams_, 6, 0, 1, 3);
  paramLayout->setColumnMinimumWidth(0, 24);
  // All the radio buttons of this box have the same parent, and Qt would allow just one of them to
  // be on. Separate groups let the choice between fixed and last options stand beside the choices
  // of test and order.
  auto* paramChoice = new QButtonGroup(this);
  paramChoice->addButton(fixedParams_, 0);
  paramChoice->addButton(lastParams_, 1);
  layout->addWidget(paramGroup_);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);

  connect(login_, &QPushButton::clicked, this, &To_options::Login);
  connect(logout_, &QPushButton::clicked, this, &To_options::Logout);
  connect(changeData_, &QPushButton::clicked, this, &To_options::ChangeData);
  connect(changeFont_, &QPushButton::clicked, this, &To_options::ChangeFont);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // A change in a group sends buttonToggled twice, for the button going off and for the one going
  // on. Only the second counts, which makes one write for each choice.
  for (QButtonGroup* g : {fontChoice, paramChoice, params_.testChoice, params_.orderChoice})
    connect(g, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* b, bool on) {
      if (on) UserChanged(b);
    });
  // The check box belongs to no group, and both of its directions are choices, so each toggle is
  // passed on.
  connect(params_.shuffle, &QCheckBox::toggled, this, [this] { UserChanged(params_.shuffle); });

  // The signals are connected by now, so this first filling relies on filling_ like the later
  // ones.
  Refresh();
}

// Rebuilds what the window shows from the session and the settings alone, so it can be called
// after any change and keeps no state of its own between calls.
void To_options::Refresh() {
  // The setChecked calls below send the same signals as a click. Without the flag UserChanged
  // would write settings in the middle of the filling and call Refresh from within itself.
  filling_ = true;
  const int fontAutomat = Read(keys::kFontAutomat);
  const int paramAutomat = Read(keys::kAutomat);
  const OptionsEnabling e = EnablingFor(session_.AdminMode, fontAutomat, paramAutomat);

  state_->setText(session_.AdminMode ? QStringLiteral("Administrator włączony")
                                     : QStringLiteral("Administrator wyłączony"));
  login_->setEnabled(e.login);
  logout_->setEnabled(e.logout);
  changeData_->setEnabled(e.changeData);

  fontGroup_->setEnabled(e.groups);
  (fontAutomat == 0 ? fixedFont_ : lastFont_)->setChecked(true);
  // The fixed font is shown even while the last used one is chosen, so the administrator sees what
  // he would switch to.
  fontLine_->setText(DescribeFont(ReadFixedFont()));
  changeFont_->setEnabled(e.changeFont);

  // An automat value other than 0 marks the last used options. For the test and the order, a value
  // other than 1 marks the whole test and the order by tests, so an unexpected number still leaves
  // one button of each pair on.
  paramGroup_->setEnabled(e.groups);
  (paramAutomat == 0 ? fixedParams_ : lastParams_)->setChecked(true);
  (Read(keys::kAutoTestReg) == 1 ? params_.byRules : params_.wholeTest)->setChecked(true);
  (Read(keys::kAutoKolejnosc) == 1 ? params_.byLevel : params_.byTests)->setChecked(true);
  params_.shuffle->setChecked(Read(keys::kAutoLosOdp));
  // Enabled apart from the group: with the last used options chosen, the administrator can still
  // switch between the two radio buttons while these details stay grey.
  for (QWidget* w : std::initializer_list<QWidget*>{params_.wholeTest, params_.byRules, params_.orderLabel, params_.byTests, params_.byLevel, params_.shuffle})
    w->setEnabled(e.fixedParams);
  // Must stay after the last setChecked; a return added above it would leave the window deaf to
  // the user.
  filling_ = false;
}

// Finds the setting by the button that went on and stores the number Refresh reads: for the fixed
// choices 0, for the last used ones 1.
void To_options::UserChanged(QAbstractButton* button) {
  if (filling_) return;
  if (button == fixedFont_ || button == lastFont_) {
    Write(keys::kFontAutomat, button == fixedFont_ ? 0 : 1);
  } else if (button == fixedParams_ || button == lastParams_) {
    Write(keys::kAutomat, button == fixedParams_ ? 0 : 1);
  } else if (button == params_.wholeTest || button == params_.byRules) {
    Write(keys::kAutoTestReg, button == params_.byRules ? 1 : 0);
  } else if (button == params_.byTests || button == params_.byLevel) {
    Write(keys::kAutoKolejnosc, button == params_.byLevel ? 1 : 0);
  } else if (button == params_.shuffle) {
    // The box is passed for ticking and unticking alike, so its present state is what gets stored.
    Write(keys::kAutoLosOdp, params_.shuffle->isChecked());
  }
  // A choice can change what may be used: going to the fixed font, for instance, enables the
  // button that changes it.
  Refresh();
}

void To_options::Login() {
  // A wrong or empty password changes nothing, so there is nothing to show anew.
  if (AdminLogin(session_, dialogs_)) Refresh();
}

void To_options::Logout() {
  if (AdminLogout(session_, dialogs_)) Refresh();
}

// No Refresh here, since the window shows nothing that depends on the password.
void To_options::ChangeData() { ChangeAdminPassword(dialogs_); }

void To_options::ChangeFont() {
  // The chooser starts from the present fixed font, and an empty result leaves the stored one as
  // it is.
  const std::optional<FontProfile> chosen = fontChooser_(this, ReadFixedFont());
  if (!chosen) return;
  // Saved under the profile ReadFixedFont reads, so the Refresh below shows the new font in its
  // line.
  SaveFontProfile(kProfileAutomat, *chosen);
  Refresh();
}

}  // namespace orbik
