#include "solving/ui/to_standard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/setting_keys.h"
#include "app/timing.h"
#include "app/ui/buttons.h"
#include "app/ui/fonts.h"
#include "app/ui/to_main.h"
#include "app/ui/to_wait.h"
#include "app/variabs.h"
#include "authoring/ui/to_rys.h"
#include "solving/ui/to_record.h"
#include "solving/ui/to_wynik.h"
#include "solving/ui/value_label.h"
#include "store/tdm.h"

namespace orbik {
namespace {

// Palette entries (1-based) of this window.
constexpr int kQuestionBoxColour = 2;  // RGB 192, 220, 192
constexpr int kHighlightColour = 3;    // RGB 255, 255, 0: the current question's lines
constexpr int kAnswerAreaColour = 4;   // RGB 255, 251, 240: the answers and the question list
constexpr int kAnsweredColour = 6;     // RGB 0, 0, 255
constexpr int kCorrectColour = 8;      // RGB 0, 146, 64: answered right, in the review

constexpr double kWrapRunning = 0.693;  // of the list's width, while the test runs
constexpr double kWrapReview = 0.77;    // in the review, whose lines carry no marks
constexpr double kLineHeight = 1.4;     // of the text's height
constexpr int kRowGap = 8;              // added to the answer box's height per row
constexpr int kTestsShown = 4;          // the list of tests scrolls beyond this

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

void SetBackground(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

To_standard::To_standard(Tdm& tdm, const TO_Variabs& variabs, Random& rng, QWidget* parent)
    : QWidget(parent),
      tdm_(tdm),
      kind_(tdm.CurrentKind == kind::kMultiple ? kind::kMultiple : kind::kSingle),
      ticked_(TickedTests(variabs)),
      byRules_(variabs.ByRules),
      nick_(tdm.CurrentNick),
      attempt_(tdm, kind_,
               DrawQuestions(LoadDrawTests(tdm, ticked_), variabs.ByRules, variabs.ByTests, rng),
               variabs.ShuffleAnswers, rng),
      fontChooser_(ChooseFontProfile),
      clock_(new QTimer(this)) {
  setObjectName(QStringLiteral("To_standard"));
  setWindowTitle(kind_ == kind::kMultiple ? QStringLiteral("TEST WIELOKROTNEGO WYBORU")
                                          : QStringLiteral("TEST JEDNOKROTNEGO WYBORU"));
  result_ = new To_wynik(this);
  recordsWindow_ = new To_record(tdm_, this);
  limit_ = TimeLimitOf(tdm_, ticked_, byRules_);

  if (nick_ == kAnonymousNick || nick_.isEmpty()) {
    userText_ = kAnonymousNick;
  } else {
    const UserRow u = tdm_.GetUserData(nick_);
    userText_ = UserText(nick_, u.Imie, u.Nazwisko);
  }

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

QColor To_standard::Colour(int entry) const { return ToQColor(tdm_.palette[static_cast<std::size_t>(entry - 1)], palette()); }

void To_standard::BuildLayout() {
  auto* layout = new QVBoxLayout(this);

  // Who, what, how far, and the time.
  auto* header = new QHBoxLayout;
  user_ = ValueLabel("user", this);
  user_->setText(userText_);
  tests_ = new QListWidget(this);
  tests_->setObjectName(QStringLiteral("tests"));
  tests_->setSelectionMode(QAbstractItemView::NoSelection);
  tests_->setFocusPolicy(Qt::NoFocus);
  tests_->addItems(ticked_);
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

  answerArea_ = new QScrollArea(this);
  answerArea_->setObjectName(QStringLiteral("answers"));
  answerArea_->setWidgetResizable(true);
  answerArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  answerRows_ = new QWidget;
  SetBackground(answerRows_, QPalette::Window, Colour(kAnswerAreaColour));
  answerLayout_ = new QVBoxLayout(answerRows_);
  answerLayout_->setContentsMargins(0, 0, 0, 0);
  answerLayout_->setSpacing(0);
  answerArea_->setWidget(answerRows_);
  answerArea_->viewport()->installEventFilter(this);
  right->addWidget(answerArea_);
  hint_ = new QLabel(QStringLiteral("Przesuń pasek przewijania żeby zobaczyć wszystkie odpowiedzi"), this);
  hint_->setObjectName(QStringLiteral("hint"));
  hint_->setVisible(false);
  right->addWidget(hint_);
  right->addStretch();
  middle->addLayout(right, 3);
  layout->addLayout(middle, 1);

  // Moving about, and the window's commands.
  auto* bottom = new QHBoxLayout;
  first_ = Button(QStringLiteral("Pierwszy"), "first", this);
  previous_ = Button(QStringLiteral("Poprzedni"), "previous", this);
  positionLabel_ = ValueLabel("position", this);
  positionLabel_->setAlignment(Qt::AlignCenter);
  positionLabel_->setMinimumWidth(70);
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

  records_->setEnabled(ticked_.size() == 1);

  connect(first_, &QPushButton::clicked, this, [this] { ShowPosition(1); });
  connect(previous_, &QPushButton::clicked, this, [this] { ShowPosition(position_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowPosition(position_ + 1); });
  connect(last_, &QPushButton::clicked, this, [this] { ShowPosition(attempt_.size()); });
  connect(spinUp_, &QToolButton::clicked, this, [this] { ShowPosition(position_ + 1); });
  connect(spinDown_, &QToolButton::clicked, this, [this] { ShowPosition(position_ - 1); });
  connect(picture_, &QPushButton::clicked, this, [this] {
    if (position_ == 0) return;
    To_rys picture(tdm_, tdm_.dialogs(), attempt_.question(position_ - 1).id, To_rys::kViewing, this);
    picture.exec();
  });
  connect(fontButton_, &QPushButton::clicked, this, &To_standard::ChooseFont);
  connect(records_, &QPushButton::clicked, this, [this] {
    if (ticked_.size() == 1) recordsWindow_->ShowFor(kind_, ticked_.first());
  });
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
  const ClockReading r = ReadClock(limit_, 0);
  bar1_->setMaximum(std::max(1, r.bar1Max));
  bar2_->setMaximum(std::max(1, r.bar2Max));
  bar1_->setValue(0);
  bar2_->setValue(0);
  remaining_->setText(HoursMinutes(r.remainingMinutes));
  percent_->setText(QStringLiteral("0 %"));
}

void To_standard::StartClock() {
  startMs_ = ClockMs();
  if (limit_ > 0) clock_->start(IntervalMs(Interval::SolvingClock));
}

void To_standard::Tick() {
  if (!running_ || limit_ <= 0) return;
  const qint64 elapsed = (ClockMs() - startMs_) / 1000;
  if (elapsed <= 0) return;
  const ClockReading r = ReadClock(limit_, elapsed);
  remaining_->setText(HoursMinutes(r.remainingMinutes));
  bar1_->setValue(r.bar1);
  bar2_->setValue(r.bar2);
  percent_->setText(QString::number(r.percent) + QStringLiteral(" %"));
  if (r.ended) Finish();
}

void To_standard::ApplyFont() {
  const QFont f = ToQFont(font_);
  const QColor colour = ToQColor(font_.colour, palette());
  question_->setFont(f);
  QPalette p = question_->palette();
  p.setColor(QPalette::Text, colour);
  question_->setPalette(p);
  for (QLabel* box : answerBoxes_) {
    box->setFont(f);
    QPalette bp = box->palette();
    bp.setColor(QPalette::WindowText, colour);
    box->setPalette(bp);
  }
  if (position_ > 0) ShowAnswers();
}

void To_standard::ChooseFont() {
  const std::optional<FontProfile> chosen = fontChooser_(this, font_);
  if (!chosen) return;
  font_ = *chosen;
  SaveFontProfile(kProfileRozwStand, font_);
  ApplyFont();
}

void To_standard::RebuildList() {
  list_->clear();
  const int width = list_->viewport()->width();
  listWidth_ = width;
  const QFontMetrics fm = list_->fontMetrics();
  const int wrap = static_cast<int>(width * (reviewing_ ? kWrapReview : kWrapRunning));
  const int height = static_cast<int>(std::lround(fm.height() * kLineHeight));
  const auto measure = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
  for (int i = 0; i < attempt_.size(); ++i) {
    const QString prefix = QString::number(i + 1) + QStringLiteral(" - ");
    QString indent;
    while (fm.horizontalAdvance(indent) < fm.horizontalAdvance(prefix)) indent += u' ';
    for (const QString& line :
         WrapAtSpaces(prefix + CollapseControls(attempt_.question(i).text), wrap, measure, indent)) {
      auto* item = new QListWidgetItem(line, list_);
      item->setData(kPositionRole, i + 1);
      item->setSizeHint(QSize(0, height));
    }
  }
  ColourList();
}

void To_standard::ColourList() {
  const QColor plain = list_->palette().color(QPalette::Text);
  for (int r = 0; r < list_->count(); ++r) {
    QListWidgetItem* item = list_->item(r);
    const int pos = item->data(kPositionRole).toInt();
    const bool current = pos == position_;
    item->setBackground(current ? QBrush(Colour(kHighlightColour)) : QBrush());
    QColor text = plain;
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
  if (n == 0) {
    position_ = 0;
  } else {
    position_ = std::clamp(position, 1, n);
  }
  question_->setPlainText(position_ > 0 ? attempt_.question(position_ - 1).text : QString());
  picture_->setEnabled(position_ > 0 && attempt_.question(position_ - 1).picture);
  positionLabel_->setText(QString::number(position_) + u'/' + QString::number(n));
  ShowAnswers();
  UpdateNavigation();
  ColourList();
  for (int r = 0; r < list_->count(); ++r)
    if (list_->item(r)->data(kPositionRole).toInt() == position_) {
      list_->scrollToItem(list_->item(r));
      break;
    }
}

void To_standard::ShowAnswers() {
  // The rows are made again for every question: a question has as many as it
  // has answers.
  for (QAbstractButton* b : markButtons_) b->disconnect(this);
  markButtons_.clear();
  correctButtons_.clear();
  answerBoxes_.clear();
  // The buttons leave the group as their rows go. The group itself stays:
  // this runs while the window is being shown (a resize of the list), when
  // deleting one of the window's own children would pull it from under the
  // loop that shows them.
  while (QLayoutItem* item = answerLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) delete w;
    delete item;
  }
  if (position_ == 0) {
    answerArea_->setMaximumHeight(2 * answerArea_->frameWidth());
    UpdateHint();
    return;
  }

  const StandardQuestion& q = attempt_.question(position_ - 1);
  const QFont f = ToQFont(font_);
  const QColor colour = ToQColor(font_.colour, palette());
  const int boxHeight = QFontMetrics(f).height() * 2 + 6;
  if (kind_ == kind::kSingle && !singleGroup_) {
    singleGroup_ = new QButtonGroup(this);
    singleGroup_->setExclusive(true);
  }
  const int k = static_cast<int>(q.answers.size());
  for (int place = 0; place < k; ++place) {
    auto* row = new QWidget(answerRows_);
    row->setFixedHeight(boxHeight + kRowGap);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(4, kRowGap / 2, 4, kRowGap / 2);
    QAbstractButton* mark;
    QAbstractButton* correct;
    if (kind_ == kind::kSingle) {
      auto* r = new QRadioButton(row);
      auto* c = new QRadioButton(row);
      r->setAutoExclusive(false);
      c->setAutoExclusive(false);
      singleGroup_->addButton(r);
      mark = r;
      correct = c;
    } else {
      mark = new QCheckBox(row);
      correct = new QCheckBox(row);
    }
    mark->setObjectName(QStringLiteral("mark%1").arg(place + 1));
    correct->setObjectName(QStringLiteral("correct%1").arg(place + 1));
    mark->setChecked(q.marks[static_cast<std::size_t>(place)]);
    mark->setEnabled(running_);
    correct->setChecked(q.correct[static_cast<std::size_t>(place)]);
    correct->setEnabled(false);
    correct->setVisible(reviewing_);
    auto* box = new QLabel(q.answers[place], row);
    box->setObjectName(QStringLiteral("answer%1").arg(place + 1));
    box->setTextFormat(Qt::PlainText);
    box->setWordWrap(true);
    box->setFixedHeight(boxHeight);
    box->setFont(f);
    QPalette bp = box->palette();
    bp.setColor(QPalette::WindowText, colour);
    box->setPalette(bp);
    h->addWidget(mark);
    h->addWidget(correct);
    h->addWidget(box, 1);
    answerLayout_->addWidget(row);
    row->show();  // at once, not when the event loop next runs: the hint below measures it
    markButtons_.push_back(mark);
    correctButtons_.push_back(correct);
    answerBoxes_.push_back(box);
    connect(mark, &QAbstractButton::clicked, this, [this, place](bool on) { Answer(place, on); });
  }
  // The area shrinks to its rows; beyond the space there is, it scrolls.
  answerArea_->setMaximumHeight(k * (boxHeight + kRowGap) + 2 * answerArea_->frameWidth());
  if (QLayout* l = layout()) l->activate();
  UpdateHint();
}

void To_standard::UpdateHint() {
  const int needed = answerRows_->sizeHint().height();
  const bool scrolls = position_ > 0 && needed > answerArea_->viewport()->height() && answerArea_->isVisible();
  hint_->setVisible(scrolls);
}

void To_standard::Answer(int place, bool on) {
  if (position_ == 0) return;
  const int index = position_ - 1;
  if (running_ && attempt_.Mark(index, place, on)) {
    UpdateCounters();
    ColourList();
  }
  // The buttons follow the marks: a single choice clears the others, and
  // after the end nothing changes them.
  const AnswerSet& marks = attempt_.question(index).marks;
  for (std::size_t i = 0; i < markButtons_.size() && i < marks.size(); ++i) markButtons_[i]->setChecked(marks[i]);
}

void To_standard::UpdateCounters() {
  total_->setText(QString::number(attempt_.size()));
  answered_->setText(QString::number(attempt_.answered()));
  left_->setText(QString::number(attempt_.size() - attempt_.answered()));
}

void To_standard::UpdateNavigation() {
  const int n = attempt_.size();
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
  if (!running_) return;
  clock_->stop();
  running_ = false;
  for (QAbstractButton* b : markButtons_) b->setEnabled(false);
  const Score s = attempt_.Result();
  const QString grade = tdm_.GradeFor(ticked_.isEmpty() ? QString() : ticked_.first(), s.percent);
  result_->Fill(userText_, s.scored, s.possible, grade);
  if (StoresAttempt(ticked_, nick_)) storedNr_ = StoreAttempt(tdm_, nick_, attempt_, !byRules_, QDate::currentDate());
  if (result_->Run() == To_wynik::Choice::Review) {
    StartReview();
  } else {
    CloseWindow();
  }
}

void To_standard::StartReview() {
  reviewing_ = true;
  RebuildList();
  ShowPosition(1);
}

void To_standard::CloseWindow() {
  closing_ = true;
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
  recordsWindow_->close();
  event->accept();
}

bool To_standard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && answerLayout_) {
    if (watched == list_->viewport() && list_->viewport()->width() != listWidth_) {
      RebuildList();
      ShowPosition(position_);
    } else if (watched == answerArea_->viewport()) {
      UpdateHint();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OpenStandardWindow(To_main& main, int kind) {
  WaitGuard wait(&main);
  main.tdm().CurrentKind = kind;
  auto* window = new To_standard(main.tdm(), main.variabs(), ProcessRandom());
  QMdiSubWindow* sub = main.OpenSolvingWindow(window);
  // No close box: the window ends only through its own buttons.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  sub->showMaximized();
}

}  // namespace orbik
