// "Usuń test" end to end, and the solving and teacher-only commands up to the
// windows they open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/variabs.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "choice/ui/teacher_gate.h"
#include "choice/ui/typing_pause.h"
#include "solving/ui/wire_solving.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/to_wait.h"

namespace orbik::test {
namespace {

// Runs the commands up to the windows they open, either through the frame's menu entries or by
// calling ChooseForSolving and TeacherMayEnter, which return whether the user may go on. The steps
// for a modal window are queued with WhenModal before it opens, so a case that queues none also
// expects no such window. Questions are answered by dialogs.answer and everything shown is
// collected in dialogs.messages. The chosen tests end up in variabs and the user in the frame's
// session, where the cases look for them.
class CommandTest : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    TypingPause::SetInterval(5);
    WireCommands(frame);
  }
  // Numbers the questions from 1. The quiz show cases depend on the exact count.
  qint64 AddFilled(const QString& name, int kind, int questions) {
    const qint64 id = AddTest(name, kind);
    for (int i = 1; i <= questions; ++i) AddQuestion(id, i);
    return id;
  }
  // Ticks the named tests in a check list as clicks would.
  template <class Chooser>
  static void Tick(Chooser* c, const QStringList& names) {
    // Tests are matched by the text shown in the list, and a name that is not there is passed over
    // without an error.
    for (int i = 0; i < Find<QListWidget>(c, "tests")->count(); ++i)
      if (names.contains(Find<QListWidget>(c, "tests")->item(i)->text())) c->SetTicked(i, true);
  }
  // Comes before the frame, which is constructed with a reference to it and must be destroyed
  // first.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

// The command asks first, deletes after a yes and then reports. The wording of both messages
// changes between one test and several.
TEST_F(CommandTest, UsunTestDeletesTheTickedTestsAfterItsQuestion) {
  // The entry stays enabled with an empty store. The command itself tells that there is nothing to
  // delete, before any chooser opens.
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M2_3"))->isEnabled());
  MenuEntry(frame, QStringLiteral("M2_3"))->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Do bazy nie wprowadzono testów.|"));

  for (const char* n : {"A", "B", "C", "D"}) AddFilled(QString::fromLatin1(n), kind::kSingle, 2);
  const auto run = [&](const QStringList& names) {
    WhenModal<To_CheckTest>([names](To_CheckTest* c) {
      Tick(c, names);
      Find<QPushButton>(c, "ok")->click();
    });
    MenuEntry(frame, QStringLiteral("M2_3"))->trigger();
  };
  dialogs.answer = false;  // the question cancelled: nothing goes
  run({"A"});
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Ilość testów do usuniecia: 1|Czy na pewno chcesz go usunąć ?|"));
  EXPECT_EQ(tdm.tests().CountTests(kind::kAll), 4);

  dialogs.answer = true;
  dialogs.messages.clear();
  run({"A", "C", "D"});
  // The messages were cleared before the run, so these two are the question and the report, in
  // that order.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].first, QStringLiteral("Ilość testów do usuniecia: 3"));
  EXPECT_EQ(dialogs.messages[0].second, QStringLiteral("Czy na pewno chcesz je usunąć ?"));
  EXPECT_TRUE(dialogs.messages[0].withCancel);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Testy usunięte.|"));
  EXPECT_EQ(tdm.tests().ListTestNames(kind::kAll), QStringList{QStringLiteral("B")});
  // Four tests with two questions each made 8. Deleting three tests takes their 6 questions along,
  // and the 2 of "B" remain.
  EXPECT_EQ(Count("SELECT count(*) FROM Pytania"), 2);
  // Deleting may put up a wait window, and none may be left on the screen once the command is
  // done.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<To_wait*>(w) && w->isVisible());

  run({"B"});
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test usunięty.|"));
  EXPECT_EQ(tdm.tests().CountTests(kind::kAll), 0);
}

// The store is empty, so each kind is refused before its chooser, and no window steps are queued.
// Each message names the kind in its second line.
TEST_F(CommandTest, SolvingCommandsTellWhenTheStoreHasNoTestOfTheirKind) {
  const std::pair<int, const char*> cases[] = {
      {kind::kSingle, "jednokrotnego wyboru"},         {kind::kMultiple, "wielokrotnego wyboru"},
      {kind::kCrossword, "typu \"Krzyżówka\""},        {kind::kMiniCrossword, "typu \"Mini krzyżówka\""},
      {kind::kQuizShow, "typu \"Milionerzy\""},        {kind::kBoardGame, "typu \"Gra\""},
  };
  for (const auto& [k, line] : cases) {
    EXPECT_FALSE(ChooseForSolving(frame, k));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Do bazy nie wprowadzono testów|") + QString::fromUtf8(line) + u'|');
  }
}

TEST_F(CommandTest, AStandardTestGoesThroughTheChooserAndTheLogin) {
  AddFilled(QStringLiteral("Ułamki"), kind::kSingle, 3);
  AddUserWithPassword(QStringLiteral("ola"), QString());
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    Find<QPushButton>(c, "ok")->click();
    // Queued after the click on "ok", which is early enough: the login opens only when the chooser
    // has closed and ChooseForSolving goes on.
    WhenModal<To_log>([](To_log* l) {
      l->ChooseNick(QStringLiteral("ola"));
      Find<QPushButton>(l, "ok")->click();
    });
  });
  EXPECT_TRUE(ChooseForSolving(frame, kind::kSingle));
  // NTest holds the name of the chosen test together with its tick.
  EXPECT_EQ(variabs.NTest, (QList<TO_Variabs::Entry>{{"Ułamki", true}}));
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("ola"));

  // A cancelled login opens nothing.
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    Find<QPushButton>(c, "ok")->click();
    WhenModal<To_log>([](To_log* l) { l->reject(); });
  });
  // The test was chosen, but without a user the command still reports false.
  EXPECT_FALSE(ChooseForSolving(frame, kind::kSingle));
}

// The questions of all ticked tests are added up: 7 + 7 = 14 is one too few, 7 + 8 = 15 is just
// enough.
TEST_F(CommandTest, TheQuizShowNeedsFifteenQuestionsBeforeTheLogin) {
  AddFilled(QStringLiteral("Siedem"), kind::kQuizShow, 7);
  AddFilled(QStringLiteral("Siedem bis"), kind::kQuizShow, 7);
  AddFilled(QStringLiteral("Osiem"), kind::kQuizShow, 8);
  const auto choose = [&](const QStringList& names, bool expectLogin) {
    WhenModal<To_CheckTestRozw>([names, expectLogin](To_CheckTestRozw* c) {
      Tick(c, names);
      Find<QPushButton>(c, "ok")->click();
      // The steps for the login are queued only when it is expected. With too few questions the
      // refusal comes first and no login opens.
      if (expectLogin)
        WhenModal<To_log>([](To_log* l) {
          Find<QCheckBox>(l, "anonymous")->click();
          Find<QPushButton>(l, "ok")->click();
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

// The board game returns true straight after the chooser, since its players log in later in its
// setup window.
TEST_F(CommandTest, TheBoardGameAsksForNoLoginAndACrosswordIsChosenAlone) {
  AddFilled(QStringLiteral("Plansza"), kind::kBoardGame, 2);
  WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    Find<QPushButton>(c, "ok")->click();
  });
  EXPECT_TRUE(ChooseForSolving(frame, kind::kBoardGame));
  EXPECT_EQ(variabs.NTest, (QList<TO_Variabs::Entry>{{"Plansza", true}}));

  AddTest(QStringLiteral("Krzyżówka pusta"), kind::kCrossword);
  // A crossword has a chooser of its own without ticks. "ok" alone takes the only crossword in the
  // list, and one without questions is accepted.
  WhenModal<To_CheckTestOne>([](To_CheckTestOne* c) {
    Find<QPushButton>(c, "ok")->click();
    WhenModal<To_log>([](To_log* l) {
      Find<QCheckBox>(l, "anonymous")->click();
      Find<QPushButton>(l, "ok")->click();
    });
  });
  EXPECT_TRUE(ChooseForSolving(frame, kind::kCrossword));
  // The list has one entry again: the new choice replaced the board game chosen before.
  EXPECT_EQ(variabs.NTest, (QList<TO_Variabs::Entry>{{"Krzyżówka pusta", true}}));
}

// The order of the checks matters: first whether there is a test with results to look at, then the
// administrator mode, then a login by a teacher.
TEST_F(CommandTest, TeacherOnlyCommandsLetInTheAdministratorAndTeachers) {
  const QString refusal = QStringLiteral("Wyniki szczegółowe mogą oglądać tylko:");
  EXPECT_FALSE(TeacherMayEnter(frame, refusal));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Do bazy nie wprowadzono testów|jednokrotnego i wielokrotnego wyboru|"));
  // One test of the multiple choice kind is enough to get past the first check.
  AddFilled(QStringLiteral("Test"), kind::kMultiple, 1);
  AddUserWithPassword(QStringLiteral("pani"), QString(), kTeacherClass);

  frame.session().AdminMode = true;
  EXPECT_TRUE(TeacherMayEnter(frame, refusal));  // no login at all
  frame.session().AdminMode = false;
  WhenModal<To_log>([](To_log* l) {
    // An anonymous user cannot be a teacher, so the box is disabled in this login.
    EXPECT_FALSE(Find<QCheckBox>(l, "anonymous")->isEnabled());
    l->ChooseNick(QStringLiteral("pani"));
    Find<QPushButton>(l, "ok")->click();
  });
  EXPECT_TRUE(TeacherMayEnter(frame, refusal));
  WhenModal<To_log>([](To_log* l) { l->reject(); });
  EXPECT_FALSE(TeacherMayEnter(frame, refusal));

  // A user who is no longer a teacher when the login ends is refused.
  WhenModal<To_log>([this](To_log* l) {
    l->ChooseNick(QStringLiteral("pani"));
    // The class is changed after the nick was chosen and before "ok". The refusal shows that the
    // class is judged when the login ends, not when the list of users was filled.
    EXPECT_TRUE(tdm.users().UpdateUserField(tdm.users().GetUserId(QStringLiteral("pani")), UserStore::UserField::Klasa, QStringLiteral("3a")).ok());
    Find<QPushButton>(l, "ok")->click();
  });
  EXPECT_FALSE(TeacherMayEnter(frame, refusal));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYNIKI"));
  // The caller's text becomes the first line of the message, and the second line names who may
  // enter.
  EXPECT_EQ(dialogs.Last(), refusal + QStringLiteral("|Administrator or nauczyciele.|"));
}

}  // namespace
}  // namespace orbik::test
