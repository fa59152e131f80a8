// The printing windows driven as a teacher drives them: the options window,
// the preview with its page, range and printing windows, "Zapisz PDF", and
// the "Wydruki" commands from the menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QAbstractButton>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/setting_keys.h"
#include "base/variabs.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "printing/test_printout.h"
#include "printing/ui/page_layout.h"
#include "printing/ui/preview_dialogs.h"
#include "printing/ui/to_printop.h"
#include "printing/ui/to_rappl.h"
#include "support/core/cli_fixture.h"
#include "support/core/pdf_text.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/screen_fit.h"

namespace orbik::test {
namespace {

using printing::To_PrintOp;
using printing::To_rapdruk;
using printing::To_rappl;
using printing::To_rapskok;
using printing::To_rapstr;

// A report of `pages` pages, one line on each.
printing::Report Pages(int pages) {
  printing::Report report;
  report.pageHeader.height = 40;
  for (int i = 1; i <= pages; ++i) {
    printing::Band band;
    band.height = 23;
    // Each band starts a page, so the number of bands is the number of pages; the first one adds
    // no blank page in front. The number in the text lets a test tell from a PDF which pages went
    // into it.
    band.newPage = true;
    printing::Item line;
    line.text = QStringLiteral("Strona numer %1").arg(i);
    line.height = 17;
    band.items.push_back(line);
    report.bands.push_back(band);
  }
  return report;
}

// The windows under test hang on one main window over an admin's store. Messages and file choices
// go through the fixture's `dialogs`, and print jobs of the previews made by Preview() go into
// `jobs`, so a test can check both after its clicks. Modal windows need their WhenModal handler
// registered before the click that opens them.
class PrintingWindows : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    WireCommands(frame);
    // Both students share class 3c, which gives the options window one class and two nicks. Nowak
    // is entered before Bąk, the reverse of the order in which the class set must print them.
    AddUserWithPassword(QStringLiteral("ola"), QString(), QStringLiteral("3c"), QStringLiteral("Nowak"), QStringLiteral("Ola"));
    AddUserWithPassword(QStringLiteral("jan"), QString(), QStringLiteral("3c"), QStringLiteral("Bąk"), QStringLiteral("Jan"));
  }
  // A preview of a five-page report, built, with the print jobs it sends recorded.
  std::unique_ptr<To_rappl> Preview(int pages = 5) {
    auto w = std::make_unique<To_rappl>(frame, printing::LayOut(Pages(pages)), &frame);
    // The replacement job takes the place of real printing: it notes the page indexes, counted
    // from 0, and returns true so that printing goes on to the next job. It captures the fixture,
    // which outlives the preview a test holds.
    w->SetPrintJob([this](const std::vector<int>& job) {
      jobs.push_back(job);
      return true;
    });
    w->Build();
    return w;
  }
  static QString PageLabel(const To_rappl& w) { return Find<QLabel>(w, "pageLabel")->text(); }

  // `variabs` is declared before `frame`, which is built with it, and so is destroyed after it.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
  std::vector<std::vector<int>> jobs;
  QTemporaryDir files;
};

TEST_F(PrintingWindows, OptionsOpenAsRememberedAndKeepEveryClick) {
  // The settings are written before the window is constructed, because it takes its boxes and its
  // target from them. The points bit is set on purpose for a kind that does not offer it.
  ASSERT_TRUE(Write(keys::kPrintOpcje, printing::option::kPoints | printing::option::kSolverData));
  ASSERT_TRUE(Write(keys::kPrintZakresB, false));
  ASSERT_TRUE(Write(keys::kPrintZakresS, QStringLiteral("3c")));
  To_PrintOp w(tdm, kind::kCrossword, &frame);
  ASSERT_TRUE(ShowActive(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("OPCJE WYDRUKU"));
  // A box the kind does not use is disabled and keeps its state.
  auto* points = Find<QCheckBox>(w, "points");
  EXPECT_FALSE(points->isEnabled());
  EXPECT_TRUE(points->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(w, "level")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(w, "keepWithAnswers")->isEnabled());
  for (const char* name : {"nameInHeader", "correct", "solverData"}) EXPECT_TRUE(Find<QCheckBox>(w, name)->isEnabled());
  auto* target = Find<PickList>(w, "target");
  EXPECT_TRUE(Find<QRadioButton>(w, "klass")->isChecked());
  EXPECT_EQ(target->currentText(), QStringLiteral("3c"));
  EXPECT_EQ(target->count(), 1);

  Find<QCheckBox>(w, "correct")->click();
  // The bit of the disabled points box is still in the stored value: a click writes the whole set,
  // not only the boxes the kind offers.
  EXPECT_EQ(Read(keys::kPrintOpcje), printing::option::kPoints | printing::option::kSolverData | printing::option::kCorrect);
  Find<QCheckBox>(w, "solverData")->click();
  EXPECT_FALSE(Find<QGroupBox>(w, "targetGroup")->isEnabled());
  EXPECT_EQ(Read(keys::kPrintOpcje), printing::option::kPoints | printing::option::kCorrect);
  // Ticked again to enable the target group, as click() on a radio button in a disabled group does
  // nothing.
  Find<QCheckBox>(w, "solverData")->click();

  // "Uczeń": the students' nicks, the remembered class not among them.
  Find<QRadioButton>(w, "student")->click();
  EXPECT_TRUE(Read(keys::kPrintZakresB));
  // The remembered "3c" is a class and matches no nick, so nothing is selected and the target is
  // empty until a nick is clicked.
  EXPECT_EQ(target->currentIndex(), -1);
  EXPECT_EQ(target->count(), 2);
  EXPECT_EQ(w.Options().target, QString());
  ClickChoice(target, target->findText(QStringLiteral("ola")));
  EXPECT_EQ(Read(keys::kPrintZakresS), QStringLiteral("ola"));
  // A plain list would jump to "jan" on this key; the field must keep "ola".
  Type(target, QStringLiteral("j"));
  EXPECT_EQ(target->currentText(), QStringLiteral("ola"));
  const printing::PrintOptions o = w.Options();
  EXPECT_EQ(o.bits, printing::option::kPoints | printing::option::kCorrect | printing::option::kSolverData);
  EXPECT_TRUE(o.perStudent);
  EXPECT_EQ(o.target, QStringLiteral("ola"));

  // The next window opens as this one was left.
  To_PrintOp again(tdm, kind::kSingle, &frame);
  // The same remembered bits are shown, but this kind uses points, so the box that was disabled
  // for the crossword is enabled here.
  EXPECT_TRUE(Find<QCheckBox>(again, "points")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(again, "student")->isChecked());
  EXPECT_EQ(Find<PickList>(again, "target")->currentText(), QStringLiteral("ola"));
}

TEST_F(PrintingWindows, ThePreviewPagesThroughItsPages) {
  auto w = Preview();
  ASSERT_TRUE(ShowActive(w.get()));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("WYDRUK"));
  EXPECT_TRUE(Find<QAbstractButton>(*w, "close")->isEnabled());
  const auto enabled = [&w] {
    QString out;
    // One digit for each button, in this order: "00111" on page 1 means that first and previous
    // are off. On the last page the result is "11100", as going to a page by number stays
    // possible.
    for (const char* name : {"firstPage", "previousPage", "goToPage", "nextPage", "lastPage"})
      out += Find<QAbstractButton>(*w, name)->isEnabled() ? u'1' : u'0';
    return out;
  };
  EXPECT_EQ(PageLabel(*w), QStringLiteral("Strona 1/5"));
  EXPECT_EQ(enabled(), QStringLiteral("00111"));
  Find<QAbstractButton>(*w, "nextPage")->click();
  EXPECT_EQ(PageLabel(*w), QStringLiteral("Strona 2/5"));
  EXPECT_EQ(enabled(), QStringLiteral("11111"));
  Find<QAbstractButton>(*w, "lastPage")->click();
  EXPECT_EQ(PageLabel(*w), QStringLiteral("Strona 5/5"));
  EXPECT_EQ(enabled(), QStringLiteral("11100"));
  Find<QAbstractButton>(*w, "previousPage")->click();
  EXPECT_EQ(PageLabel(*w), QStringLiteral("Strona 4/5"));
  Find<QAbstractButton>(*w, "firstPage")->click();
  EXPECT_EQ(w->currentPage(), 1);

  // "Do.." keeps the number it was last given.
  for (int round = 0; round < 2; ++round) {
    // Each round registers its own handler before the click. The first window opens at 1 and is
    // given 3, the second must open at 3.
    WhenModal<To_rapskok>([round](To_rapskok* d) {
      EXPECT_EQ(d->windowTitle(), QStringLiteral("PRZEJDŹ DO ..."));
      auto* page = Find<QSpinBox>(d, "pageNumber");
      EXPECT_EQ(page->maximum(), 5);
      EXPECT_EQ(page->value(), round == 0 ? 1 : 3);
      page->setValue(3);
      Find<QAbstractButton>(d, "ok")->click();
    });
    Find<QAbstractButton>(*w, "goToPage")->click();
    EXPECT_EQ(PageLabel(*w), QStringLiteral("Strona 3/5"));
  }

  // The percentage changes by its arrows and the two fitting buttons, never by typing.
  auto* zoom = Find<QSpinBox>(*w, "zoom");
  EXPECT_EQ(zoom->value(), 100);
  zoom->setFocus();
  Type(zoom, QStringLiteral("5"));
  Key(zoom, Qt::Key_Backspace);
  EXPECT_EQ(zoom->value(), 100);
  Find<QAbstractButton>(*w, "wholePage")->click();
  // The percentages depend on the sizes of the page and the view, so only their order is checked:
  // fitted to its width, a page is shown larger than when all of it must fit.
  const int whole = zoom->value();
  Find<QAbstractButton>(*w, "pageWidth")->click();
  EXPECT_GT(zoom->value(), whole);
  EXPECT_EQ(Find<QAbstractButton>(*w, "close")->toolTip(), QStringLiteral("Zamknij"));

  // One page: nowhere to go.
  auto one = Preview(1);
  EXPECT_EQ(PageLabel(*one), QStringLiteral("Strona 1/1"));
  // Going by number is off as well, unlike on the last page of a longer report.
  EXPECT_FALSE(Find<QAbstractButton>(*one, "goToPage")->isEnabled());
  EXPECT_FALSE(Find<QAbstractButton>(*one, "lastPage")->isEnabled());
}

TEST_F(PrintingWindows, ThePreviewOpensOnTheTopOfItsFirstPage) {
  auto w = Preview(2);
  ASSERT_TRUE(ShowActive(w.get()));
  // Pending layout and scroll events must be handled before the scroll bars are read, or their
  // ranges could still be those of an unfinished layout.
  QApplication::processEvents();
  // The preview widget offers no access to its scroll position, so the graphics view inside it is
  // looked up.
  auto* pages = Find<QPrintPreviewWidget>(*w, "pages")->findChild<QGraphicsView*>();
  ASSERT_NE(pages, nullptr);
  // If the page fitted the view, the bar would have no range and the comparison below would pass
  // without proving anything.
  ASSERT_GT(pages->verticalScrollBar()->maximum(), 0);  // at 100 % a page is higher than the view
  EXPECT_EQ(pages->verticalScrollBar()->value(), pages->verticalScrollBar()->minimum());

  // A landscape page is wider than the view: its left edge, where every row
  // of a detail list starts, is in sight.
  printing::Report wide = Pages(1);
  wide.landscape = true;
  // The preview takes its size from the main window when it is constructed, so the main window is
  // sized first, narrow enough for a landscape page to overflow.
  frame.setGeometry(50, 50, 900, 600);
  To_rappl landscape(frame, printing::LayOut(wide), &frame);
  landscape.Build();
  ASSERT_TRUE(ShowActive(&landscape));
  QApplication::processEvents();
  auto* across = Find<QPrintPreviewWidget>(landscape, "pages")->findChild<QGraphicsView*>();
  ASSERT_NE(across, nullptr);
  ASSERT_GT(across->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(across->horizontalScrollBar()->value(), across->horizontalScrollBar()->minimum());
}

TEST_F(PrintingWindows, ThePreviewCoversTheMainWindowWhicheverWindowAsksForIt) {
  frame.setGeometry(100, 80, 900, 650);
  // Ten pixels are left free on each side: a main window of 900 x 650 at (100, 80) gives a preview
  // of 880 x 630 at (110, 90).
  const QRect over = frame.geometry().adjusted(10, 10, -10, -10);
  EXPECT_EQ(Preview(1)->geometry(), over);
  // A results window is much smaller than the main window; its printout is
  // still shown over the main window.
  QDialog results(&frame);
  results.setGeometry(300, 200, 400, 300);
  // The parent is the small results window, while the first argument is the main window; the
  // geometry must come from the latter.
  To_rappl fromResults(frame, printing::LayOut(Pages(1)), &results);
  EXPECT_EQ(fromResults.geometry(), over);
}

TEST_F(PrintingWindows, ChosenPagesPrintOneJobEachAndTheWholeReportAsOne) {
  auto w = Preview();
  // Set by hand so that the outcome does not depend on the printers of the machine running the
  // test.
  w->SetPrinterInstalled(true);
  Find<QAbstractButton>(*w, "print")->click();
  EXPECT_EQ(jobs, (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}}));

  jobs.clear();
  WhenModal<To_rapstr>([](To_rapstr* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Zakres wydruku"));
    EXPECT_TRUE(Find<QRadioButton>(d, "rangeChoice")->isChecked());
    auto* first = Find<QSpinBox>(d, "firstPage");
    auto* last = Find<QSpinBox>(d, "lastPage");
    EXPECT_EQ(first->value(), 1);
    EXPECT_EQ(last->value(), 5);
    EXPECT_FALSE(Find<QCheckBox>(d, "page1")->isEnabled());
    EXPECT_FALSE(Find<QAbstractButton>(d, "tickAll")->isEnabled());
    // Neither end passes the other.
    first->setValue(3);
    // A value past the other end is cut to it instead of moving the other field: 2 for the last
    // page becomes 3 while the first is 3, and 4 for the first becomes 3 while the last is 3.
    last->setValue(2);
    EXPECT_EQ(last->value(), 3);
    last->setValue(3);
    first->setValue(4);
    EXPECT_EQ(first->value(), 3);
    first->setValue(2);
    Find<QAbstractButton>(d, "ok")->click();
  });
  Find<QAbstractButton>(*w, "pageRange")->click();
  EXPECT_FALSE(w->selection().allPages());
  Find<QAbstractButton>(*w, "print")->click();
  // The window was left at pages 2 to 3, which are indexes 1 and 2. A chosen range goes out page
  // by page, unlike the single job of five pages above.
  EXPECT_EQ(jobs, (std::vector<std::vector<int>>{{1}, {2}}));

  // 1 to 5 is the whole report again; the fields open at 1 and N each time.
  jobs.clear();
  WhenModal<To_rapstr>([](To_rapstr* d) {
    EXPECT_EQ(Find<QSpinBox>(d, "firstPage")->value(), 1);
    EXPECT_EQ(Find<QSpinBox>(d, "lastPage")->value(), 5);
    Find<QAbstractButton>(d, "ok")->click();
  });
  Find<QAbstractButton>(*w, "pageRange")->click();
  Find<QAbstractButton>(*w, "print")->click();
  EXPECT_EQ(jobs.size(), 1u);

  // "Anuluj" while pages print stops before the next page.
  jobs.clear();
  WhenModal<To_rapstr>([](To_rapstr* d) {
    // The page boxes are disabled while the range is chosen, so this choice has to come before any
    // click on them.
    Find<QRadioButton>(d, "tickedChoice")->click();
    EXPECT_FALSE(Find<QSpinBox>(d, "firstPage")->isEnabled());
    // Inverting the full set clears it, after which the three clicks tick exactly pages 1, 3 and
    // 5.
    Find<QAbstractButton>(d, "invert")->click();  // all were ticked
    for (const char* page : {"page1", "page3", "page5"}) Find<QCheckBox>(d, page)->click();
    Find<QAbstractButton>(d, "ok")->click();
  });
  Find<QAbstractButton>(*w, "pageRange")->click();
  // The new job presses "Anuluj" from within the first page. It still returns true, so what stops
  // the run is the cancelling and not a failed job.
  w->SetPrintJob([this, &w](const std::vector<int>& job) {
    jobs.push_back(job);
    auto* printing = w->findChild<To_rapdruk*>();
    EXPECT_TRUE(printing->isVisible());
    EXPECT_EQ(printing->windowTitle(), QStringLiteral("WYDRUK"));
    Find<QAbstractButton>(printing, "cancel")->click();
    return true;
  });
  Find<QAbstractButton>(*w, "print")->click();
  // Without the cancelling, pages 1, 3 and 5 would give the jobs {0}, {2} and {4}.
  EXPECT_EQ(jobs, (std::vector<std::vector<int>>{{0}}));
  EXPECT_FALSE(w->findChild<To_rapdruk*>()->isVisible());

  // "Wybór:" stays chosen; nothing ticked prints nothing.
  WhenModal<To_rapstr>([](To_rapstr* d) {
    // The ticks survive from one opening to the next, while the range fields start again at 1 and
    // N.
    EXPECT_TRUE(Find<QRadioButton>(d, "tickedChoice")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(d, "page3")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(d, "page2")->isChecked());
    Find<QAbstractButton>(d, "untickAll")->click();
    Find<QAbstractButton>(d, "ok")->click();
  });
  Find<QAbstractButton>(*w, "pageRange")->click();
  jobs.clear();
  Find<QAbstractButton>(*w, "print")->click();
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("RAPORT"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Nie wybrano stron do drukowania.|"));
}

TEST_F(PrintingWindows, WithoutAPrinterOnlyPrintingSaysSoAndPdfStillWorks) {
  auto w = Preview();
  w->SetPrinterInstalled(false);
  for (const char* button : {"print", "printerSetup"}) {
    // Cleared for each button, so that the count of one message proves that this very button
    // reported the missing printer.
    dialogs.messages.clear();
    Find<QAbstractButton>(*w, button)->click();
    ASSERT_EQ(dialogs.messages.size(), 1u) << button;
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("WYDRUK"));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|W systemie nie ma zainstalowanej drukarki|"));
  }
  EXPECT_TRUE(jobs.empty());

  dialogs.messages.clear();
  // The name is given without an ending; the file is then looked for as "wydruk.pdf", so the
  // ending has to be added on saving.
  dialogs.files = {files.filePath(QStringLiteral("wydruk"))};
  Find<QAbstractButton>(*w, "savePdf")->click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.fileChoices.back().filter, QStringLiteral("PDF (*.pdf)"));
  const QString pdf = files.filePath(QStringLiteral("wydruk.pdf"));
  EXPECT_EQ(PdfPages(pdf), 5);

  // Only the chosen pages go into the file.
  WhenModal<To_rapstr>([](To_rapstr* d) {
    // The last page stays at 5, so pages 4 and 5 are chosen. The file saved before is replaced,
    // and its first page must now be the fourth of the report.
    Find<QSpinBox>(d, "firstPage")->setValue(4);
    Find<QAbstractButton>(d, "ok")->click();
  });
  Find<QAbstractButton>(*w, "pageRange")->click();
  dialogs.files = {pdf};
  Find<QAbstractButton>(*w, "savePdf")->click();
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_TRUE(PdfText(pdf, 1, 1).contains(QStringLiteral("Strona numer 4")));

  // The folder "brak" does not exist in the temporary folder, so the file cannot be created and
  // the failure has to be reported.
  dialogs.files = {files.filePath(QStringLiteral("brak/wydruk.pdf"))};
  Find<QAbstractButton>(*w, "savePdf")->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd zapisu pliku.|"));
}

TEST_F(PrintingWindows, TheMenuPrintsAClassSetOfTestsIntoThePreview) {
  dialogs.messages.clear();
  // The store holds no test yet, so the command ends with a message and no window needs a handler.
  MenuEntry(frame, QStringLiteral("M3_1"))->trigger();
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYDRUK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Brak wprowadzonych testów|jednokrotnego wyboru|"));

  const qint64 t = AddTest(QStringLiteral("Ułamki"));
  for (int nr = 1; nr <= 3; ++nr) AddQuestion(t, nr);
  ASSERT_TRUE(Write(keys::kPrintOpcje, printing::option::kSolverData | printing::option::kNameInHeader));
  ASSERT_TRUE(Write(keys::kPrintZakresB, false));
  ASSERT_TRUE(Write(keys::kPrintZakresS, QStringLiteral("3c")));
  bool previewed = false;
  // The handlers are nested as the windows are: each "ok" opens the next window before its own
  // click returns, so the handler for that next window must be registered before the click.
  // `previewed` is shared by reference and shows at the end that the innermost one was reached.
  WhenModal<To_CheckTestRozw>([this, &previewed](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    WhenModal<To_PrintOp>([this, &previewed](To_PrintOp* o) {
      WhenModal<To_rappl>([this, &previewed](To_rappl* p) {
        previewed = true;
        // Two students, each with a test that fits on one page.
        EXPECT_EQ(Find<QLabel>(p, "pageLabel")->text(), QStringLiteral("Strona 1/2"));
        dialogs.files = {files.filePath(QStringLiteral("klasa.pdf"))};
        Find<QAbstractButton>(p, "savePdf")->click();
        Find<QAbstractButton>(p, "close")->click();
      });
      Find<QAbstractButton>(o, "ok")->click();
    });
    Find<QAbstractButton>(c, "ok")->click();
  });
  MenuEntry(frame, QStringLiteral("M3_1"))->trigger();
  ASSERT_TRUE(previewed);
  const QString text = PdfText(files.filePath(QStringLiteral("klasa.pdf")));
  // The order is by surname, although Nowak was entered first.
  EXPECT_LT(text.indexOf(QStringLiteral("Bąk Jan (3c)")), text.indexOf(QStringLiteral("Nowak Ola (3c)")));
  EXPECT_TRUE(text.contains(QStringLiteral("Ułamki")));
  // Each of the two students gets all three questions, so the third heading appears once for each.
  EXPECT_EQ(text.count(QStringLiteral("Pytanie 3")), 2);

  // A class whose students are gone by the time it prints says so and shows no preview.
  dialogs.messages.clear();
  WhenModal<To_CheckTestRozw>([this](To_CheckTestRozw* c) {
    c->SetTicked(0, true);
    WhenModal<To_PrintOp>([this](To_PrintOp* o) {
      EXPECT_EQ(o->Options().target, QStringLiteral("3c"));
      // The students are deleted while the options window is already open with 3c chosen, so only
      // a check made after its "ok" can notice the empty class.
      for (const UserRow& u : tdm.users().ListUsersOfClass(QStringLiteral("3c")))
        ASSERT_TRUE(tdm.users().DeleteUser(u.ID_User).ok());
      Find<QAbstractButton>(o, "ok")->click();
    });
    Find<QAbstractButton>(c, "ok")->click();
  });
  MenuEntry(frame, QStringLiteral("M3_1"))->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Klasa: 3c|nie ma uczniów.|"));
}

TEST_F(PrintingWindows, TheMenuPrintsAMiniCrossword) {
  MenuEntry(frame, QStringLiteral("M3_4"))->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Brak wprowadzonych testów|typu \"mini krzyżówka\"|"));
  const qint64 t = AddTest(QStringLiteral("Mała"), kind::kMiniCrossword);
  const qint64 q = tdm.questions().InsertQuestion(t, 1, QStringLiteral("Szczeka"), 201, 1).value;
  ASSERT_TRUE(tdm.questions().InsertAnswer(1, q, true, QStringLiteral("PIES")).ok());
  // With the correct answers switched on, the letters of PIES are printed, which the last check
  // looks for.
  ASSERT_TRUE(Write(keys::kPrintOpcje, printing::option::kCorrect));
  bool previewed = false;
  WhenModal<To_CheckTestOne>([this, &previewed](To_CheckTestOne* c) {
    WhenModal<To_PrintOp>([this, &previewed](To_PrintOp* o) {
      EXPECT_FALSE(Find<QCheckBox>(o, "points")->isEnabled());
      WhenModal<To_rappl>([this, &previewed](To_rappl* p) {
        previewed = true;
        dialogs.files = {files.filePath(QStringLiteral("mini.pdf"))};
        Find<QAbstractButton>(p, "savePdf")->click();
        // Escape closes the preview here; unless it is closed in some way, the trigger below never
        // returns.
        Press(p, Qt::Key_Escape);
      });
      Find<QAbstractButton>(o, "ok")->click();
    });
    Find<QAbstractButton>(c, "ok")->click();
  });
  MenuEntry(frame, QStringLiteral("M3_4"))->trigger();
  ASSERT_TRUE(previewed);
  const QString text = PdfText(files.filePath(QStringLiteral("mini.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("B1 - Szczeka")));
  EXPECT_FALSE(text.contains(QStringLiteral("Hasło:")));
  // The gaps between the letters depend on the layout of the grid, so any run of white space is
  // accepted; the word boundary keeps the 1 from being the end of a longer number.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1\\s+P\\s+I\\s+E\\s+S\\b")))) << text.toStdString();
}

TEST_F(PrintingWindows, EveryPrintingWindowFitsTheSmallScreen) {
  frame.show();
  auto preview = Preview(120);
  // The windows are given as functions that make them, so each is created, measured and destroyed
  // before the next one appears.
  const std::function<std::unique_ptr<QWidget>()> windows[] = {
      [&] { return std::make_unique<To_PrintOp>(tdm, kind::kSingle, &frame); },
      [&] { return std::make_unique<To_rapstr>(120, &frame); },
      [&] { return std::make_unique<To_rapskok>(120, &frame); },
      [&] { return std::make_unique<To_rapdruk>(&frame); },
  };
  const auto fits = [](QWidget* w) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    const QRect area = w->screen()->availableGeometry();
    // geometry() leaves out the title bar and borders, so an allowance for them is added before
    // comparing. The window is shown first, as its layout and place are settled only then.
    EXPECT_TRUE(area.contains(w->geometry().marginsAdded(FrameAllowance(w))))
        << w->width() << " x " << w->height() << " at " << w->x() << ", " << w->y();
    w->hide();
  };
  fits(preview.get());
  for (const auto& make : windows) fits(make().get());
}

// orbik-cli and the preview's "Zapisz PDF" write the same printout.
class CliAndPreview : public CliStoreFixture {};

TEST_F(CliAndPreview, GiveTheSameTextAndPagesForTheSameSeed) {
  WithStore([](Tdm& tdm) {
    TestRow t;
    t.Nazwa = QStringLiteral("Historia");
    t.Rodzaj = kind::kSingle;
    const qint64 id = tdm.tests().InsertTestByIds(t).value;
    for (int nr = 1; nr <= 40; ++nr) {
      // The second argument runs 2, 3, 1 and so on, which gives 13 questions at level 1, 14 at
      // level 2 and 13 at level 3: more than the six each rule asks for, so the seed decides which
      // are drawn.
      const qint64 q = tdm.questions().InsertQuestion(id, 1 + nr % 3, QStringLiteral("Wydarzenie numer %1 miało miejsce w roku").arg(nr), 1, nr).value;
      // Answer texts are distinct in the whole test: question 1 has 911 to 914, question 40 has
      // 1301 to 1304. An exchanged question or answer therefore shows in the text.
      for (int a = 1; a <= 4; ++a) ASSERT_TRUE(tdm.questions().InsertAnswer(a, q, a == 2, QString::number(900 + nr * 10 + a)).ok());
    }
    for (int level = 1; level <= 3; ++level) ASSERT_TRUE(tdm.questions().InsertRule(id, 6, level).ok());
    for (const char* nick : {"ala", "ela", "ula"})
      ASSERT_NE(tdm.users().InsertUser(QString::fromLatin1(nick), QStringLiteral("Nowak"), false, QString(),
                                       QStringLiteral("2a"), QString::fromLatin1(nick)).value, 0);
  });
  const QString cliPdf = root() + QStringLiteral("cli.pdf");
  QByteArray out;
  ASSERT_EQ(RunCli(*this,
                   {"print-tests", "Historia", "--pdf", cliPdf, "--options", "63", "--rules", "--by-level",
                    "--shuffle-answers", "--class", "2a", "--seed", "11"},
                   &out),
            0);

  RecordingDialogs dialogs;
  Tdm tdm(dialogs);
  tdm.DataDir = data();
  ASSERT_TRUE(tdm.OpenStore());
  TO_Variabs variabs;
  To_main frame(tdm, dialogs, variabs);
  // The generator starts from the seed given to the command line and must not be used before the
  // printout is built; one extra draw would change the questions and the order of answers.
  Random rng(11);
  // These values repeat the command line's switches, with the same option bits 63 and class 2a; a
  // change on one side needs the same change on the other.
  const printing::TestPrintout printout = printing::BuildTestPrintout(
      tdm, {{QStringLiteral("Historia")}, true, false, true, 63, {true, false, QStringLiteral("2a")}}, rng);
  To_rappl preview(frame, printing::LayOut(printing::StandardTestReport(printout, QDate::currentDate())), &frame);
  preview.Build();
  const QString windowPdf = root() + QStringLiteral("okno.pdf");
  dialogs.files = {windowPdf};
  Find<QAbstractButton>(preview, "savePdf")->click();

  // The command line prints the number of pages as its output, so this compares that number with
  // the window's file.
  EXPECT_EQ(out.trimmed().toInt(), PdfPages(windowPdf));
  EXPECT_EQ(PdfPages(cliPdf), PdfPages(windowPdf));
  EXPECT_GE(PdfPages(cliPdf), 3);
  const QString text = PdfText(cliPdf);
  // Text and page counts are compared, not bytes, since a PDF also carries data such as its
  // creation time.
  EXPECT_EQ(text, PdfText(windowPdf));
  // Three students with six questions from each of three levels make 54, not the 120 that all
  // forty questions would give.
  EXPECT_EQ(text.count(QStringLiteral("miało miejsce")), 3 * 18);
}

}  // namespace
}  // namespace orbik::test
