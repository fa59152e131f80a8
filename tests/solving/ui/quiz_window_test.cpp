// The quiz show window played as a student plays it: answers clicked once
// they have slid in and appeared, the helps used, the host's dialogs
// answered, the stored rows and the records table, resignation, the checks
// at the start, and "Milionerzy" opening the window in the frame.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/timing.h"
#include "base/variabs.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "choice/ui/typing_pause.h"
#include "solving/quiz_comments.h"
#include "solving/ui/milion_parts.h"
#include "solving/ui/to_milion.h"
#include "solving/ui/to_record.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"

namespace orbik::test {
namespace {

using quiz::Comment;

// The ordinary background of an answer box. The same colour serves as the text colour until an
// answer is revealed, which is what makes it unreadable while it slides in.
const QColor kBox(252, 251, 225);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// Runs the event loop in slices of up to 5 ms until `done` holds or `ms` has passed. The window's
// timers and the Player's poll run off that loop, so a plain sleep would leave the game standing
// still.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
  // Asked once more, so that a condition fulfilled in the very last slice still counts as reached.
  return done();
}

// Answers the game's dialogs as they come: the host's with OK or "TAK" ("NIE"
// while `refuse` lasts), the audience's and the friend's with OK; keeps what
// each of them showed.
class Player {
 public:
  struct Host {
    QString first, second;
    // True when the dialog had a "yes" button, which makes it a confirmation; Told() filters on
    // this.
    bool question;
  };
  std::vector<Host> host;
  std::vector<QStringList> charts;   // the chart's title, then its labels
  std::vector<QString> friends;      // the letter named
  // How many of the coming confirmations get "NIE". Each refusal takes one off, and at 0 the
  // answer is "TAK" again.
  int refuse = 0;

  // The timer keeps firing inside the nested event loop of a modal dialog. That lets a click which
  // opens a dialog come back to the test with the dialog already answered.
  Player() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
    poll_.start(1);
  }
  // The host's lines after the confirmations.
  std::vector<Host> Told() const {
    std::vector<Host> out;
    for (const Host& h : host)
      if (!h.question) out.push_back(h);
    return out;
  }

 private:
  // Handles at most one dialog per tick, the active modal one. Modal windows of other types are
  // left alone.
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (auto* h = qobject_cast<HostDialog*>(modal)) {
      EXPECT_EQ(h->windowTitle(), QStringLiteral("MILIONERZY"));
      EXPECT_FALSE(Find<QLabel>(h, "picture")->pixmap().isNull());
      // Looked up with findChildren because a missing "yes" is a normal outcome here: it marks a
      // dialog that merely tells something.
      const bool question = !h->findChildren<QPushButton*>(QStringLiteral("yes")).isEmpty();
      // Recorded before the button is clicked, so the entry is already there when the closing
      // dialog lets the test go on.
      host.push_back({Find<QLabel>(h, "first")->text(), Find<QLabel>(h, "second")->text(), question});
      // With refuse at 1 the first confirmation gets "no" and the count drops to 0; the next one
      // gets "yes". Lines without a question take "ok" and leave the count as it is.
      const char* button = !question ? "ok" : refuse > 0 ? "no" : "yes";
      if (question && refuse > 0) --refuse;
      QTest::mouseClick(Find<QPushButton>(h, button), Qt::LeftButton);
    } else if (auto* a = qobject_cast<AudienceDialog*>(modal)) {
      EXPECT_EQ(a->windowTitle(), QStringLiteral("PUBLICZNOŚĆ"));
      auto* chart = Find<AudienceChart>(a, "chart");
      // Index 0 is the title, so the label of answer `a` stands at a + 1.
      charts.push_back(QStringList{chart->title()} + chart->Labels());
      QTest::mouseClick(Find<QPushButton>(a, "ok"), Qt::LeftButton);
    } else if (auto* f = qobject_cast<FriendDialog*>(modal)) {
      EXPECT_EQ(f->windowTitle(), QStringLiteral("PRZYJACIEL"));
      EXPECT_FALSE(Find<QLabel>(f, "portrait")->pixmap().isNull());
      EXPECT_FALSE(Find<QLabel>(f, "phrase")->text().isEmpty());
      friends.push_back(Find<QLabel>(f, "letter")->text());
      QTest::mouseClick(Find<QPushButton>(f, "ok"), Qt::LeftButton);
    }
  }
  QTimer poll_;
};

class QuizWindow : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    // The speed is state outside the fixture, so TearDown has to put it back to 1 or later tests
    // would inherit it.
    SetTimeSpeed(200);
    // The host's lines are read here apart from the window. A test can then check which set a
    // spoken line belongs to without knowing which line was drawn.
    comments = quiz::HostComments::Read(program() + QStringLiteral("kom.mln"));
  }
  void TearDown() override {
    SetTimeSpeed(1);
    // Only the last test changes this interval. Resetting it here covers the case where a failed
    // ASSERT leaves that test early.
    SetIntervalMs(Interval::QuizJudging, 0);
    AdminFixture::TearDown();
  }
  // A quiz test of `count` questions, levels 1..5 in turn by threes ("P1"
  // .. "P15"), question k with its correct answer at (k - 1) % 4.
  qint64 Quiz(const QString& name, int count = 15, int level = 0) {
    const qint64 t = AddTest(name, kind::kQuizShow);
    for (int k = 1; k <= count; ++k) {
      // With `level` 0 the level follows from k: (k - 1) / 3 + 1 gives 1 for questions 1 to 3, 2
      // for 4 to 6 and 5 for 13 to 15. A positive `level` applies to the whole test.
      const qint64 q = tdm.questions()
                           .InsertQuestion(t, level > 0 ? level : (k - 1) / 3 + 1, name + QStringLiteral(" P%1").arg(k), 1, k)
                           .value;
      for (int a = 0; a < 4; ++a)
        EXPECT_TRUE(tdm.questions().InsertAnswer(a + 1, q, a == (k - 1) % 4, QStringLiteral("odpowiedź %1").arg(a + 1)).ok());
    }
    return t;
  }
  // Sets what the window's constructor is handed, so it has to run before a To_milion is made. The
  // old selection is wiped first; the tests keep the order of the list, which decides the order of
  // questions of equal level.
  void Select(const QStringList& tests, const QString& nick) {
    variabs = {};
    for (const QString& t : tests) variabs.NTest << TO_Variabs::Entry{t, true};
    variabs.ByRules = false;
    session.CurrentNick = nick;
    session.CurrentKind = kind::kQuizShow;
  }
  static AnswerBox* Box(const To_milion& w, int a) { return Find<AnswerBox>(w, QStringLiteral("answer") + quiz::Letter(a)); }
  // One clickable box is enough, so this also holds after 50:50, when two are left. It is false
  // while the answers slide in and once the game is over.
  static bool Open(const To_milion& w) {
    for (int a = 0; a < 4; ++a)
      if (Box(w, a)->clickable()) return true;
    return false;
  }
  // Clicks answer `a` once the answers can be chosen; waits for its judgement.
  static void Click(To_milion& w, int a) {
    // A failed ASSERT in this helper leaves the helper alone; the calling test runs on with its
    // next line.
    ASSERT_TRUE(WaitFor([&] { return Open(w); }));
    // Taken before the click, because a right answer is recognised by the level rising above it. A
    // wrong answer leaves the level and ends the game, hence the two conditions below.
    const int level = w.game()->level();
    QTest::mouseClick(Box(w, a), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return w.game()->over() || w.game()->level() > level; }));
  }
  static void ClickRight(To_milion& w) {
    // Click waits as well, but its argument is worked out before it is entered. Without this wait
    // `correct` could be read before the question is ready to be answered.
    ASSERT_TRUE(WaitFor([&] { return Open(w); }));
    Click(w, w.game()->current().correct);
  }
  static void Press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // A help icon as the student sees it: every pixel that is drawn has no green and no blue.
  static bool RedOnly(const QToolButton* help) {
    // ARGB32 gives the colour channels unmultiplied by alpha, so half-transparent edge pixels are
    // judged by their real colour.
    const QImage icon = help->icon().pixmap(help->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    // Keeps a fully transparent icon from passing as red: with no pixel drawn the result is false.
    bool drawn = false;
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        const QRgb p = icon.pixel(x, y);
        if (qAlpha(p) == 0) continue;
        drawn = true;
        if (qGreen(p) != 0 || qBlue(p) != 0) return false;
      }
    }
    return drawn;
  }
  QStringList StoredRows() {
    QStringList rows;
    // The date column is left out, so the expected rows need no date. Ordering by ID gives the
    // rows in the order of their IDs, which the tests compare with the order of judging.
    Stmt& s = tdm.db().Query("SELECT Nr, Uzytk, Pytanie, Odpowiedz, Cross, TR FROM Wyniki ORDER BY ID");
    while (s.Next()) {
      QStringList r;
      for (int c = 0; c < 6; ++c) r << s.Text(c);
      rows << r.join(u'|');
    }
    s.Reset();
    return rows;
  }
  // Gives 0 when no question has this text. Quiz starts each text with the test's name, so "A P1"
  // and "B P1" stay distinct when two tests are stored.
  qint64 QuestionId(const QString& text) {
    Stmt& s = tdm.db().Query("SELECT ID_Pytania FROM Pytania WHERE Tresc = :t");
    s.Bind(":t", text);
    // The id is copied out before the reset, while the statement still stands on its row.
    const qint64 id = s.Next() ? s.Int(0) : 0;
    s.Reset();
    return id;
  }
  // The records table's lower grid (the test's own) as "Lp.|Nick|Wynik" lines.
  static QStringList TestRecords(const To_milion& w) {
    auto* records = w.findChild<To_record*>();
    EXPECT_TRUE(records && records->isVisible());
    auto* grid = Find<QTableWidget>(records, "testGrid");
    QStringList out;
    // Rows without an item in the first column are skipped, so the result holds filled records and
    // can be compared as a whole list.
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->item(r, 0)) out << grid->item(r, 0)->text() + u'|' + grid->item(r, 1)->text() + u'|' + grid->item(r, 2)->text();
    return out;
  }

  TO_Variabs variabs;
  // A fixed seed, so that each test starts from the same random state on every run.
  Random rng{7};
  quiz::HostComments comments;
};

TEST_F(QuizWindow, AGameWithItsHelpsEndsOnAWrongAnswerAtLevelFour) {
  const qint64 test = Quiz(QStringLiteral("Historia"));
  const qint64 ala = AddUserWithPassword(QStringLiteral("ala"), QString(), QStringLiteral("2b"), QStringLiteral("Nowak"),
                                         QStringLiteral("Alicja"));
  // An earlier attempt numbered 41 makes the coming game attempt 42. Its row also stands first in
  // the table, which is why the comparison of stored rows further down starts at mid(1).
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 41, true, QDate::currentDate(), {{1, true, -1}}).ok());
  QFile drawing(program() + QStringLiteral("images/mln_urb1.bmp"));
  ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
  ASSERT_TRUE(tdm.questions().SetPicture(QuestionId(QStringLiteral("Historia P1")), drawing.readAll()).ok());
  Select({QStringLiteral("Historia")}, QStringLiteral("ala"));
  Player player;
  To_milion w(tdm, session, variabs, rng);
  w.resize(1000, 600);
  ASSERT_TRUE(ShowActive(&w));
  // The game is not there as soon as the window is shown; game() stays null until the start has
  // gone through.
  ASSERT_TRUE(WaitFor([&] { return w.game() != nullptr; }));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("MILIONERZY"));
  // Which set of pictures is used depends on the window's size: at 1000 x 600 and 900 x 600 it is
  // 2, at 800 x 600 it is 1.
  EXPECT_EQ(w.pictures().digit(), 2);
  EXPECT_EQ(w.attempt(), 42);
  EXPECT_EQ(Find<QLabel>(w, "user")->text(), QStringLiteral("ala (Alicja Nowak)"));
  EXPECT_EQ(Find<QListWidget>(w, "tests")->item(0)->text(), QStringLiteral("Historia"));
  EXPECT_TRUE(Find<QPushButton>(w, "records")->isEnabled());
  EXPECT_EQ(Find<QPushButton>(w, "resign")->text(), QStringLiteral("R E Z Y G N U J Ę"));
  // The ladder: grade words bottom to top, the guaranteed rungs red with white text.
  const auto* rung3 = Find<QLabel>(w, "rung3");
  const auto* rung4 = Find<QLabel>(w, "rung4");
  EXPECT_EQ(rung3->text(), QStringLiteral("dopuszczajacy"));
  EXPECT_EQ(rung3->palette().color(QPalette::Window), QColor(207, 0, 0));
  EXPECT_EQ(rung3->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(rung4->palette().color(QPalette::Window), QColor(148, 202, 94));
  EXPECT_EQ(Find<QLabel>(w, "rung15")->text(), QStringLiteral("celujący"));
  EXPECT_LT(Find<QLabel>(w, "rung15")->y(), Find<QLabel>(w, "rung1")->y());
  // The point tested lies 2 pixels inside the rung's left edge at the height of the pointer's
  // centre. Only the height decides, wherever the pointer stands sideways.
  const auto pointerAt = [&w](int rung) {
    return Find<QLabel>(w, QStringLiteral("rung%1").arg(rung))->geometry().contains(
        QPoint(Find<QLabel>(w, QStringLiteral("rung%1").arg(rung))->x() + 2, Find<QLabel>(w, "pointer")->geometry().center().y()));
  };
  EXPECT_TRUE(pointerAt(1));

  // The answers slide in unreadable; once all four are shown they can be chosen.
  EXPECT_EQ(Find<QLabel>(w, "question")->text(), QStringLiteral("Historia P1"));
  // The first question has a picture: "Rysunek" shows, its caption readable.
  const auto* drawingButton = Find<QPushButton>(w, "picture");
  EXPECT_TRUE(drawingButton->isVisible());
  // Lightness runs from 0 to 255, so the caption must differ from its button by at least half the
  // scale.
  EXPECT_GE(std::abs(drawingButton->palette().color(QPalette::Button).lightness() -
                     drawingButton->palette().color(QPalette::ButtonText).lightness()),
            128);
  // This and the checks down to the help button have to come before the next wait, since they
  // catch the state in which the answers are still moving.
  EXPECT_FALSE(Open(w));
  EXPECT_FALSE(Box(w, 3)->revealed());
  EXPECT_EQ(Box(w, 3)->textColour(), kBox);
  // The slide shows in the width of the answers' container: narrower than the panel less 16 pixels
  // at first, exactly that once the answers can be chosen.
  EXPECT_LT(Find<QWidget>(w, "answers")->width(), Find<QWidget>(w, "panel")->width() - 16);
  EXPECT_FALSE(Find<QToolButton>(w, "audience")->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return Open(w); }));
  EXPECT_EQ(Find<QWidget>(w, "answers")->width(), Find<QWidget>(w, "panel")->width() - 16);
  for (int a = 0; a < 4; ++a) {
    EXPECT_EQ(Box(w, a)->textColour(), QColor(0, 0, 0));
    EXPECT_EQ(Box(w, a)->text(), QStringLiteral("odpowiedź %1").arg(a + 1));
  }
  EXPECT_LT(Box(w, 0)->x(), Box(w, 2)->x());  // A left of C, above B
  EXPECT_LT(Box(w, 0)->y(), Box(w, 1)->y());
  EXPECT_FALSE(RedOnly(Find<QToolButton>(w, "audience")));
  ClickRight(w);
  EXPECT_EQ(w.game()->level(), 2);
  EXPECT_TRUE(pointerAt(2));
  EXPECT_FALSE(drawingButton->isVisible());
  // Fatal on purpose: back() on an empty vector in the next line would be undefined.
  ASSERT_FALSE(player.Told().empty());
  EXPECT_TRUE(comments.Of(Comment::Right).contains(player.Told().back().first));

  // The audience at level 2: the chart titled with the question, its four
  // values summing to 100; the icon then in its red channel only.
  ASSERT_TRUE(WaitFor([&] { return Open(w); }));
  // The click comes back after the Player has closed the audience's dialog, so the chart can be
  // read at once without waiting.
  Press(Find<QToolButton>(w, "audience"));
  ASSERT_EQ(player.charts.size(), 1u);
  EXPECT_EQ(player.charts[0][0], QStringLiteral("Historia P2"));
  int sum = 0;
  for (int a = 0; a < 4; ++a) {
    const QString label = player.charts[0][a + 1];
    EXPECT_TRUE(label.startsWith(QString(quiz::Letter(a)) + u' ')) << label.toStdString();
    // A label is the letter, a space, the number and one closing character. mid(2) drops the first
    // two characters and chopped(1) the last, leaving the digits for toInt.
    sum += label.mid(2).chopped(1).toInt();
  }
  EXPECT_EQ(sum, 100);
  EXPECT_TRUE(RedOnly(Find<QToolButton>(w, "audience")));
  EXPECT_FALSE(Find<QToolButton>(w, "audience")->isEnabled());
  ClickRight(w);

  // 50:50 at level 3: two answers stay, the correct one among them, the
  // others red and deaf; the friend then names one of the two.
  ASSERT_TRUE(WaitFor([&] { return Open(w); }));
  Press(Find<QToolButton>(w, "halving"));
  // Unlike the audience, 50:50 runs on after the click has returned, so the locked buttons can be
  // seen here before the wait for its end.
  EXPECT_FALSE(Find<QPushButton>(w, "resign")->isEnabled());  // nothing else while it runs
  ASSERT_TRUE(WaitFor([&] { return !w.game()->halving(); }));
  const int correct = w.game()->current().correct;
  QList<int> shown;
  for (int a = 0; a < 4; ++a) {
    if (Box(w, a)->clickable()) {
      shown << a;
      EXPECT_EQ(Box(w, a)->colour(), kBox);
    } else {
      EXPECT_EQ(Box(w, a)->colour(), kRed);
    }
  }
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown.contains(correct));
  EXPECT_TRUE(RedOnly(Find<QToolButton>(w, "halving")));
  Press(Find<QToolButton>(w, "friend"));
  ASSERT_EQ(player.friends.size(), 1u);
  // The letter turned back into an index: 'C' - 'A' is 2, which has to be among the two boxes
  // left.
  EXPECT_TRUE(shown.contains(player.friends[0].at(0).unicode() - u'A')) << player.friends[0].toStdString();
  // A removed answer does not react.
  int removed = 0;
  while (shown.contains(removed)) ++removed;
  // Clicked directly and not through Click, which would wait for a judgement that must not come.
  // The short wait after it gives a wrongly accepted click time to show.
  QTest::mouseClick(Box(w, removed), Qt::LeftButton);
  Wait(20);
  EXPECT_EQ(w.game()->level(), 3);
  ClickRight(w);
  for (int a = 0; a < 4; ++a) EXPECT_EQ(Box(w, a)->colour(), kBox) << a;  // the next question shows all four

  // Wrong at level 4: the guaranteed level 3, "dopuszczający".
  ASSERT_EQ(w.game()->level(), 4);
  const int right4 = w.game()->current().correct;
  // Two places on, wrapping round, is never the correct answer: for 3 it is (3 + 2) % 4 = 1.
  const int wrong4 = (right4 + 2) % 4;
  // The end adds exactly two lines to these: the comment on the wrong answer, then the grade,
  // whose name stands in the second label.
  const std::size_t toldBefore = player.Told().size();
  Click(w, wrong4);
  ASSERT_TRUE(w.game()->over());
  const std::vector<Player::Host> told = player.Told();
  ASSERT_EQ(told.size(), toldBefore + 2);
  EXPECT_TRUE(comments.Of(Comment::Wrong).contains(told[told.size() - 2].first));
  EXPECT_TRUE(told[told.size() - 2].second.isEmpty());
  EXPECT_TRUE(comments.Of(Comment::Grade).contains(told.back().first));
  EXPECT_EQ(told.back().second, QStringLiteral("dopuszczający"));
  EXPECT_EQ(Box(w, wrong4)->colour(), kRed);
  EXPECT_EQ(Box(w, right4)->colour(), kGreen);
  for (const char* name : {"audience", "friend", "halving"}) EXPECT_FALSE(Find<QToolButton>(w, name)->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(w, "resign")->isEnabled());
  EXPECT_FALSE(Open(w));
  EXPECT_FALSE(w.animating());
  for (const Player::Host& h : player.host) {
    if (h.question) {
      // A confirmation draws from its own set of comments, or else begins with the reminder "Masz
      // jeszcze".
      EXPECT_TRUE(comments.Of(Comment::Confirm).contains(h.first) || h.first.startsWith(QStringLiteral("Masz jeszcze")));
    }
  }

  // The rows: one per question as judged, then the summary under the test.
  const QString u = QString::number(ala);
  // The expected row of one judged question: attempt, user, question id, then 1 or 0 for right or
  // wrong, and the two fixed last columns.
  const auto row = [&](int k, bool right) {
    return QStringLiteral("42|%1|%2|%3|-1.0|1").arg(u).arg(QuestionId(QStringLiteral("Historia P%1").arg(k))).arg(right);
  };
  // The summary row carries the test's id where the others have the question's. Question 5 has no
  // row, because the game ended on the fourth.
  EXPECT_EQ(StoredRows().mid(1), (QStringList{row(1, true), row(2, true), row(3, true), row(4, false),
                                              QStringLiteral("42|%1|%2|1|-13.0|1").arg(u).arg(test)}));
  Press(Find<QPushButton>(w, "records"));
  EXPECT_EQ(TestRecords(w), QStringList{QStringLiteral("  1|ala|   dop")});
  EXPECT_TRUE(Find<QPushButton>(w, "end")->isEnabled());
  Press(Find<QPushButton>(w, "end"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.findChild<To_record*>()->isVisible());
}

TEST_F(QuizWindow, FifteenRightAnswersWinTheTopRung) {
  const qint64 test = Quiz(QStringLiteral("Geografia"));
  const qint64 ola = AddUser(QStringLiteral("ola"));
  Select({QStringLiteral("Geografia")}, QStringLiteral("ola"));
  Player player;
  To_milion w(tdm, session, variabs, rng);
  w.resize(900, 600);
  ASSERT_TRUE(ShowActive(&w));
  ASSERT_TRUE(WaitFor([&] { return w.game() != nullptr; }));
  EXPECT_EQ(w.pictures().digit(), 2);
  const int nr = w.attempt();
  QStringList expected;
  // The questions come in order of level, so question k stands at rung k. Text and pointer are
  // checked before the click, which moves both on.
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(Find<QLabel>(w, "question")->text(), QStringLiteral("Geografia P%1").arg(k));
    const QRect pointer = Find<QLabel>(w, "pointer")->geometry();
    const QRect rung = Find<QLabel>(w, QStringLiteral("rung%1").arg(k))->geometry();
    EXPECT_TRUE(pointer.center().y() >= rung.top() && pointer.center().y() <= rung.bottom()) << k;
    ClickRight(w);
    expected << QStringLiteral("%1|%2|%3|1|-1.0|1").arg(nr).arg(ola).arg(QuestionId(QStringLiteral("Geografia P%1").arg(k)));
  }
  ASSERT_TRUE(w.game()->over());
  // One past the top rung: the fifteenth right answer raises the level like the others and ends
  // the game as well.
  EXPECT_EQ(w.game()->level(), 16);
  EXPECT_EQ(player.Told().back().second, QStringLiteral("celujący"));
  EXPECT_TRUE(comments.Of(Comment::Grade).contains(player.Told().back().first));
  expected << QStringLiteral("%1|%2|%3|1|-26.0|1").arg(nr).arg(ola).arg(test);
  EXPECT_EQ(StoredRows(), expected);
  EXPECT_EQ(tdm.results().GetAttemptScore(ola, nr).Ocena, QStringLiteral("cel"));
  Press(Find<QPushButton>(w, "records"));
  EXPECT_EQ(TestRecords(w), QStringList{QStringLiteral("  1|ola|   cel")});
}

TEST_F(QuizWindow, OverSeveralTestsTheGameStoresNothingAndResigningIsAskedFirst) {
  // Ten and six questions of level 1: the first fifteen in the tests' order.
  Quiz(QStringLiteral("A"), 10, 1);
  // Ten questions of A and the first five of B make the fifteen; the sixth of B is left over.
  Quiz(QStringLiteral("B"), 6, 1);
  AddUser(QStringLiteral("ola"));
  Select({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("ola"));
  Player player;
  To_milion w(tdm, session, variabs, rng);
  w.resize(800, 600);
  ASSERT_TRUE(ShowActive(&w));
  ASSERT_TRUE(WaitFor([&] { return w.game() != nullptr; }));
  EXPECT_EQ(w.pictures().digit(), 1);
  EXPECT_FALSE(Find<QPushButton>(w, "records")->isEnabled());
  EXPECT_EQ(Find<QListWidget>(w, "tests")->count(), 2);
  // Ten right answers use up A and lead to level 11, whose question is the first of B.
  for (int k = 0; k < 10; ++k) ClickRight(w);
  EXPECT_EQ(Find<QLabel>(w, "question")->text(), QStringLiteral("B P1"));

  // "NIE" plays on; "TAK" ends one level below with the correct answer green.
  ASSERT_TRUE(WaitFor([&] { return Open(w); }));
  // Only the next confirmation is refused, so the second press of "resign" below goes through.
  player.refuse = 1;
  const std::size_t asked = player.host.size();
  Press(Find<QPushButton>(w, "resign"));
  ASSERT_EQ(player.host.size(), asked + 1);
  EXPECT_TRUE(player.host.back().question);
  EXPECT_FALSE(w.game()->over());
  EXPECT_TRUE(Open(w));
  const std::size_t toldBefore = player.Told().size();
  Press(Find<QPushButton>(w, "resign"));
  ASSERT_TRUE(w.game()->over());
  const std::vector<Player::Host> told = player.Told();
  ASSERT_EQ(told.size(), toldBefore + 2);
  EXPECT_TRUE(comments.Of(Comment::Resigned).contains(told[told.size() - 2].first));
  // Resigning at level 11 earns the rung below it, the tenth.
  EXPECT_EQ(told.back().second, QStringLiteral("+dobry"));  // resigned at level 11
  EXPECT_FALSE(Open(w));
  EXPECT_EQ(Box(w, w.game()->current().correct)->colour(), kGreen);
  // Ten answers by a named user were judged and still no row exists, neither for a question nor a
  // summary.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 0);
}

// An answer may be up to 255 characters long. Its box keeps the size the
// window's height gives it and the text takes a smaller font until it fits.
TEST(QuizAnswerBox, ALongAnswerGetsASmallerFontUntilItFitsItsBox) {
  const QString shortText = QStringLiteral("Wisła");
  const QString longText = QStringLiteral(
      "dziesięciu chłopców, ponieważ czternastu to chłopcy, a czterech z nich gra w piłkę nożną po lekcjach w "
      "szkolnej drużynie");
  // The doubled text is cut at 255 characters, the longest an answer may be.
  const QString longest = QString(longText + u' ' + longText).left(255);
  struct Case {
    QString text;
    QSize size;   // as the window makes the boxes at 800 x 600 and at 1280 x 800
    int point;    // the size the box height gives
    bool smaller; // whether the text needs a smaller font
  } cases[] = {
      {shortText, {275, 95}, 13, false},
      {longText, {420, 150}, 16, false},
      {longText, {275, 95}, 13, true},
      {longest, {420, 150}, 16, true},
  };
  // Measures the text wrapped to the room's width. The width is compared too, because a single
  // word longer than the line cannot be wrapped and would stick out sideways.
  const auto fits = [](const QFont& f, const QRect& room, const QString& text) {
    const QRect needed = QFontMetrics(f).boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    return needed.height() <= room.height() && needed.width() <= room.width();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(20).toStdString() + " " + std::to_string(c.size.width()));
    AnswerBox box(0, nullptr);
    QFont f = box.font();
    f.setPointSize(c.point);
    box.setFont(f);
    box.resize(c.size);
    box.SetText(c.text);
    // Checks the premise of the case with the font as it was set: the text fits at this size
    // exactly when no smaller font is expected. The two lines after it test the box itself.
    EXPECT_EQ(fits(f, box.textRect(), c.text), !c.smaller);
    EXPECT_EQ(box.textFont().pointSize() < c.point, c.smaller);
    EXPECT_TRUE(fits(box.textFont(), box.textRect(), c.text));
  }
}

TEST_F(QuizWindow, TheGameDoesNotStartWithoutItsPicturesOrFifteenPlayableQuestions) {
  Quiz(QStringLiteral("Historia"));
  Select({QStringLiteral("Historia")}, kAnonymousNick);
  {
    // Moves one picture of the set used at 1000 x 600 out of the program's folder; it is put back
    // at the end of this block for the window that follows.
    ASSERT_TRUE(QFile::rename(program() + QStringLiteral("images/mln_fr72.bmp"), root() + QStringLiteral("fr72.bmp")));
    To_milion w(tdm, session, variabs, rng);
    w.resize(1000, 600);
    ASSERT_TRUE(ShowActive(&w));
    // The window closes by itself when the start fails, so its disappearing is the sign to wait
    // for.
    ASSERT_TRUE(WaitFor([&] { return !w.isVisible(); }));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd uruchomienia modułu.|Program jest uszkodzony|"));
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("ORBIK"));
    EXPECT_EQ(w.game(), nullptr);
    // The same pictures of another size are all there.
    To_milion narrow(tdm, session, variabs, rng);
    // At this size another set is used, so the game starts although the file is still away.
    narrow.resize(700, 560);
    ASSERT_TRUE(ShowActive(&narrow));
    ASSERT_TRUE(WaitFor([&] { return narrow.game() != nullptr; }));
    ASSERT_TRUE(QFile::rename(root() + QStringLiteral("fr72.bmp"), program() + QStringLiteral("images/mln_fr72.bmp")));
  }
  // A question with two correct answers cannot be played: fourteen are left.
  const qint64 q = QuestionId(QStringLiteral("Historia P15"));
  // Question 15 has its correct answer at index (15 - 1) % 4 = 2, which is Nr 3. Marking Nr 1 as
  // well gives it two correct answers.
  ASSERT_TRUE(tdm.db().Exec(QStringLiteral("UPDATE Odpowiedzi SET Poprawna = 1 WHERE Pytanie = %1 AND Nr = 1").arg(q)));
  dialogs.messages.clear();
  To_milion w(tdm, session, variabs, rng);
  w.resize(1000, 600);
  ASSERT_TRUE(ShowActive(&w));
  ASSERT_TRUE(WaitFor([&] { return !w.isVisible(); }));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Wybrane testy|nie zawierają w sumie 15 pytań|"));
  EXPECT_EQ(w.game(), nullptr);
}

TEST_F(QuizWindow, MilionerzyOpensTheGameInTheFrameAndClosingItMidGameStoresNothingMore) {
  TypingPause::SetInterval(5);
  Quiz(QStringLiteral("Historia"));
  const qint64 ala = AddUser(QStringLiteral("ala"));
  TO_Variabs frameVariabs;
  To_main frame(tdm, dialogs, frameVariabs);
  StartSession(frame.session());
  WireCommands(frame);
  frame.PlaceOnScreen();
  frame.show();
  ASSERT_LE(frame.width(), 800);
  // Set up before the menu entry is triggered, since trigger() does not return until the dialogs
  // are done. The handler for the login is set inside the first one, as that dialog comes second.
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    QTest::mouseClick(Find<QPushButton>(c, "ok"), Qt::LeftButton);
    WhenModal<To_log>([](To_log* l) {
      l->ChooseNick(QStringLiteral("ala"));
      QTest::mouseClick(Find<QPushButton>(l, "ok"), Qt::LeftButton);
    });
  });
  ASSERT_TRUE(MenuEntry(frame, QStringLiteral("M1_5"))->isEnabled());
  EXPECT_EQ(MenuEntry(frame, QStringLiteral("M1_5"))->text(), QStringLiteral("Milionerzy"));
  MenuEntry(frame, QStringLiteral("M1_5"))->trigger();
  auto* mdi = Find<QMdiArea>(frame, "mdi");
  ASSERT_EQ(mdi->subWindowList().size(), 1);
  // QPointers turn null when their objects are deleted, which is how the end of the test sees that
  // window and frame are really gone.
  QPointer<QMdiSubWindow> sub(mdi->subWindowList().first());
  QPointer<To_milion> w = qobject_cast<To_milion*>(sub->widget());
  ASSERT_TRUE(w);
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(frame.session().CurrentKind, kind::kQuizShow);
  for (const char* c : {"M1_1", "M1_5", "M2_1", "M3_1", "M4_1"})
    EXPECT_FALSE(MenuEntry(frame, QString::fromLatin1(c))->isEnabled()) << c;
  Player player;
  ASSERT_TRUE(WaitFor([&] { return w->game() != nullptr; }));
  EXPECT_EQ(w->pictures().digit(), 1);
  const QRect area = mdi->viewport()->rect();
  EXPECT_TRUE(area.contains(QRect(w->mapTo(mdi->viewport(), QPoint(0, 0)), w->size())));
  for (const char* name : {"ladder", "panel", "records", "end"}) {
    const QWidget* part = Find<QWidget>(*w, name);
    EXPECT_TRUE(w->rect().contains(part->geometry())) << name;
  }
  // Judged and stored in the usual way; this is the one row expected at the end.
  ClickRight(*w);

  // Closed while the chosen answer waits to be judged: it never is.
  SetIntervalMs(Interval::QuizJudging, 100000);
  ASSERT_TRUE(WaitFor([&] { return Open(*w); }));
  QTest::mouseClick(Box(*w, w->game()->current().correct), Qt::LeftButton);
  // Makes sure the choice has been confirmed and its animation runs, so that closing falls between
  // choosing and judging.
  ASSERT_TRUE(WaitFor([&] { return w->animating(); }));
  Press(Find<QPushButton>(*w, "end"));
  // Waits up to about a second for the deletion. Deferred deletes are sent by hand because Qt
  // holds them back until control returns to the event loop, which does not happen inside a test
  // body.
  for (int i = 0; i < 200 && !sub.isNull(); ++i) {
    Wait(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(sub.isNull());
  EXPECT_TRUE(w.isNull());
  // Leaves time for a late timer to store a row after the window is gone, which the counts below
  // would show.
  Wait(600);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 1);
  // The joined QByteArray is a temporary that lives to the end of the full expression, so the
  // pointer from constData() stays valid during the call.
  EXPECT_EQ(Count(("SELECT count(*) FROM Wyniki WHERE Uzytk = " + QByteArray::number(ala)).constData()), 1);
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_5"))->isEnabled());
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_1"))->isEnabled());
}

}  // namespace
}  // namespace orbik::test
