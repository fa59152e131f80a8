/*
 * Runs a timed quiz: the game object holds the rules, and the window drives it with four timers.
 * The first show queues Start(), which loads the pictures and questions and creates recorder_ and
 * game_. ShowQuestion() slides the answers in, SlideStep() hands over to RevealNext(), and
 * Choose() starts the wait that ends in Judge(), which shows the next question or ends the game.
 * Refresh() works out from answersOpen_, judging_ and closing_ what may be clicked, so it has to
 * follow a change of the first two. Dialogs run nested event loops, so the window can close
 * beneath them; closing_ records that.
 */
#include "solving/ui/to_milion.h"

#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "base/dialogs.h"
#include "base/locations.h"
#include "base/session.h"
#include "base/timing.h"
#include "base/variabs.h"
#include "solving/drawing.h"
#include "solving/quiz_show.h"
#include "solving/scoring.h"
#include "solving/ui/to_record.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_rys.h"
#include "widgets/ui/to_wait.h"

namespace orbik {

using quiz::QuizGame;

namespace {

const QColor kPanelColour(0, 0, 128);         // the game panel and the ladder
const QColor kAnswersColour(200, 212, 226);   // the answers area
const QColor kBoxColour(252, 251, 225);       // an answer box, and the question's
const QColor kGuaranteedColour(207, 0, 0);    // rungs 3, 6, 9, 12, 15, white text
const QColor kRungColour(148, 202, 94);       // the other rungs, black text
const QColor kResignColour(192, 192, 192);
const QColor kRightColour(0, 255, 0);         // the chosen answer; the correct one at the end
const QColor kWrongColour(255, 0, 0);         // a wrong choice; answers 50:50 removed

constexpr int kMargin = 8;
constexpr int kGap = 10;       // between the answer boxes
constexpr int kSlideStep = 17; // pixels the answers area grows by each step
constexpr int kRungGap = 2;
constexpr int kUserHeight = 24;

// The three arrays run in parallel, and At(Help) uses an enumerator's value as an index into them
// and into helps_, so the order here must match the values of QuizGame::Help.
constexpr QuizGame::Help kHelps[] = {QuizGame::Help::Audience, QuizGame::Help::Friend, QuizGame::Help::Halving};
const char* const kHelpPictures[] = {"mln_pbl", "mln_frn", "mln_hal"};
const char* const kHelpNames[] = {"audience", "friend", "halving"};

std::size_t At(int i) { return static_cast<std::size_t>(i); }
std::size_t At(QuizGame::Help help) { return static_cast<std::size_t>(help); }

// Labels, lists and buttons paint their backgrounds from different palette roles, so all three
// roles are set. setColor() without a group covers the disabled state too.
void Fill(QWidget* w, const QColor& background, const QColor& text = QColor(0, 0, 0)) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Button, background);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::ButtonText, text);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// `tdm` and `rng` are kept as references and must outlive the window, while nick_ is a copy, so a
// later change of the session's user does not touch this game. BuildLayout() must come before
// Refresh(), which dereferences the buttons.
To_milion::To_milion(Tdm& tdm, Session& session, const TO_Variabs& variabs, Random& rng, QWidget* parent)
    : QWidget(parent),
      tdm_(tdm),
      rng_(rng),
      tests_(TickedTests(variabs)),
      byRules_(variabs.ByRules),
      nick_(session.CurrentNick),
      comments_(quiz::HostComments::Read(ProgramFolder() + QStringLiteral("kom.mln"))) {
  setObjectName(QStringLiteral("To_milion"));
  setWindowTitle(QStringLiteral("MILIONERZY"));
  if (nick_.isEmpty() || nick_ == kAnonymousNick) {
    userText_ = kAnonymousNick;
  } else {
    const UserRow u = tdm_.users().GetUserData(nick_);
    userText_ = UserText(nick_, u.Imie, u.Nazwisko);
  }
  // The studio's picture repeated over the whole window.
  const QPixmap background(ProgramFolder() + QStringLiteral("images/4.bmp"));
  if (!background.isNull()) {
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(background));
    setPalette(p);
    setAutoFillBackground(true);
  }
  recordsWindow_ = new To_record(tdm_, this);
  BuildLayout();
  Refresh();
}

// The header only declares QuizRecorder, and unique_ptr needs the complete type to delete it, so
// the destructor is defined here.
To_milion::~To_milion() = default;

int To_milion::attempt() const { return recorder_ ? recorder_->attempt() : 0; }

bool To_milion::animating() const {
  return slide_->isActive() || reveal_->isActive() || judge_->isActive() || halving_->isActive();
}

void To_milion::BuildLayout() {
  for (int h = 0; h < 3; ++h) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(kHelpNames[h]));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    helps_[At(h)] = b;
  }
  connect(helps_[0], &QToolButton::clicked, this, &To_milion::AskAudience);
  connect(helps_[1], &QToolButton::clicked, this, &To_milion::PhoneFriend);
  connect(helps_[2], &QToolButton::clicked, this, &To_milion::StartHalving);

  user_ = new QLabel(userText_, this);
  user_->setObjectName(QStringLiteral("user"));
  user_->setTextFormat(Qt::PlainText);
  QFont bold = user_->font();
  bold.setBold(true);
  user_->setFont(bold);
  user_->setContentsMargins(6, 0, 6, 0);
  Fill(user_, kBoxColour);
  testList_ = new QListWidget(this);
  testList_->setObjectName(QStringLiteral("tests"));
  testList_->addItems(tests_);
  testList_->setFocusPolicy(Qt::NoFocus);
  testList_->setSelectionMode(QAbstractItemView::NoSelection);
  Fill(testList_, kBoxColour);

  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("panel"));
  Fill(panel_, kPanelColour);
  emblem_ = new QLabel(panel_);
  emblem_->setObjectName(QStringLiteral("emblem"));
  emblem_->setAlignment(Qt::AlignCenter);
  question_ = new QLabel(panel_);
  question_->setObjectName(QStringLiteral("question"));
  question_->setTextFormat(Qt::PlainText);
  question_->setWordWrap(true);
  question_->setAlignment(Qt::AlignCenter);
  question_->setFrameShape(QFrame::Box);
  question_->setMargin(6);
  Fill(question_, kBoxColour);
  picture_ = Button(QStringLiteral("Rysunek"), "picture", panel_);
  Fill(picture_, kResignColour);  // not the panel's dark blue under black text
  picture_->hide();
  answers_ = new QWidget(panel_);
  answers_->setObjectName(QStringLiteral("answers"));
  Fill(answers_, kAnswersColour);
  for (int a = 0; a < quiz::kAnswers; ++a) {
    boxes_[At(a)] = new AnswerBox(a, answers_);
    boxes_[At(a)]->SetColour(kBoxColour);
    connect(boxes_[At(a)], &AnswerBox::chosen, this, &To_milion::Choose);
  }
  resign_ = Button(QStringLiteral("R E Z Y G N U J Ę"), "resign", answers_);
  Fill(resign_, kResignColour);
  // Fill() gave the disabled text the same black as the rest, so the grey has to be set after it.
  QPalette deaf = resign_->palette();  // greyed once it no longer reacts
  deaf.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  resign_->setPalette(deaf);
  resign_->setFont(bold);

  ladder_ = new QWidget(this);
  ladder_->setObjectName(QStringLiteral("ladder"));
  Fill(ladder_, kPanelColour);
  for (int r = 1; r <= quiz::kRungs; ++r) {
    auto* rung = new QLabel(quiz::RungCaption(r), ladder_);
    rung->setObjectName(QStringLiteral("rung%1").arg(r));
    rung->setAlignment(Qt::AlignCenter);
    rung->setFont(bold);
    const bool guaranteed = quiz::IsGuaranteedRung(r);
    Fill(rung, guaranteed ? kGuaranteedColour : kRungColour, guaranteed ? QColor(255, 255, 255) : QColor(0, 0, 0));
    rungs_[At(r - 1)] = rung;
  }
  pointer_ = new QLabel(ladder_);
  pointer_->setObjectName(QStringLiteral("pointer"));

  records_ = Button(QStringLiteral("Rekordy"), "records", this);
  end_ = Button(QStringLiteral("Zakończ"), "end", this);
  // Taking the first test is enough, since Refresh() enables this button only when there is
  // exactly one.
  connect(records_, &QPushButton::clicked, this,
          [this] { recordsWindow_->ShowFor(kind::kQuizShow, tests_.value(0)); });
  connect(end_, &QPushButton::clicked, this, &To_milion::CloseWindow);
  connect(resign_, &QPushButton::clicked, this, &To_milion::Resign);
  // game_ is used without a check: the button stays hidden until ShowQuestion(), which runs only
  // once the game exists.
  connect(picture_, &QPushButton::clicked, this, [this] {
    To_rys picture(tdm_, tdm_.dialogs(), game_->current().id, To_rys::kViewing, this);
    picture.exec();
  });
  setTabOrder(helps_[0], helps_[1]);
  setTabOrder(helps_[1], helps_[2]);
  setTabOrder(helps_[2], picture_);
  setTabOrder(picture_, boxes_[0]);
  setTabOrder(boxes_[0], boxes_[1]);
  setTabOrder(boxes_[1], boxes_[2]);
  setTabOrder(boxes_[2], boxes_[3]);
  setTabOrder(boxes_[3], resign_);
  setTabOrder(resign_, records_);
  setTabOrder(records_, end_);

  // Only the slide timer repeats, until it is stopped; the others fire once and are started again
  // for each further step.
  slide_ = new QTimer(this);
  connect(slide_, &QTimer::timeout, this, &To_milion::SlideStep);
  reveal_ = new QTimer(this);
  reveal_->setSingleShot(true);
  connect(reveal_, &QTimer::timeout, this, &To_milion::RevealNext);
  judge_ = new QTimer(this);
  judge_->setSingleShot(true);
  connect(judge_, &QTimer::timeout, this, &To_milion::Judge);
  halving_ = new QTimer(this);
  halving_->setSingleShot(true);
  connect(halving_, &QTimer::timeout, this, &To_milion::HalvingTick);
}

// The parts' places follow the window's size; the pictures' sizes were
// fixed by its width when the game started.
void To_milion::Relayout() {
  const int w = width(), h = height();
  const QPixmap icon = pictures_.Get(QString::fromLatin1(kHelpPictures[0]));
  // The first resize comes before Start() has loaded the pictures, so a default size serves until
  // then.
  const QSize iconSize = icon.isNull() ? QSize(56, 36) : icon.size();
  int x = kMargin;
  for (QToolButton* b : helps_) {
    b->setIconSize(iconSize);
    b->setGeometry(x, kMargin, iconSize.width() + 6, iconSize.height() + 6);
    x += iconSize.width() + 6 + kMargin;
  }
  // The top strip holds the taller of the help icons and the user line with the test list under
  // it. With an icon 36 high that is max(42, 52) + 16 = 68, which leaves the list 68 - 16 - 24 - 2
  // = 26 pixels.
  const int top = std::max(iconSize.height() + 6, 2 * kUserHeight + 4) + 2 * kMargin;
  const int whoWidth = std::clamp(w / 3, 160, 360);
  user_->setGeometry(w - kMargin - whoWidth, kMargin, whoWidth, kUserHeight);
  testList_->setGeometry(w - kMargin - whoWidth, kMargin + kUserHeight + 2, whoWidth, top - 2 * kMargin - kUserHeight - 2);

  const int buttonHeight = end_->sizeHint().height();
  const int buttonWidth = std::max({end_->sizeHint().width(), records_->sizeHint().width(), 90});
  const int buttonsTop = h - kMargin - buttonHeight;
  end_->setGeometry(w - kMargin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
  records_->setGeometry(w - 2 * kMargin - 2 * buttonWidth, buttonsTop, buttonWidth, buttonHeight);

  const int ladderWidth = std::clamp(w / 5, 170, 260);
  const int ladderX = w - kMargin - ladderWidth;
  const int ladderHeight = std::max(0, buttonsTop - kMargin - top);
  ladder_->setGeometry(ladderX, top, ladderWidth, ladderHeight);
  const QPixmap arrow = pictures_.Get(QStringLiteral("mln_arr"));
  const QSize arrowSize = arrow.isNull() ? QSize(20, 14) : arrow.size();
  const int pad = 6;
  const int rungX = pad + arrowSize.width() + 4;
  // A ladder 580 pixels high with 15 rungs gives (580 - 12 - 28) / 15 = 36 for each. Rung 15 then
  // starts at 6 and rung 1 at 6 + 14 * 38 = 538, so the ladder climbs from the bottom up.
  const int rungHeight = std::max(1, (ladderHeight - 2 * pad - (quiz::kRungs - 1) * kRungGap) / quiz::kRungs);
  for (int r = 1; r <= quiz::kRungs; ++r)
    rungs_[At(r - 1)]->setGeometry(rungX, pad + (quiz::kRungs - r) * (rungHeight + kRungGap),
                                   ladderWidth - rungX - pad, rungHeight);
  // The clamp keeps the index into rungs_ valid whatever level the game reports; before the game
  // the pointer is placed at rung 1 but hidden.
  const int current = game_ ? std::clamp(game_->level(), 1, quiz::kRungs) : 1;
  const QRect rung = rungs_[At(current - 1)]->geometry();
  pointer_->setGeometry(pad, rung.center().y() - arrowSize.height() / 2, arrowSize.width(), arrowSize.height());
  pointer_->setVisible(game_ != nullptr);

  panel_->setGeometry(kMargin, top, std::max(0, ladderX - 2 * kMargin), std::max(0, h - top - kMargin));
  const QPixmap emblem = pictures_.Get(QStringLiteral("mln_urb"));
  const int emblemSide = emblem.isNull() ? 64 : emblem.width();
  emblem_->setGeometry(kMargin, kMargin, emblemSide, emblemSide);
  picture_->setGeometry(kMargin, 2 * kMargin + emblemSide, emblemSide, buttonHeight);
  const int questionX = 2 * kMargin + emblemSide;
  const int questionHeight = std::max(emblemSide + kMargin + buttonHeight, panel_->height() * 2 / 5 - kMargin);
  question_->setGeometry(questionX, kMargin, std::max(0, panel_->width() - questionX - kMargin), questionHeight);
  // Has to come last, because it reads the new geometry of panel_ and question_.
  LayoutAnswers();
}

// slideWidth_ is negative once the area is fully open, and otherwise the number of pixels shown.
// The boxes are sized from the full width, not the shown one, so they keep their size and are cut
// off at the area's right edge until it is wide enough.
void To_milion::LayoutAnswers() {
  const int full = std::max(0, panel_->width() - 2 * kMargin);
  const int top = question_->geometry().bottom() + 1 + kMargin;
  const int height = std::max(0, panel_->height() - top - kMargin);
  const int shown = slideWidth_ < 0 ? full : std::min(slideWidth_, full);
  // Sliding in from the right: the area's left edge moves left and its parts with it.
  answers_->setGeometry(kMargin + full - shown, top, shown, height);
  const int resignHeight = resign_->sizeHint().height() + 6;
  const int boxWidth = std::max(0, (full - 3 * kGap) / 2);
  // The four gaps lie above, between and below the two rows of boxes and under the resignation
  // button.
  const int boxHeight = std::max(0, (height - resignHeight - 4 * kGap) / 2);
  QFont f = font();
  f.setPointSize(quiz::AnswerPointSize(boxHeight));
  question_->setFont(f);
  for (int a = 0; a < quiz::kAnswers; ++a) {
    const int column = a / 2, row = a % 2;  // A and B on the left, C and D on the right
    boxes_[At(a)]->setFont(f);
    boxes_[At(a)]->setGeometry(kGap + column * (boxWidth + kGap), kGap + row * (boxHeight + kGap), boxWidth, boxHeight);
  }
  const int resignWidth = std::min(std::max(0, full - 2 * kGap), 360);
  resign_->setGeometry((full - resignWidth) / 2, height - kGap - resignHeight, resignWidth, resignHeight);
}

// The picture set is chosen from the window's width at this moment and is not loaded again on a
// later resize. A non-empty result from Load() or too short a ladder closes the window before
// recorder_ and game_ exist, so game() stays null and nothing is recorded.
void To_milion::Start() {
  if (!pictures_.Load(quiz::PictureSizeDigit(width())).isEmpty()) {
    tdm_.dialogs().Inform2(QStringLiteral("Błąd uruchomienia modułu."), QStringLiteral("Program jest uszkodzony"));
    CloseWindow();
    return;
  }
  std::vector<quiz::Question> ladder = quiz::LoadLadder(tdm_, tests_, byRules_, rng_);
  if (ladder.size() < static_cast<std::size_t>(quiz::kRungs)) {
    quiz::TellTooFewQuestions(tdm_.dialogs());
    CloseWindow();
    return;
  }
  for (QuizGame::Help help : kHelps) ShowHelpIcon(help, false);
  emblem_->setPixmap(pictures_.Get(QStringLiteral("mln_urb")));
  pointer_->setPixmap(pictures_.Get(QStringLiteral("mln_arr")));
  recorder_ = std::make_unique<quiz::QuizRecorder>(tdm_, tdm_.dialogs(), tests_, nick_, !byRules_);
  game_ = std::make_unique<QuizGame>(std::move(ladder));
  ShowQuestion();
}

// Clears what the last question left: the answers are hidden again, and the colours of a choice or
// a halving go. The width is 0 before Relayout(), so the area starts closed. With answersOpen_
// false, Refresh() locks the helps and the boxes but leaves resignation open.
void To_milion::ShowQuestion() {
  const quiz::Question& q = game_->current();
  question_->setText(q.text);
  picture_->setVisible(q.picture);
  for (int a = 0; a < quiz::kAnswers; ++a) {
    boxes_[At(a)]->SetText(q.answers[At(a)]);
    boxes_[At(a)]->SetRevealed(false);
    boxes_[At(a)]->SetColour(kBoxColour);
  }
  answersOpen_ = false;
  revealed_ = 0;
  chosen_ = -1;
  slideWidth_ = 0;
  Relayout();  // the pointer goes to the question's rung
  slide_->start(IntervalMs(Interval::QuizSlide));
  Refresh();
}

// On a panel 616 wide the full width is 600: 35 steps reach 595, and the 36th, at 612, ends the
// slide. The width then becomes -1, so later resizes use the full width, and the first answer
// appears without a further delay.
void To_milion::SlideStep() {
  slideWidth_ += kSlideStep;
  if (slideWidth_ >= panel_->width() - 2 * kMargin) {
    slideWidth_ = -1;
    slide_->stop();
    LayoutAnswers();
    RevealNext();
    return;
  }
  LayoutAnswers();
}

// Shows one more answer per call. revealed_ must be below kAnswers on entry, which holds because
// the timer is started again only while answers remain.
void To_milion::RevealNext() {
  boxes_[At(revealed_++)]->SetRevealed(true);
  if (revealed_ < quiz::kAnswers) {
    reveal_->start(IntervalMs(Interval::QuizReveal));
  } else {
    answersOpen_ = true;
    Refresh();
  }
}

// Cuts short an entrance still under way when the user resigns. Both timers are stopped first, or
// a later RevealNext() would index past the last box.
void To_milion::RevealAll() {
  slide_->stop();
  reveal_->stop();
  slideWidth_ = -1;
  LayoutAnswers();
  for (AnswerBox* box : boxes_) box->SetRevealed(true);
  revealed_ = quiz::kAnswers;
}

// The confirmation appears only when the draw from 1 to 5 gives 1. A refusal leaves the state
// untouched, so another answer can still be picked.
void To_milion::Choose(int answer) {
  if (!boxes_[At(answer)]->clickable()) return;
  // Now and then the host makes sure.
  if (RandomInt(rng_, 1, 5) == 1 &&
      !HostDialog::Ask(pictures_.Get(QStringLiteral("mln_pr5")),
                       quiz::Confirmation(game_->HelpsLeft(), comments_, rng_), this))
    return;
  // The dialog's event loop may have let the window close, and the judging timer must not start
  // then.
  if (closing_) return;
  chosen_ = answer;
  // Set before Refresh(), so that answers, helps and resignation are locked until Judge() runs.
  // The green on the box means chosen, not yet correct.
  judging_ = true;
  boxes_[At(answer)]->SetColour(kRightColour);
  Refresh();
  judge_->start(IntervalMs(Interval::QuizJudging));
}

void To_milion::Judge() {
  judging_ = false;
  // Taken before Answer(), which moves the game on to the next question after a right answer.
  const int correct = game_->current().correct;
  const quiz::Judgement j = game_->Answer(chosen_);
  // Recorded before the host speaks, so closing the window during the comments does not lose the
  // result.
  recorder_->Record(j, QDate::currentDate());
  if (j.kind == quiz::Judgement::Kind::Right) {
    Tell(2, Comment(quiz::Comment::Right));
    if (!closing_) ShowQuestion();
    return;
  }
  // finalLevel is dereferenced unchecked in both branches and in Resign(), so the game has to set
  // it for each outcome that ends it.
  if (j.kind == quiz::Judgement::Kind::Won) {
    Tell(2, Comment(quiz::Comment::Right));
    Tell(4, Comment(quiz::Comment::Grade, quiz::GradeWord(*j.finalLevel)));
  } else {
    Tell(1, Comment(quiz::Comment::Wrong));
    Tell(4, Comment(quiz::Comment::Grade, quiz::GradeWord(*j.finalLevel)));
    // The colours change only after both comments, so until then the wrong choice stays green.
    boxes_[At(chosen_)]->SetColour(kWrongColour);
    boxes_[At(correct)]->SetColour(kRightColour);
  }
  EndGame();
}

void To_milion::Resign() {
  // Resigning is allowed while the answers are still sliding in, but not while a choice is being
  // judged or halving runs. The state is tested again after the dialog, because timers and closing
  // go on working while it is open.
  if (!game_ || game_->over() || judging_ || game_->halving()) return;
  if (!HostDialog::Ask(pictures_.Get(QStringLiteral("mln_pr5")),
                       quiz::Confirmation(game_->HelpsLeft(), comments_, rng_), this) ||
      closing_ || game_->over())
    return;
  const quiz::Judgement j = game_->Resign();
  recorder_->Record(j, QDate::currentDate());
  RevealAll();
  Refresh();
  Tell(3, Comment(quiz::Comment::Resigned));
  Tell(4, Comment(quiz::Comment::Grade, quiz::GradeWord(*j.finalLevel)));
  boxes_[At(game_->current().correct)]->SetColour(kRightColour);
  EndGame();
}

// The help is spent in the game before its dialog opens, so Refresh() can lock the button at once;
// the used picture follows when the dialog closes. PhoneFriend() works the same way.
void To_milion::AskAudience() {
  if (!game_ || !game_->Available(QuizGame::Help::Audience)) return;
  const quiz::AudienceVotes votes = game_->UseAudience(rng_);
  Refresh();
  AudienceDialog dialog(game_->current().text, votes, this);
  dialog.exec();
  ShowHelpIcon(QuizGame::Help::Audience, true);
}

void To_milion::PhoneFriend() {
  if (!game_ || !game_->Available(QuizGame::Help::Friend)) return;
  const quiz::FriendAdvice advice = game_->UseFriend(rng_);
  Refresh();
  FriendDialog dialog(pictures_.Get(QStringLiteral("mln_fr%1").arg(advice.portrait)), advice, this);
  dialog.exec();
  ShowHelpIcon(QuizGame::Help::Friend, true);
}

void To_milion::StartHalving() {
  if (!game_ || !game_->StartHalving()) return;
  ShowHelpIcon(QuizGame::Help::Halving, true);
  Refresh();
  halving_->start(ScaledMs(quiz::kHalvingFirstMs));
}

void To_milion::HalvingTick() {
  // `pair` is a bit mask of the answers kept in their normal colour: with the bits of answers 0
  // and 3 set, boxes 0 and 3 stay pale while 1 and 2 turn red. Each tick repaints all the boxes,
  // so the pair can change until the last one.
  const quiz::HalvingTick tick = game_->Halve(rng_);
  for (int a = 0; a < quiz::kAnswers; ++a)
    boxes_[At(a)]->SetColour((tick.pair & quiz::Bit(a)) != 0 ? kBoxColour : kWrongColour);
  if (tick.last) {
    Refresh();
  } else {
    halving_->start(ScaledMs(tick.nextMs));
  }
}

void To_milion::EndGame() {
  StopTimers();
  answersOpen_ = false;
  Refresh();
}

// What reacts: the helps and the answers once every answer is shown and
// nothing is being judged or halved; resignation while the game runs; after
// the end only "Rekordy" and "Zakończ".
void To_milion::Refresh() {
  // game_ is null before the start; the order of the tests here, and `free` standing first below,
  // keep it from being dereferenced then.
  const bool running = game_ && !game_->over() && !closing_;
  const bool free = running && !judging_ && !game_->halving();
  for (int h = 0; h < 3; ++h) helps_[At(h)]->setEnabled(free && answersOpen_ && game_->Available(kHelps[h]));
  resign_->setEnabled(free);
  for (int a = 0; a < quiz::kAnswers; ++a) boxes_[At(a)]->SetClickable(free && answersOpen_ && game_->Shown(a));
  records_->setEnabled(tests_.size() == 1);
}

void To_milion::ShowHelpIcon(QuizGame::Help help, bool used) {
  const QString name = QString::fromLatin1(kHelpPictures[At(help)]);
  const QPixmap pixmap = used ? pictures_.Used(name) : pictures_.Get(name);
  // A help not yet used keeps its colours while it cannot be clicked.
  QIcon icon;
  icon.addPixmap(pixmap, QIcon::Normal);
  icon.addPixmap(pixmap, QIcon::Disabled);
  helps_[At(help)]->setIcon(icon);
}

// `host` picks the picture: 1 for a wrong answer, 2 for a right one, 3 for a resignation, 4 for
// the grade. Once the window is closing the remaining lines are dropped, so callers can put two in
// a row without checking.
void To_milion::Tell(int host, const quiz::HostLines& lines) {
  if (closing_) return;
  HostDialog::Tell(pictures_.Get(QStringLiteral("mln_pr%1").arg(host)), lines, this);
}

quiz::HostLines To_milion::Comment(quiz::Comment kind, const QString& second) {
  return {comments_.Pick(kind, rng_), second};
}

void To_milion::StopTimers() {
  for (QTimer* t : {slide_, reveal_, judge_, halving_}) t->stop();
}

void To_milion::CloseWindow() {
  // Inside the frame the surrounding subwindow is closed, which in turn closes this widget, so
  // closeEvent() runs either way.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  } else {
    close();
  }
}

void To_milion::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The game starts at the size the first show leaves the window (maximised in the frame).
  if (!started_) {
    started_ = true;
    // The zero delay lets the pending events of showing run first. With `this` as context the call
    // is dropped if the window is deleted before.
    QTimer::singleShot(0, this, &To_milion::Start);
  }
}

void To_milion::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void To_milion::keyPressEvent(QKeyEvent* event) {
  // Escape closes without asking and passes no judgement to the recorder, so it is not the same as
  // resigning.
  if (event->key() == Qt::Key_Escape) {
    CloseWindow();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Closing ends the game where it stands: nothing more is stored and no
// timer fires into the closed window.
void To_milion::closeEvent(QCloseEvent* event) {
  closing_ = true;
  StopTimers();
  recordsWindow_->close();
  event->accept();
}

void OpenQuizShowWindow(Frame& frame) {
  WaitGuard wait(frame.dialogParent());
  frame.session().CurrentKind = kind::kQuizShow;
  auto* window = new To_milion(frame.tdm(), frame.session(), frame.variabs(), ProcessRandom());
  QMdiSubWindow* sub = frame.OpenSolvingWindow(window);
  // No close box: the window ends through "Zakończ".
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Has to follow setWindowFlags(), which hides a widget. This show brings on showEvent() and with
  // it Start().
  sub->showMaximized();
}

}  // namespace orbik
