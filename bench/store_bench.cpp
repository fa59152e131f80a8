// Times the store operations on a school-sized store beside the bare SQLite
// statements doing the same work on the same connection, and prints the
// ratios. Never run by the tests; it asserts no time.
//
//   store_bench [DIR]   generates the store in DIR (a new temporary folder
//                       when none is given) and times the operations there.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "base/locations.h"
#include "base/settings.h"
#include "bench_util.h"
#include "school_store.h"
#include "store/schema.h"
#include "store/sqlite.h"
#include "store/tdm.h"

using namespace orbik;
using namespace orbik::bench;

// Generates the store, times two openings, then runs the pairs of operation and bare statement on
// a third. The order matters: the reading figures come first, while all the generated tests and
// attempts are in place, then the writing of attempts, and the deleting of tests last.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temp;
  const QString data = PrepareFolders(argc, argv, temp, {"data"}) + QStringLiteral("data/");
  RemoveStore(data);

  std::printf("generating %d tests, %d questions, %d answers, %d users, %d results rows...\n", kTests,
              kTests * kQuestionsPerTest, kTests * kQuestionsPerTest * kAnswersPerQuestion, kUsers,
              kAttempts * kQuestionsPerTest);
  std::fflush(stdout);
  const auto g0 = Clock::now();
  if (!GenerateSchool(data + kStoreFile)) {
    std::fprintf(stderr, "cannot generate the store in %s\n", qPrintable(data));
    return 1;
  }
  std::printf("generated in %.1f s: %s\n", std::chrono::duration<double>(Clock::now() - g0).count(),
              qPrintable(data + kStoreFile));

  // Opening: on the day's first opening (here: the first ever) every page
  // is checked, on a later one the same day the tables and indexes only.
  for (const char* what : {"opening, every page checked (PRAGMA quick_check)", "opening later the same day"}) {
    // A new Tdm in each pass, destroyed at its end, so the second pass really opens the store
    // again.
    QuietDialogs quiet;
    Tdm opened(quiet);
    // Started after the Tdm is built, so only the opening itself is counted.
    const auto start = Clock::now();
    if (!OpenStoreIn(opened, data)) {
      std::fprintf(stderr, "cannot open the store\n");
      return 1;
    }
    std::printf("%-50s %8.1f ms\n", what, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }

  // This opening is not timed; it serves all the figures below.
  QuietDialogs dialogs;
  Tdm tdm(dialogs);
  if (!OpenStoreIn(tdm, data)) {
    std::fprintf(stderr, "cannot open the store\n");
    return 1;
  }
  // Borrowed from tdm and valid only while it keeps the store open.
  sqlite3* raw = tdm.db().handle();
  std::vector<Figure> figures;

  {  // ListTestNames: every kind, tests with questions, Polish order.
    // ?1 is the kind: 0 takes all, 64 all but kinds 4 and 8, another value just that kind. With ?2
    // at 0 a test needs at least one question. PL is no built-in collation of SQLite, so the
    // statement can be prepared only on a connection where it is registered, as on tdm's.
    Bare s(raw,
           "SELECT DISTINCT Nazwa FROM Test WHERE (?1 = 0 OR (?1 = 64 AND Rodzaj <> 4 AND Rodzaj <> 8) OR Rodzaj = ?1) "
           "AND (?2 OR EXISTS (SELECT 1 FROM Pytania P WHERE P.Test = Test.ID_Test)) ORDER BY Nazwa COLLATE PL");
    figures.push_back(Compare(
        "ListTestNames (1,000 tests)", 20, [&](int) { Keep(tdm.tests().ListTestNames(0).size()); },
        [&](int) {
          // The names are gathered into a list of strings, so that the bare side also pays for
          // converting and holding them.
          QStringList out;
          s.Int(1, 0);
          s.Int(2, 0);
          while (s.Step() == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*s, 0)));
          s.Reset();
          Keep(out.size());
        }));
  }
  {  // GradeFor
    // Picks the highest threshold not above the percent: with thresholds 50 and 70, a result of 65
    // gets the grade of 50.
    Bare s(raw,
           "SELECT K.Ocena FROM Test T JOIN Kryterium K ON K.Nazwa = T.KryteriumOc "
           "WHERE T.Nazwa = ?1 AND K.Procent <= ?2 ORDER BY K.Procent DESC LIMIT 1");
    // The tests are taken in turn and the percents run from 0 to 100: round 150 asks for test 151
    // and 49 percent.
    figures.push_back(Compare(
        "GradeFor", 2000, [&](int i) { Keep(tdm.results().GradeFor(TestName(1 + i % kTests), i % 101).size()); },
        [&](int i) {
          s.Text(1, TestName(1 + i % kTests).toUtf8());
          s.Double(2, i % 101);
          // fromUtf8 copies the text, which must happen before the reset, as SQLite's pointer is
          // not valid after it.
          QString grade = s.Step() == SQLITE_ROW
                              ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*s, 0)))
                              : QString();
          s.Reset();
          // A percent below each threshold, or a test without criteria, falls back to "1".
          if (grade.isEmpty()) grade = QStringLiteral("1");
          Keep(grade.size());
        }));
  }
  // An attempt's user, for the per-attempt figures.
  std::vector<qint64> userOf(kAttempts + 1);
  {
    // One row tells the user of a whole attempt. With 40 rows to an attempt and ids running on
    // from 1, rows 1, 41 and 81 open attempts 1, 2 and 3. The 40 is written out in the statement,
    // so it must follow the number of rows per attempt. Slot 0 of userOf stays unused, as attempts
    // count from 1.
    Bare s(raw, "SELECT Nr, Uzytk FROM Wyniki WHERE ID % 40 = 1");
    while (s.Step() == SQLITE_ROW) userOf[static_cast<size_t>(sqlite3_column_int64(*s, 0))] = sqlite3_column_int64(*s, 1);
    s.Reset();
  }
  // Spreads the rounds over the table instead of walking through neighbouring rows: round 0 takes
  // attempt 1, round 1 attempt 7920 when there are that many. The result stays within 1 to
  // kAttempts. The product fits an int up to about 271,000 rounds.
  const auto attemptOf = [&](int i) { return 1 + (i * 7919) % kAttempts; };
  {  // SumWeights
    // Weights are summed as whole ten-thousandths, so 1.7 counts as 17000 and the sums carry no
    // floating-point error. The first sum is of all the questions, the second of those answered
    // rightly. Only rows with Cross = -1 count, because only there is Pytanie the id of a
    // question.
    Bare s(raw,
           "SELECT sum(CAST(round(P.Waga * 10000) AS INTEGER)), "
           "sum(CASE WHEN W.Odpowiedz <> 0 THEN CAST(round(P.Waga * 10000) AS INTEGER) ELSE 0 END) "
           "FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
           "WHERE W.Uzytk = ?1 AND W.Nr = ?2 AND W.Cross = -1");
    const auto bare = [&](int i) {
      const int n = attemptOf(i);
      s.Int(1, userOf[static_cast<size_t>(n)]);
      s.Int(2, n);
      double percent = 0;
      if (s.Step() == SQLITE_ROW) {
        // Over no rows sum() gives NULL, which reads as 0 here; the test for all > 0 then avoids
        // dividing by zero. Weights 1, 2 and 1 with the first two right give 30000 of 40000, which
        // is 75 percent.
        const qint64 all = sqlite3_column_int64(*s, 0), ok = sqlite3_column_int64(*s, 1);
        percent = all > 0 ? 100.0 * double(ok) / double(all) : 0.0;
      }
      s.Reset();
      Keep(static_cast<qint64>(percent));
    };
    figures.push_back(Compare(
        "SumWeights (one 40-row attempt)", 2000,
        [&](int i) { Keep(static_cast<qint64>(tdm.results().SumWeights(userOf[size_t(attemptOf(i))], attemptOf(i), true))); },
        bare));
  }
  {  // GetAttemptScore: the attempt's test, its weights and the grade of its percent.
    // A row with Cross = -1 names a question, and the test is found through it; another row holds
    // the test's id in Pytanie directly. The attempt's first row decides, hence the order by ID
    // and the limit.
    Bare test(raw,
              "SELECT T.Nazwa, T.Rodzaj FROM Wyniki W "
              "LEFT JOIN Pytania P ON W.Cross = -1 AND P.ID_Pytania = W.Pytanie "
              "JOIN Test T ON T.ID_Test = CASE WHEN W.Cross = -1 THEN P.Test ELSE W.Pytanie END "
              "WHERE W.Uzytk = ?1 AND W.Nr = ?2 ORDER BY W.ID LIMIT 1");
    Bare sums(raw,
              "SELECT sum(CAST(round(P.Waga * 10000) AS INTEGER)), "
              "sum(CASE WHEN W.Odpowiedz <> 0 THEN CAST(round(P.Waga * 10000) AS INTEGER) ELSE 0 END) "
              "FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
              "WHERE W.Uzytk = ?1 AND W.Nr = ?2 AND W.Cross = -1");
    Bare grade(raw,
               "SELECT K.Ocena FROM Test T JOIN Kryterium K ON K.Nazwa = T.KryteriumOc "
               "WHERE T.Nazwa = ?1 AND K.Procent <= ?2 ORDER BY K.Procent DESC LIMIT 1");
    figures.push_back(Compare(
        "score of one attempt (GetAttemptScore)", 2000,
        [&](int i) {
          const int n = attemptOf(i);
          Keep(tdm.results().GetAttemptScore(userOf[static_cast<size_t>(n)], n).Ocena.size());
        },
        [&](int i) {
          const int n = attemptOf(i);
          const qint64 user = userOf[static_cast<size_t>(n)];
          test.Int(1, user);
          test.Int(2, n);
          QByteArray name;
          // The assignment copies the name, which is needed again for the grade after this
          // statement is reset.
          if (test.Step() == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(*test, 0));
          test.Reset();
          sums.Int(1, user);
          sums.Int(2, n);
          double percent = 0;
          if (sums.Step() == SQLITE_ROW) {
            const qint64 all = sqlite3_column_int64(*sums, 0), ok = sqlite3_column_int64(*sums, 1);
            percent = all > 0 ? 100.0 * double(ok) / double(all) : 0.0;
          }
          sums.Reset();
          grade.Text(1, name);
          // The percent goes in unrounded, so 69.99 stays below a threshold of 70.
          grade.Double(2, percent);
          QString symbol = grade.Step() == SQLITE_ROW
                               ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*grade, 0)))
                               : QString();
          grade.Reset();
          if (symbol.isEmpty()) symbol = QStringLiteral("1");
          Keep(symbol.size());
        }));
  }
  {  // GetMaxAttemptNr
    // An aggregate without GROUP BY returns one row even for an empty table, so the result of the
    // step is not looked at; the NULL of an empty table reads as 0.
    Bare s(raw, "SELECT max(Nr) FROM Wyniki");
    figures.push_back(Compare(
        "GetMaxAttemptNr", 5000, [&](int) { Keep(tdm.results().GetMaxAttemptNr()); },
        [&](int) {
          s.Step();
          Keep(sqlite3_column_int64(*s, 0));
          s.Reset();
        }));
  }
  {  // Writing one 40-question attempt, committed to disk (synchronous=FULL).
    QList<AttemptRow> rows;
    // Questions whose id divides by 3 count as answered wrongly, so each attempt mixes right and
    // wrong answers, about two to one. Both sides write these same rows.
    for (qint64 q : tdm.questions().ListQuestionIds(tdm.tests().GetTestId(TestName(1)))) rows << AttemptRow{q, q % 3 != 0};
    const QDate today = QDate::currentDate();
    const QByteArray todayText = today.toString(Qt::ISODate).toUtf8();
    Bare max(raw, "SELECT max(Nr) FROM Wyniki");
    Bare insert(raw, "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (?1, ?2, ?3, ?4, ?5, -1, ?6)");
    figures.push_back(Compare(
        "writing one 40-question attempt", 40, [&](int i) { Keep(tdm.results().WriteAttempt(1 + i % kUsers, 0, true, today, rows).value); },
        [&](int i) {
          // One transaction for the whole attempt: without it each insert would be a commit of its
          // own and wait for the disk 40 times.
          sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
          max.Step();
          // The next free attempt number, 1 in an empty table. It is read inside the transaction
          // that uses it.
          const qint64 n = sqlite3_column_int64(*max, 0) + 1;
          max.Reset();
          for (const AttemptRow& r : rows) {
            insert.Int(1, n);
            insert.Int(2, 1 + i % kUsers);
            insert.Int(3, r.Pytanie);
            insert.Int(4, r.Odpowiedz ? 1 : 0);
            insert.Text(5, todayText);
            insert.Int(6, 1);
            insert.Run();
          }
          sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
          Keep(n);
        }));
  }
  {  // DeleteTest of a 40-question test with its answers, rules and results.
    Bare id(raw, "SELECT ID_Test FROM Test WHERE Nazwa = ?1");
    // The order is binding: answers and results are found through the test's questions, so they
    // must go before Pytania is emptied, and the test itself goes last. The results take two steps
    // because with Cross <> -1 Pytanie holds the test's id and not a question's.
    const char* steps[] = {
        "DELETE FROM Odpowiedzi WHERE Pytanie IN (SELECT ID_Pytania FROM Pytania WHERE Test = ?1)",
        "DELETE FROM Wyniki WHERE Cross = -1 AND Pytanie IN (SELECT ID_Pytania FROM Pytania WHERE Test = ?1)",
        "DELETE FROM Wyniki WHERE Cross <> -1 AND Pytanie = ?1",
        "DELETE FROM Pytania WHERE Test = ?1",
        "DELETE FROM Rozw WHERE Test = ?1",
        "DELETE FROM Reguly WHERE Test = ?1",
        "DELETE FROM Test WHERE ID_Test = ?1",
    };
    std::vector<std::unique_ptr<Bare>> bare;
    for (const char* sql : steps) bare.push_back(std::make_unique<Bare>(raw, sql));
    // Odd tests for the operation, even ones for the bare statements.
    figures.push_back(Compare(
        "DeleteTest (40 questions)", 20, [&](int i) { Keep(tdm.tests().DeleteTest(TestName(1 + 2 * i)).ok() ? 1 : 0); },
        [&](int i) {
          // Round 3 deletes test 8 here and test 7 on the other side, so no round of either finds
          // its test already gone.
          id.Text(1, TestName(2 + 2 * i).toUtf8());
          // With an id of 0 for a name not found, the deletes below match nothing.
          const qint64 test = id.Step() == SQLITE_ROW ? sqlite3_column_int64(*id, 0) : 0;
          id.Reset();
          // All seven deletes share one commit, as they would otherwise each wait for the disk.
          sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
          for (auto& b : bare) {
            b->Int(1, test);
            b->Run();
          }
          sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        }));
  }

  PrintFigures(figures, "operation", "Tdm (us)", 40);
  return 0;
}
