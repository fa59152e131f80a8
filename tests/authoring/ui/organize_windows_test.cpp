// "REGUŁA", "KONWERSJA" and "ORGANIZUJ" driven as a teacher drives them, and
// their menu commands "Reguły", "Konwertuj test" and "Organizuj".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "authoring/ui/to_convert.h"
#include "authoring/ui/to_newqueststand.h"
#include "authoring/ui/to_newtest.h"
#include "authoring/ui/to_organize.h"
#include "authoring/ui/to_reg.h"
#include "base/setting_keys.h"
#include "base/variabs.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/typing_pause.h"
#include "exchange/ui/to_export.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/input_windows.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Each test drives either a menu entry of `frame` through Run or a window built directly, then
// checks both the window and what `tdm` holds afterwards. `dialogs` stands in for the message and
// input boxes: it records the messages shown and answers prompts from the queue a test puts in
// `dialogs.inputs`.
class OrganizeWindows : public AdminFixture {
 protected:
  // The pause of 5 has to stay well under the Wait(40) in the conversion test, which expects a
  // typed password to have been checked by then. "Szkolne" is the criterion Filled names, so it is
  // added before a test can call Filled.
  void SetUp() override {
    AdminFixture::SetUp();
    TypingPause::SetInterval(5);
    WireCommands(frame);
    AddSchoolCriterion(QStringLiteral("Szkolne"));
  }
  // A command that opens a modal window keeps trigger() from returning until that window closes. A
  // WhenModal handler therefore has to be registered before Run; registered after it, nothing
  // would press the window's buttons.
  void Run(const char* command) { MenuEntry(frame, QString::fromLatin1(command))->trigger(); }
  // Makes a test with one question for each element of `levels`, the element being the question's
  // level: {1, 1, 1, 4} gives questions 1 to 4, three of level 1 and one of level 4, and {} gives
  // a test without questions. A security above 0 also sets the password "tajne". Quiz shows get no
  // criterion, which the "Edycja" test relies on.
  qint64 Filled(const QString& name, int kind, const QList<int>& levels, int security = 0) {
    TestRow t = TestRowOf(name, kind, security, security > 0 ? QStringLiteral("tajne") : QString());
    t.KryteriumOc = kind == kind::kQuizShow ? QString() : QStringLiteral("Szkolne");
    const qint64 id = AddTest(t);
    for (int i = 0; i < levels.size(); ++i)
      AddQuestion(id, i + 1, {QStringLiteral("tak"), QStringLiteral("nie"), QStringLiteral("może"), QStringLiteral("nigdy")},
                  1, levels[i]);
    return id;
  }
  // Each stored rule becomes "level:count", so "2:1" means one question of level 2. The rows stay
  // in the order GetRules returns them, and the comparisons therefore check that order too.
  QStringList Rules(const QString& test) {
    QStringList out;
    for (const RuleRow& r : tdm.questions().GetRules(test)) out << QStringLiteral("%1:%2").arg(r.Poziom).arg(r.Ilosc);
    return out;
  }
  // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
  // table itself. The row is the one displayed at present and so depends on the sort order; the
  // cell must hold an item.
  static void ClickCell(QTableWidget* grid, int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
  }
  // Reads the rows as displayed, so comparing the list checks the sorting as well as the contents.
  // Each cell of the column needs an item, because the pointer is used without a check.
  static QStringList Column(QTableWidget* grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, column)->text();
    return out;
  }
  // Names come out in the order of this list whatever the window's layout, so expected lists must
  // follow it as well. The organizer has to have all eight buttons under these names.
  static QStringList Enabled(QWidget* w) {
    QStringList out;
    for (const char* b : {"new", "edit", "delete", "convert", "import", "export", "rules", "close"})
      if (Find<QPushButton>(w, b)->isEnabled()) out << QString::fromLatin1(b);
    return out;
  }

  // Declared before `frame`, whose initializer uses it: members are built in the order of
  // declaration and destroyed in reverse, so it also outlives the frame.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

}  // namespace

// Opens the window on a test with a stored rule and looks at the spin boxes, then at the labels
// and OK for a test without a section.
TEST_F(OrganizeWindows, RulesWindowLimitsEachLevelToItsQuestionsAndHidesEmptyLabels) {
  Filled(QStringLiteral("Poziomy"), kind::kSingle, {1, 1, 1, 4});
  // The count comes before the level: two questions of level 1, which the window has to show as
  // the starting value of level1.
  ASSERT_TRUE(tdm.questions().InsertRule(tdm.tests().GetTestId(QStringLiteral("Poziomy")), 2, 1));
  To_Reg w(tdm, QStringLiteral("Poziomy"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("REGUŁA"));
  EXPECT_EQ(Find<QLabel>(w, "test")->text(), QStringLiteral("Poziomy"));
  EXPECT_EQ(Find<QLabel>(w, "kind")->text(), QStringLiteral("Jednokrotnego wyboru"));
  EXPECT_EQ(Find<QLabel>(w, "section")->text(), QStringLiteral("Historia"));
  EXPECT_EQ(Find<QLabel>(w, "questions")->text(), QStringLiteral("4"));
  // Entry i describes level i + 1. The value comes from the stored rule and the maximum from the
  // number of questions: level 1 starts at 2 of 3, level 4 has one question but no rule and so
  // starts at 0 of 1, and the levels without questions are disabled at 0.
  const struct {
    int value, max;
    bool enabled;
    const char* available;
  } levels[] = {{2, 3, true, "3"}, {0, 0, false, "0"}, {0, 0, false, "0"}, {0, 1, true, "1"}, {0, 0, false, "0"}};
  for (int i = 0; i < 5; ++i) {
    QSpinBox* spin = Find<QSpinBox>(w, QStringLiteral("level%1").arg(i + 1));
    EXPECT_EQ(spin->value(), levels[i].value) << i + 1;
    EXPECT_EQ(spin->minimum(), 0) << i + 1;
    EXPECT_EQ(spin->maximum(), levels[i].max) << i + 1;
    EXPECT_EQ(spin->isEnabled(), levels[i].enabled) << i + 1;
    EXPECT_EQ(Find<QLabel>(w, QStringLiteral("available%1").arg(i + 1))->text(), QString::fromLatin1(levels[i].available));
  }
  // The arrows stop at the level's questions; typed digits are ignored.
  QSpinBox* first = Find<QSpinBox>(w, "level1");
  // One press more than enough: from 2 the first press reaches 3 and the other two must leave it
  // there, where an unlimited box would end at 5.
  for (int i = 0; i < 3; ++i) Key(first, Qt::Key_Up);
  EXPECT_EQ(first->value(), 3);
  Key(first, Qt::Key_0, QStringLiteral("0"));
  EXPECT_EQ(first->value(), 3);
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
  // The counts follow the boxes as they stand now, not the stored rule of 2, and levels with a
  // disabled box count as 0.
  EXPECT_EQ(w.Counts(), (LevelCounts{3, 0, 0, 0, 0}));

  // A test without a section hides "Dział:"; a crossword's OK stays disabled.
  TestRow orphan = TestRowOf(QStringLiteral("Sierota"), kind::kCrossword);
  // Inserted directly and not through Filled, whose tests end up in the section "Historia", as the
  // first window showed.
  ASSERT_TRUE(tdm.tests().InsertTestByIds(orphan).ok());
  To_Reg cross(tdm, QStringLiteral("Sierota"));
  EXPECT_TRUE(Find<QLabel>(cross, "section")->isHidden());
  EXPECT_FALSE(Find<QLabel>(cross, "kind")->isHidden());
  EXPECT_FALSE(Find<QPushButton>(cross, "ok")->isEnabled());
}

// The command passes through two windows: the choice of a test, then the rules of the chosen one.
// The first Run finds an empty store and ends in a message, without either window.
TEST_F(OrganizeWindows, RegulyStoresFiveRowsEvenWithAllZerosAndAsksAProtectedTestsPassword) {
  Run("M2_5");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Do bazy nie wprowadzono testów.|"));
  Filled(QStringLiteral("Jawny"), kind::kSingle, {1, 2});
  Filled(QStringLiteral("Zamknięty"), kind::kSingle, {1}, 2);
  Filled(QStringLiteral("Krzyżówka"), kind::kCrossword, {});

  // Handlers are nested as the windows are. The one for To_Reg is registered inside this one, just
  // before the click on OK that opens the rules window, because that click does not return until
  // To_Reg is closed.
  WhenModal<To_CheckTestOne>([](To_CheckTestOne* c) {
    QComboBox* tests = Find<QComboBox>(c, "tests");
    QStringList names;
    for (int i = 0; i < tests->count(); ++i) names << tests->itemText(i);
    EXPECT_EQ(names, (QStringList{"Jawny", "Zamknięty"})) << "no crossword";
    WhenModal<To_Reg>([](To_Reg* r) { Find<QPushButton>(r, "ok")->click(); });
    Find<QPushButton>(c, "ok")->click();
  });
  Run("M2_5");
  // The test has questions on levels 1 and 2 only and no box was touched, yet OK writes a row for
  // every one of the five levels.
  EXPECT_EQ(Rules(QStringLiteral("Jawny")), (QStringList{"1:0", "2:0", "3:0", "4:0", "5:0"}));

  // Threshold 0: the locked test's OK waits for its password.
  WhenModal<To_CheckTestOne>([](To_CheckTestOne* c) {
    // Index 1 is "Zamknięty", by the order of names checked in the first round.
    Find<QComboBox>(c, "tests")->setCurrentIndex(1);
    EXPECT_FALSE(Find<QPushButton>(c, "ok")->isEnabled());
    Type(Find<QLineEdit>(c, "password"), QStringLiteral("tajne"));
    // Checks the password at once, so the test need not wait for the typing pause to run out.
    c->Recheck();
    WhenModal<To_Reg>([](To_Reg* r) {
      // One press takes the box from 0 to 1, which is also its limit, as this test has a single
      // question of level 1.
      Key(Find<QSpinBox>(r, "level1"), Qt::Key_Up);
      Find<QPushButton>(r, "ok")->click();
    });
    Find<QPushButton>(c, "ok")->click();
  });
  Run("M2_5");
  EXPECT_EQ(Rules(QStringLiteral("Zamknięty")), (QStringList{"1:1", "2:0", "3:0", "4:0", "5:0"}));
}

// OK depends on three things together: a chosen target kind, a new name other than the source's,
// and the password when the source is protected. The test supplies them one at a time and watches
// the button.
TEST_F(OrganizeWindows, ConversionWindowItemsNameAndPasswordDecideOk) {
  Filled(QStringLiteral("Jawny"), kind::kMultiple, {1, 1, 2});
  Filled(QStringLiteral("Zamknięty"), kind::kSingle, {1}, 1);
  Filled(QStringLiteral("Krzyżówka"), kind::kCrossword, {});
  To_convert w(tdm, session, QStringLiteral("Zamknięty"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("KONWERSJA"));
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  QComboBox* tests = Find<QComboBox>(w, "tests");
  EXPECT_EQ(tests->count(), 2) << "no crossword";
  EXPECT_EQ(tests->currentText(), QStringLiteral("Zamknięty"));
  EXPECT_EQ(Find<QLabel>(w, "kind")->text(), QStringLiteral("Jednokrotnego wyboru"));
  // The first number is how many questions can be copied into that kind, the second how many the
  // source has.
  EXPECT_EQ(Find<QRadioButton>(w, "target2")->text(), QStringLiteral("Milionerzy (1/1)"));
  QLineEdit* password = Find<QLineEdit>(w, "password");
  QPushButton* ok = Find<QPushButton>(w, "ok");
  EXPECT_TRUE(password->isEnabled()) << "a protected test outside administrator mode";

  Find<QRadioButton>(w, "target1")->click();
  QLineEdit* name = Find<QLineEdit>(w, "newName");
  Type(name, QStringLiteral("ćwiczenia "));
  // Leaving the field tidies the name: the trailing space goes and the first letter becomes a
  // capital, Polish letters included.
  Leave(name);
  EXPECT_EQ(name->text(), QStringLiteral("Ćwiczenia"));
  EXPECT_FALSE(ok->isEnabled()) << "no password yet";
  Type(password, QStringLiteral("zle"));
  // Lets the typing pause of 5 run out, so the password has been looked at. Without the wait, OK
  // could be disabled merely because no check had happened yet.
  Wait(40);
  EXPECT_FALSE(ok->isEnabled()) << "a wrong password only keeps OK disabled";
  // A wrong password while typing must not bring up a message box, since the teacher may still be
  // in the middle of the word.
  EXPECT_TRUE(dialogs.messages.empty());
  password->clear();
  Type(password, QStringLiteral("tajne"));
  Wait(40);
  EXPECT_TRUE(ok->isEnabled());
  // OK has to follow the name at once, with no wait. setText emits textChanged but not textEdited,
  // so a window listening only for textEdited would miss this change.
  name->setText(QStringLiteral("Zamknięty"));
  EXPECT_FALSE(ok->isEnabled()) << "the source's own name";
  name->setText(QStringLiteral("Ćwiczenia"));
  EXPECT_TRUE(ok->isEnabled());

  // Another test: its items anew, none selected; it needs no password.
  tests->setCurrentIndex(0);
  EXPECT_EQ(Find<QLabel>(w, "kind")->text(), QStringLiteral("Wielokrotnego wyboru"));
  // All three questions of "Jawny" have one correct answer, so each of them fits single choice
  // although the test is multiple choice. A question with two correct ones would lower the first
  // number, as "Wielo" shows with 2/3 in the teacher's round.
  const char* const items[] = {"Jednokrotnego wyboru (3/3)", "Wielokrotnego wyboru (3/3)", "Milionerzy (3/3)", "Gra (0/3)"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Find<QRadioButton>(w, QStringLiteral("target%1").arg(i))->text(), QString::fromUtf8(items[i]));
    EXPECT_FALSE(Find<QRadioButton>(w, QStringLiteral("target%1").arg(i))->isChecked());
  }
  EXPECT_FALSE(ok->isEnabled());
  // The name "Ćwiczenia" is still in its field from before and the source has no password, so the
  // kind was the last thing OK waited for.
  Find<QRadioButton>(w, "target3")->click();
  EXPECT_TRUE(ok->isEnabled()) << "any kind, even with nothing to copy";
}

// Takes the menu command to its three ends: no tests at all, a new name already taken, and a
// finished conversion.
TEST_F(OrganizeWindows, KonwertujTestTellsATakenNameAndItsEnd) {
  Run("M2_4");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Do bazy nie wprowadzono testów.|"));
  Filled(QStringLiteral("Jawny"), kind::kMultiple, {1, 1, 2});
  // Registers the handler and only then runs the command. The source is left as the window
  // proposes it; the three questions of "Nowy" at the end show that it was "Jawny", because
  // "Zajęty" has none.
  const auto convert = [this](const QString& newName) {
    WhenModal<To_convert>([newName](To_convert* w) {
      Find<QRadioButton>(w, "target0")->click();
      Type(Find<QLineEdit>(w, "newName"), newName);
      Find<QPushButton>(w, "ok")->click();
    });
    Run("M2_4");
  };
  // Left without questions on purpose: a count still at 0 after the refused conversion proves that
  // nothing was copied into the existing test.
  Filled(QStringLiteral("Zajęty"), kind::kSingle, {});
  convert(QStringLiteral("Zajęty"));
  // One message from the empty store at the start and one from this attempt, so the refusal is
  // told exactly once.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("KONWERSJA"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Istnieje już|Test o nazwie: Zajęty|"));
  EXPECT_EQ(tdm.questions().CountQuestions(QStringLiteral("Zajęty")), 0);

  convert(QStringLiteral("Nowy"));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("KONWERSJA"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Konwersja testu zakończona.|"));
  // The new test has the target's kind and not the source's, which was multiple choice.
  EXPECT_EQ(tdm.tests().GetTestKind(QStringLiteral("Nowy")), kind::kSingle);
  EXPECT_EQ(tdm.questions().CountQuestions(QStringLiteral("Nowy")), 3);
}

// Checks which buttons are offered as the highlight goes from no row at all to a crossword and
// then to an ordinary test.
TEST_F(OrganizeWindows, OrganizerOnAnEmptyStoreOffersOnlyNewImportAndClose) {
  To_organize w(frame);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ORGANIZUJ"));
  QTableWidget* grid = Find<QTableWidget>(w, "grid");
  QStringList headings;
  for (int c = 0; c < grid->columnCount(); ++c) headings << grid->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headings, (QStringList{"Nazwa", "Rodzaj", "Dział", "Poziom", "Autor", "Kryterium oc.", "Dostęp"}));
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(Enabled(&w), (QStringList{"new", "import", "close"}));

  // A crossword highlighted takes no rules.
  Filled(QStringLiteral("Krzyżówka"), kind::kCrossword, {});
  Filled(QStringLiteral("Lista"), kind::kSingle, {1});
  // The two tests were added behind the open window's back, so the grid has to be read again. The
  // argument names the test to highlight afterwards.
  w.Reload(QStringLiteral("Krzyżówka"));
  // Of the eight buttons only "rules" is missing.
  EXPECT_EQ(Enabled(&w), (QStringList{"new", "edit", "delete", "convert", "import", "export", "close"}));
  // Rows are sorted by name, "Krzyżówka" before "Lista", so row 1 is the single-choice test. The
  // click alone has to enable the rules button, with no further Reload.
  ClickCell(grid, 1, 0);
  EXPECT_EQ(w.Current(), QStringLiteral("Lista"));
  EXPECT_TRUE(Find<QPushButton>(w, "rules")->isEnabled());
}

// Checks the column widths at three window sizes: as opened, a little narrower and much wider. No
// text may be cut at any of them; what changes is whether the grid scrolls or the last column
// grows.
TEST_F(OrganizeWindows, EveryColumnShowsItsTextsWholeAndANarrowGridScrolls) {
  AddSchoolCriterion(QStringLiteral("Kryterium klas starszych"));
  const qint64 open = Filled(QStringLiteral("Jawny"), kind::kSingle, {1});
  Filled(QStringLiteral("Do odczytu"), kind::kSingle, {1}, 1);  // "Tylko do odczytu", the longest access
  Filled(QStringLiteral("Zamknięty"), kind::kSingle, {1}, 2);
  // Gives the criterion column one long text next to the short "Szkolne", so a width taken from
  // the heading or from another row would cut it.
  ASSERT_TRUE(tdm.tests().SetCriterionOfTest(open, QStringLiteral("Kryterium klas starszych")).ok());
  To_organize w(frame);
  ASSERT_TRUE(ShowActive(&w));
  QTableWidget* grid = Find<QTableWidget>(w, "grid");
  // Returns the headings of the columns narrower than their widest cell or their own heading, so
  // an empty list means nothing is cut and a failure names the columns at fault.
  const auto cut = [grid] {
    // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, so it can be
    // called only through a pointer to the base class. Being virtual, it still runs the table's
    // own version.
    const QAbstractItemView* view = grid;  // the widths its texts need
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->columnWidth(c) < std::max(view->sizeHintForColumn(c), grid->horizontalHeader()->sectionSizeHint(c)))
        out << grid->horizontalHeaderItem(c)->text();
    return out;
  };
  const auto total = [grid] {
    int sum = 0;
    for (int c = 0; c < grid->columnCount(); ++c) sum += grid->columnWidth(c);
    return sum;
  };
  EXPECT_EQ(cut(), QStringList());

  // A little narrower: the room left for the last column is less than its texts need.
  w.resize(w.width() - 40, w.height());
  // Runs the event loop, so that the resize is delivered and the columns are laid out before they
  // are measured.
  QTest::qWait(20);
  EXPECT_EQ(cut(), QStringList());
  // A maximum above 0 means the columns together are wider than the viewport, so the text that no
  // longer fits is reached by scrolling.
  EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);

  w.resize(1600, w.height());
  QTest::qWait(20);
  EXPECT_EQ(cut(), QStringList());
  // Equality excludes both an empty strip to the right of the last column and a column reaching
  // past the edge.
  EXPECT_EQ(total(), grid->viewport()->width());  // the last column takes the room left
}

// Two windows are opened one after the other on the same store and settings. The first changes the
// sorting, the second has to start with the last choice made, and the deletions are done there.
TEST_F(OrganizeWindows, TheSortChoiceIsRememberedAndTheHighlightFollowsTheTest) {
  for (const char* n : {"A", "B", "C"}) Filled(QString::fromLatin1(n), kind::kSingle, {1});
  Filled(QStringLiteral("Quiz"), kind::kQuizShow, {1});
  {
    // The block ends this window's life before the next one is built, so the choice can reach the
    // second window only through the saved setting.
    To_organize w(frame);
    ASSERT_TRUE(ShowActive(&w));
    EXPECT_TRUE(Find<QRadioButton>(w, "sort0")->isChecked());
    QTableWidget* grid = Find<QTableWidget>(w, "grid");
    ClickCell(grid, 2, 0);
    EXPECT_EQ(w.Current(), QStringLiteral("C"));
    Find<QRadioButton>(w, "sort1")->click();
    // The setting is written at the click itself and not when the window closes.
    EXPECT_EQ(Read(keys::kOrganize), 1);
    EXPECT_EQ(Column(grid, 0), (QStringList{"A", "B", "C", "Quiz"}));
    EXPECT_EQ(w.Current(), QStringLiteral("C")) << "the highlighted test stays highlighted";
    // Leaves 6 as the last choice, a value different from both the default 0 and the 1 saved
    // before, so the second window cannot match it by accident.
    Find<QRadioButton>(w, "sort6")->click();
  }
  // The next opening, as after a restart, reads the choice back.
  To_organize again(frame);
  EXPECT_TRUE(Find<QRadioButton>(again, "sort6")->isChecked());
  EXPECT_EQ(Read(keys::kOrganize), 6);
  ASSERT_TRUE(ShowActive(&again));
  QTableWidget* grid = Find<QTableWidget>(again, "grid");
  ClickCell(grid, 1, 0);
  // An ASSERT, because the deletions below mean nothing unless "B" is the highlighted test.
  ASSERT_EQ(again.Current(), QStringLiteral("B"));

  // Deleting another test keeps the highlight; deleting the highlighted one moves it to the first row.
  const auto remove = [&](const QString& name) {
    // Ticks the test by its name, since positions in the list shift after each deletion. The
    // handler has to be in place before the click on "delete", which opens the window.
    WhenModal<To_CheckTest>([name](To_CheckTest* c) {
      QListWidget* list = Find<QListWidget>(c, "tests");
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name) c->SetTicked(i, true);
      Find<QPushButton>(c, "ok")->click();
    });
    Find<QPushButton>(again, "delete")->click();
  };
  // "C" goes while "B" is highlighted, so the rebuilt grid has to find "B" again by name.
  remove(QStringLiteral("C"));
  EXPECT_EQ(again.Current(), QStringLiteral("B"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test usunięty.|"));
  remove(QStringLiteral("B"));
  EXPECT_EQ(Column(grid, 0), (QStringList{"A", "Quiz"}));
  // "B" was in row 1, where "Quiz" is now. The highlight has to go to row 0 and not simply stay at
  // the old row number.
  EXPECT_EQ(grid->currentRow(), 0);
  EXPECT_EQ(again.Current(), QStringLiteral("A"));
}

// "Edycja" acts on the current cell: its column decides between the criterion and the questions,
// its row which test is meant. Answers are queued before each click, and what is left in the queue
// afterwards tells how many prompts there were.
TEST_F(OrganizeWindows, EdycjaByColumnChangesTheCriterionOrOpensTheQuestions) {
  AddSchoolCriterion(QStringLiteral("Ostre kryterium"));
  Filled(QStringLiteral("Jawny"), kind::kSingle, {1});
  Filled(QStringLiteral("Quiz"), kind::kQuizShow, {1});
  Filled(QStringLiteral("Zamknięty"), kind::kSingle, {1}, 2);
  To_organize w(frame);
  ASSERT_TRUE(ShowActive(&w));
  QTableWidget* grid = Find<QTableWidget>(w, "grid");
  QPushButton* edit = Find<QPushButton>(w, "edit");

  // The criterion, exactly as listed, spaces included.
  ClickCell(grid, 0, kCriterionColumn);
  dialogs.inputs = {QStringLiteral("Ostre kryterium")};
  edit->click();
  EXPECT_EQ(tdm.tests().GetTestRow(QStringLiteral("Jawny")).KryteriumOc, QStringLiteral("Ostre kryterium"));
  EXPECT_EQ(grid->item(0, kCriterionColumn)->text(), QStringLiteral("Ostre kryterium"));
  // The grid shows the new criterion without losing the column, so a second press of "edit" would
  // change the criterion again and not open the questions.
  EXPECT_EQ(grid->currentColumn(), kCriterionColumn);
  // The quiz show has none: nothing is asked.
  ClickCell(grid, 1, kCriterionColumn);
  dialogs.inputs = {QStringLiteral("Szkolne")};
  edit->click();
  // The queued answer is still there, which proves that no prompt was shown; an unchanged
  // criterion alone would not tell that.
  EXPECT_EQ(dialogs.inputs.size(), 1);
  EXPECT_TRUE(tdm.tests().GetTestRow(QStringLiteral("Quiz")).KryteriumOc.isEmpty());
  // A locked test's grading changes with its password only.
  ClickCell(grid, 2, kCriterionColumn);
  // One answer is enough: the wrong password ends the edit before a criterion is asked for, and
  // the old one stays.
  dialogs.inputs = {QStringLiteral("zle")};
  edit->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło|"));
  EXPECT_EQ(tdm.tests().GetTestRow(QStringLiteral("Zamknięty")).KryteriumOc, QStringLiteral("Szkolne"));
  // Taken in this order: the password first, then the criterion.
  dialogs.inputs = {QStringLiteral("tajne"), QStringLiteral("Ostre kryterium")};
  edit->click();
  EXPECT_EQ(tdm.tests().GetTestRow(QStringLiteral("Zamknięty")).KryteriumOc, QStringLiteral("Ostre kryterium"));

  // Any other column: the questions, after the password.
  ClickCell(grid, 2, 0);
  // The password is asked for again although it was given correctly a moment ago; having been
  // entered once does not unlock the test for the next edit.
  dialogs.inputs = {QStringLiteral("tajne")};
  WhenModal<To_NewQuestStand>([](To_NewQuestStand* e) {
    EXPECT_EQ(e->windowTitle(), QStringLiteral("TEST: Zamknięty"));
    Find<QPushButton>(e, "close")->click();
  });
  edit->click();
  // The password was really asked for and taken from the queue, so the questions did not open
  // without it.
  EXPECT_TRUE(dialogs.inputs.isEmpty());
}

// Works in two halves. The organizer's request for a choice is recorded and cancelled, then the
// same arguments go to the real input window, to see what a teacher would be offered.
TEST_F(OrganizeWindows, TheCriterionColumnOffersEveryCriterionToChooseFrom) {
  AddSchoolCriterion(QStringLiteral("Ostre kryterium"));
  AddSchoolCriterion(QStringLiteral("Łagodne"));
  Filled(QStringLiteral("Jawny"), kind::kSingle, {1});  // graded "Szkolne"
  To_organize w(frame);
  ASSERT_TRUE(ShowActive(&w));
  QTableWidget* grid = Find<QTableWidget>(w, "grid");
  ClickCell(grid, 0, kCriterionColumn);
  // A null string is how the queue says that the prompt was cancelled, and the request is still
  // recorded in `choosings`.
  dialogs.inputs = {QString()};  // the choice cancelled
  Find<QPushButton>(w, "edit")->click();
  ASSERT_EQ(dialogs.choosings.size(), 1u);
  // Refers to an element of the recorded list, so no further choice may be requested through
  // `dialogs` while it is in use.
  const RecordingDialogs::Choosing& asked = dialogs.choosings.back();
  EXPECT_EQ(asked.caption, QStringLiteral("KRYTERIUM"));
  EXPECT_FALSE(asked.allowTyping);
  EXPECT_EQ(asked.current, QStringLiteral("Szkolne"));

  // What the window offers from what it was given: every criterion, not
  // only those starting as the current one, the current one shown.
  TEdCbE window;
  window.Prepare(asked.caption, asked.current, asked.choices, asked.allowTyping, asked.maxLength);
  QComboBox* list = Find<QComboBox>(window, "list");
  QStringList offered;
  for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
  // Polish order: "Ł" comes before "O" and "S". By code point it would be last, because it lies
  // beyond the basic Latin letters.
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Łagodne"), QStringLiteral("Ostre kryterium"), QStringLiteral("Szkolne")}));
  EXPECT_EQ(Find<QLineEdit>(window, "current")->text(), QStringLiteral("Szkolne"));
  // Index 1 is "Ostre kryterium" in the list just checked.
  ClickChoice(list, 1);
  EXPECT_EQ(window.Result(), QStringLiteral("Ostre kryterium"));
  // The organizer's own prompt was cancelled, and the window driven by hand only returns its
  // result, so the stored criterion is still the first one.
  EXPECT_EQ(tdm.tests().GetTestRow(QStringLiteral("Jawny")).KryteriumOc, QStringLiteral("Szkolne"));
}

// One sitting in the organizer, each step using the result of the one before: a new test, its
// conversion, rules for the converted test, export, import of the package, and deletion of the
// three tests made. "Stary" is there from the start and has to be the only one left.
TEST_F(OrganizeWindows, ATeachersRoundThroughTheOrganizer) {
  Filled(QStringLiteral("Stary"), kind::kSingle, {1});
  const QString package = root() + QStringLiteral("kopia.tst");
  // The organizer is modal, so everything done in it happens inside this handler, before
  // Run("M2_10") at the end returns.
  WhenModal<To_organize>([this, package](To_organize* o) {
    ASSERT_TRUE(ShowActive(o));
    QTableWidget* grid = Find<QTableWidget>(o, "grid");
    // "Nowy": a multiple-choice test of three questions, one with two correct answers.
    WhenModal<To_NewTest>([](To_NewTest* w) {
      Type(Find<QLineEdit>(w, "name"), QStringLiteral("wielo"));
      // Leaving the field turns "wielo" into "Wielo", the name expected from here on.
      Leave(Find<QLineEdit>(w, "name"));
      Find<QComboBox>(w, "section")->setCurrentIndex(0);
      Type(Find<QLineEdit>(w, "level"), QStringLiteral("klasa 2"));
      Find<QComboBox>(w, "author")->setCurrentIndex(0);
      Find<QRadioButton>(w, "kind2")->click();
      Find<QComboBox>(w, "criterion")->setCurrentIndex(0);
      Find<QRadioButton>(w, "security0")->click();
      // OK in the new-test window leads on to the question editor, so this handler is registered
      // before that click.
      WhenModal<To_NewQuestStand>([](To_NewQuestStand* e) {
        const struct {
          const char* text;
          QList<int> correct;
          int level;
        } questions[] = {{"Stolica Polski?", {0}, 1}, {"Rzeki Polski?", {0, 1}, 2}, {"Góry Polski?", {1}, 2}};
        for (const auto& q : questions) {
          Find<QPushButton>(e, "new")->click();
          Find<QPlainTextEdit>(e, "question")->setPlainText(QString::fromUtf8(q.text));
          Find<QPlainTextEdit>(e, "answer1")->setPlainText(QStringLiteral("Pierwsza"));
          Find<QPlainTextEdit>(e, "answer2")->setPlainText(QStringLiteral("Druga"));
          // The indices in `correct` count from 0 and the marks from 1: {0, 1} clicks mark1 and
          // mark2.
          for (int i : q.correct) Find<QAbstractButton>(e, QStringLiteral("mark%1").arg(i + 1))->click();
          Find<QLineEdit>(e, "points")->setText(QStringLiteral("1"));
          Find<QSpinBox>(e, "level")->setValue(q.level);
          Find<QPushButton>(e, "append")->click();
        }
        Find<QPushButton>(e, "close")->click();
      });
      Find<QPushButton>(w, "ok")->click();
    });
    Find<QPushButton>(o, "new")->click();
    EXPECT_EQ(o->Current(), QStringLiteral("Wielo"));
    EXPECT_EQ(Column(grid, 0), (QStringList{"Stary", "Wielo"}));

    // "Konwersja" of the highlighted test into single choice.
    WhenModal<To_convert>([](To_convert* w) {
      EXPECT_EQ(w->Source(), QStringLiteral("Wielo"));
      // Two of three: "Rzeki Polski?" has two correct answers and cannot become a single-choice
      // question.
      EXPECT_EQ(Find<QRadioButton>(w, "target0")->text(), QStringLiteral("Jednokrotnego wyboru (2/3)"));
      Find<QRadioButton>(w, "target0")->click();
      Type(Find<QLineEdit>(w, "newName"), QStringLiteral("jedno"));
      Find<QPushButton>(w, "ok")->click();
    });
    Find<QPushButton>(o, "convert")->click();
    EXPECT_EQ(Column(grid, 0), (QStringList{"Jedno", "Stary", "Wielo"}));
    // The highlight stays on the source and does not jump to the new test, although "Jedno" has
    // pushed it down by one row. The rules step therefore clicks row 0 first.
    EXPECT_EQ(o->Current(), QStringLiteral("Wielo"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Jednokrotnego wyboru"));

    // "Reguła" for the converted test: one question of level 2.
    ClickCell(grid, 0, 0);
    WhenModal<To_Reg>([](To_Reg* r) {
      // The two copied questions are "Stolica Polski?" of level 1 and "Góry Polski?" of level 2.
      EXPECT_EQ(Find<QLabel>(r, "questions")->text(), QStringLiteral("2"));
      Key(Find<QSpinBox>(r, "level2"), Qt::Key_Up);
      // The second press has to change nothing, as only one level 2 question was copied; hence
      // "2:1" in the stored rules.
      Key(Find<QSpinBox>(r, "level2"), Qt::Key_Up);
      Find<QPushButton>(r, "ok")->click();
    });
    Find<QPushButton>(o, "rules")->click();
    EXPECT_EQ(o->Current(), QStringLiteral("Jedno"));
    EXPECT_EQ(Rules(QStringLiteral("Jedno")), (QStringList{"1:0", "2:1", "3:0", "4:0", "5:0"}));

    // "Export" of it.
    WhenModal<To_Export>([package](To_Export* e) {
      Find<QLineEdit>(e, "path")->setText(package);
      Find<QPushButton>(e, "ok")->click();
    });
    Find<QPushButton>(o, "export")->click();
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test został wyeksportowany.|"));
    // "Import" of the package: a third test, named apart.
    WhenModal<QDialog>([package](QDialog* i) {
      // The handler accepts any QDialog, so the title is what proves that the import window was
      // the one opened.
      EXPECT_EQ(i->windowTitle(), QStringLiteral("IMPORT"));
      Find<QLineEdit>(i, "path")->setText(package);
      Find<QPushButton>(i, "ok")->click();
    });
    Find<QPushButton>(o, "import")->click();
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("IMPORT"));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test został zaimportowany.|"));
    // The package holds a test called "Jedno" and the store already has one, so the imported copy
    // gets "[1]" after its name and the existing test is left alone.
    EXPECT_EQ(Column(grid, 0), (QStringList{"Jedno", "Jedno[1]", "Stary", "Wielo"}));
    EXPECT_EQ(o->Current(), QStringLiteral("Jedno"));

    // "Usuń" the three new tests.
    WhenModal<To_CheckTest>([](To_CheckTest* c) {
      QListWidget* list = Find<QListWidget>(c, "tests");
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() != QStringLiteral("Stary")) c->SetTicked(i, true);
      Find<QPushButton>(c, "ok")->click();
    });
    Find<QPushButton>(o, "delete")->click();
    EXPECT_EQ(Column(grid, 0), QStringList{QStringLiteral("Stary")});
    // Ends the modal window, so that Run below can return.
    Find<QPushButton>(o, "close")->click();
  });
  Run("M2_10");

  // Several tests were ticked, hence the plural; deleting a single one says "Test usunięty."
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Testy usunięte.|"));
  // Deleting the test and its imported copy leaves the exported package on the disk.
  EXPECT_TRUE(QFileInfo(package).isFile());
  EXPECT_EQ(tdm.tests().ListTestNames(kind::kAll, true), QStringList{QStringLiteral("Stary")});
}
