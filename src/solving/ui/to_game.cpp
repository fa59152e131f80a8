/*
 * Runs a board game as a small state machine on the GUI thread. Throw starts the die timer,
 * DieTick ends the tumble and starts the step timer, StepTick walks the pawn and then calls Ask,
 * and after the answer the same step timer moves the pawn again until EndTurn. phase_ says which
 * stage is on, and the buttons are usable between turns. BoardView paints straight from the game
 * object that To_game changes, so a change needs just an update(). Dialogs run nested event loops
 * in which the window may be closed, so the code after them checks closing_ before it goes on.
 */
#include "solving/ui/to_game.h"

#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/dialogs.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "base/store_result.h"
#include "base/timing.h"
#include "base/variabs.h"
#include "solving/drawing.h"
#include "solving/ui/board_pixmaps.h"
#include "solving/ui/game_die.h"
#include "solving/ui/to_gamedialogs.h"
#include "solving/ui/to_newgame.h"
#include "solving/ui/to_record.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_wait.h"

namespace orbik {
namespace {

const QColor kBackground(250, 251, 245);
const QColor kEmptySeatText(128, 128, 128);
const QColor kTurnMarker(255, 204, 0);
const QString kNoPlayer = QStringLiteral("<brak gracza>");
constexpr int kSideWidth = 250;

// Window colours the labels and the game window, Base the inside of the list. Child widgets would
// not paint the Window colour without autoFillBackground.
void SetColours(QWidget* w, const QColor& background, const QColor& text = Qt::black) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::WindowText, text);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QPixmap BoardPicture(int number) {
  QPixmap picture = BoardPixmap(board::BoardPictureFile(number));
  return picture.isNull() ? BoardPixmap(board::BoardPictureFile(1)) : picture;
}

}  // namespace

BoardView::BoardView(const board::BoardGame& game, QWidget* parent) : QWidget(parent), game_(game) {
  setObjectName(QStringLiteral("board"));
  setMinimumSize(400, 320);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BoardView::SetBoard(const QPixmap& picture) {
  board_ = picture;
  update();
}

QRect BoardView::BoardRect() const {
  // The picture's own proportions, as large as the widget allows.
  const QSize own = board_.isNull() ? QSize(1000, 800) : board_.size();
  // A 1000x800 picture in a 600x320 widget is limited by the height and becomes 400x320. It stands
  // at the top left, so the spare 200 pixels lie to its right.
  const QSize fitted = own.scaled(size(), Qt::KeepAspectRatio);
  return {QPoint(0, 0), fitted};
}

// Null pixmaps are cached too, so a missing file is looked up once and not at every repaint. The
// reference points into the hash and may dangle after the next insertion, so use it before asking
// for another pawn.
const QPixmap& BoardView::Pawn(const QString& name, int digit) {
  const QString file = name + QString::number(digit) + QStringLiteral(".bmp");
  auto it = pawns_.find(file);
  if (it == pawns_.end()) it = pawns_.insert(file, BoardPixmap(file));
  return *it;
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect area = BoardRect();
  if (!board_.isNull()) p.drawPixmap(area, board_);
  // The size digit follows the width of the top-level window, not of this widget; PawnRect then
  // fits the chosen picture to the board's drawn width.
  const int digit = board::PictureSizeDigit(window()->width());
  p.setRenderHint(QPainter::Antialiasing);
  for (const board::PawnPicture& picture : board::PawnPictures(game_)) {
    const QRect r = board::PawnRect(picture, area.width(), area.topLeft());
    const QPixmap& pawn = Pawn(picture.name, digit);
    if (!pawn.isNull()) {
      p.drawPixmap(r, pawn);
      continue;
    }
    // No picture: a disc in each pawn's colour, stacked.
    const int side = r.width();
    p.setPen(Qt::black);
    for (int i = 0; i < picture.pawns(); ++i) {
      p.setBrush(PawnRowColour(picture.colours[static_cast<std::size_t>(i)]));
      // Each further disc stands half a side higher. With a side of 20 the tops are 20, 30 and 40
      // pixels above r.bottom().
      p.drawEllipse(QRect(r.left(), r.bottom() - side - i * side / 2, side, side));
    }
  }
}

To_game::To_game(Frame& frame, Random& rng, QWidget* parent)
    : QWidget(parent), frame_(frame), frameWindow_(frame.dialogParent()), tdm_(frame.tdm()), rng_(rng) {
  setObjectName(QStringLiteral("To_game"));
  setWindowTitle(QStringLiteral("GRA"));
  SetColours(this, kBackground);
  const TO_Variabs& variabs = frame.variabs();
  tests_ = TickedTests(variabs);
  wholeTest_ = !variabs.ByRules;
  game_ = board::BoardGame(board::LoadBoardQuestions(
      tdm_, DrawQuestions(LoadDrawTests(tdm_, tests_), variabs.ByRules, variabs.ByTests, rng_)));
  recordsWindow_ = new To_record(tdm_, this);

  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  thumbnail_ = new QLabel(this);
  thumbnail_->setObjectName(QStringLiteral("thumbnail"));
  boardName_ = new QLabel(this);
  boardName_->setObjectName(QStringLiteral("boardName"));
  QFont bold = boardName_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  boardName_->setFont(bold);
  top->addWidget(thumbnail_);
  top->addWidget(boardName_);
  top->addStretch();
  left->addLayout(top);
  // The view keeps a reference to game_, so game_ has to outlive its painting and must be changed
  // in place.
  view_ = new BoardView(game_, this);
  left->addWidget(view_, 1);
  layout->addLayout(left, 1);

  auto* side = new QVBoxLayout;
  testList_ = new QListWidget(this);
  testList_->setObjectName(QStringLiteral("tests"));
  testList_->addItems(tests_);
  testList_->setFocusPolicy(Qt::NoFocus);
  testList_->setSelectionMode(QAbstractItemView::NoSelection);
  testList_->setMaximumHeight(testList_->fontMetrics().lineSpacing() * 5 + 8);
  SetColours(testList_, kBackground);
  side->addWidget(testList_);
  newGame_ = Button(QStringLiteral("Nowa gra"), "newGame", this);
  side->addWidget(newGame_);
  for (int s = 0; s < board::kSeats; ++s) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    auto* marker = new QLabel(this);
    marker->setObjectName(QStringLiteral("marker%1").arg(s + 1));
    marker->setFixedWidth(14);
    auto* seat = new QLabel(this);
    seat->setObjectName(QStringLiteral("seat%1").arg(s + 1));
    seat->setTextFormat(Qt::PlainText);
    seat->setContentsMargins(6, 4, 6, 4);
    markers_[static_cast<std::size_t>(s)] = marker;
    seatRows_[static_cast<std::size_t>(s)] = seat;
    row->addWidget(marker);
    row->addWidget(seat, 1);
    side->addLayout(row);
  }
  die_ = new GameDie(this);
  side->addWidget(die_, 0, Qt::AlignHCenter);
  throw_ = Button(QStringLiteral("Rzut"), "throw", this);
  side->addWidget(throw_);
  side->addStretch();
  records_ = Button(QStringLiteral("Rekordy"), "records", this);
  // Records belong to one test, so a game over several ticked tests has none to show.
  records_->setEnabled(tests_.size() == 1);
  end_ = Button(QStringLiteral("Zakończ"), "end", this);
  side->addWidget(records_);
  side->addWidget(end_);
  auto* sideWidget = new QWidget(this);
  sideWidget->setLayout(side);
  sideWidget->setFixedWidth(kSideWidth);
  layout->addWidget(sideWidget);

  dieTimer_ = new QTimer(this);
  stepTimer_ = new QTimer(this);
  connect(dieTimer_, &QTimer::timeout, this, &To_game::DieTick);
  connect(stepTimer_, &QTimer::timeout, this, &To_game::StepTick);
  connect(newGame_, &QPushButton::clicked, this, &To_game::NewGame);
  connect(throw_, &QPushButton::clicked, this, &To_game::Throw);
  connect(records_, &QPushButton::clicked, this, [this] {
    if (tests_.size() == 1) recordsWindow_->ShowFor(kind::kBoardGame, tests_.first());
  });
  connect(end_, &QPushButton::clicked, this, &To_game::CloseWindow);

  if (frameWindow_) {
    // metaObject() is virtual and answers for a base class once the frame's own destructor has
    // run, so eventFilter can compare against this value to recognise a frame being destroyed.
    frameClass_ = frameWindow_->metaObject();
    frameWindow_->installEventFilter(this);
  }

  board_ = Read(keys::kPlansza);
  ShowBoard();
  game_.Reset();
  ShowSeats();
  die_->ShowIdle();
  throw_->setEnabled(false);
}

To_game::~To_game() = default;

void To_game::ShowBoard() {
  const QPixmap thumbnail = BoardPixmap(board::BoardThumbnailFile(board_));
  thumbnail_->setPixmap(thumbnail);
  boardName_->setText(board::BoardCaption(board_));
  view_->SetBoard(BoardPicture(board_));
}

void To_game::ShowSeats() {
  for (int s = 1; s <= board::kSeats; ++s) {
    QLabel* row = seatRows_[static_cast<std::size_t>(s - 1)];
    if (s <= game_.seats()) {
      row->setText(game_.player(s).name);
      SetColours(row, PawnRowColour(game_.player(s).colour));
    } else {
      row->setText(kNoPlayer);
      SetColours(row, PawnRowColour(board::kNoColour), kEmptySeatText);
    }
    const bool turn = game_.seats() > 0 && s == game_.current();
    SetColours(markers_[static_cast<std::size_t>(s - 1)], turn ? kTurnMarker : kBackground);
  }
  view_->update();
}

// The throw also needs a running game. With none running, SetWaiting(true) enables "Nowa gra" and
// "Zakończ" but leaves "Rzut" off.
void To_game::SetWaiting(bool waiting) {
  throw_->setEnabled(waiting && game_.running());
  end_->setEnabled(waiting);
  newGame_->setEnabled(waiting);
}

void To_game::NewGame() {
  if (phase_ != Phase::Waiting) return;
  board::Slots players;
  {
    To_NewGame setup(frame_, this);
    // exec() runs its own event loop, in which the frame can be hidden and Interrupt called;
    // closing_ then stops a new game from being seated.
    if (setup.exec() != QDialog::Accepted || closing_) return;
    players = setup.players();
  }
  board_ = Read(keys::kPlansza);
  ShowBoard();
  // Ids run parallel to players; 0 stays for an empty slot and for a player who is not stored.
  std::array<qint64, board::kSeats> users{};
  for (std::size_t k = 0; k < players.size(); ++k)
    if (players[k].IsPlayer() && players[k].stored) users[k] = tdm_.users().GetUserId(players[k].name);
  game_.Seat(players, users);
  // Taken once per game, as the answers of all its turns are stored under this number.
  game_.SetAttemptNr(board::NewGameAttemptNr(tdm_));
  ShowSeats();
  die_->ShowFace(1);
  SetWaiting(true);
}

void To_game::Throw() {
  if (phase_ != Phase::Waiting || !game_.running()) return;
  // Locked before the turn starts so that no second throw or new game can cut in. If StartTurn
  // refuses, ShowEnd unlocks the buttons again.
  SetWaiting(false);
  if (!game_.StartTurn()) {
    ShowEnd();
    return;
  }
  phase_ = Phase::Tumbling;
  dieTurns_ = 0;
  die_->StartTumbling();
  dieTimer_->start(IntervalMs(Interval::DieTurn));
}

void To_game::DieTick() {
  die_->Turn(rng_);
  ++dieTurns_;
  // The length of the roll is counted in ticks, not read from a clock. Were the intervals 100 and
  // 1000 ms, nine ticks would give 900 and go on, and the tenth would end the roll.
  if (dieTurns_ * IntervalMs(Interval::DieTurn) < IntervalMs(Interval::DieRoll)) return;
  dieTimer_->stop();
  // The face the tumble left on top is the number thrown; there is no separate draw that could
  // disagree with the picture.
  const int value = die_->TopFace();
  die_->ShowFace(value);
  game_.Throw(value);
  phase_ = Phase::Walking;
  stepTimer_->start(IntervalMs(Interval::PawnStep));
}

void To_game::StepTick() {
  // One timer serves both walks, and the phase decides which one takes a step. The step is
  // repainted even when it is the last.
  const bool more = phase_ == Phase::Walking ? game_.Advance() : game_.Move();
  view_->update();
  if (more) return;
  // Must stop before Ask: its dialogs process events, and a timer still running would tick into
  // the Asking phase and call Move before the answer is known.
  stepTimer_->stop();
  if (phase_ == Phase::Walking) {
    Ask();
  } else {
    EndTurn();
  }
}

void To_game::Ask() {
  phase_ = Phase::Asking;
  // The window may be deleted while a dialog is open. alive is tested first because reading
  // closing_ would already touch the deleted object.
  const QPointer<To_game> alive(this);
  bool hint = false;
  {
    To_gamehint choice(this);
    choice.exec();
    if (!alive || closing_) return;
    hint = choice.hint();
  }
  // A copy, because the id and the answer are still needed after game_.Answer has changed the
  // game.
  const board::BoardQuestion question = game_.question();
  QString typed;
  {
    To_gamequestion window(tdm_, question.id, question.answer,
                           hint ? board::HintPositions(question.answer, rng_) : std::vector<int>{}, this);
    window.exec();  // "Anuluj" submits the cells as OK does
    if (!alive || closing_) return;
    typed = window.Typed();
  }
  const bool right = game_.Answer(typed, hint);
  const board::Player& player = game_.player(game_.current());
  ReportStoreFailure(frame_.dialogs(), board::StoreAnswer(tdm_, player, game_.attemptNr(), question.id, right,
                                                          wholeTest_, QDate::currentDate()));
  if (!right)
    frame_.dialogs().Inform2(QStringLiteral("Poprawna odpowiedź brzmi:"), u'"' + question.answer + u'"',
                             QStringLiteral("ODPOWIEDŹ"));
  // Checked again after the messages, since restarting the step timer for a closed window would
  // let the interrupted game run on.
  if (!alive || closing_) return;
  phase_ = Phase::Moving;
  stepTimer_->start(IntervalMs(Interval::PawnStep));
}

void To_game::EndTurn() {
  game_.EndTurn();
  phase_ = Phase::Waiting;
  ShowSeats();
  // The seats are redrawn first, so the marker already shows the state after the turn when the end
  // window opens.
  if (game_.over()) {
    ShowEnd();
    return;
  }
  SetWaiting(true);
}

// Reached from EndTurn when the game is over and from Throw when no turn can start. Either way the
// phase returns to Waiting, so "Nowa gra" works afterwards.
void To_game::ShowEnd() {
  phase_ = Phase::Waiting;
  QList<EndRow> rows;
  const std::vector<int> ranking = game_.Ranking();
  // With several tests ticked, the grades still follow the first one; value(0) yields an empty
  // name if the list is empty.
  const QString firstTest = tests_.value(0);
  for (std::size_t i = 0; i < ranking.size(); ++i) {
    const board::Player& p = game_.player(ranking[i]);
    // The place is the position in the ranking, so equal players still get different numbers. A
    // leader named Ola with 7 right and 2 wrong gives "1.Ola" and "7/2".
    rows.append({p.colour, QString::number(i + 1) + u'.' + p.name,
                 QString::number(p.right) + u'/' + QString::number(p.wrong),
                 FormatGeneral(p.rightPoints, 15) + u'/' + FormatGeneral(p.wrongPoints, 15),
                 tdm_.results().GradeFor(firstTest, p.Percent())});
  }
  const QPointer<To_game> alive(this);
  To_gameend window(game_.reason() == board::EndReason::OutOfQuestions, rows, this);
  window.exec();
  if (!alive || closing_) return;
  SetWaiting(true);
}

void To_game::CloseWindow() {
  // Inside the frame the subwindow has to be closed, which passes the close on to this widget;
  // closing the widget alone would not close its surrounding window.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->close();
  } else {
    close();
  }
}

// "Zakończ", the close box and the end of the program end a running game
// alike: the timers stop, the players are told and the game's rows go.
void To_game::Interrupt() {
  // Set before the message below, whose event loop could otherwise bring closeEvent or eventFilter
  // back in here. The timers stop first for the same reason: no tick may move the game while the
  // message is open.
  closing_ = true;
  dieTimer_->stop();
  stepTimer_->stop();
  if (game_.running()) {
    frame_.dialogs().Inform2(QStringLiteral("Gra przerwana."), QStringLiteral("Wynik nie będzie rejestrowany."),
                             QStringLiteral("GRA"));
    ReportStoreFailure(frame_.dialogs(), board::DeleteGameRows(tdm_, game_));
  }
  recordsWindow_->close();
}

void To_game::closeEvent(QCloseEvent* event) {
  // Interrupt may already have run through eventFilter; the flag keeps the message and the
  // deletion from happening twice.
  if (!closing_) Interrupt();
  event->accept();
}

// The frame hidden by its closing (not by minimising) ends the program. A
// frame already being destroyed (its own class gone) can no longer be asked
// anything.
bool To_game::eventFilter(QObject* watched, QEvent* event) {
  // A spontaneous hide comes from the window system, not from the program, and is ignored.
  if (watched == frameWindow_ && event->type() == QEvent::Hide && !event->spontaneous() && !closing_ &&
      !frameWindow_->isMinimized() && frameWindow_->metaObject() == frameClass_)
    Interrupt();
  return QWidget::eventFilter(watched, event);
}

// Escape does what "Zakończ" does, when it may.
void To_game::keyPressEvent(QKeyEvent* event) {
  // "Zakończ" is disabled during a turn, so Escape does nothing to the game until the turn is
  // over.
  if (event->key() == Qt::Key_Escape && end_->isEnabled()) {
    CloseWindow();
    return;
  }
  QWidget::keyPressEvent(event);
}

void OpenBoardGameWindow(Frame& frame) {
  QMdiSubWindow* sub = nullptr;
  {
    // The inner scope ends the wait before the window is shown, so it covers loading the questions
    // and building the window. CurrentKind is set before the game window is constructed.
    WaitGuard wait(frame.dialogParent());
    frame.session().CurrentKind = kind::kBoardGame;
    sub = frame.OpenSolvingWindow(new To_game(frame, ProcessRandom()));
  }
  sub->showMaximized();
}

}  // namespace orbik
