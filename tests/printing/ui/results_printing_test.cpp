// "Drukuj" of the results windows, driven as a teacher drives it: the
// options window, the preview, and the PDF it saves, read back with poppler.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/results_listing.h"
#include "base/setting_keys.h"
#include "base/variabs.h"
#include "printing/ui/results_options.h"
#include "printing/ui/to_rappl.h"
#include "results/ui/to_resdetail.h"
#include "results/ui/to_restest.h"
#include "support/core/pdf_text.h"
#include "support/core/results_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/modal.h"
#include "text/polish_format.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/text_grid.h"

using namespace orbik;
using namespace orbik::printing;
using namespace orbik::test;

namespace {

// The click on "Drukuj" does not return until the modal windows it opens are closed, so a test
// registers its WhenModal handlers first and clicks last. SaveThePreview leaves the PDF at `pdf`,
// and PdfLines reads it back afterwards.
class ResultsPrinting : public ResultsFixture {
 protected:
  void SetUp() override {
    ResultsFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this return the
    // commands would be wired on a half-built fixture.
    if (HasFatalFailure()) return;
    WireCommands(frame);
    pdf = folder.filePath(QStringLiteral("wydruk.pdf"));
  }
  // The preview that comes next: its page label, then "Zapisz PDF" into
  // `pdf` and "Koniec".
  void SaveThePreview(QString* pageLabel) {
    // Nothing is saved at this point: the handler runs inside the later click on "Drukuj". The
    // string behind `pageLabel` must still exist then and is filled only once that click has
    // returned.
    WhenModal<To_rappl>([this, pageLabel](To_rappl* preview) {
      EXPECT_EQ(preview->windowTitle(), QStringLiteral("WYDRUK"));
      *pageLabel = Find<QLabel>(preview, "pageLabel")->text();
      // The file name is queued before "Zapisz PDF" asks for it.
      dialogs.files << pdf;
      QTest::mouseClick(Find<QAbstractButton>(preview, "savePdf"), Qt::LeftButton);
      QTest::mouseClick(Find<QAbstractButton>(preview, "close"), Qt::LeftButton);
    });
  }
  // The PDF's lines without their layout's runs of spaces.
  QStringList PdfLines() {
    QStringList lines;
    for (QString line : PdfText(pdf).split(u'\n')) {
      // Columns come out of the PDF as text padded with spaces; "1.   ewa    100,00" becomes "1.
      // ewa 100,00", so that whole rows can be compared.
      line = line.simplified();
      if (!line.isEmpty()) lines << line;
    }
    return lines;
  }

  // `variabs` stands before `frame` because the main window is built with it and must be destroyed
  // first.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
  QTemporaryDir folder;
  QString pdf;
};

}  // namespace

TEST_F(ResultsPrinting, TestViewPrintsTheClassItListsWithTheTickedColumns) {
  Write(keys::kResTest, QStringLiteral("Rośliny"));
  Write(keys::kResTestZakres2, true);
  Write(keys::kResTestZakresS, QStringLiteral("2b"));
  Write(keys::kResTestSort, 2);
  // Only the result column starts ticked; the name column stays off throughout, which the last
  // check of this test relies on.
  Write(keys::kPrintOpcjeW, test_list::kResult);
  To_ResTest w(frame);
  ASSERT_TRUE(ShowActive(&w));
  auto* print = Find<QPushButton>(w, "print");
  ASSERT_TRUE(print->isEnabled());

  // "Anuluj" prints nothing.
  bool previewed = false;
  // The timer also fires inside the modal loops. A preview that opened in spite of "Anuluj" is
  // closed by it, so the test fails at the check below instead of hanging.
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&previewed] {
    if (auto* preview = qobject_cast<To_rappl*>(QApplication::activeModalWidget())) {
      previewed = true;
      preview->reject();
    }
  });
  guard.start(5);
  WhenModal<TO_PrintOpWyn>([](TO_PrintOpWyn* options) {
    QTest::mouseClick(Find<QPushButton>(options, "cancel"), Qt::LeftButton);
  });
  QTest::mouseClick(print, Qt::LeftButton);
  // Left running, the timer could dismiss the preview that the second half of the test expects.
  guard.stop();
  EXPECT_FALSE(previewed);

  // The nicks only, with the results.
  WhenModal<TO_PrintOpWyn>([](TO_PrintOpWyn* options) {
    EXPECT_TRUE(Find<QCheckBox>(options, "result")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(options, "klasa")->isEnabled());
    auto* nick = Find<QCheckBox>(options, "nick");
    // The click lands near the left edge, on the box itself, at half the height of the widget.
    QTest::mouseClick(nick, Qt::LeftButton, {}, QPoint(8, nick->height() / 2));
    QTest::mouseClick(Find<QPushButton>(options, "ok"), Qt::LeftButton);
  });
  QString pageLabel;
  SaveThePreview(&pageLabel);
  QTest::mouseClick(print, Qt::LeftButton);
  EXPECT_EQ(Read(keys::kPrintOpcjeW), test_list::kResult | test_list::kNick);
  EXPECT_EQ(pageLabel, QStringLiteral("Strona 1/1"));
  EXPECT_EQ(PdfPages(pdf), 1);
  const QStringList lines = PdfLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("Rośliny ") + FormatShortDate(QDate::currentDate()))) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("W dniach: 6.03.2024 - 13.03.2024 Klasa: 2b")));
  EXPECT_TRUE(lines.contains(QStringLiteral("1. ewa 100,00")));
  EXPECT_TRUE(lines.contains(QStringLiteral("2. ewa 50,00")));
  EXPECT_TRUE(lines.contains(QStringLiteral("1/1")));
  // The surname is searched in the whole text, not by rows, since the name column is off and it
  // must appear nowhere.
  EXPECT_FALSE(PdfText(pdf).contains(QStringLiteral("Łęcka")));
}

TEST_F(ResultsPrinting, DetailWindowOfFortyQuestionsAsksTheRangeAndPrintsItsFirstThirtyTwo) {
  const qint64 test = AddTest(QStringLiteral("Duży"));
  QList<AttemptRow> rows;
  // Even questions are answered right and odd ones wrong, so neighbouring columns of the printout
  // differ.
  for (int nr = 1; nr <= 40; ++nr) rows.append({AddQuestion(test, nr), nr % 2 == 0});
  ASSERT_NE(tdm.results().WriteAttempt(userIds[QStringLiteral("ala")], 0, true, QDate(2024, 3, 4), rows).value, 0);
  frame.session().AdminMode = true;  // no teacher's login for the detail window
  TO_ResDetail w(frame);
  ASSERT_TRUE(ShowActive(&w));
  auto* tests = Find<PickList>(w, "tests");
  ClickChoice(tests, tests->findText(QStringLiteral("Duży")));
  auto* print = Find<QPushButton>(w, "print");
  ASSERT_TRUE(print->isEnabled());

  WhenModal<To_PrintOpWD>([](To_PrintOpWD* range) {
    auto* first = Find<QSpinBox>(range, "first");
    auto* last = Find<QSpinBox>(range, "last");
    // The range opens at 1 to 30 for forty questions: four steps up make the first 5, ten make the
    // last 40.
    for (int i = 0; i < 4; ++i) Key(first, Qt::Key_Up);
    for (int i = 0; i < 10; ++i) Key(last, Qt::Key_Up);
    EXPECT_EQ(range->Range(), (QuestionRange{5, 40}));
    QTest::mouseClick(Find<QPushButton>(range, "ok"), Qt::LeftButton);
  });
  QString pageLabel;
  SaveThePreview(&pageLabel);
  QTest::mouseClick(print, Qt::LeftButton);
  EXPECT_EQ(pageLabel, QStringLiteral("Strona 1/1"));
  QStringList numbers;
  // The range asks for 36 questions, 5 to 40, but the list prints 32 of them, so the heading ends
  // at 36 and 37 to 40 are left out.
  for (int k = 5; k <= 36; ++k) numbers << QString::number(k);
  const QStringList lines = PdfLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("Użytkownik ") + numbers.join(u' '))) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Data: 4.03.2024")));
  // ala answered the odd questions wrong: 5, 7, ... 35 print "0".
  bool found = false;
  for (const QString& line : lines)
    if (line.startsWith(QStringLiteral("Nowak Alicja (ala)"))) {
      found = true;
      // Of the 32 cells the 16 even ones are blank, and simplified() closes those gaps, which
      // leaves sixteen zeros in a row.
      EXPECT_EQ(line, QStringLiteral("Nowak Alicja (ala)") + QStringLiteral(" 0").repeated(16));
    }
  EXPECT_TRUE(found);
  // With a single attempt each column's count of right answers is 0 or 1; the columns start at the
  // odd question 5, hence sixteen pairs of "0 1".
  EXPECT_TRUE(lines.contains(QStringLiteral("Odpowiedzi prawidłowe") + QStringLiteral(" 0 1").repeated(16)));
}
