// The three results lists over the seeded results: their orders and ties,
// the class totals under each rule for repeated attempts, the cell texts,
// what each deletion takes, and the same figures the slow way (a query per
// user and test, the score of each attempt on its own).
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

#include "results/views.h"
#include "store/tdm.h"
#include "support/core/results_fixture.h"

using namespace orbik;
using namespace orbik::results;
using namespace orbik::test;

namespace {

QDate Day(int d) { return QDate(2024, 3, d); }

// Wraps the three list functions in helpers that fill in a choice, by default the whole of March
// 2024, so that each test names only what it varies. No window is involved; the lists are computed
// straight from the store.
class ResultsViews : public ResultsFixture {
 protected:
  // Keeps the order of the list, which is what the sorting tests compare. A number identifies an
  // attempt only together with its user, so bare numbers serve where the attempts compared have
  // different ones.
  QList<int> Nrs(const QList<AttemptLine>& lines) {
    QList<int> out;
    for (const AttemptLine& l : lines) out << l.attempt.Nr;
    return out;
  }
  // Searches the seeded attempts only, not those a test writes itself, and gives 0 when nothing
  // matches.
  int NrOf(const QString& nick, const QString& test, const QDate& date) const {
    for (const Attempt& a : attempts)
      if (a.nick == nick && a.test == test && a.date == date) return a.nr;
    return 0;
  }
  QList<AttemptLine> Test(const QString& test, TestSort sort, const QDate& from = Day(1), const QDate& to = Day(31),
                          const QString& klasa = QString()) {
    // An empty class means all users. The kind is read from the store because the choice has to
    // carry it: quiz shows are listed differently from tests scored in percent.
    TestChoice c;
    c.test = test;
    c.kind = tdm.tests().GetTestKind(test);
    c.klasa = klasa;
    c.from = from;
    c.to = to;
    c.sort = sort;
    return TestLines(tdm, c);
  }
  // The default order is by test name, so with the seeded tests index 0 is Procenty, 1 is Rośliny
  // and 2 is Ułamki. The tests below rely on these positions.
  QList<ClassLine> Class(const QString& klasa, Repeat repeat, ClassSort sort = ClassSort::Test, bool withRules = false,
                         const QDate& from = Day(1), const QDate& to = Day(31)) {
    ClassChoice c;
    c.klasa = klasa;
    c.from = from;
    c.to = to;
    c.withRules = withRules;
    c.repeat = repeat;
    c.sort = sort;
    return ClassLines(tdm, c);
  }
  QList<AttemptLine> Student(const QString& nick, StudentSort sort) {
    StudentChoice c;
    c.user = userIds[nick];
    c.from = Day(1);
    c.to = Day(31);
    c.sort = sort;
    return StudentLines(tdm, c);
  }
  // A quiz show attempt as the quiz show writes it: a row for the question
  // answered, and the attempt row with the level reached.
  int WriteQuiz(const QString& nick, int level, const QDate& date, bool finished = true) {
    // The level is stored as minus ten less its value, so level 7 becomes -17 and cannot be
    // mistaken for a percent. An unfinished show gets no such row and must then stay out of the
    // lists. The result is the number given to the attempt.
    QList<AttemptRow> rows{{quizQuestion, true}};
    if (finished) rows.append({quizTest, true, -10.0 - level});
    return tdm.results().WriteAttempt(userIds[nick], 0, true, date, rows).value;
  }
  // Has to run before WriteQuiz, which refers to both of these ids; until then they are 0.
  void AddQuiz() {
    quizTest = AddTest(QStringLiteral("Quiz"), kind::kQuizShow);
    quizQuestion = AddQuestion(quizTest, 1);
  }
  qint64 quizTest = 0, quizQuestion = 0;
};

}  // namespace

TEST_F(ResultsViews, TestListOrdersByDateNameOrResultTheLaterOfEqualResultsFirst) {
  const int a1 = NrOf("ala", "Ułamki", Day(4)), b1 = NrOf("bartek", "Ułamki", Day(4)),
            c1 = NrOf("celina", "Ułamki", Day(5)), a2 = NrOf("ala", "Ułamki", Day(11)),
            a3 = NrOf("ala", "Ułamki", Day(18));
  EXPECT_EQ(Nrs(Test("Ułamki", TestSort::Date)), (QList<int>{a1, b1, c1, a2, a3}));
  // Within one user the attempts stay in order of date.
  EXPECT_EQ(Nrs(Test("Ułamki", TestSort::Name)), (QList<int>{a1, a2, a3, b1, c1}));
  // By name: 50 (a1), 100, 25 (a3), 50 (b1), 25 (c1); equal results the later first.
  EXPECT_EQ(Nrs(Test("Ułamki", TestSort::Result)), (QList<int>{a2, b1, a1, c1, a3}));
  // Both ends of the range belong to it, so equal ends select one day.
  EXPECT_EQ(Nrs(Test("Ułamki", TestSort::Date, Day(4), Day(4))), (QList<int>{a1, b1}));  // one day
  EXPECT_EQ(Nrs(Test("Ułamki", TestSort::Date, Day(1), Day(31), QStringLiteral("2b"))), (QList<int>{c1}));

  const QList<QStringList> cells = TestCells(Test("Ułamki", TestSort::Date), kind::kSingle);
  ASSERT_EQ(cells.size(), 5);
  // Results are padded to six characters and grades and T/R to two; dates are not padded, so the
  // day has one digit or two.
  EXPECT_EQ(cells[0], (QStringList{"  1", "Nowak Alicja (ala)", "1a", " 50,00", "4.03.2024", " 3", " T"}));
  EXPECT_EQ(cells[3], (QStringList{"  4", "Nowak Alicja (ala)", "1a", "100,00", "11.03.2024", " 5", " T"}));
  EXPECT_EQ(TestTitles(kind::kSingle), (QStringList{"Lp.", "Użytkownik", "Klasa", "Wynik", "Data", "Oc.", "T/R"}));
  // One width for each title, in the same order, so both lists must change together when a column
  // comes or goes.
  EXPECT_EQ(TestWidths(kind::kSingle), (QList<int>{25, 220, 80, 50, 60, 30, 25}));

  // The last argument is the date used for both ends when the test has no results. Here it must be
  // ignored; for the empty test below it is returned twice.
  EXPECT_EQ(TestDates(tdm, QStringLiteral("Ułamki"), kind::kSingle, Day(30)), (DateRange{Day(4), Day(18)}));
  AddTest(QStringLiteral("Pusty"), kind::kSingle);
  EXPECT_EQ(TestDates(tdm, QStringLiteral("Pusty"), kind::kSingle, Day(30)), (DateRange{Day(30), Day(30)}));
}

TEST_F(ResultsViews, AnAttemptOfWeightlessQuestionsScoresZeroWithTheGradeForZero) {
  TestRow row = TestRowOf(QStringLiteral("Bez wag"), kind::kSingle);
  row.KryteriumOc = QStringLiteral("Szkolne");
  const qint64 t = AddTest(row);
  // The final 0 is the weight of the question. The answer is right but earns nothing out of
  // nothing, so a plain quotient would be 0 / 0; the list must show 0,00 and the grade that goes
  // with it, 1.
  const qint64 q = AddQuestion(t, 1, {QStringLiteral("tak"), QStringLiteral("nie")}, 0);
  ASSERT_TRUE(tdm.results().WriteAttempt(userIds["ala"], 0, true, Day(4), {{q, true}}).ok());
  const QList<QStringList> cells = TestCells(Test("Bez wag", TestSort::Date), kind::kSingle);
  ASSERT_EQ(cells.size(), 1);
  EXPECT_EQ(cells[0][3], QStringLiteral("  0,00"));
  EXPECT_EQ(cells[0][5], QStringLiteral(" 1"));
}

TEST_F(ResultsViews, AttemptNumbersAbove255ScoreAsSmallOnes) {
  // Three right answers out of four, for the 75 percent expected below.
  const QList<AttemptRow> rows{{questionIds["Procenty"][0], true}, {questionIds["Procenty"][1], true},
                               {questionIds["Procenty"][2], true}, {questionIds["Procenty"][3], false}};
  // A number other than 0 is used as given and returned; with 0, as in other tests, the store
  // picks one. The values go past one byte, and 70000 past two, so storing or packing the number
  // too narrowly would mix attempts up.
  for (int nr : {256, 300, 70000}) ASSERT_EQ(tdm.results().WriteAttempt(userIds["bartek"], nr, false, Day(20), rows).value, nr);
  // No seeded attempt falls on day 20, so the one-day range holds just these three.
  const QList<AttemptLine> lines = Test("Procenty", TestSort::Date, Day(20), Day(20));
  ASSERT_EQ(Nrs(lines), (QList<int>{256, 300, 70000}));
  for (const AttemptLine& l : lines) {
    EXPECT_EQ(l.result, 75);
    EXPECT_EQ(l.grade, QStringLiteral("4"));
    EXPECT_FALSE(l.attempt.TR);
    // The score read for one attempt has to agree with the one the list computes for many.
    EXPECT_EQ(tdm.results().GetAttemptScore(userIds["bartek"], l.attempt.Nr).Procent, 75);
  }
  EXPECT_EQ(TestCells(lines, kind::kSingle)[0].last(), QStringLiteral(" R"));
}

TEST_F(ResultsViews, ClassTotalsFollowTheRuleForRepeatedAttempts) {
  // 1a at Ułamki: ala 50, 100, 25 (by date), bartek 50.
  struct Case {
    Repeat rule;
    // Under All this counts attempts, ala's three and bartek's one; under every other rule each
    // user contributes one value, which makes two.
    int count;
    double max, mean, min;
  } cases[] = {
      {Repeat::All, 4, 100, 56.25, 25},  {Repeat::First, 2, 50, 50, 50},  {Repeat::Last, 2, 50, 37.5, 25},
      {Repeat::Best, 2, 100, 75, 50},    {Repeat::Worst, 2, 50, 37.5, 25}, {Repeat::Mean, 2, 175.0 / 3, (175.0 / 3 + 50) / 2, 50},
  };
  // Ala's value is 50 by First, 25 by Last, 100 by Best, 25 by Worst and 58,33 by Mean; bartek's
  // is always 50. Last therefore averages (25 + 50) / 2 = 37,5. All averages 225 / 4 = 56,25. Mean
  // averages the users' own means, so its maximum is ala's 58,33 and not a result anyone got.
  for (const Case& c : cases) {
    const QList<ClassLine> lines = Class(QStringLiteral("1a"), c.rule);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].test, QStringLiteral("Ułamki"));
    EXPECT_EQ(lines[2].count, c.count) << int(c.rule);
    EXPECT_DOUBLE_EQ(lines[2].max, c.max) << int(c.rule);
    EXPECT_DOUBLE_EQ(lines[2].mean, c.mean) << int(c.rule);
    EXPECT_DOUBLE_EQ(lines[2].min, c.min) << int(c.rule);
  }
  // "Pierwsze" takes the lowest number of the earliest day, however high the numbers.
  const QList<AttemptRow> none{{questionIds["Ułamki"][0], false}};
  // Same day as ala's first attempt but a higher number, so the earlier one still counts and the
  // minimum stays at 50.
  ASSERT_TRUE(tdm.results().WriteAttempt(userIds["ala"], 900, true, Day(4), none).ok());
  EXPECT_EQ(Class(QStringLiteral("1a"), Repeat::First)[2].min, 50);
  // An earlier day wins although 800 is far above the seeded number: the date is compared first
  // and the number only within a day. Ala's value is now 0.
  ASSERT_TRUE(tdm.results().WriteAttempt(userIds["ala"], 800, true, Day(3), none).ok());
  EXPECT_EQ(Class(QStringLiteral("1a"), Repeat::First)[2].min, 0);

  // Counts are padded to five characters and results to seven, one more than in the lists of
  // attempts. For Procenty 225 over four attempts gives 56,25.
  EXPECT_EQ(ClassCells(Class(QStringLiteral("2b"), Repeat::All)),
            (QList<QStringList>{{"  1", "Procenty", "    4", " 100,00", "  56,25", "   0,00"},
                                {"  2", "Rośliny", "    2", " 100,00", "  75,00", "  50,00"},
                                {"  3", "Ułamki", "    1", "  25,00", "  25,00", "  25,00"}}));
  EXPECT_EQ(ClassTitles(), (QStringList{"Lp.", "Test", "Ilość", "Max wyn", "Śr wyn", "Min wyn"}));
}

TEST_F(ResultsViews, ClassTotalsOfZeroAndFiftyAndTheSortsWithTheirTies) {
  const qint64 franek = AddUserWithPassword(QStringLiteral("franek"), QString(), QStringLiteral("1a"));
  QList<AttemptRow> rows;
  // All answers wrong, so franek's attempt scores 0. It must still count as a result and not be
  // passed over as if there were none.
  for (qint64 q : questionIds["Procenty"]) rows.append({q, false});
  ASSERT_TRUE(tdm.results().WriteAttempt(franek, 0, true, Day(8), rows).ok());
  const QList<ClassLine> lines = Class(QStringLiteral("1a"), Repeat::All);
  ASSERT_EQ(lines.size(), 3);
  // The seeded 50 and franek's 0 give a count of two and a mean of 25,00.
  EXPECT_EQ(ClassCells(lines)[0], (QStringList{"  1", "Procenty", "    2", "  50,00", "  25,00", "   0,00"}));

  const auto tests = [](const QList<ClassLine>& ls) {
    QStringList out;
    for (const ClassLine& l : ls) out << l.test;
    return out;
  };
  // Max: Ułamki 100, Rośliny 50, Procenty 50; the later name first on a tie.
  EXPECT_EQ(tests(Class(QStringLiteral("1a"), Repeat::All, ClassSort::Max)), (QStringList{"Ułamki", "Rośliny", "Procenty"}));
  // Mean: Ułamki 56,25, Rośliny 50, Procenty 25; Min: Rośliny 50, Ułamki 25, Procenty 0.
  EXPECT_EQ(tests(Class(QStringLiteral("1a"), Repeat::All, ClassSort::Mean)), (QStringList{"Ułamki", "Rośliny", "Procenty"}));
  // The minimum moves Rośliny ahead of Ułamki, which tells this sort apart from the two before it.
  EXPECT_EQ(tests(Class(QStringLiteral("1a"), Repeat::All, ClassSort::Min)), (QStringList{"Rośliny", "Ułamki", "Procenty"}));
}

TEST_F(ResultsViews, AttemptsDrawnByTheRulesCountOnlyWithZRegulami) {
  QList<AttemptRow> rows;
  for (qint64 q : questionIds["Rośliny"]) rows.append({q, true});
  // The `false` marks the attempt as drawn by the rules. All its answers are right, so including
  // it lifts the maximum of Rośliny from 50 to 100.
  ASSERT_TRUE(tdm.results().WriteAttempt(userIds["bartek"], 0, false, Day(25), rows).ok());
  // The dates follow the same switch as the totals. Otherwise the range would reach day 25 with
  // nothing listed there.
  EXPECT_EQ(ClassDates(tdm, QStringLiteral("1a"), false), (DateRange{Day(4), Day(18)}));
  EXPECT_EQ(ClassDates(tdm, QStringLiteral("1a"), true), (DateRange{Day(4), Day(25)}));
  // A class without results gets the fixed empty date at both ends, not today's as a test does.
  EXPECT_EQ(ClassDates(tdm, QStringLiteral("3c"), true), (DateRange{NoResultsDate(), NoResultsDate()}));
  EXPECT_EQ(NoResultsDate(), QDate(1900, 1, 1));
  EXPECT_EQ(Class(QStringLiteral("1a"), Repeat::All)[1].count, 1);
  const ClassLine withRules = Class(QStringLiteral("1a"), Repeat::All, ClassSort::Test, true)[1];
  EXPECT_EQ(withRules.test, QStringLiteral("Rośliny"));
  EXPECT_EQ(withRules.count, 2);
  EXPECT_EQ(withRules.max, 100);
}

TEST_F(ResultsViews, QuizShowListsItsLevelWordsInSixColumnsAndSortsByLevel) {
  AddQuiz();
  const int ala = WriteQuiz("ala", 7, Day(20)), bartek = WriteQuiz("bartek", 3, Day(20)),
            celina = WriteQuiz("celina", 7, Day(21));
  WriteQuiz("darek", 12, Day(22), false);  // stopped before its end: no attempt row
  // Levels 7, 7 and 3: the highest comes first, and celina goes before ala because equal results
  // reverse the order by name.
  EXPECT_EQ(Nrs(Test("Quiz", TestSort::Result)), (QList<int>{celina, ala, bartek}));
  EXPECT_EQ(Nrs(Test("Quiz", TestSort::Name)), (QList<int>{ala, bartek, celina}));  // by identifier
  // The range ends on day 21: the unfinished show of day 22 does not stretch it, just as it is
  // missing from the list.
  EXPECT_EQ(TestDates(tdm, QStringLiteral("Quiz"), kind::kQuizShow, Day(30)), (DateRange{Day(20), Day(21)}));
  EXPECT_EQ(TestTitles(kind::kQuizShow), (QStringList{"Lp.", "Użytkownik", "Klasa", "Wynik", "Data", "T/R"}));
  // The same widths as for other tests without the 30 of the grade column.
  EXPECT_EQ(TestWidths(kind::kQuizShow), (QList<int>{25, 220, 80, 50, 60, 25}));
  EXPECT_EQ(TestCells(Test("Quiz", TestSort::Date), kind::kQuizShow)[1],
            (QStringList{"  2", "Wiśniewski Bartłomiej (bartek)", "1a", "   dop", "20.03.2024", " T"}));

  // In a class's totals the level counts: 7, 3 and 3 → "+dost", mean 4,33 → "+dop", "dop".
  WriteQuiz("ala", 3, Day(21));
  const QList<ClassLine> lines = Class(QStringLiteral("1a"), Repeat::All);
  // By name Quiz falls between Procenty and Rośliny, so it takes index 1 here and moves the other
  // two back.
  ASSERT_EQ(lines[1].test, QStringLiteral("Quiz"));
  EXPECT_EQ(ClassCells(lines)[1], (QStringList{"  2", "Quiz", "    3", "  +dost", "   +dop", "    dop"}));
}

TEST_F(ResultsViews, StudentListSortsQuizShowsAfterEveryPercentLowestLevelFirst) {
  AddQuiz();
  // The higher level is written on the earlier day, so the order by date and the order by result
  // put these two the opposite way round.
  const int high = WriteQuiz("ala", 7, Day(20)), low = WriteQuiz("ala", 3, Day(21));
  const int u1 = NrOf("ala", "Ułamki", Day(4)), u2 = NrOf("ala", "Ułamki", Day(11)), u3 = NrOf("ala", "Ułamki", Day(18)),
            r = NrOf("ala", "Rośliny", Day(6));
  EXPECT_EQ(Nrs(Student("ala", StudentSort::Date)), (QList<int>{u1, r, u2, u3, high, low}));
  EXPECT_EQ(Nrs(Student("ala", StudentSort::Test)), (QList<int>{high, low, r, u1, u2, u3}));
  // The same order comes from sorting the stored marks downwards: percents first, then -13 for
  // level 3 and -17 for level 7. This differs from the list of one quiz show, where the higher
  // level leads.
  EXPECT_EQ(Nrs(Student("ala", StudentSort::Result)), (QList<int>{u2, u1, r, u3, low, high}));
  const QList<QStringList> cells = StudentCells(Student("ala", StudentSort::Date));
  // The padding differs from the test list: here the grade takes five characters, the width of
  // "+dost", and T/R has none.
  EXPECT_EQ(cells[0], (QStringList{"  1", "Ułamki", "4.03.2024", " 50,00", "    3", "T"}));
  EXPECT_EQ(cells[4], (QStringList{"  5", "Quiz", "20.03.2024", " +dost", "+dost", "T"}));
  EXPECT_EQ(StudentTitles(), (QStringList{"Lp.", "Test", "Data", "Wynik", "Oc.", "T/R"}));
  EXPECT_EQ(StudentDates(tdm, userIds["ala"]), (DateRange{Day(4), Day(21)}));

  // A user without any attempt must still be offered in the list and get the empty date at both
  // ends.
  const qint64 nobody = AddUserWithPassword(QStringLiteral("zenon"), QString(), QStringLiteral("3c"), QStringLiteral("Adamski"));
  EXPECT_EQ(StudentDates(tdm, nobody), (DateRange{NoResultsDate(), NoResultsDate()}));
  const auto list = StudentList(tdm);
  // The five seeded users and zenon.
  ASSERT_EQ(list.size(), 6);
  EXPECT_EQ(list[0], (QPair<QString, qint64>(QStringLiteral("Adamski Adam (zenon)"), nobody)));
  // A comparison by code point would put Ł after Z and so at the end of the list.
  EXPECT_EQ(list[2].first, QStringLiteral("Łęcka Ewa (ewa)"));  // Polish order: Ł after L, before N
}

TEST_F(ResultsViews, EachDeletionTakesWholeListedAttemptsAndTheClassOneIgnoresTheRule) {
  const int a1 = NrOf("ala", "Ułamki", Day(4)), b1 = NrOf("bartek", "Ułamki", Day(4)),
            a2 = NrOf("ala", "Ułamki", Day(11)), a3 = NrOf("ala", "Ułamki", Day(18));
  const qint64 ala = userIds["ala"], bartek = userIds["bartek"];
  // Day 11 is the last day included, so ala's attempt of day 18 is left out; a deletion may take
  // only what the range lists.
  EXPECT_EQ(KeysOf(Test("Ułamki", TestSort::Date, Day(4), Day(11), QStringLiteral("1a"))),
            (QList<AttemptKey>{{a1, ala}, {b1, bartek}, {a2, ala}}));
  for (Repeat rule : {Repeat::All, Repeat::First, Repeat::Best}) {
    const QList<ClassLine> lines = Class(QStringLiteral("1a"), rule, ClassSort::Test, false, Day(4), Day(11));
    ASSERT_EQ(lines.size(), 3);
    // First counts ala once, yet the line must name both her attempts in the range, or a deletion
    // would leave behind results that the window did not show separately. Sets are compared
    // because the order of the keys does not matter.
    EXPECT_EQ(QSet<AttemptKey>(lines[2].attempts.begin(), lines[2].attempts.end()),
              (QSet<AttemptKey>{{a1, ala}, {b1, bartek}, {a2, ala}}));
    EXPECT_EQ(KeysOf(lines).size(), 5);  // with Procenty's and Rośliny's one each
  }
  EXPECT_EQ(KeysOf(Student("ala", StudentSort::Date)).size(), 4);
  EXPECT_TRUE(KeysOf(Student("ala", StudentSort::Date)).contains(AttemptKey(a3, ala)));

  struct Case {
    // The texts are built from the cells as displayed, so the padding of " 50,00" shows as a
    // second blank after the class. Only the class deletion needs a second closing line; for the
    // others it is empty.
    DeletionTexts texts;
    QStringList expected;  // everything, selected, everythingDone, selectedDone, selectedDone2
  } cases[] = {
      {TestDeletion(QStringLiteral("Ułamki"), {"  1", "Nowak Alicja (ala)", "1a", " 50,00", "4.03.2024", " 3", " T"}),
       {"Test: Ułamki", "Wynik: Nowak Alicja (ala) 1a  50,00", "Wyniki dla testu: Ułamki usunięte",
        "Wynik użytkownika: Nowak Alicja (ala) usunięty", ""}},
      {ClassDeletion(QStringLiteral("1a"), QStringLiteral("Ułamki")),
       {"Klasa: \"1a\"", "Test: \"Ułamki\" dla klasy: \"1a\"", "Wyniki dla klasy: \"1a\" usunięte",
        "Wyniki dla klasy: \"1a\"", "z testu: \"Ułamki\" usunięte"}},
      {StudentDeletion(QStringLiteral("Nowak Alicja (ala)"), {"  1", "Ułamki", "4.03.2024", " 50,00", "    3", "T"}),
       {"Użytkownik: Nowak Alicja (ala)", "Wynik: Ułamki 4.03.2024  50,00", "Wyniki użytkownika: Nowak Alicja (ala) usunięte",
        "Wynik testu: Ułamki usunięty", ""}},
  };
  // Five texts are compared as one list, so a failure prints the whole set.
  for (const Case& c : cases)
    EXPECT_EQ((QStringList{c.texts.everything, c.texts.selected, c.texts.everythingDone, c.texts.selectedDone,
                           c.texts.selectedDone2}),
              c.expected);
}

// A chooser of several tests writes one attempt over them: it is listed
// under each test it has rows of, each time with the whole attempt's
// percent and the grade of that test.
TEST_F(ResultsViews, AnAttemptOverTwoTestsIsListedUnderEachWithTheWholeAttemptsPercent) {
  // Procenty 1 of 2, Rośliny 2 of 2 (weights 1, 1, 2): 3 of 4, 75 %.
  const int both = tdm.results()
                       .WriteAttempt(userIds["ewa"], 0, true, Day(20),
                                     {{questionIds["Procenty"][0], true}, {questionIds["Procenty"][1], false},
                                      {questionIds["Rośliny"][0], true}})
                       .value;
  // The number is needed to find the attempt again; 0 would mean that none was given.
  ASSERT_NE(both, 0);
  const AttemptKey key(both, userIds["ewa"]);
  for (const char* test : {"Procenty", "Rośliny"}) {
    SCOPED_TRACE(test);
    const QList<AttemptLine> lines = Test(QString::fromUtf8(test), TestSort::Date);
    // Fatal, because last() on an empty list is undefined.
    ASSERT_FALSE(lines.isEmpty());
    // Day 20 is later than the seeded attempts at these tests, so in order of date the new one
    // comes last.
    EXPECT_EQ(lines.last().attempt.Nr, both);
    EXPECT_EQ(lines.last().attempt.Test, QString::fromUtf8(test));
    // Rośliny alone would give 100 and Procenty alone 50; both lines show the 75 of the whole
    // attempt.
    EXPECT_EQ(lines.last().result, 75.0);
    EXPECT_EQ(lines.last().grade, QStringLiteral("4"));
    EXPECT_EQ(TestCells(lines, kind::kSingle).last()[3], QStringLiteral(" 75,00"));
  }
  QStringList ofStudent;
  for (const AttemptLine& l : Student(QStringLiteral("ewa"), StudentSort::Test))
    if (l.attempt.Nr == both) ofStudent << l.attempt.Test + u' ' + PercentText(l.result);
  EXPECT_EQ(ofStudent, (QStringList{"Procenty 75,00", "Rośliny 75,00"}));
  // Listed twice, it is deleted (and counted) once.
  EXPECT_EQ(KeysOf(Student(QStringLiteral("ewa"), StudentSort::Test)).count(key), 1);
  // 2b before: Procenty 100, 75, 50, 0, 0 ... as in the totals above.
  const QList<ClassLine> lines = Class(QStringLiteral("2b"), Repeat::All);
  ASSERT_EQ(lines.size(), 3);
  // The attempt adds 75 to both tests. Procenty goes from 225 over four to 300 over five, which is
  // 60,00; Rośliny from 150 over two to 225 over three, which is 75,00.
  EXPECT_EQ(ClassCells(lines),
            (QList<QStringList>{{"  1", "Procenty", "    5", " 100,00", "  60,00", "   0,00"},
                                {"  2", "Rośliny", "    3", " 100,00", "  75,00", "  50,00"},
                                {"  3", "Ułamki", "    1", "  25,00", "  25,00", "  25,00"}}));
  // Each test's line holds the key of the whole attempt, so choosing either test for deletion
  // names the same attempt.
  EXPECT_TRUE(lines[0].attempts.contains(key));
  EXPECT_TRUE(lines[1].attempts.contains(key));
}

// The class totals the slow way: the tests the class attempted, then for
// each test and user a query of the user's attempts, and each attempt's
// score read on its own.
TEST_F(ResultsViews, ClassTotalsAgreeWithAQueryPerUserAndTest) {
  // Three additions cover what the seeded results lack: an attempt drawn by the rules, one with a
  // high number, and one spread over two tests.
  QList<AttemptRow> drawn;
  for (qint64 q : questionIds["Ułamki"]) drawn.append({q, true});
  ASSERT_TRUE(tdm.results().WriteAttempt(userIds["celina"], 0, false, Day(9), drawn).ok());
  ASSERT_TRUE(tdm.results().WriteAttempt(userIds["darek"], 400, true, Day(12), drawn).ok());
  ASSERT_TRUE(tdm.results()
                  .WriteAttempt(userIds["ala"], 0, true, Day(12), {{questionIds["Procenty"][0], true}, {questionIds["Rośliny"][1], false}})
                  .ok());  // over two tests
  // Two classes, with and without the drawn attempts, three ranges and six rules: 72 comparisons.
  // The ranges are the whole month, one that cuts off both ends, and a single day.
  for (const QString& klasa : {QStringLiteral("1a"), QStringLiteral("2b")})
    for (bool withRules : {false, true})
      for (const auto& [from, to] : {std::pair{Day(1), Day(31)}, std::pair{Day(5), Day(12)}, std::pair{Day(12), Day(12)}})
        for (Repeat rule : {Repeat::All, Repeat::First, Repeat::Last, Repeat::Best, Repeat::Worst, Repeat::Mean}) {
          const QList<ClassLine> lines = Class(klasa, rule, ClassSort::Test, withRules, from, to);
          QStringList slowTests;
          // The names must come in the same order as ClassSort::Test gives, because the two lists
          // of tests are compared in order at the end.
          for (const QString& test : tdm.tests().ListTestNames(kind::kAll)) {
            ClassLine slow;
            for (qint64 user : tdm.users().ListUserIdsOfClass(klasa)) {
              // DISTINCT, since an attempt has a row for each question. The order by date and then
              // number is needed by First and Last, which pick by position. With :r true the last
              // condition lets all attempts through; otherwise only those with TR set.
              Stmt& s = tdm.db().Query(
                  "SELECT DISTINCT W.Nr, W.Data FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
                  "JOIN Test T ON T.ID_Test = P.Test WHERE W.Cross = -1 AND T.Nazwa = :t AND W.Uzytk = :u "
                  "AND W.Data BETWEEN :f AND :to AND (:r OR W.TR) ORDER BY W.Data, W.Nr");
              // Dates are bound as ISO text, which sorts in the order of the calendar, so BETWEEN
              // works on it and includes both ends.
              s.Bind(":t", test).Bind(":u", user).Bind(":f", from.toString(Qt::ISODate)).Bind(":to", to.toString(Qt::ISODate)).Bind(":r", withRules);
              // All numbers are read and the statement reset before any score is asked for, so
              // this query is not left open while GetAttemptScore runs its own.
              QList<int> nrs;
              while (s.Next()) nrs << static_cast<int>(s.Int(0));
              s.Reset();
              QList<double> values;
              // The percent is that of the whole attempt, so the one over two tests brings the
              // same value to each of them.
              for (int nr : nrs) values << tdm.results().GetAttemptScore(user, nr).Procent;
              // The first value becomes the minimum outright; comparing it with a starting 0 would
              // keep every minimum at 0.
              const auto count = [&slow](double v) {
                ++slow.count;
                slow.sum += v;
                slow.max = std::max(slow.max, v);
                slow.min = slow.count == 1 ? v : std::min(slow.min, v);
              };
              // A user without attempts at this test adds nothing to the count. It also keeps the
              // mean below from dividing by zero and ChooseAttempt from getting an empty list.
              if (values.isEmpty()) continue;
              if (rule == Repeat::All) {
                for (double v : values) count(v);
              } else if (rule == Repeat::Mean) {
                double sum = 0;
                for (double v : values) sum += v;
                // The user's mean enters as one value, so somebody with many attempts weighs no
                // more than somebody with one.
                count(sum / values.size());
              } else {
                // ChooseAttempt returns a position in `values`, which is in order of date and
                // number thanks to the query.
                count(values[ChooseAttempt(values, rule)]);
              }
            }
            // A test nobody in the class attempted within the range has no line at all, rather
            // than one with a count of 0.
            if (slow.count == 0) continue;
            slowTests << test;
            const auto fast = std::find_if(lines.begin(), lines.end(), [&test](const ClassLine& l) { return l.test == test; });
            // Fatal, because the iterator is dereferenced in the lines that follow.
            ASSERT_NE(fast, lines.end()) << test.toStdString();
            EXPECT_EQ(fast->count, slow.count);
            // The two ways may add the same values in a different order, so sums can differ in the
            // last bits; the counts must match exactly.
            EXPECT_NEAR(fast->sum, slow.sum, 1e-9);
            EXPECT_NEAR(fast->max, slow.max, 1e-9);
            EXPECT_NEAR(fast->min, slow.min, 1e-9);
          }
          QStringList fastTests;
          for (const ClassLine& l : lines) fastTests << l.test;
          // The loop above finds lines that are missing; this also catches surplus ones and a
          // wrong order. On failure the class, the switch for drawn attempts and the rule say
          // which combination it was.
          EXPECT_EQ(fastTests, slowTests) << klasa.toStdString() << " " << withRules << " " << int(rule);
        }
}
