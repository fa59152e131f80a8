// The standard solving window driven as a student drives it, with the result
// window, the review, the time limit and the menu commands that open it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/setting_keys.h"
#include "base/timing.h"
#include "base/variabs.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "choice/ui/typing_pause.h"
#include "solving/ui/to_record.h"
#include "solving/ui/to_standard.h"
#include "solving/ui/to_wynik.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/to_rys.h"
#include "widgets/ui/to_wait.h"

namespace orbik::test {
namespace {

// The text is UTF-8 and is not owned: whatever holds the bytes must live until Question has stored
// them.
struct Answer {
  const char* text;
  bool correct;
};

// The tests share one path. NewTest and Question fill the store, Select sets up the session and
// the choices, and only then is a To_standard built from them. Mark answers by question id and
// answer text, so drawn or shuffled orders do not matter, and End finishes the test through the
// modal result window.
class StandardWindow : public AdminFixture {
 protected:
  // NewTest names this criterion for its tests, so it has to be there before any of them is added.
  void SetUp() override {
    AdminFixture::SetUp();
    AddSchoolCriterion(QStringLiteral("Szkolna"));
  }
  // The clock, its speed and the tick interval are set outside the fixture object and would carry
  // over into the next test. Resetting them here also covers a test that a failed ASSERT left
  // early.
  void TearDown() override {
    SetClock({});
    SetTimeSpeed(1);
    SetIntervalMs(Interval::SolvingClock, 0);
  }
  // czas is the limit in minutes, 0 for none. It is not among AddTest's arguments here, so the row
  // is read back by name, changed and written again under its id.
  qint64 NewTest(const QString& name, int kind, int czas = 0) {
    const qint64 id = AddTest(name, kind, QStringLiteral("Szkolna"));
    TestRow t = tdm.tests().GetTestRow(name);
    t.Czas = czas;
    EXPECT_TRUE(tdm.tests().UpdateTestByIds(id, t));
    return id;
  }
  // Answers are numbered from 1 in the order given, and that number is what a question's drawn
  // order refers to. The weight is the number of points a right answer earns.
  qint64 Question(qint64 test, int nr, const std::vector<Answer>& answers, double weight = 1, int level = 1) {
    const qint64 q = tdm.questions().InsertQuestion(test, level, QStringLiteral("Pytanie %1 testu %2").arg(nr).arg(test), weight, nr).value;
    for (std::size_t i = 0; i < answers.size(); ++i)
      EXPECT_TRUE(tdm.questions().InsertAnswer(static_cast<int>(i) + 1, q, answers[i].correct, QString::fromUtf8(answers[i].text)).ok());
    return q;
  }
  // The choices are cleared first, so nothing from an earlier case in the same test remains. Call
  // it before the window is built, since the constructor is handed both the session and the
  // choices.
  void Select(const QStringList& tests, const QString& nick, int kind, bool byRules = false, bool shuffle = false) {
    variabs = {};
    for (const QString& t : tests) variabs.NTest.append({t, true});
    variabs.ByRules = byRules;
    variabs.ShuffleAnswers = shuffle;
    session.CurrentNick = nick;
    session.CurrentKind = kind;
  }
  // The position of question `id` in the window, 1-based.
  static int PositionOf(const To_standard& w, qint64 id) {
    // The attempt counts from 0 and the window from 1. An id that was not drawn gives 0, which is
    // also the window's position when it has no question.
    for (int i = 0; i < w.attempt().size(); ++i)
      if (w.attempt().question(i).id == id) return i + 1;
    return 0;
  }
  // Clicks the answers shown with these texts at question `id`.
  static void Mark(To_standard& w, qint64 id, const QStringList& texts) {
    // The boxes and buttons belong to the question on show, so the window has to move there before
    // they are read.
    w.ShowPosition(PositionOf(w, id));
    // A box and a button with the same index belong to one answer. The click acts like the
    // student's: on a check box it toggles, so marking the same text twice takes the mark away.
    for (std::size_t i = 0; i < w.answerBoxes().size(); ++i)
      if (texts.contains(w.answerBoxes()[i]->text())) w.markButtons()[i]->click();
  }
  // Ends the test with "Zakończ", answering the result window with `choice`;
  // the result window's four values as "user|scored|possible|grade".
  static QString End(To_standard& w, bool review) {
    // The handler runs later, inside the result window's own loop. Sharing the string keeps it
    // valid for as long as the handler is held.
    auto shown = std::make_shared<QString>();
    // Set before the click below, because that click does not return until the result window is
    // closed, and this handler is what closes it.
    WhenModal<To_wynik>([shown, review](To_wynik* r) {
      *shown = Find<QLabel>(r, "user")->text() + u'|' + Find<QLabel>(r, "scored")->text() + u'|' +
               Find<QLabel>(r, "possible")->text() + u'|' + Find<QLabel>(r, "grade")->text();
      EXPECT_EQ(r->windowTitle(), QStringLiteral("WYNIK TESTU"));
      (review ? Find<QPushButton>(r, "review") : Find<QPushButton>(r, "end"))->click();
    });
    Find<QPushButton>(w, "end")->click();
    return *shown;
  }
  // Runs the events, closed windows' deletions too, until `done` or a bound.
  static bool WaitFor(const std::function<bool()>& done) {
    // At most 1000 rounds of 5 ms, so a condition that never comes true fails the test after about
    // five seconds instead of hanging it. Deferred deletions are sent by hand because Qt does not
    // carry them out while a test merely processes events outside a running event loop.
    for (int i = 0; i < 1000 && !done(); ++i) {
      Wait(5);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
  }
  // Every answer box shown lies wholly inside the answer area's view.
  static bool AnswersFit(const To_standard& w) {
    // Each box is moved into the viewport's coordinates, where scrolling counts, and must lie
    // inside it completely. One box cut by a single pixel makes the result false.
    const QWidget* view = Find<QScrollArea>(w, "answers")->viewport();
    for (const QLabel* box : w.answerBoxes())
      if (!view->rect().contains(QRect(box->mapTo(view, QPoint(0, 0)), box->size()))) return false;
    return true;
  }
  // A real encoded image, so that the picture window has something to decode and its pixmap is not
  // null.
  static QByteArray Bitmap() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    image.save(&bmp, "BMP");
    return bmp.data();
  }
  QList<QStringList> StoredRows() {
    QList<QStringList> rows;
    // Sorting by ID gives the rows in the order they were inserted, which lets a test check the
    // order in which an attempt was written. The statement is only borrowed, so it is reset once
    // the rows are read.
    Stmt& s = tdm.db().Query("SELECT Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR FROM Wyniki ORDER BY ID");
    while (s.Next()) {
      QStringList r;
      for (int c = 0; c < 7; ++c) r << s.Text(c);
      rows << r;
    }
    s.Reset();
    return rows;
  }

  TO_Variabs variabs;
};

const std::vector<Answer> kYesNo = {{"tak", true}, {"nie", false}};

// The weights are 1, 2 and 3, so the score tells which questions counted: the first and third
// right and the second wrong make 4 of 6. The test goes on from the opening state through
// answering and moving about to the stored rows.
TEST_F(StandardWindow, ASeededSingleChoiceTestSolvedByALoggedInStudentIsStored) {
  const qint64 t = NewTest(QStringLiteral("Ułamki"), kind::kSingle);
  const qint64 q1 = Question(t, 1, kYesNo, 1);
  const qint64 q2 = Question(t, 2, kYesNo, 2);
  const qint64 q3 = Question(t, 3, kYesNo, 3);
  ASSERT_TRUE(tdm.questions().InsertRule(t, 3, 1));  // by rules: all three, in a drawn order
  // Only this question gets a picture, so the picture button must switch on and off as the window
  // moves between questions.
  ASSERT_TRUE(tdm.questions().SetPicture(q2, Bitmap()));
  const qint64 ala = AddUserWithPassword(QStringLiteral("ala"), QString(), QStringLiteral("2b"), QStringLiteral("Nowak"),
                                         QStringLiteral("Alicja"));
  Select({QStringLiteral("Ułamki")}, QStringLiteral("ala"), kind::kSingle, true);

  // A fixed seed makes the drawing the same in every run. The checks still go by question id, so
  // they do not depend on which order this seed gives.
  Random rng(42);
  To_standard w(tdm, session, variabs, rng);
  w.resize(1000, 700);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("TEST JEDNOKROTNEGO WYBORU"));
  EXPECT_EQ(Find<QLabel>(w, "user")->text(), QStringLiteral("ala (Alicja Nowak)"));
  EXPECT_EQ(Find<QLabel>(w, "position")->text(), QStringLiteral("1/3"));
  EXPECT_EQ(Find<QLabel>(w, "total")->text(), QStringLiteral("3"));
  EXPECT_EQ(Find<QLabel>(w, "answered")->text(), QStringLiteral("0"));
  EXPECT_EQ(Find<QLabel>(w, "left")->text(), QStringLiteral("3"));
  EXPECT_EQ(Find<QLabel>(w, "limit")->text(), QStringLiteral("Nieograniczny"));
  EXPECT_FALSE(Find<QProgressBar>(w, "bar1")->isVisible());
  EXPECT_FALSE(Find<QLabel>(w, "remaining")->isVisible());
  EXPECT_TRUE(Find<QPushButton>(w, "records")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(w, "first")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>(w, "spinDown")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "last")->isEnabled());
  ASSERT_EQ(w.markButtons().size(), 2u);
  EXPECT_TRUE(qobject_cast<QRadioButton*>(w.markButtons()[0]));
  EXPECT_FALSE(w.correctButtons()[0]->isVisible());  // the correct answers only in the review

  // The list: every position with its number; the current one highlighted.
  ASSERT_GE(Find<QListWidget>(w, "questions")->count(), 3);
  EXPECT_TRUE(Find<QListWidget>(w, "questions")->item(0)->text().startsWith(QStringLiteral("1 - Pytanie")));
  EXPECT_EQ(Find<QListWidget>(w, "questions")->item(0)->background().color(), QColor(255, 255, 0));

  Mark(w, q1, {QStringLiteral("nie")});
  Mark(w, q1, {QStringLiteral("tak")});  // a new choice replaces the old
  Mark(w, q2, {QStringLiteral("nie")});
  EXPECT_TRUE(Find<QPushButton>(w, "picture")->isEnabled());
  // Starts as false, so the check after the click also fails if the picture window never opened.
  auto viewed = std::make_shared<bool>(false);
  WhenModal<To_rys>([viewed](To_rys* r) {
    *viewed = !Find<QLabel>(r, "picture")->pixmap().isNull() && !Find<QPushButton>(r, "insert")->isVisible();
    Find<QPushButton>(r, "ok")->click();
  });
  Find<QPushButton>(w, "picture")->click();
  EXPECT_TRUE(*viewed);  // the picture, in viewing mode
  Mark(w, q3, {QStringLiteral("tak")});
  EXPECT_FALSE(Find<QPushButton>(w, "picture")->isEnabled());
  EXPECT_EQ(Find<QLabel>(w, "answered")->text(), QStringLiteral("3"));
  EXPECT_EQ(Find<QLabel>(w, "left")->text(), QStringLiteral("0"));
  // Back to the start, so that one step up lands on position 2. The list is only known to have at
  // least three rows, hence the loop over its real count.
  w.ShowPosition(1);
  for (int i = 0; i < Find<QListWidget>(w, "questions")->count(); ++i)
    EXPECT_EQ(Find<QListWidget>(w, "questions")->item(i)->foreground().color(), QColor(0, 0, 255));  // answered
  Find<QToolButton>(w, "spinUp")->click();
  EXPECT_EQ(w.position(), 2);
  Find<QPushButton>(w, "last")->click();
  EXPECT_EQ(Find<QLabel>(w, "position")->text(), QStringLiteral("3/3"));
  EXPECT_FALSE(Find<QPushButton>(w, "next")->isEnabled());

  Find<QPushButton>(w, "records")->click();
  // The records window is not modal: it stays open beside the test while the test goes on, and
  // ending the test has to hide it, as checked below.
  EXPECT_TRUE(Find<To_record>(w, "To_record")->isVisible());
  EXPECT_EQ(Find<QLabel>(Find<To_record>(w, "To_record"), "heading")->text(),
            QStringLiteral("Testy jednokrotnego wyboru"));

  // 1 + 3 of 6 points: 66.67 %, grade "3".
  EXPECT_EQ(End(w, false), QStringLiteral("ala (Alicja Nowak)|4|6|3"));
  EXPECT_FALSE(w.running());
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(Find<To_record>(w, "To_record")->isVisible());
  EXPECT_EQ(w.storedAttempt(), 1);
  const QString today = QDate::currentDate().toString(Qt::ISODate);
  QList<QStringList> expected;
  // The expected rows are built from the window's own order, because the drawing decides it. Only
  // q2 was answered wrong, so its row alone has "0" in the Odpowiedz column.
  for (int i = 0; i < 3; ++i) {
    const qint64 id = w.attempt().question(i).id;
    expected << QStringList{"1", QString::number(ala), QString::number(id), id == q2 ? "0" : "1", today, "-1.0", "0"};
  }
  EXPECT_EQ(StoredRows(), expected);  // in the drawn order, drawn by rules
  EXPECT_DOUBLE_EQ(tdm.results().GetAttemptScore(ala, 1).Procent, 400.0 / 6);
}

// A question scores only when the marked set equals the correct one. The first gets both its right
// answers and earns 2. The second gets its right answer plus a wrong one and earns nothing of its
// 3. The third weighs 0, so leaving it unanswered costs nothing, and the result is 2 of 5.
TEST_F(StandardWindow, AMultipleChoiceTestWithShuffledAnswersScoresExactSetsAndIsReviewed) {
  const qint64 t = NewTest(QStringLiteral("Chemia"), kind::kMultiple);
  const qint64 q1 = Question(t, 1, {{"A1", true}, {"A2", false}, {"A3", true}, {"A4", false}}, 2);
  const qint64 q2 = Question(t, 2, {{"B1", false}, {"B2", true}, {"B3", false}}, 3);
  std::vector<Answer> ten;
  static const char* const kTexts[] = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"};
  for (const char* text : kTexts) ten.push_back({text, false});
  // This question is here for its length: ten boxes are more than the small window can show.
  const qint64 q3 = Question(t, 3, ten, 0);
  const qint64 ola = AddUserWithPassword(QStringLiteral("ola"), QString());
  Select({QStringLiteral("Chemia")}, QStringLiteral("ola"), kind::kMultiple, false, true);

  Random rng(7);
  To_standard w(tdm, session, variabs, rng);
  w.resize(900, 520);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("TEST WIELOKROTNEGO WYBORU"));
  // Shown in the drawn answer order, the correct set in that order too.
  const QList<AnswerRow> stored = tdm.questions().GetAnswers(q1);
  // A reference into the window's attempt, not a copy, so the comparison made during the review
  // sees the marks as they are then.
  const StandardQuestion& first = w.attempt().question(0);
  ASSERT_EQ(first.order.size(), 4u);
  for (int place = 0; place < 4; ++place) {
    // The order holds answer numbers counted from 1, hence the minus one. With an order of 3, 1,
    // 4, 2 the first place would show stored[2], the answer "A3".
    const AnswerRow& a = stored[first.order[static_cast<std::size_t>(place)] - 1];
    EXPECT_EQ(w.answerBoxes()[static_cast<std::size_t>(place)]->text(), a.Tresc);
    EXPECT_EQ(first.correct[static_cast<std::size_t>(place)], a.Poprawna);
  }
  EXPECT_TRUE(qobject_cast<QCheckBox*>(w.markButtons()[0]));

  Mark(w, q1, {QStringLiteral("A1"), QStringLiteral("A3")});
  // Index 0 is q1 because without rules the questions keep their own order; only the answers are
  // shuffled here.
  EXPECT_TRUE(w.attempt().IsRight(0));
  Mark(w, q2, {QStringLiteral("B3")});
  Mark(w, q2, {QStringLiteral("B3")});  // ticked and unticked: not answered
  EXPECT_EQ(Find<QLabel>(w, "answered")->text(), QStringLiteral("1"));
  Mark(w, q2, {QStringLiteral("B1"), QStringLiteral("B2")});  // one too many
  // The count is of questions with at least one mark, right or wrong, so this wrong set still
  // raises it.
  EXPECT_EQ(Find<QLabel>(w, "answered")->text(), QStringLiteral("2"));
  // Ten answers do not fit: the area scrolls and says so.
  w.ShowPosition(PositionOf(w, q3));
  EXPECT_EQ(w.answerBoxes().size(), 10u);
  EXPECT_TRUE(Find<QLabel>(w, "hint")->isVisible());
  w.ShowPosition(PositionOf(w, q2));
  EXPECT_FALSE(Find<QLabel>(w, "hint")->isVisible());

  // 2 of 5 points: 40 %, grade "2". Then the review.
  EXPECT_EQ(End(w, true), QStringLiteral("ola (Adam Kowalski)|2|5|2"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.reviewing());
  EXPECT_EQ(w.position(), 1);
  // The attempt is already stored when the review opens. The unanswered third question has its row
  // as well.
  EXPECT_EQ(tdm.results().GetAttemptAnswers(1, ola).size(), 3);
  EXPECT_DOUBLE_EQ(tdm.results().GetAttemptScore(ola, 1).Procent, 40);
  // The review starts at position 1, so the buttons on show belong to question(0).
  for (std::size_t i = 0; i < w.correctButtons().size(); ++i) {
    EXPECT_TRUE(w.correctButtons()[i]->isVisible());
    EXPECT_EQ(w.correctButtons()[i]->isChecked(), w.attempt().question(0).correct[i]);
  }
  const int before = w.attempt().answered();
  w.Answer(1, true);  // marks no longer change
  // The first question was answered exactly right, so its marks must still equal its correct set
  // after the ignored call.
  EXPECT_EQ(w.attempt().question(0).marks, (AnswerSet{first.correct}));
  EXPECT_EQ(w.attempt().answered(), before);
  // The list: the right question in the correct colour, the others not.
  for (int i = 0; i < Find<QListWidget>(w, "questions")->count(); ++i) {
    QListWidgetItem* item = Find<QListWidget>(w, "questions")->item(i);
    // Rows are matched through the position they carry, not through their row number. Comparing
    // two booleans checks both directions at once: the right question has the colour and no other
    // row does.
    const bool right = item->data(To_standard::kPositionRole).toInt() == PositionOf(w, q1);
    EXPECT_EQ(item->foreground().color() == QColor(0, 146, 64), right) << i;
  }
  EXPECT_TRUE(Find<QPushButton>(w, "next")->isEnabled());
  // No handler is set here because no result window comes up this time. The row count below shows
  // that closing does not store the attempt again.
  Find<QPushButton>(w, "end")->click();  // "Zakończ" now closes
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 3);
}

// The first question has one long answer that must wrap, the second ten short ones whose fit
// depends on the window's height.
TEST_F(StandardWindow, AnswerBoxesGrowWithTheirTextsAndTheAreaScrollsOnlyWhenTheyDoNotFit) {
  const qint64 t = NewTest(QStringLiteral("Długie odpowiedzi"), kind::kMultiple);
  QByteArray longText;
  while (longText.size() < 430) longText += "wyraz dość długi ";
  Question(t, 1, {{longText.constData(), true}, {"krótka", false}, {"druga", false}});
  // These arrays own the bytes that the entries of ten point to, so they have to stay alive until
  // Question has been called.
  std::vector<QByteArray> texts;
  for (int i = 1; i <= 10; ++i) texts.push_back("Odpowiedź numer " + QByteArray::number(i));
  std::vector<Answer> ten;
  // Only "Odpowiedź numer 1" ends in 1, the tenth ending in 0, so the question has exactly one
  // right answer, at index 0.
  for (const QByteArray& text : texts) ten.push_back({text.constData(), text.endsWith('1')});
  Question(t, 2, ten);
  Select({QStringLiteral("Długie odpowiedzi")}, QStringLiteral("Anonim"), kind::kMultiple);
  Random rng(1);
  To_standard w(tdm, session, variabs, rng);
  w.resize(1000, 700);
  w.show();
  Wait(10);
  // The long answer shows whole, on more than two lines.
  const QLabel* longBox = w.answerBoxes()[0];
  EXPECT_GE(longBox->height(), longBox->heightForWidth(longBox->width()));
  EXPECT_GE(longBox->height(), 3 * longBox->fontMetrics().height());
  EXPECT_TRUE(AnswersFit(w));
  EXPECT_FALSE(Find<QLabel>(w, "hint")->isVisible());

  // Ten answers take the room there is: no scroll bar, no hint while they fit.
  QTest::mouseClick(Find<QPushButton>(w, "next"), Qt::LeftButton);
  ASSERT_EQ(w.answerBoxes().size(), 10u);
  // The large size comes twice, so that the scroll bar and the hint must also go away again once
  // there is room.
  const struct {
    int height;
    bool fit;
  } sizes[] = {{700, true}, {380, false}, {700, true}};
  for (const auto& size : sizes) {
    w.resize(1000, size.height);
    // The new layout is worked out while events run, so measuring straight after the resize could
    // still see the old one.
    Wait(20);
    EXPECT_EQ(AnswersFit(w), size.fit) << size.height;
    EXPECT_EQ(Find<QScrollArea>(w, "answers")->verticalScrollBar()->isVisible(), !size.fit) << size.height;
    EXPECT_EQ(Find<QLabel>(w, "hint")->isVisible(), !size.fit) << size.height;
  }

  // The review names its two columns and shows them in the normal colours,
  // and a click changes no mark.
  QTest::mouseClick(w.markButtons()[0], Qt::LeftButton);
  // Both questions weigh 1 and only the first answer of the second one is marked, so half the
  // points are scored.
  EXPECT_EQ(End(w, true), QStringLiteral("Anonim|1|2|3"));
  EXPECT_TRUE(Find<QLabel>(w, "yourAnswer")->isVisible());
  EXPECT_TRUE(Find<QLabel>(w, "correctAnswer")->isVisible());
  EXPECT_EQ(Find<QLabel>(w, "yourAnswer")->text(), QStringLiteral("Twoja odpowiedź"));
  EXPECT_EQ(Find<QLabel>(w, "correctAnswer")->text(), QStringLiteral("Poprawna"));
  QTest::mouseClick(Find<QPushButton>(w, "next"), Qt::LeftButton);
  // The buttons stay enabled, which keeps their normal colours but means that Qt itself does not
  // stop a click. The window has to ignore clicks on its own, and the clicks that follow test
  // that.
  for (std::size_t i = 0; i < w.markButtons().size(); ++i) {
    EXPECT_TRUE(w.markButtons()[i]->isEnabled()) << i;
    EXPECT_TRUE(w.correctButtons()[i]->isEnabled()) << i;
    EXPECT_EQ(w.correctButtons()[i]->isChecked(), i == 0) << i;
  }
  ClickThroughWindow(w.markButtons()[1]);
  ClickThroughWindow(w.correctButtons()[1]);
  EXPECT_FALSE(w.markButtons()[1]->isChecked());
  EXPECT_FALSE(w.correctButtons()[1]->isChecked());
  EXPECT_TRUE(w.markButtons()[0]->isChecked());
  EXPECT_EQ(w.attempt().answered(), 1);
  QTest::keyClick(&w, Qt::Key_Escape);  // Escape in the review is "Zakończ"
  EXPECT_FALSE(w.isVisible());
}

// Two separate reasons not to store: nobody is logged in, or a logged-in student solves several
// tests at once. The second also switches the records button off. The same 2 points are all there
// is in the first case, but only 2 of 5 once Beta's question is added.
TEST_F(StandardWindow, AnonymousOrSeveralTestsAreScoredButNotStored) {
  const qint64 a = NewTest(QStringLiteral("Alfa"), kind::kSingle);
  const qint64 b = NewTest(QStringLiteral("Beta"), kind::kSingle);
  const qint64 qa = Question(a, 1, kYesNo, 2);
  Question(b, 1, kYesNo, 3);
  AddUserWithPassword(QStringLiteral("ala"), QString());
  const struct {
    const char* name;
    QStringList tests;
    const char* nick;
    bool records;
    const char* result;
  } cases[] = {
      {"anonymous", {"Alfa"}, "Anonim", true, "Anonim|2|2|5"},
      {"two tests", {"Alfa", "Beta"}, "ala", false, "ala (Adam Kowalski)|2|5|2"},
  };
  for (const auto& c : cases) {
    // Each case gets fresh choices and its own window, which is gone by the end of the round.
    Select(c.tests, QString::fromUtf8(c.nick), kind::kSingle);
    Random rng(1);
    To_standard w(tdm, session, variabs, rng);
    w.show();
    EXPECT_EQ(Find<QPushButton>(w, "records")->isEnabled(), c.records) << c.name;
    Mark(w, qa, {QStringLiteral("tak")});
    EXPECT_EQ(End(w, false), QString::fromUtf8(c.result)) << c.name;
    EXPECT_EQ(w.storedAttempt(), 0) << c.name;
    EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 0) << c.name;
  }
}

// The insert fails partway through: question 1's row goes in, then question 2's is refused. The
// first row has to be undone, while the student still gets the result.
TEST_F(StandardWindow, AnAttemptIsStoredWholeOrNotAtAll) {
  const qint64 t = NewTest(QStringLiteral("Zapis"), kind::kSingle);
  Question(t, 1, kYesNo);
  const qint64 refused = Question(t, 2, kYesNo);
  Question(t, 3, kYesNo);
  const qint64 ala = AddUserWithPassword(QStringLiteral("ala"), QString());
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 7, true, QDate(2024, 1, 1), {{refused, true}}).value);  // an earlier attempt
  // With 7 as the highest number so far, the coming attempt is number 8. The condition names both
  // that number and the second question, so no other row is refused.
  FailInserts("Wyniki", QStringLiteral("NEW.Pytanie = %1 AND NEW.Nr = 8").arg(refused).toUtf8().constData());
  Select({QStringLiteral("Zapis")}, QStringLiteral("ala"), kind::kSingle);
  Random rng(1);
  To_standard w(tdm, session, variabs, rng);
  w.show();
  // The second row fails: its message, no row of the attempt kept, and the
  // result is still shown.
  EXPECT_EQ(End(w, false), QStringLiteral("ala (Adam Kowalski)|0|3|1"));
  EXPECT_EQ(w.storedAttempt(), 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.messages[0].first, QStringLiteral("Błąd zapisu do tablicy WYNIKÓW"));
  // The one row left is the earlier attempt's. Had question 1's row stayed, the count would be 2
  // and the highest number 8.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 1);
  EXPECT_EQ(tdm.results().GetMaxAttemptNr(), 7);
}

TEST_F(StandardWindow, AnEmptyDrawingOpensWithNoQuestionAndScoresNothing) {
  const qint64 t = NewTest(QStringLiteral("Puste reguły"), kind::kSingle, 10);
  Question(t, 1, kYesNo);
  // The rule asks for zero questions, so the attempt is empty although the test itself has one.
  ASSERT_TRUE(tdm.questions().InsertRule(t, 0, 1));
  AddUserWithPassword(QStringLiteral("ala"), QString());
  Select({QStringLiteral("Puste reguły")}, QStringLiteral("ala"), kind::kSingle, true);
  Random rng(3);
  To_standard w(tdm, session, variabs, rng);
  w.show();
  EXPECT_EQ(w.attempt().size(), 0);
  EXPECT_EQ(Find<QLabel>(w, "position")->text(), QStringLiteral("0/0"));
  EXPECT_EQ(w.timeLimit(), 0);  // 10 minutes for none of the questions
  // The list type is spelled out because the two button classes would otherwise leave the compiler
  // without one common element type.
  for (QWidget* b : std::initializer_list<QWidget*>{Find<QPushButton>(w, "first"), Find<QPushButton>(w, "previous"),
                                                    Find<QPushButton>(w, "next"), Find<QPushButton>(w, "last"),
                                                    Find<QToolButton>(w, "spinUp"), Find<QToolButton>(w, "spinDown"),
                                                    Find<QPushButton>(w, "picture")})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(w.markButtons().empty());
  EXPECT_EQ(Find<QListWidget>(w, "questions")->count(), 0);
  // Neither a click on the disabled button nor an answer given from code may reach into the empty
  // question list.
  Find<QPushButton>(w, "next")->click();
  w.Answer(0, true);
  EXPECT_EQ(w.position(), 0);
  // With 0 of 0 points there is nothing to divide by, yet the result window must still come up
  // with a grade, and the review must open after it.
  EXPECT_EQ(End(w, true), QStringLiteral("ala (Adam Kowalski)|0|0|1"));
  EXPECT_TRUE(w.reviewing());
  EXPECT_EQ(Find<QLabel>(w, "position")->text(), QStringLiteral("0/0"));
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 0);
}

// The same ten-minute test runs twice: first with a clock set by hand, to check exact values and
// the exact end, then with fast time, where the window's own timer has to notice the end.
TEST_F(StandardWindow, TheTimeLimitRunsItsBarsAndEndsTheTestByItself) {
  const qint64 t = NewTest(QStringLiteral("Na czas"), kind::kSingle, 10);
  const qint64 q = Question(t, 1, kYesNo);
  AddUserWithPassword(QStringLiteral("ala"), QString());
  Select({QStringLiteral("Na czas")}, QStringLiteral("ala"), kind::kSingle);

  {  // A clock moved by hand.
    // Milliseconds, read by the clock through a reference. It is declared before the window, so it
    // is still there whenever the window asks for the time.
    qint64 now = 1000;
    SetClock([&now] { return now; });
    Random rng(1);
    To_standard w(tdm, session, variabs, rng);
    w.show();
    EXPECT_EQ(Find<QLabel>(w, "limit")->text(), QStringLiteral("00:10"));
    EXPECT_EQ(Find<QLabel>(w, "remaining")->text(), QStringLiteral("00:10"));
    EXPECT_EQ(Find<QLabel>(w, "percent")->text(), QStringLiteral("0 %"));
    EXPECT_TRUE(Find<QProgressBar>(w, "bar1")->isVisible());
    // The limit of 600 seconds is split between the bars: the first covers 540 of them, nine
    // tenths, and the second the last 60.
    EXPECT_EQ(Find<QProgressBar>(w, "bar1")->maximum(), 540);
    EXPECT_EQ(Find<QProgressBar>(w, "bar2")->maximum(), 60);
    EXPECT_EQ(Find<QTimer>(w, "clock")->interval(), 3000);
    // At 125 seconds the share is 20.8 %, shown as 21, and 475 seconds are left, shown as 8
    // minutes, not cut down to 7. At 540 the first bar is full and the second still empty. One
    // second later the second bar moves, while 90.2 % still reads 90.
    const struct {
      qint64 seconds;
      int bar1, bar2;
      const char *percent, *remaining;
    } steps[] = {
        {0, 0, 0, "0 %", "00:10"},
        {125, 125, 0, "21 %", "00:08"},
        {540, 540, 0, "90 %", "00:01"},
        {541, 540, 1, "90 %", "00:01"},
    };
    for (const auto& s : steps) {
      now = 1000 + s.seconds * 1000;
      // Called directly, so each step is checked at its exact second without waiting for the
      // timer.
      w.Tick();
      EXPECT_EQ(Find<QProgressBar>(w, "bar1")->value(), s.bar1) << s.seconds;
      EXPECT_EQ(Find<QProgressBar>(w, "bar2")->value(), s.bar2) << s.seconds;
      EXPECT_EQ(Find<QLabel>(w, "percent")->text(), QString::fromLatin1(s.percent)) << s.seconds;
      EXPECT_EQ(Find<QLabel>(w, "remaining")->text(), QString::fromLatin1(s.remaining)) << s.seconds;
      EXPECT_TRUE(w.running());
    }
    Mark(w, q, {QStringLiteral("tak")});
    // Exactly 600 seconds after the start: reaching the limit is enough, it need not be passed.
    now = 1000 + 600 * 1000;
    auto shown = std::make_shared<bool>(false);
    // Nobody presses "Zakończ" here. The tick itself opens the result window and returns only
    // after it is closed, so the handler must be in place first.
    WhenModal<To_wynik>([shown](To_wynik* r) {
      *shown = true;
      Find<QPushButton>(r, "end")->click();
    });
    w.Tick();
    EXPECT_TRUE(*shown);
    EXPECT_FALSE(w.running());
    EXPECT_EQ(Find<QProgressBar>(w, "bar2")->value(), 60);
    EXPECT_EQ(w.storedAttempt(), 1);
    // The clock refers to a variable of this block, so it has to be taken away before the block
    // ends.
    SetClock({});
  }
  {  // Time run fast: ten minutes go by in a blink and the clock ends the test.
    // At this speed 600 seconds pass in 6 ms. It is set before the window is built, so the whole
    // attempt runs under it.
    SetTimeSpeed(100000);
    Random rng(1);
    To_standard w(tdm, session, variabs, rng);
    w.show();
    WhenModal<To_wynik>([](To_wynik* r) { Find<QPushButton>(r, "end")->click(); });
    EXPECT_TRUE(WaitFor([&w] { return !w.running(); }));
    EXPECT_FALSE(w.isVisible());
    // The bar must end up full even though the ticks can jump far past the limit.
    EXPECT_EQ(Find<QProgressBar>(w, "bar2")->value(), 60);
  }
}

// The settings are written before the window is built, because the constructor already uses them:
// the checks on the font come without the window ever being shown.
TEST_F(StandardWindow, TheFontComesFromTheProfilesAndCzcionkaKeepsTheChoice) {
  const qint64 t = NewTest(QStringLiteral("Czcionki"), kind::kMultiple);
  Question(t, 1, kYesNo);
  Select({QStringLiteral("Czcionki")}, QStringLiteral("Anonim"), kind::kMultiple);
  // "Automat" on: its profile is taken once and becomes the window's own.
  ASSERT_TRUE(Write(keys::kFontAutomat, 1));
  ASSERT_TRUE(WriteSetting(QStringLiteral("FONT"), QStringLiteral("AutomatName"), QStringLiteral("DejaVu Serif")));
  ASSERT_TRUE(WriteSetting(QStringLiteral("FONT"), QStringLiteral("AutomatSize"), 14));
  ASSERT_TRUE(WriteSetting(QStringLiteral("FONT"), QStringLiteral("AutomatStyle"), static_cast<int>(kBold)));
  Random rng(1);
  To_standard w(tdm, session, variabs, rng);
  // Switching the flag off is what makes the profile a one-time gift. Left on, it would replace
  // the window's own font at the next opening too.
  EXPECT_EQ(Read(keys::kFontAutomat), 0);
  EXPECT_EQ(ReadFontProfile(kProfileRozwStand), ReadFontProfile(kProfileAutomat));
  EXPECT_EQ(Find<QPlainTextEdit>(w, "question")->font().pointSize(), 14);
  EXPECT_TRUE(Find<QPlainTextEdit>(w, "question")->font().bold());
  EXPECT_EQ(w.answerBoxes()[0]->font().pointSize(), 14);

  // Starting from the current font keeps the fields not set below, so the whole profile can be
  // compared afterwards.
  FontProfile chosen = w.font();
  chosen.name = QStringLiteral("DejaVu Sans");
  chosen.size = 11;
  chosen.style = kItalic;
  chosen.colour = Rgb(200, 0, 0);
  // Stands in for the font dialog, so no modal window opens. An empty optional, as further down,
  // means the user cancelled.
  w.setFontChooser([&chosen](QWidget*, const FontProfile&) { return std::optional<FontProfile>(chosen); });
  Find<QPushButton>(w, "font")->click();
  EXPECT_EQ(ReadFontProfile(kProfileRozwStand), chosen);
  EXPECT_EQ(w.answerBoxes()[1]->font().pointSize(), 11);
  EXPECT_TRUE(w.answerBoxes()[1]->font().italic());
  EXPECT_EQ(w.answerBoxes()[1]->palette().color(QPalette::WindowText), QColor(200, 0, 0));
  w.setFontChooser([](QWidget*, const FontProfile&) { return std::optional<FontProfile>(); });
  Find<QPushButton>(w, "font")->click();  // cancelled: nothing changes
  EXPECT_EQ(ReadFontProfile(kProfileRozwStand), chosen);
}

// Runs the whole path from the menu: choosing the test, logging in, then the solving window inside
// the frame. While that window is there the commands that would open others are off, and they come
// back once it has been deleted.
TEST_F(StandardWindow, JednokrotnegoWyboruOpensTheWindowInTheFrameUntilItCloses) {
  TypingPause::SetInterval(5);
  TO_Variabs frameVariabs;
  To_main frame(tdm, dialogs, frameVariabs);
  WireCommands(frame);
  frame.resize(1000, 700);
  frame.show();
  const qint64 t = NewTest(QStringLiteral("Ułamki"), kind::kSingle);
  Question(t, 1, kYesNo);
  Question(t, 2, kYesNo);
  // The login window's handler is set from inside the chooser's, since the two windows appear one
  // after the other within the single menu command triggered below.
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    Find<QPushButton>(c, "ok")->click();
    WhenModal<To_log>([](To_log* l) {
      Find<QCheckBox>(l, "anonymous")->click();
      Find<QPushButton>(l, "ok")->click();
    });
  });
  ASSERT_TRUE(MenuEntry(frame, QStringLiteral("M1_1"))->isEnabled());
  MenuEntry(frame, QStringLiteral("M1_1"))->trigger();

  ASSERT_EQ(Find<QMdiArea>(frame, "mdi")->subWindowList().size(), 1);
  QMdiSubWindow* sub = Find<QMdiArea>(frame, "mdi")->subWindowList().first();
  auto* w = qobject_cast<To_standard*>(sub->widget());
  ASSERT_TRUE(w);
  EXPECT_EQ(frame.session().CurrentKind, kind::kSingle);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("TEST JEDNOKROTNEGO WYBORU"));
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(w->attempt().size(), 2);
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<To_wait*>(top) && top->isVisible());  // closed once the window was ready
  // The solving and other listed commands are blocked while the window is open, but M1_10 has to
  // stay available.
  for (const char* c : {"M1_1", "M1_2", "M2_1", "M3_1", "M4_1"})
    EXPECT_FALSE(MenuEntry(frame, QString::fromLatin1(c))->isEnabled()) << c;
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_10"))->isEnabled());

  sub->close();  // no way out while the test runs
  Wait(10);
  ASSERT_EQ(Find<QMdiArea>(frame, "mdi")->subWindowList().size(), 1);

  // Becomes null when the subwindow is deleted. The plain pointers sub and w must not be used
  // after that.
  QPointer<QMdiSubWindow> watched(sub);
  End(*w, false);
  EXPECT_TRUE(WaitFor([&watched] { return watched.isNull(); }));
  EXPECT_TRUE(Find<QMdiArea>(frame, "mdi")->subWindowList().isEmpty());
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_1"))->isEnabled());
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M2_3"))->isEnabled());
}

TEST_F(StandardWindow, TheWindowFitsTheFrameOfTheSmallScreen) {
  // The frame as the program sizes it on a 1024 × 600 screen (800 wide), and
  // a test with a time limit, so that every part of the window is shown.
  TypingPause::SetInterval(5);
  TO_Variabs frameVariabs;
  To_main frame(tdm, dialogs, frameVariabs);
  WireCommands(frame);
  frame.PlaceOnScreen();
  frame.show();
  ASSERT_LE(frame.width(), 800);
  Question(NewTest(QStringLiteral("Sprawdzian historia1"), kind::kMultiple, 45), 1, kYesNo);
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    Find<QPushButton>(c, "ok")->click();
    WhenModal<To_log>([](To_log* l) {
      Find<QCheckBox>(l, "anonymous")->click();
      Find<QPushButton>(l, "ok")->click();
    });
  });
  MenuEntry(frame, QStringLiteral("M1_2"))->trigger();
  ASSERT_EQ(Find<QMdiArea>(frame, "mdi")->subWindowList().size(), 1);
  QMdiSubWindow* sub = Find<QMdiArea>(frame, "mdi")->subWindowList().first();
  QWidget* w = sub->widget();
  // Lets the layout settle, so that the sizes measured next are the final ones.
  QApplication::processEvents();
  const QRect area = Find<QMdiArea>(frame, "mdi")->viewport()->rect();
  // The window's rectangle is compared in the viewport's coordinates, so a part pushed off any
  // side fails the check. The message then gives the window's smallest possible size, which tells
  // whether it can fit at all.
  EXPECT_TRUE(area.contains(QRect(w->mapTo(Find<QMdiArea>(frame, "mdi")->viewport(), QPoint(0, 0)), w->size())))
      << w->width() << " x " << w->height() << " in " << area.width() << " x " << area.height()
      << "; the least it takes: " << w->minimumSizeHint().width() << " x " << w->minimumSizeHint().height();
  // The test is ended properly because the window refuses to close while it is running.
  End(*qobject_cast<To_standard*>(w), false);
}

// The time runs out while a modal child is open. The child has to close by itself before the
// result window appears, both for the program's own picture window and for Qt's font dialog.
TEST_F(StandardWindow, TheClockRunningOutOverAChildWindowClosesItBeforeTheResult) {
  TypingPause::SetInterval(5);
  TO_Variabs frameVariabs;
  To_main frame(tdm, dialogs, frameVariabs);
  WireCommands(frame);
  frame.resize(1000, 700);
  frame.show();
  const qint64 t = NewTest(QStringLiteral("Minuta"), kind::kSingle, 1);
  ASSERT_TRUE(tdm.questions().SetPicture(Question(t, 1, kYesNo), Bitmap()));
  qint64 now = 1000;
  SetClock([&now] { return now; });
  // The window's timer fires every 5 ms, so it soon notices when the hand-set clock jumps ahead.
  SetIntervalMs(Interval::SolvingClock, 5);
  // The names are what the meta-object reports, so the program's own class carries its namespace
  // and Qt's does not.
  const struct {
    const char* button;
    const char* window;
  } cases[] = {{"picture", "orbik::To_rys"}, {"font", "QFontDialog"}};
  for (const auto& c : cases) {
    // Each case opens the window anew from the menu, because the end of the test closes and
    // deletes the one before.
    WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* chooser) {
      chooser->SetTicked(0, true);
      WhenModal<To_log>([](To_log* l) {
        QTest::mouseClick(Find<QCheckBox>(l, "anonymous"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(l, "ok"), Qt::LeftButton);
      });
      QTest::mouseClick(Find<QPushButton>(chooser, "ok"), Qt::LeftButton);
    });
    MenuEntry(frame, QStringLiteral("M1_1"))->trigger();
    ASSERT_EQ(Find<QMdiArea>(frame, "mdi")->subWindowList().size(), 1) << c.button;
    QPointer<QMdiSubWindow> sub(Find<QMdiArea>(frame, "mdi")->subWindowList().first());
    auto* w = qobject_cast<To_standard*>(sub->widget());
    ASSERT_TRUE(w);
    auto closedFirst = std::make_shared<bool>(false);
    auto result = std::make_shared<bool>(false);
    // Asking for any QDialog lets one handler serve both children; the class name check then makes
    // sure it is the expected one.
    WhenModal<QDialog>([&now, closedFirst, result, c](QDialog* child) {
      EXPECT_STREQ(child->metaObject()->className(), c.window);
      // Set before the clock is moved, because from then on any tick can end the test and bring up
      // the result window.
      WhenModal<To_wynik>([result](To_wynik* r) {
        *result = true;
        QTest::mouseClick(Find<QPushButton>(r, "end"), Qt::LeftButton);  // "Koniec"
      });
      now += 61 * 1000;  // the minute runs out while the child is open
      // Waiting here runs the events that let the timer tick under the open child, for at most
      // about two seconds. The flag set afterwards is true only if the child is already hidden and
      // the result has not been dealt with yet, which is the order being tested.
      for (int i = 0; i < 400 && child->isVisible(); ++i) Wait(5);
      *closedFirst = !child->isVisible() && !*result;
    });
    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
    EXPECT_TRUE(*closedFirst) << c.button;
    EXPECT_TRUE(*result) << c.button;
    // The old subwindow has to be really gone, since the next case expects to find exactly one in
    // the frame.
    EXPECT_TRUE(WaitFor([&sub] { return sub.isNull(); })) << c.button;
  }
  // The frame is declared before now and so is destroyed after it. The clock is put back first, so
  // that nothing reads the variable once it is gone.
  SetClock({});
}

}  // namespace
}  // namespace orbik::test
