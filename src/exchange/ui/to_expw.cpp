/*
 * Lets the user narrow the results to export by test, class, user and attempt, and name the file.
 * The lists depend on each other in that order: a choice refills the lists after it, and
 * FillAttempts, last in the chain, also refreshes OK. Entry 0 of the class, user and attempt lists
 * is blank and means no restriction. The radio buttons follow the lists and the lists follow the
 * buttons, so the handlers must keep both in step. Selection then reads the result from the lists.
 */
#include "exchange/ui/to_expw.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dialogs.h"
#include "base/locations.h"
#include "base/setting_keys.h"
#include "exchange/package.h"
#include "exchange/ui/file_filters.h"
#include "exchange/ui/to_export.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {
namespace {

// The position of a text becomes its button's id, so the texts must stand in the order of the
// Users or Attempts enum. The first choice starts checked, and the box is handed back so that the
// caller can add lists under the buttons.
QButtonGroup* Choices(const QString& title, const QStringList& texts, const QStringList& names, QWidget* parent,
                      QGroupBox** box) {
  *box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(*box);
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < texts.size(); ++i) {
    auto* b = new QRadioButton(texts[i], *box);
    b->setObjectName(names[i]);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  group->button(0)->setChecked(true);
  return group;
}

QComboBox* PickList(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(false);
  c->setMinimumWidth(260);
  return c;
}

}  // namespace

To_ExpW::To_ExpW(Tdm& tdm, Dialogs& dialogs, const QString& testName, QWidget* parent)
    : QDialog(parent),
      tdm_(tdm),
      dialogs_(dialogs),
      test_(PickList("test", this)),
      classes_(PickList("classes", this)),
      users_(PickList("users", this)),
      attempts_(PickList("attempts", this)),
      path_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("..."), this)),
      ok_(nullptr) {
  setObjectName(QStringLiteral("To_ExpW"));
  setWindowTitle(QStringLiteral("EXPORT WYNIKÓW"));
  path_->setObjectName(QStringLiteral("path"));
  browse_->setObjectName(QStringLiteral("browse"));
  path_->setMinimumWidth(360);
  path_->setValidator(new KeptCharsValidator(path_));

  QGroupBox* usersBox = nullptr;
  usersChoice_ = Choices(QStringLiteral("Użytkownicy:"),
                         {QStringLiteral("Wszyscy"), QStringLiteral("Klasa"), QStringLiteral("Użytkownik")},
                         {QStringLiteral("allUsers"), QStringLiteral("byClass"), QStringLiteral("byUser")}, this, &usersBox);
  // The cast relies on Choices having given the box a QVBoxLayout.
  auto* usersLayout = static_cast<QVBoxLayout*>(usersBox->layout());
  usersLayout->addWidget(classes_);
  usersLayout->addWidget(users_);
  QGroupBox* attemptsBox = nullptr;
  attemptsChoice_ = Choices(QStringLiteral("Wyniki:"), {QStringLiteral("Wszystkie"), QStringLiteral("Pojedyncze")},
                            {QStringLiteral("allAttempts"), QStringLiteral("single")}, this, &attemptsBox);
  static_cast<QVBoxLayout*>(attemptsBox->layout())->addWidget(attempts_);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Test:"), this), 0, 0, 1, 2);
  grid->addWidget(test_, 1, 0, 1, 2);
  grid->addWidget(usersBox, 2, 0, 1, 2);
  grid->addWidget(attemptsBox, 3, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Eksportuj do:"), this), 4, 0, 1, 2);
  grid->addWidget(path_, 5, 0);
  grid->addWidget(browse_, 5, 1);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("ok"));
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 6, 0, 1, 2);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  const QStringList tests = tdm_.results().ListTestNamesWithResults();
  test_->addItems(tests);
  test_->setCurrentIndex(tests.contains(testName) ? static_cast<int>(tests.indexOf(testName)) : 0);
  // Called directly, because choosing an entry in code does not emit activated. It ends in
  // UpdateOk, so the path field, both button groups and ok_ must exist by now.
  TestChosen();
  // Set before textChanged is connected, so restoring the path does not write the setting again;
  // UpdateOk below therefore has to be called by hand.
  path_->setText(Read(keys::kExportW));

  // Only what the user does couples the choices: the lists' own refilling
  // and choosing set the rest directly.
  connect(test_, &QComboBox::activated, this, &To_ExpW::TestChosen);
  connect(usersChoice_, &QButtonGroup::idClicked, this, &To_ExpW::UsersChoiceClicked);
  connect(classes_, &QComboBox::activated, this, &To_ExpW::ClassChosen);
  connect(users_, &QComboBox::activated, this, &To_ExpW::UserChosen);
  connect(attempts_, &QComboBox::activated, this, &To_ExpW::AttemptChosen);
  connect(attemptsChoice_, &QButtonGroup::idClicked, this, &To_ExpW::AttemptsChoiceClicked);
  connect(path_, &QLineEdit::textChanged, this, &To_ExpW::PathChanged);
  connect(browse_, &QPushButton::clicked, this, &To_ExpW::Browse);
  ok_->setDefault(true);
  UpdateOk();
}

// A field is filled only when its list stands past the blank entry; otherwise it keeps its
// default. Class and user can both be set, when a user was picked within a class.
ResultsSelection To_ExpW::Selection() const {
  ResultsSelection s;
  s.test = test_->currentText();
  if (classes_->currentIndex() > 0) s.klasa = classes_->currentText();
  if (users_->currentIndex() > 0) s.nick = nicks_.value(users_->currentData().toLongLong());
  if (attemptsChoice_->checkedId() == kSingle && attempts_->currentIndex() > 0) s.attemptNr = attempts_->currentData().toInt();
  return s;
}

QString To_ExpW::Path() const { return path_->text(); }

// The class list is reset first because FillUsers reads it, and FillAttempts reads both class and
// user. The choice between all attempts and a single one survives a change of test.
void To_ExpW::TestChosen() {
  classes_->clear();
  classes_->addItem(QString());
  classes_->addItems(tdm_.users().ListClassesWithResults(tdm_.tests().GetTestId(test_->currentText())));
  classes_->setCurrentIndex(0);
  SetUsersChoice(kAllUsers);
  FillUsers();
  FillAttempts();
}

void To_ExpW::UsersChoiceClicked(int id) {
  switch (id) {
    case kAllUsers:
      classes_->setCurrentIndex(0);
      FillUsers();
      FillAttempts();
      break;
    case kClass:
      // Entry 1 is the first real class. With only the blank entry the button stays checked with
      // nothing chosen, and UpdateOk keeps OK disabled.
      if (classes_->count() > 1) ClassChosen(1);
      break;
    case kUser:
      if (users_->count() > 1) UserChosen(1);
      break;
  }
  UpdateOk();
}

// Refilling the users drops the user chosen before, since that user may not belong to the new
// class.
void To_ExpW::ClassChosen(int index) {
  classes_->setCurrentIndex(index);
  SetUsersChoice(index > 0 ? kClass : kAllUsers);
  FillUsers();
  FillAttempts();
}

void To_ExpW::UserChosen(int index) {
  users_->setCurrentIndex(index);
  // Going back to the blank user falls back to what the class list still says: with a class chosen
  // the button becomes kClass, without one kAllUsers. The user list is not refilled, as that would
  // undo the choice just made.
  SetUsersChoice(index > 0 ? kUser : classes_->currentIndex() > 0 ? kClass : kAllUsers);
  FillAttempts();
}

void To_ExpW::AttemptChosen(int index) {
  attemptsChoice_->button(index > 0 ? kSingle : kAllAttempts)->setChecked(true);
  UpdateOk();
}

void To_ExpW::AttemptsChoiceClicked(int id) {
  // The single choice takes the first listed attempt when there is one; the other choice returns
  // to the blank entry.
  attempts_->setCurrentIndex(id == kSingle && attempts_->count() > 1 ? 1 : 0);
  UpdateOk();
}

void To_ExpW::FillUsers() {
  users_->clear();
  nicks_.clear();
  users_->addItem(QString(), qint64{0});
  const QString klasa = classes_->currentIndex() > 0 ? classes_->currentText() : QString();
  for (const UserRow& u : tdm_.users().ListUserRowsWithResults(tdm_.tests().GetTestId(test_->currentText()), klasa)) {
    users_->addItem(u.Nazwisko + u' ' + u.Imie + QStringLiteral(" (") + u.Nick + u')', u.ID_User);
    // The entry shows the full name, so Selection gets the bare nick from here by the identifier
    // stored with the entry.
    nicks_.insert(u.ID_User, u.Nick);
  }
  users_->setCurrentIndex(0);
}

// Lists the attempts that match the test, class and user now chosen, so those lists must be
// settled before the call.
void To_ExpW::FillAttempts() {
  ResultStore::AttemptFilter filter;
  filter.test = test_->currentText();
  if (classes_->currentIndex() > 0) filter.klasa = classes_->currentText();
  if (users_->currentIndex() > 0) filter.user = users_->currentData().toLongLong();
  attempts_->clear();
  attempts_->addItem(QString(), 0);
  QDate lastDate;
  int lastNr = 0, sameDate = 0;
  for (const AttemptInfo& a : tdm_.results().ListAttempts(filter, ResultStore::AttemptOrder::ByDate)) {
    if (a.Data == lastDate && a.Nr == lastNr) continue;  // one entry for each date and number
    // Counts further entries of one date to tell their labels apart: numbers 1, 1 and 2 on the
    // same day give the plain date for 1 and the date with "[1]" for 2. The entry's data is the
    // attempt number, not this counter.
    sameDate = a.Data == lastDate ? sameDate + 1 : 0;
    lastDate = a.Data;
    lastNr = a.Nr;
    const QString label = FormatShortDate(a.Data);
    attempts_->addItem(sameDate == 0 ? label : QStringLiteral("%1 [%2]").arg(label).arg(sameDate), a.Nr);
  }
  const bool single = attemptsChoice_->checkedId() == kSingle;
  // The refill lost the chosen entry, so a single choice moves to the first attempt of the new
  // list.
  attempts_->setCurrentIndex(single && attempts_->count() > 1 ? 1 : 0);
  UpdateOk();
}

// setChecked does not emit idClicked, so this cannot call UsersChoiceClicked back and start
// another refill.
void To_ExpW::SetUsersChoice(Users choice) { usersChoice_->button(choice)->setChecked(true); }

// OK needs a test, a path with an existing folder and a valid file name, and a real entry behind
// each button that asks for one. A button left on a blank entry would otherwise export more than
// it says.
void To_ExpW::UpdateOk() {
  const QString path = path_->text();
  const int users = usersChoice_->checkedId();
  ok_->setEnabled(test_->count() > 0 && To_Export::IsUsablePath(path) && IsValidFileName(path) &&
                  (users != kClass || classes_->currentIndex() > 0) && (users != kUser || users_->currentIndex() > 0) &&
                  (attemptsChoice_->checkedId() != kSingle || attempts_->currentIndex() > 0));
}

void To_ExpW::PathChanged(const QString& path) {
  // Stored at each change, even while the path is not yet usable.
  Write(keys::kExportW, path);
  UpdateOk();
}

void To_ExpW::Browse() {
  const QString path =
      dialogs_.ChooseFileToSave(windowTitle(), ProgramFolder(), kResultsFileFilter, QStringLiteral("wnk"));
  if (!path.isEmpty()) path_->setText(path);
}

}  // namespace orbik
