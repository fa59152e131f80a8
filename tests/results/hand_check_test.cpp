// Every figure of the results lists and the item analysis worked out by hand
// from the school's own table of answers and weights, and compared with
// what the program computes from the store.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "results/analysis.h"
#include "results/views.h"
#include "support/core/school_fixture.h"
#include "text/collation.h"

namespace orbik::test {
namespace {

using results::Repeat;

// Works out the expected figures from the fixture's plain tables of students, tests and attempts,
// without calling the results code, so that an error there can't appear on both sides of a
// comparison. AttemptsOf orders one student's attempts at one test, Taken picks one of them,
// Percent gives its value and HighestFirst the order of the list. The pointers these helpers hand
// out point into attempts, which must not change while they are in use.
class HandCheck : public SchoolFixture {
 protected:
  // The percent of an attempt: the weights answered right over the weights
  // of the questions put.
  double Percent(const Attempt& a) const {
    // A question marked '-' adds to neither sum. Answers "10-" with weights 1, 2, 5 give 100 * 1 /
    // 3 = 33.33. When no weight was put at all the result is 0, which avoids dividing by zero.
    double all = 0, right = 0;
    for (int q = 0; q < a.answers.size(); ++q) {
      if (a.answers[q] == u'-') continue;
      all += tests[a.test].weights[q];
      if (a.answers[q] == u'1') right += tests[a.test].weights[q];
    }
    return all > 0 ? 100.0 * right / all : 0.0;
  }
  // "Szkolne": the grade of the highest threshold the percent reaches.
  static QString Grade(double percent) {
    // The order matters: the loop returns at the first threshold reached, so they must run from
    // the highest down. Each bound belongs to the better grade: 70 gives 4, 69.99 gives 3, and
    // anything under 30 falls through to 1.
    const std::pair<double, const char*> thresholds[] = {{90, "5"}, {70, "4"}, {50, "3"}, {30, "2"}};
    for (const auto& [from, grade] : thresholds)
      if (percent >= from) return QString::fromLatin1(grade);
    return QStringLiteral("1");
  }
  // Both end days count as inside the range.
  bool InRange(const Attempt& a, const QDate& from, const QDate& to) const { return a.date >= from && a.date <= to; }
  // The attempts of a student at a test within the range, by date, then number.
  std::vector<const Attempt*> AttemptsOf(int student, int test, const QDate& from, const QDate& to,
                                         bool wholeTestOnly) const {
    std::vector<const Attempt*> out;
    for (const Attempt& a : attempts)
      if (a.student == student && a.test == test && InRange(a, from, to) && (a.wholeTest || !wholeTestOnly))
        out.push_back(&a);
    // The date leads and the number only settles equal dates, because a later number can carry an
    // earlier date. Taken relies on this order for the first, the last and the earliest of equals.
    std::sort(out.begin(), out.end(),
              [](const Attempt* x, const Attempt* y) { return std::pair(x->date, x->nr) < std::pair(y->date, y->nr); });
    return out;
  }
  // The one attempt a rule takes: the first, the last, or the best or worst
  // with the earliest of equal values.
  const Attempt* Taken(const std::vector<const Attempt*>& own, Repeat rule) const {
    // A student without a fitting attempt gives a null pointer, which callers must rule out before
    // using the result.
    if (own.empty()) return nullptr;
    if (rule == Repeat::First) return own.front();
    if (rule == Repeat::Last) return own.back();
    // Handles only rules that take one attempt; All and Mean are worked out by the class list test
    // itself and must not be passed here.
    const Attempt* taken = own.front();
    for (const Attempt* a : own) {
      // The strict comparison keeps the earlier attempt on a tie: with 70, 50, 70 the first 70
      // stays. Using >= would take the last one.
      if (rule == Repeat::Best && Percent(*a) > Percent(*taken)) taken = a;
      if (rule == Repeat::Worst && Percent(*a) < Percent(*taken)) taken = a;
    }
    return taken;
  }
  // Indexes of `keys` highest first; of equal keys the later one first.
  static std::vector<size_t> HighestFirst(const std::vector<double>& keys) {
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The index breaks ties, so no two entries compare equal and an unstable sort still gives one
    // fixed order. Keys 50, 80, 50 give 1, 2, 0.
    std::sort(order.begin(), order.end(), [&keys](size_t x, size_t y) {
      return keys[x] != keys[y] ? keys[x] > keys[y] : x > y;
    });
    return order;
  }
  // Returns the position in tests, which is also the number an attempt stores as its test, or -1
  // for an unknown name.
  int TestIndex(const QString& name) const {
    for (size_t t = 0; t < tests.size(); ++t)
      if (tests[t].name == name) return static_cast<int>(t);
    return -1;
  }

  const QDate from = QDate(2025, 3, 1), to = QDate(2025, 4, 30);
};

// Guards the other tests against passing for lack of material: each count below stands for a
// special case that the fixture's data must contain.
TEST_F(HandCheck, TheSchoolIsWhatTheChecksNeed) {
  // Thirty students in two classes, every test solved, some attempts
  // repeated, drawn by the rules, dated before an earlier number, or on the
  // day of another of the same student's.
  std::set<QString> classes;
  for (const Student& s : students) classes.insert(s.klasa);
  EXPECT_EQ(classes, (std::set<QString>{"3a", "3b"}));
  int byRules = 0, leftOut = 0, earlierDateLaterNumber = 0, sameDay = 0;
  for (const Attempt& a : attempts) {
    // Counts attempts not taken as a whole test; the next count is of attempts with at least one
    // question not put.
    byRules += !a.wholeTest;
    leftOut += a.answers.contains(u'-');
    // Requiring a.nr < b.nr visits each pair once and keeps an attempt from being paired with
    // itself.
    for (const Attempt& b : attempts)
      if (a.student == b.student && a.test == b.test && a.nr < b.nr) {
        earlierDateLaterNumber += b.date < a.date;
        sameDay += b.date == a.date;
      }
  }
  // More attempts drawn by rules than attempts with gaps means that at least one drawn attempt
  // still put every question. Whether an attempt was a whole test therefore can't be told from its
  // answers alone.
  EXPECT_GT(byRules, leftOut);
  EXPECT_GT(leftOut, 0);
  EXPECT_GT(earlierDateLaterNumber, 0);
  EXPECT_GT(sameDay, 0);
  std::set<double> percents;
  for (const Attempt& a : attempts) percents.insert(Percent(a));
  // The set is sorted, so its ends are the lowest and highest percent. Both extremes of the scale
  // must occur exactly.
  EXPECT_EQ(*percents.begin(), 0);
  EXPECT_EQ(*percents.rbegin(), 100);
}

TEST_F(HandCheck, TheTestList) {
  const int t = TestIndex(QStringLiteral("Chemia"));
  // Everyone, and one class in a week whose first and last days are attempt days.
  const QDate weekFrom(2025, 3, 6), weekTo(2025, 3, 13);
  struct Case {
    QString klasa;
    QDate from, to;
  } cases[] = {{QString(), from, to}, {QStringLiteral("3b"), weekFrom, weekTo}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.klasa.toStdString());
    // By date, then number.
    std::vector<const Attempt*> expected;
    for (const Attempt& a : attempts)
      if (a.test == t && InRange(a, c.from, c.to) && (c.klasa.isEmpty() || students[a.student].klasa == c.klasa))
        expected.push_back(&a);
    std::sort(expected.begin(), expected.end(),
              [](const Attempt* x, const Attempt* y) { return std::pair(x->date, x->nr) < std::pair(y->date, y->nr); });
    // Stops the test if the selection is too small to say anything about order.
    ASSERT_GT(expected.size(), 3u);
    if (!c.klasa.isEmpty()) {
      // With attempts on both end days, a query that left out either bound would return too few
      // lines and fail.
      for (const QDate& end : {c.from, c.to})
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const Attempt* a) { return a->date == end; }));
    }

    results::TestChoice choice{tests[t].name, tests[t].kind, c.klasa, c.from, c.to, results::TestSort::Date};
    const QList<results::AttemptLine> byDate = results::TestLines(tdm, choice);
    // The sizes must agree before the loop, which indexes both lists with the same position.
    ASSERT_EQ(byDate.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      const Attempt& a = *expected[i];
      const results::AttemptLine& l = byDate[static_cast<qsizetype>(i)];
      EXPECT_EQ(l.attempt.Nr, a.nr) << i;
      EXPECT_EQ(l.attempt.Uzytk, students[a.student].id) << i;
      EXPECT_EQ(l.attempt.DisplayName(), students[a.student].DisplayName()) << i;
      EXPECT_EQ(l.attempt.Klasa, students[a.student].klasa) << i;
      EXPECT_EQ(l.attempt.Data, a.date) << i;
      // Attempts drawn by rules belong in this list too; TR only tells them apart.
      EXPECT_EQ(l.attempt.TR, a.wholeTest) << i;
      EXPECT_DOUBLE_EQ(l.result, Percent(a)) << i;
      EXPECT_EQ(results::PercentText(l.result), results::PercentText(Percent(a))) << i;
      EXPECT_EQ(l.grade, Grade(Percent(a))) << i;
    }

    // "Wynik": from the order by name (then date and number), the highest
    // first, of equal ones the later.
    std::vector<const Attempt*> byName = expected;
    // The sort must be stable: expected is already in date and number order, and that order has to
    // survive among attempts of the same name.
    std::stable_sort(byName.begin(), byName.end(), [this](const Attempt* x, const Attempt* y) {
      return PolishCompare(students[x->student].DisplayName(), students[y->student].DisplayName()) < 0;
    });
    std::vector<double> keys;
    for (const Attempt* a : byName) keys.push_back(Percent(*a));
    choice.sort = results::TestSort::Result;
    const QList<results::AttemptLine> byResult = results::TestLines(tdm, choice);
    ASSERT_EQ(byResult.size(), static_cast<qsizetype>(expected.size()));
    // HighestFirst turns the name order round among equal results. If A and B both have 50, B is
    // listed before A, and of two equal attempts by one student the later comes first.
    const std::vector<size_t> order = HighestFirst(keys);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(byResult[static_cast<qsizetype>(i)].attempt.Nr, byName[order[i]]->nr) << i;
  }
}

// Runs each class through both settings of withRules and all six rules, building the expected
// totals per test from the attempts and comparing them line by line with ClassLines.
TEST_F(HandCheck, TheClassListUnderEveryRuleForRepeatedAttempts) {
  for (const QString& klasa : {QStringLiteral("3a"), QStringLiteral("3b")})
    for (bool withRules : {false, true})
      for (Repeat rule : {Repeat::All, Repeat::First, Repeat::Last, Repeat::Best, Repeat::Worst, Repeat::Mean}) {
        SCOPED_TRACE(QStringLiteral("%1 rules %2 rule %3").arg(klasa).arg(withRules).arg(static_cast<int>(rule)).toStdString());
        struct Totals {
          int count = 0;
          double sum = 0, max = 0, min = 0;
        };
        std::map<QString, Totals> expected;  // by test name; names sort the same in Polish order here
        for (size_t t = 0; t < tests.size(); ++t)
          for (size_t s = 0; s < students.size(); ++s) {
            if (students[s].klasa != klasa) continue;
            // The last argument is the opposite of withRules: leaving out attempts drawn by rules
            // means asking for whole tests only.
            const auto own = AttemptsOf(static_cast<int>(s), static_cast<int>(t), from, to, !withRules);
            if (own.empty()) continue;
            std::vector<double> values;
            if (rule == Repeat::All) {
              for (const Attempt* a : own) values.push_back(Percent(*a));
            } else if (rule == Repeat::Mean) {
              // A student's attempts are averaged first and count as one value. Results 40 and 60
              // add a single 50, so someone with many attempts weighs no more in the class mean
              // than someone with one.
              double sum = 0;
              for (const Attempt* a : own) sum += Percent(*a);
              values.push_back(sum / static_cast<double>(own.size()));
            } else {
              values.push_back(Percent(*Taken(own, rule)));
            }
            // The entry is created only once a student has an attempt, so a test nobody in the
            // class took has no expected line.
            Totals& e = expected[tests[t].name];
            for (double v : values) {
              // The first value replaces the initial 0, which would otherwise remain the minimum.
              // The maximum can start from 0 because no percent is negative.
              e.min = e.count == 0 ? v : std::min(e.min, v);
              e.max = std::max(e.max, v);
              e.sum += v;
              ++e.count;
            }
          }
        const QList<results::ClassLine> lines =
            results::ClassLines(tdm, {klasa, from, to, withRules, rule, results::ClassSort::Test});
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size()));
        // The map and the lines are walked side by side, so this also checks that ClassSort::Test
        // orders the lines by name.
        auto e = expected.begin();
        for (const results::ClassLine& l : lines) {
          EXPECT_EQ(l.test, e->first);
          // Under All this is the number of attempts; under the other rules it is the number of
          // students who have one.
          EXPECT_EQ(l.count, e->second.count) << l.test.toStdString();
          EXPECT_NEAR(l.max, e->second.max, 1e-9) << l.test.toStdString();
          EXPECT_NEAR(l.min, e->second.min, 1e-9) << l.test.toStdString();
          // A tolerance is needed because the values may be summed in a different order, which
          // changes the last bits.
          EXPECT_NEAR(l.mean, e->second.sum / e->second.count, 1e-9) << l.test.toStdString();
          ++e;
        }
      }
}

TEST_F(HandCheck, TheStudentList) {
  // The student with the most attempts.
  int student = 0;
  size_t most = 0;
  for (int s = 0; s < kSchoolStudents; ++s) {
    size_t n = 0;
    for (const Attempt& a : attempts) n += a.student == s;
    // The strict comparison settles on the first student when several share the highest number of
    // attempts.
    if (n > most) {
      most = n;
      student = s;
    }
  }
  ASSERT_GE(most, 5u);
  // By test name, then date and number.
  std::vector<const Attempt*> own;
  // No date filter is applied here, so the size check below also needs all of this student's
  // attempts to lie between from and to.
  for (const Attempt& a : attempts)
    if (a.student == student) own.push_back(&a);
  // This is the base order whose positions decide ties. Once HighestFirst has run, equal results
  // appear with the later test name first, then the later date and number.
  std::sort(own.begin(), own.end(), [this](const Attempt* x, const Attempt* y) {
    return std::tuple(tests[x->test].name, x->date, x->nr) < std::tuple(tests[y->test].name, y->date, y->nr);
  });
  std::vector<double> keys;
  for (const Attempt* a : own) keys.push_back(Percent(*a));
  const std::vector<size_t> order = HighestFirst(keys);

  const QList<results::AttemptLine> lines =
      results::StudentLines(tdm, {students[student].id, from, to, results::StudentSort::Result});
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(own.size()));
  for (size_t i = 0; i < order.size(); ++i) {
    const Attempt& a = *own[order[i]];
    const results::AttemptLine& l = lines[static_cast<qsizetype>(i)];
    EXPECT_EQ(l.attempt.Nr, a.nr) << i;
    EXPECT_EQ(l.attempt.Test, tests[a.test].name) << i;
    EXPECT_EQ(l.attempt.Data, a.date) << i;
    EXPECT_EQ(l.attempt.TR, a.wholeTest) << i;
    EXPECT_DOUBLE_EQ(l.result, Percent(a)) << i;
    EXPECT_EQ(l.grade, Grade(Percent(a))) << i;
  }
}

// Rebuilds the matrix and each figure of the analysis by hand for four choices of test, class and
// rule, covering First, Last, Best and Worst. The row order is checked first, because the halves
// are cut from it.
TEST_F(HandCheck, TheItemAnalysis) {
  for (const auto& [testName, klasa, rule] :
       {std::tuple{"Algebra", "", Repeat::First}, {"Algebra", "3b", Repeat::Best}, {"Biologia", "", Repeat::Worst},
        {"Chemia", "3a", Repeat::Last}}) {
    SCOPED_TRACE(std::string(testName) + " " + klasa + " " + std::to_string(static_cast<int>(rule)));
    const int t = TestIndex(QString::fromUtf8(testName));
    const SchoolTest& test = tests[t];
    const int questions = static_cast<int>(test.weights.size());

    // The population by identifier, one whole-test attempt each, then the
    // highest percent first, of equal ones the later student.
    std::vector<const Attempt*> chosen;
    for (int s = 0; s < kSchoolStudents; ++s) {
      // An empty class string means the whole school, so the filter is skipped.
      if (*klasa && students[s].klasa != QString::fromUtf8(klasa)) continue;
      // Attempts drawn by rules are left out here, and a student with no whole-test attempt gets
      // no row.
      if (const Attempt* a = Taken(AttemptsOf(s, t, from, to, true), rule)) chosen.push_back(a);
    }
    std::vector<double> keys;
    for (const Attempt* a : chosen) keys.push_back(Percent(*a));
    std::vector<const Attempt*> rows;
    for (size_t i : HighestFirst(keys)) rows.push_back(chosen[i]);
    const int n = static_cast<int>(rows.size());
    // At least five rows leave two or more students in each half.
    ASSERT_GE(n, 5);

    const results::AnswerMatrix matrix =
        results::ReadAnswerMatrix(tdm, {test.name, QString::fromUtf8(klasa), from, to, rule});
    ASSERT_EQ(matrix.rows.size(), n);
    for (int r = 0; r < n; ++r) {
      EXPECT_EQ(matrix.rows[r].attempt.Uzytk, students[rows[r]->student].id) << r;
      EXPECT_EQ(matrix.rows[r].attempt.Nr, rows[r]->nr) << r;
      for (int q = 0; q < questions; ++q) {
        const QChar mark = rows[r]->answers[q];
        // Any mark other than 1 or 0 means the question was not put, which is kept apart from a
        // wrong answer.
        EXPECT_EQ(matrix.rows[r].cells[q], mark == u'1'   ? results::AnswerCell::Correct
                                           : mark == u'0' ? results::AnswerCell::Wrong
                                                          : results::AnswerCell::Absent)
            << r << "/" << q;
      }
    }

    const results::ItemAnalysis analysis = results::Analyse(matrix);
    ASSERT_EQ(analysis.questions.size(), questions);
    // Five questions have tabled norms that differ from the formula, which would give about 0.43
    // and 0.78. Other tabled lengths differ as well: for ten questions the table has 0.32 and the
    // formula about 0.30. A school test of such a length would need its own case here.
    const double low = questions == 5 ? 0.45 : 1.0138 * std::pow(questions, -0.531);
    const double high = questions == 5 ? 0.75 : 1.5149 * std::pow(questions, -0.4125);
    // Integer division drops the middle row of an odd count: with n = 5, h is 2, so rows 0 and 1
    // are the upper half, rows 3 and 4 the lower, and row 2 is in neither.
    const int h = n / 2;
    double easinessSum = 0;
    for (int q = 0; q < questions; ++q) {
      const double w = test.weights[q];
      int right = 0, wrong = 0;
      double upper = 0, lower = 0;
      for (int r = 0; r < n; ++r) {
        const QChar mark = rows[r]->answers[q];
        right += mark == u'1';
        wrong += mark == u'0';
        if (mark == u'1' && r < h) upper += w;
        if (mark == u'1' && r >= n - h) lower += w;  // the middle row of an odd count in neither half
      }
      // Only students who were put the question count in the divisor. The weight cancels out
      // unless it is 0, when the easiness is 0 whatever the answers.
      const double e = (right + wrong) * w > 0 ? right * w / ((right + wrong) * w) : 0;
      // Unlike the easiness above, a half is divided by its full size, so an absent answer counts
      // as not right. With h = 2, one right and one absent give 0.5.
      const double eu = h * w > 0 ? upper / (h * w) : 0;
      const double el = h * w > 0 ? lower / (h * w) : 0;
      easinessSum += e;
      const results::QuestionFigures& f = analysis.questions[q];
      EXPECT_EQ(f.correct, right) << q;
      EXPECT_EQ(f.wrong, wrong) << q;
      EXPECT_NEAR(f.easiness.Value(), e, 1e-12) << q;
      EXPECT_NEAR(f.upper.Value(), eu, 1e-12) << q;
      EXPECT_NEAR(f.lower.Value(), el, 1e-12) << q;
      EXPECT_NEAR(f.power.Value(), eu - el, 1e-12) << q;
      // Easiness is tested before power, so a question that is too easy or too hard gets that
      // verdict whatever its halves show. With e = 0.5, eu = 1 and el = 0 the power is 1, which
      // reaches the high norm.
      const results::Verdict verdict = e >= 0.9       ? results::Verdict::TooEasy
                                       : e < 0.2      ? results::Verdict::TooHard
                                       : eu - el < low ? results::Verdict::NotDiscriminating
                                       : eu - el < high ? results::Verdict::LowNorm
                                                        : results::Verdict::HighNorm;
      EXPECT_EQ(analysis.verdicts[q], verdict) << q << ": E " << e << " D " << eu - el;
    }
    // Every question counts equally here, whatever its weight. Lower bounds are inclusive: a mean
    // of exactly 0.5 is Moderate.
    const double mean = easinessSum / questions;
    const results::Easiness testClass = mean >= 0.9   ? results::Easiness::VeryEasy
                                        : mean >= 0.7 ? results::Easiness::Easy
                                        : mean >= 0.5 ? results::Easiness::Moderate
                                        : mean >= 0.2 ? results::Easiness::Hard
                                                      : results::Easiness::VeryHard;
    EXPECT_EQ(analysis.testClass, testClass) << mean;
  }
}

}  // namespace
}  // namespace orbik::test
