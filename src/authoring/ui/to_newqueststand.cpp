/*
 * Edits the questions of one test one at a time: question text, answers with their correct marks
 * (or a single word in letter boxes for kind 32), points and level. Reload reads the question
 * list, ShowPosition picks a 1-based position and LoadCurrent fills the fields from it; position 0
 * stands for a test without questions. Draft collects the fields back, and the same draft decides
 * which buttons are enabled, whether there are unsaved changes and what gets stored. Each
 * successful store or delete is followed by Reload and then ShowPosition, so the list, the fields
 * and the unsaved baseline agree again. While loading_ is set, the change handlers leave the
 * buttons alone.
 */
#include "authoring/ui/to_newqueststand.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "authoring/definition.h"
#include "authoring/ui/field_rules.h"
#include "authoring/ui/letter_boxes.h"
#include "authoring/ui/to_lista.h"
#include "authoring/ui/to_newtest.h"
#include "base/dialogs.h"
#include "base/setting_keys.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/closing.h"
#include "widgets/ui/fonts.h"
#include "widgets/ui/to_rys.h"

namespace orbik {

namespace {

// The height in pixels of one answer row; BuildAnswerArea derives the field height and the limits
// of the scroll area from it.
constexpr int kRowHeight = 80;
// Used twice: as the tallest the answer area may grow (4 * 80 = 320 pixels plus its frame) and as
// the fewest rows offered in ReachableRows.
constexpr int kRowsShown = 4;
const QColor kQuestionColour(255, 255, 225);

// The mark of the one correct answer: a click sets it, never clears it; the
// other marks clear as it is set.
class MarkRadio : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // Qt calls this on a click. With auto-exclusivity switched off below, the inherited version
  // would toggle, so a second click on the marked answer would leave the question with no correct
  // one.
  void nextCheckState() override { setChecked(true); }
};

// Makes a field of fixed height, owned by its parent. The length limit kQuestionChars holds for
// answers as well as for the question, since both are made here.
QPlainTextEdit* TextField(const char* name, int height, QWidget* parent) {
  auto* field = new QPlainTextEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFixedHeight(height);
  LimitPlainText(field, kQuestionChars);
  return field;
}

}  // namespace

// Builds the widgets first, connects them next and loads the first question last. SetNewMode and
// ApplyFont reach into the buttons and answer fields, so they must come after those exist, and
// Reload must precede ShowPosition, which clamps to the number of questions.
To_NewQuestStand::To_NewQuestStand(Tdm& tdm, Dialogs& dialogs, int kind, const QString& testName, QWidget* parent)
    : QDialog(parent), tdm_(tdm), dialogs_(dialogs), kind_(kind), testName_(testName), testId_(tdm.tests().GetTestId(testName)) {
  setObjectName(QStringLiteral("To_NewQuestStand"));
  setWindowTitle(QStringLiteral("TEST: ") + testName_);
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  layout->addWidget(new QLabel(QStringLiteral("Pytanie"), this));
  question_ = TextField("question", 90, this);
  QPalette questionPalette = question_->palette();
  questionPalette.setColor(QPalette::Base, kQuestionColour);
  question_->setPalette(questionPalette);
  layout->addWidget(question_);

  answersLabel_ = new QLabel(kind_ == 32 ? QStringLiteral("Odpowiedź") : QStringLiteral("Odpowiedzi"), this);
  answersLabel_->setObjectName(QStringLiteral("answersLabel"));
  layout->addWidget(answersLabel_);
  // Exactly one of boxes_ and area_ is created. Later code tests these pointers rather than the
  // kind, and answers_, marks_ and rows_ stay empty when the boxes are used.
  if (kind_ == 32) {
    boxes_ = new LetterBoxes(this);
    layout->addWidget(boxes_);
    connect(boxes_, &LetterBoxes::changed, this, [this] {
      if (!loading_) UpdateEnabled();
    });
  } else {
    BuildAnswerArea();
    layout->addWidget(area_);
  }

  auto* values = new QHBoxLayout;
  values->addWidget(new QLabel(QStringLiteral("Punktów:"), this));
  points_ = new QLineEdit(this);
  points_->setObjectName(QStringLiteral("points"));
  points_->setMaxLength(kPointsChars);
  points_->setValidator(new DecimalValidator(points_));
  points_->setFixedWidth(60);
  points_->setText(QStringLiteral("1"));
  points_->setEnabled(kind_ != 16);  // the quiz show's prize ladder gives the points
  values->addWidget(points_);
  values->addWidget(new QLabel(QStringLiteral("Poziom:"), this));
  level_ = new QSpinBox(this);
  level_->setObjectName(QStringLiteral("level"));
  level_->setRange(1, 5);
  MakeSpinOnly(level_);
  values->addWidget(level_);
  values->addStretch();
  positionLabel_ = new QLabel(this);
  positionLabel_->setObjectName(QStringLiteral("position"));
  values->addWidget(positionLabel_);
  const ArrowPair spin = MakeArrowPair(this);
  spinUp_ = spin.up;
  spinDown_ = spin.down;
  for (QToolButton* b : {spinUp_, spinDown_}) b->setFixedSize(18, 12);
  values->addLayout(spin.column);
  layout->addLayout(values);

  auto* grid = new QGridLayout;
  // The table gives each button its place in the grid, and its order is also the Tab order,
  // because AddButton appends to buttons_ in this sequence. The names must match the lookups
  // through button().
  const struct {
    const char* text;
    const char* name;
    int row, column;
  } buttons[] = {
      {"Nowy", "new", 0, 0},        {"Wstaw", "insert", 0, 1},         {"Dopisz", "append", 0, 2},
      {"Zapisz", "save", 0, 3},     {"Usuń", "delete", 0, 4},          {"Anuluj", "cancelNew", 0, 5},
      {"Pierwszy", "first", 1, 0},  {"Poprzedni", "previous", 1, 1},   {"Następny", "next", 1, 2},
      {"Ostatni", "last", 1, 3},    {"Lista pytań", "list", 1, 4},     {"Rysunek", "picture", 1, 5},
      {"Czcionka", "font", 2, 0},   {"Dane ogólne", "general", 2, 1},  {"Zakończ", "close", 2, 5},
  };
  for (const auto& b : buttons) grid->addWidget(AddButton(QString::fromUtf8(b.text), b.name), b.row, b.column);
  layout->addLayout(grid);

  connect(button(QStringLiteral("new")), &QPushButton::clicked, this, &To_NewQuestStand::New);
  connect(button(QStringLiteral("insert")), &QPushButton::clicked, this, [this] { StoreNew(false); });
  connect(button(QStringLiteral("append")), &QPushButton::clicked, this, [this] { StoreNew(true); });
  connect(button(QStringLiteral("save")), &QPushButton::clicked, this, &To_NewQuestStand::Save);
  connect(button(QStringLiteral("delete")), &QPushButton::clicked, this, &To_NewQuestStand::Delete);
  // Cancelling reloads the question at position_, which New leaves unchanged, so the user returns
  // to where they were.
  connect(button(QStringLiteral("cancelNew")), &QPushButton::clicked, this, [this] {
    SetNewMode(false);
    LoadCurrent();
  });
  connect(button(QStringLiteral("first")), &QPushButton::clicked, this, [this] { ShowPosition(1); });
  connect(button(QStringLiteral("previous")), &QPushButton::clicked, this, [this] { ShowPosition(position_ - 1); });
  connect(button(QStringLiteral("next")), &QPushButton::clicked, this, [this] { ShowPosition(position_ + 1); });
  connect(button(QStringLiteral("last")), &QPushButton::clicked, this, [this] { ShowPosition(Count()); });
  // The arrows check the ends themselves because UpdateEnabled keeps both enabled whenever there
  // is a question, even at the first or last one.
  connect(spinUp_, &QToolButton::clicked, this, [this] {
    if (position_ < Count()) ShowPosition(position_ + 1);
  });
  connect(spinDown_, &QToolButton::clicked, this, [this] {
    if (position_ > 1) ShowPosition(position_ - 1);
  });
  connect(button(QStringLiteral("list")), &QPushButton::clicked, this, &To_NewQuestStand::ShowList);
  connect(button(QStringLiteral("picture")), &QPushButton::clicked, this, &To_NewQuestStand::ShowPicture);
  connect(button(QStringLiteral("font")), &QPushButton::clicked, this, &To_NewQuestStand::ChooseFont);
  connect(button(QStringLiteral("general")), &QPushButton::clicked, this, &To_NewQuestStand::EditGeneralData);
  connect(button(QStringLiteral("close")), &QPushButton::clicked, this, &To_NewQuestStand::reject);

  auto update = [this] {
    if (!loading_) UpdateEnabled();
  };
  connect(question_, &QPlainTextEdit::textChanged, this, update);
  connect(points_, &QLineEdit::textChanged, this, update);
  connect(level_, &QSpinBox::valueChanged, this, update);

  // The board game always uses the plain editor font.
  button(QStringLiteral("font"))->setVisible(kind_ != 32);
  ApplyFont(kind_ == 32 ? FontProfile{} : OpenWindowFont(kProfileEditStand));
  SetFocusChain();
  SetNewMode(false);
  Reload();
  ShowPosition(1);
  resize(620, kind_ == 32 ? 380 : 620);
}

void To_NewQuestStand::SetFocusChain() {
  // Tab goes through the question, each answer and its mark, the values and
  // the buttons; hidden rows and disabled buttons are passed over.
  QList<QWidget*> chain{question_};
  if (boxes_) {
    for (int k = 1; k <= kBoardBoxes; ++k) chain << boxes_->box(k);
  }
  for (int i = 0; i < answers_.size(); ++i) chain << answers_[i] << marks_[i];
  chain << points_ << level_ << spinUp_ << spinDown_;
  for (QPushButton* b : buttons_) chain << b;
  // Links neighbours pair by pair from the front, as setTabOrder requires: (a, b) and then (b, c)
  // gives a, b, c.
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

QPushButton* To_NewQuestStand::AddButton(const QString& text, const char* name) {
  QPushButton* b = Button(text, name, this);
  buttons_ << b;
  return b;
}

// Finds a button by its object name with a linear search. An unknown name gives nullptr, which the
// callers here use without a check, so renaming a button means changing each lookup too.
QPushButton* To_NewQuestStand::button(const QString& objectName) const {
  for (QPushButton* b : buttons_)
    if (b->objectName() == objectName) return b;
  return nullptr;
}

// Creates as many rows as the kind can ever use and keeps rows_, answers_ and marks_ parallel:
// index i is the same answer in all three. Later only visibility changes; no row is added or
// removed.
void To_NewQuestStand::BuildAnswerArea() {
  auto* inner = new QWidget;
  auto* rowsLayout = new QVBoxLayout(inner);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);
  for (int i = 0; i < AnswerFieldsOf(kind_); ++i) {
    auto* row = new QWidget(inner);
    row->setFixedHeight(kRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(2, 2, 2, 2);
    // The cast gives both branches a common type, which the conditional operator needs. Kind 2 may
    // have several correct answers and so gets check boxes.
    QAbstractButton* mark = kind_ == 2 ? static_cast<QAbstractButton*>(new QCheckBox(row)) : new MarkRadio(row);
    mark->setObjectName(QStringLiteral("mark%1").arg(i + 1));
    // Every mark is a Tab stop of its own: in a button group (or with the
    // radio buttons' own exclusivity) Tab would stop at one mark only.
    mark->setAutoExclusive(false);
    QPlainTextEdit* answer = TextField("answer", kRowHeight - 6, row);
    answer->setObjectName(QStringLiteral("answer%1").arg(i + 1));
    line->addWidget(mark);
    line->addWidget(answer);
    rowsLayout->addWidget(row);
    rows_ << row;
    answers_ << answer;
    marks_ << mark;
    connect(answer, &QPlainTextEdit::textChanged, this, [this] {
      if (loading_) return;
      UpdateReachableRows();
      UpdateEnabled();
    });
    connect(mark, &QAbstractButton::toggled, this, [this, mark](bool on) {
      // Clearing the others fires their own toggled signal with on false, which skips this block,
      // so there is no endless recursion. Marking answer 3 while 1 is set clears 1 and stops. It
      // also runs while loading, so at most one mark stays set for these kinds.
      if (on && kind_ != 2) {
        for (QAbstractButton* other : marks_)
          if (other != mark) other->setChecked(false);
      }
      if (!loading_) UpdateEnabled();
    });
  }
  rowsLayout->addStretch();
  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("answers"));
  // The area takes ownership of the inner widget, which was created without a parent.
  area_->setWidget(inner);
  area_->setWidgetResizable(true);
  // The fields take the focus, never the area; a field reached by Tab is
  // scrolled into view.
  area_->setFocusPolicy(Qt::NoFocus);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Four rows where the screen has the room, fewer (scrolled) where it has not;
  // the quiz show's four rows then scroll too.
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setMinimumHeight(kRowHeight + 2 * area_->frameWidth());
  area_->setMaximumHeight(kRowHeight * kRowsShown + 2 * area_->frameWidth());
  area_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  UpdateReachableRows();
}

// The number of rows offered: one empty row past the last filled one, at least 4 and at most
// kMaxAnswers. With answers 1 to 4 filled it gives 5; with only answer 6 filled it gives 7, as
// gaps before it don't count.
int To_NewQuestStand::ReachableRows() const {
  if (kind_ == 16) return kQuizAnswers;
  int lastFilled = 0;
  for (int i = 0; i < answers_.size(); ++i)
    if (!answers_[i]->toPlainText().isEmpty()) lastFilled = i + 1;
  return qMin(kMaxAnswers, qMax(kRowsShown, lastFilled + 1));
}

void To_NewQuestStand::UpdateReachableRows() {
  const int reachable = ReachableRows();
  for (int i = 0; i < rows_.size(); ++i) rows_[i]->setVisible(i < reachable);
}

// Takes every answer field, hidden and empty ones included, so answers and marks keep the same
// indexes as the rows. The word is filled only for the letter boxes.
QuestionDraft To_NewQuestStand::Draft() const {
  QuestionDraft d;
  d.text = question_->toPlainText();
  d.points = points_->text();
  d.level = level_->value();
  for (int i = 0; i < answers_.size(); ++i) {
    d.answers << answers_[i]->toPlainText();
    d.marks << marks_[i]->isChecked();
  }
  if (boxes_) d.word = boxes_->Word();
  return d;
}

void To_NewQuestStand::Reload() {
  questions_ = tdm_.questions().OpenQuestionList(testId_);
  // Keeps the position valid when the list has shrunk: at 5 of 5, deleting the last question gives
  // 4, and deleting the only one gives 0.
  if (position_ > Count()) position_ = Count();
}

void To_NewQuestStand::ShowPosition(int nr) {
  // The empty list is handled apart because qBound needs its lower bound not to exceed the upper
  // one; with no questions the range would be 1 to 0.
  position_ = Count() == 0 ? 0 : qBound(1, nr, Count());
  LoadCurrent();
}

// Leaves points and level as they are, so a new question starts with the values of the one shown
// before.
void To_NewQuestStand::ClearFields() {
  question_->clear();
  for (QPlainTextEdit* a : answers_) a->clear();
  for (QAbstractButton* m : marks_) m->setChecked(false);
  if (boxes_) boxes_->Clear();
}

// Fills the fields from the question at position_, or leaves them empty at position 0. The row and
// button updates suppressed by loading_ are made up once at the end.
void To_NewQuestStand::LoadCurrent() {
  loading_ = true;
  ClearFields();
  if (position_ > 0) {
    const QuestionRow& q = questions_[position_ - 1];
    question_->setPlainText(q.Tresc);
    // A weight of zero or less is shown as 1, and the level below is clamped to 1..5, so the
    // fields can differ from the stored row.
    points_->setText(q.Waga > 0 ? FormatGeneral(q.Waga, 5) : QStringLiteral("1"));
    level_->setValue(qBound(1, q.Poziom, 5));
    const QList<AnswerRow> answers = tdm_.questions().GetAnswers(q.ID_Pytania);
    if (boxes_) {
      boxes_->SetWord(answers.isEmpty() ? QString() : answers.first().Tresc);
    } else {
      // Stops at the shorter of the two lists, since the store may return fewer answers than there
      // are fields.
      for (int i = 0; i < answers.size() && i < answers_.size(); ++i) {
        answers_[i]->setPlainText(answers[i].Tresc);
        marks_[i]->setChecked(answers[i].Poprawna);
      }
    }
  } else if (points_->text().isEmpty()) {
    points_->setText(QStringLiteral("1"));
  }
  loading_ = false;
  if (area_) {
    UpdateReachableRows();
    area_->verticalScrollBar()->setValue(0);
  }
  UpdateEnabled();
  // Taken from the filled fields, not from the stored row, so a value adjusted while loading
  // doesn't count as a user's change.
  MarkShown();
}

void To_NewQuestStand::MarkShown() { shown_ = Draft(); }

bool To_NewQuestStand::Unsaved() const { return Draft() != shown_; }

// Declining the question keeps the dialog open. Otherwise the result is Accepted, so a caller
// can't learn from it whether anything was saved.
void To_NewQuestStand::reject() {
  if (Unsaved() && !AskCloseUnsaved(dialogs_, windowTitle(), kQuestionNotSaved)) return;
  done(QDialog::Accepted);  // what "Zakończ" has always answered
}

void To_NewQuestStand::SetNewMode(bool on) {
  newMode_ = on;
  button(QStringLiteral("cancelNew"))->setVisible(on);
  button(QStringLiteral("save"))->setVisible(!on);
  button(QStringLiteral("delete"))->setVisible(!on);
  UpdateEnabled();
}

// Recomputes all button states from the current draft, position and mode. Insert and append ignore
// the mode, so an edited copy of the shown question can be stored as a new one without pressing
// "Nowy" first. Moving, the list and the picture are closed in new mode, when the fields don't
// belong to position_.
void To_NewQuestStand::UpdateEnabled() {
  const int n = Count();
  const bool storable = CanStoreQuestion(kind_, Draft());
  button(QStringLiteral("insert"))->setEnabled(storable);
  button(QStringLiteral("append"))->setEnabled(storable);
  // Nothing to save while the test has no question.
  button(QStringLiteral("save"))->setEnabled(storable && position_ > 0);
  button(QStringLiteral("delete"))->setEnabled(position_ > 0 && !question_->toPlainText().isEmpty());
  const bool moving = !newMode_;
  button(QStringLiteral("first"))->setEnabled(moving && position_ > 1);
  button(QStringLiteral("previous"))->setEnabled(moving && position_ > 1);
  button(QStringLiteral("next"))->setEnabled(moving && position_ < n);
  button(QStringLiteral("last"))->setEnabled(moving && position_ < n);
  spinUp_->setEnabled(moving && n > 0);
  spinDown_->setEnabled(moving && n > 0);
  button(QStringLiteral("list"))->setEnabled(moving && n > 0);
  button(QStringLiteral("picture"))->setEnabled(moving && position_ > 0);
  positionLabel_->setText(QStringLiteral("%1/%2").arg(position_).arg(n));
}

// Only empties the fields; nothing is stored and position_ stays, because it decides where "Wstaw"
// will put the question. The baseline is taken after clearing, so an untouched empty form closes
// without asking.
void To_NewQuestStand::New() {
  loading_ = true;
  ClearFields();
  loading_ = false;
  if (area_) {
    UpdateReachableRows();
    area_->verticalScrollBar()->setValue(0);
  }
  SetNewMode(true);
  MarkShown();
  question_->setFocus();
}

void To_NewQuestStand::StoreNew(bool append) {
  // With 5 questions and the third shown, insert uses 3 and append uses 6. In an empty test
  // position_ is 0, so insert is raised to 1.
  const int nr = append ? Count() + 1 : qMax(1, position_);
  // A result of 0 leaves the fields and the mode as they are, so the user can correct the draft
  // and try again.
  if (StoreNewQuestion(tdm_, dialogs_, testId_, kind_, nr, !append && Count() > 0, Draft()) == 0) return;
  Reload();
  newMode_ = false;
  SetNewMode(false);
  ShowPosition(nr);
}

// Stores the draft under the ID of the shown question, then reads it back, which also renews the
// unsaved baseline.
void To_NewQuestStand::Save() {
  if (position_ == 0) return;
  if (!SaveQuestion(tdm_, dialogs_, testId_, kind_, questions_[position_ - 1].ID_Pytania, Draft())) return;
  Reload();
  ShowPosition(position_);
}

void To_NewQuestStand::Delete() {
  if (position_ == 0) return;
  if (!DeleteQuestionAsked(tdm_, dialogs_, testName_, testId_, position_)) return;
  Reload();
  ShowPosition(position_);  // the question now here, or the previous after the last
}

void To_NewQuestStand::ShowList() {
  To_lista list(tdm_, testName_, To_lista::kEditing, this);
  list.Select(position_);
  // Starts at the current position, so closing the list without a choice comes back to the same
  // question. The lambda holds it by reference, which works because exec() returns before this
  // function ends.
  int shown = position_;
  connect(&list, &To_lista::showQuestion, this, [this, &shown](int nr) {
    shown = nr;
    Reload();
    ShowPosition(nr);
  });
  list.exec();
  // Read again after the list closes, since it was opened for editing; ShowPosition clamps the
  // number if fewer questions are left.
  Reload();
  ShowPosition(shown);
}

void To_NewQuestStand::ShowPicture() {
  if (position_ == 0) return;
  To_rys(tdm_, dialogs_, questions_[position_ - 1].ID_Pytania, To_rys::kEditing, this).exec();
  // Refreshes only the list rows. The fields are not reloaded, so text being edited survives a
  // visit to the picture.
  Reload();
}

// Applies the font and text colour to the question and answer fields, changing a copy of each
// palette so that the question keeps its own background.
void To_NewQuestStand::ApplyFont(const FontProfile& profile) {
  profile_ = profile;
  font_ = ToQFont(profile);
  QList<QWidget*> fields{question_};
  for (QPlainTextEdit* a : answers_) fields << a;
  for (QWidget* w : fields) {
    w->setFont(font_);
    QPalette p = w->palette();
    if (!IsSystemColour(profile.colour))
      p.setColor(QPalette::Text, QColor(profile.colour & 0xFF, (profile.colour >> 8) & 0xFF, (profile.colour >> 16) & 0xFF));
    else
      p.setColor(QPalette::Text, palette().color(QPalette::Text));
    w->setPalette(p);
  }
}

void To_NewQuestStand::ChooseFont() {
  QFontDialog chooser(font_, this);
  chooser.setObjectName(QStringLiteral("fontChooser"));
  chooser.setOption(QFontDialog::DontUseNativeDialog);
  if (chooser.exec() != QDialog::Accepted) return;
  const FontProfile chosen = FromQFont(chooser.selectedFont(), profile_);
  // Saved under the same profile key the constructor reads, so the choice applies the next time
  // the window opens.
  SaveFontProfile(kProfileEditStand, chosen);
  ApplyFont(chosen);
}

void To_NewQuestStand::EditGeneralData() {
  To_TestDane dane(tdm_, dialogs_, this);
  dane.Load(testName_, kind_);
  if (dane.exec() != QDialog::Accepted) return;
  const TestDefinition d = dane.Definition();
  if (!SaveGeneralData(tdm_, dialogs_, testId_, testName_, d)) return;
  // Changed only after a successful save. Deleting and the question list pass this name on, so it
  // must follow the rename, while testId_ stays the same.
  testName_ = d.name;
  setWindowTitle(QStringLiteral("NOWY TEST - PYTANIA - ") + testName_);
}

}  // namespace orbik
