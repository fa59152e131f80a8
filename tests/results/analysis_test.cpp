// The answer matrix of the detailed results and its item analysis: the
// figures per question, the halves, the norms, the easiness classes of a
// question and of a test, the whole-test summary, and the figures of our
// own (point-biserial correlation, KR-20, the histogram).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "results/analysis.h"
#include "support/core/results_fixture.h"

using namespace orbik;
using namespace orbik::results;
using namespace orbik::test;

namespace {

// One student of a small matrix: the percent score and one character per
// question, '1' right, '0' wrong, 'x' not in the attempt.
struct Student {
  double percent;
  const char* cells;
};

// The matrix of `students` (user 1, 2, ... in that order), every question
// of weight 1 unless `weights` says otherwise, levels 1, 2, 3, ... cycling
// through 1..5.
AnswerMatrix Matrix(const std::vector<Student>& students, QList<double> weights = {}) {
  const int q = static_cast<int>(std::strlen(students.front().cells));
  if (weights.isEmpty()) weights = QList<double>(q, 1.0);
  QList<AnalysisQuestion> questions;
  for (int c = 0; c < q; ++c) questions.append({100 + c, c + 1, QStringLiteral("Pytanie %1").arg(c + 1), c % 5 + 1, false});
  QList<AttemptInfo> attempts;
  QList<AttemptAnswerRow> answers;
  for (int s = 0; s < static_cast<int>(students.size()); ++s) {
    AttemptInfo a;
    a.Uzytk = s + 1;
    a.Nr = s + 1;
    a.Procent = students[s].percent;
    a.WagaAll = 1000000;
    a.WagaOk = std::llround(students[s].percent * 10000);
    a.Nick = QStringLiteral("u%1").arg(s + 1);
    attempts << a;
    for (int c = 0; c < q; ++c)
      if (students[s].cells[c] != 'x') answers.append({a.Uzytk, a.Nr, 100 + c, c + 1, weights[c], students[s].cells[c] == '1'});
  }
  return BuildMatrix(questions, attempts, answers, Repeat::First);
}

struct Shown {
  QString c, w, e, eu, el, d;
};
Shown Figures(const ItemAnalysis& a, int column) {
  const QList<QStringList> t = AnalysisTexts(a);
  const int i = column + 1;  // after the row title
  return {t[0][i], t[1][i], t[2][i], t[3][i], t[4][i], t[5][i]};
}
bool operator==(const Shown& a, const Shown& b) {
  return a.c == b.c && a.w == b.w && a.e == b.e && a.eu == b.eu && a.el == b.el && a.d == b.d;
}
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << '[' << s.c.toStdString() << '|' << s.w.toStdString() << '|' << s.e.toStdString() << '|'
            << s.eu.toStdString() << '|' << s.el.toStdString() << '|' << s.d.toStdString() << ']';
}

}  // namespace

TEST(ItemAnalysis, FourStudentsAndAQuestionOnlyTheBetterHalfGotRight) {
  // Ten questions, so the tabled norms for 10 apply.
  const AnswerMatrix m = Matrix({{30, "0111111111"}, {90, "1111111111"}, {50, "0111111111"}, {70, "1111111111"}});
  ASSERT_EQ(m.rows.size(), 4);
  // Highest score first.
  EXPECT_EQ(m.rows[0].attempt.Uzytk, 2);
  EXPECT_EQ(m.rows[3].attempt.Uzytk, 1);
  const ItemAnalysis a = Analyse(m);
  EXPECT_EQ(Figures(a, 0), (Shown{"    2", "    2", " 0,50", " 1,00", " 0,00", " 1,00"}));
  EXPECT_EQ(VerdictText(a.verdicts[0]), QStringLiteral("Pytanie ma wysoką normę pod względem różnicowania"));
  // Everyone right: too easy to tell anyone apart.
  EXPECT_EQ(Figures(a, 1), (Shown{"    4", "    0", " 1,00", " 1,00", " 1,00", " 0,00"}));
  EXPECT_EQ(VerdictText(a.verdicts[1]), QStringLiteral("Pytanie nie może różnicować uczniów ze względu na zbyt dużą łatwość."));
  EXPECT_EQ(MatrixTitles(m).mid(0, 3), (QStringList{QStringLiteral("Użytkownik"), QStringLiteral("    1"), QStringLiteral("    2")}));
  EXPECT_EQ(MatrixTexts(m)[3].mid(1, 2), (QStringList{QStringLiteral("  0"), QString()}));
}

TEST(ItemAnalysis, HalvesLeaveTheMiddleOfAnOddCountOut) {
  // Five students: rows 1-2 are the better half, 4-5 the weaker, row 3 neither.
  //   q1: the first and the middle right;  q2: only the weaker half right;
  //   q3: weight 0, everyone right;        q4: one of each half, the middle absent.
  const AnswerMatrix m = Matrix({{90, "1010"}, {80, "0011"}, {70, "101x"}, {60, "0111"}, {50, "0110"}},
                                {1, 1, 0, 2});
  const ItemAnalysis a = Analyse(m);
  EXPECT_EQ(Figures(a, 0), (Shown{"    2", "    3", " 0,40", " 0,50", " 0,00", " 0,50"}));
  // Right only below: the weaker half's easiness shows, the power is
  // negative, and the question does not discriminate.
  EXPECT_EQ(Figures(a, 1), (Shown{"    2", "    3", " 0,40", " 0,00", " 1,00", "-1,00"}));
  EXPECT_EQ(VerdictText(a.verdicts[1]), QStringLiteral("Pytanie nie różnicuje uczniów."));
  // Weight 0: no easiness and no halves, whatever the answers.
  EXPECT_EQ(Figures(a, 2), (Shown{"    5", "    0", " 0,00", " 0,00", " 0,00", " 0,00"}));
  EXPECT_EQ(VerdictText(a.verdicts[2]), QStringLiteral("Pytanie nie może różnicować uczniów ze względu na zbyt dużą trudność."));
  EXPECT_EQ(Figures(a, 3), (Shown{"    2", "    2", " 0,50", " 0,50", " 0,50", " 0,00"}));
  EXPECT_EQ(m.weights, (QList<qint64>{10000, 10000, 0, 20000}));
  EXPECT_EQ(MatrixTexts(m)[2][4], QStringLiteral("  x"));
}

TEST(ItemAnalysis, DiscriminationNormsByTableAndFormula) {
  struct Case {
    int q;
    double low, high;
  };
  for (const Case& c : {Case{5, 0.45, 0.75}, Case{10, 0.32, 0.60}, Case{25, 0.20, 0.42}, Case{100, 0.10, 0.22},
                        Case{7, 0.3607, 0.6789}, Case{40, 0.1430, 0.3308}}) {
    const Norms n = DiscriminationNorms(c.q);
    EXPECT_EQ(std::round(n.low), std::round(c.low * 10000)) << c.q;
    EXPECT_EQ(std::round(n.high), std::round(c.high * 10000)) << c.q;
  }
  // A power exactly on a tabled norm meets it, also where the difference of
  // the two halves' easiness falls short of it in floating point
  // (0.7 − 0.25 < 0.45 there). Five questions; 2 × `half` students, question
  // 1 right for `upperRight` of the better half and `lowerRight` of the weaker.
  const auto verdict = [](int half, int upperRight, int lowerRight) {
    std::vector<Student> s;
    for (int i = 0; i < 2 * half; ++i) {
      const bool right = i < half ? i < upperRight : i - half < lowerRight;
      s.push_back({100.0 - i, right ? "10000" : "00000"});
    }
    return Analyse(Matrix(s)).verdicts[0];
  };
  EXPECT_EQ(verdict(4, 3, 0), Verdict::HighNorm);            // D = 0.75
  EXPECT_EQ(verdict(20, 14, 5), Verdict::LowNorm);           // D = 0.45
  EXPECT_EQ(verdict(20, 12, 3), Verdict::LowNorm);           // D = 0.45
  EXPECT_EQ(verdict(20, 13, 5), Verdict::NotDiscriminating); // D = 0.40
  EXPECT_EQ(verdict(20, 19, 4), Verdict::HighNorm);          // D = 0.75
  EXPECT_EQ(verdict(20, 18, 4), Verdict::LowNorm);           // D = 0.70
}

TEST(ItemAnalysis, EasinessClassesAtTheirBoundsExactly) {
  // Ten students; each question right for `right` of them.
  const auto column = [](int right) {
    std::vector<Student> s;
    for (int i = 0; i < 10; ++i) s.push_back({100.0 - i, i < right ? "1" : "0"});
    return s;
  };
  struct Case {
    int right;
    const char* question;
  };
  for (const Case& c : {Case{9, "bardzo łatwe"}, Case{7, "łatwe"}, Case{5, "umiarkowanie trudne"}, Case{2, "trudne"},
                        Case{1, "bardzo trudne"}}) {
    const ItemAnalysis a = Analyse(Matrix(column(c.right)));
    EXPECT_EQ(QuestionEasinessText(EasinessOf(a.questions[0].easiness)), QString::fromUtf8(c.question)) << c.right;
  }

  // The test's class is that of the mean of its questions' easiness; means
  // of exactly 0.9, 0.7, 0.5 and 0.2 reached by sums that floating point
  // misses.
  const auto test = [](const std::vector<const char*>& questionColumns) {
    // questionColumns[j][i]: student i's answer to question j.
    std::vector<std::string> cells(std::strlen(questionColumns.front()));
    for (const char* col : questionColumns)
      for (std::size_t i = 0; i < cells.size(); ++i) cells[i] += col[i];
    std::vector<Student> s;
    for (std::size_t i = 0; i < cells.size(); ++i) s.push_back({100.0 - static_cast<double>(i), cells[i].c_str()});
    return TestEasinessText(Analyse(Matrix(s)).testClass);
  };
  // E = 0.8, 1.0, 0.9 (mean 0.9); 0.6, 0.7, 0.8 (0.7); 0.7 three times;
  // 0.1, 0.1, 0.3, 0.3, 0.1, 0.3 (0.2); 0.4, 0.6 (0.5); 0.4, 0.5 (0.45).
  EXPECT_EQ(test({"1111111100", "1111111111", "1111111110"}), QStringLiteral("bardzo łatwy"));
  EXPECT_EQ(test({"1111110000", "1111111000", "1111111100"}), QStringLiteral("łatwy"));
  EXPECT_EQ(test({"1111111000", "1111111000", "1111111000"}), QStringLiteral("łatwy"));
  EXPECT_EQ(test({"1000000000", "1000000000", "1110000000", "1110000000", "1000000000", "1110000000"}),
            QStringLiteral("trudny"));
  EXPECT_EQ(test({"1111000000", "1111110000"}), QStringLiteral("umiarkowanie trudny"));
  EXPECT_EQ(test({"1111000000", "1111100000"}), QStringLiteral("trudny"));
  // Questions answered by different numbers of students: 1/4, 1/2 (two
  // absent answers) and 3/4, exactly 0.5.
  EXPECT_EQ(test({"1000", "10xx", "1110"}), QStringLiteral("umiarkowanie trudny"));
  EXPECT_EQ(test({"1000", "10xx", "1100"}), QStringLiteral("trudny"));
  // Six questions of E = 0.2 each are "trudne", every one of them.
  {
    std::vector<Student> s;
    for (int i = 0; i < 10; ++i) s.push_back({100.0 - i, i < 2 ? "111111" : "000000"});
    const ItemAnalysis a = Analyse(Matrix(s));
    EXPECT_EQ(a.classes[static_cast<int>(Easiness::Hard)], (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(TestEasinessText(a.testClass), QStringLiteral("trudny"));
  }
}

TEST(ItemAnalysis, TheWholeTestSummary) {
  // Five questions on levels 1, 2, 3, 4, 5 (by the fixture's cycle) and a
  // sixth on level 1; six students.
  const AnswerMatrix m = Matrix({{100, "111110"}, {90, "111110"}, {80, "111000"}, {70, "110001"}, {60, "110000"}, {50, "100000"}});
  const ItemAnalysis a = Analyse(m);
  EXPECT_EQ(a.levels[0], (QList<int>{1, 6}));
  EXPECT_EQ(a.levels[4], (QList<int>{5}));
  EXPECT_EQ(CountText(a.levels[0], 6), QStringLiteral("2/6"));
  EXPECT_EQ(JoinNumbers(a.levels[0]), QStringLiteral("1, 6"));
  // E: 1, 5/6, 1/2, 1/3, 1/3, 1/6.
  EXPECT_EQ(a.classes[static_cast<int>(Easiness::VeryEasy)], (QList<int>{1}));
  EXPECT_EQ(a.classes[static_cast<int>(Easiness::Easy)], (QList<int>{2}));
  EXPECT_EQ(a.classes[static_cast<int>(Easiness::Moderate)], (QList<int>{3}));
  EXPECT_EQ(a.classes[static_cast<int>(Easiness::Hard)], (QList<int>{4, 5}));
  EXPECT_EQ(a.classes[static_cast<int>(Easiness::VeryHard)], (QList<int>{6}));
  // Mean 19/36 ≈ 0.53.
  EXPECT_EQ(TestEasinessText(a.testClass), QStringLiteral("umiarkowanie trudny"));
  // Six questions: d_low ≈ 0.3915, d_high ≈ 0.7234 by the formula.
  //   q2: D = 1 − 2/3 = 0.33 → none; q3: 1 − 0 = 1 → high; q4, q5: 2/3 − 0 → low.
  EXPECT_EQ(a.groups[static_cast<int>(Verdict::TooEasy)], (QList<int>{1}));
  EXPECT_EQ(a.groups[static_cast<int>(Verdict::TooHard)], (QList<int>{6}));
  EXPECT_EQ(a.groups[static_cast<int>(Verdict::HighNorm)], (QList<int>{3}));
  EXPECT_EQ(a.groups[static_cast<int>(Verdict::LowNorm)], (QList<int>{4, 5}));
  EXPECT_EQ(a.groups[static_cast<int>(Verdict::NotDiscriminating)], (QList<int>{2}));
}

TEST(ItemAnalysis, PointBiserialAndKr20AsComputedByHand) {
  // Totals 3, 2, 1, 0 (the absent answer counts as not answered): mean 1.5,
  // variance 1.25; p = 3/4, 1/2, 1/4, Σpq = 10/16; KR-20 = 3/2 · (1 − 0.5).
  const ItemAnalysis a = Analyse(Matrix({{90, "111"}, {60, "110"}, {30, "100"}, {0, "00x"}}));
  ASSERT_TRUE(a.kr20.has_value());
  EXPECT_NEAR(*a.kr20, 0.75, 1e-12);
  EXPECT_EQ(a.students, 4);
  // q1: Σxy = 1.5, Σxx = 0.75, Σyy = 5 → 1.5 / √3.75; q2: 2 / √5; q3 as q1.
  ASSERT_TRUE(a.questions[0].pointBiserial && a.questions[1].pointBiserial && a.questions[2].pointBiserial);
  EXPECT_NEAR(*a.questions[0].pointBiserial, 0.774597, 1e-6);
  EXPECT_NEAR(*a.questions[1].pointBiserial, 0.894427, 1e-6);
  EXPECT_NEAR(*a.questions[2].pointBiserial, 0.774597, 1e-6);
  EXPECT_EQ(AnalysisTexts(a)[6], (QStringList{QStringLiteral("Współczynnik korelacji (punktowo-biserialny)"),
                                              QStringLiteral(" 0,77"), QStringLiteral(" 0,89"), QStringLiteral(" 0,77")}));

  // Nothing varies: no correlation and no reliability, shown as a dash.
  const ItemAnalysis same = Analyse(Matrix({{50, "10"}, {50, "10"}}));
  EXPECT_FALSE(same.kr20.has_value());
  EXPECT_FALSE(same.questions[0].pointBiserial.has_value());
  EXPECT_EQ(AnalysisTexts(same)[6][1], QStringLiteral("    -"));
  EXPECT_FALSE(Analyse(Matrix({{50, "1"}, {40, "0"}})).kr20.has_value());  // one question
}

TEST(ItemAnalysis, HistogramBandsOfTenPoints) {
  const ItemAnalysis a = Analyse(Matrix({{100, "1"}, {95, "1"}, {30, "0"}, {29.99, "0"}, {0, "0"}, {10, "0"}}));
  EXPECT_EQ(a.histogram, (std::array<int, kBands>{1, 1, 1, 1, 0, 0, 0, 0, 0, 2}));
}

TEST(AnswerMatrixRule, OneAttemptPerUserAndTheScoreOrder) {
  // User 1: attempts of 60, 80, 80, 40 (in date order); user 2: one of 80.
  // Each attempt answers the one question right exactly when its number is even.
  QList<AttemptInfo> attempts;
  QList<AttemptAnswerRow> answers;
  const auto add = [&](qint64 user, int nr, double percent) {
    AttemptInfo a;
    a.Uzytk = user;
    a.Nr = nr;
    a.Procent = percent;
    attempts << a;
    answers.append({user, nr, 7, 1, 1.0, nr % 2 == 0});
  };
  add(1, 1, 60);
  add(1, 2, 80);
  add(1, 3, 80);
  add(1, 4, 40);
  add(2, 5, 80);
  const QList<AnalysisQuestion> questions{{7, 1, QStringLiteral("P"), 1, false}};
  struct Case {
    Repeat rule;
    int taken;  // user 1's attempt
  };
  for (const Case& c : {Case{Repeat::First, 1}, Case{Repeat::Last, 4}, Case{Repeat::Best, 2}, Case{Repeat::Worst, 4}}) {
    const AnswerMatrix m = BuildMatrix(questions, attempts, answers, c.rule);
    ASSERT_EQ(m.rows.size(), 2);
    const MatrixRow& one = m.rows[0].attempt.Uzytk == 1 ? m.rows[0] : m.rows[1];
    EXPECT_EQ(one.attempt.Nr, c.taken) << static_cast<int>(c.rule);
    EXPECT_EQ(one.cells[0], c.taken % 2 == 0 ? AnswerCell::Correct : AnswerCell::Wrong);
    EXPECT_EQ(m.everyAttempt.size(), 5);
  }
  // Best: both users at 80; the later user (2) stands first.
  const AnswerMatrix best = BuildMatrix(questions, attempts, answers, Repeat::Best);
  EXPECT_EQ(best.rows[0].attempt.Uzytk, 2);
  // A question in no chosen attempt keeps weight 0 and an absent column.
  const QList<AnalysisQuestion> two{{7, 1, QStringLiteral("P"), 1, false}, {8, 2, QStringLiteral("Q"), 1, false}};
  const AnswerMatrix m = BuildMatrix(two, attempts, answers, Repeat::First);
  EXPECT_EQ(m.weights, (QList<qint64>{10000, 0}));
  EXPECT_EQ(m.rows[0].cells[1], AnswerCell::Absent);
}

class ReadingTheStore : public ResultsFixture {};

TEST_F(ReadingTheStore, TheMatrixOfATestByClassRangeAndRule) {
  EXPECT_EQ(DetailTests(tdm), (QStringList{QStringLiteral("Procenty"), QStringLiteral("Rośliny"), QStringLiteral("Ułamki")}));
  EXPECT_EQ(DetailDates(tdm, QStringLiteral("Ułamki")), (QPair<QDate, QDate>{QDate(2024, 3, 4), QDate(2024, 3, 18)}));
  EXPECT_EQ(DetailDates(tdm, QString()).first, QDate::currentDate());

  const auto names = [](const AnswerMatrix& m) {
    QStringList out;
    for (const MatrixRow& r : m.rows) out << r.attempt.Nick + u'=' + PercentText(r.attempt.Procent);
    return out;
  };
  DetailFilter f;
  f.test = QStringLiteral("Ułamki");
  AnswerMatrix m = ReadAnswerMatrix(tdm, f);
  // ala and bartek both at 50: bartek, the later user, first.
  EXPECT_EQ(names(m), (QStringList{"bartek=50,00", "ala=50,00", "celina=25,00"}));
  EXPECT_EQ(MatrixTexts(m)[0].mid(1), (QStringList{"  0", "  0", ""}));
  EXPECT_EQ(m.weights, (QList<qint64>{10000, 10000, 20000}));
  EXPECT_EQ(m.everyAttempt.size(), 5);
  f.rule = Repeat::Best;
  EXPECT_EQ(names(ReadAnswerMatrix(tdm, f)), (QStringList{"ala=100,00", "bartek=50,00", "celina=25,00"}));
  f.rule = Repeat::Worst;
  EXPECT_EQ(names(ReadAnswerMatrix(tdm, f)), (QStringList{"bartek=50,00", "celina=25,00", "ala=25,00"}));
  f.klasa = QStringLiteral("2b");
  EXPECT_EQ(names(ReadAnswerMatrix(tdm, f)), (QStringList{"celina=25,00"}));
  f.klasa.clear();
  f.rule = Repeat::First;
  f.from = QDate(2024, 3, 11);
  f.to = QDate(2024, 3, 11);
  m = ReadAnswerMatrix(tdm, f);
  EXPECT_EQ(names(m), (QStringList{"ala=100,00"}));
  EXPECT_EQ(m.everyAttempt, (QList<QPair<int, qint64>>{{attempts[8].nr, userIds["ala"]}}));
}
