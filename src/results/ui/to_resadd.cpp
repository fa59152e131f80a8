/*
 * Collects one attempt solved on paper and writes it to the store. Choosing a test goes through
 * TestChosen, which may ask for a password, and then ShowTest, which fills the question list; each
 * list item carries its question id and its last mark. Clicks change the marks, and Save turns
 * them into answers for the chosen user and date. ByRules decides both whether the greyed mark is
 * offered and how the attempt is written. shownTest_ follows the test on screen, so that a refused
 * choice can be undone.
 */
#include "results/ui/to_resadd.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/dialogs.h"
#include "base/session.h"
#include "base/store_result.h"
#include "choice/choice.h"
#include "choice/ui/test_details.h"
#include "results/manual_entry.h"
#include "results/views.h"
#include "results/ui/results_window.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/pick_fields.h"

namespace orbik {
namespace {

// The question's id, put on the item by ShowTest and read back by Save, so an answer does not
// depend on the row's text or number.
constexpr int kQuestionRole = Qt::UserRole;
constexpr int kMarkRole = Qt::UserRole + 1;  // the mark before the last click

// A click moves a mark on from not ticked to ticked, then (with the rules)
// to greyed and back: the mark wanted most is one click away. The list's
// own order puts greyed first; a click's change is turned into this order.
Qt::CheckState NextMark(Qt::CheckState before, Qt::CheckState clicked) {
  // Needs the mark before the click, since the list has already written its own next state. Not
  // ticked becomes greyed in the list and is turned into ticked here; ticked becomes not ticked
  // and is turned into greyed. Equal marks pass through unchanged.
  if (before == Qt::Unchecked && clicked == Qt::PartiallyChecked) return Qt::Checked;
  if (before == Qt::Checked && clicked == Qt::Unchecked) return Qt::PartiallyChecked;
  if (before == Qt::PartiallyChecked && clicked == Qt::Checked) return Qt::Unchecked;
  return clicked;
}

const QString kRight = QStringLiteral("Odpowiedź prawidłowa");
const QString kWrong = QStringLiteral("Odpowiedź błędna");
const QString kAbsent = QStringLiteral("Pytanie nie brało udziału w rozwiązywaniu");

// A disabled check box that shows what a mark looks like in the list; the user cannot change it.
QCheckBox* LegendEntry(const QString& text, const char* name, Qt::CheckState state, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setTristate(state == Qt::PartiallyChecked);
  box->setCheckState(state);
  box->setEnabled(false);
  return box;
}

// Translates a list mark for the store: ticked is Right, greyed is Absent, and not ticked leaves
// the switch and gives Wrong. A question nobody clicked is therefore saved as Wrong, not as
// Absent.
results::PaperMark MarkOf(Qt::CheckState state) {
  switch (state) {
    case Qt::Checked: return results::PaperMark::Right;
    case Qt::PartiallyChecked: return results::PaperMark::Absent;
    case Qt::Unchecked: break;
  }
  return results::PaperMark::Wrong;
}

}  // namespace

To_ResAdd::To_ResAdd(Tdm& tdm, const Session& session, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), tdm_(tdm), session_(session), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_ResAdd"));
  setWindowTitle(QStringLiteral("WPROWADZANIE RĘCZNE WYNIKÓW"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* form = new QFormLayout;
  test_ = new PickList("test", this);
  test_->setMinimumContentsLength(30);
  user_ = new PickList("user", this);
  user_->setMinimumContentsLength(30);
  date_ = new DateField("date", this);
  form->addRow(QStringLiteral("Test:"), test_);
  form->addRow(QStringLiteral("Rozwiązywał:"), user_);
  form->addRow(QStringLiteral("Dnia:"), date_);
  auto* choice = new QHBoxLayout;
  wholeTest_ = new QRadioButton(QStringLiteral("Cały test"), this);
  wholeTest_->setObjectName(QStringLiteral("wholeTest"));
  byRules_ = new QRadioButton(QStringLiteral("Test z regułami"), this);
  byRules_->setObjectName(QStringLiteral("byRules"));
  choice->addWidget(wholeTest_);
  choice->addWidget(byRules_);
  choice->addStretch();
  form->addRow(choice);
  top->addLayout(form, 1);

  // The information box scrolls a long description rather than growing
  // the window past a small screen.
  auto* info = new QScrollArea(this);
  info->setObjectName(QStringLiteral("info"));
  info->setWidgetResizable(true);
  info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  info->setMinimumWidth(280);
  info->setMaximumHeight(140);
  details_ = new TestDetailsPanel({{QString(), TestDetailsPanel::kKind},
                                   {QString(), TestDetailsPanel::kAuthor},
                                   {QString(), TestDetailsPanel::kSection},
                                   {QString(), TestDetailsPanel::kDescription}},
                                  QStringLiteral("<brak>"), info);
  details_->layout()->setContentsMargins(6, 6, 6, 6);
  details_->layout()->setAlignment(Qt::AlignTop);
  info->setWidget(details_);
  top->addWidget(info, 1);
  layout->addLayout(top);

  auto* note = new QLabel(QStringLiteral("Dotyczy testów jednokrotnego i wielokrotnego wyboru."), this);
  note->setObjectName(QStringLiteral("note"));
  layout->addWidget(note);

  questions_ = new QListWidget(this);
  questions_->setObjectName(QStringLiteral("questions"));
  questions_->setWordWrap(false);
  questions_->setTextElideMode(Qt::ElideNone);
  // Runs after any change of an item, not just a click. It compares the new mark with the one kept
  // under kMarkRole, which must always be updated together with the check state, or the next click
  // would be turned from a wrong starting point.
  connect(questions_, &QListWidget::itemChanged, this, [](QListWidgetItem* item) {
    const auto before = static_cast<Qt::CheckState>(item->data(kMarkRole).toInt());
    Qt::CheckState mark = item->checkState();
    // Without the tristate flag a click only switches between ticked and not ticked, so the list's
    // own result is kept.
    if (item->flags().testFlag(Qt::ItemIsUserTristate)) mark = NextMark(before, mark);
    // New flags and the data set while an item is being built also arrive here; they leave the
    // mark equal to the stored one and end at this line.
    if (mark == before) return;
    // The two writes below change the item again; blocking the list's signals keeps them from
    // calling this handler a second time.
    const QSignalBlocker quiet(item->listWidget());
    item->setCheckState(mark);
    item->setData(kMarkRole, mark);
  });
  questions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  questions_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  questions_->setMinimumSize(560, 160);
  layout->addWidget(questions_, 1);

  auto* legend = new QHBoxLayout;
  legend->addWidget(LegendEntry(kRight, "legendRight", Qt::Checked, this));
  legend->addWidget(LegendEntry(kWrong, "legendWrong", Qt::Unchecked, this));
  legend->addWidget(LegendEntry(kAbsent, "legendAbsent", Qt::PartiallyChecked, this));
  legend->addStretch();
  layout->addLayout(legend);

  auto* buttons = new QHBoxLayout;
  save_ = Button(QStringLiteral("Zapisz"), "save", this);
  QPushButton* close = Button(QStringLiteral("Zamknij"), "close", this);
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // The lists are filled before they are listened to: the window opens with
  // no test, the first user, today's date and the whole test.
  test_->addItem(QString());
  // The empty entry before these names has index 0, the starting value of shownTest_, so refusing
  // the first test picked goes back to no test.
  test_->addItems(results::PaperTestNames(tdm_));
  test_->setCurrentIndex(0);
  // The id travels as the entry's data and Save reads it with currentData, so two users with the
  // same name stay distinct.
  for (const auto& [name, id] : results::StudentList(tdm_)) user_->addItem(name, id);
  // With no users the index is -1 and the current text is empty, which keeps "Zapisz" disabled.
  user_->setCurrentIndex(user_->count() > 0 ? 0 : -1);
  date_->setDate(QDate::currentDate());
  wholeTest_->setChecked(true);

  connect(test_, &QComboBox::currentIndexChanged, this, &To_ResAdd::TestChosen);
  connect(user_, &QComboBox::currentIndexChanged, this, &To_ResAdd::UpdateSave);
  // One connection is enough: the two radio buttons exclude each other, so this one is toggled on
  // a change in either direction.
  connect(byRules_, &QRadioButton::toggled, this, &To_ResAdd::ByRulesChanged);
  connect(save_, &QPushButton::clicked, this, &To_ResAdd::Save);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  UpdateSave();
  test_->setFocus();
}

bool To_ResAdd::ByRules() const { return byRules_->isChecked(); }

void To_ResAdd::TestChosen(int index) {
  const QString name = test_->itemText(index);
  // The order of the conditions matters: the empty entry asks nothing, and the password window
  // opens only when the test needs it, because && stops at the first false part.
  const bool refused = !name.isEmpty() &&
                       SolvingTickNeedsPassword(session_.AdminMode, tdm_.tests().GetTestSecurity(name),
                                                TestHasPassword(tdm_, name)) &&
                       !TestPasswordMatches(tdm_, name, dialogs_.Password());
  if (refused) {
    // Going back must not call TestChosen again, which could ask for the password of the test
    // already shown. With entry 2 on screen and entry 5 refused, the list returns to 2 and the
    // questions and their marks stay untouched.
    const QSignalBlocker block(test_);
    test_->setCurrentIndex(shownTest_);
  } else {
    shownTest_ = index;
    ShowTest(name);
  }
  UpdateSave();
}

void To_ResAdd::ShowTest(const QString& name) {
  // Clearing comes first in both cases, so choosing the empty entry leaves no questions behind and
  // Save then has nothing to write.
  questions_->clear();
  if (name.isEmpty()) {
    details_->Clear();
    return;
  }
  details_->Show(ReadTestDetails(tdm_, name));
  const Qt::ItemFlags tristate = ByRules() ? Qt::ItemIsUserTristate : Qt::NoItemFlags;
  for (const results::PaperQuestion& q : results::PaperQuestions(tdm_, name)) {
    auto* item = new QListWidgetItem(q.text, questions_);
    item->setData(kQuestionRole, q.id);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | tristate);
    item->setCheckState(Qt::Unchecked);
    // Starts equal to the check state above, as the itemChanged handler expects.
    item->setData(kMarkRole, Qt::Unchecked);
  }
  if (questions_->count() > 0) questions_->setCurrentRow(0);
}

void To_ResAdd::ByRulesChanged() {
  // The greyed mark is offered exactly while the test goes by the rules;
  // the marks set stay as they are.
  for (int i = 0; i < questions_->count(); ++i) {
    QListWidgetItem* item = questions_->item(i);
    item->setFlags(item->flags().setFlag(Qt::ItemIsUserTristate, ByRules()));
  }
}

// Looks at the test and the user only; a test without questions passes here and is stopped in
// Save.
void To_ResAdd::UpdateSave() { save_->setEnabled(!test_->currentText().isEmpty() && !user_->currentText().isEmpty()); }

// Writes every listed question in one attempt. The window stays open afterwards and keeps its
// marks, so each further click writes another attempt from what is then on screen.
void To_ResAdd::Save() {
  if (questions_->count() == 0) return;
  QList<results::PaperAnswer> answers;
  for (int i = 0; i < questions_->count(); ++i) {
    const QListWidgetItem* item = questions_->item(i);
    answers.push_back({item->data(kQuestionRole).toLongLong(), MarkOf(item->checkState())});
  }
  const StoreValue<int> written =
      results::WritePaperAttempt(tdm_, user_->currentData().toLongLong(), !ByRules(), date_->date(), answers);
  // The confirmation below is reached only when the failure report returns true; otherwise the
  // entries stay as they are and the user can try again.
  if (!ReportStoreFailure(dialogs_, written.result)) return;
  dialogs_.Inform(QStringLiteral("Wyniki zostały wprowadzone"), kResultsCaption);
}

}  // namespace orbik
