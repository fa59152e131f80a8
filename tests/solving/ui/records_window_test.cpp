// The records window: both grids, read afresh at each showing, and the
// column widths it remembers.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "base/settings.h"
#include "solving/ui/to_record.h"
#include "support/core/store_fixture.h"
#include "support/ui/find.h"
#include "support/ui/input.h"

using namespace orbik;
using namespace orbik::test;

namespace {

using RecordsWindow = StoreFixture;

// A fixed day for the written attempts, so that the rows do not depend on when the test runs.
const QDate kDay(2024, 3, 5);

}  // namespace

// One window object is shown twice with a write to the store in between. "Pusty" has no attempt,
// so at first only kindGrid has an entry. At the second showing both grids must have two rows,
// which they could not have if they kept what was read before.
TEST_F(RecordsWindow, TheWindowShowsBothGridsAndReadsTheStoreEachTimeItIsShown) {
  const qint64 t = AddTest(QStringLiteral("Ułamki"));
  AddTest(QStringLiteral("Pusty"));
  const qint64 ala = AddUser(QStringLiteral("ala"));
  // The single question is answered right, which gives the 100,00 expected in column 3 below.
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 1, true, kDay, {{AddQuestion(t, 1), true}}).value);
  To_record window(tdm);
  window.ShowFor(kind::kSingle, QStringLiteral("Pusty"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("TABLICA REKORDÓW"));
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(Find<QLabel>(window, "heading")->text(), QStringLiteral("Testy jednokrotnego wyboru"));
  EXPECT_EQ(Find<QLabel>(window, "testLine")->text(), QStringLiteral("Test: Pusty"));
  ASSERT_EQ(Find<QTableWidget>(window, "kindGrid")->rowCount(), 1);
  EXPECT_EQ(Find<QTableWidget>(window, "kindGrid")->item(0, 3)->text(), QStringLiteral("100,00"));
  EXPECT_EQ(Find<QTableWidget>(window, "kindGrid")->horizontalHeaderItem(2)->text(), QStringLiteral("Test"));
  EXPECT_EQ(Find<QTableWidget>(window, "testGrid")->columnCount(), 4);
  EXPECT_EQ(Find<QTableWidget>(window, "testGrid")->rowCount(), 1);  // no entry: one empty row
  // The filler row has no items at all, so code that reads a cell of this grid has to allow for a
  // null item.
  EXPECT_EQ(Find<QTableWidget>(window, "testGrid")->item(0, 0), nullptr);

  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 2, true, kDay, {{AddQuestion(t, 2), false}}).value);
  window.ShowFor(kind::kSingle, QStringLiteral("Ułamki"));
  EXPECT_EQ(Find<QTableWidget>(window, "kindGrid")->rowCount(), 2);
  EXPECT_EQ(Find<QTableWidget>(window, "testGrid")->rowCount(), 2);
  QTest::mouseClick(Find<QPushButton>(window, "ok"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
}

// The window is opened twice, each time in its own block, so that it is closed and destroyed
// before the saved widths are read back.
TEST_F(RecordsWindow, OnlyDraggedWidthsAreRememberedNeverNarrowerThanTheTitleAndTenRowsShowWhole) {
  const QString section = QStringLiteral("O_RECORD");
  // Widths are kept per column number within the section; 0 is what comes back for a column with
  // no saved width.
  const auto saved = [&section](int column) { return ReadGridWidth(section, QString::number(column)); };
  const qint64 t = AddTest(QStringLiteral("Ułamki"));
  {  // An empty store: opened and closed, nothing is remembered.
    To_record window(tdm);
    window.ShowFor(kind::kSingle, QStringLiteral("Ułamki"));
    QTest::mouseClick(Find<QPushButton>(window, "ok"), Qt::LeftButton);
  }
  for (int c = 0; c < 5; ++c) EXPECT_EQ(saved(c), 0) << c;

  const std::vector<qint64> qs = {AddQuestion(t, 1), AddQuestion(t, 2)};
  const qint64 ala = AddUser(QStringLiteral("ala"));
  // Twelve attempts are more than the ten rows a grid shows. Number 0 lets the store pick the next
  // number, hence the check against nr. The results cycle: nr 1 has the first question right, nr 2
  // both, nr 3 neither.
  for (int nr = 1; nr <= 12; ++nr)
    ASSERT_EQ(tdm.results().WriteAttempt(ala, 0, true, kDay, {{qs[0], nr % 3 > 0}, {qs[1], nr % 3 > 1}}).value, nr);
  // On screen this column must be widened to fit its title, yet the stored 3 has to survive the
  // closing, as checked at the end.
  ASSERT_TRUE(WriteGridWidth(section, QStringLiteral("1"), 3));    // narrower than "Nick"
  ASSERT_TRUE(WriteGridWidth(section, QStringLiteral("2"), 250));
  int dragged = 0;
  {
    To_record window(tdm);
    window.ShowFor(kind::kSingle, QStringLiteral("Ułamki"));
    QHeaderView* header = Find<QTableWidget>(window, "kindGrid")->horizontalHeader();
    EXPECT_GE(Find<QTableWidget>(window, "kindGrid")->columnWidth(1), header->sectionSizeHint(1));
    EXPECT_EQ(Find<QTableWidget>(window, "kindGrid")->columnWidth(2), 250);
    // Ten rows in each grid, all of them in view.
    for (QTableWidget* grid : {Find<QTableWidget>(window, "kindGrid"), Find<QTableWidget>(window, "testGrid")}) {
      ASSERT_EQ(grid->rowCount(), 10) << grid->objectName().toStdString();
      EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << grid->objectName().toStdString();
      // The rectangle is in viewport coordinates, so a bottom edge within the viewport's height
      // means the tenth row is not cut off.
      EXPECT_LE(grid->visualItemRect(grid->item(9, 0)).bottom(), grid->viewport()->height())
          << grid->objectName().toStdString();
    }
    // Column 0 has no saved width, so the expected value is worked out from its width before the
    // drag.
    dragged = Find<QTableWidget>(window, "kindGrid")->columnWidth(0) + 30;
    DragSectionBorder(header, 0, 30);
    EXPECT_EQ(Find<QTableWidget>(window, "kindGrid")->columnWidth(0), dragged);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(saved(0), dragged);
  EXPECT_EQ(saved(1), 3);  // what the user did not drag stays as it was
  EXPECT_EQ(saved(2), 250);
  EXPECT_EQ(saved(3), 0);
  // Nothing may land under this similar section name; the widths belong to O_RECORD.
  EXPECT_EQ(ReadGridWidth(QStringLiteral("TO_RECORD"), QStringLiteral("0")), 0);
}
