/*
 * Builds a modal dialog in which the user ticks and reorders the tests of one kind and picks how
 * they are solved. The list items themselves hold the check marks and the order, and Entries,
 * Ticked and CopyTo read them from there. A changed mark passes through ItemChanged, which hands
 * it to TakeTick with the password question and then lets CheckMarksChanged work out which choices
 * remain. While filling_ is true, the handlers of marks, radio buttons and shuffle return without
 * effect, so code can set the controls itself. Choices of parameters are saved as they are made,
 * even if the dialog is then cancelled.
 */
#include "choice/ui/to_checktestrozw.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dialogs.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "base/settings.h"
#include "choice/choice.h"
#include "choice/ui/chooser_tick.h"
#include "choice/ui/test_details.h"
#include "store/tdm.h"

namespace orbik {
namespace {

// Both roles are filled once in the constructor; later code reads them from the item instead of
// asking the store again.
constexpr int kLockedRole = Qt::UserRole + 1;  // ticking asks for the password
constexpr int kHasRulesRole = Qt::UserRole + 2;

}  // namespace

To_CheckTestRozw::To_CheckTestRozw(Tdm& tdm, const Session& session, Dialogs& dialogs, int kind, QWidget* parent)
    : QDialog(parent), tdm_(tdm), session_(session), dialogs_(dialogs), kind_(kind) {
  setObjectName(QStringLiteral("To_CheckTestRozw"));
  setWindowTitle(QStringLiteral("WYBIERZ TEST: ") + KindName(kind));
  setModal(true);
  resize(620, 460);
  auto* layout = new QGridLayout(this);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("tests"));
  layout->addWidget(list_, 0, 0, 2, 1);

  details_ = new TestDetailsPanel({{QStringLiteral("Dział:"), TestDetailsPanel::kSection},
                                   {QStringLiteral("Poziom:"), TestDetailsPanel::kLevel},
                                   {QStringLiteral("Autor:"), TestDetailsPanel::kAuthor},
                                   {QStringLiteral("Kryterium oceny:"), TestDetailsPanel::kCriterion},
                                   {QStringLiteral("Ilość pytań:"), TestDetailsPanel::kQuestions},
                                   {QStringLiteral("Dostęp:"), TestDetailsPanel::kAccess},
                                   {QString(), TestDetailsPanel::kDescription}},
                                  QStringLiteral("<brak opisu>"), this);
  layout->addWidget(details_, 0, 1);

  auto* choices = new QGroupBox(this);
  auto* c = new QGridLayout(choices);
  params_ = MakeSolvingParams(choices, this);
  c->addWidget(params_.wholeTest, 0, 0);
  c->addWidget(params_.byRules, 0, 1);
  c->addWidget(params_.orderLabel, 1, 0, 1, 2);
  c->addWidget(params_.byTests, 2, 0);
  c->addWidget(params_.byLevel, 2, 1);
  c->addWidget(params_.shuffle, 3, 0, 1, 2);
  choices->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  layout->addWidget(choices, 1, 1);
  layout->setRowStretch(0, 1);

  auto* buttons = new QHBoxLayout;
  up_ = new QPushButton(QStringLiteral("Do góry"), this);
  down_ = new QPushButton(QStringLiteral("W dół"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_->setObjectName(QStringLiteral("cancel"));
  for (QPushButton* b : {up_, down_, cancel_}) b->setAutoDefault(false);
  ok_->setDefault(true);
  buttons->addWidget(up_);
  buttons->addWidget(down_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons, 2, 0, 1, 2);

  // The list: the kind's tests that hold questions, in name order, none ticked.
  filling_ = true;
  for (const QString& name : tdm_.tests().ListTestNames(kind)) {
    // Giving list_ as the parent also appends the item, so no separate addItem is needed.
    auto* item = new QListWidgetItem(name, list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Whether a tick needs the password is settled here, from the mode at opening; a later change
    // of AdminMode does not reach an open dialog.
    item->setData(kLockedRole, SolvingTickNeedsPassword(session_.AdminMode, tdm_.tests().GetTestSecurity(name),
                                                        TestHasPassword(tdm_, name)));
    item->setData(kHasRulesRole, !tdm_.questions().GetRules(name).isEmpty());
  }
  const ChooserStart start = ReadChooserStart(kind);
  // Only the wish is kept here. The radio button is set by CheckMarksChanged at the end of the
  // constructor, since it also depends on the ticked tests.
  wantedByRules_ = start.byRules;
  (start.byLevel ? params_.byLevel : params_.byTests)->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{params_.orderLabel, params_.byTests, params_.byLevel}) w->setEnabled(start.orderEnabled);
  params_.shuffle->setChecked(start.shuffle);
  params_.shuffle->setEnabled(start.shuffleEnabled);
  filling_ = false;

  connect(list_, &QListWidget::itemChanged, this, &To_CheckTestRozw::ItemChanged);
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    ShowDetails();
    UpdateMoves();
  });
  // In an exclusive group one click reports two toggles, one button going off and one coming on.
  // Dropping the first writes the setting once, with the new choice.
  connect(params_.testChoice, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* b, bool on) {
    if (filling_ || !on) return;
    wantedByRules_ = b == params_.byRules;
    Write(keys::kTestReg, wantedByRules_ ? 1 : 0);
  });
  connect(params_.orderChoice, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* b, bool on) {
    if (filling_ || !on) return;
    Write(keys::kKolejnosc, b == params_.byLevel ? 1 : 0);
  });
  connect(params_.shuffle, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) Write(keys::kLosOdp, on);
  });
  connect(up_, &QPushButton::clicked, this, &To_CheckTestRozw::MoveUp);
  connect(down_, &QPushButton::clicked, this, &To_CheckTestRozw::MoveDown);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // Selecting a row already refreshes the details and move buttons through the signal; the direct
  // calls that follow cover an empty list, where no row is selected.
  if (list_->count() > 0) list_->setCurrentRow(0);
  ShowDetails();
  UpdateMoves();
  CheckMarksChanged();
}

void To_CheckTestRozw::ItemChanged(QListWidgetItem* item) {
  if (filling_) return;
  // The password is asked inside the lambda, so the prompt appears only if TakeTick calls it.
  TakeTick(list_, item, item->data(kLockedRole).toBool(), filling_,
           [this, item] { return TestPasswordMatches(tdm_, item->text(), dialogs_.Password()); });
  // Must follow TakeTick, because the marks are read back from the list and have to be settled by
  // then.
  CheckMarksChanged();
}

void To_CheckTestRozw::SetTicked(int row, bool ticked) {
  // item() gives null for a row outside the list, which is ignored. A changed state emits
  // itemChanged, so ItemChanged runs as it does after a click.
  if (QListWidgetItem* item = list_->item(row)) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Solving by rules is offered only if every ticked test has rules. With three ticked and one
// lacking them, both buttons are disabled and the whole test is chosen; unticking that one brings
// back the choice in wantedByRules_. With nothing ticked, allHaveRules stays true.
void To_CheckTestRozw::CheckMarksChanged() {
  bool allHaveRules = true;
  int ticked = 0;
  for (int i = 0; i < list_->count(); ++i) {
    const QListWidgetItem* item = list_->item(i);
    if (item->checkState() != Qt::Checked) continue;
    ++ticked;
    allHaveRules = allHaveRules && item->data(kHasRulesRole).toBool();
  }
  // Without the guard, the forced switch would look like the user's choice and overwrite both
  // wantedByRules_ and the saved setting.
  filling_ = true;
  params_.wholeTest->setEnabled(allHaveRules);
  params_.byRules->setEnabled(allHaveRules);
  (allHaveRules && wantedByRules_ ? params_.byRules : params_.wholeTest)->setChecked(true);
  filling_ = false;
  ok_->setEnabled(ticked > 0);
}

void To_CheckTestRozw::UpdateMoves() {
  const int row = list_->currentRow();
  up_->setEnabled(row > 0);
  // Without a current row, row is -1 and both buttons are off. In a list of three, row 1 can go
  // down (1 < 2) but row 2 cannot.
  down_->setEnabled(row >= 0 && list_->count() >= 2 && row < list_->count() - 1);
}

void To_CheckTestRozw::ShowDetails() {
  const QListWidgetItem* item = list_->currentItem();
  if (item) details_->Show(ReadTestDetails(tdm_, item->text()));
  else details_->Clear();
}

void To_CheckTestRozw::MoveRow(int from, int to) {
  // Rejects moves past either end as well as the -1 that stands for no current row, so MoveUp and
  // MoveDown need no checks of their own.
  if (from < 0 || to < 0 || from >= list_->count() || to >= list_->count()) return;
  filling_ = true;
  // takeItem passes ownership to this method and insertItem gives it back. The same item is
  // reused, so its mark and roles move with it. The target counts after removal: moving B in A, B,
  // C from 1 to 2 gives A, C, B.
  QListWidgetItem* item = list_->takeItem(from);
  list_->insertItem(to, item);
  filling_ = false;
  // Keeps the moved test current, so pressing the button again carries it further.
  list_->setCurrentRow(to);
}

void To_CheckTestRozw::MoveUp() { MoveRow(list_->currentRow(), list_->currentRow() - 1); }
void To_CheckTestRozw::MoveDown() { MoveRow(list_->currentRow(), list_->currentRow() + 1); }

QList<TO_Variabs::Entry> To_CheckTestRozw::Entries() const {
  QList<TO_Variabs::Entry> out;
  // Unticked tests are included too, with checked false.
  for (int i = 0; i < list_->count(); ++i)
    out.append({list_->item(i)->text(), list_->item(i)->checkState() == Qt::Checked});
  return out;
}

QStringList To_CheckTestRozw::Ticked() const {
  QStringList out;
  for (const TO_Variabs::Entry& e : Entries())
    if (e.checked) out << e.name;
  return out;
}

// Reads the button and not wantedByRules_, so a wish that the ticked tests do not allow is not
// reported.
bool To_CheckTestRozw::ByRules() const { return params_.byRules->isChecked(); }
bool To_CheckTestRozw::ByTests() const { return params_.byTests->isChecked(); }
bool To_CheckTestRozw::Shuffle() const { return params_.shuffle->isChecked(); }

void To_CheckTestRozw::CopyTo(TO_Variabs& variabs) const {
  variabs.NTest = Entries();
  variabs.ByRules = ByRules();
  variabs.ByTests = ByTests();
  // For other kinds the field is set to false, whatever the check box shows.
  variabs.ShuffleAnswers = (kind_ == kind::kSingle || kind_ == kind::kMultiple) && Shuffle();
}

}  // namespace orbik
