// The attempts' table: one row per attempt and test kept in step with the
// result rows, their questions and tests by whoever writes them, and the
// attempt lists read from it.
#include <cmath>
#include <functional>

#include "solving/records.h"
#include "store/attempt_table.h"
#include "support/core/results_fixture.h"

namespace orbik::test {
namespace {

// An attempt's row of a test as the table holds it.
struct Stored {
  // A search that matches nothing leaves this false and the other fields at their defaults, so a
  // zero kind or weight alone cannot be told from a missing row.
  bool found = false;
  int Rodzaj = 0;
  QString Data;
  bool TR = false;
  double Cross = 0;
  int Wiersze = 0;
  // Weights are integers in ten-thousandths: a question of weight 2 adds 20000 to WagaAll, and to
  // WagaOk as well when answered right. Integer sums do not depend on the order in which rows are
  // added or taken away.
  qint64 WagaAll = 0, WagaOk = 0;
  double Procent = 0;
};

// Reads the table through direct SQL, so a check sees what the triggers left there and not what a
// list method makes of it. An attempt is identified by its number together with its user, and its
// rows in the table by the test as well.
class Attempts : public ResultsFixture {
 protected:
  Stored Row(int nr, qint64 user, qint64 test) {
    Stmt& s = tdm.db().Query(
        "SELECT Rodzaj, Data, TR, Cross, Wiersze, WagaAll, WagaOk, Procent FROM Podejscia "
        "WHERE Nr = :n AND Uzytk = :u AND Test = :t");
    // Stays as it is when no row matches, and the caller then gets found = false. The key is
    // number, user and test, so the first row read is the one wanted.
    Stored r;
    if (s.Bind(":n", nr).Bind(":u", user).Bind(":t", test).Next())
      r = {true, static_cast<int>(s.Int(0)), s.Text(1), s.Int(2) != 0, s.Double(3),
           static_cast<int>(s.Int(4)), s.Int(5), s.Int(6), s.Double(7)};
    // The statement is a reference handed out by the database object. Resetting it ends the read,
    // which would otherwise stay open while the test goes on to write or to close the store.
    s.Reset();
    return r;
  }
  // The test here is the one the fixture gave the attempt. Once its questions have been moved or
  // rows of other tests added, the attempt has further rows, which the overload below reads by
  // test name.
  Stored Row(const Attempt& a) { return Row(a.nr, userIds[a.nick], testIds[a.test]); }
  Stored Row(const Attempt& a, const char* test) { return Row(a.nr, userIds[a.nick], testIds[QString::fromUtf8(test)]); }
  // The tests the attempt has rows of in the table.
  QList<qint64> TestsOf(int nr, qint64 user) {
    // Ordered by test identifier so that the result compares directly with Ids(), which sorts the
    // same way.
    Stmt& s = tdm.db().Query("SELECT Test FROM Podejscia WHERE Nr = :n AND Uzytk = :u ORDER BY Test");
    s.Bind(":n", nr).Bind(":u", user);
    QList<qint64> out;
    while (s.Next()) out << s.Int(0);
    s.Reset();
    return out;
  }
  QList<qint64> TestsOf(const Attempt& a) { return TestsOf(a.nr, userIds[a.nick]); }
  QList<qint64> Ids(std::initializer_list<const char*> names) {
    QList<qint64> out;
    for (const char* n : names) out << testIds[QString::fromUtf8(n)];
    // Tests are named in whatever order reads best, while TestsOf() returns them by identifier.
    // Without the sort a comparison would depend on the order in which the tests were created.
    std::sort(out.begin(), out.end());
    return out;
  }

  // The table agrees with a sum of Wyniki made afresh.
  void ExpectInStep(const std::string& after) {
    // The assertion returns from this helper alone, and the calling test goes on. Each difference
    // is then added as a non-fatal failure, so one run shows all the fields that are out of step.
    QList<AttemptDifference> d;
    ASSERT_TRUE(CompareAttemptTable(tdm.db(), &d));
    for (const AttemptDifference& x : d)
      ADD_FAILURE() << after << ": attempt " << x.Nr << "/" << x.Uzytk << " " << x.field.toStdString() << " "
                    << x.stored.toStdString() << " != " << x.fresh.toStdString();
  }
  // The text may hold several statements separated by semicolons; the trigger and damage cases
  // below rely on that.
  bool Sql(const QString& sql) { return tdm.db().Exec(sql); }
  // Rounds to the nearest ten-thousandth and does not cut off: 2/3 becomes 6666.67 and then 6667.
  qint64 Scaled(double w) { return std::llround(w * 10000); }

  // The attempts `f` lists in `order`, as "nick/nr".
  QStringList Listed(const ResultStore::AttemptFilter& f, ResultStore::AttemptOrder order) {
    // Keeps the order in which the store returned the attempts, so comparing the strings checks
    // the sorting as well as the selection.
    QStringList out;
    for (const AttemptInfo& a : tdm.results().ListAttempts(f, order)) out << a.Nick + u'/' + QString::number(a.Nr);
    return out;
  }
};

TEST_F(Attempts, EveryAttemptOfTheFixtureIsOneRowScoredAsTheProgramScoresIt) {
  ExpectInStep("seeding");
  // Holds because each fixture attempt has questions of a single test. An attempt over two tests
  // would have two rows here.
  EXPECT_EQ(Count("SELECT count(*) FROM Podejscia"), static_cast<qint64>(attempts.size()));
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.nr);
    const Stored r = Row(a);
    ASSERT_TRUE(r.found);
    // The result is dereferenced without a check, so an attempt in the fixture must name a test
    // that Tests() contains.
    const SeededTest& t = *std::find_if(Tests().begin(), Tests().end(), [&](const SeededTest& s) { return s.name == a.test; });
    // The expected sums are built from the fixture's weights and answers alone, independent of the
    // SQL that filled the table. With weights 1, 1, 2 and the first two right, all is 40000 and ok
    // is 20000.
    qint64 all = 0, ok = 0;
    for (int i = 0; i < t.weights.size(); ++i) {
      all += Scaled(t.weights[i]);
      if (a.answers[i]) ok += Scaled(t.weights[i]);
    }
    EXPECT_EQ(TestsOf(a), QList<qint64>{testIds[a.test]});
    EXPECT_EQ(r.Rodzaj, t.kind);
    EXPECT_EQ(r.Data, a.date.toString(Qt::ISODate));
    EXPECT_TRUE(r.TR);
    // Minus one marks an attempt made of per-question rows, with no result row for the attempt as
    // a whole.
    EXPECT_EQ(r.Cross, -1.0);
    EXPECT_EQ(r.Wiersze, t.weights.size());
    EXPECT_EQ(r.WagaAll, all);
    EXPECT_EQ(r.WagaOk, ok);
    // Doubles are compared exactly here and below. The stored percent, the one computed by
    // RecordAttempt and the one from GetAttemptScore have to be the same value, not merely close,
    // or lists and records could rank equal attempts differently.
    EXPECT_EQ(r.Procent, a.percent);
    RecordAttempt record;
    record.WAll = r.WagaAll;
    record.WOk = r.WagaOk;
    EXPECT_EQ(r.Procent, record.Percent());
    EXPECT_EQ(r.Procent, tdm.results().GetAttemptScore(userIds[a.nick], a.nr).Procent);
  }
}

TEST_F(Attempts, FractionalWeightsGiveThePercentOfTheScoreBitForBit) {
  const qint64 test = AddTest(QStringLiteral("Ułamki wag"), kind::kMultiple);
  // Values without an exact binary form, a repeating fraction and a zero weight, so the sums come
  // out right only if each weight is rounded before it is added.
  const QList<double> weights = {0.1, 0.2, 0.7, 1.15, 2.0 / 3.0, 0.0};
  QList<AttemptRow> rows;
  // Questions at even indexes are right: 0.1, 0.7 and 2/3. That gives 14667 of 28167, about 52.07
  // percent, a quotient that would show a difference in how it is computed.
  for (int i = 0; i < weights.size(); ++i) rows.append({AddQuestion(test, i + 1, {"a", "b"}, weights[i]), i % 2 == 0});
  const qint64 ala = userIds[QStringLiteral("ala")];
  // The attempt number is passed as 0, and the number it was stored under comes back in the
  // result's value. The false makes it a drawn attempt, seen as TR below.
  const int nr = tdm.results().WriteAttempt(ala, 0, false, QDate(2024, 4, 2), rows).value;
  const Stored r = Row(nr, ala, test);
  EXPECT_EQ(r.WagaAll, 1000 + 2000 + 7000 + 11500 + 6667);
  EXPECT_EQ(r.WagaOk, 1000 + 7000 + 6667);
  EXPECT_FALSE(r.TR);
  RecordAttempt record;
  record.WAll = r.WagaAll;
  record.WOk = r.WagaOk;
  EXPECT_EQ(r.Procent, record.Percent());
  EXPECT_EQ(r.Procent, tdm.results().GetAttemptScore(ala, nr).Procent);
  ExpectInStep("fractional weights");
}

// Each step writes the store in plain SQL, as any SQLite tool may, and the
// table follows: the attempt it touches changes as said, and the whole
// table agrees with a fresh sum after every step.
TEST_F(Attempts, TriggersFollowEveryWriteOfResultsQuestionsAndTests) {
  // Identifiers are looked up before the steps are built, because the SQL texts are formatted with
  // them up front. A test or question that a step needs has to exist by this point.
  const qint64 ala = userIds[QStringLiteral("ala")], ewa = userIds[QStringLiteral("ewa")];
  const Attempt& first = attempts[0];   // ala, Ułamki {1, 1, 2}: right, right, wrong
  const Attempt& roslin = attempts[5];  // ewa, Rośliny {2, 1, 1}: right, wrong, wrong
  const qint64 q3 = questionIds[QStringLiteral("Ułamki")][2];
  const qint64 crossword = AddTest(QStringLiteral("Krzyżówka"), kind::kCrossword);
  // Steps run in order on one store and build on each other: the row moved by one is reweighted,
  // deleted and stored again by later ones. Adding, removing or reordering a step changes the
  // numbers expected after it.
  struct Step {
    const char* what;
    QString sql;
    // Run after the step's SQL. The lambdas capture by reference, so what they name has to outlive
    // the loop, and they read the table as it is at that moment.
    std::function<void()> check;
  };
  // Attempt 1 starts with 20000 of 40000. Turning its first question, weight 1, wrong leaves 10000
  // of 40000, hence 25 percent.
  const std::vector<Step> steps = {
      {"a right answer turned wrong", QStringLiteral("UPDATE Wyniki SET Odpowiedz = 0 WHERE Nr = 1 AND Pytanie = %1").arg(questionIds[QStringLiteral("Ułamki")][0]),
       [&] { EXPECT_EQ(Row(first).WagaOk, 10000); EXPECT_EQ(Row(first).Procent, 25.0); }},
      {"a row added to the attempt, dated later",
       QStringLiteral("INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (1, %1, %2, 1, '2024-03-09', -1, 1)")
           .arg(ala).arg(questionIds[QStringLiteral("Procenty")][0]),
       [&] {
         // Of another test: the attempt is listed under both, each time whole.
         EXPECT_EQ(TestsOf(first), Ids({"Ułamki", "Procenty"}));
         // The added question has weight 1 and the answer is right: 40000 + 10000 = 50000 in all,
         // 10000 + 10000 = 20000 right, 40 percent. The later of the dates wins, and both rows
         // carry the same figures.
         for (const char* test : {"Ułamki", "Procenty"}) {
           const Stored r = Row(first, test);
           EXPECT_EQ(r.Rodzaj, kind::kSingle) << test;
           EXPECT_EQ(r.Wiersze, 4) << test;
           EXPECT_EQ(r.WagaAll, 50000) << test;
           EXPECT_EQ(r.WagaOk, 20000) << test;
           EXPECT_EQ(r.Procent, 40.0) << test;
           EXPECT_EQ(r.Data, QStringLiteral("2024-03-09")) << test;
         }
       }},
      {"that row deleted", QStringLiteral("DELETE FROM Wyniki WHERE Nr = 1 AND Data = '2024-03-09'"),
       [&] {
         EXPECT_EQ(TestsOf(first), Ids({"Ułamki"}));
         EXPECT_EQ(Row(first).Wiersze, 3);
         // The date has to fall back to the latest of the remaining rows. A trigger that only ever
         // raised the date would leave 2024-03-09 here.
         EXPECT_EQ(Row(first).Data, QStringLiteral("2024-03-04"));
       }},
      {"a row moved to another attempt", QStringLiteral("UPDATE Wyniki SET Nr = 6, Uzytk = %1 WHERE Nr = 1 AND Pytanie = %2").arg(ewa).arg(q3),
       [&] {
         // One update touches two attempts. Both the old number and user and the new ones must be
         // summed again, or the row would count in both or in neither.
         EXPECT_EQ(Row(first).Wiersze, 2);
         EXPECT_EQ(Row(first).WagaAll, 20000);
         EXPECT_EQ(TestsOf(roslin), Ids({"Ułamki", "Rośliny"}));
         EXPECT_EQ(Row(roslin).Wiersze, 4);
         // The attempt's own weights 2, 1, 1 give 40000, and the moved question of weight 2 adds
         // 20000.
         EXPECT_EQ(Row(roslin).WagaAll, 60000);
         EXPECT_EQ(Row(roslin, "Ułamki").WagaAll, 60000);
         EXPECT_EQ(Row(roslin, "Ułamki").Rodzaj, kind::kSingle);
       }},
      {"a question's weight changed", QStringLiteral("UPDATE Pytania SET Waga = 0.5 WHERE ID_Pytania = %1").arg(q3),
       [&] {
         // The weight falls from 2 to 0.5, so 60000 - 20000 + 5000 = 45000. The change reaches the
         // attempts through the question, although no result row was written.
         EXPECT_EQ(Row(roslin).WagaAll, 45000);
         EXPECT_EQ(Row(roslin, "Ułamki").WagaAll, 45000);
         EXPECT_EQ(Row(roslin, "Ułamki").Procent, Row(roslin).Procent);
         EXPECT_EQ(Row(attempts[8]).WagaAll, 25000);  // ala's second Ułamki
         EXPECT_EQ(Row(attempts[8]).Procent, 100.0);
       }},
      {"a question's text changed, nothing else", QStringLiteral("UPDATE Pytania SET Tresc = 'Inna' WHERE ID_Pytania = %1").arg(q3),
       [&] { EXPECT_EQ(Row(attempts[8]).WagaAll, 25000); }},
      {"a question deleted: its rows stay and stop counting", QStringLiteral("DELETE FROM Pytania WHERE ID_Pytania = %1").arg(q3),
       [&] {
         // The result rows are untouched by deleting a question. Wiersze counts just those whose
         // question is stored, which is why it falls to 2 while the store still has 3.
         EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 9"), 3);
         EXPECT_EQ(Row(attempts[8]).Wiersze, 2);
         EXPECT_EQ(Row(attempts[8]).WagaAll, 20000);
         // The only row of its second test no longer counts: listed under its first alone.
         EXPECT_EQ(TestsOf(roslin), Ids({"Rośliny"}));
         EXPECT_EQ(Row(roslin).WagaAll, 40000);
       }},
      {"a question of that identifier stored again",
       QStringLiteral("INSERT INTO Pytania (ID_Pytania, Test, Tresc, Waga, Poziom, Nr) VALUES (%1, %2, 'Znowu', 3, 1, 3)")
           .arg(q3).arg(testIds[QStringLiteral("Ułamki")]),
       [&] {
         // The rows left behind count again as soon as their question's identifier exists, now
         // with weight 3: 20000 + 30000 = 50000. For the other attempt it is 40000 + 30000 =
         // 70000.
         EXPECT_EQ(Row(attempts[8]).WagaAll, 50000);
         EXPECT_EQ(TestsOf(roslin), Ids({"Ułamki", "Rośliny"}));
         EXPECT_EQ(Row(roslin, "Ułamki").WagaAll, 70000);
       }},
      {"a question moved to another test",
       QStringLiteral("UPDATE Pytania SET Test = %1 WHERE ID_Pytania = %2").arg(testIds[QStringLiteral("Rośliny")]).arg(questionIds[QStringLiteral("Ułamki")][0]),
       [&] {
         // Moving a question gives the attempt a second row without changing its sums, since the
         // weights are those of the whole attempt. The kind is taken from the test of each row.
         EXPECT_EQ(TestsOf(attempts[8]), Ids({"Ułamki", "Rośliny"}));
         EXPECT_EQ(Row(attempts[8], "Rośliny").Rodzaj, kind::kMultiple);
         EXPECT_EQ(Row(attempts[8], "Rośliny").WagaAll, 50000);
         EXPECT_EQ(Row(attempts[8]).Rodzaj, kind::kSingle);
       }},
      {"a row of an attempt over two tests deleted, its test keeping others",
       QStringLiteral("DELETE FROM Wyniki WHERE Nr = 9 AND Pytanie = %1").arg(q3),
       [&] {
         EXPECT_EQ(TestsOf(attempts[8]), Ids({"Ułamki", "Rośliny"}));
         for (const char* test : {"Ułamki", "Rośliny"}) {
           // What remains is the first question, now in the other test, and the second, both of
           // weight 1 and right: 20000 of 20000. Both rows stay, as each test still has one
           // counted question.
           EXPECT_EQ(Row(attempts[8], test).Wiersze, 2) << test;
           EXPECT_EQ(Row(attempts[8], test).WagaAll, 20000) << test;
           EXPECT_EQ(Row(attempts[8], test).Procent, 100.0) << test;
         }
       }},
      {"a test's kind changed", QStringLiteral("UPDATE Test SET Rodzaj = 32 WHERE ID_Test = %1").arg(testIds[QStringLiteral("Procenty")]),
       [&] { EXPECT_EQ(Row(attempts[3]).Rodzaj, kind::kBoardGame); EXPECT_EQ(Row(attempts[6]).Rodzaj, kind::kMultiple); }},
      {"a crossword attempt row", QStringLiteral("INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (20, %1, %2, 1, '2024-03-20', 87.5, 1)").arg(ala).arg(crossword),
       [&] {
         // A row with a Cross other than -1 holds the test's identifier in Pytanie instead of a
         // question's. It makes a row of the table but adds no counted question or weight, so the
         // percent is 0.
         EXPECT_EQ(TestsOf(20, ala), QList<qint64>{crossword});
         const Stored r = Row(20, ala, crossword);
         EXPECT_EQ(r.Rodzaj, kind::kCrossword);
         EXPECT_EQ(r.Cross, 87.5);
         EXPECT_EQ(r.Wiersze, 0);
         EXPECT_EQ(r.Procent, 0.0);
       }},
      {"its test deleted", QStringLiteral("DELETE FROM Test WHERE ID_Test = %1").arg(crossword),
       [&] { EXPECT_EQ(Row(20, ala, crossword).Rodzaj, 0); }},
      {"every row of an attempt deleted", QStringLiteral("DELETE FROM Wyniki WHERE Nr = 20"),
       [&] { EXPECT_TRUE(TestsOf(20, ala).isEmpty()); }},
      // Rows written out of the program's order: before the attempt's rows
      // (a restore, an import with its identifiers), drawn, of a question
      // not stored.
      {"a row of another test placed first",
       QStringLiteral("INSERT INTO Wyniki (ID, Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (0, 13, %1, %2, 1, '2024-03-01', -1, 0)")
           .arg(ala).arg(questionIds[QStringLiteral("Procenty")][3]),
       [&] {
         // Its first question was moved to Rośliny.
         EXPECT_EQ(TestsOf(attempts[12]), Ids({"Ułamki", "Procenty", "Rośliny"}));
         // One row with TR 0 makes the whole attempt drawn, under each of its tests. The new row's
         // date, 2024-03-01, is earlier than the others, so the date stays 2024-03-18 even though
         // the row comes first by ID.
         const Stored r = Row(attempts[12], "Procenty");
         EXPECT_EQ(r.Rodzaj, kind::kBoardGame);
         EXPECT_FALSE(r.TR);
         EXPECT_EQ(r.Data, QStringLiteral("2024-03-18"));
         EXPECT_EQ(r.Wiersze, 4);
         EXPECT_FALSE(Row(attempts[12]).TR);
         EXPECT_EQ(Row(attempts[12]).Wiersze, 4);
       }},
      {"that first row deleted", QStringLiteral("DELETE FROM Wyniki WHERE ID = 0"),
       [&] {
         EXPECT_EQ(TestsOf(attempts[12]), Ids({"Ułamki", "Rośliny"}));
         const Stored r = Row(attempts[12], "Rośliny");
         EXPECT_TRUE(r.TR);
         EXPECT_EQ(r.Wiersze, 3);
       }},
      {"a later drawn row of a question not stored",
       QStringLiteral("INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (13, %1, 999999, 1, '2024-03-30', -1, 0)").arg(ala),
       [&] {
         // A row of an unknown question still decides the attempt's date and TR, while Wiersze and
         // the weights leave it out.
         const Stored r = Row(attempts[12]);
         EXPECT_EQ(r.Data, QStringLiteral("2024-03-30"));
         EXPECT_FALSE(r.TR);
         EXPECT_EQ(r.Wiersze, 3);
       }},
      {"the latest row deleted", QStringLiteral("DELETE FROM Wyniki WHERE Pytanie = 999999"),
       [&] { EXPECT_EQ(Row(attempts[12]).Data, QStringLiteral("2024-03-18")); EXPECT_TRUE(Row(attempts[12]).TR); }},
      {"an attempt row deleted from a quiz show's attempt",
       QStringLiteral("INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (13, %1, %2, 1, '2024-03-18', -12, 1); "
                      "DELETE FROM Wyniki WHERE Nr = 13 AND Cross = -12").arg(ala).arg(testIds[QStringLiteral("Rośliny")]),
       [&] { EXPECT_EQ(Row(attempts[12]).Cross, -1.0); }},
      {"only rows that do not count left",
       QStringLiteral("INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (21, %1, 999999, 1, '2024-04-01', -1, 1), "
                      "(21, %1, %2, 1, '2024-04-01', -1, 1); DELETE FROM Wyniki WHERE Nr = 21 AND Pytanie = %2")
           .arg(ala).arg(questionIds[QStringLiteral("Procenty")][0]),
       [&] { EXPECT_TRUE(TestsOf(21, ala).isEmpty()); EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 21"), 1); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(Sql(step.sql)) << tdm.db().Error().toStdString();
    // The named checks come first, so a failure points at the changed attempt. The full comparison
    // then catches side effects on attempts that the step does not mention.
    step.check();
    ExpectInStep(step.what);
  }
}

TEST_F(Attempts, AQuizShowWritesBothShapesAndMakesOneRow) {
  const qint64 quiz = AddTest(QStringLiteral("Milion"), kind::kQuizShow);
  const qint64 q1 = AddQuestion(quiz, 1, {"a", "b"}, 1), q2 = AddQuestion(quiz, 2, {"a", "b"}, 3);
  const qint64 ala = userIds[QStringLiteral("ala")];
  // The number is fixed in advance because three separate writes have to land in the same attempt.
  // Passing 0, as other tests do, would leave them without a shared number.
  const int nr = tdm.results().GetMaxAttemptNr() + 1;
  // One row as each answer is judged, then the attempt's own row.
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, nr, true, QDate(2024, 5, 1), {{q1, true}}).ok());
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, nr, true, QDate(2024, 5, 1), {{q2, false}}).ok());
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, nr, true, QDate(2024, 5, 1), {{quiz, true, -13}}).ok());
  EXPECT_EQ(Count("SELECT count(*) FROM Podejscia WHERE Nr = (SELECT max(Nr) FROM Wyniki)"), 1);
  EXPECT_EQ(TestsOf(nr, ala), QList<qint64>{quiz});
  const Stored r = Row(nr, ala, quiz);
  EXPECT_EQ(r.Rodzaj, kind::kQuizShow);
  EXPECT_EQ(r.Cross, -13.0);
  // Two judged questions count. The attempt's own row, with the test's identifier in Pytanie,
  // supplies Cross and adds neither a row nor weight: 10000 + 30000 = 40000, of which 10000 is
  // right.
  EXPECT_EQ(r.Wiersze, 2);
  EXPECT_EQ(r.WagaAll, 40000);
  EXPECT_EQ(r.WagaOk, 10000);
  ExpectInStep("quiz show");
}

TEST_F(Attempts, TheTableItsTriggersAndIndexesAreMadeAgainAtOpeningWhenNotAsDefined) {
  using Found = AttemptTableCheck::Found;
  const qint64 ala = userIds[QStringLiteral("ala")], bartek = userIds[QStringLiteral("bartek")];
  struct Case {
    const char* damage;
    // What the check at opening reports for this damage. In the index case the rows are not summed
    // again, since an index does not change what the table holds.
    Found found;
    bool rebuilt;                 // the rows summed up again
    QStringList differences;      // found before that: "nr field stored fresh"
  };
  // The cases share one store, so damage to the results themselves stays for those that follow. In
  // the third, attempt 1 loses a right answer of weight 1 with no trigger to note it: 20000 of
  // 40000 should now be 10000 of 30000. In the fourth, a trigger of the right name but another
  // body counts as changed.
  const Case cases[] = {
      {"DROP TABLE Podejscia", Found::Missing, true, {}},
      {"DROP TABLE Podejscia; CREATE TABLE Podejscia (Nr INTEGER, Uzytk INTEGER, PRIMARY KEY (Nr, Uzytk))",
       Found::Missing, true, {}},
      // Writes made while a trigger was gone are summed up at opening.
      {"DROP TRIGGER Podejscia_Wyniki_Delete; DELETE FROM Wyniki WHERE Nr = 1 AND Pytanie = (SELECT min(Pytanie) FROM Wyniki WHERE Nr = 1)",
       Found::TriggerChanged, true, {"1 Wiersze 3 2", "1 WagaAll 40000 30000", "1 WagaOk 20000 10000", "1 Procent 50 33.333333333333336"}},
      {"DROP TRIGGER Podejscia_Wyniki_Update; "
       "CREATE TRIGGER Podejscia_Wyniki_Update AFTER UPDATE ON Wyniki BEGIN SELECT 1; END; "
       "UPDATE Wyniki SET Odpowiedz = 1 WHERE Nr = 2",
       Found::TriggerChanged, true, {"2 WagaOk 20000 40000", "2 Procent 50 100"}},
      {"DROP TRIGGER Podejscia_Test_Update", Found::TriggerChanged, true, {}},
      {"DROP INDEX Podejscia_Rodzaj; DROP INDEX Podejscia_Uzytk; CREATE INDEX Podejscia_Uzytk ON Podejscia (Data)",
       Found::IndexChanged, false, {}},
      {"SELECT 1", Found::Sound, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    ASSERT_TRUE(Sql(QString::fromUtf8(c.damage))) << tdm.db().Error().toStdString();
    // The check runs when the store is opened, so the damage made through the open connection is
    // noticed only after closing and opening again.
    tdm.CloseStore();
    ASSERT_TRUE(tdm.OpenStore());
    // Making the table again must not count as a repair of the store: its rows can be derived
    // entirely from the results, questions and tests.
    EXPECT_EQ(dialogs.repairs, 0);
    const AttemptTableCheck& check = tdm.attemptTableCheck();
    EXPECT_EQ(check.found, c.found);
    EXPECT_EQ(check.rebuilt, c.rebuilt);
    QStringList differences;
    for (const AttemptDifference& d : check.differences) {
      // The cases with differences touch attempt 1, which is ala's, or attempt 2, which is
      // bartek's. Any other attempt appearing here fails the comparison.
      EXPECT_EQ(d.Uzytk, d.Nr == 1 ? ala : bartek);
      differences << QStringLiteral("%1 %2 %3 %4").arg(d.Nr).arg(d.field, d.stored, d.fresh);
    }
    EXPECT_EQ(differences, c.differences);
    ExpectInStep(c.damage);
    AttemptTableCheck again;
    EXPECT_EQ(CheckAttemptTable(tdm.db(), &again), StoreVerdict::Sound);
    EXPECT_EQ(again.found, Found::Sound);  // whole again: nothing to do at the next opening
    // A sound verdict is not taken on trust for the indexes: each is compared with its definition
    // in the main schema.
    for (const IndexDef& i : AttemptTable().indexes) {
      bool fits = false;
      ASSERT_TRUE(IndexAsDefined(tdm.db(), QStringLiteral("main"), i, AttemptTable(), &fits));
      EXPECT_TRUE(fits) << i.name;
    }
    // And the triggers work again.
    const int nr = tdm.results().WriteAttempt(ala, 0, true, QDate(2024, 6, 1), {{questionIds[QStringLiteral("Ułamki")][0], true}}).value;
    // One question of weight 1 gives 10000, put there by the triggers just restored. This attempt
    // stays in the store for the later cases but has its own number, so their expected differences
    // are unaffected.
    EXPECT_EQ(Row(nr, ala, testIds[QStringLiteral("Ułamki")]).WagaAll, 10000);
    ExpectInStep("a write after opening");
  }
}

TEST_F(Attempts, TheTemplateHoldsTheTableWithItsTriggersAndIndexes) {
  Db db;
  // This opens the data file shipped with the program, not the fixture's store, so the table must
  // already be whole in it before any opening has had a chance to make it.
  ASSERT_TRUE(db.Open(program() + QStringLiteral("data/orbik.sqlite"), false));
  AttemptTableCheck check;
  EXPECT_EQ(CheckAttemptTable(db, &check), StoreVerdict::Sound);
  EXPECT_EQ(check.found, AttemptTableCheck::Found::Sound);
}

// ---- The attempt lists.

TEST_F(Attempts, ListsTakeTheFilterAndTheOrder) {
  using O = ResultStore::AttemptOrder;
  using Filter = ResultStore::AttemptFilter;
  const auto test = [](const char* name) { Filter f; f.test = QString::fromUtf8(name); return f; };
  const auto klasa = [](const char* k) { Filter f; f.klasa = QString::fromUtf8(k); return f; };
  Filter ewa;
  ewa.user = userIds[QStringLiteral("ewa")];
  Filter oneDay;
  // Both ends are inclusive, so equal dates take that one day. A filter with one end set is open
  // at the other.
  oneDay.from = oneDay.to = QDate(2024, 3, 5);
  Filter fromTwelfth;
  fromTwelfth.from = QDate(2024, 3, 12);
  Filter untilFifth;
  untilFifth.to = QDate(2024, 3, 5);
  Filter three;
  three.limit = 3;
  Filter procenty2b = test("Procenty");
  procenty2b.klasa = QStringLiteral("2b");
  procenty2b.from = QDate(2024, 3, 6);
  struct Case {
    const char* what;
    Filter filter;
    O order;
    QStringList listed;
  };
  // Where several attempts tie on the main key, the lists fix the further order too. By test, user
  // and date, class 1a starts with Procenty, then Rośliny, then Ułamki, and within Ułamki ala's
  // three attempts come by date before bartek's.
  const Case cases[] = {
      {"one test by date", test("Ułamki"), O::ByDate, {"ala/1", "bartek/2", "celina/3", "ala/9", "ala/13"}},
      // Kamiński, Łęcka, Zając: Polish order, each user's by date and number.
      {"one class by name", klasa("2b"), O::ByName,
       {"darek/5", "darek/11", "ewa/6", "ewa/12", "celina/3", "celina/4", "celina/10"}},
      {"one class by test, user and date", klasa("1a"), O::ByTestUserDate,
       {"bartek/8", "ala/7", "ala/1", "ala/9", "ala/13", "bartek/2"}},
      {"one user by test name", ewa, O::ByTestName, {"ewa/6", "ewa/12"}},
      {"one day, both ends included", oneDay, O::ByDate, {"celina/3", "celina/4", "darek/5"}},
      {"open end", fromTwelfth, O::ByDate, {"celina/10", "darek/11", "ewa/12", "ala/13"}},
      {"open start", untilFifth, O::ByUser, {"ala/1", "bartek/2", "celina/3", "celina/4", "darek/5"}},
      {"a limit", three, O::ByDate, {"ala/1", "bartek/2", "celina/3"}},
      {"conditions together", procenty2b, O::ByDate, {"celina/10", "darek/11"}},
      {"nothing taken", test("Nie ma"), O::ByDate, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Listed(c.filter, c.order), c.listed) << c.what;
    const QPair<QDate, QDate> dates = tdm.results().AttemptDates(c.filter);
    QList<QDate> expected;
    // The expected dates come from the fixture's attempts that the case names, so they do not
    // depend on the list just read.
    for (const Attempt& a : attempts)
      if (c.listed.contains(a.nick + u'/' + QString::number(a.nr))) expected << a.date;
    if (c.filter.limit > 0) continue;  // the dates take every attempt, as below
    // With nothing taken, both dates have to be null and not some default day. The branch also
    // keeps min_element from being dereferenced on an empty list.
    if (expected.isEmpty()) {
      EXPECT_TRUE(dates.first.isNull() && dates.second.isNull()) << c.what;
    } else {
      EXPECT_EQ(dates.first, *std::min_element(expected.begin(), expected.end())) << c.what;
      EXPECT_EQ(dates.second, *std::max_element(expected.begin(), expected.end())) << c.what;
    }
  }
}

TEST_F(Attempts, ListsCarryTheAttemptsFiguresAndOnlyStoredUsers) {
  const qint64 ala = userIds[QStringLiteral("ala")];
  const qint64 quiz = AddTest(QStringLiteral("Milion"), kind::kQuizShow);
  // A drawn attempt, a quiz show's attempt row, the anonymous user's rows
  // and a deleted user's rows.
  const int drawn = tdm.results().WriteAttempt(ala, 0, false, QDate(2024, 4, 1), {{questionIds[QStringLiteral("Procenty")][1], true}}).value;
  const int show = tdm.results().WriteAttempt(ala, 0, true, QDate(2024, 4, 2), {{quiz, true, -14}}).value;
  ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (40, 0, %1, 1, '2024-04-03', -1, 1), "
                                 "(41, 999, %1, 1, '2024-04-03', -1, 1)")
                      .arg(questionIds[QStringLiteral("Procenty")][1])));
  // An empty filter takes all attempts of stored users. The rows of user 0 and user 999 are in the
  // results but not here, which leaves the two attempts written above as the addition.
  const QList<AttemptInfo> all = tdm.results().ListAttempts({}, ResultStore::AttemptOrder::ByDate);
  ASSERT_EQ(all.size(), static_cast<qsizetype>(attempts.size()) + 2);
  // The added attempts are dated after all of the fixture's, so by date they are the last two: the
  // drawn one, then the quiz show.
  const AttemptInfo& d = all[all.size() - 2];
  EXPECT_EQ(d.Nr, drawn);
  EXPECT_EQ(d.Test, QStringLiteral("Procenty"));
  EXPECT_EQ(d.TestId, testIds[QStringLiteral("Procenty")]);
  EXPECT_EQ(d.Rodzaj, kind::kSingle);
  EXPECT_FALSE(d.TR);
  EXPECT_EQ(d.Wiersze, 1);
  EXPECT_EQ(d.WagaAll, 10000);
  EXPECT_EQ(d.WagaOk, 10000);
  EXPECT_EQ(d.Procent, 100.0);
  EXPECT_EQ(d.DisplayName(), QStringLiteral("Nowak Alicja (ala)"));
  EXPECT_EQ(d.Klasa, QStringLiteral("1a"));
  EXPECT_EQ(all.last().Nr, show);
  EXPECT_EQ(all.last().Cross, -14.0);
  EXPECT_EQ(all.last().Wiersze, 0);

  // Together the two flags remove both additions: the drawn attempt, whose TR is false, and the
  // one that has just a row for the attempt as a whole. The fixture's own attempts remain.
  ResultStore::AttemptFilter f;
  f.wholeTestOnly = true;
  f.perQuestionOnly = true;
  const QList<AttemptInfo> whole = tdm.results().ListAttempts(f, ResultStore::AttemptOrder::ByDate);
  EXPECT_EQ(whole.size(), static_cast<qsizetype>(attempts.size()));
  EXPECT_EQ(whole.last().Nr, attempts.back().nr);
  // The latest date is 2024-04-02, not 2024-04-03: rows of users who are not stored are kept out
  // of the date range as well as the list.
  EXPECT_EQ(tdm.results().AttemptDates({}).second, QDate(2024, 4, 2));
}

TEST_F(Attempts, AnswerRowsOfTheTakenAttemptsByUserNumberAndRow) {
  const qint64 ala = userIds[QStringLiteral("ala")], bartek = userIds[QStringLiteral("bartek")];
  // The rows come by user identifier, not by name. The expected list puts ala first, which is
  // right only under this condition.
  ASSERT_LT(ala, bartek);
  // A question of Ułamki deleted: its rows stay out of the matrix.
  ASSERT_TRUE(tdm.questions().DeleteQuestion(questionIds[QStringLiteral("Ułamki")][1]).ok());
  ResultStore::AttemptFilter f;
  f.test = QStringLiteral("Ułamki");
  f.klasa = QStringLiteral("1a");
  QStringList rows;
  for (const AttemptAnswerRow& r : tdm.results().ListAttemptAnswers(f)) {
    // Question numbers start at 1 and the fixture's list at 0. Deleting the second question does
    // not renumber the third, so number 3 still finds index 2.
    EXPECT_EQ(r.Pytanie, questionIds[QStringLiteral("Ułamki")][r.PytanieNr - 1]);
    rows << QStringLiteral("%1/%2 q%3 %4 %5").arg(r.Uzytk == ala ? "ala" : "bartek").arg(r.Nr).arg(r.PytanieNr).arg(r.Waga).arg(r.Odpowiedz);
  }
  EXPECT_EQ(rows, (QStringList{"ala/1 q1 1 1", "ala/1 q3 2 0", "ala/9 q1 1 1", "ala/9 q3 2 1", "ala/13 q1 1 0",
                               "ala/13 q3 2 0", "bartek/2 q1 1 0", "bartek/2 q3 2 1"}));
  // The limit counts attempts, not rows: the one attempt taken, ala/1, gives its two remaining
  // questions.
  f.limit = 1;
  EXPECT_EQ(tdm.results().ListAttemptAnswers(f).size(), 2);

  // Rows in the order written, whatever the questions' numbers.
  const int drawn = tdm.results().WriteAttempt(bartek, 0, false, QDate(2024, 3, 25),
                                               {{questionIds[QStringLiteral("Ułamki")][2], true},
                                                {questionIds[QStringLiteral("Ułamki")][0], false}}).value;
  // The filter is cleared first, or the class, test and limit from above would still apply. The
  // start date leaves out bartek's earlier attempts.
  f = {};
  f.user = bartek;
  f.from = QDate(2024, 3, 25);
  QList<int> numbers;
  for (const AttemptAnswerRow& r : tdm.results().ListAttemptAnswers(f)) {
    EXPECT_EQ(r.Nr, drawn);
    numbers << r.PytanieNr;
  }
  // The third question was written before the first, so 3 comes before 1. Sorting by question
  // number would give 1, 3.
  EXPECT_EQ(numbers, (QList<int>{3, 1}));
}

TEST_F(Attempts, DeletingAttemptsIsOneUnit) {
  const qint64 ala = userIds[QStringLiteral("ala")], celina = userIds[QStringLiteral("celina")];
  const qint64 rows = Count("SELECT count(*) FROM Wyniki");
  // One of them refused: none is deleted.
  ASSERT_TRUE(Sql(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Wyniki WHEN OLD.Nr = 10 BEGIN SELECT RAISE(ABORT, 'kept'); END")));
  // The refused attempt is second in the list, so the first has already been deleted when the
  // trigger aborts. ABORT undoes its own statement alone, so the earlier deletion comes back only
  // if the whole call is rolled back.
  EXPECT_EQ(tdm.results().DeleteAttempts({{1, ala}, {10, celina}}), Refused(store_table::kWyniki));
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), rows);
  EXPECT_FALSE(TestsOf(1, ala).isEmpty());
  ASSERT_TRUE(Sql(QStringLiteral("DROP TRIGGER keep")));
  // The last pair names an attempt number that exists, but for another user. It matches no rows,
  // and this is not an error.
  EXPECT_TRUE(tdm.results().DeleteAttempts({{1, ala}, {10, celina}, {10, ala}}));
  // Attempt 1 has three result rows and attempt 10 has four. The pair without rows takes nothing
  // away.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), rows - 3 - 4);
  EXPECT_TRUE(TestsOf(1, ala).isEmpty());
  EXPECT_TRUE(TestsOf(10, celina).isEmpty());
  EXPECT_EQ(Count("SELECT count(*) FROM Podejscia"), static_cast<qsizetype>(attempts.size()) - 2);
  ExpectInStep("deletion");
}

// ---- The records table.

TEST_F(Attempts, TheRecordsOfAKindKeepEveryAttemptThatCanReachAPlace) {
  // Ranked as the records table ranks them: "test/nr" of the best `places`.
  const auto best = [](const QList<RecordAttempt>& list, int places) {
    std::vector<double> percents;
    for (const RecordAttempt& a : list) percents.push_back(a.Percent());
    QStringList out;
    // The ranking returns positions in the list it was given, so results from lists of different
    // lengths are compared by test and number, not by position.
    for (int i : RankByPercent(percents, places)) out << list[i].Test + u'/' + QString::number(list[i].Nr);
    return out;
  };
  // Zero places sets no limit, and no test name takes all tests of the kind. This full list is
  // what the shortened ones are measured against.
  const QList<RecordAttempt> all = tdm.results().ListRecordAttempts(kind::kSingle, QString(), 0);
  ASSERT_EQ(all.size(), 10);  // Ułamki and Procenty; 100 % twice, 50 % four times
  // Percents 100 100 75 50 50 50 50 25 25 0: every attempt reaching the
  // places-th best is taken, ties whole.
  const struct {
    // For 4 places the fourth best is 50 percent, and all four attempts at 50 are taken, which
    // makes 7. For 8 places the limit is 25 percent, which makes 9. Asking for 11 gives the 10
    // there are.
    int places, taken;
  } cases[] = {{1, 2}, {2, 2}, {3, 3}, {4, 7}, {7, 7}, {8, 9}, {10, 10}, {11, 10}};
  for (const auto& c : cases) {
    const QList<RecordAttempt> some = tdm.results().ListRecordAttempts(kind::kSingle, QString(), c.places);
    // Leaving attempts out in the query must not change who is ranked. The size check after it
    // shows that attempts below the limit really were left out.
    EXPECT_EQ(best(some, c.places), best(all, c.places)) << c.places;
    EXPECT_EQ(some.size(), c.taken) << c.places;
  }

  // One test: the same best as from every group of its rows, also for an
  // attempt over two tests (a chooser of several tests), listed under each.
  const qint64 ewa = userIds[QStringLiteral("ewa")];
  // Both questions have weight 1 and are right, so the attempt stands at 20000 of 20000, 100
  // percent, under each of its two tests.
  const int both = tdm.results().WriteAttempt(ewa, 0, true, QDate(2024, 3, 20),
                                              {{questionIds[QStringLiteral("Ułamki")][1], true},
                                               {questionIds[QStringLiteral("Procenty")][0], true}}).value;
  for (const char* test : {"Ułamki", "Procenty"}) {
    const QString name = QString::fromUtf8(test);
    const QList<RecordAttempt> every = tdm.results().ListRecordAttempts(kind::kSingle, name, 0);
    EXPECT_TRUE(std::any_of(every.begin(), every.end(), [&](const RecordAttempt& a) { return a.Nr == both; })) << test;
    for (int places : {1, 2, 3, 5, 10})
      EXPECT_EQ(best(tdm.results().ListRecordAttempts(kind::kSingle, name, places), places), best(every, places))
          << test << " " << places;
  }
  // With one place, the attempt over two tests leads Procenty by the percent of the whole attempt.
  EXPECT_EQ(best(tdm.results().ListRecordAttempts(kind::kSingle, QStringLiteral("Procenty"), 1), 1),
            QStringList{QStringLiteral("Procenty/%1").arg(both)});
}

}  // namespace
}  // namespace orbik::test
