/*
 * Runs one crossword attempt from opening to closing, around one model and the letters typed in
 * the grid. A click in the grid and a line of the clue list both set selectedEntry_, the grid's
 * highlight and the clue text. Typed letters come back through letterChanged and refresh the
 * key-word boxes and the list's colours. Finish scores and stores the attempt, then either closes
 * the window or turns it into a review, where reviewing_ changes the list's colours and wrapping
 * and makes the end button close.
 */
#include "solving/ui/to_cross.h"

#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/locations.h"
#include "base/session.h"
#include "base/variabs.h"
#include "crossword/solving_layout.h"
#include "solving/crossword_attempt.h"
#include "solving/drawing.h"
#include "solving/scoring.h"
#include "solving/ui/solving_grid.h"
#include "solving/ui/to_record.h"
#include "solving/ui/to_wynik.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/fonts.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_wait.h"
#include "widgets/ui/value_label.h"

namespace orbik {

using crossword::Cell;

namespace {

// Palette entries (1-based) of the clue list.
constexpr int kSelectedColour = 3;  // RGB 255, 255, 0: the selected entry's lines
constexpr int kPanelColour = 4;     // RGB 255, 251, 240: the list and the grid's panel
constexpr int kHeadingColour = 5;   // RGB 0, 0, 0
constexpr int kCompleteColour = 6;  // RGB 0, 0, 255: a word filled in while solving
constexpr int kRightColour = 8;     // RGB 0, 146, 64: a word answered right, in the review
const QColor kWrongColour(255, 0, 0);  // a word not filled in while solving, or answered wrong

constexpr double kLineHeight = 1.4;  // of the text's height
constexpr int kSmallestCell = 12;    // cells never shrink below a letter's room
constexpr int kLargestKeyBox = 32;
constexpr int kKeyRowGap = 4;
constexpr int kSideMargin = 4;

// Both roles are set because a plain widget fills itself with Window and the viewport of a list
// with Base.
void SetBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QString Text(QChar c) { return c.isNull() ? QString() : QString(c.toUpper()); }

}  // namespace

// test_, model_ and entries_ are each built from the one before, so the class has to declare them
// in this order, whatever order is written here.
To_cross::To_cross(Tdm& tdm, Session& session, const TO_Variabs& variabs, QWidget* parent)
    : QWidget(parent),
      tdm_(tdm),
      session_(session),
      test_(crossword::FindCrosswordTest(tdm, TickedTests(variabs).value(0))),
      model_(crossword::LoadCrossword(tdm, test_)),
      entries_(model_.ClueEntries()),
      nick_(session.CurrentNick),
      colourChooser_(TO_CrossColor::ChooseColour) {
  setObjectName(QStringLiteral("To_cross"));
  // When no test was found its id is 0, and the kind set by OpenCrosswordWindow decides the title.
  const int kind = test_.id != 0 ? test_.kind : session.CurrentKind;
  setWindowTitle(kind == kind::kMiniCrossword ? QStringLiteral("MINI KRZYŻÓWKA") : QStringLiteral("KRZYŻÓWKA"));
  result_ = new To_wynik(this);
  recordsWindow_ = new To_record(tdm_, this);
  if (nick_ == kAnonymousNick || nick_.isEmpty()) {
    userText_ = kAnonymousNick;
  } else {
    const UserRow u = tdm_.users().GetUserData(nick_);
    userText_ = UserText(nick_, u.Imie, u.Nazwisko);
  }
  // The program's picture repeated over the whole window.
  const QPixmap background(ProgramFolder() + QStringLiteral("images/5.bmp"));
  if (!background.isNull()) {
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(background));
    setPalette(p);
    setAutoFillBackground(true);
  }
  // The widgets must exist before the next three calls fill them. The list is wrapped here for a
  // provisional width; when the layout gives the viewport another one, eventFilter wraps it again.
  BuildLayout();
  ApplyColours();
  RebuildList();
  RefreshKeyBoxes();
}

To_cross::~To_cross() = default;

void To_cross::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  const QMargins margins = layout->contentsMargins();
  layout->setContentsMargins(kSideMargin, margins.top(), kSideMargin, margins.bottom());
  const QColor panelColour = ToQColor(session_.palette[kPanelColour - 1], palette());

  // "Kolory", the clue, and who solves what.
  auto* top = new QHBoxLayout;
  colours_ = Button(QStringLiteral("Kolory"), "colours", this);
  top->addWidget(colours_, 0, Qt::AlignTop);
  clue_ = new QPlainTextEdit(this);
  clue_->setObjectName(QStringLiteral("clue"));
  clue_->setReadOnly(true);
  clue_->setFocusPolicy(Qt::NoFocus);
  // Room for three lines, the frame above and below, and 8 pixels to spare: a line spacing of 16
  // and a frame of 1 give 48 + 2 + 8 = 58.
  clue_->setFixedHeight(clue_->fontMetrics().lineSpacing() * 3 + 2 * clue_->frameWidth() + 8);
  top->addWidget(clue_, 1);
  auto* who = new QVBoxLayout;
  user_ = ValueLabel("user", this);
  user_->setText(userText_);
  testName_ = ValueLabel("test", this);
  testName_->setText(test_.name);
  for (QLabel* l : {user_, testName_}) {
    SetBackground(l, panelColour);
    l->setContentsMargins(4, 2, 4, 2);
    who->addWidget(l);
  }
  who->addStretch();
  top->addLayout(who);
  layout->addLayout(top);

  // The grid with its key word beside the clue list.
  auto* middle = new QHBoxLayout;
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("gridPanel"));
  SetBackground(panel_, panelColour);
  panel_->setMinimumSize(crossword::kGridFrameWidth + crossword::kColumns * kSmallestCell,
                         crossword::kGridFrameHeight + crossword::kRows * kSmallestCell);
  // The panel has no layout. Its resize events lead through eventFilter to LayoutGrid, which
  // places the grid and the key boxes by hand in the panel's coordinates.
  panel_->installEventFilter(this);
  grid_ = new SolvingGrid(model_, panel_);
  for (int k = 0; k < crossword::kKeyLetters; ++k) {
    keyBoxes_[k] = new QLabel(panel_);
    keyBoxes_[k]->setObjectName(QStringLiteral("key%1").arg(k + 1));
    keyBoxes_[k]->setAlignment(Qt::AlignCenter);
    keyBoxes_[k]->setFrameShape(QFrame::Box);
    keyBoxes_[k]->setAutoFillBackground(true);
    keyPositions_[k] = new QLabel(panel_);
    keyPositions_[k]->setObjectName(QStringLiteral("keyPosition%1").arg(k + 1));
    keyPositions_[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Box k only where key-word letter k exists, the position of its cell under it.
    const Cell cell = model_.KeyCell(k + 1);
    const bool shown = !model_.mini() && model_.HasLetter(cell);
    keyPositions_[k]->setText(crossword::PositionString(cell));
    keyBoxes_[k]->setVisible(shown);
    keyPositions_[k]->setVisible(shown);
  }
  middle->addWidget(panel_, 3);
  clues_ = new QListWidget(this);
  clues_->setObjectName(QStringLiteral("clues"));
  // The list marks no selection itself: ColourList paints the chosen entry, which can take several
  // lines.
  clues_->setSelectionMode(QAbstractItemView::NoSelection);
  clues_->setUniformItemSizes(true);
  // Always there, so the lines wrapped for a width never change that width.
  clues_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  clues_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SetBackground(clues_->viewport(), panelColour);
  clues_->viewport()->installEventFilter(this);
  middle->addWidget(clues_, 2);
  layout->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  records_ = Button(QStringLiteral("Rekordy"), "records", this);
  end_ = Button(QStringLiteral("Zakończ"), "end", this);
  bottom->addStretch();
  bottom->addWidget(records_);
  bottom->addWidget(end_);
  layout->addLayout(bottom);
  // A click leaves the focus where it was: the student types on.
  for (QPushButton* b : {colours_, records_, end_}) b->setFocusPolicy(Qt::TabFocus);
  setTabOrder(colours_, grid_);
  setTabOrder(grid_, clues_);
  setTabOrder(clues_, records_);
  setTabOrder(records_, end_);

  connect(colours_, &QPushButton::clicked, this, &To_cross::ChooseColours);
  connect(records_, &QPushButton::clicked, this, [this] { recordsWindow_->ShowFor(test_.kind, test_.name); });
  connect(end_, &QPushButton::clicked, this, &To_cross::Finish);
  connect(grid_, &SolvingGrid::cellClicked, this, &To_cross::ClickCell);
  connect(grid_, &SolvingGrid::letterChanged, this, [this] {
    RefreshKeyBoxes();
    ColourList();
  });
  // This signal covers the arrow keys and a click on another line. A click on the line that is
  // already current changes no row, so itemClicked is connected too; it takes the focus back to
  // the word's start after the student has typed on. A click on another line runs ChooseLine twice
  // with the same result.
  connect(clues_, &QListWidget::currentRowChanged, this, &To_cross::ChooseLine);
  connect(clues_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ChooseLine(clues_->row(item)); });
}

// The cell size fills the panel as the window opens and later while the
// frame is large enough; below that the grid keeps the size it had.
void To_cross::LayoutGrid() {
  // Height kept free under the grid for a box, its position label and three gaps: with a font
  // height of 16 this is 32 + 16 + 12 = 60. The mini crossword shows no boxes and gives the whole
  // panel to the grid.
  const int keyRow = model_.mini() ? 0 : kLargestKeyBox + fontMetrics().height() + 3 * kKeyRowGap;
  const QWidget* frame = window();
  if (!opened_ || crossword::GridFollowsFrame(frame->width(), frame->height())) {
    const int cell = std::max(kSmallestCell, crossword::CellSizeFor(panel_->width(), panel_->height() - keyRow));
    grid_->SetMeasures(cell, crossword::LetterPointSize(cell));
  }
  const QSize size = grid_->sizeHint();
  // The grid is centred in what is left of the panel. If it is larger than that, 0 keeps its top
  // left corner in view and the far side is cut off.
  const int x = std::max(0, (panel_->width() - size.width()) / 2);
  const int y = std::max(0, (panel_->height() - keyRow - size.height()) / 2);
  grid_->setGeometry(x, y, size.width(), size.height());

  // A key box is as large as a painted cell, but at most kLargestKeyBox.
  const int side = std::min(kLargestKeyBox, grid_->cellSize() - crossword::kCellGap);
  // The grid's edges are relative to the grid; adding x turns them into the panel's coordinates,
  // in which the boxes are placed.
  const QList<int> lefts = crossword::KeywordBoxLefts(model_.KeywordSolution(), x + grid_->CellsLeft(),
                                                      x + grid_->CellsRight(), side);
  const int top = y + size.height() + kKeyRowGap;
  // The boxes' letters as the grid's in cells of the boxes' size.
  QFont letters = font();
  letters.setPointSize(crossword::LetterPointSize(side + crossword::kCellGap));
  letters.setBold(true);
  const int labelWidth = side + fontMetrics().horizontalAdvance(QStringLiteral("Ł15"));
  for (int k = 0; k < crossword::kKeyLetters; ++k) {
    // A negative left marks a letter that gets no box.
    if (lefts[k] < 0) continue;
    keyBoxes_[k]->setFont(letters);
    keyBoxes_[k]->setGeometry(lefts[k], top, side, side);
    // The label is wider than its box and centred under it. With a side of 28 and a sample text of
    // 24 it is 52 wide and starts at 14 - 26 = -12, so it reaches 12 pixels past the box on both
    // sides.
    keyPositions_[k]->setGeometry(lefts[k] + side / 2 - labelWidth / 2, top + side + kKeyRowGap, labelWidth,
                                  fontMetrics().height());
  }
}

void To_cross::ApplyColours() {
  const CrosswordColours colours = CrosswordColoursOf(session_.palette);
  grid_->SetColours(colours);
  for (QLabel* box : keyBoxes_) {
    QPalette p = box->palette();
    p.setColor(QPalette::Window, ToQColor(colours.keyword, palette()));
    p.setColor(QPalette::WindowText, ToQColor(colours.text, palette()));
    box->setPalette(p);
  }
}

void To_cross::RebuildList() {
  const int width = clues_->viewport()->width();
  // Remembered so that eventFilter rebuilds the list only for a new width; a change of height
  // alone does not touch the wrapping.
  listWidth_ = width;
  const QFontMetrics fm = clues_->fontMetrics();
  // A font height of 16 gives 22.4, rounded to 22 pixels a line.
  const int height = static_cast<int>(std::lround(fm.height() * kLineHeight));
  const auto widthOf = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
  lines_ = model_.ClueLines(widthOf, crossword::WrapWidth(width, reviewing_ ? crossword::kReviewWrap
                                                                             : crossword::kSolvingWrap));
  // Clearing and refilling moves the current row. Unblocked, the signal would reach ChooseLine
  // while lines_ and the list are out of step.
  const QSignalBlocker quiet(clues_);
  clues_->clear();
  for (const crossword::ClueLine& line : lines_) {
    auto* item = new QListWidgetItem(line.text, clues_);
    // The widest line sets how far the list scrolls across.
    item->setSizeHint(QSize(fm.horizontalAdvance(line.text) + 2 * fm.averageCharWidth(), height));
  }
  // The old items took their colours and the current row with them; both are restored from
  // selectedEntry_.
  ColourList();
  SyncListRow();
}

QColor To_cross::ListColour(int entry) const {
  // Headings have a negative entry and must leave here, before it is used as an index.
  if (entry < 0) return ToQColor(session_.palette[kHeadingColour - 1], palette());
  const int word = entries_[entry].word;
  if (reviewing_) return WordRight(word) ? ToQColor(session_.palette[kRightColour - 1], palette()) : kWrongColour;
  // While solving, the colour tells only whether the word is full, not whether it is right: a full
  // but wrong word gets the complete colour, and one with a letter missing is red.
  return model_.WordComplete(word, grid_->typed()) ? ToQColor(session_.palette[kCompleteColour - 1], palette())
                                                   : kWrongColour;
}

void To_cross::ColourList() {
  const QBrush selected(ToQColor(session_.palette[kSelectedColour - 1], palette()));
  // Row r of the list shows lines_[r]. The lines of a wrapped clue share one entry, so they change
  // colour together.
  for (int r = 0; r < clues_->count() && r < lines_.size(); ++r) {
    QListWidgetItem* item = clues_->item(r);
    const int entry = lines_[r].entry;
    item->setForeground(ListColour(entry));
    // An empty brush gives the line the list's own background back, which takes the mark off the
    // entry chosen before.
    item->setBackground(entry >= 0 && entry == selectedEntry_ ? selected : QBrush());
  }
}

// The list's current line follows the selected entry without choosing it again.
void To_cross::SyncListRow() {
  // Without the blocker setCurrentRow would run ChooseLine, and a click on the fourth cell of a
  // word would send the focus to its first.
  const QSignalBlocker quiet(clues_);
  for (int r = 0; r < lines_.size(); ++r) {
    if (selectedEntry_ >= 0 && lines_[r].entry == selectedEntry_) {
      clues_->setCurrentRow(r);
      clues_->scrollToItem(clues_->item(r));
      return;
    }
  }
  clues_->setCurrentRow(-1);
}

void To_cross::RefreshKeyBoxes() {
  for (int k = 0; k < crossword::kKeyLetters; ++k) {
    // isHidden reports an explicit hide, so it is right even before the window is shown, when
    // isVisible is false for every box.
    if (keyBoxes_[k]->isHidden()) continue;
    const Cell cell = model_.KeyCell(k + 1);
    keyBoxes_[k]->setText(Text(grid_->showsSolution() ? model_.LetterAt(cell) : grid_->typed().At(cell)));
  }
}

void To_cross::ClickCell(Cell cell) {
  if (!model_.HasLetter(cell)) return;
  const int direction = model_.ClickDirection(cell);
  selectedEntry_ = model_.EntryAt(cell);
  // The clicked cell itself takes the focus, so typing can begin in the middle of a word.
  grid_->ShowWord(model_.LetterRun(cell, direction), cell, direction);
  // The result is negative where no word starts in this direction; the clue field is then emptied,
  // though the highlight stays.
  const int word = model_.WordStartingAt(cell, direction);
  clue_->setPlainText(word >= 0 ? model_.words()[word].clue : QString());
  ColourList();
  SyncListRow();
}

void To_cross::ChooseLine(int row) {
  // Row -1 is the list's value for no current line.
  if (row < 0 || row >= lines_.size() || lines_[row].entry < 0) return;  // a heading does nothing
  selectedEntry_ = lines_[row].entry;
  const crossword::ClueEntry& e = entries_[selectedEntry_];
  // A choice from the list puts the focus on the word's first cell. The list's row is already the
  // current one, so only the colours need a refresh.
  grid_->ShowWord(model_.LetterRun(e.start, e.direction), e.start, e.direction);
  clue_->setPlainText(model_.words()[e.word].clue);
  ColourList();
}

void To_cross::Finish() {
  // The end button has two roles: the first press ends the solving, and one during the review only
  // closes the window. As reviewing_ is set before anything else happens, an attempt is scored and
  // stored once and right_ is filled once.
  if (reviewing_) {
    CloseWindow();
    return;
  }
  reviewing_ = true;
  const crossword::Letters& typed = grid_->typed();
  // Appended in the order of words(), so a word's number is also its index in right_.
  for (int i = 0; i < model_.words().size(); ++i) right_ << model_.WordRight(i, typed);
  // The score is worked out from the key word as typed, not from the verdicts on the single words.
  score_ = model_.Score(model_.TypedKeyword(typed));
  const QString grade = tdm_.results().GradeFor(test_.name, score_.percent());
  // Storing comes before the result window, so the attempt does not depend on what the student
  // chooses there.
  storedNr_ = StoreCrosswordAttempt(tdm_, tdm_.dialogs(), nick_, test_.id, score_.percent(), QDate::currentDate());
  result_->Fill(userText_, score_.points, score_.total, grade);
  if (result_->Run() == To_wynik::Choice::Review) {
    StartReview();
  } else {
    CloseWindow();
  }
}

void To_cross::StartReview() {
  // This has to come first, since RefreshKeyBoxes asks the grid whether it shows the solution. The
  // list is rebuilt and not just recoloured because the review wraps its lines by another measure.
  grid_->ShowSolution();
  RebuildList();
  RefreshKeyBoxes();
}

void To_cross::ChooseColours() {
  TO_CrossColor dialog(CrosswordColoursOf(session_.palette), colourChooser_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // A failed write is told by the settings; the colours still hold for this run.
  SaveCrosswordColours(dialog.colours());
  // The session's palette has to change before ApplyColours, which reads the colours from it.
  SetCrosswordColours(session_.palette, dialog.colours());
  ApplyColours();
}

void To_cross::CloseWindow() {
  // closeEvent refuses to close until this is set, so it must precede both calls. Inside the frame
  // the subwindow is closed, and it in turn asks this widget's closeEvent.
  closing_ = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  } else {
    close();
  }
}

void To_cross::closeEvent(QCloseEvent* event) {
  // No close box: the window closes through "Koniec" or "Zakończ" after the end.
  if (!closing_) {
    event->ignore();
    return;
  }
  recordsWindow_->close();
  event->accept();
}

// Escape in the review does what "Zakończ" does then; while solving it ends
// nothing (the crossword ends only through "Zakończ").
void To_cross::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && reviewing_) {
    CloseWindow();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The window opens at the size its first show leaves it (maximised in the
// frame); once the events of that show are done, resizing follows the rule.
void To_cross::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A timer of 0 runs once the events already waiting are handled. Until then LayoutGrid fits the
  // cells to the panel whatever the frame's size. With this as its context, the call is dropped if
  // the window is destroyed first.
  if (!opened_) QTimer::singleShot(0, this, [this] { opened_ = true; });
}

bool To_cross::eventFilter(QObject* watched, QEvent* event) {
  // BuildLayout installs the panel's filter before it creates the list, so a resize can arrive
  // while clues_ is not yet there.
  if (event->type() == QEvent::Resize && clues_) {
    if (watched == panel_) {
      LayoutGrid();
    } else if (watched == clues_->viewport() && clues_->viewport()->width() != listWidth_) {
      RebuildList();
    }
  }
  // The event is only watched, not consumed: the panel and the viewport still handle their own
  // resize.
  return QWidget::eventFilter(watched, event);
}

void OpenCrosswordWindow(Frame& frame, int kind) {
  WaitGuard wait(frame.dialogParent());
  // Set before the window is made, because its constructor falls back on this kind when no test is
  // found.
  frame.session().CurrentKind = kind;
  auto* window = new To_cross(frame.tdm(), frame.session(), frame.variabs());
  QMdiSubWindow* sub = frame.OpenSolvingWindow(window);
  // No close box: the window ends only through its own buttons.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Changing the window flags hides a widget, so showing has to come last.
  sub->showMaximized();
}

}  // namespace orbik
