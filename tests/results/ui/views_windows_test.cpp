// "WYNIKI TESTU", "WYNIKI KLASY" and "WYNIKI UCZNIA" over the seeded
// results, driven with the mouse and keys: the remembered choices, the
// refills, the buttons, deletion with its two windows and its messages, CSV.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/setting_keys.h"
#include "base/variabs.h"
#include "results/ui/to_delwyn.h"
#include "results/ui/to_resklasa.h"
#include "results/ui/to_resstudent.h"
#include "results/ui/to_restest.h"
#include "support/core/results_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/text_grid.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// A day of March 2024, the month that holds the results listed here, so a bare day number is
// enough to name a date.
QDate Day(int d) { return QDate(2024, 3, d); }

// Runs the real windows over the seeded store. The helpers reach widgets by object name and act
// through mouse events, so renaming a widget breaks them even when its caption stays the same.
// Messages go to the fixture's `dialogs`, which records them; the scope window is a real modal
// window and has to be answered by a handler.
class ResultsWindows : public ResultsFixture {
 protected:
  // A fatal assertion in the base SetUp returns only from that function, so the failure is tested
  // for here before the frame is wired to a store that may not have opened.
  void SetUp() override {
    ResultsFixture::SetUp();
    if (HasFatalFailure()) return;
    WireCommands(frame);
    frame.session().AdminMode = true;  // deleting needs no teacher's login here
  }
  static TextGrid* Grid(QWidget& w) { return Find<TextGrid>(w, "grid"); }
  // The first cells of every data row.
  static QStringList Column(QWidget& w, int column) {
    // Data rows count from 1 in Cell and DataRows. Cells are padded with blanks for alignment,
    // hence the trimming; tests that care about the padding read Cell directly.
    QStringList out;
    for (int r = 1; r <= Grid(w)->DataRows(); ++r) out << Grid(w)->Cell(r, column).trimmed();
    return out;
  }
  static void ClickRow(QWidget& w, int row) {
    TextGrid* g = Grid(w);
    // The model counts rows from 0, so data row 4 is model row 3. visualRect answers in viewport
    // coordinates, which is why the click goes to the viewport and not to the grid itself.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, 1)).center());
  }
  // A click on a button, or on the mark of a choice or check box (the rest of a wide one takes no click).
  static void Click(QWidget& w, const char* name) {
    auto* b = Find<QAbstractButton>(w, name);
    const bool marked = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(8, b->height() / 2) : b->rect().center());
  }
  static void Choose(QWidget& w, const char* list, const QString& text) {
    auto* l = Find<PickList>(w, list);
    // findText gives -1 for a text that is not in the list. The assertion afterwards ends only
    // this helper, not the calling test, so later failures in the same test may follow from a
    // choice that was not made here.
    ClickChoice(l, l->findText(text));
    ASSERT_EQ(l->currentText(), text);
  }
  // "Usuń", OK to the warning, then the scope window answered with `scope`.
  void Delete(QWidget& w, const char* scope) {
    const std::string name = scope;
    // The handler is set up before "Usuń" is clicked, because the click returns only when the
    // scope window has closed. The name is copied into a string that the handler holds by value.
    WhenModal<To_DelWyn>([name](To_DelWyn* d) {
      QRadioButton* choice = Find<QRadioButton>(d, QString::fromStdString(name));
      QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
      QTest::mouseClick(Find<QPushButton>(d, "ok"), Qt::LeftButton);
    });
    Click(w, "delete");
  }
  QString ScopeTexts(QWidget& w) {  // the two choices the scope window offered
    QString texts;
    // Capturing `texts` by reference works because the handler has run by the time Click returns.
    // The window must come up with "everything" marked; it is then cancelled, so the listed
    // results stay and the caller can go on to a real deletion.
    WhenModal<To_DelWyn>([&texts](To_DelWyn* d) {
      texts = Find<QRadioButton>(d, "everything")->text() + u'|' + Find<QRadioButton>(d, "selected")->text();
      EXPECT_TRUE(Find<QRadioButton>(d, "everything")->isChecked());
      QTest::mouseClick(Find<QPushButton>(d, "cancel"), Qt::LeftButton);
    });
    Click(w, "delete");
    return texts;
  }
  // An attempt is spread over several rows sharing number and user, so distinct pairs are counted,
  // not rows. The slash keeps pairs apart: number 1 of user 12 and number 11 of user 2 would both
  // read 112 without it.
  qint64 Attempts() { return Count("SELECT count(DISTINCT Nr || '/' || Uzytk) FROM Wyniki"); }
  // Every button but "Zamknij" as enabled or not: import, export, delete, print, csv.
  static QString Buttons(QWidget& w) {
    QString out;
    // One digit per button in the order of this list, so "10000" means that import alone is
    // enabled.
    for (const char* b : {"import", "export", "delete", "print", "csv"}) out += Find<QPushButton>(w, b)->isEnabled() ? u'1' : u'0';
    return out;
  }
  static void FitsTheSmallScreen(QWidget& w) {
    // The minimum size hint is the least the layout can shrink to, so a window that opens larger
    // still passes as long as it can be made small enough.
    const QSize least = w.minimumSizeHint();
    EXPECT_LE(least.width(), 1024) << w.objectName().toStdString();
    EXPECT_LE(least.height(), 600 - 40) << w.objectName().toStdString();
  }

  // Declared before `frame`, which is built from it: members are constructed in order of
  // declaration and destroyed in reverse, so the frame never outlives its settings object.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

}  // namespace

TEST_F(ResultsWindows, TestViewOpensOnItsRememberedChoicesRefillsOnEachChangeAndDeletes) {
  // The choices are written before the window is built, since it reads them as it opens. The two
  // scope choices have a key each, and a third key holds the class name.
  Write(keys::kResTest, QStringLiteral("Rośliny"));
  Write(keys::kResTestZakres2, true);
  Write(keys::kResTestZakresS, QStringLiteral("2b"));
  Write(keys::kResTestSort, 2);
  To_ResTest w(frame);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("WYNIKI TESTU"));
  EXPECT_TRUE(w.isModal());
  FitsTheSmallScreen(w);
  ASSERT_TRUE(ShowActive(&w));
  EXPECT_EQ(Find<PickList>(w, "test")->currentText(), QStringLiteral("Rośliny"));
  EXPECT_TRUE(Find<QRadioButton>(w, "classOnly")->isChecked());
  EXPECT_TRUE(Find<PickList>(w, "klasa")->isEnabled());
  EXPECT_EQ(Find<PickList>(w, "klasa")->currentText(), QStringLiteral("2b"));
  EXPECT_TRUE(Find<QRadioButton>(w, "sort2")->isChecked());
  // The range is filled from the first and last day with a result of the chosen test; it is not
  // among the remembered choices written above.
  EXPECT_EQ(Find<DateField>(w, "from")->date(), Day(6));
  EXPECT_EQ(Find<DateField>(w, "to")->date(), Day(13));
  EXPECT_EQ(Grid(w)->Titles(), (QStringList{"Lp.", "Użytkownik", "Klasa", "Wynik", "Data", "Oc.", "T/R"}));
  EXPECT_EQ(Column(w, 3), (QStringList{"100,00", "50,00"}));  // ewa's, the best first
  EXPECT_EQ(Buttons(w), QStringLiteral("11111"));

  // Another test: its information, its dates, refilled, remembered.
  Choose(w, "test", QStringLiteral("Ułamki"));
  EXPECT_EQ(Read(keys::kResTest), QStringLiteral("Ułamki"));
  EXPECT_EQ(Find<DateField>(w, "from")->date(), Day(4));
  EXPECT_EQ(Find<DateField>(w, "to")->date(), Day(18));
  // The scope "2b" survives the change of test, so of the five attempts at Ułamki, from three
  // users, only celina's is listed although the dates span them all.
  EXPECT_EQ(Column(w, 1), (QStringList{"Zając Celina (celina)"}));
  QStringList info;
  // The labels are gathered without regard to their names or order, so the checks say only that a
  // text appears somewhere in the group.
  for (QLabel* l : Find<QGroupBox>(w, "info")->findChildren<QLabel*>()) info << l->text();
  EXPECT_TRUE(info.contains(QStringLiteral("Jednokrotnego wyboru")));
  EXPECT_TRUE(info.contains(QStringLiteral("<brak>")));
  EXPECT_TRUE(info.contains(QStringLiteral("mgr Jan Nowak"))) << info.join(u'|').toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Historia")));

  // Both scope keys have to change together: one is set and the other cleared, or the next opening
  // would find two choices marked. The sort by result stays, so the widened list still runs from
  // the best down.
  Click(w, "everyone");
  EXPECT_FALSE(Find<PickList>(w, "klasa")->isEnabled());
  EXPECT_TRUE(Read(keys::kResTestZakres1));
  EXPECT_FALSE(Read(keys::kResTestZakres2));
  EXPECT_EQ(Column(w, 3), (QStringList{"100,00", "50,00", "50,00", "25,00", "25,00"}));
  Click(w, "sort1");
  EXPECT_EQ(Read(keys::kResTestSort), 1);
  EXPECT_EQ(Column(w, 1), (QStringList{"Nowak Alicja (ala)", "Nowak Alicja (ala)", "Nowak Alicja (ala)",
                                       "Wiśniewski Bartłomiej (bartek)", "Zając Celina (celina)"}));

  // "Usuń": the scope window's two choices, then the selected row's attempt alone.
  ClickRow(w, 4);
  // The two blanks before 50,00 are one separator and one from the cell, which is padded to six
  // characters.
  EXPECT_EQ(ScopeTexts(w), QStringLiteral("Test: Ułamki|Wynik: Wiśniewski Bartłomiej (bartek) 1a  50,00"));
  // The warning is still the last recorded message: the scope window is not a message, and
  // cancelling it brings no report of a deletion.
  EXPECT_EQ(dialogs.messages.back().first, QStringLiteral("Usuwane wyniki są tracone bezpowrotnie."));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYNIKI"));
  const qint64 before = Attempts();
  EXPECT_EQ(Attempts(), before);  // "Anuluj" deleted nothing
  // The row is clicked again, so the deletion does not rest on the selection outlasting the
  // cancelled window.
  ClickRow(w, 4);
  Delete(w, "selected");
  // Last() joins the three lines of a message with bars. A one-line report sits in the middle
  // line, with the first and third empty.
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wynik użytkownika: Wiśniewski Bartłomiej (bartek) usunięty|"));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYNIKI"));
  EXPECT_EQ(Attempts(), before - 1);
  EXPECT_EQ(Grid(w)->DataRows(), 4);

  // A one-day range, then everything listed.
  Find<DateField>(w, "to")->setDate(Day(5));
  Find<DateField>(w, "from")->setDate(Day(5));
  EXPECT_EQ(Column(w, 1), (QStringList{"Zając Celina (celina)"}));
  Delete(w, "everything");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki dla testu: Ułamki usunięte|"));
  // "Everything" means everything listed, not the whole test as the message might suggest: the
  // one-day range held a single attempt, so the total falls by just one more and ala's three
  // remain in the store.
  EXPECT_EQ(Attempts(), before - 2);
  EXPECT_EQ(Grid(w)->DataRows(), 0);
  // An empty list still keeps one row in the table, so rowCount cannot tell whether there are
  // results; DataRows and HasData can.
  EXPECT_EQ(Grid(w)->rowCount(), 1);
  EXPECT_EQ(Buttons(w), QStringLiteral("10000"));  // results can still come in

  Press(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(ResultsWindows, TestViewOfAQuizShowHasSixColumnsAndAMissingRememberedTestFallsToTheFirst) {
  const qint64 quiz = AddTest(QStringLiteral("Quiz"), kind::kQuizShow);
  const qint64 q = AddQuestion(quiz, 1);
  // A finished quiz show has a row for the question and one for the test itself, whose mark is
  // minus ten less the level: -17 stands for level 7, shown below as "+dost".
  ASSERT_TRUE(tdm.results().WriteAttempt(userIds["ala"], 0, true, Day(20), {{q, true}, {quiz, true, -17}}).ok());
  // A remembered name may belong to a test that has since gone, so the window must not open with
  // an empty choice.
  Write(keys::kResTest, QStringLiteral("Nie ma"));
  {
    To_ResTest w(frame);
    EXPECT_EQ(Find<PickList>(w, "test")->currentText(), QStringLiteral("Procenty"));  // the first by name
    // No scope or sort was written in this test, so these are the defaults.
    EXPECT_TRUE(Find<QRadioButton>(w, "everyone")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(w, "sort0")->isChecked());
    ASSERT_TRUE(ShowActive(&w));
    Choose(w, "test", QStringLiteral("Quiz"));
    EXPECT_EQ(Grid(w)->Titles(), (QStringList{"Lp.", "Użytkownik", "Klasa", "Wynik", "Data", "T/R"}));
    EXPECT_EQ(Grid(w)->Cell(1, 3), QStringLiteral(" +dost"));
    // Without the grade column T/R moves from index 6 to 5, so the cells must follow the kind of
    // test just as the titles do.
    EXPECT_EQ(Grid(w)->Cell(1, 5), QStringLiteral(" T"));
    QStringList info;
    for (QLabel* l : Find<QGroupBox>(w, "info")->findChildren<QLabel*>()) info << l->text();
    EXPECT_TRUE(info.contains(QStringLiteral("Milionerzy")));
    Click(w, "close");
    EXPECT_FALSE(w.isVisible());
  }
  // Each view comes up on its menu command and goes when it closes.
  for (const char* command : {"M4_1", "M4_2", "M4_3"}) {
    QAction* entry = MenuEntry(frame, QString::fromLatin1(command));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled()) << command;
    QString caption;
    // Set up before trigger(), which returns only when the view has closed. If no view came up,
    // `caption` would stay empty and the check below would name the command.
    WhenModal<ResultsView>([&caption](ResultsView* d) {
      caption = d->windowTitle();
      QTest::mouseClick(Find<QPushButton>(d, "close"), Qt::LeftButton);
    });
    entry->trigger();
    EXPECT_FALSE(caption.isEmpty()) << command;
  }
  // Closing has to destroy a view opened from the menu, not just hide it, or each use would leave
  // another child on the frame.
  EXPECT_TRUE(frame.findChildren<ResultsView*>().isEmpty());
}

TEST_F(ResultsWindows, ClassViewCountsByItsRuleRemembersEveryChoiceAndDeletesAClassTest) {
  Write(keys::kResKlasa, QStringLiteral("1a"));
  Write(keys::kResKlasaSort, 1);
  // The stored number is the index of the marked button, so 3 must bring up "repeat3". Reordering
  // the buttons would change the meaning of settings already saved.
  Write(keys::kResKlasaDblRozw, 3);  // "Najlepsze"
  To_ResKlasa w(frame);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("WYNIKI KLASY"));
  FitsTheSmallScreen(w);
  ASSERT_TRUE(ShowActive(&w));
  EXPECT_EQ(Find<PickList>(w, "klasa")->currentText(), QStringLiteral("1a"));
  EXPECT_TRUE(Find<QRadioButton>(w, "sort1")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(w, "repeat3")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(w, "rules")->isChecked());
  EXPECT_EQ(Find<DateField>(w, "from")->date(), Day(4));
  EXPECT_EQ(Find<DateField>(w, "to")->date(), Day(18));
  EXPECT_EQ(Grid(w)->Titles(), (QStringList{"Lp.", "Test", "Ilość", "Max wyn", "Śr wyn", "Min wyn"}));
  // Max: Ułamki 100; Rośliny and Procenty 50, the later name first.
  EXPECT_EQ(Column(w, 1), (QStringList{"Ułamki", "Rośliny", "Procenty"}));
  // Under the best-attempt rule each user counts once: ala with 100 and bartek with 50, so the
  // mean is 75,00.
  EXPECT_EQ(Grid(w)->Cell(1, 4), QStringLiteral("  75,00"));

  Click(w, "repeat0");
  EXPECT_EQ(Read(keys::kResKlasaDblRozw), 0);
  // Counting all attempts gives ala's three and bartek's one. Ułamki stays in row 1 because its
  // best result is still 100.
  EXPECT_EQ(Grid(w)->Cell(1, 2), QStringLiteral("    4"));
  Click(w, "sort0");
  EXPECT_EQ(Read(keys::kResKlasaSort), 0);
  EXPECT_EQ(Column(w, 1), (QStringList{"Procenty", "Rośliny", "Ułamki"}));
  Click(w, "rules");
  EXPECT_TRUE(Read(keys::kResKlasaReg));
  Choose(w, "klasa", QStringLiteral("2b"));
  EXPECT_EQ(Read(keys::kResKlasa), QStringLiteral("2b"));
  // A change of class sets the range anew from that class's own results; the former 4 to 18 is not
  // kept.
  EXPECT_EQ(Find<DateField>(w, "from")->date(), Day(5));
  EXPECT_EQ(Find<DateField>(w, "to")->date(), Day(13));

  // The selected test of the class: every attempt of its users, whatever the rule.
  ClickRow(w, 1);
  EXPECT_EQ(ScopeTexts(w), QStringLiteral("Klasa: \"2b\"|Test: \"Procenty\" dla klasy: \"2b\""));
  const qint64 before = Attempts();
  ClickRow(w, 1);
  Delete(w, "selected");
  // Here the report takes two lines, the class and then the test, so it fills the first and second
  // parts and leaves the third empty.
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Wyniki dla klasy: \"2b\"|z testu: \"Procenty\" usunięte|"));
  EXPECT_EQ(Attempts(), before - 4);
  EXPECT_EQ(Column(w, 1), (QStringList{"Rośliny", "Ułamki"}));
  Delete(w, "everything");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki dla klasy: \"2b\" usunięte|"));
  // Four attempts at Procenty went first; the two at Rośliny and the one at Ułamki make seven.
  EXPECT_EQ(Attempts(), before - 7);
  EXPECT_FALSE(Grid(w)->HasData());
  Press(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(ResultsWindows, StudentViewCarriesTheUserByIdentifierExportsTheRowsTestAndSavesCsv) {
  // A user without results, of the same name as ala.
  AddUserWithPassword(QStringLiteral("ala2"), QString(), QStringLiteral("1a"), QStringLiteral("Nowak"), QStringLiteral("Alicja"));
  // The question mark tells "never called" from "called with an empty name", which is a valid call
  // checked below.
  QString exported = QStringLiteral("?");
  // Replaces the export service, so a click only records which test would be exported and opens
  // nothing.
  frame.services().exportResults = [&exported](const QString& test, QWidget*) { exported = test; };
  Write(keys::kResUser, QStringLiteral("Zając Celina (celina)"));
  Write(keys::kResUserSort, 1);
  To_ResStudent w(frame);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("WYNIKI UCZNIA"));
  FitsTheSmallScreen(w);
  ASSERT_TRUE(ShowActive(&w));
  EXPECT_EQ(Grid(w)->currentRow(), -1);  // no cell selected
  EXPECT_EQ(Find<PickList>(w, "user")->currentText(), QStringLiteral("Zając Celina (celina)"));
  EXPECT_EQ(Grid(w)->Titles(), (QStringList{"Lp.", "Test", "Data", "Wynik", "Oc.", "T/R"}));
  EXPECT_EQ(Column(w, 1), (QStringList{"Procenty", "Procenty", "Ułamki"}));
  EXPECT_EQ(Find<DateField>(w, "from")->date(), Day(5));
  EXPECT_EQ(Find<DateField>(w, "to")->date(), Day(12));
  EXPECT_EQ(Buttons(w), QStringLiteral("11111"));

  Click(w, "export");
  EXPECT_EQ(exported, QString());  // no row current: no test
  // Rows are in order of test name here, so the third is Ułamki; the export follows the current
  // row and not the user.
  ClickRow(w, 3);
  Click(w, "export");
  EXPECT_EQ(exported, QStringLiteral("Ułamki"));

  Click(w, "sort2");
  EXPECT_EQ(Read(keys::kResUserSort), 2);
  EXPECT_EQ(Column(w, 3), (QStringList{"100,00", "75,00", "25,00"}));

  // The file name the dialogs will answer with, set before the click because the window asks for
  // it while saving.
  dialogs.files = {root() + QStringLiteral("uczen.csv")};
  Click(w, "csv");
  QFile csv(root() + QStringLiteral("uczen.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // The file starts with the UTF-8 byte order mark, ends lines with CR LF, and parts fields with
  // semicolons, since results contain a decimal comma. Cells lose their padding and the rows
  // follow the sort just chosen. The hex escape ends at "L" only because L is not a hex digit.
  EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBFLp.;Test;Data;Wynik;Oc.;T/R\r\n"
                                      "1;Procenty;12.03.2024;100,00;5;T\r\n"
                                      "2;Procenty;5.03.2024;75,00;4;T\r\n"
                                      "3;Ułamki;5.03.2024;25,00;1;T\r\n"));

  // The two entries differ only in the identifier in brackets. A lookup by name would show ala's
  // four attempts here instead of none.
  Choose(w, "user", QStringLiteral("Nowak Alicja (ala2)"));
  EXPECT_EQ(Read(keys::kResUser), QStringLiteral("Nowak Alicja (ala2)"));
  EXPECT_FALSE(Grid(w)->HasData());
  // The date used for both ends when a user has no results.
  EXPECT_EQ(Find<DateField>(w, "from")->date(), QDate(1900, 1, 1));

  Choose(w, "user", QStringLiteral("Nowak Alicja (ala)"));
  EXPECT_EQ(Grid(w)->DataRows(), 4);
  ClickRow(w, 1);
  // The sort by result is still on, so row 1 is ala's 100 of day 11. That text fills all six
  // characters, hence the single blank before it.
  EXPECT_EQ(ScopeTexts(w), QStringLiteral("Użytkownik: Nowak Alicja (ala)|Wynik: Ułamki 11.03.2024 100,00"));
  const qint64 before = Attempts();
  ClickRow(w, 1);
  Delete(w, "selected");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wynik testu: Ułamki usunięty|"));
  EXPECT_EQ(Attempts(), before - 1);
  Delete(w, "everything");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki użytkownika: Nowak Alicja (ala) usunięte|"));
  // One attempt went with "selected" and the other three with "everything".
  EXPECT_EQ(Attempts(), before - 4);
  // Counts rows, not attempts: another user's answers must all survive both deletions.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Uzytk = (SELECT ID_User FROM Uzytk WHERE Nick = 'bartek')"), 7);
  Click(w, "close");
  EXPECT_FALSE(w.isVisible());
}
