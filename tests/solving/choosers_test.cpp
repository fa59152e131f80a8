// The multi-test chooser, the one-test chooser and the deletion chooser:
// their lists, passwords and remembered and fixed solving parameters.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "admin/admin_fixture.h"
#include "admin/drive.h"
#include "base/settings.h"
#include "choice/choice.h"
#include "choice/ui/test_details.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/typing_pause.h"
#include "support/input.h"

namespace orbik::test {
namespace {

// The settings section that holds the choosers' remembered and fixed choices. The tests write to
// it before they build a window.
const QString kParams = QStringLiteral("PARAMETRY");

// The recorder, with a look at the chooser while its password prompt is up.
class PromptWatch : public RecordingDialogs {
 public:
  // May be empty. A test that sets it to look at its own local objects has to clear it before they
  // go.
  std::function<void()> whilePrompting;
  int prompts = 0;
  // The prompt is counted and the callback run before the recorder gives its answer, so the
  // callback sees the chooser while the password is still undecided. The count also includes
  // prompts that end up cancelled.
  QString Password() override {
    ++prompts;
    // Calling an empty std::function throws, hence the check.
    if (whilePrompting) whilePrompting();
    return RecordingDialogs::Password();
  }
};

class ChooserTest : public AdminFixture {
 protected:
  // A test with `questions` level-1 questions and, when `rule` > 0, a level-1 drawing rule.
  qint64 AddStandard(const QString& name, int questions, int rule = 0, int kind = kind::kSingle) {
    // The questions all belong to this new test, and the drawing rule is added last with `rule` as
    // the number of questions to draw. With `rule` left at 0 the test has no rules, which is what
    // switches drawing by rules off in the chooser.
    const qint64 id = AddTest(name, kind);
    for (int i = 1; i <= questions; ++i) AddQuestion(id, i);
    if (rule > 0) {
      EXPECT_TRUE(tdm.questions().InsertRule(id, rule, 1).ok());
    }
    return id;
  }
  // The choosers sort their lists, so tests look a row up by name and not by the order of
  // insertion. Returns -1 when the name is not listed.
  static int Row(const QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == name) return i;
    return -1;
  }
};

// One row of the access table: a test's protection, who opens it and what is typed at the prompt.
// A level no higher than the threshold needs no password.
struct AccessCase {
  int level;
  bool import;
  bool admin;
  int threshold;
  const char* typed;  // nullptr: the prompt is cancelled
  bool granted;
};

// The rule behind the rows: a test opens when its level is within the threshold, or in
// administrator mode when it is not an import, and otherwise only with its password. Each row
// creates a test of its own, so the rows do not affect each other.
TEST_F(ChooserTest, TheAccessCheckAcrossLevelsThresholdsAdministratorModeAndImports) {
  const AccessCase cases[] = {
      {0, false, false, 0, nullptr, true},    // no restriction
      {1, false, false, 1, nullptr, true},    // threshold 1 reaches level 1
      {1, false, false, 0, "tajne", true},    // threshold 0: the password decides
      {1, false, false, 0, "zle", false},
      {1, false, false, 0, nullptr, false},   // cancelled
      {2, false, false, 1, "tajne", true},
      {2, false, true, 1, nullptr, true},     // administrator mode opens own tests
      {2, true, true, 1, nullptr, false},     // ... but not protected imported ones
      {2, true, true, 1, "tajne", true},
      {2, true, false, 2, nullptr, true},     // an import within the threshold
      {0, true, true, 0, nullptr, true},      // an unprotected import
  };
  // The row holds the stored form of the password, while the prompt gets the plain text. Every
  // test in the table has this password, even those of level 0, so it is the level and not the
  // password that frees them.
  const QString stored = MakeStoredForm(QStringLiteral("tajne"));
  int n = 0;
  for (const AccessCase& c : cases) {
    TestRow t;
    // The names follow the order of the rows, and the checks on T8 and T11 at the end rely on it:
    // a row added in the middle would shift them.
    t.Nazwa = QStringLiteral("T%1").arg(++n);
    t.Autoryzacja = c.level;
    t.Import = c.import;
    t.Haslo = stored;
    ASSERT_NE(tdm.tests().InsertTestByIds(t).value, 0);
    session.AdminMode = c.admin;
    dialogs.messages.clear();
    // With no input queued the recorder answers the prompt as cancelled.
    dialogs.inputs = c.typed ? QStringList{QString::fromUtf8(c.typed)} : QStringList{};
    EXPECT_EQ(AskTestAccess(tdm, session, dialogs, t.Nazwa, c.threshold), c.granted) << n;
    // Only a wrong password brings a message. A cancelled prompt refuses access without one.
    const bool wrong = c.typed && !c.granted;
    EXPECT_EQ(dialogs.messages.size(), wrong ? 1u : 0u) << n;
    if (wrong) {
      EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło|"));
    }
    // A typed password decides in the same way, and the chooser's password
    // field is usable exactly when one is wanted.
    if (c.typed) {
      EXPECT_EQ(CheckTestAccess(tdm, session, t.Nazwa, QString::fromUtf8(c.typed), c.threshold), c.granted) << n;
      // The comparison leaves administrator mode out. That holds here because the one
      // administrator row with a typed password is a protected import, which asks for it anyway.
      EXPECT_EQ(TestAccessWantsPassword(tdm, session, t.Nazwa, c.threshold), c.threshold < c.level) << n;
    }
  }
  // A locked test without a password has none to ask for or check: it opens
  // without a prompt (a prompt would be cancelled here), whatever is typed.
  TestRow open;
  open.Nazwa = QStringLiteral("Bez hasła");
  open.Autoryzacja = 2;
  EXPECT_TRUE(tdm.tests().InsertTestByIds(open).ok());
  // The last row of the table left administrator mode on, and with it this test would open for
  // another reason.
  session.AdminMode = false;
  dialogs.inputs.clear();
  dialogs.messages.clear();
  EXPECT_FALSE(TestAccessWantsPassword(tdm, session, open.Nazwa, 0));
  EXPECT_TRUE(AskTestAccess(tdm, session, dialogs, open.Nazwa, 0));
  EXPECT_TRUE(CheckTestAccess(tdm, session, open.Nazwa, QString(), 0));
  EXPECT_TRUE(CheckTestAccess(tdm, session, open.Nazwa, QStringLiteral("x"), 0));
  EXPECT_TRUE(dialogs.messages.empty());
  // T8 is an import of level 2 and T11 an import of level 0: it takes both the import flag and a
  // level above 0.
  EXPECT_TRUE(tdm.tests().IsProtectedImport(QStringLiteral("T8")));
  EXPECT_FALSE(tdm.tests().IsProtectedImport(QStringLiteral("T11")));
}

TEST_F(ChooserTest, TheMultiTestChooserListsTheKindsTestsThatHoldQuestions) {
  AddStandard(QStringLiteral("Łódź"), 2);
  AddStandard(QStringLiteral("Lipy"), 1);
  // Left out of the list because it holds no questions. The next test is left out because it is of
  // another kind.
  AddStandard(QStringLiteral("Pusty"), 0);
  AddStandard(QStringLiteral("Inny rodzaj"), 1, 0, kind::kMultiple);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("WYBIERZ TEST: Jednokrotnego wyboru"));
  ASSERT_EQ(w.list()->count(), 2);
  EXPECT_EQ(w.list()->item(0)->text(), QStringLiteral("Lipy"));
  EXPECT_EQ(w.list()->item(1)->text(), QStringLiteral("Łódź"));
  EXPECT_TRUE(w.Ticked().isEmpty());
  EXPECT_FALSE(w.okButton()->isEnabled());
  // Highlighting a test is enough to fill the details. It does not tick the test, so the OK button
  // needs the tick that follows.
  w.list()->setCurrentRow(1);
  EXPECT_EQ(w.details()->text(TestDetailsPanel::kQuestions), QStringLiteral("2"));
  EXPECT_EQ(w.details()->text(TestDetailsPanel::kSection), QStringLiteral("Historia"));
  EXPECT_EQ(w.details()->text(TestDetailsPanel::kAccess), QStringLiteral("Bez ograniczeń"));
  EXPECT_EQ(w.details()->text(TestDetailsPanel::kDescription), QStringLiteral("<brak opisu>"));
  w.SetTicked(1, true);
  EXPECT_TRUE(w.okButton()->isEnabled());
}

TEST_F(ChooserTest, TestZRegulamiNeedsRulesInEveryTickedTestAndComesBackAsRemembered) {
  AddStandard(QStringLiteral("A z regułami"), 3, 2);
  AddStandard(QStringLiteral("B bez reguł"), 3);
  // With Automat at 1 the chooser starts from the last choices, here testreg, and not from the
  // fixed ones.
  WriteSetting(kParams, QStringLiteral("Automat"), 1);
  WriteSetting(kParams, QStringLiteral("testreg"), 1);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  w.SetTicked(0, true);
  EXPECT_TRUE(w.byRulesButton()->isEnabled());
  EXPECT_TRUE(w.ByRules());
  w.SetTicked(1, true);  // one of the two has no rules
  // Both buttons go grey, as there is nothing left to choose: by rules is out of the question and
  // the whole test is forced.
  EXPECT_FALSE(w.byRulesButton()->isEnabled());
  EXPECT_FALSE(w.wholeTestButton()->isEnabled());
  EXPECT_FALSE(w.ByRules());
  EXPECT_EQ(ReadSetting(kParams, QStringLiteral("testreg"), -1), 1);  // forcing is no choice of the user's
  w.SetTicked(1, false);
  EXPECT_TRUE(w.byRulesButton()->isEnabled());
  // The forced state was never stored, so removing the test without rules brings back the
  // remembered choice.
  EXPECT_TRUE(w.ByRules());

  // The user's own change is written at once and is what comes back.
  w.wholeTestButton()->click();
  EXPECT_EQ(ReadSetting(kParams, QStringLiteral("testreg"), -1), 0);
  // Ticking and unticking the test forces the mode and frees it again. What returns is the whole
  // test, the user's last click, and not the by-rules choice the window opened with.
  w.SetTicked(1, true);
  w.SetTicked(1, false);
  EXPECT_FALSE(w.ByRules());
  w.byLevelButton()->click();
  w.shuffleBox()->click();
  // The default passed to each read differs from the expected value, so a setting that was never
  // written would fail the check.
  EXPECT_EQ(ReadSetting(kParams, QStringLiteral("kolejnosc"), -1), 1);
  EXPECT_TRUE(ReadSetting(kParams, QStringLiteral("losodp"), false));
}

TEST_F(ChooserTest, UstawZawszeStartsStandardTestsFromTheFixedChoicesWhateverWasChosenLast) {
  AddStandard(QStringLiteral("A"), 3, 2);
  // Each test gets a rule, so that by rules is possible for every kind and the result depends on
  // the settings alone.
  for (int k : {kind::kSingle, kind::kQuizShow, kind::kBoardGame}) AddStandard(QStringLiteral("K%1").arg(k), 3, 2, k);
  // Last choices all on, fixed choices all off.
  for (const char* key : {"testreg", "kolejnosc"}) WriteSetting(kParams, QString::fromLatin1(key), 1);
  WriteSetting(kParams, QStringLiteral("losodp"), true);
  // The fixed choices have the same keys as the last ones with "auto" in front. Setting the two
  // groups to opposite values shows which group a window has read.
  for (const char* key : {"autotestreg", "autokolejnosc"}) WriteSetting(kParams, QString::fromLatin1(key), 0);
  WriteSetting(kParams, QStringLiteral("autolosodp"), false);
  struct Case {
    int automat, kind;
    // The values stand for by rules, by level, order can be changed, shuffle, and shuffle can be
    // changed. For the quiz show and the board game the shuffle is off and locked, although losodp
    // is stored as true.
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
    EXPECT_EQ(ReadChooserStart(c.kind), c.start) << c.automat << "/" << c.kind;
    // A new window for each case, since the settings are taken up when it is built.
    To_CheckTestRozw w(tdm, session, dialogs, c.kind);
    // By rules depends on the ticked tests, so one must be ticked before the start value can show.
    w.SetTicked(0, true);
    EXPECT_EQ(w.ByRules(), c.start.byRules) << c.automat << "/" << c.kind;
    EXPECT_EQ(!w.ByTests(), c.start.byLevel) << c.automat << "/" << c.kind;
    EXPECT_EQ(w.byLevelButton()->isEnabled(), c.start.orderEnabled) << c.automat << "/" << c.kind;
    EXPECT_EQ(w.Shuffle(), c.start.shuffle) << c.automat << "/" << c.kind;
    EXPECT_EQ(w.shuffleBox()->isEnabled(), c.start.shuffleEnabled) << c.automat << "/" << c.kind;
  }
  // The administrator's "wg poziomu pytań" wins over the student's last "wg testów".
  WriteSetting(kParams, QStringLiteral("Automat"), 0);
  WriteSetting(kParams, QStringLiteral("autokolejnosc"), 1);
  WriteSetting(kParams, QStringLiteral("kolejnosc"), 0);
  // The two settings now contradict each other, 1 fixed and 0 chosen last, and with Automat at 0
  // the fixed one counts.
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  EXPECT_TRUE(w.byLevelButton()->isChecked());
}

TEST_F(ChooserTest, ALockedTestIsTickedOnlyWithItsPasswordOutsideAdministratorMode) {
  AddProtectedTest(QStringLiteral("Zamknięty"), kind::kSingle, 2, QStringLiteral("klucz"), false);
  AddProtectedTest(QStringLiteral("Do odczytu"), kind::kSingle, 1, QStringLiteral("klucz"), false);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  // Found by name, because the list order differs from the order in which the two tests were
  // added.
  const int locked = Row(w.list(), QStringLiteral("Zamknięty"));
  w.SetTicked(Row(w.list(), QStringLiteral("Do odczytu")), true);  // level 1 is free for solving
  EXPECT_TRUE(dialogs.inputs.isEmpty());
  // One answer is used up for each prompt, in this order: an empty one for cancelled, a wrong one,
  // and the right one for the last try.
  dialogs.inputs = {QString(), QStringLiteral("zły"), QStringLiteral("klucz")};
  for (int attempt = 0; attempt < 2; ++attempt) {  // cancelled, then wrong
    // The tick is taken back when the password is refused, so the box never shows a test that may
    // not be used.
    w.SetTicked(locked, true);
    EXPECT_EQ(w.list()->item(locked)->checkState(), Qt::Unchecked) << attempt;
  }
  w.SetTicked(locked, true);
  EXPECT_EQ(w.list()->item(locked)->checkState(), Qt::Checked);
  // This differs from AskTestAccess, which reports a wrong password: here the box that stays empty
  // is the only sign.
  EXPECT_TRUE(dialogs.messages.empty());  // a refusal is silent

  session.AdminMode = true;
  To_CheckTestRozw admin(tdm, session, dialogs, kind::kSingle);
  // No input is queued any more, so a prompt would be cancelled and the test would stay unticked.
  admin.SetTicked(Row(admin.list(), QStringLiteral("Zamknięty")), true);
  EXPECT_EQ(admin.Ticked(), QStringList{QStringLiteral("Zamknięty")});
  EXPECT_TRUE(dialogs.inputs.isEmpty());
}

TEST_F(ChooserTest, TickingATestShowsItsDetailsAndALockedOneShowsItsTickOnlyOnceItsPasswordIsAccepted) {
  AddStandard(QStringLiteral("A"), 1);
  AddStandard(QStringLiteral("B"), 2);
  AddProtectedTest(QStringLiteral("Zamknięty"), kind::kSingle, 2, QStringLiteral("klucz"), false, 3);
  PromptWatch watch;
  // Both choosers share one recorder. Its callback and inputs are therefore set anew for each
  // chooser inside the loop.
  To_CheckTestRozw solving(tdm, session, watch, kind::kSingle);
  To_CheckTest deletion(tdm, session, watch, kind::kAll);
  const struct {
    const char* name;
    QDialog* window;
    QListWidget* list;
    const TestDetailsPanel* details;
  } choosers[] = {{"solving", &solving, solving.list(), solving.details()},
                  {"deletion", &deletion, deletion.list(), deletion.details()}};
  for (const auto& c : choosers) {
    // The clicks below go to the place of the check box on screen, so the window has to be shown
    // first.
    c.window->show();
    ASSERT_EQ(c.list->currentRow(), 0) << c.name;
    ClickCheckBox(c.list, Row(c.list, QStringLiteral("B")));
    // Clicking the box of a row that is not current must do two things: highlight it, so that the
    // details follow, and tick it.
    EXPECT_EQ(c.list->currentItem()->text(), QStringLiteral("B")) << c.name;
    EXPECT_EQ(c.list->currentItem()->checkState(), Qt::Checked) << c.name;
    EXPECT_EQ(c.details->text(TestDetailsPanel::kQuestions), QStringLiteral("2")) << c.name;

    QListWidgetItem* locked = c.list->item(Row(c.list, QStringLiteral("Zamknięty")));
    auto seen = std::make_shared<QStringList>();
    // Notes the box and the access text at the moment the prompt is up. The list of notes is
    // shared with the callback, while the chooser and the item are only referred to.
    watch.whilePrompting = [&c, locked, seen] {
      *seen << (locked->checkState() == Qt::Checked ? "ticked" : "unticked") + QStringLiteral("/") +
                   c.details->text(TestDetailsPanel::kAccess);
    };
    watch.inputs = {QStringLiteral("zły"), QStringLiteral("klucz")};
    ClickCheckBox(c.list, c.list->row(locked));
    EXPECT_EQ(locked->checkState(), Qt::Unchecked) << c.name;
    ClickCheckBox(c.list, c.list->row(locked));
    EXPECT_EQ(locked->checkState(), Qt::Checked) << c.name;
    // Two prompts leave two equal notes: the details already belong to the locked test while its
    // box is still empty. The user sees which test the password is for and no tick that might be
    // taken back.
    EXPECT_EQ(*seen, (QStringList{"unticked/Zablokowany", "unticked/Zablokowany"})) << c.name;
    // The callback refers to this chooser's entry and item, so it is dropped before the loop goes
    // on.
    watch.whilePrompting = nullptr;
    c.window->reject();
  }
}

TEST_F(ChooserTest, ALockedTestWithoutAPasswordIsTickedAndOpenedWithoutAPrompt) {
  AddProtectedTest(QStringLiteral("Bez hasła"), kind::kSingle, 2, QString(), false);
  AddProtectedTest(QStringLiteral("Krzyżówka bez hasła"), kind::kCrossword, 2, QString(), false);
  // No inputs are queued: an unwanted prompt would be cancelled and leave the box empty, and the
  // counter would show it as well.
  PromptWatch watch;
  To_CheckTestRozw solving(tdm, session, watch, kind::kSingle);
  To_CheckTest deletion(tdm, session, watch, kind::kSingle);
  for (QDialog* w : std::initializer_list<QDialog*>{&solving, &deletion}) w->show();
  // Row 0 is the only test of this kind. The crossword is for the one-test chooser below.
  ClickCheckBox(solving.list(), 0);
  ClickCheckBox(deletion.list(), 0);
  EXPECT_EQ(solving.Ticked(), QStringList{QStringLiteral("Bez hasła")});
  EXPECT_EQ(deletion.Ticked(), QStringList{QStringLiteral("Bez hasła")});
  EXPECT_EQ(watch.prompts, 0);

  To_CheckTestOne one(tdm, session, kind::kCrossword, 1);
  // The only crossword is selected from the start, so the field and the button already show the
  // state for a test that wants no password.
  EXPECT_FALSE(one.passwordField()->isEnabled());
  EXPECT_TRUE(one.okButton()->isEnabled());
  // Threshold 0 is below the test's level 2, so it is the missing password that opens it, not the
  // threshold.
  EXPECT_TRUE(AskTestAccess(tdm, session, dialogs, QStringLiteral("Bez hasła"), 0));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ChooserTest, DoGoryAndWDolMoveTheHighlightedTestWithItsCheckMark) {
  for (const char* n : {"A", "B", "C"}) AddStandard(QString::fromLatin1(n), 1);
  To_CheckTestRozw w(tdm, session, dialogs, kind::kSingle);
  EXPECT_EQ(w.list()->currentRow(), 0);
  EXPECT_FALSE(w.upButton()->isEnabled());
  EXPECT_TRUE(w.downButton()->isEnabled());
  // Only A is ticked before it is moved, so its tick shows later whether the mark travelled with
  // the test.
  w.SetTicked(0, true);
  w.downButton()->click();
  // The highlight moves along with the test, so a second click carries on with A: A B C becomes B
  // A C and then B C A.
  w.downButton()->click();
  EXPECT_EQ(w.list()->currentRow(), 2);
  EXPECT_FALSE(w.downButton()->isEnabled());
  EXPECT_TRUE(w.upButton()->isEnabled());
  w.list()->setCurrentRow(0);
  w.SetTicked(0, true);  // B
  TO_Variabs v;
  // Set beforehand so that CopyTo has a value to overwrite when the window's shuffle box is off.
  v.ShuffleAnswers = true;
  w.CopyTo(v);
  // Every test is copied in its new order, unticked ones included. A has kept its tick at the end,
  // and B got its own after the move.
  EXPECT_EQ(v.NTest, (QList<TO_Variabs::Entry>{{"B", true}, {"C", false}, {"A", true}}));
  EXPECT_EQ(v.ShuffleAnswers, w.Shuffle());
}

TEST_F(ChooserTest, TheOneTestChooserOpensWhatTheAccessCheckAllows) {
  // Shortens the typing pause so that Wait(40) outlasts it well. The checks on the OK button
  // depend on that distance.
  TypingPause::SetInterval(5);
  AddTest(QStringLiteral("Bez haseł"), kind::kCrossword);  // no entries, still offered
  AddProtectedTest(QStringLiteral("Importowana"), kind::kCrossword, 2, QStringLiteral("klucz"), true, 0);
  AddProtectedTest(QStringLiteral("Własna"), kind::kCrossword, 2, QStringLiteral("klucz"), false, 0);
  struct Case {
    bool admin;
    const char* test;
    // The two values are opposites in each row: either a password is wanted and OK waits for it,
    // or the field is locked and OK is free at once.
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
    ASSERT_EQ(w.list()->count(), 3);
    EXPECT_FALSE(w.list()->isEditable());
    w.list()->setCurrentText(QString::fromUtf8(c.test));
    const std::string at = std::string(c.test) + (c.admin ? " admin" : "");
    EXPECT_EQ(w.passwordField()->isEnabled(), c.fieldEnabled) << at;
    EXPECT_EQ(w.okButton()->isEnabled(), c.okWithoutPassword) << at;
    // Without a wanted password there is nothing to type, and the checks above are all there is.
    if (!c.fieldEnabled) continue;
    // The password "klucz" is typed in two parts. After the first the pause runs out and the check
    // refuses "klu". After the second the text is right, but OK stays locked until the pause has
    // passed and the check has run.
    Type(w.passwordField(), QStringLiteral("klu"));
    Wait(40);
    EXPECT_FALSE(w.okButton()->isEnabled()) << at;
    Type(w.passwordField(), QStringLiteral("cz"));
    EXPECT_FALSE(w.okButton()->isEnabled()) << at;  // not before typing pauses
    // Shows that OK is locked because the check is still to come, and not because the password was
    // refused.
    EXPECT_TRUE(w.pause()->pending()) << at;
    Wait(40);
    EXPECT_TRUE(w.okButton()->isEnabled()) << at;
  }
}

TEST_F(ChooserTest, TheDeletionChooserAsksForEveryProtectedTestsPasswordOutsideAdministratorMode) {
  AddProtectedTest(QStringLiteral("Wolny"), kind::kSingle, 0, QString(), false, 0);
  AddProtectedTest(QStringLiteral("Import do odczytu"), kind::kMultiple, 1, QStringLiteral("k"), true, 0);
  AddProtectedTest(QStringLiteral("Zablokowany"), kind::kQuizShow, 2, QStringLiteral("k"), false);
  // Deletion is stricter than solving: level 1, which the multi-test chooser ticks freely, asks
  // for a password here. Tests of every kind are listed.
  To_CheckTest w(tdm, session, dialogs, kind::kAll);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("WYBIERZ TEST"));
  ASSERT_EQ(w.list()->count(), 3);  // tests without questions included
  EXPECT_EQ(w.list()->currentRow(), 0);
  // The list is sorted, so the first row is "Import do odczytu" and the details show its kind.
  EXPECT_EQ(w.details()->text(TestDetailsPanel::kKind), QStringLiteral("Wielokrotnego wyboru"));
  EXPECT_FALSE(w.okButton()->isEnabled());
  // Wrong and right are for the two tries on row 0, and the empty one cancels row 2. Row 1 must
  // take none: a prompt there would use up the empty answer and leave "Wolny" unticked.
  dialogs.inputs = {QStringLiteral("zły"), QStringLiteral("k"), QString()};
  w.SetTicked(0, true);  // imported, level 1: the password is asked all the same
  EXPECT_TRUE(w.Ticked().isEmpty());
  w.SetTicked(0, true);
  w.SetTicked(1, true);  // level 0: no question
  w.SetTicked(2, true);  // cancelled
  EXPECT_EQ(w.Ticked(), (QStringList{QStringLiteral("Import do odczytu"), QStringLiteral("Wolny")}));
  EXPECT_TRUE(w.okButton()->isEnabled());
  EXPECT_TRUE(dialogs.messages.empty());

  session.AdminMode = true;
  To_CheckTest admin(tdm, session, dialogs, kind::kAll);
  // The queue is used up, so all three are ticked without a password, the protected import among
  // them. For solving, administrator mode does not open such an import.
  for (int i = 0; i < 3; ++i) admin.SetTicked(i, true);
  EXPECT_EQ(admin.Ticked().size(), 3);
}

TEST_F(ChooserTest, TheQuizShowSumTakesWhatTheDrawingCanGive) {
  const qint64 seven = AddStandard(QStringLiteral("Siedem"), 7, 0, kind::kQuizShow);
  AddStandard(QStringLiteral("Osiem"), 8, 0, kind::kQuizShow);
  // As many questions as the first test, on purpose: the sum must count equal numbers twice, 7 + 7
  // = 14.
  AddStandard(QStringLiteral("Drugie siedem"), 7, 0, kind::kQuizShow);
  // A rule gives no more than its level holds: 10 from level 1 becomes 7, and 4 from level 2
  // becomes 0, so by rules this test adds 7 and not 14.
  EXPECT_TRUE(tdm.questions().InsertRule(seven, 10, 1).ok());  // asks for more than its 7 level-1 questions
  EXPECT_TRUE(tdm.questions().InsertRule(seven, 4, 2).ok());   // a level it has no questions on
  struct Case {
    QStringList tests;
    bool byRules;
    int sum;
  } cases[] = {
      {{"Siedem", "Osiem"}, false, 15},
      {{"Siedem", "Drugie siedem"}, false, 14},
      {{"Siedem"}, true, 7},
      {{"Siedem", "Osiem"}, true, 7},  // a test without rules gives nothing by rules
  };
  // The same two tests give 7 + 8 = 15 as whole tests and 7 + 0 = 7 by rules.
  for (const Case& c : cases)
    EXPECT_EQ(QuizShowQuestionSum(tdm, c.tests, c.byRules), c.sum) << c.tests.join(u'+').toStdString() << c.byRules;
}

}  // namespace
}  // namespace orbik::test
