// Fields chosen with the mouse only, and the fixed-pitch text grid.
#include <gtest/gtest.h>

#include <QDialog>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "support/ui/drive.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/text_grid.h"

namespace orbik {
namespace {

using test::Key;
using test::ShowActive;
using test::Type;

// The keys used here would change an ordinary combo box or date editor, so unchanged values show
// that both fields ignore them.
TEST(PickFields, TypedKeysChangeNothingAndTabStillMovesOn) {
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  auto* list = new PickList("list", &window);
  list->addItems({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
  auto* date = new DateField("date", &window);
  date->setDate(QDate(2026, 3, 5));
  layout->addWidget(list);
  layout->addWidget(date);
  // Focus is reported only in an active window; without this the hasFocus checks below would fail
  // for the wrong reason.
  ASSERT_TRUE(ShowActive(&window));

  list->setFocus();
  Type(list, QStringLiteral("g"));
  for (int key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Space}) Key(list, key);
  EXPECT_EQ(list->currentText(), QStringLiteral("Alfa"));
  Key(list, Qt::Key_Tab);
  EXPECT_TRUE(date->hasFocus());

  Type(date, QStringLiteral("7"));
  for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete, Qt::Key_Backspace}) Key(date, key);
  EXPECT_EQ(date->date(), QDate(2026, 3, 5));
  EXPECT_EQ(date->text(), QStringLiteral("5.03.2026"));
  // Tab leaves the date at once, not after its day, month and year.
  Key(date, Qt::Key_Tab);
  EXPECT_TRUE(list->hasFocus());
  // With two fields the focus order is a ring: going back from the list, the first, wraps round to
  // the date.
  Key(list, Qt::Key_Backtab);
  EXPECT_TRUE(date->hasFocus());
  Key(date, Qt::Key_Backtab);
  EXPECT_TRUE(list->hasFocus());

  // An unknown text returns false and leaves the first entry chosen, so the result must be checked
  // to tell a match from the fallback.
  EXPECT_FALSE(list->ChooseOrFirst(QStringLiteral("Delta")));
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_TRUE(list->ChooseOrFirst(QStringLiteral("Gamma")));
  EXPECT_EQ(list->currentIndex(), 2);
}

TEST(TextGrid, DataRowsAreNumberedUnderTheTitlesAndAnEmptyListShowsOneRow) {
  TextGrid grid("grid", nullptr);
  grid.SetColumns({QStringLiteral("Lp."), QStringLiteral("Wynik")}, {25, 50});
  EXPECT_EQ(grid.columnWidth(1), 50);
  // The blank row of an empty grid counts as row 1 and as selected, so HasData is what tells it
  // from real data.
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_FALSE(grid.HasData());
  EXPECT_EQ(grid.SelectedRow(), 1);

  grid.SetRows({{QStringLiteral("  1"), QStringLiteral(" 66,67")}, {QStringLiteral("  2"), QStringLiteral("  5,00")}});
  EXPECT_EQ(grid.DataRows(), 2);
  // Cell counts data rows from 1, so (2, 1) is the second row's result; a row past the end gives
  // an empty text.
  EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("  5,00"));
  EXPECT_EQ(grid.Cell(3, 1), QString());
  // Qt's own calls count rows from 0, so its row 1 is the grid's row 2. Columns count from 0 in
  // both.
  grid.setCurrentCell(1, 0);
  EXPECT_EQ(grid.SelectedRow(), 2);
  // The titles come first in this list, and the padding that aligns the numbers is gone.
  EXPECT_EQ(grid.TrimmedRows(), (QList<QStringList>{{QStringLiteral("Lp."), QStringLiteral("Wynik")},
                                                    {QStringLiteral("1"), QStringLiteral("66,67")},
                                                    {QStringLiteral("2"), QStringLiteral("5,00")}}));

  QSignalSpy clicked(&grid, &TextGrid::DataCellDoubleClicked);
  // Qt's row 0 must arrive as row 1 in the grid's own signal.
  emit grid.cellDoubleClicked(0, 1);
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), 1);
  EXPECT_EQ(clicked[0][1].toInt(), 1);

  // A cell wider than its column widens it: no text is cut.
  const QString wide = QStringLiteral("Wiśniewska-Kowalczyk Małgorzata (mwk)");
  grid.SetRows({{QStringLiteral("  1"), wide}});
  EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(wide));
  // The width given to SetColumns acts as a minimum: short contents do not shrink the column below
  // 25.
  EXPECT_GE(grid.columnWidth(0), 25);

  // Clearing brings back the single blank row the grid started with.
  grid.Clear();
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.Cell(1, 0), QString());
}

}  // namespace
}  // namespace orbik
