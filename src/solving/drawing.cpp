/*
 * Builds the question list in two steps: LoadDrawTests reads the questions and rules of the named
 * tests, then the drawing functions work on that copy without touching the store. DrawQuestions
 * takes whole tests or draws by rules; the latter appends with DrawLevel and mixes each finished
 * block with ShuffleBlock. A drawn question refers to its test by index, so the vector of tests
 * must keep its order while the list is in use.
 */
#include "solving/drawing.h"

#include <utility>

#include "base/variabs.h"
#include "store/tdm.h"

namespace orbik {

// A level outside the vector counts 0, which also covers a test that was not found, whose rules
// stay empty.
int DrawTest::RuleCount(int level) const {
  const int i = level - kFirstLevel;
  return i >= 0 && i < static_cast<int>(rules.size()) ? rules[static_cast<std::size_t>(i)] : 0;
}

std::vector<DrawTest> LoadDrawTests(Tdm& tdm, const QStringList& names) {
  std::vector<DrawTest> tests;
  tests.reserve(static_cast<std::size_t>(names.size()));
  for (const QString& name : names) {
    DrawTest t;
    t.name = name;
    t.id = tdm.tests().GetTestId(name);
    // An unknown name still gets its entry, so that index i of the result matches names[i].
    if (t.id != 0) {
      t.questions = tdm.questions().ListQuestionNumbers(t.id);
      // Levels without a rule row keep this 0 and draw nothing.
      t.rules.assign(kLastLevel - kFirstLevel + 1, 0);
      for (const RuleRow& r : tdm.questions().GetRules(name))
        if (r.Poziom >= kFirstLevel && r.Poziom <= kLastLevel)
          t.rules[static_cast<std::size_t>(r.Poziom - kFirstLevel)] = r.Ilosc;
    }
    tests.push_back(std::move(t));
  }
  return tests;
}

QStringList TickedTests(const TO_Variabs& variabs) {
  QStringList names;
  for (const TO_Variabs::Entry& e : variabs.NTest)
    if (e.checked) names << e.name;
  return names;
}

namespace {

DrawnQuestion Drawn(const PoolQuestion& q, int test) { return {q.ID_Pytania, test, q.Nr, q.Poziom}; }

// Level 0 takes the questions of every level.
void AppendWhole(const std::vector<DrawTest>& tests, int test, int level, DrawnList& list) {
  for (const PoolQuestion& q : tests[static_cast<std::size_t>(test)].questions)
    if (level == 0 || q.Poziom == level) list.push_back(Drawn(q, test));
}

}  // namespace

DrawnList DrawWholeTests(const std::vector<DrawTest>& tests, bool byTests) {
  DrawnList list;
  const int n = static_cast<int>(tests.size());
  if (byTests) {
    // This branch also includes questions whose level lies outside 1..5; the level-by-level branch
    // leaves them out.
    for (int t = 0; t < n; ++t) AppendWhole(tests, t, 0, list);
  } else {
    for (int level = kFirstLevel; level <= kLastLevel; ++level)
      for (int t = 0; t < n; ++t) AppendWhole(tests, t, level, list);
  }
  return list;
}

void DrawLevel(const std::vector<DrawTest>& tests, int test, int level, DrawnList& list, Random& rng) {
  const DrawTest& t = tests[static_cast<std::size_t>(test)];
  const int wanted = t.RuleCount(level);
  if (wanted <= 0) return;
  std::vector<PoolQuestion> pool;
  for (const PoolQuestion& q : t.questions)
    if (q.Poziom == level) pool.push_back(q);
  const int c = static_cast<int>(pool.size());
  // An empty pool makes n 0, so RandomInt is never asked for a number from 0 to -1.
  const int n = std::min(wanted, c);
  // Each pick is uniform among the entries not yet drawn; the drawn ones are
  // kept at the front, so every ordered choice of n is equally likely.
  for (int i = 0; i < n; ++i) {
    // With 5 in the pool and 3 wanted, j comes from 0..4, then 1..4, then 2..4; starting at i
    // keeps a drawn question from coming up again.
    const int j = RandomInt(rng, i, c - 1);
    std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
    list.push_back(Drawn(pool[static_cast<std::size_t>(i)], test));
  }
}

void ShuffleBlock(DrawnList& list, std::size_t from, std::size_t to, Random& rng) {
  if (to > list.size()) to = list.size();
  // Written as i + 1 < to because to - 1 would wrap around when to is 0. A block of one needs no
  // swap.
  for (std::size_t i = from; i + 1 < to; ++i) {
    const std::size_t j = static_cast<std::size_t>(RandomInt(rng, static_cast<int>(i), static_cast<int>(to - 1)));
    std::swap(list[i], list[j]);
  }
}

DrawnList DrawByRules(const std::vector<DrawTest>& tests, bool byTests, Random& rng) {
  DrawnList list;
  const int n = static_cast<int>(tests.size());
  if (byTests) {
    for (int t = 0; t < n; ++t) {
      const std::size_t start = list.size();
      for (int level = kFirstLevel; level <= kLastLevel; ++level) DrawLevel(tests, t, level, list, rng);
      // DrawLevel was called level after level, so without this shuffle the test's questions would
      // come in rising level.
      ShuffleBlock(list, start, list.size(), rng);
    }
  } else {
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
      const std::size_t start = list.size();
      for (int t = 0; t < n; ++t) DrawLevel(tests, t, level, list, rng);
      // Here the block is one level across all tests, so the shuffle mixes the tests and the
      // levels still rise.
      ShuffleBlock(list, start, list.size(), rng);
    }
  }
  return list;
}

DrawnList DrawQuestions(const std::vector<DrawTest>& tests, bool byRules, bool byTests, Random& rng) {
  return byRules ? DrawByRules(tests, byTests, rng) : DrawWholeTests(tests, byTests);
}

AnswerOrder StoredAnswerOrder(int answers) {
  AnswerOrder order;
  for (int i = 1; i <= answers; ++i) order.push_back(i);
  return order;
}

AnswerOrder RandomAnswerOrder(int answers, Random& rng) {
  AnswerOrder order = StoredAnswerOrder(answers);
  // The last place is settled by the earlier swaps; with 0 or 1 answers the loop does not run.
  for (int i = 0; i + 1 < answers; ++i)
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(RandomInt(rng, i, answers - 1))]);
  return order;
}

std::vector<AnswerOrder> ShuffleAnswerOrder(const std::vector<int>& answerCounts, Random& rng) {
  std::vector<AnswerOrder> orders;
  orders.reserve(answerCounts.size());
  // Orders line up with answerCounts by index, and a count of 0 leaves an empty order in its
  // place.
  for (int k : answerCounts) orders.push_back(RandomAnswerOrder(k, rng));
  return orders;
}

}  // namespace orbik
