/*
 * Edits a crossword one word at a time: clue, direction, start cell and an answer row, with the
 * grid beside them. model_ is what the store holds; layout_ is the same without the shown stored
 * word, or all of it for a new word, and decides the rows and answer cells on offer. Choosing a
 * position or word fills the fields, recomputes the answer row and takes a snapshot for the
 * unsaved check. Store actions write through the crossword functions, then reload the model, show
 * a word and refresh the key word. While loading_ is set, changes made by code do not count as the
 * user's.
 */
#include "authoring/ui/to_newquestcross.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/definition.h"
#include "authoring/ui/editor_grid.h"
#include "authoring/ui/field_rules.h"
#include "authoring/ui/to_lista.h"
#include "authoring/ui/to_newtest.h"
#include "base/dialogs.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/closing.h"

namespace orbik {

using namespace crossword;

namespace {

constexpr int kClueChars = 255;
constexpr int kLine = 24;  // the height of a grid row, which the key-word slots share
const QColor kKeyColour(192, 220, 192);
const QColor kLinkColour(166, 202, 240);
const QColor kClueColour(255, 255, 225);

// Only the base colour changes; the widget's other palette colours are carried over.
void SetBase(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, colour);
  w->setPalette(p);
}

// Selects `request` among the list's values, nothing when it is not there;
// the first entry without a request (0).
void SelectValue(QComboBox* list, int request) {
  list->setCurrentIndex(request == 0 ? (list->count() > 0 ? 0 : -1) : list->findData(request));
}

}  // namespace

To_NewQuestCross::To_NewQuestCross(Tdm& tdm, Dialogs& dialogs, int kind, const QString& testName, QWidget* parent)
    : QDialog(parent), tdm_(tdm), dialogs_(dialogs), test_(FindCrosswordTest(tdm, testName)) {
  // A test not found in the store starts with id 0 and takes its name and kind from the caller.
  if (test_.id == 0) test_ = {0, testName, kind};
  setObjectName(QStringLiteral("To_NewQuestCross"));
  setWindowTitle(QStringLiteral("TEST: ") + test_.name);
  setModal(true);
  auto* top = new QHBoxLayout(this);

  // The grid, the key word beside it, the answer row under them.
  auto* left = new QVBoxLayout;
  auto* gridRow = new QHBoxLayout;
  grid_ = new EditorGrid(this);
  gridRow->addWidget(grid_, 0, Qt::AlignTop);
  if (!test_.mini()) gridRow->addWidget(BuildKeyColumn(), 0, Qt::AlignTop);
  gridRow->addStretch();
  left->addLayout(gridRow);
  auto* answerRow = new QHBoxLayout;
  answerRow->setSpacing(2);
  answerRow->addWidget(new QLabel(QStringLiteral("Odpowiedź:"), this));
  for (int k = 1; k <= kAnswerCells; ++k) {
    auto* cell = new QLineEdit(this);
    cell->setObjectName(QStringLiteral("cell%1").arg(k));
    cell->setMaxLength(1);
    cell->setFixedSize(22, kLine);
    cell->setAlignment(Qt::AlignCenter);
    // The event filter checks key presses only. A context menu or a drop could put in characters
    // that never passed it.
    cell->setContextMenuPolicy(Qt::NoContextMenu);
    cell->setAcceptDrops(false);
    cell->installEventFilter(this);
    // The first edit by the user makes "Wstaw" available again after a stored word was shown.
    connect(cell, &QLineEdit::textChanged, this, [this] {
      if (loading_) return;
      insertBlocked_ = false;
      UpdateEnabled();
    });
    answerRow->addWidget(cell);
    cells_ << cell;
  }
  answerRow->addStretch();
  left->addLayout(answerRow);
  left->addStretch();
  top->addLayout(left);

  // The fields of the shown word and the buttons.
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QStringLiteral("Pytanie:"), this));
  clue_ = new QPlainTextEdit(this);
  clue_->setObjectName(QStringLiteral("clue"));
  clue_->setFixedHeight(90);
  LimitPlainText(clue_, kClueChars);
  SetBase(clue_, kClueColour);
  side->addWidget(clue_);
  connect(clue_, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    insertBlocked_ = false;
    UpdateEnabled();
  });

  auto* directions = new QHBoxLayout;
  across_ = new QRadioButton(QStringLiteral("Poziomo"), this);
  across_->setObjectName(QStringLiteral("across"));
  down_ = new QRadioButton(QStringLiteral("Pionowo"), this);
  down_->setObjectName(QStringLiteral("down"));
  auto* directionGroup = new QButtonGroup(this);
  directionGroup->addButton(across_, kAcross);
  directionGroup->addButton(down_, kDown);
  across_->setChecked(true);
  down_->setVisible(!test_.mini());  // a mini crossword's words run across only
  directions->addWidget(across_);
  directions->addWidget(down_);
  directions->addStretch();
  side->addLayout(directions);
  // idToggled fires for the button going off and for the one going on; acting only on the latter
  // handles a change of direction once.
  connect(directionGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on && !loading_) PositionChanged(true);
  });

  auto* position = new QHBoxLayout;
  position->addWidget(new QLabel(QStringLiteral("Pozycja:"), this));
  column_ = new QComboBox(this);
  column_->setObjectName(QStringLiteral("column"));
  row_ = new QComboBox(this);
  row_->setObjectName(QStringLiteral("row"));
  for (QComboBox* list : {column_, row_}) {
    MakePickOnly(list);
    list->setMinimumWidth(80);
    position->addWidget(list);
  }
  position->addStretch();
  side->addLayout(position);
  connect(column_, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) PositionChanged(true);
  });
  // A new row must not refill the list of rows, as that would replace the choice just made. Column
  // and direction do refill it, because the possible rows depend on them.
  connect(row_, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) PositionChanged(false);
  });

  if (test_.mini()) {
    auto* key = new QHBoxLayout;
    key->addWidget(new QLabel(QStringLiteral("Hasło:"), this));
    keyColumnBox_ = new QComboBox(this);
    keyColumnBox_->setObjectName(QStringLiteral("keyColumn"));
    // The entries are in column order from 1, so index + 1 is the column; KeyColumnChosen and
    // RefreshKeyword rely on this.
    for (int c = 1; c <= kColumns; ++c) keyColumnBox_->addItem(QString(ColumnLetter(c)), c);
    MakePickOnly(keyColumnBox_);
    keyColumnBox_->setMinimumWidth(80);
    key->addWidget(keyColumnBox_);
    key->addStretch();
    side->addLayout(key);
    connect(keyColumnBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
      if (!loading_) KeyColumnChosen(index);
    });
  }

  auto* count = new QHBoxLayout;
  count->addStretch();
  const ArrowPair spin = MakeArrowPair(this);
  spinUp_ = spin.up;
  spinDown_ = spin.down;
  for (QToolButton* b : {spinUp_, spinDown_}) b->setFixedSize(18, 12);
  count->addLayout(spin.column);
  counter_ = new QLabel(this);
  counter_->setObjectName(QStringLiteral("counter"));
  counter_->setMinimumWidth(44);
  count->addWidget(counter_);
  side->addLayout(count);
  auto* moves = new QHBoxLayout;
  for (const auto& [text, name] : {std::pair{"Pierwszy", "first"}, {"Poprzedni", "previous"}, {"Następny", "next"},
                                   {"Ostatni", "last"}})
    moves->addWidget(AddButton(QString::fromUtf8(text), name));
  side->addLayout(moves);

  auto* actions = new QHBoxLayout;
  for (const auto& [text, name] : {std::pair{"Wstaw", "insert"}, {"Zapisz", "save"}, {"Usuń", "delete"}})
    actions->addWidget(AddButton(QString::fromUtf8(text), name));
  side->addLayout(actions);
  auto* others = new QHBoxLayout;
  others->addWidget(AddButton(QStringLiteral("Lista pytań"), "list"));
  others->addWidget(AddButton(QStringLiteral("Dane ogólne"), "general"));
  side->addLayout(others);
  side->addStretch();
  auto* closing = new QHBoxLayout;
  closing->addStretch();
  closing->addWidget(AddButton(QStringLiteral("Zakończ"), "close"));
  side->addLayout(closing);
  top->addLayout(side);

  connect(button(QStringLiteral("first")), &QPushButton::clicked, this, [this] { ShowWord(0); });
  connect(button(QStringLiteral("previous")), &QPushButton::clicked, this, [this] { ShowWord(current_ - 1); });
  connect(button(QStringLiteral("next")), &QPushButton::clicked, this, [this] { ShowWord(current_ + 1); });
  connect(button(QStringLiteral("last")), &QPushButton::clicked, this,
          [this] { ShowWord(static_cast<int>(model_.words().size()) - 1); });
  // The upper arrow goes to the next word and the lower one to the previous.
  connect(spinUp_, &QToolButton::clicked, this, [this] { ShowWord(current_ + 1); });
  connect(spinDown_, &QToolButton::clicked, this, [this] { ShowWord(current_ - 1); });
  connect(button(QStringLiteral("insert")), &QPushButton::clicked, this, &To_NewQuestCross::Insert);
  connect(button(QStringLiteral("save")), &QPushButton::clicked, this, &To_NewQuestCross::Save);
  connect(button(QStringLiteral("delete")), &QPushButton::clicked, this, &To_NewQuestCross::Delete);
  connect(button(QStringLiteral("list")), &QPushButton::clicked, this, &To_NewQuestCross::ShowList);
  connect(button(QStringLiteral("general")), &QPushButton::clicked, this, &To_NewQuestCross::EditGeneralData);
  // Goes through reject(), as Escape does, so both ways out ask about unsaved text.
  connect(button(QStringLiteral("close")), &QPushButton::clicked, this, &To_NewQuestCross::reject);
  connect(grid_, &EditorGrid::clicked, this, &To_NewQuestCross::GridClicked);
  connect(grid_, &EditorGrid::hovered, this, &To_NewQuestCross::GridHovered);

  SetFocusChain();
  // The order matters: the key column comes from the loaded model, and ShowWord already paints
  // with it. An index of -1 for a crossword without words starts a new word.
  Reload();
  keyColumn_ = model_.KeyColumn();
  ShowWord(model_.words().isEmpty() ? -1 : 0);
  RefreshKeyword();
}

QWidget* To_NewQuestCross::BuildKeyColumn() {
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("keyword"));
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(0);
  auto* head = new QLabel(QStringLiteral("Hasło:"), box);
  head->setFixedHeight(kLine);
  layout->addWidget(head, 0, 0, 1, 3);
  // Slots are numbered from 1 while the three lists count from 0, so slot k is at k - 1. The
  // grid's heading takes layout row 0, which lines slot k up with crossword row k.
  for (int k = 1; k <= kKeyLetters; ++k) {
    auto* letter = new QToolButton(box);
    letter->setObjectName(QStringLiteral("keyLetter%1").arg(k));
    letter->setFixedSize(kLine, kLine);
    letter->setFocusPolicy(Qt::NoFocus);
    letter->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; border: 1px solid black; font-weight: bold; }")
            .arg(kKeyColour.name()));
    auto* position = new QLabel(box);
    position->setObjectName(QStringLiteral("keyPosition%1").arg(k));
    position->setFixedSize(30, kLine);
    auto* link = new QToolButton(box);
    link->setObjectName(QStringLiteral("keyLink%1").arg(k));
    link->setArrowType(Qt::LeftArrow);
    link->setFixedSize(18, kLine - 2);
    layout->addWidget(letter, k, 0);
    layout->addWidget(position, k, 1);
    layout->addWidget(link, k, 2);
    keyLetters_ << letter;
    keyPositions_ << position;
    keyLinks_ << link;
    connect(letter, &QToolButton::clicked, this, [this, k] { KeyLetterClicked(k); });
    connect(link, &QToolButton::clicked, this, [this, k] { LinkClicked(k); });
  }
  return box;
}

// Needs all the widgets to exist. Each pair of neighbours is linked in turn; the key column list
// is present only in a mini crossword and the link buttons only in a full one.
void To_NewQuestCross::SetFocusChain() {
  QList<QWidget*> chain{clue_, across_, down_, column_, row_};
  if (keyColumnBox_) chain << keyColumnBox_;
  for (QLineEdit* c : cells_) chain << c;
  for (const char* name : {"insert", "save", "delete", "first", "previous", "next", "last"})
    chain << button(QString::fromLatin1(name));
  chain << spinUp_ << spinDown_;
  for (const char* name : {"list", "general", "close"}) chain << button(QString::fromLatin1(name));
  for (QToolButton* link : keyLinks_) chain << link;
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// Registers the button for lookup by object name. A name passed to button() must have been added
// here first, since an unknown one gives null.
QPushButton* To_NewQuestCross::AddButton(const QString& text, const char* name) {
  QPushButton* b = Button(text, name, this);
  buttons_ << b;
  return b;
}

QPushButton* To_NewQuestCross::button(const QString& objectName) const {
  for (QPushButton* b : buttons_)
    if (b->objectName() == objectName) return b;
  return nullptr;
}

// ---- The shown word.

void To_NewQuestCross::Reload() {
  model_ = LoadCrossword(tdm_, test_);
  // Keeps the index within the new model: after the last of 5 words is deleted, 4 becomes 3, and
  // with no words left it becomes -1.
  current_ = std::min(current_, static_cast<int>(model_.words().size()) - 1);
  // Must be rebuilt together with the model, or rows and answer cells would be offered from the
  // old words.
  layout_ = showingStored_ && current_ >= 0 ? model_.Without(current_) : model_;
}

int To_NewQuestCross::Direction() const {
  if (across_->isChecked()) return kAcross;
  return down_->isChecked() ? kDown : 0;
}

Cell To_NewQuestCross::ChosenStart() const {
  // If either list has no selection there is no start, and the empty cell makes PrepareAnswer
  // close the answer row.
  if (column_->currentIndex() < 0 || row_->currentIndex() < 0) return {};
  return {column_->currentData().toInt(), row_->currentData().toInt()};
}

QStringList To_NewQuestCross::CellTexts() const {
  QStringList texts;
  for (const QLineEdit* c : cells_) texts << c->text();
  return texts;
}

WordDraft To_NewQuestCross::Draft() const {
  return {clue_->toPlainText(), ChosenStart(), Direction(), AnswerFromCells(CellTexts())};
}

// An index outside the words does nothing while there are words. With none, the editor turns to a
// new word and current_ becomes -1, which disables saving and deleting.
void To_NewQuestCross::ShowWord(int index) {
  const int n = static_cast<int>(model_.words().size());
  if (index < 0 || index >= n) {
    // No word to show: a new one from the first column and row offered.
    if (n > 0) return;
    current_ = -1;
    ShowStart({});
    return;
  }
  current_ = index;
  showingStored_ = true;
  // The word's own letters are left out, so they do not limit the places it could move to.
  layout_ = model_.Without(index);
  const Word& w = model_.words()[index];
  // Without this, setting the direction, column or row would run PositionChanged, which empties
  // the clue just filled in.
  loading_ = true;
  ShowStoredText(clue_, w.clue, kClueChars);
  (w.direction == kDown && !test_.mini() ? down_ : across_)->setChecked(true);
  // Column and direction must be set before the rows, because FillRows reads both.
  FillColumns(w.start.column);
  FillRows(w.start.row);
  loading_ = false;
  // An unchanged stored word cannot be inserted a second time; an edit or a new position lifts the
  // block.
  insertBlocked_ = true;
  PrepareAnswer();
  MarkShown();
  UpdateEnabled();
}

// Starts a new word at `start`, or at the first place offered for an empty cell. current_ stays as
// it was, so "Zapisz" would still replace the word at that index, now with the new position and
// text.
void To_NewQuestCross::ShowStart(Cell start) {
  showingStored_ = false;
  layout_ = model_;
  loading_ = true;
  FillColumns(start.column);
  FillRows(start.row);
  clue_->clear();
  loading_ = false;
  insertBlocked_ = false;
  PrepareAnswer();
  MarkShown();
  UpdateEnabled();
}

void To_NewQuestCross::FillColumns(int request) {
  QList<int> columns = model_.ColumnChoices();
  // A column the rule leaves out (filled from top to bottom) is still shown
  // when a start in it is chosen.
  if (request >= 1 && request <= kColumns && !columns.contains(request)) {
    // With columns 1, 2, 5 on offer and a request for 3, the list becomes 1, 2, 3, 5.
    columns << request;
    std::sort(columns.begin(), columns.end());
  }
  // The old value is put back rather than false, since ShowWord and ShowStart call this while they
  // are loading themselves.
  const bool wasLoading = std::exchange(loading_, true);
  column_->clear();
  for (int c : columns) column_->addItem(QString(ColumnLetter(c)), c);
  SelectValue(column_, request);
  loading_ = wasLoading;
}

void To_NewQuestCross::FillRows(int request) {
  const int column = column_->currentIndex() >= 0 ? column_->currentData().toInt() : 0;
  const bool wasLoading = std::exchange(loading_, true);
  row_->clear();
  // Without a column there are no rows to offer. Otherwise layout_ supplies them for the current
  // direction.
  if (column != 0)
    for (int r : layout_.RowChoices(column, Direction())) row_->addItem(QString::number(r), r);
  SelectValue(row_, request);
  loading_ = wasLoading;
}

void To_NewQuestCross::PositionChanged(bool refillRows) {
  // Asks for the row of the last grid click. If that row is not offered nothing is selected, and
  // the answer row closes until a row is chosen.
  if (refillRows) FillRows(lastClicked_.row);
  loading_ = true;
  // A new position means new text: the clue is dropped, the answer is rebuilt, and MarkShown then
  // makes this emptied state the one to compare with.
  clue_->clear();
  loading_ = false;
  insertBlocked_ = false;
  PrepareAnswer();
  MarkShown();
  UpdateEnabled();
}

// Chooses the answer cells in three ways: none without a start or direction; the stored word's own
// cells when the lists stand at its position; otherwise the free run that layout_ allows from the
// start. It then fills the row and paints the matching cells in the grid.
void To_NewQuestCross::PrepareAnswer() {
  const Cell start = ChosenStart();
  const int direction = Direction();
  // Set only while a stored word is shown; a new word has nothing to compare with, even though
  // current_ may still hold an index.
  const Word* shown = showingStored_ && current_ >= 0 ? &model_.words()[current_] : nullptr;
  if (!start.InGrid() || direction == 0) {
    answerRow_ = {};
    highlight_.clear();
  } else if (shown && shown->start == start && shown->direction == direction) {
    answerRow_ = model_.AnswerRowOf(current_);
    highlight_ = model_.LetterRun(start, direction);
  } else {
    answerRow_ = layout_.AnswerRowFor(start, direction);
    highlight_ = answerRow_.cells;
  }
  const bool wasLoading = std::exchange(loading_, true);
  for (int k = 0; k < kAnswerCells; ++k) {
    QLineEdit* cell = cells_[k];
    // Cells from `open` on are disabled, emptied and coloured like a button: with open = 5, cells
    // 0 to 4 take letters. The arrays of the answer row are read only below `open`.
    const bool open = k < answerRow_.open;
    cell->setEnabled(open);
    // A locked cell can take the focus but keeps its letter.
    cell->setReadOnly(open && answerRow_.locked[k]);
    cell->setText(open && !answerRow_.letters[k].isNull() ? QString(answerRow_.letters[k]) : QString());
    SetBase(cell, open ? QColor(Qt::white) : palette().color(QPalette::Button));
  }
  loading_ = wasLoading;
  Paint();
}

// The position is not part of the snapshot. PositionChanged and ShowStart take a new one, so
// moving a word does not by itself count as unsaved.
void To_NewQuestCross::MarkShown() {
  shownClue_ = clue_->toPlainText();
  shownAnswer_ = AnswerFromCells(CellTexts());
}

bool To_NewQuestCross::Unsaved() const {
  return clue_->toPlainText() != shownClue_ || AnswerFromCells(CellTexts()) != shownAnswer_;
}

void To_NewQuestCross::reject() {
  if (Unsaved() && !AskCloseUnsaved(dialogs_, windowTitle(), kQuestionNotSaved)) return;
  // Ends with Accepted however the window is closed, so the caller cannot tell a cancelled edit by
  // the result.
  done(QDialog::Accepted);
}

// Inserting needs a storable draft that is not blocked; saving and deleting need a storable draft
// and a word to act on.
void To_NewQuestCross::UpdateEnabled() {
  const int n = static_cast<int>(model_.words().size());
  const bool storable = CanStoreWord(Draft());
  button(QStringLiteral("insert"))->setEnabled(storable && !insertBlocked_);
  button(QStringLiteral("save"))->setEnabled(storable && current_ >= 0);
  button(QStringLiteral("delete"))->setEnabled(storable && current_ >= 0);
  // With 5 words and current_ = 4 only the backward steps are enabled, and the counter reads
  // "5/5". Without a current word it starts from 0.
  const bool back = current_ > 0, on = current_ >= 0 && current_ < n - 1;
  button(QStringLiteral("first"))->setEnabled(back);
  button(QStringLiteral("previous"))->setEnabled(back);
  button(QStringLiteral("next"))->setEnabled(on);
  button(QStringLiteral("last"))->setEnabled(on);
  spinUp_->setEnabled(on);
  spinDown_->setEnabled(back);
  button(QStringLiteral("list"))->setEnabled(n > 0);
  counter_->setText(QStringLiteral("%1/%2").arg(current_ + 1).arg(n));
}

// ---- The grid and the key word.

void To_NewQuestCross::Paint() {
  // Later fills cover earlier ones: letters and empty cells first, then the cells of the current
  // answer, then the key word, and last the cell under the mouse while linking.
  EditorGrid::Fills fills;
  const QColor empty = palette().color(QPalette::Button);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      fills[EditorGrid::FillIndex({c, r})] = model_.HasLetter({c, r}) ? QColor(Qt::white) : empty;
  for (const Cell& c : highlight_)
    if (c.InGrid()) fills[EditorGrid::FillIndex(c)] = palette().color(QPalette::ToolTipBase);
  if (test_.mini()) {
    // A key column of 0 ends the loop at once, so nothing is marked.
    for (int r = 1; r <= kRows && keyColumn_ != 0; ++r)
      if (model_.HasLetter({keyColumn_, r})) fills[EditorGrid::FillIndex({keyColumn_, r})] = kKeyColour;
  } else {
    for (int k = 1; k <= kKeyLetters; ++k)
      if (const Cell c = model_.KeyCell(k); c.InGrid()) fills[EditorGrid::FillIndex(c)] = kKeyColour;
  }
  if (linking_ != 0 && linkHover_.InGrid()) fills[EditorGrid::FillIndex(linkHover_)] = kLinkColour;
  grid_->Show(model_.letters(), fills);
}

void To_NewQuestCross::RefreshKeyword() {
  // A mini crossword has no slots, and the loop does not run.
  for (int k = 1; k <= keyLetters_.size(); ++k) {
    const Cell cell = model_.KeyCell(k);
    keyPositions_[k - 1]->setText(PositionString(cell));
    keyLetters_[k - 1]->setText(model_.HasLetter(cell) ? QString(model_.LetterAt(cell)) : QString());
  }
  if (keyColumnBox_) {
    const bool wasLoading = std::exchange(loading_, true);
    // Without a key column the index is -1 and the box shows no choice. The guard keeps this from
    // being stored as a new choice.
    keyColumnBox_->setCurrentIndex(keyColumn_ - 1);
    loading_ = wasLoading;
  }
  Paint();
}

void To_NewQuestCross::GridClicked(Cell cell) {
  if (linking_ != 0) {
    // While linking, a cell without a letter or already part of the key word is ignored and
    // linking stays on.
    if (!model_.HasLetter(cell) || model_.KeyLetterAt(cell) != 0) return;
    // Copied first, because EndLinking resets linking_ to 0.
    const int slot = linking_;
    EndLinking();
    if (LinkKeyLetter(tdm_, dialogs_, test_, slot, cell)) Reload();
    RefreshKeyword();
    return;
  }
  const int direction = Direction();
  // A legal start begins a new word. Otherwise the click shows the stored word that starts there
  // in the current direction; any other cell leaves the fields alone.
  if (model_.IsLegalStart(cell, direction)) {
    ShowStart(cell);
    if (cells_[0]->isEnabled()) cells_[0]->setFocus();
  } else if (const int i = model_.WordStartingAt(cell, direction); i >= 0) {
    ShowWord(i);
  }
  RefreshKeyword();
  // Remembered for every ordinary click, so a later change of column or direction can ask for this
  // row again.
  lastClicked_ = cell;
}

void To_NewQuestCross::GridHovered(Cell cell) {
  if (!cell.InGrid()) {
    grid_->unsetCursor();
    return;
  }
  if (linking_ != 0) {
    const bool linkable = model_.HasLetter(cell) && model_.KeyLetterAt(cell) == 0;
    // Repaints only when the mouse reaches another linkable cell. Over cells that cannot be
    // linked, the last one stays coloured and just the cursor changes.
    if (linkable && cell != linkHover_) {
      linkHover_ = cell;
      Paint();
    }
    grid_->setCursor(linkable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return;
  }
  grid_->setCursor(model_.Clickable(cell, Direction()) ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

void To_NewQuestCross::LinkClicked(int slot) {
  if (linking_ != 0) {
    EndLinking();
    return;
  }
  linking_ = slot;
  linkHover_ = {};
  // Only the pressed link button stays enabled, so pressing it again cancels linking.
  for (int k = 1; k <= keyLinks_.size(); ++k) keyLinks_[k - 1]->setEnabled(k == slot);
}

// A key letter reacts only while its own slot is being linked: press the link button, then the
// letter, and the link is removed.
void To_NewQuestCross::KeyLetterClicked(int slot) {
  if (linking_ != slot) return;
  EndLinking();
  if (UnlinkKeyLetter(tdm_, dialogs_, test_, slot)) Reload();
  RefreshKeyword();
}

void To_NewQuestCross::EndLinking() {
  linking_ = 0;
  linkHover_ = {};
  for (QToolButton* link : keyLinks_) link->setEnabled(true);
  Paint();
}

void To_NewQuestCross::KeyColumnChosen(int index) {
  const int column = index + 1;
  if (SetKeyColumn(tdm_, dialogs_, test_, column)) {
    keyColumn_ = column;
    Reload();
  }
  // Runs on failure too, and then puts the box back to the column still in force.
  RefreshKeyword();
}

// ---- The answer row: one character a cell, the focus moving on.

bool To_NewQuestCross::eventFilter(QObject* watched, QEvent* event) {
  // Any object that is not an answer cell gives -1 and goes to the base class.
  const int k = static_cast<int>(cells_.indexOf(qobject_cast<QLineEdit*>(watched)));
  if (k < 0 || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool locked = k < answerRow_.open && answerRow_.locked[k];
  const bool nextOpen = k + 1 < answerRow_.open;
  const auto go = [this](int to) {
    cells_[to]->setFocus();
    cells_[to]->selectAll();
  };
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return false;  // the focus chain and the window take these
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter moves to the next open cell and is consumed, so it does not press a button of the
      // dialog.
      if (nextOpen) go(k + 1);
      return true;
    case Qt::Key_Backspace:
      // Clears this cell and steps back, so repeated presses erase the answer from right to left.
      // A locked letter is passed over.
      if (!locked) cells_[k]->clear();
      if (k > 0) go(k - 1);
      return true;
    default: break;
  }
  const QString text = key->text();
  if (text.size() == 1 && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 && IsAnswerChar(text[0])) {
    // A character typed on a locked cell leaves its letter and still moves on, so a whole word can
    // be typed straight through its crossings: with "A" locked in the second cell, "KAT" fills the
    // first and third.
    if (!locked) cells_[k]->setText(text[0].toUpper());
    if (nextOpen) go(k + 1);
  }
  return true;  // every other key (arrows, Delete, space, pasting) does nothing
}

// ---- The store actions.

void To_NewQuestCross::Insert() {
  const qint64 id = InsertWord(tdm_, dialogs_, test_, Draft(), keyColumn_);
  // An id of 0 means nothing was stored; the typed text stays for another try.
  if (id == 0) return;
  Reload();
  // Looked up by id in the reloaded model, because the word's index can differ from the one
  // before.
  ShowWord(model_.IndexOf(id));
  RefreshKeyword();
}

void To_NewQuestCross::Save() {
  if (current_ < 0) return;
  // The draft replaces the word at current_, even when a new position was chosen since it was
  // shown.
  const qint64 id = SaveWord(tdm_, dialogs_, test_, model_.words()[current_].id, Draft(), keyColumn_);
  if (id == 0) return;
  Reload();
  ShowWord(model_.IndexOf(id));
  RefreshKeyword();
}

void To_NewQuestCross::Delete() {
  if (current_ < 0) return;
  if (!DeleteWordAsked(tdm_, dialogs_, test_, model_.words()[current_].id)) return;
  Reload();  // the word before when the last one went
  // current_ was already limited by Reload. When the deleted word was the only one it is -1, and
  // an empty new word is offered.
  ShowWord(current_);
  RefreshKeyword();
}

void To_NewQuestCross::ShowList() {
  To_lista list(tdm_, test_.name, To_lista::kEditing, this);
  if (current_ >= 0) list.SelectWord(model_.words()[current_].id);
  // The list is a local object, so the connection ends with it. A double click changes the shown
  // word while the list stays open.
  connect(&list, &To_lista::showWord, this, [this](qint64 id) {
    if (const int i = model_.IndexOf(id); i >= 0) ShowWord(i);
    RefreshKeyword();
  });
  list.exec();
}

void To_NewQuestCross::EditGeneralData() {
  To_TestDane dane(tdm_, dialogs_, this);
  dane.Load(test_.name, test_.kind);
  if (dane.exec() != QDialog::Accepted) return;
  const TestDefinition d = dane.Definition();
  if (!SaveGeneralData(tdm_, dialogs_, test_.id, test_.name, d)) return;
  // ShowList finds the test by this name, so it has to follow a rename.
  test_.name = d.name;
  setWindowTitle(QStringLiteral("NOWY TEST - PYTANIA - ") + test_.name);
}

}  // namespace orbik
