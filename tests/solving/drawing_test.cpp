// The drawing of the questions and of the answer order.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <map>
#include <set>

#include "base/variabs.h"
#include "solving/drawing.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// A test whose question i (1-based) has `Nr` i, identifier base + i and the
// level given.
DrawTest Pool(const QString& name, qint64 base, const std::vector<int>& levels, std::vector<int> rules = {}) {
  // The base doubles as the test's identifier. Pools used together need bases far enough apart to
  // keep question ids distinct: base 100 with six questions takes 101 to 106.
  DrawTest t;
  t.name = name;
  t.id = base;
  for (std::size_t i = 0; i < levels.size(); ++i)
    t.questions.push_back({base + static_cast<qint64>(i) + 1, static_cast<int>(i) + 1, levels[i]});
  // The first entry is the count for level 1. A short list leaves the higher levels without a
  // rule, as {2, 5} does for level 3.
  t.rules = std::move(rules);
  return t;
}

std::vector<qint64> Ids(const DrawnList& list) {
  std::vector<qint64> ids;
  for (const DrawnQuestion& q : list) ids.push_back(q.id);
  return ids;
}

// Only the tests that load from a store use this fixture; the others build their pools in memory.
class Drawing : public StoreFixture {};

}  // namespace

TEST_F(Drawing, WholeTestsComeInStoredOrderByTestsOrByLevel) {
  // Stored out of order, so that `Nr` order is what the drawing must follow.
  const qint64 a = AddTest(QStringLiteral("Alfa"));
  const qint64 b = AddTest(QStringLiteral("Beta"));
  // The last argument is the level: Alfa gets 1, 2, 2 for `Nr` 1 to 3, and Beta gets 3, 1 for `Nr`
  // 1 and 2.
  const qint64 a3 = AddQuestion(a, 3, {QStringLiteral("x")}, 1, 2);
  const qint64 a1 = AddQuestion(a, 1, {QStringLiteral("x")}, 1, 1);
  const qint64 a2 = AddQuestion(a, 2, {QStringLiteral("x")}, 1, 2);
  const qint64 b2 = AddQuestion(b, 2, {QStringLiteral("x")}, 1, 1);
  const qint64 b1 = AddQuestion(b, 1, {QStringLiteral("x")}, 1, 3);
  TO_Variabs v;
  // Beta stands here both unticked and ticked, and must come out once, after Alfa.
  v.NTest = {{QStringLiteral("Beta"), false}, {QStringLiteral("Alfa"), true}, {QStringLiteral("Beta"), true}};
  const QStringList ticked = TickedTests(v);
  ASSERT_EQ(ticked, (QStringList{"Alfa", "Beta"}));
  const std::vector<DrawTest> tests = LoadDrawTests(tdm, ticked);

  const struct {
    const char* name;
    bool byTests;
    std::vector<qint64> expected;
  } cases[] = {
      {"by tests", true, {a1, a2, a3, b1, b2}},
      {"by level", false, {a1, b2, a2, a3, b1}},
  };
  for (const auto& c : cases) {
    // Whole tests leave nothing to chance, so different seeds must give the same list. By level,
    // a1 and b2 (level 1) come first, then a2 and a3 (level 2), then b1 (level 3); within a level
    // the order is by test, then by `Nr`.
    for (unsigned seed : {1u, 2u, 3u}) {
      Random rng(seed);
      const DrawnList list = DrawQuestions(tests, false, c.byTests, rng);
      EXPECT_EQ(Ids(list), c.expected) << c.name;
    }
  }
  const DrawnList list = DrawWholeTests(tests, true);
  // The fields are id, position of the test in the list, `Nr` and level. The last question is
  // therefore {b2, 1, 2, 1}: Beta is at position 1, and b2 has `Nr` 2 there.
  EXPECT_EQ(list.front(), (DrawnQuestion{a1, 0, 1, 1}));
  EXPECT_EQ(list.back(), (DrawnQuestion{b2, 1, 2, 1}));
}

TEST_F(Drawing, RulesAreReadPerLevelAndAnUnknownTestHasNothing) {
  const qint64 a = AddTest(QStringLiteral("Alfa"));
  // Questions 1 and 2 are of level 1, questions 3 and 4 of level 4.
  for (int nr = 1; nr <= 4; ++nr) AddQuestion(a, nr, {QStringLiteral("x")}, 1, nr <= 2 ? 1 : 4);
  ASSERT_TRUE(tdm.questions().InsertRule(a, 1, 1));
  // The count comes before the level: 9 questions of level 4, more than the two there are.
  ASSERT_TRUE(tdm.questions().InsertRule(a, 9, 4));
  const std::vector<DrawTest> tests = LoadDrawTests(tdm, {QStringLiteral("Alfa"), QStringLiteral("Brak")});
  // The unknown test keeps its place as an empty entry, so positions still match the list of
  // names.
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_EQ(tests[0].RuleCount(1), 1);
  EXPECT_EQ(tests[0].RuleCount(2), 0);
  EXPECT_EQ(tests[0].RuleCount(4), 9);
  // A level without a rule reads as 0, as level 2 does above.
  EXPECT_EQ(tests[0].RuleCount(6), 0);
  EXPECT_TRUE(tests[1].questions.empty());
  Random rng(7);
  const DrawnList list = DrawByRules(tests, true, rng);
  ASSERT_EQ(list.size(), 3u);  // one of level 1, both of level 4 (9 asked)
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const DrawnQuestion& q) { return q.level == 4; }), 2);
}

// Test 0: levels 1,1,1,2,2,3 with rules 2 of level 1, 5 of level 2, none of
// level 3. Test 1: levels 1,2,2,2,5 with rules 1, 2, -, -, 1.
TEST(DrawByRules, CountsDistinctnessLevelsAndBlocks) {
  const std::vector<DrawTest> tests = {Pool(QStringLiteral("A"), 100, {1, 1, 1, 2, 2, 3}, {2, 5}),
                                       Pool(QStringLiteral("B"), 200, {1, 2, 2, 2, 5}, {1, 2, 0, 0, 1})};
  // Keys are {test, level}. The rule of 5 for level 2 of test 0 is cut to the 2 questions it has,
  // so the total is 2 + 2 + 1 + 2 + 1 = 8.
  const std::map<std::pair<int, int>, int> wanted = {{{0, 1}, 2}, {{0, 2}, 2}, {{1, 1}, 1}, {{1, 2}, 2}, {{1, 5}, 1}};
  for (bool byTests : {true, false}) {
    for (unsigned seed = 0; seed < 50; ++seed) {
      Random rng(seed);
      const DrawnList list = DrawByRules(tests, byTests, rng);
      ASSERT_EQ(list.size(), 8u);
      std::map<std::pair<int, int>, int> got;
      std::set<qint64> ids;
      for (const DrawnQuestion& q : list) {
        // Pool numbers its questions from 1 in order, so nr - 1 leads back to the source question.
        const PoolQuestion& from = tests[static_cast<std::size_t>(q.test)].questions[static_cast<std::size_t>(q.nr - 1)];
        EXPECT_EQ(from.ID_Pytania, q.id);  // a question of its test, with its own level
        EXPECT_EQ(from.Poziom, q.level);
        ++got[{q.test, q.level}];
        ids.insert(q.id);
      }
      // Comparing whole maps also catches a pair that should not be there, such as {0, 3}.
      EXPECT_EQ(got, wanted);
      // A question drawn twice would make the set smaller than the list.
      EXPECT_EQ(ids.size(), list.size());
      // By tests: test 0's block, then test 1's. By level: level order.
      for (std::size_t i = 1; i < list.size(); ++i) {
        if (byTests)
          EXPECT_LE(list[i - 1].test, list[i].test);
        else
          EXPECT_LE(list[i - 1].level, list[i].level);
      }
    }
  }
}

TEST(DrawByRules, EveryChoiceAndOrderIsReached) {
  // Level 1 of test A holds 4 questions and its rule asks for 2; with both
  // tests by level the level-1 block mixes A's two and B's one.
  const std::vector<DrawTest> tests = {Pool(QStringLiteral("A"), 0, {1, 1, 1, 1}, {2}),
                                       Pool(QStringLiteral("B"), 10, {1}, {1})};
  std::map<std::set<qint64>, int> subsets;
  std::map<std::size_t, int> placeOfB;
  constexpr int kRuns = 3000;
  for (int seed = 0; seed < kRuns; ++seed) {
    // Each run has its own fixed seed, so the counts are the same every time the test runs.
    Random rng(static_cast<unsigned>(seed));
    const DrawnList list = DrawByRules(tests, false, rng);
    ASSERT_EQ(list.size(), 3u);
    // A set, because only which two questions were taken matters here, not their order.
    std::set<qint64> fromA;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].test == 1) ++placeOfB[i];
      else fromA.insert(list[i].id);
    }
    ++subsets[fromA];
  }
  ASSERT_EQ(subsets.size(), 6u);  // C(4, 2)
  // 3000 runs over 6 pairs give about 500 each, and 125 either way is allowed.
  for (const auto& [subset, n] : subsets) EXPECT_NEAR(n, kRuns / 6, kRuns / 6 / 4);
  ASSERT_EQ(placeOfB.size(), 3u);
  // B's question can stand in 3 places, about 1000 times each, give or take 250. Were the block
  // not mixed across tests, it would keep to fewer places.
  for (const auto& [place, n] : placeOfB) EXPECT_NEAR(n, kRuns / 3, kRuns / 3 / 4) << place;
}

TEST(DrawByRules, AllZeroRulesDrawNothing) {
  // A has rules that are all zero and B has none at all. Neither may fall back to drawing the
  // whole test.
  const std::vector<DrawTest> tests = {Pool(QStringLiteral("A"), 0, {1, 2, 3}, {0, 0, 0, 0, 0}),
                                       Pool(QStringLiteral("B"), 10, {1, 2})};
  Random rng(1);
  EXPECT_TRUE(DrawByRules(tests, true, rng).empty());
  EXPECT_TRUE(DrawByRules(tests, false, rng).empty());
}

TEST(ShuffleBlock, PermutesOnlyTheBlockUniformly) {
  DrawnList base;
  // Ids equal positions, so a moved question shows at once.
  for (int i = 0; i < 6; ++i) base.push_back({i, 0, i + 1, 1});
  std::map<std::vector<qint64>, int> orders;
  constexpr int kRuns = 3000;
  for (int seed = 0; seed < kRuns; ++seed) {
    Random rng(static_cast<unsigned>(seed));
    DrawnList list = base;
    // The end position is not part of the block.
    ShuffleBlock(list, 2, 5, rng);  // positions 2, 3, 4
    EXPECT_EQ(Ids(list)[0], 0);
    EXPECT_EQ(Ids(list)[1], 1);
    EXPECT_EQ(Ids(list)[5], 5);
    ++orders[{list[2].id, list[3].id, list[4].id}];
  }
  // Three questions have 3! = 6 orders, each expected about 500 times.
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, n] : orders) EXPECT_NEAR(n, kRuns / 6, kRuns / 6 / 4);
  Random rng(1);
  DrawnList one = base;
  // A block of one and an empty block must leave the list as it was.
  ShuffleBlock(one, 3, 4, rng);
  ShuffleBlock(one, 4, 4, rng);
  EXPECT_EQ(Ids(one), Ids(base));
}

TEST(ShuffleAnswerOrder, EachOrderIsAPermutationAndAllAreReached) {
  Random rng(5);
  // The 0 stands for a question without answers, whose order has to be empty.
  const std::vector<int> counts = {0, 1, 2, 4, 10};
  const std::vector<AnswerOrder> orders = ShuffleAnswerOrder(counts, rng);
  ASSERT_EQ(orders.size(), counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) {
    AnswerOrder sorted = orders[i];
    std::sort(sorted.begin(), sorted.end());
    // Sorted, an order must equal 1 to n, which proves that no answer is missing or repeated.
    EXPECT_EQ(sorted, StoredAnswerOrder(counts[i])) << counts[i];
  }
  std::map<AnswerOrder, int> seen;
  // 2400 runs over 4! = 24 orders make about 100 each; the margin of 45 is wide for such small
  // counts.
  for (int run = 0; run < 2400; ++run) ++seen[RandomAnswerOrder(4, rng)];
  EXPECT_EQ(seen.size(), 24u);
  for (const auto& [order, n] : seen) EXPECT_NEAR(n, 100, 45);
  EXPECT_EQ(StoredAnswerOrder(4), (AnswerOrder{1, 2, 3, 4}));
}
