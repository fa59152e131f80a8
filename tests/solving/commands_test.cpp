// "Usuń test" end to end, and the solving and teacher-only commands up to the
// windows they open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "admin/admin_fixture.h"
#include "admin/drive.h"
#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/variabs.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "choice/ui/typing_pause.h"
#include "solving/ui/wire_solving.h"
#include "support/menu.h"
#include "widgets/to_wait.h"

namespace orbik::test {
namespace {

// Drives the main window's commands through the modal windows they open. A test hands WhenModal a
// callback that will work the window, then triggers a menu entry or calls ChooseForSolving or
// TeacherMayEnter. The order matters, since the command returns only after its window has closed.
// Outcomes are read back from the store in tdm, the messages collected in dialogs, the ticked
// tests in variabs and the current user in frame.session().
class CommandTest : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    // Set before any window opens, so that checks that wait for a pause in typing run almost at
    // once.
    TypingPause::SetInterval(5);
    WireCommands(frame);
  }
  // Questions get the numbers 1 to `questions`, so a count of 0 leaves the test empty.
  qint64 AddFilled(const QString& name, int kind, int questions) {
    const qint64 id = AddTest(name, kind);
    for (int i = 1; i <= questions; ++i) AddQuestion(id, i);
    return id;
  }
  // Ticks the named tests in a check list as clicks would.
  template <class Chooser>
  static void Tick(Chooser* c, const QStringList& names) {
    // The whole item text has to match: "Siedem" does not tick "Siedem bis". A name that is not in
    // the list is passed over silently and shows only in the later expectations.
    for (int i = 0; i < c->list()->count(); ++i)
      if (names.contains(c->list()->item(i)->text())) c->SetTicked(i, true);
  }
  // Must stand before frame, which takes it in its constructor, because members are initialised in
  // the order they are declared.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

TEST_F(CommandTest, UsunTestDeletesTheTickedTestsAfterItsQuestion) {
  // The entry stays enabled with an empty store, and the message takes the place of the chooser,
  // so no WhenModal is needed here.
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M2_3"))->isEnabled());
  MenuEntry(frame, QStringLiteral("M2_3"))->trigger();
  // Last() joins the two lines of the newest message, each closed by a bar, so a leading bar means
  // an empty first line.
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Do bazy nie wprowadzono testów.|"));

  // Four tests of two questions make 8 rows in Pytania. Once A, C and D are gone, the 2 questions
  // of B must be what is left.
  for (const char* n : {"A", "B", "C", "D"}) AddFilled(QString::fromLatin1(n), kind::kSingle, 2);
  // The callback is set up before trigger(), which does not come back until the chooser is closed.
  const auto run = [&](const QStringList& names) {
    WhenModal<To_CheckTest>([names](To_CheckTest* c) {
      Tick(c, names);
      c->okButton()->click();
    });
    MenuEntry(frame, QStringLiteral("M2_3"))->trigger();
  };
  dialogs.answer = false;  // the question cancelled: nothing goes
  run({"A"});
  // One test takes the singular "go", where the three further down take "je".
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Ilość testów do usuniecia: 1|Czy na pewno chcesz go usunąć ?|"));
  EXPECT_EQ(tdm.tests().CountTests(kind::kAll), 4);

  dialogs.answer = true;
  // Emptied so that the size checked below counts this run alone: the question and the closing
  // message.
  dialogs.messages.clear();
  run({"A", "C", "D"});
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].first, QStringLiteral("Ilość testów do usuniecia: 3"));
  EXPECT_EQ(dialogs.messages[0].second, QStringLiteral("Czy na pewno chcesz je usunąć ?"));
  EXPECT_TRUE(dialogs.messages[0].withCancel);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Testy usunięte.|"));
  EXPECT_EQ(tdm.tests().ListTestNames(kind::kAll), QStringList{QStringLiteral("B")});
  EXPECT_EQ(Count("SELECT count(*) FROM Pytania"), 2);
  // The waiting window must not outlive the command, so the top-level widgets are searched for one
  // still on screen.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<To_wait*>(w) && w->isVisible());

  // With a single test the closing message is singular too, and the store ends up empty.
  run({"B"});
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test usunięty.|"));
  EXPECT_EQ(tdm.tests().CountTests(kind::kAll), 0);
}

// One action, one message: tests that cannot be deleted are told once,
// however many of them there were.
TEST_F(CommandTest, UsunTestTellsAFailureOnceForAllTheTestsItKept) {
  for (const char* n : {"A", "B", "C"}) AddFilled(QString::fromLatin1(n), kind::kSingle, 1);
  const auto run = [&](const QStringList& names) {
    // Cleared on every run, so a size of 2 means the question plus exactly one failure message.
    dialogs.messages.clear();
    WhenModal<To_CheckTest>([names](To_CheckTest* c) {
      Tick(c, names);
      c->okButton()->click();
    });
    MenuEntry(frame, QStringLiteral("M2_3"))->trigger();
  };
  // Another program writes: every deletion outwaits its lock.
  Db other;
  // A second connection to the same store file plays the other program. BEGIN IMMEDIATE takes the
  // write lock at once, without waiting for a first write.
  ASSERT_TRUE(other.Open(data() + kStoreFile, false));
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  // Kept short because a deletion waits this long for the lock before it gives up.
  tdm.db().SetBusyTimeout(50);
  run({"A", "B", "C"});
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Baza danych jest używana przez inny program.|Spróbuj ponownie za chwilę.|"));
  // The lock has to go before the next part, which would otherwise meet the busy store again and
  // not the trigger.
  ASSERT_TRUE(other.Exec("ROLLBACK"));
  EXPECT_EQ(tdm.tests().CountTests(kind::kAll), 3);

  // Two of three refused: one write failure, the third deleted.
  ASSERT_TRUE(tdm.db().Exec(
      "CREATE TRIGGER keep BEFORE DELETE ON Test WHEN OLD.Nazwa <> 'B' BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  // The trigger refuses A and C and lets B pass. Their refusal neither stops nor undoes the
  // deletion of B, and the two failures share one message.
  run({"A", "B", "C"});
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd zapisu do tablicy TEST|") + kWriteFailureSecond + u'|');
  EXPECT_EQ(tdm.tests().ListTestNames(kind::kAll), (QStringList{"A", "C"}));
}

TEST_F(CommandTest, SolvingCommandsTellWhenTheStoreHasNoTestOfTheirKind) {
  // Each kind is paired with the second line of its message; the first line is the same for all.
  const std::pair<int, const char*> cases[] = {
      {kind::kSingle, "jednokrotnego wyboru"},         {kind::kMultiple, "wielokrotnego wyboru"},
      {kind::kCrossword, "typu \"Krzyżówka\""},        {kind::kMiniCrossword, "typu \"Mini krzyżówka\""},
      {kind::kQuizShow, "typu \"Milionerzy\""},        {kind::kBoardGame, "typu \"Gra\""},
  };
  for (const auto& [k, line] : cases) {
    // No callback is waiting here: the refusal has to come before a chooser opens.
    EXPECT_FALSE(ChooseForSolving(frame, k));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Do bazy nie wprowadzono testów|") + QString::fromUtf8(line) + u'|');
  }
}

TEST_F(CommandTest, AStandardTestGoesThroughTheChooserAndTheLogin) {
  AddFilled(QStringLiteral("Ułamki"), kind::kSingle, 3);
  // With an empty password, picking the nick is enough to enable OK in the login window.
  AddUserWithPassword(QStringLiteral("ola"), QString());
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    c->okButton()->click();
    // The login callback is set up inside the chooser's callback, because the login opens only
    // after the chooser has been accepted.
    WhenModal<To_log>([](To_log* l) {
      l->ChooseNick(QStringLiteral("ola"));
      l->okButton()->click();
    });
  });
  EXPECT_TRUE(ChooseForSolving(frame, kind::kSingle));
  // An entry is a test name with its ticked flag.
  EXPECT_EQ(variabs.NTest, (QList<TO_Variabs::Entry>{{"Ułamki", true}}));
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("ola"));

  // A cancelled login opens nothing.
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    c->okButton()->click();
    WhenModal<To_log>([](To_log* l) { l->reject(); });
  });
  EXPECT_FALSE(ChooseForSolving(frame, kind::kSingle));
}

TEST_F(CommandTest, TheQuizShowNeedsFifteenQuestionsBeforeTheLogin) {
  // The sizes sit around the limit of 15: 7 + 7 = 14 is one short, 7 + 8 = 15 is just enough.
  AddFilled(QStringLiteral("Siedem"), kind::kQuizShow, 7);
  AddFilled(QStringLiteral("Siedem bis"), kind::kQuizShow, 7);
  AddFilled(QStringLiteral("Osiem"), kind::kQuizShow, 8);
  const auto choose = [&](const QStringList& names, bool expectLogin) {
    WhenModal<To_CheckTestRozw>([names, expectLogin](To_CheckTestRozw* c) {
      Tick(c, names);
      c->okButton()->click();
      // Without a login callback the refused case also shows that the count is checked before the
      // login window opens.
      if (expectLogin)
        WhenModal<To_log>([](To_log* l) {
          l->anonymousBox()->click();
          l->okButton()->click();
        });
    });
    return ChooseForSolving(frame, kind::kQuizShow);
  };
  EXPECT_FALSE(choose({"Siedem", "Siedem bis"}, false));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Wybrane testy|nie zawierają w sumie 15 pytań|"));
  dialogs.messages.clear();
  EXPECT_TRUE(choose({"Siedem", "Osiem"}, true));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(variabs.ByTests);  // the quiz show goes by question level
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("Anonim"));
}

TEST_F(CommandTest, TheBoardGameAsksForNoLoginAndACrosswordIsChosenAlone) {
  AddFilled(QStringLiteral("Plansza"), kind::kBoardGame, 2);
  // Only the chooser gets a callback, since the command must succeed with no login after it.
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    c->okButton()->click();
  });
  EXPECT_TRUE(ChooseForSolving(frame, kind::kBoardGame));
  EXPECT_EQ(variabs.NTest, (QList<TO_Variabs::Entry>{{"Plansza", true}}));

  // A crossword without questions can still be chosen.
  AddTest(QStringLiteral("Krzyżówka pusta"), kind::kCrossword);
  WhenModal<To_CheckTestOne>([](To_CheckTestOne* c) {
    // OK is clicked with nothing picked first, and the only crossword is taken. NTest then holds
    // it alone, with "Plansza" from the earlier choice gone.
    c->okButton()->click();
    WhenModal<To_log>([](To_log* l) {
      l->anonymousBox()->click();
      l->okButton()->click();
    });
  });
  EXPECT_TRUE(ChooseForSolving(frame, kind::kCrossword));
  EXPECT_EQ(variabs.NTest, (QList<TO_Variabs::Entry>{{"Krzyżówka pusta", true}}));
}

TEST_F(CommandTest, TeacherOnlyCommandsLetInTheAdministratorAndTeachers) {
  const QString refusal = QStringLiteral("Wyniki szczegółowe mogą oglądać tylko:");
  // The store has no test yet, and that is told before anyone is asked to log in.
  EXPECT_FALSE(TeacherMayEnter(frame, refusal));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Do bazy nie wprowadzono testów|jednokrotnego i wielokrotnego wyboru|"));
  AddFilled(QStringLiteral("Test"), kind::kMultiple, 1);
  AddUserWithPassword(QStringLiteral("pani"), QString(), kTeacherClass);

  frame.session().AdminMode = true;
  EXPECT_TRUE(TeacherMayEnter(frame, refusal));  // no login at all
  frame.session().AdminMode = false;
  WhenModal<To_log>([](To_log* l) {
    // An anonymous user could never be a teacher, so the box is disabled in this mode.
    EXPECT_FALSE(l->anonymousBox()->isEnabled());
    l->ChooseNick(QStringLiteral("pani"));
    l->okButton()->click();
  });
  EXPECT_TRUE(TeacherMayEnter(frame, refusal));
  WhenModal<To_log>([](To_log* l) { l->reject(); });
  EXPECT_FALSE(TeacherMayEnter(frame, refusal));

  // A user who is no longer a teacher when the login ends is refused.
  WhenModal<To_log>([this](To_log* l) {
    l->ChooseNick(QStringLiteral("pani"));
    // The class changes after the nick is picked and before OK, so the command passes this test
    // only if it looks at the class as stored when the login ends.
    EXPECT_TRUE(tdm.users().UpdateUserField(tdm.users().GetUserId(QStringLiteral("pani")), UserStore::UserField::Klasa, QStringLiteral("3a")).ok());
    l->okButton()->click();
  });
  EXPECT_FALSE(TeacherMayEnter(frame, refusal));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYNIKI"));
  // The caller's refusal text becomes the first line of the message, and the second names who may
  // enter.
  EXPECT_EQ(dialogs.Last(), refusal + QStringLiteral("|Administrator or nauczyciele.|"));
}

}  // namespace
}  // namespace orbik::test
