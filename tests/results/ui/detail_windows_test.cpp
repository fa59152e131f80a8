// "WYNIKI SZCZEGÓŁOWE" and its two analysis windows, driven as a teacher
// drives them: the command, the lists, the password of a locked test, the
// grids, the question text, the deletion, and what the analyses say.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "authoring/ui/to_pyttresc.h"
#include "base/setting_keys.h"
#include "base/variabs.h"
#include "results/ui/score_histogram.h"
#include "results/ui/to_delwyn.h"
#include "results/ui/to_resanp.h"
#include "results/ui/to_resant.h"
#include "results/ui/to_resdetail.h"
#include "support/core/bitmaps.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/text_grid.h"
#include "widgets/ui/to_rys.h"

namespace orbik::test {
namespace {

// Drives the detailed results window and the windows it opens against a small store whose figures
// can be worked out by hand. SetUp writes four attempts at an open test and one at a locked test,
// and the expected cells, verdicts and counts follow from those answers. The tests choose entries
// through Pick and read the grids back. A modal window blocks the call that opens it, so its
// handler is registered with WhenModal beforehand and has to close the window for the test to go
// on.
class DetailWindows : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    WireCommands(frame);
    // "Ułamki": five questions; scores 100, 60, 40, 20 by four students of
    // two classes. "Zamek": locked with a password, one attempt.
    const qint64 t = AddTest(QStringLiteral("Ułamki"));
    for (int nr = 1; nr <= 5; ++nr) questions << AddQuestion(t, nr);
    // Only the third question has a picture, so the analysis window can be checked with its
    // picture button both disabled and enabled.
    ASSERT_TRUE(tdm.questions().SetPicture(questions[2], MakeBitmap(4, 4)).ok());
    const std::pair<const char*, const char*> students[] = {
        {"ala", "11111"}, {"bartek", "11100"}, {"celina", "11000"}, {"darek", "10000"}};
    // Character i of the string is the answer to question i + 1. "11100" means the first three of
    // five are right, a score of 60.
    for (const auto& [nick, answers] : students) {
      // The first letter decides the class: ala and bartek go to 1a, celina and darek to 2b.
      const qint64 user = AddUserWithPassword(QString::fromLatin1(nick), QString(),
                                              nick[0] < 'c' ? QStringLiteral("1a") : QStringLiteral("2b"));
      QList<AttemptRow> rows;
      for (int i = 0; i < 5; ++i) rows.append({questions[i], answers[i] == '1'});
      ASSERT_NE(tdm.results().WriteAttempt(user, 0, true, QDate(2024, 3, 4), rows).value, 0);
    }
    const qint64 locked = AddTest(TestRowOf(QStringLiteral("Zamek"), kind::kSingle, 2, QStringLiteral("tajne")));
    const qint64 q = AddQuestion(locked, 1);
    // The date differs from the 4 March of the other attempts, so the date field shows which test
    // the window has loaded.
    ASSERT_NE(tdm.results().WriteAttempt(tdm.users().GetUserId(QStringLiteral("ala")), 0, true, QDate(2024, 3, 9),
                                         {{q, true}}).value, 0);
  }
  static void Pick(TO_ResDetail& w, const char* list, const QString& entry) {
    auto* l = Find<PickList>(w, QString::fromLatin1(list));
    // The entry is found by its text, so a test does not depend on its place in the list.
    ClickChoice(l, l->findText(entry));
  }
  static QStringList Users(const TextGrid* grid) {
    QStringList out;
    // Cell counts data rows from 1, and column 0 holds the user. Calls of the table widget itself,
    // such as setCurrentCell and item, count rows from 0.
    for (int r = 1; r <= grid->DataRows(); ++r) out << grid->Cell(r, 0);
    return out;
  }

  // Must stay above `frame`, which takes it in its constructor: members are built in the order
  // they are declared.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
  QList<qint64> questions;
};

// The four users share one surname and first name, so only the nick in brackets tells the rows
// apart.
const QString kAla = QStringLiteral("Kowalski Adam (ala)");
const QString kBartek = QStringLiteral("Kowalski Adam (bartek)");
const QString kCelina = QStringLiteral("Kowalski Adam (celina)");
const QString kDarek = QStringLiteral("Kowalski Adam (darek)");

}  // namespace

TEST_F(DetailWindows, TheCommandOpensTheWindowWithNoTestAndAlmostEverythingDisabled) {
  frame.session().AdminMode = true;
  bool opened = false;
  WhenModal<TO_ResDetail>([&opened](TO_ResDetail* w) {
    opened = true;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("WYNIKI SZCZEGÓŁOWE"));
    Press(w, Qt::Key_Escape);  // Escape closes it
  });
  MenuEntry(frame, QStringLiteral("M4_4"))->trigger();
  // Shows that the handler ran. Without this flag, a command that opened no window would pass
  // unnoticed.
  EXPECT_TRUE(opened);

  // A second window, built directly and not shown, so its starting state can be read without a
  // modal loop.
  TO_ResDetail w(frame);
  auto* tests = Find<PickList>(w, "tests");
  // The empty entry and the two tests.
  EXPECT_EQ(tests->count(), 3);
  EXPECT_EQ(tests->itemText(0), QString());
  EXPECT_EQ(tests->currentIndex(), 0);
  EXPECT_EQ(Find<PickList>(w, "classes")->itemText(0), QString());
  EXPECT_EQ(Find<DateField>(w, "from")->date(), QDate::currentDate());
  EXPECT_EQ(Find<DateField>(w, "to")->date(), QDate::currentDate());
  EXPECT_FALSE(Find<TextGrid>(w, "matrix")->HasData());
  EXPECT_FALSE(Find<TextGrid>(w, "analysis")->HasData());
  for (const char* name : {"classes", "from", "to"}) EXPECT_FALSE(Find<QWidget>(w, name)->isEnabled()) << name;
  for (const char* name : {"first", "last", "best", "worst"}) EXPECT_FALSE(Find<QRadioButton>(w, name)->isEnabled());
  for (const char* name : {"delete", "print", "questionList", "questionAnalysis", "testAnalysis", "saveMatrix",
                           "saveAnalysis"})
    EXPECT_FALSE(Find<QPushButton>(w, name)->isEnabled()) << name;
  // The results file's "Import" and "Export" (which then asks for a test).
  for (const char* name : {"close", "import", "export"}) EXPECT_TRUE(Find<QPushButton>(w, name)->isEnabled()) << name;
  EXPECT_EQ(Find<QLabel>(w, "hint")->text(), QStringLiteral("Podwójne kliknięcie w komórkę tabeli wyświetla treść pytania."));
}

TEST_F(DetailWindows, ALockedTestShowsOnlyWithItsPassword) {
  TO_ResDetail w(frame);
  ASSERT_TRUE(ShowActive(&w));
  auto* tests = Find<PickList>(w, "tests");
  auto* matrix = Find<TextGrid>(w, "matrix");
  dialogs.inputs = {QString()};  // the password window cancelled
  Pick(w, "tests", QStringLiteral("Zamek"));
  // With no earlier choice, a cancelled password falls back to the empty entry.
  EXPECT_EQ(tests->currentIndex(), 0);
  EXPECT_FALSE(matrix->HasData());

  Pick(w, "tests", QStringLiteral("Ułamki"));  // no password asked
  EXPECT_EQ(matrix->DataRows(), 4);
  dialogs.inputs = {QStringLiteral("zle")};
  Pick(w, "tests", QStringLiteral("Zamek"));
  // After a wrong password the list returns to the test chosen before, and its grid stays filled.
  EXPECT_EQ(tests->currentText(), QStringLiteral("Ułamki"));
  EXPECT_EQ(matrix->DataRows(), 4);
  // The remembered test is also the old one: a refused choice is not stored.
  EXPECT_EQ(Read(keys::kResDetailTest), QStringLiteral("Ułamki"));

  dialogs.inputs = {QStringLiteral("tajne")};
  Pick(w, "tests", QStringLiteral("Zamek"));
  EXPECT_EQ(Users(matrix), QStringList{kAla});
  EXPECT_EQ(Read(keys::kResDetailTest), QStringLiteral("Zamek"));
  // The start date, today when the window opened, has moved to the day of the only attempt at this
  // test.
  EXPECT_EQ(Find<DateField>(w, "from")->date(), QDate(2024, 3, 9));

  // In administrator mode nothing is asked.
  Pick(w, "tests", QString());
  // The mode is switched while the window is open, so it has to be looked up at the moment of
  // choosing. The empty entry picked just before makes the next pick a real change.
  frame.session().AdminMode = true;
  // No answer is left for a password window, so the choice has to succeed without one.
  dialogs.inputs.clear();
  Pick(w, "tests", QStringLiteral("Zamek"));
  EXPECT_EQ(tests->currentText(), QStringLiteral("Zamek"));
}

TEST_F(DetailWindows, TheGridsFollowTheChoicesAndADoubleClickShowsTheQuestion) {
  TO_ResDetail w(frame);
  ASSERT_TRUE(ShowActive(&w));
  Pick(w, "tests", QStringLiteral("Ułamki"));
  auto* matrix = Find<TextGrid>(w, "matrix");
  auto* analysis = Find<TextGrid>(w, "analysis");
  EXPECT_EQ(matrix->Titles(), (QStringList{"Użytkownik", "    1", "    2", "    3", "    4", "    5"}));
  EXPECT_GE(matrix->columnWidth(0), 200);
  EXPECT_GE(matrix->columnWidth(1), 38);  // wider where the title would not fit whole
  EXPECT_EQ(Users(matrix), (QStringList{kAla, kBartek, kCelina, kDarek}));
  // Row 2 is bartek with "11100": question 3 is right and its cell stays empty, question 4 is
  // wrong and shows 0. Column n holds question n, because column 0 is the user.
  EXPECT_EQ(matrix->Cell(2, 3), QString());
  EXPECT_EQ(matrix->Cell(2, 4), QStringLiteral("  0"));
  EXPECT_EQ(analysis->Cell(1, 0), QStringLiteral("Odpowiedzi prawidłowe"));
  // Question 2 was answered rightly by all but darek, 3 of 4, which gives the 0,75 on the next
  // line.
  EXPECT_EQ(analysis->Cell(1, 2), QStringLiteral("    3"));
  EXPECT_EQ(analysis->Cell(3, 2), QStringLiteral(" 0,75"));
  EXPECT_EQ(analysis->Cell(5, 2), QStringLiteral(" 0,50"));
  EXPECT_EQ(analysis->Cell(6, 3), QStringLiteral(" 1,00"));
  EXPECT_EQ(analysis->Cell(7, 0), QStringLiteral("Współczynnik korelacji (punktowo-biserialny)"));
  // A correlation needs answers that vary. Question 1 has none wrong, so a dash stands in place of
  // a number.
  EXPECT_EQ(analysis->Cell(7, 1), QStringLiteral("    -"));  // everyone right
  for (const char* name : {"delete", "print", "questionList", "questionAnalysis", "testAnalysis", "saveMatrix"})
    EXPECT_TRUE(Find<QPushButton>(w, name)->isEnabled()) << name;

  Pick(w, "classes", QStringLiteral("2b"));
  EXPECT_EQ(Users(matrix), (QStringList{kCelina, kDarek}));
  // The analysis is worked out again for the chosen class: of celina and darek only celina has
  // question 2 right.
  EXPECT_EQ(analysis->Cell(1, 2), QStringLiteral("    1"));
  Pick(w, "classes", QString());
  QTest::mouseClick(Find<QRadioButton>(w, "worst"), Qt::LeftButton);
  // The choice is stored as a number, 3 for the last of the four buttons. Each student has a
  // single attempt at this test, so the choice between attempts cannot change the rows here.
  EXPECT_EQ(Read(keys::kResDetailDblRozw), 3);

  // A cell of question 2 in either grid shows that question.
  for (TextGrid* grid : {matrix, analysis}) {
    QString shown;
    WhenModal<TO_PytTresc>([&shown](TO_PytTresc* t) {
      shown = Find<QPlainTextEdit>(t, "question")->toPlainText();
      t->reject();
    });
    // Through the window, as the pointer gives it: press, release, press.
    const QPoint at = grid->viewport()->mapTo(&w, grid->visualItemRect(grid->item(0, 2)).center());
    // The event goes to the native window, which is why the centre of the cell is first mapped
    // from the viewport to window coordinates.
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shown, QStringLiteral("Pytanie 2")) << grid->objectName().toStdString();
  }
}

TEST_F(DetailWindows, UsunDeletesTheSelectedAttemptOrTheWholeTestsAttempts) {
  frame.session().AdminMode = true;
  TO_ResDetail w(frame);
  ASSERT_TRUE(ShowActive(&w));
  Pick(w, "tests", QStringLiteral("Ułamki"));
  auto* matrix = Find<TextGrid>(w, "matrix");
  // Row 0 would be ala, since the table widget counts from 0. This row is what the deletion window
  // offers as the selected result.
  matrix->setCurrentCell(1, 0);  // bartek
  QStringList offered;
  WhenModal<To_DelWyn>([&offered](To_DelWyn* d) {
    offered << Find<QRadioButton>(d, "everything")->text() << Find<QRadioButton>(d, "selected")->text();
    Find<QRadioButton>(d, "selected")->setChecked(true);
    d->accept();
  });
  Find<QPushButton>(w, "delete")->click();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Test: Ułamki"), QStringLiteral("Wynik: ") + kBartek + " 4.03.2024"}));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wynik użytkownika: ") + kBartek + QStringLiteral(" usunięty|"));
  EXPECT_EQ(Users(matrix), (QStringList{kAla, kCelina, kDarek}));

  // Nothing is ticked this time, so accepting the window as it opens deletes the results of the
  // whole test. A handler serves one opening and has to be registered again.
  WhenModal<To_DelWyn>([](To_DelWyn* d) { d->accept(); });
  Find<QPushButton>(w, "delete")->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki dla testu: Ułamki usunięte|"));
  EXPECT_FALSE(matrix->HasData());
  // Each answer is a row of its own: the test had 4 × 5 = 20, of which five went with bartek and
  // fifteen now. The one left is the single answer in the locked test.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 1);  // Zamek's stays
}

TEST_F(DetailWindows, TheAnalysisWindowsSayWhatTheFiguresMean) {
  TO_ResDetail w(frame);
  ASSERT_TRUE(ShowActive(&w));
  Pick(w, "tests", QStringLiteral("Ułamki"));

  WhenModal<To_ResAnp>([](To_ResAnp* a) {
    EXPECT_EQ(a->windowTitle(), QStringLiteral("ANALIZA PYTANIA"));
    auto* list = Find<QListWidget>(a, "questions");
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Find<QPlainTextEdit>(a, "text")->toPlainText(), QStringLiteral("Pytanie 1"));
    EXPECT_EQ(Find<QLabel>(a, "level")->text(), QStringLiteral("1"));
    // The two spaces in a row enclose the place of the class name, which is empty because no class
    // was chosen. Easiness is 4 of 4, or 1.
    EXPECT_EQ(Find<QLabel>(a, "easiness")->text(), QStringLiteral("Z badania klasy  wynika, że pytanie jest bardzo łatwe"));
    EXPECT_EQ(Find<QLabel>(a, "verdict")->text(),
              QStringLiteral("Pytanie nie może różnicować uczniów ze względu na zbyt dużą łatwość."));
    EXPECT_FALSE(Find<QPushButton>(a, "picture")->isEnabled());
    // Changing the current row is enough to refresh the labels. Question 2 has an easiness of
    // 0.75, one step below the first.
    list->setCurrentRow(1);
    EXPECT_EQ(Find<QLabel>(a, "easiness")->text(), QStringLiteral("Z badania klasy  wynika, że pytanie jest łatwe"));
    EXPECT_EQ(Find<QLabel>(a, "verdict")->text(), QStringLiteral("Pytanie spełnia niską normę pod względem różnicowania"));
    list->setCurrentRow(2);
    // Question 3 splits the group cleanly: the two best students have it right and the two weakest
    // have it wrong.
    EXPECT_EQ(Find<QLabel>(a, "verdict")->text(), QStringLiteral("Pytanie ma wysoką normę pod względem różnicowania"));
    // A click on a disabled button does nothing, so the picture window would never open. The check
    // comes before the click for that reason.
    ASSERT_TRUE(Find<QPushButton>(a, "picture")->isEnabled());
    bool pictured = false;
    // The picture window opens on top of the analysis window, so its handler is registered inside
    // the outer one and closes first.
    WhenModal<To_rys>([&pictured](To_rys* r) {
      pictured = !r->Shown().isEmpty();
      r->reject();
    });
    Find<QPushButton>(a, "picture")->click();
    EXPECT_TRUE(pictured);
    Press(a, Qt::Key_Escape);
  });
  Find<QPushButton>(w, "questionAnalysis")->click();

  // The reliability expected below is 1.25 · (1 − 0.3714) = 0.7857, shown as 0,79. Its variance
  // divides the squared deviations, 8.75 in total, by the 4 students and not by 3.
  WhenModal<To_ResAnt>([](To_ResAnt* a) {
    EXPECT_EQ(a->windowTitle(), QStringLiteral("ANALIZA TESTU"));
    const auto text = [a](const QString& name) { return Find<QLabel>(a, name)->text(); };
    EXPECT_EQ(text("levelCount1"), QStringLiteral("5/5"));
    EXPECT_EQ(text("levelNumbers1"), QStringLiteral("1, 2, 3, 4, 5"));
    EXPECT_EQ(text("levelCount2"), QStringLiteral("0/5"));
    // E = 1, 0.75, 0.5, 0.25, 0.25.
    EXPECT_EQ(text("classPositions1"), QStringLiteral("1"));
    // Questions 4 and 5 were both answered by ala alone, 1 of 4, so they share the easiness 0.25
    // and fall into the same class.
    EXPECT_EQ(text("classCount4"), QStringLiteral("2/5"));
    EXPECT_EQ(text("classPositions4"), QStringLiteral("4, 5"));
    EXPECT_EQ(text("mean"), QStringLiteral("umiarkowanie trudny"));  // 0.55
    // Too easy, too hard, higher norm, lower norm, none.
    EXPECT_EQ(text("groupPositions1"), QStringLiteral("1"));
    // An easiness of 0.25 does not yet count as too hard, so this group is empty. The other three
    // groups hold the five questions, each once.
    EXPECT_EQ(text("groupCount2"), QStringLiteral("0/5"));
    EXPECT_EQ(text("groupPositions3"), QStringLiteral("3"));
    EXPECT_EQ(text("groupPositions4"), QStringLiteral("2, 4, 5"));
    // Totals 5, 3, 2, 1: variance 2.1875, Σpq 0.8125, 5/4 · (1 − 0.8125/2.1875).
    EXPECT_EQ(text("kr20"), QStringLiteral("0,79 (liczba uczniów: 4)"));
    EXPECT_EQ(text("note"), kAbsentAsUnanswered);
    // Ten bands of ten points, each score counted at index score / 10: 20, 40 and 60 fall into 2,
    // 4 and 6. A score of 100 would give index 10 and is counted in the last band, 9.
    EXPECT_EQ(Find<ScoreHistogram>(a, "histogram")->Bands(), (std::array<int, 10>{0, 0, 1, 0, 1, 0, 1, 0, 0, 1}));
    Press(a, Qt::Key_Escape);
  });
  Find<QPushButton>(w, "testAnalysis")->click();
}

}  // namespace orbik::test
