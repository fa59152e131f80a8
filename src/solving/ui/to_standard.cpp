/*
 * Runs a test of single or multiple choice in a window: the user moves between questions and marks
 * answers until the button or the clock ends the test. The attempt holds questions and marks,
 * while position_, counted from 1 with 0 for no questions, says which one is on screen.
 * ShowPosition redraws what depends on it, and Answer passes clicks to the attempt. Both endings
 * go through Finish to ShowResult, which stores the attempt where that applies and leads to the
 * review or to closing. The flags running_, reviewing_ and closing_ mark these stages, and Finish
 * waits for open child dialogs before the result appears.
 */
#include "solving/ui/to_standard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/session.h"
#include "base/setting_keys.h"
#include "base/timing.h"
#include "base/variabs.h"
#include "solving/ui/to_record.h"
#include "solving/ui/to_wynik.h"
#include "store/tdm.h"
#include "text/textrules.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/fonts.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_rys.h"
#include "widgets/ui/to_wait.h"
#include "widgets/ui/value_label.h"

namespace orbik {
namespace {

// Palette entries (1-based) of this window.
constexpr int kQuestionBoxColour = 2;  // RGB 192, 220, 192
constexpr int kHighlightColour = 3;    // RGB 255, 255, 0: the current question's lines
constexpr int kAnswerAreaColour = 4;   // RGB 255, 251, 240: the answers and the question list
constexpr int kAnsweredColour = 6;     // RGB 0, 0, 255
constexpr int kCorrectColour = 8;      // RGB 0, 146, 64: answered right, in the review

// The wrap width is cut to whole pixels: a list 300 wide wraps at 300 * 0.693 = 207.9, so at 207.
constexpr double kWrapRunning = 0.693;  // of the list's width, while the test runs
constexpr double kWrapReview = 0.77;    // in the review, whose lines carry no marks
constexpr double kLineHeight = 1.4;     // of the text's height
constexpr int kRowGap = 8;              // added to the answer box's height per row
constexpr int kTestsShown = 4;          // the list of tests scrolls beyond this
constexpr int kSideMargin = 4;          // between the window's edges and its contents

void SetBackground(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
  // Without the automatic fill a plain widget would not paint its own background, and the colour
  // set here would not show.
  w->setAutoFillBackground(true);
}

// A mark that shows its state in the normal colours but takes no input.
void SetReadOnly(QAbstractButton* b, bool readOnly) {
  // Disabling the button would grey it out, so mouse and keyboard are shut off separately.
  b->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
  b->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
  // A changed focus policy does not take away focus already held, and the space key could still
  // toggle the mark.
  if (readOnly && b->hasFocus()) b->clearFocus();
}

// The answer area wants the height of its rows at its width and no more;
// given less it scrolls.
class AnswerArea : public QScrollArea {
 public:
  explicit AnswerArea(QWidget* parent) : QScrollArea(parent) {
    // With the Maximum policy the height from sizeHint is an upper bound, and the layout may give
    // less.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  }
  // The rows' height at a viewport width.
  int RowsHeight(int width) const {
    // The rows widget must be set before the first measure, because it is used here without a test
    // for null.
    const QWidget* rows = widget();
    return rows->hasHeightForWidth() ? rows->heightForWidth(width) : rows->sizeHint().height();
  }
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    // Measures the rows at the width inside the frame and adds the frame back to the height: 402
    // wide with a frame of 1 asks for the height at 400 and adds 2. The lower bound of 1 covers a
    // width not yet laid out.
    return {QScrollArea::sizeHint().width(), RowsHeight(std::max(1, width() - frame)) + frame};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) updateGeometry();  // the rows wrap anew
  }
};

}  // namespace

// The attempt is built from kind_ and ticked_, so the class must declare these before attempt_:
// members are initialised in order of declaration. Any session kind other than multiple choice is
// run as single choice. The questions are drawn before the attempt is constructed with the same
// generator.
To_standard::To_standard(Tdm& tdm, const Session& session, const TO_Variabs& variabs, Random& rng, QWidget* parent)
    : QWidget(parent),
      tdm_(tdm),
      palette_(session.palette),
      kind_(session.CurrentKind == kind::kMultiple ? kind::kMultiple : kind::kSingle),
      ticked_(TickedTests(variabs)),
      byRules_(variabs.ByRules),
      nick_(session.CurrentNick),
      attempt_(tdm, kind_,
               DrawQuestions(LoadDrawTests(tdm, ticked_), variabs.ByRules, variabs.ByTests, rng),
               variabs.ShuffleAnswers, rng),
      fontChooser_(ChooseFontProfile),
      clock_(new QTimer(this)) {
  setObjectName(QStringLiteral("To_standard"));
  clock_->setObjectName(QStringLiteral("clock"));
  setWindowTitle(kind_ == kind::kMultiple ? QStringLiteral("TEST WIELOKROTNEGO WYBORU")
                                          : QStringLiteral("TEST JEDNOKROTNEGO WYBORU"));
  result_ = new To_wynik(this);
  recordsWindow_ = new To_record(tdm_, this);
  limit_ = TimeLimitOf(tdm_, ticked_, byRules_);

  // An empty nick is shown as the anonymous user, and neither case looks up a user row.
  if (nick_ == kAnonymousNick || nick_.isEmpty()) {
    userText_ = kAnonymousNick;
  } else {
    const UserRow u = tdm_.users().GetUserData(nick_);
    userText_ = UserText(nick_, u.Imie, u.Nazwisko);
  }

  // The order matters: the widgets must exist before they are filled, and the font is loaded
  // before ApplyFont creates the first answer rows with it. The clock starts last, so the time
  // spent on building the window is not charged to the user.
  BuildLayout();
  position_ = attempt_.size() > 0 ? 1 : 0;
  UpdateCounters();
  ShowTimeDisplay();
  font_ = OpenWindowFont(kProfileRozwStand);
  ApplyFont();
  RebuildList();
  ShowPosition(position_);
  StartClock();
}

To_standard::~To_standard() = default;

QColor To_standard::Colour(int entry) const {
  // Palette entries count from 1: entry 3 reads palette_[2].
  return ToQColor(palette_[static_cast<std::size_t>(entry - 1)], palette());
}

void To_standard::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  // Narrow sides: the window fills the frame, which is 800 wide on a small screen.
  const QMargins margins = layout->contentsMargins();
  layout->setContentsMargins(kSideMargin, margins.top(), kSideMargin, margins.bottom());

  // Who, what, how far, and the time.
  auto* header = new QHBoxLayout;
  user_ = ValueLabel("user", this);
  user_->setText(userText_);
  tests_ = new QListWidget(this);
  tests_->setObjectName(QStringLiteral("tests"));
  tests_->setSelectionMode(QAbstractItemView::NoSelection);
  tests_->setFocusPolicy(Qt::NoFocus);
  tests_->addItems(ticked_);
  // Room for four lines, the frame and 8 pixels to spare: with a font height of 16 and a frame of
  // 1 that is 64 + 2 + 8 = 74.
  tests_->setFixedHeight(tests_->fontMetrics().height() * kTestsShown + 2 * tests_->frameWidth() + 8);
  tests_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* who = new QVBoxLayout;
  who->addWidget(user_);
  who->addWidget(tests_);
  header->addLayout(who, 2);

  auto* counts = new QGroupBox(this);
  auto* c = new QGridLayout(counts);
  total_ = ValueLabel("total", counts);
  answered_ = ValueLabel("answered", counts);
  left_ = ValueLabel("left", counts);
  c->addWidget(new QLabel(QStringLiteral("Pytań ogółem:"), counts), 0, 0);
  c->addWidget(total_, 0, 1);
  c->addWidget(new QLabel(QStringLiteral("Udzielono odpowiedzi:"), counts), 1, 0);
  c->addWidget(answered_, 1, 1);
  c->addWidget(new QLabel(QStringLiteral("Pozostało:"), counts), 2, 0);
  c->addWidget(left_, 2, 1);
  header->addWidget(counts, 1);

  auto* time = new QGroupBox(this);
  auto* t = new QGridLayout(time);
  limitValue_ = ValueLabel("limit", time);
  remainingCaption_ = new QLabel(QStringLiteral("Pozostało:"), time);
  remainingCaption_->setObjectName(QStringLiteral("remainingCaption"));
  remaining_ = ValueLabel("remaining", time);
  percent_ = ValueLabel("percent", time);
  bar1_ = new QProgressBar(time);
  bar1_->setObjectName(QStringLiteral("bar1"));
  bar2_ = new QProgressBar(time);
  bar2_->setObjectName(QStringLiteral("bar2"));
  for (QProgressBar* b : {bar1_, bar2_}) {
    b->setTextVisible(false);
    b->setMinimum(0);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // widths in the ratio of their spans
  }
  t->addWidget(new QLabel(QStringLiteral("Czas testu:"), time), 0, 0);
  t->addWidget(limitValue_, 0, 1);
  t->addWidget(remainingCaption_, 1, 0);
  t->addWidget(remaining_, 1, 1);
  t->addWidget(percent_, 0, 2, 2, 1, Qt::AlignCenter);
  auto* bars = new QHBoxLayout;
  bars->setSpacing(0);
  // The stretches 9 and 1 make the two bars look like one, with the second taking the last tenth
  // of the width.
  bars->addWidget(bar1_, 9);
  bars->addWidget(bar2_, 1);
  t->addLayout(bars, 2, 0, 1, 3);
  header->addWidget(time, 1);
  layout->addLayout(header);

  // The question list beside the question and its answers.
  auto* middle = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("questions"));
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  // Holds because RebuildList gives every line the same height; lines of differing heights would
  // be laid out wrongly.
  list_->setUniformItemSizes(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetBackground(list_->viewport(), QPalette::Base, Colour(kAnswerAreaColour));
  list_->viewport()->installEventFilter(this);
  middle->addWidget(list_, 2);

  auto* right = new QVBoxLayout;
  question_ = new QPlainTextEdit(this);
  question_->setObjectName(QStringLiteral("question"));
  question_->setReadOnly(true);
  question_->setFocusPolicy(Qt::NoFocus);
  SetBackground(question_->viewport(), QPalette::Base, Colour(kQuestionBoxColour));
  question_->setMinimumHeight(90);
  question_->setMaximumHeight(160);
  right->addWidget(question_);

  answerArea_ = new AnswerArea(this);
  answerArea_->setObjectName(QStringLiteral("answers"));
  answerArea_->setWidgetResizable(true);
  answerArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
  answerRows_ = new QWidget;
  SetBackground(answerRows_, QPalette::Window, Colour(kAnswerAreaColour));
  auto* rowsColumn = new QVBoxLayout(answerRows_);
  rowsColumn->setContentsMargins(4, kRowGap / 2, 4, kRowGap / 2);
  answerLayout_ = new QGridLayout;
  answerLayout_->setHorizontalSpacing(8);
  answerLayout_->setVerticalSpacing(kRowGap);
  answerLayout_->setColumnStretch(2, 1);
  rowsColumn->addLayout(answerLayout_);
  rowsColumn->addStretch();
  // In the review the two columns of marks say whose they are.
  yourHeader_ = new QLabel(QStringLiteral("Twoja odpowiedź"), answerRows_);
  yourHeader_->setObjectName(QStringLiteral("yourAnswer"));
  correctHeader_ = new QLabel(QStringLiteral("Poprawna"), answerRows_);
  correctHeader_->setObjectName(QStringLiteral("correctAnswer"));
  for (QLabel* h : {yourHeader_, correctHeader_}) {
    h->setAlignment(Qt::AlignCenter);
    h->setVisible(false);
  }
  // The headings occupy grid row 0 even while hidden, so the answer at place 0 goes to row 1.
  answerLayout_->addWidget(yourHeader_, 0, 0);
  answerLayout_->addWidget(correctHeader_, 0, 1);
  // For multiple choice no group is made and singleGroup_ stays null, which is why its later uses
  // are guarded.
  if (kind_ == kind::kSingle) {
    singleGroup_ = new QButtonGroup(this);
    singleGroup_->setExclusive(true);
  }
  answerArea_->setWidget(answerRows_);
  answerArea_->viewport()->installEventFilter(this);
  right->addWidget(answerArea_);
  hint_ = new QLabel(QStringLiteral("Przesuń pasek przewijania żeby zobaczyć wszystkie odpowiedzi"), this);
  hint_->setObjectName(QStringLiteral("hint"));
  hint_->setVisible(false);
  right->addWidget(hint_);
  right->addStretch(1);  // what the answers leave of the column stays below them
  middle->addLayout(right, 3);
  layout->addLayout(middle, 1);

  // Moving about, and the window's commands.
  auto* bottom = new QHBoxLayout;
  first_ = Button(QStringLiteral("Pierwszy"), "first", this);
  previous_ = Button(QStringLiteral("Poprzedni"), "previous", this);
  positionLabel_ = ValueLabel("position", this);
  positionLabel_->setAlignment(Qt::AlignCenter);
  // Room for a position of three digits out of three, and no more: the row
  // must fit the frame of a small screen.
  positionLabel_->setMinimumWidth(positionLabel_->fontMetrics().horizontalAdvance(QStringLiteral("000/000")) + 8);
  const ArrowPair spin = MakeArrowPair(this);
  spinUp_ = spin.up;
  spinDown_ = spin.down;
  next_ = Button(QStringLiteral("Następny"), "next", this);
  last_ = Button(QStringLiteral("Ostatni"), "last", this);
  picture_ = Button(QStringLiteral("Rysunek"), "picture", this);
  fontButton_ = Button(QStringLiteral("Czcionka"), "font", this);
  records_ = Button(QStringLiteral("Rekordy"), "records", this);
  end_ = Button(QStringLiteral("Zakończ"), "end", this);
  bottom->addWidget(first_);
  bottom->addWidget(previous_);
  bottom->addWidget(positionLabel_);
  bottom->addLayout(spin.column);
  bottom->addWidget(next_);
  bottom->addWidget(last_);
  bottom->addStretch();
  bottom->addWidget(picture_);
  bottom->addWidget(fontButton_);
  bottom->addWidget(records_);
  bottom->addWidget(end_);
  layout->addLayout(bottom);
  // A click leaves the focus where it was: the keys keep answering.
  for (QPushButton* b : {first_, previous_, next_, last_, picture_, fontButton_, records_, end_})
    b->setFocusPolicy(Qt::TabFocus);

  // The records window takes one test name, so it is offered when exactly one test is ticked.
  records_->setEnabled(ticked_.size() == 1);

  connect(first_, &QPushButton::clicked, this, [this] { ShowPosition(1); });
  // No bounds are tested in these handlers, since ShowPosition clamps what it gets.
  connect(previous_, &QPushButton::clicked, this, [this] { ShowPosition(position_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowPosition(position_ + 1); });
  connect(last_, &QPushButton::clicked, this, [this] { ShowPosition(attempt_.size()); });
  connect(spinUp_, &QToolButton::clicked, this, [this] { ShowPosition(position_ + 1); });
  connect(spinDown_, &QToolButton::clicked, this, [this] { ShowPosition(position_ - 1); });
  connect(picture_, &QPushButton::clicked, this, &To_standard::ShowPicture);
  connect(fontButton_, &QPushButton::clicked, this, &To_standard::ChooseFont);
  connect(records_, &QPushButton::clicked, this, [this] {
    if (ticked_.size() == 1) recordsWindow_->ShowFor(kind_, ticked_.first());
  });
  // One button with two meanings: it ends a running test, and after the end it closes the window.
  connect(end_, &QPushButton::clicked, this, [this] {
    if (running_) {
      Finish();
    } else {
      CloseWindow();
    }
  });
  connect(clock_, &QTimer::timeout, this, &To_standard::Tick);
}

void To_standard::ShowTimeDisplay() {
  const bool limited = limit_ > 0;
  limitValue_->setText(limited ? HoursMinutes(limit_) : QStringLiteral("Nieograniczny"));
  for (QWidget* w : std::initializer_list<QWidget*>{remainingCaption_, remaining_, percent_, bar1_, bar2_})
    w->setVisible(limited);
  // A reading at zero elapsed seconds supplies the spans of both bars and the full remaining time.
  const ClockReading r = ReadClock(limit_, 0);
  // A progress bar whose minimum and maximum are both 0 turns into a moving busy indicator, hence
  // at least 1.
  bar1_->setMaximum(std::max(1, r.bar1Max));
  bar2_->setMaximum(std::max(1, r.bar2Max));
  bar1_->setValue(0);
  bar2_->setValue(0);
  remaining_->setText(HoursMinutes(r.remainingMinutes));
  percent_->setText(QStringLiteral("0 %"));
}

void To_standard::StartClock() {
  // The start is noted even without a limit, but the timer runs only when there is one.
  startMs_ = ClockMs();
  if (limit_ > 0) clock_->start(IntervalMs(Interval::SolvingClock));
}

void To_standard::Tick() {
  if (!running_ || limit_ <= 0) return;
  // Time is taken from the clock and not from counted ticks, so late or skipped ticks lose
  // nothing. The division drops fractions: 1999 ms count as 1 second, and below 1000 ms the
  // display stays as it was.
  const qint64 elapsed = (ClockMs() - startMs_) / 1000;
  if (elapsed <= 0) return;
  const ClockReading r = ReadClock(limit_, elapsed);
  remaining_->setText(HoursMinutes(r.remainingMinutes));
  bar1_->setValue(r.bar1);
  bar2_->setValue(r.bar2);
  percent_->setText(QString::number(r.percent) + QStringLiteral(" %"));
  // Comes last, so the display already shows the final reading when the result window opens.
  if (r.ended) Finish();
}

void To_standard::ApplyFont() {
  const QFont f = ToQFont(font_);
  const QColor colour = ToQColor(font_.colour, palette());
  question_->setFont(f);
  QPalette p = question_->palette();
  p.setColor(QPalette::Text, colour);
  question_->setPalette(p);
  // Reaches the rows made so far; AddAnswerRow gives later rows the same font and colour from
  // font_.
  for (const AnswerRow& row : rows_) {
    row.box->setFont(f);
    QPalette bp = row.box->palette();
    bp.setColor(QPalette::WindowText, colour);
    row.box->setPalette(bp);
  }
  // Another font changes how the answers wrap, so their heights and the scroll hint are worked out
  // again.
  if (position_ > 0) ShowAnswers();
}

void To_standard::ChooseFont() {
  std::optional<FontProfile> chosen;
  // The reference to chosen stays valid, because RunChild returns only after the chooser has
  // closed. An empty value means no font was picked, and then neither the window nor the saved
  // profile changes.
  RunChild([this, &chosen] { chosen = fontChooser_(this, font_); });
  if (!chosen) return;
  font_ = *chosen;
  SaveFontProfile(kProfileRozwStand, font_);
  ApplyFont();
}

void To_standard::ShowPicture() {
  if (position_ == 0) return;
  const qint64 id = attempt_.question(position_ - 1).id;
  // The dialog lives inside the callback, so it is already destroyed when RunChild goes on to show
  // a pending result.
  RunChild([this, id] {
    To_rys picture(tdm_, tdm_.dialogs(), id, To_rys::kViewing, this);
    picture.exec();
  });
}

// The window is never ended or closed while one of its modal children runs
// its own event loop: a clock that runs out meanwhile closes them, and the
// result comes once the last of them has returned here.
void To_standard::RunChild(const std::function<void()>& run) {
  // A count and not a flag, since child loops can nest. If the clock runs out over one open
  // dialog, Finish finds 1 here, sets resultPending_ and rejects the dialog; run() then returns,
  // the count drops to 0 and the result is shown.
  ++childLoops_;
  run();
  if (--childLoops_ == 0 && resultPending_) {
    // Cleared first, so that a later child window, such as the font chooser in the review, does
    // not bring up the result again.
    resultPending_ = false;
    ShowResult();
  }
}

// From the top of the modal windows down, until no modal child of this
// window is left open: a message window over the picture window goes first.
void To_standard::CloseModalChildren() {
  const auto childOpen = [this] {
    // The search covers the result and records windows too, but a hidden dialog or one that is not
    // modal does not count.
    const QList<QDialog*> dialogs = findChildren<QDialog*>();
    return std::any_of(dialogs.begin(), dialogs.end(), [](QDialog* d) { return d->isVisible() && d->isModal(); });
  };
  while (childOpen()) {
    // The topmost modal widget is asked for anew on each turn, as every rejected dialog uncovers
    // the one below. The loop gives up if that widget is no dialog or if it stays visible after
    // reject(); otherwise it could spin forever.
    auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!top) break;
    top->reject();
    if (top->isVisible()) break;
  }
}

void To_standard::RebuildList() {
  list_->clear();
  const int width = list_->viewport()->width();
  // Remembers the width this wrapping was made for, so eventFilter can ignore resizes that change
  // the height alone.
  listWidth_ = width;
  const QFontMetrics fm = list_->fontMetrics();
  const int wrap = static_cast<int>(width * (reviewing_ ? kWrapReview : kWrapRunning));
  // Rounded to the nearest pixel: a font height of 16 gives 16 * 1.4 = 22.4, so 22.
  const int height = static_cast<int>(std::lround(fm.height() * kLineHeight));
  const auto measure = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
  for (int i = 0; i < attempt_.size(); ++i) {
    const QString prefix = QString::number(i + 1) + QStringLiteral(" - ");
    // Grows by spaces until it is at least as wide as the number and dash, so the continuation
    // lines start under the question's text and not under its number.
    QString indent;
    while (fm.horizontalAdvance(indent) < fm.horizontalAdvance(prefix)) indent += u' ';
    for (const QString& line :
         WrapAtSpaces(prefix + ControlRunsAsSpaces(attempt_.question(i).text), wrap, measure, indent)) {
      auto* item = new QListWidgetItem(line, list_);
      // A wrapped question takes several list items, all carrying its position; colouring and
      // scrolling find a question by this value and not by the row.
      item->setData(kPositionRole, i + 1);
      item->setSizeHint(QSize(0, height));
    }
  }
  // The items are new and have no colours yet.
  ColourList();
}

void To_standard::ColourList() {
  const QColor plain = list_->palette().color(QPalette::Text);
  for (int r = 0; r < list_->count(); ++r) {
    QListWidgetItem* item = list_->item(r);
    const int pos = item->data(kPositionRole).toInt();
    const bool current = pos == position_;
    // An empty brush takes the highlight off the lines of the question just left.
    item->setBackground(current ? QBrush(Colour(kHighlightColour)) : QBrush());
    QColor text = plain;
    // The text colour changes its meaning: while the test runs it marks answered questions, in the
    // review those answered right. A wrong or missing answer stays plain in the review.
    if (reviewing_) {
      if (attempt_.IsRight(pos - 1)) text = Colour(kCorrectColour);
    } else if (attempt_.IsAnswered(pos - 1)) {
      text = Colour(kAnsweredColour);
    }
    item->setForeground(text);
  }
}

void To_standard::ShowPosition(int position) {
  const int n = attempt_.size();
  // Handled apart because std::clamp needs a lower bound not above the upper one. With 10
  // questions a request for 11 gives 10 and one for 0 gives 1.
  if (n == 0) {
    position_ = 0;
  } else {
    position_ = std::clamp(position, 1, n);
  }
  // From here on the calls read position_, so it had to be settled first.
  question_->setPlainText(position_ > 0 ? attempt_.question(position_ - 1).text : QString());
  picture_->setEnabled(position_ > 0 && attempt_.question(position_ - 1).picture);
  positionLabel_->setText(QString::number(position_) + u'/' + QString::number(n));
  ShowAnswers();
  UpdateNavigation();
  ColourList();
  ScrollToCurrent();
}

void To_standard::ScrollToCurrent() {
  for (int r = 0; r < list_->count(); ++r)
    if (list_->item(r)->data(kPositionRole).toInt() == position_) {
      // The first matching item is the question's first line, and the search stops there.
      list_->scrollToItem(list_->item(r));
      break;
    }
}

void To_standard::AddAnswerRow() {
  const int place = static_cast<int>(rows_.size());
  AnswerRow row{};
  if (kind_ == kind::kSingle) {
    auto* r = new QRadioButton(answerRows_);
    auto* c = new QRadioButton(answerRows_);
    r->setAutoExclusive(false);  // the group is exclusive; the review column is no choice
    c->setAutoExclusive(false);
    // Just the user's mark joins the group; with the review button in it, checking one would clear
    // the other.
    singleGroup_->addButton(r);
    row.mark = r;
    row.correct = c;
  } else {
    row.mark = new QCheckBox(answerRows_);
    row.correct = new QCheckBox(answerRows_);
  }
  row.mark->setObjectName(QStringLiteral("mark%1").arg(place + 1));
  row.correct->setObjectName(QStringLiteral("correct%1").arg(place + 1));
  SetReadOnly(row.correct, true);
  row.box = new QLabel(answerRows_);
  row.box->setObjectName(QStringLiteral("answer%1").arg(place + 1));
  row.box->setTextFormat(Qt::PlainText);
  row.box->setWordWrap(true);  // as tall as its text at the row's width
  row.box->setFont(ToQFont(font_));
  QPalette bp = row.box->palette();
  bp.setColor(QPalette::WindowText, ToQColor(font_.colour, palette()));
  row.box->setPalette(bp);
  answerLayout_->addWidget(row.mark, place + 1, 0, Qt::AlignHCenter | Qt::AlignTop);
  answerLayout_->addWidget(row.correct, place + 1, 1, Qt::AlignHCenter | Qt::AlignTop);
  answerLayout_->addWidget(row.box, place + 1, 2);
  // clicked comes from the user and not from setChecked, so ShowAnswers and Answer can set the
  // marks without calling Answer again. The place stays valid because rows are never removed or
  // reordered.
  connect(row.mark, &QAbstractButton::clicked, this, [this, place](bool on) { Answer(place, on); });
  rows_.push_back(row);
}

void To_standard::ShowAnswers() {
  // The rows are kept and refilled: a question shows as many as it has answers.
  const StandardQuestion* q = position_ > 0 ? &attempt_.question(position_ - 1) : nullptr;
  const std::size_t k = q ? static_cast<std::size_t>(q->answers.size()) : 0;
  while (rows_.size() < k) AddAnswerRow();
  // These lists hold the visible rows only. After a question with 4 answers, one with 3 keeps 4
  // entries in rows_, hides the last and lists 3 buttons.
  markButtons_.clear();
  correctButtons_.clear();
  answerBoxes_.clear();
  // An exclusive group keeps one button checked; the marks are set freely.
  if (singleGroup_) singleGroup_->setExclusive(false);
  for (std::size_t place = 0; place < rows_.size(); ++place) {
    const AnswerRow& row = rows_[place];
    const bool shown = place < k;
    row.mark->setVisible(shown);
    row.correct->setVisible(shown && reviewing_);
    row.box->setVisible(shown);
    if (!shown) continue;
    row.mark->setChecked(q->marks[place]);
    // Rows refilled after the end become read-only here; Finish does the same for those on screen
    // at that moment.
    SetReadOnly(row.mark, !running_);
    row.correct->setChecked(q->correct[place]);
    row.box->setText(q->answers[static_cast<int>(place)]);
    markButtons_.push_back(row.mark);
    correctButtons_.push_back(row.correct);
    answerBoxes_.push_back(row.box);
  }
  // Switched back on once the marks are set, so the user's next click again leaves a single
  // choice.
  if (singleGroup_) singleGroup_->setExclusive(true);
  yourHeader_->setVisible(reviewing_ && k > 0);
  correctHeader_->setVisible(reviewing_ && k > 0);
  // The rows' measure first, then the area's wish from it.
  answerLayout_->invalidate();
  answerRows_->layout()->invalidate();
  answerArea_->updateGeometry();
  // Lays the window out now instead of later, so that UpdateHint compares with the area's new
  // height.
  if (QLayout* l = layout()) l->activate();
  UpdateHint();
}

void To_standard::UpdateHint() {
  const QWidget* viewport = answerArea_->viewport();
  // The cast holds because BuildLayout always creates an AnswerArea. The hint appears when the
  // rows need more than the viewport has, say 240 pixels against 180.
  const int needed = static_cast<const AnswerArea*>(answerArea_)->RowsHeight(viewport->width());
  hint_->setVisible(!answerBoxes_.empty() && answerArea_->isVisible() && needed > viewport->height());
}

void To_standard::Answer(int place, bool on) {
  if (position_ == 0) return;
  const int index = position_ - 1;
  // Counters and list colours are refreshed only when Mark returns true.
  if (running_ && attempt_.Mark(index, place, on)) {
    UpdateCounters();
    ColourList();
  }
  // The buttons follow the marks: a single choice clears the others, and
  // after the end nothing changes them.
  const AnswerSet& marks = attempt_.question(index).marks;
  // Bounded by both sizes, so neither the buttons nor the marks are read past their end.
  for (std::size_t i = 0; i < markButtons_.size() && i < marks.size(); ++i) markButtons_[i]->setChecked(marks[i]);
}

void To_standard::UpdateCounters() {
  total_->setText(QString::number(attempt_.size()));
  answered_->setText(QString::number(attempt_.answered()));
  left_->setText(QString::number(attempt_.size() - attempt_.answered()));
}

void To_standard::UpdateNavigation() {
  const int n = attempt_.size();
  // At position 1 of 1, and at 0 when there are no questions, both directions are off.
  const bool back = position_ > 1;
  const bool forward = position_ > 0 && position_ < n;
  first_->setEnabled(back);
  previous_->setEnabled(back);
  spinDown_->setEnabled(back);
  next_->setEnabled(forward);
  last_->setEnabled(forward);
  spinUp_->setEnabled(forward);
}

void To_standard::Finish() {
  // The button and the clock can both lead here; the first call clears running_, so a second does
  // nothing and the result is not stored twice.
  if (!running_) return;
  clock_->stop();
  running_ = false;
  for (QAbstractButton* b : markButtons_) SetReadOnly(b, true);
  if (childLoops_ > 0) {  // the clock ran out over a child window
    resultPending_ = true;
    // The children's event loops are still on the call stack, so they are only told to close.
    // RunChild shows the result after the outermost has returned.
    CloseModalChildren();
    return;
  }
  ShowResult();
}

void To_standard::ShowResult() {
  const Score s = attempt_.Result();
  // With several tests ticked the grade comes from the first one, and with none from an empty
  // name.
  const QString grade = tdm_.results().GradeFor(ticked_.isEmpty() ? QString() : ticked_.first(), s.percent);
  result_->Fill(userText_, s.scored, s.possible, grade);
  // Done before the result window opens, so the attempt is stored whether the user goes on to the
  // review or closes.
  if (StoresAttempt(ticked_, nick_)) storedNr_ = StoreAttempt(tdm_, tdm_.dialogs(), nick_, attempt_, !byRules_, QDate::currentDate());
  if (result_->Run() == To_wynik::Choice::Review) {
    StartReview();
  } else {
    CloseWindow();
  }
}

void To_standard::StartReview() {
  // Set before the redraw, because the wrap width, the list colours and the column of correct
  // answers all depend on it.
  reviewing_ = true;
  RebuildList();
  ShowPosition(1);
}

void To_standard::CloseWindow() {
  // Lets closeEvent accept; without it the close() below would be refused.
  closing_ = true;
  // Inside the MDI area the surrounding frame has to be closed, or it would be left behind empty.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  } else {
    close();
  }
}

void To_standard::closeEvent(QCloseEvent* event) {
  // No close box: the window closes through "Koniec" or "Zakończ" after the end.
  if (!closing_) {
    event->ignore();
    return;
  }
  clock_->stop();
  // The records window does not block this one and may still be open; hiding it also saves the
  // column widths the user dragged there.
  recordsWindow_->close();
  event->accept();
}

// Escape in the review does what "Zakończ" does then; while the test runs it
// ends nothing (the test ends only through "Zakończ" or the clock).
void To_standard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && reviewing_) {
    CloseWindow();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Resizes arrive while Qt walks this window's children (its first show among
// them): they re-wrap the list and measure the answers, and delete nothing.
bool To_standard::eventFilter(QObject* watched, QEvent* event) {
  // Resizes can come while BuildLayout is still running. answerLayout_ is created after the list
  // and the answer area, so once it is set both can be used.
  if (event->type() == QEvent::Resize && answerLayout_) {
    if (watched == list_->viewport() && list_->viewport()->width() != listWidth_) {
      RebuildList();
      // Rebuilding clears the list and with it the scroll position, so the current question is
      // brought back into view.
      ScrollToCurrent();
    } else if (watched == answerArea_->viewport()) {
      UpdateHint();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OpenStandardWindow(Frame& frame, int kind) {
  WaitGuard wait(frame.dialogParent());
  // Must come before the window is created, since its constructor reads the kind from the session.
  frame.session().CurrentKind = kind;
  auto* window = new To_standard(frame.tdm(), frame.session(), frame.variabs(), ProcessRandom());
  QMdiSubWindow* sub = frame.OpenSolvingWindow(window);
  // No close box: the window ends only through its own buttons.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Shown after the flags are set, because setWindowFlags hides a widget.
  sub->showMaximized();
}

}  // namespace orbik
