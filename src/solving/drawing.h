#pragma once
// Turning the solving selection into the list of questions a student gets:
// whole tests or per-level counts from the drawing rules, in test order or in
// level order, and the random order of each question's answers. Everything
// random comes from the generator passed in.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "base/random.h"
#include "store/rows.h"

namespace orbik {

class Tdm;
struct TO_Variabs;

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 5;

// A question as the drawing sees it: as the store reads it.
using PoolQuestion = QuestionNumber;

// One ticked test with what the drawing needs of it.
struct DrawTest {
  QString name;
  qint64 id = 0;
  std::vector<PoolQuestion> questions;  // in `Nr` order
  std::vector<int> rules;               // count by level, index 0 for level 1; missing levels draw 0
  int RuleCount(int level) const;
};

// A drawn question; `test` indexes the tests it was drawn from.
struct DrawnQuestion {
  qint64 id = 0;
  int test = 0;
  int nr = 0;
  int level = 0;
  bool operator==(const DrawnQuestion&) const = default;
};
using DrawnList = std::vector<DrawnQuestion>;

// The tests by name, in the order given, with their questions and rules.
// A name that names no test gives a test without questions.
std::vector<DrawTest> LoadDrawTests(Tdm& tdm, const QStringList& names);
// The ticked tests of the solving selection, in its order.
QStringList TickedTests(const TO_Variabs& variabs);

// The whole tests, nothing random: test after test, each in `Nr` order; or
// level by level (1..5), within a level test after test in `Nr` order.
DrawnList DrawWholeTests(const std::vector<DrawTest>& tests, bool byTests);
// By the drawing rules. By tests: each test's drawn questions form one block
// in random order, blocks in test order. By level: each level forms one
// block mixing the tests, blocks in level order 1..5.
DrawnList DrawByRules(const std::vector<DrawTest>& tests, bool byTests, Random& rng);
// Appends the rule's count of distinct questions of one level of one test,
// drawn at random (every subset equally likely), in the order drawn; all of
// them when the level holds fewer.
void DrawLevel(const std::vector<DrawTest>& tests, int test, int level, DrawnList& list, Random& rng);
// Puts list[from, to) into a uniformly random order.
void ShuffleBlock(DrawnList& list, std::size_t from, std::size_t to, Random& rng);
// The selection's drawing: by rules or whole tests.
DrawnList DrawQuestions(const std::vector<DrawTest>& tests, bool byRules, bool byTests, Random& rng);

// An answer order for a question with `answers` answers: entry i is the
// place (1-based, in `Nr` order) of the answer shown in place i + 1.
using AnswerOrder = std::vector<int>;
AnswerOrder StoredAnswerOrder(int answers);         // 1, 2, ..., k
AnswerOrder RandomAnswerOrder(int answers, Random& rng);  // a uniformly random permutation
// A random answer order for every position, from the positions' answer counts.
std::vector<AnswerOrder> ShuffleAnswerOrder(const std::vector<int>& answerCounts, Random& rng);

}  // namespace orbik
