/*
 * Lets the user enter a test's general data in one window, used both for creating a test and for
 * describing an existing one again. Changes to the name, the level, the lists, the time, the
 * security level and the kind end in UpdateEnabled, which collects the widgets into a
 * TestDefinition through Definition() and enables OK by DefinitionComplete. A window must be
 * filled first and then call MarkShown, because Unsaved compares the current definition with the
 * snapshot taken there. The test itself is not written here: OK ends with accept() and the result
 * stays readable in Definition(). For passwords, two placeholder flags and passwordChanged_ tell a
 * stored password from a typed one.
 */
#include "authoring/ui/to_newtest.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "authoring/dictionaries.h"
#include "authoring/ui/field_rules.h"
#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "base/dialogs.h"
#include "store/tdm.h"
#include "text/textrules.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/closing.h"

namespace orbik {

namespace {

// Entry i captions the kind that KindOfItem(i) returns, so a change of order here needs the same
// change there.
const char* const kKindNames[] = {"Jednokrotnego wyboru", "Wielokrotnego wyboru", "Krzyżówka",
                                  "Mini krzyżówka",       "Milionerzy",           "Gra"};
// The index is the security level itself: it becomes the button's id and is what Definition()
// returns.
const char* const kSecurityNames[] = {"Bez ograniczeń", "Tylko do odczytu", "Zablokowany"};

QPushButton* PlusButton(const char* name, QWidget* parent) {
  QPushButton* b = Button(QStringLiteral("+"), name, parent);
  b->setFixedWidth(28);
  return b;
}

QComboBox* PickList(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  MakePickOnly(list);
  list->setMinimumWidth(200);
  return list;
}

QLineEdit* PasswordEdit(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  SetMasked(field, true);
  SetTextField(field, kPasswordChars, false);
  field->setContextMenuPolicy(Qt::NoContextMenu);
  return field;
}

}  // namespace

// Eight asterisks whatever the password is, so not even its length shows.
const QString& TestDataWindow::PasswordPlaceholder() {
  static const QString placeholder(8, u'*');
  return placeholder;
}

// The order matters: all widgets exist and the lists are filled before any signal is connected,
// because UpdateEnabled reads nearly all of them. It is not called here; the derived constructors
// call it once they have set themselves up.
TestDataWindow::TestDataWindow(Tdm& tdm, Dialogs& dialogs, bool newTest, QWidget* parent)
    : QDialog(parent), tdm_(tdm), dialogs_(dialogs), newTest_(newTest) {
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);

  auto* form = new QGridLayout;
  columns->addLayout(form, 3);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  SetTextField(name_, kTestNameChars, true);
  TidyOnLeave(name_, Capitalise);
  section_ = PickList("section", this);
  sectionPlus_ = PlusButton("sectionPlus", this);
  level_ = new QLineEdit(this);
  level_->setObjectName(QStringLiteral("level"));
  SetTextField(level_, kTestLevelChars, false);
  TidyOnLeave(level_, Capitalise);
  author_ = PickList("author", this);
  authorPlus_ = PlusButton("authorPlus", this);
  criterionLabel_ = new QLabel(QStringLiteral("Kryterium oceny:"), this);
  criterion_ = PickList("criterion", this);
  criterionPlus_ = PlusButton("criterionPlus", this);
  form->addWidget(new QLabel(QStringLiteral("Nazwa:"), this), 0, 0);
  form->addWidget(name_, 0, 1, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("Dział:"), this), 1, 0);
  form->addWidget(section_, 1, 1);
  form->addWidget(sectionPlus_, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("Poziom:"), this), 2, 0);
  form->addWidget(level_, 2, 1, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("Autor:"), this), 3, 0);
  form->addWidget(author_, 3, 1);
  form->addWidget(authorPlus_, 3, 2);
  form->addWidget(criterionLabel_, 4, 0);
  form->addWidget(criterion_, 4, 1);
  form->addWidget(criterionPlus_, 4, 2);

  auto* side = new QVBoxLayout;
  columns->addLayout(side, 2);
  kindGroup_ = new QGroupBox(QStringLiteral("Rodzaj:"), this);
  kindGroup_->setObjectName(QStringLiteral("kinds"));
  auto* kindLayout = new QVBoxLayout(kindGroup_);
  kinds_ = new QButtonGroup(this);
  for (int i = 0; i < 6; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kKindNames[i]), kindGroup_);
    b->setObjectName(QStringLiteral("kind%1").arg(KindOfItem(i)));
    // The button's id is the kind, not its place in the list, so the toggle signal delivers a
    // value that can go straight into kind_. A kind of 16 also gives the object name kind16.
    kinds_->addButton(b, KindOfItem(i));
    kindLayout->addWidget(b);
    kindButtons_ << b;
  }
  side->addWidget(kindGroup_);
  // The radio buttons are built for an existing test too, but stay hidden; its kind then comes
  // from Load.
  kindGroup_->setVisible(newTest_);

  auto* securityBox = new QGroupBox(QStringLiteral("Poziom zabezpieczeń:"), this);
  auto* securityLayout = new QVBoxLayout(securityBox);
  securityGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    security_[i] = new QRadioButton(QString::fromUtf8(kSecurityNames[i]), securityBox);
    security_[i]->setObjectName(QStringLiteral("security%1").arg(i));
    // Ids run from 0 to 2, and checkedId() gives -1 as long as no level is chosen.
    securityGroup_->addButton(security_[i], i);
    securityLayout->addWidget(security_[i]);
  }
  side->addWidget(securityBox);

  passwordGroup_ = new QGroupBox(QStringLiteral("Hasło:"), this);
  passwordGroup_->setObjectName(QStringLiteral("passwordGroup"));
  auto* passwordLayout = new QVBoxLayout(passwordGroup_);
  password_ = PasswordEdit("password", passwordGroup_);
  repeat_ = PasswordEdit("repeat", passwordGroup_);
  passwordLayout->addWidget(password_);
  passwordLayout->addWidget(repeat_);
  // The filter sees a key before the field does, which lets it remove the placeholder in time.
  password_->installEventFilter(this);
  repeat_->installEventFilter(this);
  side->addWidget(passwordGroup_);
  side->addStretch();

  layout->addWidget(new QLabel(QStringLiteral("Opis:"), this));
  description_ = new QPlainTextEdit(this);
  description_->setObjectName(QStringLiteral("description"));
  description_->setFixedHeight(70);
  LimitPlainText(description_, kDescriptionChars);
  layout->addWidget(description_);

  auto* bottom = new QHBoxLayout;
  timeLabel_ = new QLabel(QStringLiteral("Czas rozwiązywania:"), this);
  time_ = new QSpinBox(this);
  time_->setObjectName(QStringLiteral("time"));
  // The spin box pulls any value set later into this range, so a stored time above kMaxTime would
  // be shown as kMaxTime.
  time_->setRange(0, kMaxTime);
  MakeSpinOnly(time_);
  minutesLabel_ = new QLabel(QStringLiteral("min."), this);
  bottom->addWidget(timeLabel_);
  bottom->addWidget(time_);
  bottom->addWidget(minutesLabel_);
  bottom->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  ok_->setDefault(true);
  // Without this, Enter would press "Anuluj" while it has the focus; now it remains with OK.
  cancel_->setAutoDefault(false);
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);
  layout->addLayout(bottom);

  ReloadSections();
  ReloadAuthors();
  ReloadCriteria();

  auto update = [this] { UpdateEnabled(); };
  connect(name_, &QLineEdit::textChanged, this, update);
  connect(level_, &QLineEdit::textChanged, this, update);
  connect(section_, &QComboBox::currentIndexChanged, this, update);
  connect(author_, &QComboBox::currentIndexChanged, this, update);
  connect(criterion_, &QComboBox::currentIndexChanged, this, update);
  connect(time_, &QSpinBox::valueChanged, this, update);
  connect(securityGroup_, &QButtonGroup::idToggled, this, update);
  connect(kinds_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    // Changing from one kind to another signals twice, once for the button going off and once for
    // the one going on. Only the second carries the new kind.
    if (!on) return;
    // Must be set before the criterion is cleared, since clearing it runs UpdateEnabled, which
    // already judges by kind_.
    kind_ = id;
    // The quiz show is not graded: its criterion goes.
    if (!KindHasCriterion(id)) criterion_->setCurrentIndex(-1);
    // Needed even after the clearing above: a criterion that was already empty sends no signal.
    UpdateEnabled();
  });
  for (int i = 0; i < 2; ++i) {
    QLineEdit* field = i == 0 ? password_ : repeat_;
    // textEdited comes from the user's editing only. With textChanged, the setText in
    // ShowStoredPassword would count as a new password.
    connect(field, &QLineEdit::textEdited, this, [this, i] {
      holdsPlaceholder_[i] = false;
      passwordChanged_ = true;
      UpdateEnabled();
    });
  }
  connect(sectionPlus_, &QPushButton::clicked, this, [this] {
    // The id is remembered because the list is rebuilt after the dictionary window closes. With
    // nothing chosen currentData() converts to 0, which ChooseSection takes as no choice; a
    // section deleted meanwhile also ends as no choice.
    const qint64 chosen = section_->currentData().toLongLong();
    To_dzial(tdm_, dialogs_, this).exec();
    ReloadSections();
    ChooseSection(chosen);
  });
  connect(authorPlus_, &QPushButton::clicked, this, [this] {
    const qint64 chosen = author_->currentData().toLongLong();
    To_autor(tdm_, dialogs_, this).exec();
    ReloadAuthors();
    ChooseAuthor(chosen);
  });
  connect(criterionPlus_, &QPushButton::clicked, this, [this] {
    // Criteria are listed by name without an id, so the name has to find the choice again; if it
    // is gone, none is chosen.
    const QString chosen = criterion_->currentIndex() >= 0 ? criterion_->currentText() : QString();
    To_kryt(tdm_, dialogs_, this).exec();
    ReloadCriteria();
    ChooseCriterion(chosen);
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (DefinitionComplete(Definition(), newTest_)) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* TestDataWindow::kindButton(int kind) const {
  for (QRadioButton* b : kindButtons_)
    if (kinds_->id(b) == kind) return b;
  return nullptr;
}

// Leaves no section chosen, so a caller that wants to keep the choice must save it first and
// restore it with ChooseSection. Signals are blocked because clearing and refilling would
// otherwise run UpdateEnabled on a half-filled list.
void TestDataWindow::ReloadSections() {
  const QSignalBlocker block(section_);
  section_->clear();
  for (const SectionRow& s : tdm_.dictionaries().ListSections()) section_->addItem(s.Nazwa, s.ID_Dzial);
  // Adding the first item to an empty list makes it current; this takes that choice back.
  section_->setCurrentIndex(-1);
}

void TestDataWindow::ReloadAuthors() {
  const QSignalBlocker block(author_);
  author_->clear();
  // The id travels as item data, so two authors with the same displayed name stay distinct.
  for (const AuthorRow& a : tdm_.dictionaries().ListAuthors()) author_->addItem(DisplayName(a), a.ID_Autor);
  author_->setCurrentIndex(-1);
}

void TestDataWindow::ReloadCriteria() {
  const QSignalBlocker block(criterion_);
  criterion_->clear();
  criterion_->addItems(tdm_.dictionaries().ListCriterionNames());
  criterion_->setCurrentIndex(-1);
}

void TestDataWindow::ChooseSection(qint64 id) {
  // An id of 0 means none; an id not in the list gives -1 from findData and so also clears the
  // choice.
  section_->setCurrentIndex(id == 0 ? -1 : section_->findData(id));
  // Called directly because choosing the index that is already current sends no signal.
  UpdateEnabled();
}

void TestDataWindow::ChooseAuthor(qint64 id) {
  author_->setCurrentIndex(id == 0 ? -1 : author_->findData(id));
  UpdateEnabled();
}

void TestDataWindow::ChooseCriterion(const QString& name) {
  criterion_->setCurrentIndex(name.isEmpty() ? -1 : criterion_->findText(name, Qt::MatchExactly));
  UpdateEnabled();
}

void TestDataWindow::SetKind(int kind) {
  // Set first, so that a kind without a radio button is taken over as well.
  kind_ = kind;
  if (QRadioButton* b = kindButton(kind)) b->setChecked(true);
  UpdateEnabled();
}

void TestDataWindow::SetSecurity(int level) {
  // The check keeps the array index within its three entries. A level outside 0..2 changes
  // nothing, so in a fresh window the level stays unchosen.
  if (level >= 0 && level <= 2) security_[level]->setChecked(true);
  UpdateEnabled();
}

void TestDataWindow::ShowStoredPassword(bool hasPassword) {
  const QString shown = hasPassword ? PasswordPlaceholder() : QString();
  password_->setText(shown);
  repeat_->setText(shown);
  holdsPlaceholder_[0] = holdsPlaceholder_[1] = hasPassword;
  // With no stored password the empty fields already count as the user's entry; with one, the
  // password is unchanged until somebody types.
  passwordChanged_ = !hasPassword;
  UpdateEnabled();
}

bool TestDataWindow::eventFilter(QObject* watched, QEvent* event) {
  // The first key typed into a field that stands for the stored password
  // starts a new password there.
  if (event->type() == QEvent::KeyPress && (watched == password_ || watched == repeat_)) {
    // The same numbering as in the constructor's loop: 0 for the password, 1 for its repetition.
    const int i = watched == password_ ? 0 : 1;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys such as the arrows or Tab carry no printable text, so moving through the field leaves
    // the placeholder standing.
    const bool edits = (!key->text().isEmpty() && key->text().at(0).isPrint()) || key->key() == Qt::Key_Backspace ||
                       key->key() == Qt::Key_Delete;
    // The key still goes on to the emptied field: typing "a" over the eight asterisks gives "a",
    // not the asterisks followed by "a".
    if (holdsPlaceholder_[i] && edits) static_cast<QLineEdit*>(watched)->clear();
  }
  return QDialog::eventFilter(watched, event);
}

TestDefinition TestDataWindow::Definition() const {
  TestDefinition d;
  // A stored text whose field was not changed stays as it is stored.
  d.name = !storedName_.isEmpty() && name_->text() == storedName_ ? storedName_ : Capitalise(name_->text());
  // 0 stands for no section, as it does in ChooseSection; the author below follows the same rule.
  d.sectionId = section_->currentIndex() >= 0 ? section_->currentData().toLongLong() : 0;
  // Capitalising here makes the result independent of whether the field has lost the focus yet.
  // The stored text is exempt, or saving some other change would rewrite a level stored in a
  // different spelling.
  d.level = !storedLevel_.isEmpty() && level_->text() == storedLevel_ ? storedLevel_ : Capitalise(level_->text());
  d.authorId = author_->currentIndex() >= 0 ? author_->currentData().toLongLong() : 0;
  d.kind = kind_;
  d.criterion = criterion_->currentIndex() >= 0 ? criterion_->currentText() : QString();
  d.security = securityGroup_->checkedId();
  d.passwordChanged = passwordChanged_;
  // After typing in the first field only, the flags are false and true: password is the new text
  // and repeat is empty, so the asterisks never pass as a repetition. While passwordChanged is
  // false both texts are still the placeholder, so a reader must check that flag before using
  // them.
  d.password = passwordChanged_ && holdsPlaceholder_[0] ? QString() : password_->text();
  d.repeat = passwordChanged_ && holdsPlaceholder_[1] ? QString() : repeat_->text();
  d.description = description_->toPlainText();
  d.time = time_->value();
  return d;
}

void TestDataWindow::MarkShown(const QString& storedName, const QString& storedLevel) {
  storedName_ = storedName;
  storedLevel_ = storedLevel;
  // Taken after the stored texts are set, because Definition() consults them to decide whether to
  // capitalise.
  shown_ = Definition();
}

void TestDataWindow::reject() {
  // A refusal returns before the base class is reached, so the window stays open with its fields
  // intact. OK goes through accept() and is not asked.
  if (Unsaved() && !AskCloseUnsaved(dialogs_, windowTitle(), kDataNotSaved)) return;
  QDialog::reject();
}

// Greying a field keeps its value: a time entered before changing to an untimed kind is still in
// Definition().
void TestDataWindow::UpdateEnabled() {
  const bool timed = KindHasTime(kind_);
  timeLabel_->setEnabled(timed);
  time_->setEnabled(timed);
  minutesLabel_->setEnabled(timed);
  const bool graded = KindHasCriterion(kind_);
  criterionLabel_->setEnabled(graded);
  criterion_->setEnabled(graded);
  criterionPlus_->setEnabled(graded);
  // Both "no level chosen" (-1) and "no restriction" (0) disable the password fields.
  passwordGroup_->setEnabled(securityGroup_->checkedId() > 0);
  ok_->setEnabled(DefinitionComplete(Definition(), newTest_));
}

To_NewTest::To_NewTest(Tdm& tdm, Dialogs& dialogs, bool crosswordKinds, QWidget* parent)
    : TestDataWindow(tdm, dialogs, true, parent) {
  setObjectName(QStringLiteral("To_NewTest"));
  setWindowTitle(QStringLiteral("NOWY TEST"));
  // The crossword kinds open the crossword editor: offered once it exists.
  if (!crosswordKinds)
    for (int k : {kind::kCrossword, kind::kMiniCrossword}) kindButton(k)->hide();
  UpdateEnabled();
  // Takes the empty fields as the starting point, so cancelling an untouched window asks nothing.
  MarkShown();
}

// No snapshot is taken here; Unsaved() has a meaning only after Load.
To_TestDane::To_TestDane(Tdm& tdm, Dialogs& dialogs, QWidget* parent) : TestDataWindow(tdm, dialogs, false, parent) {
  setObjectName(QStringLiteral("To_TestDane"));
  setWindowTitle(QStringLiteral("DANE OGÓLNE"));
  UpdateEnabled();
}

void To_TestDane::Load(const QString& name, int kind) {
  const TestRow t = tdm_.tests().GetTestRow(name);
  // Assigned before the fields are filled, since the Choose and Set calls below run UpdateEnabled,
  // which depends on it.
  kind_ = kind;
  // Stored texts are shown whole, also where they are longer than a typed
  // one may be (names of imported copies, imported descriptions).
  ShowStored(nameField(), name, kTestNameChars);
  ChooseSection(t.Dzial);
  ShowStored(levelField(), t.Poziom, kTestLevelChars);
  ChooseAuthor(t.Autor);
  // A criterion stored with a kind that is not graded is left out of the window.
  ChooseCriterion(KindHasCriterion(kind) ? t.KryteriumOc : QString());
  SetSecurity(t.Autoryzacja);
  // Only the fact that a password exists is passed on; its stored form does not reach the fields.
  ShowStoredPassword(!t.Haslo.isEmpty());
  ShowStoredText(descriptionField(), t.Opis, kDescriptionChars);
  timeField()->setValue(t.Czas);
  UpdateEnabled();
  // Has to come last: a field filled after the snapshot would count as the user's change.
  MarkShown(name, t.Poziom);
}

}  // namespace orbik
