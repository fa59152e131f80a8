// Times the results' reads and writes on the school-sized store with one
// test of 10,000 attempts and a class of 30 students, each beside the bare
// SQLite statements doing the same work on the same connection, prints the
// ratios, and prints the query plans of the per-user reads. Never run by
// the tests; it asserts no time.
//
//   results_bench [DIR]   generates the store in DIR (a new temporary folder
//                         when none is given) and times the work there.
//
// Each figure is one function below taking the Bench; a new figure is one
// more function and one more line in main.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench_util.h"
#include "school_store.h"
#include "solving/records.h"
#include "store/attempt_table.h"
#include "store/tdm.h"

namespace {

using namespace orbik;
using namespace orbik::bench;

const QString kBigTest = QStringLiteral("Test 10 000 podejść");
constexpr int kBigAttempts = 10000;  // 40 rows each: 400,000 more Wyniki rows
const QString kClass = QStringLiteral("4z");
constexpr int kClassSize = 30;
constexpr int kClassAttempts = 20;  // each student's, at the school's tests

bool Generate(const QString& path) {
  std::mt19937 rng(20250303);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Db db;
  if (!BeginGenerating(db, path)) return false;
  SchoolStore school;
  FillSchool(db, rng, &school);
  int nr = kAttempts;
  // The test of 10,000 attempts by the school's users.
  db.Query("INSERT INTO Test (Nazwa, Dzial, Poziom, Autor, Rodzaj, KryteriumOc, Autoryzacja, Haslo, Opis, Czas, Import) "
           "VALUES (:n, 1, 'kl. 1', 1, 1, 'Kryterium 1', 0, '', '', 0, 0)")
      .Bind(":n", kBigTest)
      .Run();
  const qint64 big = db.LastInsertId();
  std::vector<qint64> bigQuestions;
  for (int q = 1; q <= kQuestionsPerTest; ++q) {
    db.Query("INSERT INTO Pytania (Test, Tresc, Waga, Poziom, Nr) VALUES (:t, :tr, :w, 1, :n)")
        .Bind(":t", big)
        .Bind(":tr", QStringLiteral("Pytanie %1").arg(q))
        .Bind(":w", pick(1, 30) / 10.0)
        .Bind(":n", q)
        .Run();
    bigQuestions.push_back(db.LastInsertId());
  }
  for (int a = 0; a < kBigAttempts; ++a) AddAttempt(db, rng, ++nr, pick(1, kUsers), bigQuestions, DayOf2024(rng));
  // A class of 30 under Polish surnames, each student's attempts at the
  // school's tests.
  const char* surnames[] = {"Łukasik", "Żak", "Ćwik", "Nowak", "Śliwa", "Adamczyk", "Zając", "Ołdak"};
  for (int s = 1; s <= kClassSize; ++s) {
    db.Query("INSERT INTO Uzytk (Nick, Haslo, Nazwisko, Imie, Klasa) VALUES (:n, '', :s, 'Anna', :k)")
        .Bind(":n", QStringLiteral("klasa4z_%1").arg(s))
        .Bind(":s", QString::fromUtf8(surnames[s % 8]))
        .Bind(":k", kClass)
        .Run();
    const qint64 user = db.LastInsertId();
    for (int a = 0; a < kClassAttempts; ++a) {
      const qint64 test = school.standardTests[static_cast<size_t>(pick(0, int(school.standardTests.size()) - 1))];
      AddAttempt(db, rng, ++nr, user, school.questions[static_cast<size_t>(test)], DayOf2024(rng));
    }
  }
  if (!EndGenerating(db)) return false;
  // A school's store is never analysed: the plans and times are those of a
  // store without statistics.
  return db.Exec("DROP TABLE IF EXISTS sqlite_stat1") && db.Exec("DROP TABLE IF EXISTS sqlite_stat4");
}

// What every figure works with.
struct Bench {
  Bench(Tdm& t) : tdm(t), raw(t.db().handle()) {}
  Tdm& tdm;
  sqlite3* raw;
  qint64 bigTest = 0;
  qint64 student = 0;  // one student of the class
  std::vector<qint64> fortyQuestions;  // of a test of the school, for the writes
  std::vector<Figure> figures;
  std::vector<Figure> before;  // with the attempts' table beside the store without it
};

QString Col(sqlite3_stmt* s, int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); }

// Every row stepped through and each column read, as a list would be filled.
qint64 StepAll(Bare& s) {
  qint64 n = 0;
  while (s.Step() == SQLITE_ROW) {
    const int columns = sqlite3_column_count(*s);
    for (int c = 0; c < columns; ++c) n += sqlite3_column_type(*s, c) == SQLITE_TEXT ? Col(*s, c).size() : sqlite3_column_int64(*s, c);
  }
  s.Reset();
  return n;
}

// ---- The records table.

// The records' statements: the places-th best percent, then the attempts'
// rows at least that good with their groups.
const char* const kTenthBest =
    "SELECT A.Procent FROM Podejscia A WHERE A.Rodzaj = ?1 AND A.Wiersze > 0 ORDER BY A.Procent DESC LIMIT 1 OFFSET 9";
const char* const kRecordsOf =
    "SELECT T.Nazwa, A.Nr, A.Uzytk, max(W.Data), U.Nick, A.WagaAll, A.WagaOk "
    "FROM Podejscia A CROSS JOIN Wyniki W ON W.Nr = A.Nr AND W.Uzytk = A.Uzytk AND W.Cross = -1 "
    "JOIN Pytania P ON P.ID_Pytania = W.Pytanie AND P.Test = A.Test "
    "JOIN Test T ON T.ID_Test = A.Test "
    "LEFT JOIN Uzytk U ON U.ID_User = A.Uzytk "
    "WHERE %1 AND A.Wiersze > 0 AND A.Procent >= ?2 "
    "GROUP BY T.Nazwa, A.Nr, A.Uzytk "
    "ORDER BY T.Nazwa COLLATE PL, T.Nazwa, A.Nr, A.Uzytk";
QByteArray RecordsOf(const char* of) { return QString::fromUtf8(kRecordsOf).arg(QString::fromUtf8(of)).toUtf8(); }

void RecordsOfAKind(Bench& b) {
  Bare tenth(b.raw, kTenthBest);
  Bare s(b.raw, RecordsOf("A.Rodzaj = ?1").constData());
  b.figures.push_back(Compare(
      "records of kind 1 (upper grid)", 200, [&](int) { Keep(ReadRecordGrid(b.tdm, kind::kSingle, QString()).rows.size()); },
      [&](int) {
        tenth.Int(1, kind::kSingle);
        const double lowest = tenth.Step() == SQLITE_ROW ? sqlite3_column_double(*tenth, 0) : -1e308;
        tenth.Reset();
        s.Int(1, kind::kSingle);
        s.Double(2, lowest);
        Keep(StepAll(s));
      }));
}

void RecordsOfTheBigTest(Bench& b) {
  Bare tenth(b.raw,
             "SELECT A.Procent FROM Podejscia A WHERE A.Test = (SELECT ID_Test FROM Test WHERE Nazwa = ?1) "
             "AND A.Wiersze > 0 ORDER BY A.Procent DESC LIMIT 1 OFFSET 9");
  Bare s(b.raw, RecordsOf("A.Test = (SELECT ID_Test FROM Test WHERE Nazwa = ?1)").constData());
  const QByteArray name = kBigTest.toUtf8();
  b.figures.push_back(Compare(
      "records of the 10,000-attempt test (lower grid)", 200,
      [&](int) { Keep(ReadRecordGrid(b.tdm, kind::kSingle, kBigTest).rows.size()); },
      [&](int) {
        tenth.Text(1, name);
        const double lowest = tenth.Step() == SQLITE_ROW ? sqlite3_column_double(*tenth, 0) : -1e308;
        tenth.Reset();
        s.Text(1, name);
        s.Double(2, lowest);
        Keep(StepAll(s));
      }));
}

// ---- The attempt lists.

const char* const kAttemptColumns =
    "SELECT A.Nr, A.Uzytk, A.Test, T.Nazwa, A.Rodzaj, A.Data, A.TR, A.Cross, A.Wiersze, "
    "A.WagaAll, A.WagaOk, A.Procent, U.Nick, U.Imie, U.Nazwisko, U.Klasa "
    "FROM Podejscia A JOIN Uzytk U ON U.ID_User = A.Uzytk ";

void AttemptsOfTheBigTest(Bench& b) {
  Bare s(b.raw, (QByteArray(kAttemptColumns) + "JOIN Test T ON T.ID_Test = A.Test "
                                                "WHERE A.Test = (SELECT ID_Test FROM Test WHERE Nazwa = ?1) "
                                                "ORDER BY A.Data, A.Nr, A.Uzytk").constData());
  ResultStore::AttemptFilter f;
  f.test = kBigTest;
  const QByteArray name = kBigTest.toUtf8();
  b.figures.push_back(Compare(
      "ListAttempts, the 10,000-attempt test by date", 10,
      [&](int) { Keep(b.tdm.results().ListAttempts(f, ResultStore::AttemptOrder::ByDate).size()); },
      [&](int) {
        s.Text(1, name);
        Keep(StepAll(s));
      }));
}

void AttemptsOfTheClass(Bench& b) {
  Bare s(b.raw,
         "SELECT A.Nr, A.Uzytk, A.Test, T.Nazwa, A.Rodzaj, A.Data, A.TR, A.Cross, A.Wiersze, "
         "A.WagaAll, A.WagaOk, A.Procent, U.Nick, U.Imie, U.Nazwisko, U.Klasa "
         "FROM Uzytk U CROSS JOIN Podejscia A ON U.ID_User = A.Uzytk JOIN Test T ON T.ID_Test = A.Test WHERE U.Klasa = ?1 "
         "ORDER BY T.Nazwa COLLATE PL, A.Test, A.Uzytk, A.Data, A.Nr");
  ResultStore::AttemptFilter f;
  f.klasa = kClass;
  const QByteArray klasa = kClass.toUtf8();
  b.figures.push_back(Compare(
      "ListAttempts, a 30-student class by test, user, date", 50,
      [&](int) { Keep(b.tdm.results().ListAttempts(f, ResultStore::AttemptOrder::ByTestUserDate).size()); },
      [&](int) {
        s.Text(1, klasa);
        Keep(StepAll(s));
      }));
}

void AttemptsOfAStudent(Bench& b) {
  Bare s(b.raw, (QByteArray(kAttemptColumns) + "JOIN Test T ON T.ID_Test = A.Test WHERE A.Uzytk = ?1 "
                                                "ORDER BY A.Data, A.Nr, A.Uzytk").constData());
  ResultStore::AttemptFilter f;
  f.user = b.student;
  b.figures.push_back(Compare(
      "ListAttempts, one student by date", 2000,
      [&](int) { Keep(b.tdm.results().ListAttempts(f, ResultStore::AttemptOrder::ByDate).size()); },
      [&](int) {
        s.Int(1, b.student);
        Keep(StepAll(s));
      }));
}

const char* const kAnswersOfTheBigTest =
    "SELECT A.Uzytk, A.Nr, W.ID, W.Pytanie, P.Nr, P.Waga, W.Odpowiedz "
    "FROM (SELECT A.Nr AS Nr, A.Uzytk AS Uzytk, A.Test AS Test FROM Podejscia A JOIN Uzytk U ON U.ID_User = A.Uzytk "
    "      JOIN Test T ON T.ID_Test = A.Test WHERE A.Test = (SELECT ID_Test FROM Test WHERE Nazwa = ?1) "
    "      ORDER BY A.Nr LIMIT -1) A "
    "CROSS JOIN Wyniki W ON W.Nr = A.Nr AND W.Uzytk = A.Uzytk AND W.Cross = -1 "
    "JOIN Pytania P ON P.ID_Pytania = W.Pytanie AND P.Test = A.Test";

void AnswersOfTheBigTest(Bench& b) {
  Bare s(b.raw, kAnswersOfTheBigTest);
  ResultStore::AttemptFilter f;
  f.test = kBigTest;
  const QByteArray name = kBigTest.toUtf8();
  b.figures.push_back(Compare(
      "ListAttemptAnswers, the 10,000-attempt test", 5,
      [&](int) { Keep(b.tdm.results().ListAttemptAnswers(f).size()); },
      [&](int) {
        s.Text(1, name);
        Keep(StepAll(s));
      }));
  // The floor: the test's 400,000 rows alone, read by the range of their
  // attempt numbers (the test's attempts are numbered one after another).
  Bare rows(b.raw, "SELECT Uzytk, Nr, ID, Pytanie, Odpowiedz FROM Wyniki WHERE Nr > ?1 AND Nr <= ?2");
  b.figures.push_back(Compare(
      "the same beside its rows alone, read bare", 5, [&](int) { Keep(b.tdm.results().ListAttemptAnswers(f).size()); },
      [&](int) {
        rows.Int(1, kAttempts);
        rows.Int(2, kAttempts + kBigAttempts);
        Keep(StepAll(rows));
      }));
}

// ---- Writing an attempt, with the triggers that keep the attempts' table.

// The bare inserts of one 40-question attempt by `user` on `db`, inside a
// unit that is committed (to disk, synchronous=FULL) or rolled back.
void BareAttempt(sqlite3* db, Bare& max, Bare& insert, const std::vector<qint64>& questions, qint64 user, bool commit) {
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  max.Step();
  const qint64 n = sqlite3_column_int64(*max, 0) + 1;
  max.Reset();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    insert.Int(1, n);
    insert.Int(2, user);
    insert.Int(3, questions[i]);
    insert.Int(4, i % 3 != 0);
    insert.Text(5, "2025-01-15");
    insert.Int(6, 1);
    insert.Run();
  }
  sqlite3_exec(db, commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  Keep(n);
}

const char* const kInsert = "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (?1, ?2, ?3, ?4, ?5, -1, ?6)";

void WritingAnAttempt(Bench& b, const QString& withoutTable) {
  QList<AttemptRow> rows;
  for (std::size_t i = 0; i < b.fortyQuestions.size(); ++i) rows << AttemptRow{b.fortyQuestions[i], i % 3 != 0};
  const QDate day(2025, 1, 15);
  Bare max(b.raw, "SELECT max(Nr) FROM Wyniki");
  Bare insert(b.raw, kInsert);
  // The same store without the attempts' table, as it was before: a copy
  // on a connection of its own.
  sqlite3* old = nullptr;
  sqlite3_open_v2(withoutTable.toUtf8().constData(), &old, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(old, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  {
    Bare oldMax(old, "SELECT max(Nr) FROM Wyniki");
    Bare oldInsert(old, kInsert);
    b.figures.push_back(Compare(
        "writing one 40-question attempt", 40,
        [&](int i) { Keep(b.tdm.results().WriteAttempt(1 + i % kUsers, 0, true, day, rows).value); },
        [&](int i) { BareAttempt(b.raw, max, insert, b.fortyQuestions, 1 + i % kUsers, true); }));
    b.before.push_back(Compare(
        "writing one 40-question attempt", 40, [&](int i) { BareAttempt(b.raw, max, insert, b.fortyQuestions, 1 + i % kUsers, true); },
        [&](int i) { BareAttempt(old, oldMax, oldInsert, b.fortyQuestions, 1 + i % kUsers, true); }));
    // The work itself, without the disk's flush: the same attempt rolled back.
    b.before.push_back(Compare(
        "the same, rolled back (no flush)", 200,
        [&](int i) { BareAttempt(b.raw, max, insert, b.fortyQuestions, 1 + i % kUsers, false); },
        [&](int i) { BareAttempt(old, oldMax, oldInsert, b.fortyQuestions, 1 + i % kUsers, false); }));
  }
  sqlite3_close_v2(old);
}

// ---- Deleting: attempts one by one, and the test of 10,000 attempts.

void DeletingAttempts(Bench& b, const QString& withoutTable) {
  // The users of the school's attempts, by number.
  std::vector<qint64> userOf(kAttempts + 1);
  {
    Bare s(b.raw, "SELECT Nr, Uzytk FROM Podejscia WHERE Nr <= ?1");
    s.Int(1, kAttempts);
    while (s.Step() == SQLITE_ROW) userOf[static_cast<size_t>(sqlite3_column_int64(*s, 0))] = sqlite3_column_int64(*s, 1);
  }
  sqlite3* old = nullptr;
  sqlite3_open_v2(withoutTable.toUtf8().constData(), &old, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(old, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  {
    const char* sql = "DELETE FROM Wyniki WHERE Nr = ?1 AND Uzytk = ?2";
    Bare del(b.raw, sql), oldDel(old, sql);
    const auto bare = [&](sqlite3* db, Bare& d, int nr) {
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      d.Int(1, nr);
      d.Int(2, userOf[static_cast<size_t>(nr)]);
      d.Run();
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    };
    // Numbers 1.. for ours, 5001.. for the bare work, on both stores.
    b.figures.push_back(Compare(
        "deleting one 40-question attempt (DeleteAttempts)", 40,
        [&](int i) { Keep(b.tdm.results().DeleteAttempts({{1 + i, userOf[static_cast<size_t>(1 + i)]}}).ok()); },
        [&](int i) { bare(b.raw, del, 5001 + i); }));
    b.before.push_back(Compare(
        "deleting one 40-question attempt", 40, [&](int i) { bare(b.raw, del, 10001 + i); },
        [&](int i) { bare(old, oldDel, 10001 + i); }));
  }
  // The test of 10,000 attempts, once: its 400,000 rows.
  const auto t0 = Clock::now();
  const bool deleted = b.tdm.tests().DeleteTest(kBigTest).ok();
  const double ours = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  const auto t1 = Clock::now();
  for (const char* sql : {"BEGIN IMMEDIATE",
                          "DELETE FROM Wyniki WHERE Cross = -1 AND Pytanie IN (SELECT ID_Pytania FROM Pytania WHERE Test = "
                          "(SELECT ID_Test FROM Test WHERE Nazwa = 'Test 10 000 podejść'))",
                          "DELETE FROM Pytania WHERE Test = (SELECT ID_Test FROM Test WHERE Nazwa = 'Test 10 000 podejść')",
                          "DELETE FROM Test WHERE Nazwa = 'Test 10 000 podejść'", "COMMIT"})
    sqlite3_exec(old, sql, nullptr, nullptr, nullptr);
  const double before = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
  std::printf("DeleteTest of the 10,000-attempt test%s: %.0f ms; its bare statements on the store without "
              "the attempts' table: %.0f ms\n",
              deleted ? "" : " (failed)", ours, before);
  sqlite3_close_v2(old);
}

// ---- The plans of the per-user reads and of the lists.

void PrintPlan(sqlite3* db, const char* what, const QByteArray& sql) {
  std::printf("\n%s\n", what);
  Bare s(db, ("EXPLAIN QUERY PLAN " + sql).constData());
  while (s.Step() == SQLITE_ROW) std::printf("  %s\n", qPrintable(Col(*s, 3)));
}

void PrintPlans(Bench& b) {
  std::printf("\nquery plans (a store without statistics, as every school's store):\n");
  const QByteArray select = kAttemptColumns;
  const QByteArray ofTest = "(SELECT ID_Test FROM Test WHERE Nazwa = ?1)";
  PrintPlan(b.raw, "ListAttempts of one user", select + "JOIN Test T ON T.ID_Test = A.Test WHERE A.Uzytk = ?2 ORDER BY A.Data, A.Nr, A.Uzytk");
  PrintPlan(b.raw, "ListAttempts of one user at one test",
            select + "JOIN Test T ON T.ID_Test = A.Test WHERE +A.Test = " + ofTest + " AND A.Uzytk = ?2 ORDER BY A.Data, A.Nr, A.Uzytk");
  PrintPlan(b.raw, "the same, were the test let lead",
            select + "JOIN Test T ON T.ID_Test = A.Test WHERE A.Test = " + ofTest + " AND A.Uzytk = ?2 ORDER BY A.Data, A.Nr, A.Uzytk");
  PrintPlan(b.raw, "ListAttempts of one test", select + "JOIN Test T ON T.ID_Test = A.Test WHERE A.Test = " + ofTest + " ORDER BY A.Data, A.Nr, A.Uzytk");
  PrintPlan(b.raw, "ListAttempts of one class at one test",
            select + "JOIN Test T ON T.ID_Test = A.Test WHERE A.Test = " + ofTest + " AND U.Klasa = ?2 ORDER BY A.Data, A.Nr, A.Uzytk");
  PrintPlan(b.raw, "ListAttempts of one class",
            "SELECT A.Nr FROM Uzytk U CROSS JOIN Podejscia A ON U.ID_User = A.Uzytk JOIN Test T ON T.ID_Test = A.Test "
            "WHERE U.Klasa = ?1 ORDER BY T.Nazwa COLLATE PL, A.Test, A.Uzytk, A.Data, A.Nr");
  PrintPlan(b.raw, "ListAttemptAnswers of one test", kAnswersOfTheBigTest);
  PrintPlan(b.raw, "records of a kind", RecordsOf("A.Rodzaj = ?1"));
  // The reads of Wyniki the views used before, unchanged: no index was added there.
  PrintPlan(b.raw, "users with results at one test, one nick (ListUsersWithResults, on Wyniki)",
            "SELECT U.ID_User, W.Nr FROM Test T JOIN Pytania P ON P.Test = T.ID_Test "
            "JOIN Wyniki W ON W.Pytanie = P.ID_Pytania AND W.Cross = -1 JOIN Uzytk U ON U.ID_User = W.Uzytk "
            "WHERE T.Nazwa = ?1 AND U.Nick = ?2");
  PrintPlan(b.raw, "an attempt's answers (GetAttemptAnswers, on Wyniki)",
            "SELECT P.Nr, P.Waga, W.Odpowiedz FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
            "WHERE W.Nr = ?1 AND W.Uzytk = ?2 AND W.Cross = -1 ORDER BY W.ID");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temp;
  const QString dir = PrepareFolders(argc, argv, temp, {"data", "before"});
  const QString data = dir + QStringLiteral("data/");
  RemoveStore(data);

  std::printf("generating %d tests of %d questions, %d users, %d attempts of %d rows, one test of %d attempts, "
              "a class of %d with %d attempts each...\n",
              kTests, kQuestionsPerTest, kUsers, kAttempts, kQuestionsPerTest, kBigAttempts, kClassSize, kClassAttempts);
  std::fflush(stdout);
  const auto g0 = Clock::now();
  if (!Generate(data + kStoreFile)) {
    std::fprintf(stderr, "cannot generate the store in %s\n", qPrintable(data));
    return 1;
  }
  std::printf("generated in %.1f s: %s\n", std::chrono::duration<double>(Clock::now() - g0).count(),
              qPrintable(data + kStoreFile));

  QuietDialogs dialogs;
  Tdm tdm(dialogs);
  if (!OpenStoreIn(tdm, data)) {
    std::fprintf(stderr, "cannot open the store\n");
    return 1;
  }
  Bench b(tdm);
  {
    Bare s(b.raw, "SELECT ID_User FROM Uzytk WHERE Klasa = '4z' LIMIT 1");
    if (s.Step() == SQLITE_ROW) b.student = sqlite3_column_int64(*s, 0);
  }
  for (qint64 q : tdm.questions().ListQuestionIds(tdm.tests().GetTestId(TestName(1)))) b.fortyQuestions.push_back(q);

  // Summing the attempts' table up anew, as the opening of an older store
  // and orbik-cli check after a difference do.
  const auto r0 = Clock::now();
  if (!RebuildAttempts(tdm.db()).ok()) return 1;
  std::printf("Podejscia summed up anew from %lld Wyniki rows in %.0f ms\n",
              static_cast<long long>(tdm.RowCounts().value(QStringLiteral("Wyniki"))),
              std::chrono::duration<double, std::milli>(Clock::now() - r0).count());
  // The copy without it, for the figures of before.
  const QString before = dir + QStringLiteral("before/") + kStoreFile;
  QFile::remove(before);
  {
    Db copy;
    if (!tdm.db().Backup(before) || !copy.Open(before, false) || !DropAttemptTable(copy)) return 1;
  }

  RecordsOfAKind(b);
  RecordsOfTheBigTest(b);
  AttemptsOfTheBigTest(b);
  AttemptsOfTheClass(b);
  AttemptsOfAStudent(b);
  AnswersOfTheBigTest(b);
  WritingAnAttempt(b, before);
  PrintPlans(b);
  DeletingAttempts(b, before);

  PrintFigures(b.figures, "work", "ours (us)", 52);
  std::printf("\nbefore the attempts' table (bare work on the same store and on its copy without it):");
  PrintFigures(b.before, "work", "with (us)", 52, "without (us)");
  return 0;
}
