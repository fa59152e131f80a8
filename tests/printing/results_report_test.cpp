// The printouts of the four results lists: which cells print where, the
// user column's rule, the header's date and class lines, the detail list's
// question range with its empty row and figures.
#include <gtest/gtest.h>

#include <QMap>

#include "printing/results_report.h"

using namespace orbik;
using namespace orbik::printing;

namespace {

// Handed to ResultsReport as the print date instead of the real current day, so the header text
// expected below, 2.04.2024, holds whenever the tests run.
const QDate kToday(2024, 4, 2);

// A band's texts by where they stand: a left-aligned one by its x, a
// right-aligned one by the x it ends at.
QMap<int, QString> Texts(const Band& band) {
  QMap<int, QString> out;
  // Inserting under an equal key replaces the earlier text, so two texts at one position leave one
  // entry. Comparing the whole map then catches surplus cells as well as missing or shifted ones.
  // A right-aligned result whose box ends at 438 is keyed 438, wherever its left edge lies.
  for (const Item& i : band.items)
    if (i.kind == Item::Kind::Text && !i.pageCounter) out.insert(i.align == Align::Right ? i.x + i.width : i.x, i.text);
  return out;
}

// The header's second line (the title and the print date stand above it).
QMap<int, QString> SecondLine(const Report& r) {
  QMap<int, QString> out;
  // Keys here are left edges whatever the alignment, unlike those of Texts. A column title and the
  // values under it can therefore have different keys, as 456 and 531 do in the class list.
  for (const Item& i : r.pageHeader.items)
    if (i.y > 10 && i.y < 40) out.insert(i.x, i.text);
  return out;
}

// The cells of a row run: number, name with nick, class, result, date, grade, letter. Their
// padding matters, because the number is printed without it and the result, grade and letter with
// it. No class name is set, so a test that wants the class line adds it.
ResultsListing TestListing() {
  ResultsListing l;
  l.layout = ResultsListing::Layout::Test;
  l.title = QStringLiteral("Rośliny");
  l.from = QDate(2024, 3, 6);
  l.to = QDate(2024, 3, 13);
  l.rows = {{"  1", "Zając Celina (celina)", "2b", "100,00", "6.03.2024", " 6", " T"},
            {"  2", "Nowak Ewa (ewa)", "2b", " 50,00", "13.03.2024", " 3", " R"}};
  return l;
}

}  // namespace

// Checks the rule twice for each case: directly through UserNameText, and through the report,
// where the same text has to reach the user column at x 32.
TEST(ResultsPrintout, UserColumnFollowsTheNameAndNickOptions) {
  const struct {
    int options;
    QString shown, printed;
  } cases[] = {
      {test_list::kName | test_list::kNick, "Zając Celina (celina)", "Zając Celina (celina)"},
      {test_list::kName, "Zając Celina (celina)", "Zając Celina"},
      {test_list::kNick, "Zając Celina (celina)", "celina"},
      {test_list::kNick, "Kowal Jan (j(k))", "j(k)"},  // the first "(" to the last character
      {0, "Zając Celina (celina)", ""},
      {test_list::kName, "Bez nicka", "Bez nicka"},
      {test_list::kNick, "Bez nicka", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString() + " / " + std::to_string(c.options));
    // Masking leaves a nonzero int for a ticked option, which becomes true as a bool argument. The
    // flags may thus have any bit value.
    EXPECT_EQ(UserNameText(c.shown, c.options & test_list::kName, c.options & test_list::kNick), c.printed);
    ResultsListing l = TestListing();
    // One row gives one band, so the case can read its result from bands[0].
    l.rows = {{"  1", c.shown, "2b", "100,00", "6.03.2024", " 6", " T"}};
    const Report r = ResultsReport(l, c.options, {}, kToday);
    ASSERT_EQ(r.bands.size(), 1u);
    // value() gives a null string when nothing stands at 32, and Qt treats null and empty strings
    // as equal. The cases expecting "" therefore pass whether the cell is left out or printed
    // empty.
    EXPECT_EQ(Texts(r.bands[0]).value(32), c.printed);
  }
}

// Equal dates give the "Data:" form, different ones the "W dniach:" form. The day has no leading
// zero but the month does, as in 5.03.2024.
TEST(ResultsPrintout, DateLineNamesOneDayOrTheRange) {
  EXPECT_EQ(DateLine(QDate(2024, 3, 5), QDate(2024, 3, 5)), QStringLiteral("Data: 5.03.2024"));
  EXPECT_EQ(DateLine(QDate(2024, 3, 4), QDate(2024, 3, 18)), QStringLiteral("W dniach: 4.03.2024 - 18.03.2024"));
  for (auto layout : {ResultsListing::Layout::Test, ResultsListing::Layout::Class, ResultsListing::Layout::Student,
                      ResultsListing::Layout::Detail}) {
    ResultsListing l = TestListing();
    l.layout = layout;
    // The sample rows have the cell order of the Test layout, which the other layouts do not
    // share. The header is built without rows too.
    l.rows.clear();
    const Report r = ResultsReport(l, 0, {}, kToday);
    EXPECT_EQ(SecondLine(r).value(8), QStringLiteral("W dniach: 6.03.2024 - 13.03.2024"));
  }
}

TEST(ResultsPrintout, TestListPlacesTheTickedCellsAndTheClassLine) {
  ResultsListing l = TestListing();
  l.className = QStringLiteral("2b");
  // 0xFF sets the bit of every option this list can offer, so a full row is printed.
  Report r = ResultsReport(l, 0xFF, {}, kToday);
  EXPECT_FALSE(r.landscape);
  EXPECT_EQ(r.pageHeader.height, 51);
  EXPECT_TRUE(r.pageHeader.framed);
  EXPECT_EQ(SecondLine(r), (QMap<int, QString>{{8, "W dniach: 6.03.2024 - 13.03.2024"}, {352, "Klasa: 2b"}}));
  // SecondLine leaves out the title and the print date because of their height, so these two are
  // looked up among the header texts without checking where they stand.
  QStringList header;
  for (const Item& i : r.pageHeader.items) header << i.text;
  EXPECT_TRUE(header.contains(QStringLiteral("Rośliny")));
  EXPECT_TRUE(header.contains(QStringLiteral("2.04.2024")));  // the print date
  ASSERT_EQ(r.pageFooter.items.size(), 1u);
  EXPECT_TRUE(r.pageFooter.items[0].pageCounter);
  EXPECT_EQ(r.pageFooter.items[0].x, 344);
  ASSERT_EQ(r.bands.size(), 2u);
  EXPECT_EQ(r.bands[1].height, 27);
  EXPECT_FALSE(r.bands[1].framed);
  // The number "  2" loses its padding and gains a dot, while " 50,00", " 3" and " R" keep their
  // leading space. The dots at 616 come from no cell of the row: they are the kBlank column, and
  // vanish when that bit is cleared.
  EXPECT_EQ(Texts(r.bands[1]), (QMap<int, QString>{{23, "2."},
                                                   {32, "Nowak Ewa (ewa)"},
                                                   {256, "2b"},
                                                   {320, "13.03.2024"},
                                                   {438, " 50,00"},
                                                   {488, " 3"},
                                                   {560, " R"},
                                                   {616, "...................."}}));

  // Listing everyone: no class line; only the result and the date ticked.
  l.className.clear();
  // The date stays at 320 and the result at 438 as in the full row, so unticked columns leave gaps
  // and the rest do not move up. With neither kName nor kNick set, nothing stands at 32. The row
  // number needs no option.
  r = ResultsReport(l, test_list::kResult | test_list::kDate, {}, kToday);
  EXPECT_EQ(SecondLine(r), (QMap<int, QString>{{8, "W dniach: 6.03.2024 - 13.03.2024"}}));
  EXPECT_EQ(Texts(r.bands[0]), (QMap<int, QString>{{23, "1."}, {320, "6.03.2024"}, {438, "100,00"}}));
}

TEST(ResultsPrintout, QuizShowListPrintsItsLetterAsTestOrRuleAndNoClassOrGrade) {
  ResultsListing l = TestListing();
  l.quizShow = true;
  // A quiz row has six cells, with no grade before the letter. The letter is thus at index 5
  // instead of 6, yet has to print at 560, not in the grade column at 488.
  l.rows = {{"  1", "Zając Celina (celina)", "2b", "  1000", "6.03.2024", " T"}};
  EXPECT_EQ(OfferedOptions(l) & (test_list::kClass | test_list::kGrade), 0);
  // Adding the two withheld bits gives 0xFF again, which proves that the class and the grade are
  // the sole options missing.
  EXPECT_EQ(OfferedOptions(l) | test_list::kClass | test_list::kGrade, 0xFF);
  // The mask still contains the class and grade bits, and the row still holds "2b". Their absence
  // from the band shows that the report drops them itself, without relying on the caller to mask
  // by OfferedOptions.
  const Report r = ResultsReport(l, 0xFF & ~test_list::kBlank, {}, kToday);
  EXPECT_EQ(Texts(r.bands[0]), (QMap<int, QString>{{23, "1."},
                                                   {32, "Zając Celina (celina)"},
                                                   {320, "6.03.2024"},
                                                   {438, "  1000"},
                                                   {560, " T"}}));
}

TEST(ResultsPrintout, ClassListTitlesAndPrintsOnlyTheTickedValues) {
  ResultsListing l;
  l.layout = ResultsListing::Layout::Class;
  l.title = QStringLiteral("2b");
  l.from = l.to = QDate(2024, 3, 6);
  // After the number and the test's title come the count, the highest, the mean and the lowest
  // result, in the order of the columns.
  l.rows = {{"  1", "Rośliny", "    3", " 100,00", "  66,67", "  50,00"}};
  // With one value ticked, its title and its figure appear together at their usual places, and the
  // number and test title print regardless of options.
  Report r = ResultsReport(l, class_list::kMean, {}, kToday);
  EXPECT_EQ(SecondLine(r), (QMap<int, QString>{{8, "Data: 6.03.2024"}, {456, "Śr. wynik"}}));
  EXPECT_EQ(Texts(r.bands[0]), (QMap<int, QString>{{23, "1."}, {32, "Rośliny"}, {531, "  66,67"}}));

  r = ResultsReport(l, 0x0F, {}, kToday);
  EXPECT_EQ(SecondLine(r), (QMap<int, QString>{{8, "Data: 6.03.2024"},
                                               {264, "Ilość"},
                                               {341, "Max. wynik"},
                                               {456, "Śr. wynik"},
                                               {576, "Min. wynik"}}));
  // The count is printed trimmed, "    3" becoming "3", whereas the three results keep their
  // padding.
  EXPECT_EQ(Texts(r.bands[0]), (QMap<int, QString>{{23, "1."},
                                                   {32, "Rośliny"},
                                                   {292, "3"},
                                                   {406, " 100,00"},
                                                   {531, "  66,67"},
                                                   {638, "  50,00"}}));
}

TEST(ResultsPrintout, StudentListPlacesTheTickedCells) {
  ResultsListing l;
  l.layout = ResultsListing::Layout::Student;
  l.title = QStringLiteral("Zając Celina (celina)");
  l.from = l.to = QDate(2024, 3, 6);
  // Here the date precedes the result in the row, but on paper the result at 382 stands left of
  // the date at 432. Cells cannot be placed by simply walking the row.
  l.rows = {{"  1", "Rośliny", "6.03.2024", "100,00", "    6", "T"}};
  Report r = ResultsReport(l, 0x1F, {}, kToday);
  EXPECT_EQ(SecondLine(r), (QMap<int, QString>{{8, "Data: 6.03.2024"}}));
  EXPECT_EQ(Texts(r.bands[0]), (QMap<int, QString>{{23, "1."},
                                                   {32, "Rośliny"},
                                                   {382, "100,00"},
                                                   {432, "6.03.2024"},
                                                   {520, "    6"},
                                                   {584, "T"},
                                                   {616, "...................."}}));
  r = ResultsReport(l, student_list::kGrade, {}, kToday);
  EXPECT_EQ(Texts(r.bands[0]), (QMap<int, QString>{{23, "1."}, {32, "Rośliny"}, {520, "    6"}}));
}

namespace {

// A detail list of `questions` columns: two students, each cell naming its
// question, and the six figure rows of the analysis.
ResultsListing DetailListing(int questions) {
  ResultsListing l;
  l.layout = ResultsListing::Layout::Detail;
  l.title = QStringLiteral("Ułamki");
  l.from = QDate(2024, 3, 4);
  l.to = QDate(2024, 3, 18);
  l.className = QStringLiteral("2a");
  l.questionCount = questions;
  for (const QString& who : {QStringLiteral("Zając Celina (celina)"), QStringLiteral("Nowak Ewa (ewa)")}) {
    // The first cell is the name, so the cell at index k belongs to question k. Its text repeats
    // k, which makes a column taken from the wrong question visible.
    QStringList row{who};
    for (int k = 1; k <= questions; ++k) row << QStringLiteral("  ") + QString::number(k);
    l.rows << row;
  }
  for (const char* title : {"Odpowiedzi prawidłowe", "Odpowiedzi błędne", "Łatwość", "Łatwość - górna grupa",
                            "Łatwość - dolna grupa", "Moc różnicująca"}) {
    QStringList row{QString::fromUtf8(title)};
    // The "f" tells a figure from a student's cell of the same question: "f12" against "  12".
    for (int k = 1; k <= questions; ++k) row << QStringLiteral("f") + QString::number(k);
    l.analysisRows << row;
  }
  return l;
}

// The column titles of the detail header's third line, by x.
QMap<int, QString> ThirdLine(const Report& r) {
  QMap<int, QString> out;
  // This takes what lies below 40 and SecondLine what lies above it, so an item at exactly 40
  // would show up in neither.
  for (const Item& i : r.pageHeader.items)
    if (i.y > 40) out.insert(i.x, i.text);
  return out;
}

}  // namespace

TEST(ResultsPrintout, DetailListOfTwelveQuestionsHasThirtyNumberedColumnsAnEmptyRowAndTheFigures) {
  const Report r = ResultsReport(DetailListing(12), 0, {1, 30}, kToday);
  EXPECT_TRUE(r.landscape);
  EXPECT_EQ(r.pageHeader.height, 67);
  EXPECT_EQ(r.pageFooter.items.at(0).x, 512);
  EXPECT_EQ(SecondLine(r), (QMap<int, QString>{{8, "W dniach: 4.03.2024 - 18.03.2024"}, {496, "2a"}}));
  QMap<int, QString> titles{{8, "Użytkownik"}};
  // Columns are 25 units apart from 232 on: number 12 stands at 232 + 25 × 11 = 507 and number 30
  // at 957. The numbers follow the asked range 1 to 30, although the test has 12 questions.
  for (int c = 1; c <= 30; ++c) titles.insert(232 + 25 * (c - 1), QString::number(c));
  EXPECT_EQ(ThirdLine(r), titles);

  // Two students, the empty row and six figure rows make nine bands: 0 and 1, then 2, then 3 to 8.
  ASSERT_EQ(r.bands.size(), 2u + 1u + 6u);
  QMap<int, QString> first{{8, "Zając Celina (celina)"}};
  for (int k = 1; k <= 12; ++k) first.insert(232 + 25 * (k - 1), QStringLiteral("  ") + QString::number(k));
  EXPECT_EQ(Texts(r.bands[0]), first);  // questions 13..30 stand empty
  for (const Item& i : r.bands[0].items) {
    // Leaves out the name at x 8, so the small font is demanded of the question cells alone.
    if (i.x >= 232) {
      EXPECT_EQ(i.font.pointSize, 8);
    }
  }
  EXPECT_TRUE(r.bands[2].items.empty());
  EXPECT_EQ(r.bands[2].height, 28);
  EXPECT_EQ(Texts(r.bands[3]).value(8), QStringLiteral("Odpowiedzi prawidłowe"));
  EXPECT_EQ(Texts(r.bands[8]).value(8), QStringLiteral("Moc różnicująca"));
  EXPECT_EQ(Texts(r.bands[8]).value(232 + 25 * 11), QStringLiteral("f12"));
  // The row's title and twelve figures; the columns past question 12 get no text here either.
  EXPECT_EQ(Texts(r.bands[8]).size(), 13);
}

TEST(ResultsPrintout, DetailListOfFortyQuestionsPrintsTheFirstThirtyTwoOfItsRange) {
  // The range 5 to 40 asks for 36 questions, but 32 columns is the most that is printed, so it
  // ends at 5 + 31 = 36 and 37 is the first one dropped.
  const Report r = ResultsReport(DetailListing(40), 0, {5, 40}, kToday);
  const QMap<int, QString> titles = ThirdLine(r);
  EXPECT_EQ(titles.size(), 1 + 32);
  EXPECT_EQ(titles.value(232), QStringLiteral("5"));
  EXPECT_EQ(titles.value(232 + 25 * 31), QStringLiteral("36"));
  EXPECT_FALSE(titles.values().contains(QStringLiteral("37")));
  // The cells have to shift together with the titles: question 5 takes the first column at 232,
  // and question 36 the last at 232 + 25 × 31 = 1007.
  const QMap<int, QString> row = Texts(r.bands[0]);
  EXPECT_EQ(row.value(232), QStringLiteral("  5"));
  EXPECT_EQ(row.value(232 + 25 * 31), QStringLiteral("  36"));
  EXPECT_FALSE(row.values().contains(QStringLiteral("  37")));
  // The last band is a figure row, which shows that the analysis follows the same range as the
  // students.
  EXPECT_EQ(Texts(r.bands.back()).value(232 + 25 * 31), QStringLiteral("f36"));
}
