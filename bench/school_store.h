// The school-sized store the store and results benchmarks time their work
// on: 1,000 tests of every kind with 40 questions of 4 answers each, 20
// sections, 50 authors, 5 criteria, 3,000 users in 24 classes and 25,000
// attempts of 40 rows at the tests of kinds 1, 2 and 32 (1,000,000 `Wyniki`
// rows), drawn from one seeded generator, so every run gets the same store.
#pragma once

#include <random>
#include <vector>

#include "bench_util.h"

namespace orbik::bench {

inline constexpr int kTests = 1000;
inline constexpr int kQuestionsPerTest = 40;
inline constexpr int kAnswersPerQuestion = 4;
inline constexpr int kUsers = 3000;
inline constexpr int kAttempts = 25000;  // 40 rows each: 1,000,000 Wyniki rows

// The questions of each test by its identifier, and the tests that take
// per-question attempts (kinds 1, 2 and 32).
struct SchoolStore {
  std::vector<std::vector<qint64>> questions;
  std::vector<qint64> standardTests;
};

// Fills the store between BeginGenerating and EndGenerating.
inline void FillSchool(Db& db, std::mt19937& rng, SchoolStore* school) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 1; i <= 20; ++i)
    db.Query("INSERT INTO Dzial (Nazwa, Opis) VALUES (:n, '')").Bind(":n", QStringLiteral("Dział %1").arg(i)).Run();
  for (int i = 1; i <= 50; ++i)
    db.Query("INSERT INTO Autor (Tytul, Nazwisko, Imie, Email) VALUES ('mgr', :n, 'Anna', '')")
        .Bind(":n", QStringLiteral("Nowak%1").arg(i))
        .Run();
  const char* grades[] = {"1", "2", "3", "4", "5", "6"};
  const double thresholds[] = {0, 30, 50, 70, 90, 98};
  for (int k = 1; k <= 5; ++k)
    for (int g = 0; g < 6; ++g)
      db.Query("INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES (:n, :p, :o)")
          .Bind(":n", QStringLiteral("Kryterium %1").arg(k))
          .Bind(":p", thresholds[g] + k)
          .Bind(":o", grades[g])
          .Run();
  const int kinds[] = {1, 1, 1, 2, 2, 4, 8, 16, 32};
  std::vector<std::vector<qint64>>& questions = school->questions;
  std::vector<qint64>& standardTests = school->standardTests;
  questions.assign(kTests + 1, {});
  for (int t = 1; t <= kTests; ++t) {
    const int kind = kinds[pick(0, 8)];
    db.Query("INSERT INTO Test (Nazwa, Dzial, Poziom, Autor, Rodzaj, KryteriumOc, Autoryzacja, Haslo, Opis, Czas, Import) "
             "VALUES (:n, :d, 'kl. 1', :a, :r, :k, 0, '', '', 0, 0)")
        .Bind(":n", TestName(t))
        .Bind(":d", pick(1, 20))
        .Bind(":a", pick(1, 50))
        .Bind(":r", kind)
        .Bind(":k", QStringLiteral("Kryterium %1").arg(pick(1, 5)))
        .Run();
    const qint64 test = db.LastInsertId();
    if (kind == 1 || kind == 2 || kind == 32) standardTests.push_back(test);
    for (int q = 1; q <= kQuestionsPerTest; ++q) {
      db.Query("INSERT INTO Pytania (Test, Tresc, Waga, Poziom, Nr) VALUES (:t, :tr, :w, :p, :n)")
          .Bind(":t", test)
          .Bind(":tr", QStringLiteral("Pytanie %1 testu %2").arg(q).arg(t))
          .Bind(":w", pick(1, 30) / 10.0)
          .Bind(":p", pick(1, 5))
          .Bind(":n", q)
          .Run();
      const qint64 question = db.LastInsertId();
      questions[test].push_back(question);
      for (int a = 1; a <= kAnswersPerQuestion; ++a)
        db.Query("INSERT INTO Odpowiedzi (Pytanie, Tresc, Poprawna, Nr) VALUES (:p, :t, :c, :n)")
            .Bind(":p", question)
            .Bind(":t", QStringLiteral("Odpowiedź %1").arg(a))
            .Bind(":c", a == 1)
            .Bind(":n", a)
            .Run();
    }
  }
  for (int u = 1; u <= kUsers; ++u)
    db.Query("INSERT INTO Uzytk (Nick, Haslo, Nazwisko, Imie, Klasa) VALUES (:n, '', 'Kowalski', 'Jan', :k)")
        .Bind(":n", QStringLiteral("uczen%1").arg(u))
        .Bind(":k", QStringLiteral("%1%2").arg(1 + u % 8).arg(QChar(u'a' + u % 12)))
        .Run();
  AddAttempts(db, rng, standardTests, questions, kUsers, kAttempts);
}

// Writes the school's store, and nothing else, into the file `path`.
inline bool GenerateSchool(const QString& path) {
  std::mt19937 rng(20250303);
  Db db;
  if (!BeginGenerating(db, path)) return false;
  SchoolStore school;
  FillSchool(db, rng, &school);
  return EndGenerating(db);
}

}  // namespace orbik::bench
