/*
 * Fills a fresh store with a fixed set of students, tests and attempts, and keeps the expected
 * percent and grade of each attempt beside it. Setup runs in dependency order: the criterion, then
 * users, tests with their questions, and last the attempts, which look up the ids gathered on the
 * way by nick and test name. The expected figures are written by hand rather than taken from the
 * store, so tests can compare the two.
 */
#include "support/core/results_fixture.h"

namespace orbik::test {

// Built on first use and shared by all later tests in the process, hence const; ids belong to one
// store and are kept in the fixture's maps instead.
const std::vector<ResultsFixture::Student>& ResultsFixture::Students() {
  static const std::vector<Student> students = {
      {QStringLiteral("ala"), QStringLiteral("Nowak"), QStringLiteral("Alicja"), QStringLiteral("1a")},
      {QStringLiteral("bartek"), QStringLiteral("Wiśniewski"), QStringLiteral("Bartłomiej"), QStringLiteral("1a")},
      {QStringLiteral("celina"), QStringLiteral("Zając"), QStringLiteral("Celina"), QStringLiteral("2b")},
      {QStringLiteral("darek"), QStringLiteral("Kamiński"), QStringLiteral("Dariusz"), QStringLiteral("2b")},
      {QStringLiteral("ewa"), QStringLiteral("Łęcka"), QStringLiteral("Ewa"), QStringLiteral("2b")},
  };
  return students;
}

// The position of a weight fixes its question's number, and the attempts' answers follow the same
// positions. Changing a weight here also changes the percents and grades expected below.
const std::vector<ResultsFixture::SeededTest>& ResultsFixture::Tests() {
  static const std::vector<SeededTest> tests = {
      {QStringLiteral("Ułamki"), kind::kSingle, {1, 1, 2}},
      {QStringLiteral("Procenty"), kind::kSingle, {1, 1, 1, 1}},
      {QStringLiteral("Rośliny"), kind::kMultiple, {2, 1, 1}},
  };
  return tests;
}

void ResultsFixture::SetUp() {
  StoreFixture::SetUp();
  // A failed assertion in the base setup returns only from that function, so without this check
  // the seeding would go on with a store that may not be open.
  if (HasFatalFailure()) return;
  AddSchoolCriterion(QStringLiteral("Szkolne"));
  for (const Student& s : Students())
    userIds[s.nick] = AddUserWithPassword(s.nick, QString(), s.klasa, s.surname, s.firstName);
  for (const SeededTest& t : Tests()) {
    TestRow row = TestRowOf(t.name, t.kind);
    // Names the criterion added above; the expected grades below follow its thresholds.
    row.KryteriumOc = QStringLiteral("Szkolne");
    const qint64 id = AddTest(row);
    testIds[t.name] = id;
    // Question numbers start at 1 while the weights are indexed from 0.
    for (int nr = 1; nr <= t.weights.size(); ++nr)
      questionIds[t.name] << AddQuestion(id, nr, {QStringLiteral("tak"), QStringLiteral("nie")}, t.weights[nr - 1]);
  }
  // Every test's weights sum to 4, so each right answer of weight 1 is 25 %.
  const auto day = [](int d) { return QDate(2024, 3, d); };
  // For ala's first "Ułamki", weights 1, 1, 2 with the first two right give 2 of 4, so 50 % and
  // grade "3". One right answer of weight 1 gives 25 %, below the threshold of 30, so "1". Row
  // order matters as well, because the attempts are written in it; a row put in the middle shifts
  // the numbers of those after it.
  attempts = {
      {QStringLiteral("ala"), QStringLiteral("Ułamki"), {true, true, false}, day(4), 50, QStringLiteral("3")},
      {QStringLiteral("bartek"), QStringLiteral("Ułamki"), {false, false, true}, day(4), 50, QStringLiteral("3")},
      {QStringLiteral("celina"), QStringLiteral("Ułamki"), {true, false, false}, day(5), 25, QStringLiteral("1")},
      {QStringLiteral("celina"), QStringLiteral("Procenty"), {true, true, true, false}, day(5), 75, QStringLiteral("4")},
      {QStringLiteral("darek"), QStringLiteral("Procenty"), {false, false, false, false}, day(5), 0, QStringLiteral("1")},
      {QStringLiteral("ewa"), QStringLiteral("Rośliny"), {true, false, false}, day(6), 50, QStringLiteral("3")},
      {QStringLiteral("ala"), QStringLiteral("Rośliny"), {false, true, true}, day(6), 50, QStringLiteral("3")},
      {QStringLiteral("bartek"), QStringLiteral("Procenty"), {true, true, false, false}, day(7), 50, QStringLiteral("3")},
      {QStringLiteral("ala"), QStringLiteral("Ułamki"), {true, true, true}, day(11), 100, QStringLiteral("5")},
      {QStringLiteral("celina"), QStringLiteral("Procenty"), {true, true, true, true}, day(12), 100, QStringLiteral("5")},
      {QStringLiteral("darek"), QStringLiteral("Procenty"), {true, false, true, false}, day(12), 50, QStringLiteral("3")},
      {QStringLiteral("ewa"), QStringLiteral("Rośliny"), {true, true, true}, day(13), 100, QStringLiteral("5")},
      {QStringLiteral("ala"), QStringLiteral("Ułamki"), {false, true, false}, day(18), 25, QStringLiteral("1")},
  };
  // Taken by reference so that the number given by the store stays in `attempts`.
  for (Attempt& a : attempts) {
    QList<AttemptRow> rows;
    // Pairs each answer with the question at the same position. A row needs a test name from
    // Tests() and no more answers than that test has questions, or the index runs past the list.
    for (int i = 0; i < a.answers.size(); ++i) rows.append({questionIds[a.test][i], a.answers[i]});
    a.nr = tdm.results().WriteAttempt(userIds[a.nick], 0, true, a.date, rows).value;
    // Zero stands for an attempt that wasn't written; the message names the student and test, and
    // setup stops there.
    ASSERT_NE(a.nr, 0) << a.nick.toStdString() << " " << a.test.toStdString();
  }
}

}  // namespace orbik::test
