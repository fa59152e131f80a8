// What the benchmarks share: a silent dialogs stand-in, the folders they work
// in, a bare statement on the store's connection and the timing of our work
// beside the bare work. Never part of the tests; nothing here asserts a time.
#pragma once

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include "base/dialogs.h"
#include "base/locations.h"
#include "base/settings.h"
#include "store/attempt_table.h"
#include "store/schema.h"
#include "store/sqlite.h"
#include "store/tdm.h"

namespace orbik::bench {

using Clock = std::chrono::steady_clock;

// Answers yes to every question and says on stderr what it was asked.
class QuietDialogs : public Dialogs {
 public:
  bool Ask(const QString&, const QString& first, const QString& second, const QString&, bool) override {
    std::fprintf(stderr, "message: %s %s\n", qPrintable(first), qPrintable(second));
    return true;
  }
  QString Password() override { return {}; }
  QString InputValue(const QString&, const QString&, int) override { return {}; }
  QString ChangeValue(const QString&, const QString&, int) override { return {}; }
  QString PickFromList(const QString&, const QString&, const QStringList&, int) override { return {}; }
  QString ChangeByChoosing(const QString&, const QString&, const QStringList&, bool, int) override { return {}; }
  bool Repair() override { return false; }
};

// The folder named by the first argument, or `temp` when none is given, with
// a separator at the end; its program/ and settings/ folders made and used,
// and the other subfolders given made.
inline QString PrepareFolders(int argc, char** argv, const QTemporaryDir& temp,
                              std::initializer_list<const char*> others = {}) {
  const QString dir = WithSeparator(argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temp.path());
  QDir().mkpath(dir + QStringLiteral("program"));
  QDir().mkpath(dir + QStringLiteral("settings"));
  for (const char* d : others) QDir().mkpath(dir + QString::fromLatin1(d));
  SetProgramFolder(dir + QStringLiteral("program/"));
  SetSettingsDir(dir + QStringLiteral("settings/"));
  return dir;
}

// Removes the store and its archive copy from the folder `data`, so that a
// run starts from nothing.
inline void RemoveStore(const QString& data) {
  QFile::remove(data + kStoreFile);
  QFile::remove(data + kArchiveFile);
}

// Opens the store in the folder `dir`, making the folder when missing.
inline bool OpenStoreIn(Tdm& tdm, const QString& dir) {
  QDir().mkpath(dir);
  tdm.DataDir = dir;
  return tdm.OpenStore().ok();
}

// A new store file at `path` with the schema, filled in one transaction
// without a journal; EndGenerating sums up the attempts' table, commits it
// and gathers its statistics. The attempts' table and its triggers are made
// at the end, from all the rows at once, as for an older store.
inline bool BeginGenerating(Db& db, const QString& path) {
  if (!db.Open(path, true) || !CreateSchema(db) || !DropAttemptTable(db)) return false;
  db.Exec("PRAGMA journal_mode=OFF");
  db.Exec("PRAGMA synchronous=OFF");
  db.Exec("BEGIN");
  return true;
}
inline bool EndGenerating(Db& db) { return RebuildAttemptTable(db) && db.Exec("COMMIT") && db.Exec("ANALYZE"); }

// One attempt numbered `nr` of `user` answering every question of `test`
// right or wrong by chance on `date`.
inline void AddAttempt(Db& db, std::mt19937& rng, int nr, qint64 user, const std::vector<qint64>& questions,
                       const QString& date) {
  std::uniform_int_distribution<int> coin(0, 1);
  for (qint64 q : questions)
    db.Query("INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (:n, :u, :p, :o, :d, -1, 1)")
        .Bind(":n", nr)
        .Bind(":u", user)
        .Bind(":p", q)
        .Bind(":o", coin(rng) == 1)
        .Bind(":d", date)
        .Run();
}

inline QString DayOf2024(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  return QStringLiteral("2024-%1-%2").arg(pick(1, 12), 2, 10, QLatin1Char('0')).arg(pick(1, 28), 2, 10, QLatin1Char('0'));
}

// `attempts` attempts numbered from `firstNr`, each a random user of the
// first `users` answering every question of a random test of `tests` right
// or wrong by chance, on a day of 2024.
inline void AddAttempts(Db& db, std::mt19937& rng, const std::vector<qint64>& tests,
                        const std::vector<std::vector<qint64>>& questions, int users, int attempts, int firstNr = 1) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = firstNr; n < firstNr + attempts; ++n) {
    const qint64 test = tests[static_cast<size_t>(pick(0, int(tests.size()) - 1))];
    const int user = pick(1, users);
    AddAttempt(db, rng, n, user, questions[static_cast<size_t>(test)], DayOf2024(rng));
  }
}

inline QString TestName(int i) { return QStringLiteral("Test %1 ąćęłńóśźż").arg(i, 4, 10, QLatin1Char('0')); }

// A bare statement: prepared once on the store's own connection.
class Bare {
 public:
  Bare(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr) != SQLITE_OK)
      std::fprintf(stderr, "cannot prepare: %s\n", sqlite3_errmsg(db));
  }
  ~Bare() { sqlite3_finalize(s_); }
  Bare(const Bare&) = delete;
  Bare& operator=(const Bare&) = delete;
  sqlite3_stmt* operator*() const { return s_; }
  void Text(int i, const QByteArray& v) { sqlite3_bind_text(s_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); }
  void Int(int i, qint64 v) { sqlite3_bind_int64(s_, i, v); }
  void Double(int i, double v) { sqlite3_bind_double(s_, i, v); }
  int Step() { return sqlite3_step(s_); }
  void Reset() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  bool Run() {
    const bool ok = sqlite3_step(s_) == SQLITE_DONE;
    Reset();
    return ok;
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// Microseconds per call over `rounds` calls.
inline double MicrosPerCall(int rounds, const std::function<void(int)>& f) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) f(i);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

struct Figure {
  const char* what;
  double ours, bare;
};

// The two sides alternate in blocks so that drift of the machine hits both.
inline Figure Compare(const char* what, int rounds, const std::function<void(int)>& ours,
                      const std::function<void(int)>& bare) {
  const int blocks = 5;
  ours(blocks * rounds);  // warm-up on an index no block uses
  bare(blocks * rounds);
  double o = 0, b = 0;
  for (int k = 0; k < blocks; ++k) {
    o += MicrosPerCall(rounds, [&](int i) { ours(k * rounds + i); });
    b += MicrosPerCall(rounds, [&](int i) { bare(k * rounds + i); });
  }
  return {what, o / blocks, b / blocks};
}

// The table of figures: `work` heads the first column, `ours` our side's,
// `bare` the other side's.
inline void PrintFigures(const std::vector<Figure>& figures, const char* work, const char* ours, int width,
                         const char* bare = "bare (us)") {
  std::printf("\n%-*s %14s %14s %8s\n", width, work, ours, bare, "ratio");
  for (const Figure& f : figures)
    std::printf("%-*s %14.1f %14.1f %8.2f\n", width, f.what, f.ours, f.bare, f.ours / f.bare);
}

inline volatile qint64 sink = 0;
// Keeps the results alive so the work is not optimised away.
inline void Keep(qint64 v) { sink = sink + v; }

}  // namespace orbik::bench
