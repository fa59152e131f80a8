// Times the question drawing beside the bare work doing the same on the
// same data, and prints the ratios. Never run by the tests; it asserts no
// time.
//
//   solving_bench [DIR]   generates a school-sized store in DIR (a new
//                         temporary folder when none is given), with one test
//                         of 10,000 questions, and times the work there.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "base/locations.h"
#include "base/random.h"
#include "base/settings.h"
#include "bench_util.h"
#include "solving/drawing.h"
#include "store/schema.h"
#include "store/sqlite.h"
#include "store/tdm.h"

namespace {

using namespace orbik;
using namespace orbik::bench;

constexpr int kTests = 1000;
constexpr int kQuestionsPerTest = 40;
constexpr int kUsers = 3000;
constexpr int kAttempts = 25000;       // 40 rows each: 1,000,000 Wyniki rows
constexpr int kBigQuestions = 10000;   // the test drawn from, 2,000 per level
const QString kBigTest = QStringLiteral("Bank 10000 pytań");

// Fills a new store inside one BeginGenerating/EndGenerating pair; false means either of the two
// failed. The fixed seed gives the same data in every run with the same standard library. All the
// random values come from the one rng, so adding or moving a pick call changes everything
// generated after it.
bool Generate(const QString& path) {
  std::mt19937 rng(20250303);
  // Both ends are included: pick(1, 5) can give 1 and 5.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Db db;
  if (!BeginGenerating(db, path)) return false;
  db.Query("INSERT INTO Dzial (Nazwa, Opis) VALUES ('Dział', '')").Run();
  db.Query("INSERT INTO Autor (Tytul, Nazwisko, Imie, Email) VALUES ('mgr', 'Nowak', 'Anna', '')").Run();
  const char* grades[] = {"1", "2", "3", "4", "5", "6"};
  // Paired by index with the grades: 30 percent is the threshold of "2". The lowest is 0, so each
  // percent from 0 to 100 has a grade.
  const double thresholds[] = {0, 30, 50, 70, 90, 98};
  for (int g = 0; g < 6; ++g)
    db.Query("INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES ('Szkolne', :p, :o)")
        .Bind(":p", thresholds[g])
        .Bind(":o", grades[g])
        .Run();
  // The 1 given for Dzial and for Autor counts on the two rows inserted above having got id 1.
  const auto addTest = [&](const QString& name, int kind) {
    db.Query("INSERT INTO Test (Nazwa, Dzial, Poziom, Autor, Rodzaj, KryteriumOc, Autoryzacja, Haslo, Opis, Czas, Import) "
             "VALUES (:n, 1, 'kl. 1', 1, :r, 'Szkolne', 0, '', '', 0, 0)")
        .Bind(":n", name)
        .Bind(":r", kind)
        .Run();
    return db.LastInsertId();
  };
  // Adds a question with a weight of 0.1 to 3.0 in steps of a tenth and four answers, the first
  // being the right one.
  const auto addQuestion = [&](qint64 test, int nr, int level) {
    db.Query("INSERT INTO Pytania (Test, Tresc, Waga, Poziom, Nr) VALUES (:t, :tr, :w, :p, :n)")
        .Bind(":t", test)
        .Bind(":tr", QStringLiteral("Pytanie %1 testu %2").arg(nr).arg(test))
        .Bind(":w", pick(1, 30) / 10.0)
        .Bind(":p", level)
        .Bind(":n", nr)
        .Run();
    // Read before the answers go in, since each of their inserts replaces the last row id.
    const qint64 q = db.LastInsertId();
    for (int a = 1; a <= 4; ++a)
      db.Query("INSERT INTO Odpowiedzi (Pytanie, Tresc, Poprawna, Nr) VALUES (:p, :t, :c, :n)")
          .Bind(":p", q)
          .Bind(":t", QStringLiteral("Odpowiedź %1").arg(a))
          .Bind(":c", a == 1)
          .Bind(":n", a)
          .Run();
    return q;
  };
  // Repeated entries make a kind more frequent: of nine equal chances kind 1 has three, kind 2 has
  // two and the others one each.
  const int kinds[] = {1, 1, 1, 2, 2, 4, 8, 16, 32};
  // Indexed by test id, not by loop counter, so the ids must stay below kTests + 2. Slot 0 stays
  // empty, as ids start at 1.
  std::vector<std::vector<qint64>> questions(kTests + 2);
  std::vector<qint64> standardTests;
  for (int t = 1; t <= kTests; ++t) {
    const int kind = kinds[pick(0, 8)];
    const qint64 test = addTest(TestName(t), kind);
    if (kind == 1 || kind == 2 || kind == 32) standardTests.push_back(test);
    for (int q = 1; q <= kQuestionsPerTest; ++q) questions[static_cast<size_t>(test)].push_back(addQuestion(test, q, pick(1, 5)));
  }
  const qint64 big = addTest(kBigTest, 1);
  // Levels go round 1 to 5: question 5 gets level 5, question 6 level 1 again, which makes 2,000
  // of each.
  for (int q = 1; q <= kBigQuestions; ++q) addQuestion(big, q, 1 + (q - 1) % 5);
  for (int level = 1; level <= 5; ++level)
    db.Query("INSERT INTO Reguly (Test, Poziom, Ilosc) VALUES (:t, :p, 10)").Bind(":t", big).Bind(":p", level).Run();
  for (int u = 1; u <= kUsers; ++u)
    db.Query("INSERT INTO Uzytk (Nick, Haslo, Nazwisko, Imie, Klasa) VALUES (:n, '', 'Kowalski', 'Jan', '1a')")
        .Bind(":n", QStringLiteral("uczen%1").arg(u))
        .Run();
  AddAttempts(db, rng, standardTests, questions, kUsers, kAttempts);
  return EndGenerating(db);
}


// The bare drawing: per level a uniform sample of the rule's count, the
// whole drawn block then shuffled, with the standard library.
std::vector<qint64> BareDraw(const std::vector<std::vector<qint64>>& byLevel, const std::vector<int>& rules, Random& rng) {
  std::vector<qint64> out;
  // rules needs an entry for each level. A level holding fewer questions than its rule asks for
  // gives all it has.
  for (std::size_t l = 0; l < byLevel.size(); ++l)
    std::sample(byLevel[l].begin(), byLevel[l].end(), std::back_inserter(out), rules[l], rng);
  // Without this the questions would stand level by level, and in pool order within a level.
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Declared before tdm, so it is destroyed after it and the folder outlasts the open store.
  QTemporaryDir temp;
  const QString data = PrepareFolders(argc, argv, temp, {"data"}) + QStringLiteral("data/");
  RemoveStore(data);

  std::printf("generating %d tests of %d questions, one of %d, %d users, %d results rows...\n", kTests,
              kQuestionsPerTest, kBigQuestions, kUsers, kAttempts * kQuestionsPerTest);
  // The generating takes a while, and a redirected stdout would hold the message back until its
  // buffer filled.
  std::fflush(stdout);
  const auto g0 = Clock::now();
  if (!Generate(data + kStoreFile)) {
    std::fprintf(stderr, "cannot generate the store in %s\n", qPrintable(data));
    return 1;
  }
  std::printf("generated in %.1f s\n", std::chrono::duration<double>(Clock::now() - g0).count());

  QuietDialogs dialogs;
  Tdm tdm(dialogs);
  if (!OpenStoreIn(tdm, data)) {
    std::fprintf(stderr, "cannot open the store\n");
    return 1;
  }
  // Borrowed from tdm: the bare statements share its connection, and with it the page cache and
  // settings.
  sqlite3* raw = tdm.db().handle();
  std::vector<Figure> figures;

  // ---- Drawing by rules from the 10,000-question test.
  const std::vector<DrawTest> tests = LoadDrawTests(tdm, {kBigTest});
  std::vector<std::vector<qint64>> byLevel(5);
  // Level 1 goes to slot 0 and level 5 to slot 4. The index is not checked, so this relies on the
  // generator writing levels 1 to 5 only.
  for (const PoolQuestion& q : tests[0].questions) byLevel[static_cast<size_t>(q.Poziom - 1)].push_back(q.ID_Pytania);
  // A count of 10 draws 50 questions in all; 1,000 draws 5,000, half of each level's pool.
  for (int count : {10, 1000}) {
    std::vector<DrawTest> asked = tests;
    // Replaces the stored rules of 10 in this copy only; tests keeps what was loaded.
    asked[0].rules.assign(5, count);
    const std::vector<int> rules(5, count);
    // Each side has its own generator, so the draws of one do not shift the sequence of the other.
    Random ours(1), bare(1);
    figures.push_back(Compare(count == 10 ? "DrawByRules, 5 x 10 of 10,000" : "DrawByRules, 5 x 1,000 of 10,000", 200,
                              [&](int) { Keep(static_cast<qint64>(DrawByRules(asked, true, ours).size())); },
                              [&](int) { Keep(static_cast<qint64>(BareDraw(byLevel, rules, bare).size())); }));
  }
  {  // The same from the store: the pools and rules read, then the drawing.
    // The three statements are made once, outside the measured code, and only bound, stepped and
    // reset in each round.
    Bare test(raw, "SELECT ID_Test FROM Test WHERE Nazwa = ?1");
    Bare pool(raw, "SELECT ID_Pytania, Poziom FROM Pytania WHERE Test = ?1 ORDER BY Nr");
    Bare rules(raw, "SELECT Poziom, Ilosc FROM Reguly WHERE Test = ?1");
    const QByteArray name = kBigTest.toUtf8();
    Random ours(2), bare(2);
    figures.push_back(Compare(
        "load + DrawByRules, 5 x 10 of 10,000", 50,
        [&](int) { Keep(static_cast<qint64>(DrawByRules(LoadDrawTests(tdm, {kBigTest}), true, ours).size())); },
        [&](int) {
          test.Text(1, name);
          // An id of 0 belongs to no generated test, so a failed lookup ends in an empty drawing.
          const qint64 id = test.Step() == SQLITE_ROW ? sqlite3_column_int64(*test, 0) : 0;
          test.Reset();
          std::vector<std::vector<qint64>> levels(5);
          pool.Int(1, id);
          while (pool.Step() == SQLITE_ROW) {
            const int level = sqlite3_column_int(*pool, 1);
            // A level outside 1 to 5 would index past the vector, so such a question is left out
            // of the pools.
            if (level >= 1 && level <= 5) levels[static_cast<size_t>(level - 1)].push_back(sqlite3_column_int64(*pool, 0));
          }
          // SQLite refuses to bind a statement that was stepped and not reset, so the next round
          // depends on this.
          pool.Reset();
          // A level without a rule keeps 0 and adds nothing to the drawing.
          std::vector<int> counts(5, 0);
          rules.Int(1, id);
          while (rules.Step() == SQLITE_ROW) {
            const int level = sqlite3_column_int(*rules, 0);
            if (level >= 1 && level <= 5) counts[static_cast<size_t>(level - 1)] = sqlite3_column_int(*rules, 1);
          }
          rules.Reset();
          Keep(static_cast<qint64>(BareDraw(levels, counts, bare).size()));
        }));
  }

  PrintFigures(figures, "work", "ours (us)", 42);
  return 0;
}
