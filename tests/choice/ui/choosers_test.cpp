// The multi-test chooser, the one-test chooser and the deletion chooser:
// their lists, passwords and remembered and fixed solving parameters.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "base/settings.h"
#include "choice/choice.h"
#include "choice/ui/test_details.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/typing_pause.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"

namespace orbik::test {
namespace {

// Drives the chooser windows through their widgets, found by object name, and checks what they
// list, when they ask for a password and which solving parameters they start with. Each test first
// fills the store behind tdm and writes the settings under this section, then builds a window, so
// that the window is built from the finished data. Passwords are scripted in the inputs of the
// dialogs object: one entry answers one prompt, in the order of the ticks, and a null string
// stands for cancelling. The one-test chooser gets no dialogs object and reads the password from
// its own field.
const QString kParams = QStringLiteral("PARAMETRY");

// The recorder, with a look at the chooser while its password prompt is up.
class PromptWatch : public RecordingDialogs {
 public:
  // Runs before an answer is taken from the inputs, so it sees the list and the details as they
  // stand while the user would still be typing. An empty function is skipped.
  std::function<void()> whilePrompting;
  // Counts prompts even when they are cancelled, so a test can prove that none came up at all.
  int prompts = 0;
  QString Password() override {
    ++prompts;
    if (whilePrompting) whilePrompting();
    return RecordingDialogs::Password();
  }
};

class ChooserTest : public AdminFixture {
 protected:
  // A test with `questions` level-1 questions and, when `rule` > 0, a level-1 drawing rule.
  qint64 AddStandard(const QString& name, int questions, int rule = 0, int kind = kind::kSingle) {
    // Inside the body kind is the int parameter, which hides the namespace. The default argument
    // kind::kSingle still works because a name before :: is looked up among namespaces and types,
    // not variables.
    const qint64 id = AddTest(TestRowOf(name, kind), questions);
    if (rule > 0) {
      // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and would
      // not compile in a function that returns the id.
      EXPECT_TRUE(tdm.questions().InsertRule(id, rule, 1).ok());
    }
    return id;
  }
  // Finds a row by its text, since the lists are not in the order of insertion. Gives the first
  // match, or -1 when the name is not listed.
  static int Row(const QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == name) return i;
    return -1;
  }
};

TEST_F(ChooserTest, TheMultiTestChooserListsTheKindsTestsThatHoldQuestions) {
  AddStandard(QStringLiteral("Łódź"), 2);
  AddStandard(QStringLiteral("Lipy"), 1);
  AddStandard(QStringLiteral("Pusty"), 0);
  AddStandard(QStringLiteral("Inny rodzaj"), 1, 0, kind::kMultiple);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("WYBIERZ TEST: Jednokrotnego wyboru"));
  // Of the four tests, Pusty drops out for having no questions and Inny rodzaj for its kind, which
  // leaves 2. Lipy was added after Łódź and still comes first.
  ASSERT_EQ(Find<QListWidget>(w, "tests")->count(), 2);
  EXPECT_EQ(Find<QListWidget>(w, "tests")->item(0)->text(), QStringLiteral("Lipy"));
  EXPECT_EQ(Find<QListWidget>(w, "tests")->item(1)->text(), QStringLiteral("Łódź"));
  EXPECT_TRUE(w.Ticked().isEmpty());
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  // Highlighting a row fills the details without ticking it. The OK button depends on the ticks,
  // so it becomes usable further down, after SetTicked.
  Find<QListWidget>(w, "tests")->setCurrentRow(1);
  EXPECT_EQ(Find<TestDetailsPanel>(w, "details")->text(TestDetailsPanel::kQuestions), QStringLiteral("2"));
  EXPECT_EQ(Find<TestDetailsPanel>(w, "details")->text(TestDetailsPanel::kSection), QStringLiteral("Historia"));
  EXPECT_EQ(Find<TestDetailsPanel>(w, "details")->text(TestDetailsPanel::kAccess), QStringLiteral("Bez ograniczeń"));
  EXPECT_EQ(Find<TestDetailsPanel>(w, "details")->text(TestDetailsPanel::kDescription), QStringLiteral("<brak opisu>"));
  w.SetTicked(1, true);
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
}

TEST_F(ChooserTest, TestZRegulamiNeedsRulesInEveryTickedTestAndComesBackAsRemembered) {
  AddStandard(QStringLiteral("A z regułami"), 3, 2);
  AddStandard(QStringLiteral("B bez reguł"), 3);
  // With Automat at 1 the standard tests start from the last choices, so the testreg value written
  // next is the one the window must come up with.
  WriteSetting(kParams, QStringLiteral("Automat"), 1);
  WriteSetting(kParams, QStringLiteral("testreg"), 1);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  w.SetTicked(0, true);
  EXPECT_TRUE(Find<QRadioButton>(w, "byRules")->isEnabled());
  EXPECT_TRUE(w.ByRules());
  w.SetTicked(1, true);  // one of the two has no rules
  EXPECT_FALSE(Find<QRadioButton>(w, "byRules")->isEnabled());
  // Both radio buttons are locked while a ticked test lacks rules: the window falls back to the
  // whole test and leaves the user nothing to choose.
  EXPECT_FALSE(Find<QRadioButton>(w, "wholeTest")->isEnabled());
  EXPECT_FALSE(w.ByRules());
  EXPECT_EQ(ReadSetting(kParams, QStringLiteral("testreg"), -1), 1);  // forcing is no choice of the user's
  w.SetTicked(1, false);
  EXPECT_TRUE(Find<QRadioButton>(w, "byRules")->isEnabled());
  EXPECT_TRUE(w.ByRules());

  // The user's own change is written at once and is what comes back.
  Find<QRadioButton>(w, "wholeTest")->click();
  // The default of -1 tells a stored 0 from a missing key. click() is used because it emits
  // clicked() like a user's press, which setChecked() would not.
  EXPECT_EQ(ReadSetting(kParams, QStringLiteral("testreg"), -1), 0);
  // Ticking and unticking B forces the whole test and then lifts the force. Now the remembered
  // value is 0, so ByRules stays false, where the same round trip above brought it back to true.
  w.SetTicked(1, true);
  w.SetTicked(1, false);
  EXPECT_FALSE(w.ByRules());
  Find<QRadioButton>(w, "byLevel")->click();
  Find<QCheckBox>(w, "shuffle")->click();
  EXPECT_EQ(ReadSetting(kParams, QStringLiteral("kolejnosc"), -1), 1);
  EXPECT_TRUE(ReadSetting(kParams, QStringLiteral("losodp"), false));
}

TEST_F(ChooserTest, UstawZawszeStartsStandardTestsFromTheFixedChoicesWhateverWasChosenLast) {
  AddStandard(QStringLiteral("A"), 3, 2);
  // Each kind gets a test with a drawing rule, so that ticking row 0 leaves the choice by rules
  // available and ByRules shows the starting value rather than the forced one.
  for (int k : {kind::kSingle, kind::kQuizShow, kind::kBoardGame}) AddStandard(QStringLiteral("K%1").arg(k), 3, 2, k);
  // Last choices all on, fixed choices all off.
  for (const char* key : {"testreg", "kolejnosc"}) WriteSetting(kParams, QString::fromLatin1(key), 1);
  WriteSetting(kParams, QStringLiteral("losodp"), true);
  for (const char* key : {"autotestreg", "autokolejnosc"}) WriteSetting(kParams, QString::fromLatin1(key), 0);
  WriteSetting(kParams, QStringLiteral("autolosodp"), false);
  struct Case {
    int automat, kind;
    // The values are byRules, byLevel, orderEnabled, shuffle and shuffleEnabled. In the last two
    // cases shuffle is off and locked although losodp is stored as true, so the last choice does
    // not reach these kinds.
    ChooserStart start;
  } cases[] = {
      // automat 0 ("Ustaw zawsze:"): single choice from the fixed values
      {0, kind::kSingle, {false, false, true, false, true}},
      {1, kind::kSingle, {true, true, true, true, true}},
      // the quiz show always goes by level; the other kinds keep their last choices
      {0, kind::kQuizShow, {true, true, false, false, false}},
      {0, kind::kBoardGame, {true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    WriteSetting(kParams, QStringLiteral("Automat"), c.automat);
    // The computed start is checked by itself first, then the window is held to the same values,
    // which separates a wrong reading of the settings from a wrong use of them.
    EXPECT_EQ(ReadChooserStart(c.kind), c.start) << c.automat << "/" << c.kind;
    To_CheckTestRozw w(tdm, session, dialogs, c.kind);
    w.SetTicked(0, true);
    EXPECT_EQ(w.ByRules(), c.start.byRules) << c.automat << "/" << c.kind;
    EXPECT_EQ(!w.ByTests(), c.start.byLevel) << c.automat << "/" << c.kind;
    EXPECT_EQ(Find<QRadioButton>(w, "byLevel")->isEnabled(), c.start.orderEnabled) << c.automat << "/" << c.kind;
    EXPECT_EQ(w.Shuffle(), c.start.shuffle) << c.automat << "/" << c.kind;
    EXPECT_EQ(Find<QCheckBox>(w, "shuffle")->isEnabled(), c.start.shuffleEnabled) << c.automat << "/" << c.kind;
  }
  // The administrator's "wg poziomu pytań" wins over the student's last "wg testów".
  WriteSetting(kParams, QStringLiteral("Automat"), 0);
  // The reverse of the loop above, where the fixed values were off and the last ones on. Without
  // it, a start that needed both values to be on would pass as well.
  WriteSetting(kParams, QStringLiteral("autokolejnosc"), 1);
  WriteSetting(kParams, QStringLiteral("kolejnosc"), 0);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  EXPECT_TRUE(Find<QRadioButton>(w, "byLevel")->isChecked());
}

TEST_F(ChooserTest, ALockedTestIsTickedOnlyWithItsPasswordOutsideAdministratorMode) {
  // After the kind come the access level, the password and whether the test is imported. Level 2
  // is the locked one that asks here; level 1 is ticked without a question.
  AddTest(TestRowOf(QStringLiteral("Zamknięty"), kind::kSingle, 2, QStringLiteral("klucz"), false), 1);
  AddTest(TestRowOf(QStringLiteral("Do odczytu"), kind::kSingle, 1, QStringLiteral("klucz"), false), 1);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  const int locked = Row(Find<QListWidget>(w, "tests"), QStringLiteral("Zamknięty"));
  w.SetTicked(Row(Find<QListWidget>(w, "tests"), QStringLiteral("Do odczytu")), true);  // level 1 is free for solving
  EXPECT_TRUE(dialogs.inputs.isEmpty());
  // One answer for each attempt on the locked test: cancelled, wrong, right. The loop uses up the
  // first two and the tick after it takes the third.
  dialogs.inputs = {QString(), QStringLiteral("zły"), QStringLiteral("klucz")};
  for (int attempt = 0; attempt < 2; ++attempt) {  // cancelled, then wrong
    w.SetTicked(locked, true);
    EXPECT_EQ(Find<QListWidget>(w, "tests")->item(locked)->checkState(), Qt::Unchecked) << attempt;
  }
  w.SetTicked(locked, true);
  EXPECT_EQ(Find<QListWidget>(w, "tests")->item(locked)->checkState(), Qt::Checked);
  EXPECT_TRUE(dialogs.messages.empty());  // a refusal is silent

  session.AdminMode = true;
  To_CheckTestRozw admin(tdm, session, dialogs, kind::kSingle);
  admin.SetTicked(Row(Find<QListWidget>(admin, "tests"), QStringLiteral("Zamknięty")), true);
  EXPECT_EQ(admin.Ticked(), QStringList{QStringLiteral("Zamknięty")});
  EXPECT_TRUE(dialogs.inputs.isEmpty());
}

TEST_F(ChooserTest, TickingATestShowsItsDetailsAndALockedOneShowsItsTickOnlyOnceItsPasswordIsAccepted) {
  AddStandard(QStringLiteral("A"), 1);
  AddStandard(QStringLiteral("B"), 2);
  AddTest(TestRowOf(QStringLiteral("Zamknięty"), kind::kSingle, 2, QStringLiteral("klucz"), false), 3);
  PromptWatch watch;
  To_CheckTestRozw solving(tdm, session, watch, kind::kSingle);
  To_CheckTest deletion(tdm, session, watch, kind::kAll);
  const struct {
    const char* name;
    QDialog* window;
    QListWidget* list;
    const TestDetailsPanel* details;
  } choosers[] = {
      {"solving", &solving, Find<QListWidget>(solving, "tests"), Find<TestDetailsPanel>(solving, "details")},
      {"deletion", &deletion, Find<QListWidget>(deletion, "tests"), Find<TestDetailsPanel>(deletion, "details")}};
  for (const auto& c : choosers) {
    c.window->show();
    // The highlight starts on A, so finding it on B after the click proves that the click on the
    // check box moved it.
    ASSERT_EQ(c.list->currentRow(), 0) << c.name;
    ClickCheckBox(c.list, Row(c.list, QStringLiteral("B")));
    EXPECT_EQ(c.list->currentItem()->text(), QStringLiteral("B")) << c.name;
    EXPECT_EQ(c.list->currentItem()->checkState(), Qt::Checked) << c.name;
    EXPECT_EQ(c.details->text(TestDetailsPanel::kQuestions), QStringLiteral("2")) << c.name;

    QListWidgetItem* locked = c.list->item(Row(c.list, QStringLiteral("Zamknięty")));
    // Shared with the hook, which keeps its own copy of the pointer and adds one entry per prompt.
    auto seen = std::make_shared<QStringList>();
    watch.whilePrompting = [&c, locked, seen] {
      *seen << (locked->checkState() == Qt::Checked ? "ticked" : "unticked") + QStringLiteral("/") +
                   c.details->text(TestDetailsPanel::kAccess);
    };
    // Two clicks, two answers. The box must stay clear after the wrong one, and both times the
    // hook must see the box still clear while the details already show the locked test, so the
    // highlight moves before the prompt and the tick follows it.
    watch.inputs = {QStringLiteral("zły"), QStringLiteral("klucz")};
    ClickCheckBox(c.list, c.list->row(locked));
    EXPECT_EQ(locked->checkState(), Qt::Unchecked) << c.name;
    ClickCheckBox(c.list, c.list->row(locked));
    EXPECT_EQ(locked->checkState(), Qt::Checked) << c.name;
    EXPECT_EQ(*seen, (QStringList{"unticked/Zablokowany", "unticked/Zablokowany"})) << c.name;
    // The hook refers to this round's chooser and list, so it is removed before the next round
    // sets its own.
    watch.whilePrompting = nullptr;
    c.window->reject();
  }
}

TEST_F(ChooserTest, ALockedTestWithoutAPasswordIsTickedAndOpenedWithoutAPrompt) {
  AddTest(TestRowOf(QStringLiteral("Bez hasła"), kind::kSingle, 2, QString(), false), 1);
  AddTest(TestRowOf(QStringLiteral("Krzyżówka bez hasła"), kind::kCrossword, 2, QString(), false), 1);
  PromptWatch watch;
  To_CheckTestRozw solving(tdm, session, watch, kind::kSingle);
  To_CheckTest deletion(tdm, session, watch, kind::kSingle);
  // The list type is spelled out because the two pointers have different types, and a plain braced
  // list could not be deduced from them.
  for (QDialog* w : std::initializer_list<QDialog*>{&solving, &deletion}) w->show();
  ClickCheckBox(Find<QListWidget>(solving, "tests"), 0);
  ClickCheckBox(Find<QListWidget>(deletion, "tests"), 0);
  EXPECT_EQ(solving.Ticked(), QStringList{QStringLiteral("Bez hasła")});
  EXPECT_EQ(deletion.Ticked(), QStringList{QStringLiteral("Bez hasła")});
  // Covers both windows, since they share the one recorder.
  EXPECT_EQ(watch.prompts, 0);

  // The same rule seen through the password field: with no password stored there is nothing to
  // type, so the field is off and OK is usable at once.
  To_CheckTestOne one(tdm, session, kind::kCrossword, 1);
  EXPECT_FALSE(Find<QLineEdit>(one, "password")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(one, "ok")->isEnabled());
  EXPECT_TRUE(AskTestAccess(tdm, session, dialogs, QStringLiteral("Bez hasła"), 0));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChooserTest, DoGoryAndWDolMoveTheHighlightedTestWithItsCheckMark) {
  for (const char* n : {"A", "B", "C"}) AddStandard(QString::fromLatin1(n), 1);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  EXPECT_EQ(Find<QListWidget>(w, "tests")->currentRow(), 0);
  EXPECT_FALSE(Find<QPushButton>(w, "up")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "down")->isEnabled());
  w.SetTicked(0, true);
  // Two moves turn A, B, C into B, C, A. The highlight and the tick travel with A to row 2, where
  // the button for moving down has nowhere left to go.
  Find<QPushButton>(w, "down")->click();
  Find<QPushButton>(w, "down")->click();
  EXPECT_EQ(Find<QListWidget>(w, "tests")->currentRow(), 2);
  EXPECT_FALSE(Find<QPushButton>(w, "down")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "up")->isEnabled());
  Find<QListWidget>(w, "tests")->setCurrentRow(0);
  w.SetTicked(0, true);  // B
  TO_Variabs v;
  // Set beforehand so that a CopyTo that skipped this field would be noticed when the window's
  // shuffle is off.
  v.ShuffleAnswers = true;
  w.CopyTo(v);
  // The entries follow the order on screen and include the unticked C with false, so the order and
  // the ticks both reach the receiver.
  EXPECT_EQ(v.NTest, (QList<TO_Variabs::Entry>{{"B", true}, {"C", false}, {"A", true}}));
  EXPECT_EQ(v.ShuffleAnswers, w.Shuffle());
}

TEST_F(ChooserTest, TheOneTestChooserOpensWhatTheAccessCheckAllows) {
  // Shortens the pause so that each Wait(40) below outlasts it. The call is static and comes
  // before the windows are built.
  TypingPause::SetInterval(5);
  AddTest(QStringLiteral("Bez haseł"), kind::kCrossword);  // no entries, still offered
  AddTest(TestRowOf(QStringLiteral("Importowana"), kind::kCrossword, 2, QStringLiteral("klucz"), true), 0);
  AddTest(TestRowOf(QStringLiteral("Własna"), kind::kCrossword, 2, QStringLiteral("klucz"), false), 0);
  struct Case {
    bool admin;
    const char* test;
    bool fieldEnabled, okWithoutPassword;
  } cases[] = {
      {false, "Bez haseł", false, true},
      {false, "Importowana", true, false},
      {false, "Własna", true, false},
      {true, "Własna", false, true},
      // An imported locked crossword keeps its password in administrator mode,
      // so the field stays usable there.
      {true, "Importowana", true, false},
  };
  for (const Case& c : cases) {
    session.AdminMode = c.admin;
    To_CheckTestOne w(tdm, session, kind::kCrossword, 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("WYBIERZ TEST"));
    ASSERT_EQ(Find<QComboBox>(w, "tests")->count(), 3);
    EXPECT_FALSE(Find<QComboBox>(w, "tests")->isEditable());
    // On a combo box that is not editable this selects the matching item. On an editable one it
    // would change just the text, hence the check above.
    Find<QComboBox>(w, "tests")->setCurrentText(QString::fromUtf8(c.test));
    const std::string at = std::string(c.test) + (c.admin ? " admin" : "");
    EXPECT_EQ(Find<QLineEdit>(w, "password")->isEnabled(), c.fieldEnabled) << at;
    EXPECT_EQ(Find<QPushButton>(w, "ok")->isEnabled(), c.okWithoutPassword) << at;
    if (!c.fieldEnabled) continue;
    // A partial password is refused even after the pause. The next letters are appended and
    // complete klucz, and OK must still wait for the pause before it is enabled.
    Type(Find<QLineEdit>(w, "password"), QStringLiteral("klu"));
    Wait(40);
    EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled()) << at;
    Type(Find<QLineEdit>(w, "password"), QStringLiteral("cz"));
    EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled()) << at;  // not before typing pauses
    EXPECT_TRUE(Find<TypingPause>(w, "typingPause")->pending()) << at;
    Wait(40);
    EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled()) << at;
  }
}

TEST_F(ChooserTest, TheDeletionChooserAsksForEveryProtectedTestsPasswordOutsideAdministratorMode) {
  AddTest(TestRowOf(QStringLiteral("Wolny"), kind::kSingle, 0, QString(), false), 0);
  AddTest(TestRowOf(QStringLiteral("Import do odczytu"), kind::kMultiple, 1, QStringLiteral("k"), true), 0);
  AddTest(TestRowOf(QStringLiteral("Zablokowany"), kind::kQuizShow, 2, QStringLiteral("k"), false), 1);
  To_CheckTest w(tdm, session, dialogs, kind::kAll);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("WYBIERZ TEST"));
  ASSERT_EQ(Find<QListWidget>(w, "tests")->count(), 3);  // tests without questions included
  EXPECT_EQ(Find<QListWidget>(w, "tests")->currentRow(), 0);
  EXPECT_EQ(Find<TestDetailsPanel>(w, "details")->text(TestDetailsPanel::kKind),
            QStringLiteral("Wielokrotnego wyboru"));
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  // The rows are Import do odczytu, Wolny and Zablokowany. Row 0 takes the wrong and then the
  // right answer, row 1 takes none, and row 2 is left with the cancelled one. Had Wolny asked, it
  // would have used up that entry and stayed unticked.
  dialogs.inputs = {QStringLiteral("zły"), QStringLiteral("k"), QString()};
  w.SetTicked(0, true);  // imported, level 1: the password is asked all the same
  EXPECT_TRUE(w.Ticked().isEmpty());
  w.SetTicked(0, true);
  w.SetTicked(1, true);  // level 0: no question
  w.SetTicked(2, true);  // cancelled
  EXPECT_EQ(w.Ticked(), (QStringList{QStringLiteral("Import do odczytu"), QStringLiteral("Wolny")}));
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
  EXPECT_TRUE(dialogs.messages.empty());

  session.AdminMode = true;
  To_CheckTest admin(tdm, session, dialogs, kind::kAll);
  // No answers are left, so a prompt would be cancelled and leave its row unticked. Three ticks
  // therefore mean that nothing was asked, not even for the import, unlike the one-test chooser,
  // where a locked import keeps its password in this mode.
  for (int i = 0; i < 3; ++i) admin.SetTicked(i, true);
  EXPECT_EQ(admin.Ticked().size(), 3);
}

}  // namespace
}  // namespace orbik::test
