/*
 * Lets the user pick a test, a target kind, a new name and, where needed, a password, then
 * converts the test. OK depends on two things kept apart: access_, the outcome of the password
 * check, and the cheap conditions Recheck tests at every change. A new test is checked at once,
 * while a typed password is checked when the typing pauses, with OK disabled until then.
 * RunConversionWindow copies the choices out of the window and converts only after it has closed.
 */
#include "authoring/ui/to_convert.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "authoring/definition.h"
#include "authoring/ui/field_rules.h"
#include "base/session.h"
#include "choice/choice.h"
#include "choice/ui/typing_pause.h"
#include "store/tdm.h"
#include "text/textrules.h"
#include "widgets/ui/buttons.h"

namespace orbik {

To_convert::To_convert(Tdm& tdm, const Session& session, const QString& preset, QWidget* parent)
    : QDialog(parent), tdm_(tdm), session_(session) {
  setObjectName(QStringLiteral("To_convert"));
  setWindowTitle(QStringLiteral("KONWERSJA"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(true);
  resize(380, 0);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  list_ = new QComboBox(this);
  list_->setObjectName(QStringLiteral("tests"));
  MakePickOnly(list_);
  top->addRow(QStringLiteral("Test: "), list_);
  kind_ = new QLabel(this);
  kind_->setObjectName(QStringLiteral("kind"));
  top->addRow(QStringLiteral("Typ:"), kind_);
  layout->addLayout(top);

  auto* box = new QGroupBox(QStringLiteral("Konwertuj na:"), this);
  auto* boxLayout = new QVBoxLayout(box);
  targets_ = new QButtonGroup(this);
  for (int i = 0; i < kConversionItems; ++i) {
    items_[i] = new QRadioButton(box);
    items_[i]->setObjectName(QStringLiteral("target%1").arg(i));
    // The button's ID is its index, which TargetKind later turns into a kind.
    targets_->addButton(items_[i], i);
    boxLayout->addWidget(items_[i]);
  }
  layout->addWidget(box);

  auto* bottom = new QFormLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("newName"));
  SetTextField(name_, kTestNameChars, true);
  TidyOnLeave(name_, Capitalise);
  bottom->addRow(QStringLiteral("Nowa nazwa:"), name_);
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("password"));
  SetMasked(password_, true);
  SetTextField(password_, kPasswordChars, false);
  password_->setContextMenuPolicy(Qt::NoContextMenu);
  bottom->addRow(QStringLiteral("Hasło:"), password_);
  layout->addLayout(bottom);
  QPushButton* cancel = nullptr;
  std::tie(ok_, cancel) = AddOkCancelRow(layout, this);
  pause_ = new TypingPause(this, [this] { CheckAccess(); });

  // Filled before the list's signal is connected, so the handler does not run for each step;
  // TestChanged is then called once by hand.
  list_->addItems(tdm_.tests().ListTestNames(kind::kAllButCrosswords, true));
  const int at = list_->findText(preset);
  // An unknown preset gives -1 from findText and falls back to the first test; an empty list
  // leaves nothing selected.
  list_->setCurrentIndex(at >= 0 ? at : (list_->count() > 0 ? 0 : -1));
  TestChanged();
  // On opening the field is for a protected test outside administrator mode
  // (and for an imported protected one, which asks there too); after every
  // change of test also in administrator mode.
  const QString name = Source();
  password_->setEnabled(!name.isEmpty() && ((!session_.AdminMode && tdm_.tests().GetTestSecurity(name) > 0) ||
                                            TestAccessWantsPassword(tdm_, session_, name, 0)));

  connect(list_, &QComboBox::currentIndexChanged, this, [this] {
    TestChanged();
    const QString chosen = Source();
    password_->setEnabled(!chosen.isEmpty() && (session_.AdminMode || tdm_.tests().GetTestSecurity(chosen) > 0));
  });
  connect(targets_, &QButtonGroup::idToggled, this, [this] { Recheck(); });
  connect(name_, &QLineEdit::textChanged, this, [this] { Recheck(); });
  connect(password_, &QLineEdit::textChanged, this, [this] {
    pause_->Restart();
    ok_->setEnabled(false);  // until the check has seen the new text
  });
  connect(ok_, &QPushButton::clicked, this, &To_convert::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Empty when no test is chosen, which the other methods take as "no test".
QString To_convert::Source() const { return list_->currentIndex() >= 0 ? list_->currentText() : QString(); }

// checkedId is -1 while no item is selected; Recheck takes a kind of 0 as no choice.
int To_convert::TargetKind() const { return ConversionTargetKind(targets_->checkedId()); }

QString To_convert::NewName() const { return Capitalise(name_->text()); }

void To_convert::TestChanged() {
  const QString name = Source();
  kind_->setText(name.isEmpty() ? QString() : KindName(tdm_.tests().GetTestKind(name)));
  // The items anew, none selected.
  const QList<ConversionItem> items = name.isEmpty() ? QList<ConversionItem>() : ConversionItems(tdm_, name);
  // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
  // the items are reset.
  targets_->setExclusive(false);
  for (int i = 0; i < kConversionItems; ++i) {
    // Without a test the items list is empty, and each button shows its kind with zeros.
    ConversionItem item = i < items.size() ? items[i] : ConversionItem{ConversionTargetKind(i), 0, 0};
    items_[i]->setText(item.Text());
    // Unchecking fires idToggled and so Recheck, while access_ still belongs to the previous test;
    // the CheckAccess at the end settles it.
    items_[i]->setChecked(false);
  }
  targets_->setExclusive(true);
  // A check still waiting would hold OK back in Recheck, and the one below replaces it. The
  // password text is kept and tried on the new test.
  pause_->Cancel();
  CheckAccess();
}

void To_convert::CheckAccess() {
  const QString name = Source();
  // Stored so that a change of name or target need not check the password again. Without a test,
  // access is refused before any check.
  access_ = !name.isEmpty() && CheckTestAccess(tdm_, session_, name, password_->text(), 0);
  Recheck();
}

void To_convert::Recheck() {
  const QString newName = NewName();
  // The name is compared in its tidied form and with case: source "Abc" and new name "Abc" keep OK
  // disabled. A pending password check does so too, as access_ may then belong to the old text.
  ok_->setEnabled(access_ && TargetKind() != 0 && !newName.isEmpty() && newName != Source() && !pause_->pending());
}

// Enter right after typing the password checks at once.
void To_convert::accept() {
  // Nothing is accepted once the window is hidden.
  if (!isVisible()) return;
  // Must come before the test of OK, which stays disabled while a check waits.
  pause_->Flush();
  // The button's state already sums up the conditions in Recheck, so they are not repeated here.
  if (ok_->isEnabled()) QDialog::accept();
}

// Returns an empty result on cancel, otherwise that of ConvertTest. The window asks to stay on
// top, so the inner block destroys it before ConvertTest is given the dialogs; the choices are
// copied to locals first.
ConversionResult RunConversionWindow(Tdm& tdm, const Session& session, Dialogs& dialogs, const QString& preset,
                                     QWidget* parent) {
  QString source, newName;
  int target = 0;
  {
    To_convert window(tdm, session, preset, parent);
    if (window.exec() != QDialog::Accepted) return {};
    source = window.Source();
    newName = window.NewName();
    target = window.TargetKind();
  }
  return ConvertTest(tdm, dialogs, source, newName, target);
}

}  // namespace orbik
