// The widget kit's message, waiting, progress and input windows, driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "app/ui/window_dialogs.h"
#include "support/ui/drive.h"
#include "support/ui/fields.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/modal.h"
#include "widgets/ui/fonts.h"
#include "widgets/ui/input_windows.h"
#include "widgets/ui/to_kom.h"
#include "widgets/ui/to_prog.h"
#include "widgets/ui/to_wait.h"

namespace orbik {
namespace {

using test::ClickChoice;
using test::Find;
using test::Key;
using test::MaskCharacter;
using test::Type;
using test::WhenModal;

QString Repeat(const QString& s, int n) { return s.repeated(n); }

// --- message window -------------------------------------------------------

TEST(To_kom, WidthIs190ForShortLinesElseWidestPlus60) {
  To_kom kom;
  // The metrics come from a label of the window itself, so the widths expected below rest on the
  // same bold font as the layout, whichever font the machine supplies.
  const QFont font = Find<QLabel>(kom, "line1")->font();
  const QFontMetrics bold(font);
  ASSERT_TRUE(font.bold());
  // The longest run of "W" still narrower than 150 pixels, and one more.
  QString narrow;
  while (bold.horizontalAdvance(narrow + u'W') < 150) narrow += u'W';
  // The two strings sit on either side of the limit, and the width jumps there: a line of 149
  // pixels gives 190, one of 150 gives 150 + 60 = 210.
  const QString wide = narrow + u'W';
  const QString wider = wide + QStringLiteral("WWW");
  // The table below makes sense only if the strings really straddle 150 pixels, so the test stops
  // here if they do not.
  ASSERT_LT(bold.horizontalAdvance(narrow), 150);
  ASSERT_GE(bold.horizontalAdvance(wide), 150);

  // Each case puts the deciding text in a different line or leaves lines empty, because the widest
  // of the three must count wherever it stands.
  struct Case {
    QString first, second, third;
    int width;
  } cases[] = {
      {{}, {}, {}, 190},
      {{}, QStringLiteral("Tak"), {}, 190},
      {narrow, narrow, narrow, 190},
      {{}, wide, {}, bold.horizontalAdvance(wide) + 60},
      {wide, {}, wider, bold.horizontalAdvance(wider) + 60},
      {wider, narrow, {}, bold.horizontalAdvance(wider) + 60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(To_kom::WidthFor(bold, c.first, c.second, c.third), c.width) << c.first.size() << ' ' << c.second.size()
                                                                           << ' ' << c.third.size();
    // The window is not shown in this test, so Prepare alone has to give it the width that
    // WidthFor computes.
    kom.Prepare({}, c.first, c.second, c.third, false);
    EXPECT_EQ(kom.width(), c.width);
  }
}

TEST(To_kom, MiddleLineMessageLayout) {
  QWidget frame;
  frame.setGeometry(50, 50, 800, 600);
  frame.show();
  To_kom kom(&frame);
  // The labels are looked up once, before Prepare. The pointers stay good because Prepare changes
  // the texts of these widgets and does not build new ones.
  QLabel* const line[] = {Find<QLabel>(kom, "line1"), Find<QLabel>(kom, "line2"), Find<QLabel>(kom, "line3")};
  QPushButton* const ok = Find<QPushButton>(kom, "ok");
  QPushButton* const cancel = Find<QPushButton>(kom, "cancel");
  kom.Prepare({}, {}, QStringLiteral("Brak testów"), {}, false);
  kom.show();
  // Prepare was given an empty title, and the program's name stands in for it.
  EXPECT_EQ(kom.windowTitle(), QStringLiteral("ORBIK"));
  EXPECT_EQ(kom.width(), 190);
  EXPECT_EQ(line[0]->text(), QString());
  EXPECT_EQ(line[1]->text(), QStringLiteral("Brak testów"));
  EXPECT_EQ(line[2]->text(), QString());
  // Top, middle and bottom keep their places although two lines are empty.
  EXPECT_LT(line[0]->geometry().bottom(), line[1]->geometry().top());
  EXPECT_LT(line[1]->geometry().bottom(), line[2]->geometry().top());
  // An empty label must still take up height. If it collapsed, the single message would move away
  // from the middle of the window.
  EXPECT_GT(line[0]->height(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(line[i]->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(line[i]->font().bold());
  }
  // One button spans the width, under the lines.
  EXPECT_FALSE(cancel->isVisible());
  // The y and the height are taken from the button itself, so this pins down only the left edge at
  // 0 and the full width of 190.
  EXPECT_EQ(ok->geometry(), QRect(0, ok->y(), 190, ok->height()));
  EXPECT_GT(ok->y(), line[2]->geometry().bottom());
  // OK has the focus from the start, so that Enter answers the message without a mouse.
  EXPECT_EQ(kom.focusWidget(), ok);
  kom.reject();
}

TEST(To_kom, TwoButtonsTakeHalfEachAndTheTextsAreFresh) {
  QWidget frame;
  frame.show();
  To_kom kom(&frame);
  QLabel* const line[] = {Find<QLabel>(kom, "line1"), Find<QLabel>(kom, "line2"), Find<QLabel>(kom, "line3")};
  QPushButton* const ok = Find<QPushButton>(kom, "ok");
  QPushButton* const cancel = Find<QPushButton>(kom, "cancel");
  // Four repeats of 20 characters make 80, much wider than the other two lines, so the second line
  // decides the width.
  const QString longLine = Repeat(QStringLiteral("Czy na pewno usunąć "), 4);
  kom.Prepare(QStringLiteral("USUŃ"), QStringLiteral("<b>Test</b>"), longLine, QStringLiteral("?"), true);
  kom.show();
  EXPECT_EQ(kom.windowTitle(), QStringLiteral("USUŃ"));
  EXPECT_EQ(line[0]->textFormat(), Qt::PlainText);  // shown as typed, never as markup
  const int w = kom.width();
  // The trailing space of the repeated text is measured too: the expected width uses the string
  // exactly as it was passed in.
  EXPECT_EQ(w, QFontMetrics(line[1]->font()).horizontalAdvance(longLine) + 60);
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(cancel->text(), QStringLiteral("Anuluj"));
  EXPECT_EQ(ok->x(), 0);
  // QRect::right() is x + width - 1, so a button that touches the right edge of a window w pixels
  // wide ends at w - 1.
  EXPECT_EQ(cancel->geometry().right(), w - 1);
  // An odd width cannot be halved evenly: 601 pixels would split into 300 and 301. The next check
  // still wants the exact sum, which leaves no room for a gap or an overlap.
  EXPECT_LE(std::abs(ok->width() - cancel->width()), 1);
  EXPECT_EQ(ok->width() + cancel->width(), w);
  EXPECT_EQ(kom.focusWidget(), ok);
  kom.reject();

  // The next use sets every text again: nothing of the first message remains.
  kom.Prepare({}, {}, QStringLiteral("Zapisano"), {}, false);
  kom.show();
  EXPECT_EQ(kom.windowTitle(), QStringLiteral("ORBIK"));
  EXPECT_EQ(line[0]->text(), QString());
  EXPECT_EQ(line[2]->text(), QString());
  // The same window was far wider a moment ago, so Prepare has to shrink it as well as widen it.
  EXPECT_EQ(kom.width(), 190);
  EXPECT_FALSE(cancel->isVisible());
  // With Anuluj hidden, OK must take back the half that it gave up in the first use.
  EXPECT_EQ(ok->width(), 190);
  kom.reject();
}

TEST(To_kom, OkIsTrueAnulujCloseBoxAndEscapeAreFalse) {
  // act runs while the window waits for an answer, and answer is what Ask must then return. The
  // last case shows that closing the window counts as a refusal even when OK is the only button.
  struct Case {
    const char* name;
    bool withCancel;
    std::function<void(To_kom*)> act;
    bool answer;
  } cases[] = {
      {"OK", true, [](To_kom* k) { Find<QPushButton>(k, "ok")->click(); }, true},
      {"Enter", true, [](To_kom* k) { Key(k->focusWidget(), Qt::Key_Return); }, true},
      {"Anuluj", true, [](To_kom* k) { Find<QPushButton>(k, "cancel")->click(); }, false},
      {"close box", true, [](To_kom* k) { k->close(); }, false},
      {"Escape", true, [](To_kom* k) { Key(k, Qt::Key_Escape); }, false},
      {"OK alone", false, [](To_kom* k) { Find<QPushButton>(k, "ok")->click(); }, true},
      {"close box without Anuluj", false, [](To_kom* k) { k->close(); }, false},
  };
  QWidget frame;
  frame.show();
  // One window serves all the cases, so an answer left over from an earlier question would show up
  // as a wrong result in the next one.
  To_kom kom(&frame);
  for (const Case& c : cases) {
    // The action has to be registered before Ask is called, because Ask returns only after the
    // window has been answered.
    WhenModal([&](QDialog* d) {
      ASSERT_EQ(d, &kom);
      c.act(&kom);
    });
    EXPECT_EQ(kom.Ask({}, {}, QStringLiteral("Pytanie"), {}, c.withCancel), c.answer) << c.name;
  }
}

// --- waiting and progress windows ----------------------------------------

TEST(To_wait, ShownPaintedCentredOnTopAndAnimated) {
  QWidget frame;
  frame.setGeometry(100, 80, 800, 600);
  frame.show();
  // The interval belongs to the class, not to one window, so it is set before the guard creates
  // the window. Five milliseconds keep the wait for the first step short.
  To_wait::SetFrameInterval(5);

  // Returning false lets every event go on to the window, so counting the paints does not disturb
  // them.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  {
    // The window lives exactly as long as this block. It is a child of the frame, which is how it
    // can be found there by name and how its removal is checked after the block.
    WaitGuard guard(&frame);
    To_wait* wait = Find<To_wait>(frame, "To_wait");
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->windowTitle(), QStringLiteral("Proszę czekać..."));
    EXPECT_EQ(wait->size(), QSize(121, 120));
    EXPECT_TRUE(wait->windowFlags() & Qt::WindowStaysOnTopHint);
    // Centres of integer rectangles are rounded, and the window is 121 pixels wide in a frame of
    // 800, so a total offset of 2 pixels is allowed.
    EXPECT_LE((wait->frameGeometry().center() - frame.frameGeometry().center()).manhattanLength(), 2)
        << wait->frameGeometry().x() << ',' << wait->frameGeometry().y() << ' ' << wait->frameGeometry().width() << 'x'
        << wait->frameGeometry().height() << " in " << frame.frameGeometry().x() << ',' << frame.frameGeometry().y()
        << ' ' << frame.frameGeometry().width() << 'x' << frame.frameGeometry().height();

    // The caller works on without the event loop: the window is already painted.
    const QImage shown = wait->grab().toImage();
    // In a window of 121 by 120 the centre is near (60, 60), and (60, 30) lies 30 pixels above it.
    // The pixel at (2, 2) stands for the background in a corner.
    EXPECT_NE(shown.pixel(60, 60 - 30), shown.pixel(2, 2));  // a spoke above the centre

    // The filter goes in only after the window has been shown and grabbed, so those earlier paints
    // are not counted as animation.
    wait->installEventFilter(&counter);
    // The animation steps on its own; a fixed wait could land on a full turn
    // of the frames, so wait for the first step and the paint it brings.
    const int before = wait->frame();
    // The limit of five seconds turns a stopped animation into a failed check instead of an
    // endless loop. The loop goes on until both the frame number has changed and a paint has
    // arrived, since a step and its paint can come in separate rounds of events.
    QElapsedTimer waited;
    waited.start();
    while ((wait->frame() == before || counter.paints == 0) && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_NE(wait->frame(), before);
    EXPECT_GT(counter.paints, 0);
    // Frame numbers run from 0 to kFrames - 1, so the counter has to wrap before it reaches
    // kFrames.
    EXPECT_LT(wait->frame(), To_wait::kFrames);
  }
  EXPECT_TRUE(frame.findChildren<To_wait*>().isEmpty());  // the guard closed and freed it
  // The interval is shared by all waiting windows, so the short one must not stay in force for
  // later tests.
  To_wait::SetFrameInterval(80);
}

TEST(To_wait, PaintsBeforeReturningFromShowNow) {
  // The override counts and then hands on to the real painting, so the window behaves as usual. It
  // sees only the paints that reach this object.
  struct Counting : To_wait {
    int paints = 0;
    void paintEvent(QPaintEvent* e) override {
      ++paints;
      To_wait::paintEvent(e);
    }
  } wait;
  wait.ShowNow();
  // No events are processed between the two calls, so a paint counted here must have happened
  // inside ShowNow. A caller that goes straight into long work depends on this.
  EXPECT_GT(wait.paints, 0);
  wait.close();
}

TEST(To_prog, CallerSetsCaptionMaximumAndPosition) {
  QWidget frame;
  frame.show();
  To_prog prog(&frame);
  EXPECT_EQ(prog.windowTitle(), QStringLiteral("POSTĘP"));
  prog.ShowNow();
  EXPECT_TRUE(prog.isVisible());
  prog.SetCaption(QStringLiteral("Kopiowanie"));
  // The maximum goes in before the position because QProgressBar ignores a value outside its
  // current range.
  prog.SetMaximum(7);
  prog.SetPosition(3);
  EXPECT_EQ(prog.windowTitle(), QStringLiteral("Kopiowanie"));
  EXPECT_EQ(Find<QProgressBar>(prog, "gauge")->maximum(), 7);
  EXPECT_EQ(Find<QProgressBar>(prog, "gauge")->value(), 3);
  EXPECT_EQ(prog.findChildren<QProgressBar*>().size(), 1);
  prog.close();
}

// --- input windows --------------------------------------------------------

TEST(TEd1, MasksOnlyForPasswordLabels) {
  // The colon and the capital letter both matter: "Hasło" without a colon and "hasło:" stay
  // readable, while words between "Hasło" and the colon do not prevent masking.
  struct Case {
    QString label;
    bool masked;
  } cases[] = {
      {QStringLiteral("Hasło:"), true},
      {QStringLiteral("Nazwa:"), false},
      {QStringLiteral("Hasło administratora:"), true},
      {QStringLiteral("Hasło"), false},
      {QStringLiteral("hasło:"), false},
  };
  TEd1 ed;
  ed.show();
  for (const Case& c : cases) {  // one window in turn, as the program uses it
    // The cases go from masked to plain and back while the window stays open, so Prepare has to
    // switch the mask off as well as on. It also has to empty the field, or the second "abc" would
    // be added to the first.
    ed.Prepare(QStringLiteral("NOWY"), c.label, 20);
    EXPECT_EQ(Find<QLabel>(ed, "label")->text(), c.label);
    Type(Find<QLineEdit>(ed, "field"), QStringLiteral("abc"));
    EXPECT_EQ(ed.Result(), QStringLiteral("abc")) << c.label.toStdString();
    EXPECT_EQ(Find<QLineEdit>(ed, "field")->displayText(), c.masked ? QStringLiteral("***") : QStringLiteral("abc"))
        << c.label.toStdString();
    if (c.masked) {
      EXPECT_EQ(MaskCharacter(Find<QLineEdit>(ed, "field")), QChar(u'*'));
    }
  }
  ed.reject();
}

TEST(TEd1, EmptiedEachShowingOkWhileNonEmptyAndMaxLength) {
  TEd1 ed;
  ed.Prepare(QStringLiteral("NOWA KLASA"), QStringLiteral("Klasa:"), 4);
  ed.show();
  EXPECT_EQ(ed.windowTitle(), QStringLiteral("NOWA KLASA"));
  EXPECT_FALSE(Find<QPushButton>(ed, "ok")->isEnabled());
  // Five characters are typed into a field of four, so the last one is dropped and "3abc" remains.
  Type(Find<QLineEdit>(ed, "field"), QStringLiteral("3abcd"));
  EXPECT_EQ(ed.Result(), QStringLiteral("3abc"));
  EXPECT_TRUE(Find<QPushButton>(ed, "ok")->isEnabled());
  // Three deletions leave "3", and OK stays enabled. Only the fourth empties the field and
  // disables it.
  Key(Find<QLineEdit>(ed, "field"), Qt::Key_Backspace);
  Key(Find<QLineEdit>(ed, "field"), Qt::Key_Backspace);
  Key(Find<QLineEdit>(ed, "field"), Qt::Key_Backspace);
  EXPECT_TRUE(Find<QPushButton>(ed, "ok")->isEnabled());
  Key(Find<QLineEdit>(ed, "field"), Qt::Key_Backspace);
  EXPECT_FALSE(Find<QPushButton>(ed, "ok")->isEnabled());
  // Text is left in the field on purpose, so that the next Prepare has something to clear.
  Type(Find<QLineEdit>(ed, "field"), QStringLiteral("x"));
  ed.reject();
  ed.Prepare(QStringLiteral("NOWA KLASA"), QStringLiteral("Klasa:"), 4);
  EXPECT_EQ(ed.Result(), QString());
  EXPECT_FALSE(Find<QPushButton>(ed, "ok")->isEnabled());
}

TEST(TEd2E, PresetToTheCurrentValueUnderZmienNa) {
  TEd2E ed;
  ed.Prepare(QStringLiteral("ZMIEŃ"), QStringLiteral("Historia"), 10);
  ed.show();
  EXPECT_EQ(Find<QLineEdit>(ed, "current")->text(), QStringLiteral("Historia"));
  EXPECT_TRUE(Find<QLineEdit>(ed, "current")->isReadOnly());
  EXPECT_EQ(Find<QLineEdit>(ed, "field")->text(), QStringLiteral("Historia"));
  EXPECT_FALSE(Find<QLineEdit>(ed, "field")->isReadOnly());
  // This label is searched for by its text among all the labels of the window.
  bool labelled = false;
  for (const QLabel* l : ed.findChildren<QLabel*>()) labelled |= l->text() == QStringLiteral("Zmień na:");
  EXPECT_TRUE(labelled);
  EXPECT_TRUE(Find<QPushButton>(ed, "ok")->isEnabled());
  // clear() changes the text without a key press, so OK has to follow every change of the text and
  // not just typing.
  Find<QLineEdit>(ed, "field")->clear();
  EXPECT_FALSE(Find<QPushButton>(ed, "ok")->isEnabled());
  // Of these 12 characters the first 10 fit. The result keeps the space at its end, so the text is
  // given back untrimmed.
  Type(Find<QLineEdit>(ed, "field"), QStringLiteral("Geografia XX"));
  EXPECT_EQ(ed.Result(), QStringLiteral("Geografia "));
  EXPECT_EQ(Find<QLineEdit>(ed, "current")->text(), QStringLiteral("Historia"));
  ed.reject();
}

TEST(TEd2E, ACurrentValueLongerThanANewOneIsShownWholeAndGivenBackAsItWas) {
  // An imported copy's name: longer than a typed one may be, with brackets.
  const QString stored = QStringLiteral("Kryterium szkolne 1[1]");
  // The stored name has 22 characters and the limit passed below is 20. Both windows that preset a
  // value must cope with that.
  TEd2E ed2e;
  TEdCbE edCbE;
  // The two windows take different arguments in Prepare and keep their edit field in different
  // places. The functions hide this, so that one loop can put both through the same steps.
  const struct {
    InputWindow* window;
    std::function<QLineEdit*(const QString&)> prepare;  // the field, preset
    std::function<QString()> result;
  } windows[] = {{&ed2e,
                  [&](const QString& current) {
                    ed2e.Prepare(QStringLiteral("KRYTERIUM"), current, 20);
                    return Find<QLineEdit>(ed2e, "field");
                  },
                  [&] { return ed2e.Result(); }},
                 {&edCbE,
                  [&](const QString& current) {
                    // Typing is allowed here, and the edit field belongs to the combo box, so it
                    // is reached through lineEdit().
                    edCbE.Prepare(QStringLiteral("KRYTERIUM"), current, {}, true, 20);
                    return Find<QComboBox>(edCbE, "list")->lineEdit();
                  },
                  [&] { return edCbE.Result(); }}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window->objectName().toStdString());
    QLineEdit* field = w.prepare(stored);
    w.window->show();
    // QLineEdit cuts a text that exceeds its maximum length, so Prepare has to raise the limit to
    // 22 for this value.
    EXPECT_EQ(field->text(), stored);
    // The cursor goes to the end without selecting anything. With the preset text selected, the
    // typed character would replace it instead of being refused.
    field->end(false);
    Type(field, QStringLiteral("x"));
    EXPECT_EQ(w.result(), stored) << "nothing typed beyond it";
    Find<QPushButton>(w.window, "ok")->click();
    // The next use types up to its own limit again.
    field = w.prepare(QStringLiteral("Abc"));
    w.window->show();
    field->end(false);
    // "Abc" and 23 more letters would make 26. The cut at 20 shows that the limit of 22 for the
    // stored name did not outlive its use.
    Type(field, QStringLiteral("defghijklmnopqrstuvwxyz"));
    EXPECT_EQ(field->text().size(), 20);
    w.window->reject();
  }
}

TEST(TCb1, TypedKeysChooseNothingTheMouseChooses) {
  TCb1 cb;
  const QStringList choices = {QStringLiteral("Biologia"), QStringLiteral("Chemia"), QStringLiteral("Fizyka")};
  cb.Prepare(QStringLiteral("WYBIERZ"), QStringLiteral("Dział:"), choices, 20);
  cb.show();
  EXPECT_EQ(Find<QLabel>(cb, "label")->text(), QStringLiteral("Dział:"));
  EXPECT_FALSE(Find<QComboBox>(cb, "list")->isEditable());
  EXPECT_EQ(Find<QComboBox>(cb, "list")->count(), 3);
  // An index of -1 means that nothing is chosen, which is also why OK starts out disabled.
  EXPECT_EQ(Find<QComboBox>(cb, "list")->currentIndex(), -1);
  EXPECT_FALSE(Find<QPushButton>(cb, "ok")->isEnabled());

  // A combo box normally jumps to an entry by its first letter, and these keys would find Chemia,
  // Fizyka and Biologia. None of them may do so here.
  Type(Find<QComboBox>(cb, "list"), QStringLiteral("cf b"));
  EXPECT_EQ(Find<QComboBox>(cb, "list")->currentIndex(), -1);
  EXPECT_FALSE(Find<QPushButton>(cb, "ok")->isEnabled());
  EXPECT_EQ(cb.Result(), QString());

  ClickChoice(Find<QComboBox>(cb, "list"), 2);
  EXPECT_EQ(cb.Result(), QStringLiteral("Fizyka"));
  EXPECT_TRUE(Find<QPushButton>(cb, "ok")->isEnabled());
  // Typing in the open list changes nothing either.
  Find<QComboBox>(cb, "list")->showPopup();
  // The open list is a widget of its own with its own search by letter, so it needs a separate
  // check. Here "b" would lead to Biologia.
  Type(Find<QComboBox>(cb, "list")->view(), QStringLiteral("b"));
  Find<QComboBox>(cb, "list")->hidePopup();
  EXPECT_EQ(cb.Result(), QStringLiteral("Fizyka"));
  cb.reject();

  // The next showing starts with no choice again.
  cb.Prepare(QStringLiteral("WYBIERZ"), QStringLiteral("Dział:"), choices, 20);
  EXPECT_EQ(Find<QComboBox>(cb, "list")->currentIndex(), -1);
  EXPECT_FALSE(Find<QPushButton>(cb, "ok")->isEnabled());
}

TEST(TEdCbE, OffersEveryChoiceStartingAtTheCurrentValue) {
  TEdCbE ed;
  EXPECT_TRUE(ed.windowFlags() & Qt::WindowStaysOnTopHint);
  // "Kowalski" comes first and begins with "Kowal", so the current value has to be matched whole:
  // a match by its beginning would give index 0 instead of 2.
  const QStringList choices = {QStringLiteral("Kowalski"), QStringLiteral("Nowak"), QStringLiteral("Kowal")};
  ed.Prepare(QStringLiteral("ZMIEŃ"), QStringLiteral("Kowal"), choices, false, 20);
  ed.show();
  EXPECT_EQ(Find<QLineEdit>(ed, "current")->text(), QStringLiteral("Kowal"));
  EXPECT_TRUE(Find<QLineEdit>(ed, "current")->isReadOnly());
  auto* list = Find<QComboBox>(ed, "list");
  QStringList listed;
  for (int i = 0; i < list->count(); ++i) listed << list->itemText(i);
  EXPECT_EQ(listed, choices);  // not only those that begin like the current value
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_EQ(ed.Result(), QStringLiteral("Kowal"));
  EXPECT_TRUE(Find<QPushButton>(ed, "ok")->isEnabled());

  ed.Prepare({}, QStringLiteral("Kowalczyk"), choices, false, 20);  // a current value that is no choice
  EXPECT_EQ(list->count(), choices.size());
  // A value outside the list selects no entry, yet the window still returns it, so Result must
  // come from the text and not from the index.
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(ed.Result(), QStringLiteral("Kowalczyk"));

  ed.Prepare({}, QString(), choices, false, 20);
  EXPECT_FALSE(Find<QPushButton>(ed, "ok")->isEnabled());
  ed.reject();
}

TEST(TEdCbE, WithoutTypingOnlyTheMouseChanges) {
  TEdCbE ed;
  const QStringList choices = {QStringLiteral("Ala"), QStringLiteral("Alicja"), QStringLiteral("Bolek")};
  // "Al" is not one of the choices although two of them begin with it, so a key that picks or
  // completes an entry would show in the result.
  ed.Prepare(QStringLiteral("ZMIEŃ"), QStringLiteral("Al"), choices, false, 20);
  ed.show();
  // Keys can arrive at the combo box or at the line edit inside it, and each handles them in its
  // own way, so both must refuse them.
  QWidget* targets[] = {Find<QComboBox>(ed, "list"), Find<QComboBox>(ed, "list")->lineEdit()};
  for (QWidget* target : targets) {
    Type(target, QStringLiteral("x B"));
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End})
      Key(target, key);
    EXPECT_EQ(ed.Result(), QStringLiteral("Al"));
  }
  Find<QComboBox>(ed, "list")->showPopup();
  // Down and Return would normally pick an entry from the open list. The result has to stay "Al"
  // here too.
  Key(Find<QComboBox>(ed, "list")->view(), Qt::Key_Down);
  Key(Find<QComboBox>(ed, "list")->view(), Qt::Key_Return);
  Find<QComboBox>(ed, "list")->hidePopup();
  EXPECT_EQ(ed.Result(), QStringLiteral("Al"));
  EXPECT_EQ(Find<QComboBox>(ed, "list")->lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);  // no paste either

  ClickChoice(Find<QComboBox>(ed, "list"), 1);
  EXPECT_EQ(ed.Result(), QStringLiteral("Alicja"));
  ed.reject();
}

TEST(TEdCbE, WithTypingTheTypedTextIsReturnedAsTyped) {
  TEdCbE ed;
  const QStringList choices = {QStringLiteral("Alicja"), QStringLiteral("Alan")};
  // The same window after a use without typing.
  ed.Prepare({}, QStringLiteral("A"), choices, false, 20);
  // The earlier use refused typing, so this Prepare has to lift that block again. It also lowers
  // the limit from 20 to 6.
  ed.Prepare(QStringLiteral("ZMIEŃ"), QStringLiteral("Al"), choices, true, 6);
  ed.show();
  QLineEdit* edit = Find<QComboBox>(ed, "list")->lineEdit();
  // End puts the cursor behind "Al" and drops any selection, so that the next letter is added and
  // does not replace the text.
  Key(edit, Qt::Key_End);
  Type(edit, QStringLiteral("i"));  // no completion to "Alicja"
  EXPECT_EQ(ed.Result(), QStringLiteral("Ali"));
  edit->selectAll();
  Key(edit, Qt::Key_Backspace);
  EXPECT_FALSE(Find<QPushButton>(ed, "ok")->isEnabled());
  // Six of the nine characters fit, which gives "nowy w".
  Type(edit, QStringLiteral("nowy wpis"));
  EXPECT_EQ(ed.Result(), QStringLiteral("nowy w"));
  EXPECT_TRUE(Find<QPushButton>(ed, "ok")->isEnabled());
  // The key press is arranged first because Run does not return until the window is closed.
  WhenModal([](QDialog* d) { Key(d->focusWidget(), Qt::Key_Return); });
  // Run presets the text again, so the accepted text is the current value.
  EXPECT_EQ(ed.Run(QStringLiteral("ZMIEŃ"), QStringLiteral("Al"), choices, true, 6), QStringLiteral("Al"));
  EXPECT_EQ(Find<QComboBox>(ed, "list")->count(), 2);  // nothing typed was added to the list
}

TEST(To_pass, MaskedFifteenCharactersEmptiedEachShowing) {
  To_pass pass;
  pass.Prepare();
  pass.show();
  EXPECT_EQ(pass.windowTitle(), QStringLiteral("HASŁO"));
  bool labelled = false;
  for (const QLabel* l : pass.findChildren<QLabel*>()) labelled |= l->text() == QStringLiteral("Hasło:");
  EXPECT_TRUE(labelled);
  EXPECT_FALSE(Find<QPushButton>(pass, "ok")->isEnabled());
  Type(Find<QLineEdit>(pass, "field"), QStringLiteral("tajne"));
  EXPECT_EQ(Find<QLineEdit>(pass, "field")->displayText(), QStringLiteral("*****"));
  EXPECT_EQ(MaskCharacter(Find<QLineEdit>(pass, "field")), QChar(u'*'));
  EXPECT_TRUE(Find<QPushButton>(pass, "ok")->isEnabled());
  // Five characters are already there and 13 more are typed. Of these 18 the field keeps 15.
  Type(Find<QLineEdit>(pass, "field"), QStringLiteral("0123456789abc"));
  EXPECT_EQ(pass.Result().size(), 15);
  pass.reject();
  // The password typed before must be gone, and OK disabled again, as soon as the window is
  // prepared for its next use.
  pass.Prepare();
  EXPECT_EQ(pass.Result(), QString());
  EXPECT_FALSE(Find<QPushButton>(pass, "ok")->isEnabled());
}

// --- Qt's own dialogs and the fonts ----------------------------------------

TEST(QtDialogs, SpeakPolish) {
  // Qt's dialogs set these titles themselves as they are built, so the Polish texts have to be
  // installed before this point.
  QFontDialog fonts;
  EXPECT_EQ(fonts.windowTitle(), QStringLiteral("Wybierz czcionkę"));
  QColorDialog colours;
  EXPECT_EQ(colours.windowTitle(), QStringLiteral("Wybierz kolor"));
  QFileDialog files;
  // A native dialog belongs to the platform and has no Qt buttons to look through. This option
  // makes Qt build the dialog from its own widgets.
  files.setOption(QFileDialog::DontUseNativeDialog);
  QStringList buttons;
  for (const QPushButton* b : files.findChildren<QPushButton*>()) buttons << b->text();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Anuluj"))) << buttons.join(u',').toStdString();
}

TEST(Fonts, TheNamedFontsAreDrawnWithFreeFontsOfTheSameMeasures) {
  const std::pair<const char*, const char*> mapping[] = {
      {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}, {"MS Sans Serif", "DejaVu Sans"}};
  for (auto [named, free] : mapping) {
    // This checks the registered replacement. The next check asks for the font really matched,
    // because a replacement is of no use if that font is not installed.
    EXPECT_EQ(QFont::substitute(QString::fromLatin1(named)).compare(QString::fromLatin1(free), Qt::CaseInsensitive), 0)
        << named;
    EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(named))).family(), QString::fromLatin1(free)) << named;
  }
}

TEST(Fonts, TheChooserOpensOnTheFontShownAndOkWithoutAChangeKeepsTheProfile) {
  // Between them the two profiles cover bold, italic and underline, so a style flag that is lost
  // or mixed up on the way shows in one of them.
  const FontProfile profiles[] = {{QStringLiteral("Arial"), 12, kWindowText, 238, kBold},
                                  {QStringLiteral("MS Sans Serif"), 8, kWindowText, 238, kItalic | kUnderline}};
  for (const FontProfile& profile : profiles) {
    QFont opened;
    // The callback has to be in place before the chooser opens. It copies the dialog's font out
    // for the checks below, since the dialog is answered before ChooseFontProfile returns.
    WhenModal<QFontDialog>([&opened](QFontDialog* d) {
      opened = d->currentFont();
      d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<FontProfile> chosen = ChooseFontProfile(nullptr, profile);
    const QFont shown = ToQFont(profile);
    // The families are compared after font matching: a profile that names Arial opens the dialog
    // on Liberation Sans.
    EXPECT_EQ(opened.family(), QFontInfo(shown).family()) << profile.name.toStdString();
    EXPECT_EQ(opened.pointSize(), profile.size);
    EXPECT_EQ(opened.bold(), shown.bold());
    EXPECT_EQ(opened.italic(), shown.italic());
    EXPECT_EQ(opened.underline(), shown.underline());
    ASSERT_TRUE(chosen.has_value());
    // Although the dialog showed the replacement font, the profile has to come back under its own
    // name, Arial and not Liberation Sans. Otherwise pressing OK without a change would rewrite
    // the stored setting.
    EXPECT_EQ(*chosen, profile) << chosen->name.toStdString() << " " << chosen->style;
  }
}

}  // namespace
}  // namespace orbik
