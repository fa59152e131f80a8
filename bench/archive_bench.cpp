// Times archive copies of the school-sized store: making one (MakeArchiveCopy)
// and restoring one (RestoreStore), each beside the sqlite3 shell's own
// ".backup" and ".restore" of the same file, and beside the bare online
// backup through the C API in one step. A restore of a copy without the
// attempts' table is timed with the rebuild it needs. Never run by the
// tests; it asserts no time.
//
//   archive_bench [DIR]   generates the store in DIR (a new temporary folder
//                         when none is given) and times the work there.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "bench_util.h"
#include "exchange/archive_copies.h"
#include "school_store.h"
#include "store/attempt_table.h"

namespace {

using namespace orbik;
using namespace orbik::bench;

constexpr int kRounds = 3;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// The sqlite3 shell running one dot command on `store`; false when it failed.
bool Shell(const QString& shell, const QString& store, const QString& command) {
  QProcess p;
  p.start(shell, {store, command});
  return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
         p.readAllStandardError().isEmpty();
}

// The online backup of the main database of `from` into `to` in one step:
// the bare work of a copy or a restore.
bool CApiBackup(const QString& from, const QString& to) {
  sqlite3 *src = nullptr, *dst = nullptr;
  bool ok = sqlite3_open_v2(from.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_open_v2(to.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK;
  if (ok) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
  }
  sqlite3_close(src);
  sqlite3_close(dst);
  return ok;
}

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / double(v.size());
}

// The times at which a restore's gauge reached each of its ticks.
struct Ticks {
  Clock::time_point start;
  std::map<int, double> at;  // tick -> ms since start
  ArchiveProgress Progress() {
    return [this](int tick) {
      at[tick] = Ms(start);
      return true;
    };
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temp;
  const QString dir = PrepareFolders(argc, argv, temp, {"data", "kopie"});
  const QString data = dir + QStringLiteral("data/");
  const QString copies = dir + QStringLiteral("kopie/");
  RemoveStore(data);
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));

  std::printf("generating the school's store...\n");
  std::fflush(stdout);
  if (!GenerateSchool(data + kStoreFile)) {
    std::fprintf(stderr, "cannot generate the store in %s\n", qPrintable(data));
    return 1;
  }
  std::printf("store: %.1f MB; bare work: %s\n", double(QFileInfo(data + kStoreFile).size()) / 1e6,
              shell.isEmpty() ? "the C API's backup (no sqlite3 shell)" : qPrintable(shell + QStringLiteral(" .backup/.restore")));

  QuietDialogs dialogs;
  Tdm tdm(dialogs);
  if (!OpenStoreIn(tdm, data)) {
    std::fprintf(stderr, "cannot open the store\n");
    return 1;
  }

  // Making a copy.
  std::vector<double> ours, check, bare, capi;
  for (int r = 0; r < kRounds; ++r) {
    const QString name = QStringLiteral("kopia%1").arg(r);
    auto start = Clock::now();
    if (!MakeArchiveCopy(tdm, dialogs, copies + name, {})) return 1;
    ours.push_back(Ms(start));
    start = Clock::now();
    if (!IsSoundStoreFile(copies + name + u'/' + kStoreFile)) return 1;
    check.push_back(Ms(start));
    const QString plain = copies + QStringLiteral("bare%1.sqlite").arg(r);
    start = Clock::now();
    if (!shell.isEmpty() && !Shell(shell, data + kStoreFile, QStringLiteral(".backup '%1'").arg(plain))) return 1;
    bare.push_back(Ms(start));
    const QString viaApi = copies + QStringLiteral("capi%1.sqlite").arg(r);
    start = Clock::now();
    if (!CApiBackup(data + kStoreFile, viaApi)) return 1;
    capi.push_back(Ms(start));
    QFile::remove(plain);
    QFile::remove(viaApi);
  }
  const double bareCopy = shell.isEmpty() ? Mean(capi) : Mean(bare);
  std::printf("\n%-58s %10s\n", "copy", "ms");
  std::printf("%-58s %10.1f\n", "MakeArchiveCopy (backup in 8 steps + check + rename)", Mean(ours));
  std::printf("%-58s %10.1f\n", "  of which the check of the copy (integrity_check, tables)", Mean(check));
  std::printf("%-58s %10.1f\n", "sqlite3 .backup", Mean(bare));
  std::printf("%-58s %10.1f\n", "bare C API backup in one step", Mean(capi));
  std::printf("%-58s %10.2f\n", "ratio MakeArchiveCopy / bare", Mean(ours) / bareCopy);
  std::printf("%-58s %10.2f\n", "ratio without the check / bare", (Mean(ours) - Mean(check)) / bareCopy);

  // Restoring a copy that holds the attempts' table, then one without it.
  const QString copy = copies + QStringLiteral("kopia0");
  const QString old = copies + QStringLiteral("stara");
  QDir().mkpath(old);
  if (!CApiBackup(copy + u'/' + kStoreFile, old + u'/' + kStoreFile)) return 1;
  {
    Db db;
    if (!db.Open(old + u'/' + kStoreFile, false) || !DropAttemptTable(db)) return 1;
  }
  for (const auto& [what, from] : {std::pair<const char*, QString>{"with Podejscia", copy},
                                   std::pair<const char*, QString>{"without Podejscia", old}}) {
    std::vector<double> restore, shellRestore, capiRestore;
    std::map<int, std::vector<double>> phases;
    for (int r = 0; r < kRounds; ++r) {
      Ticks ticks;
      ticks.start = Clock::now();
      if (!RestoreStore(tdm, dialogs, from, ticks.Progress())) return 1;
      restore.push_back(Ms(ticks.start));
      for (const auto& [tick, ms] : ticks.at) phases[tick].push_back(ms);
      tdm.CloseStore();
      auto start = Clock::now();
      if (!shell.isEmpty() && !Shell(shell, data + kStoreFile, QStringLiteral(".restore '%1/%2'").arg(from, kStoreFile)))
        return 1;
      shellRestore.push_back(Ms(start));
      start = Clock::now();
      if (!CApiBackup(from + u'/' + kStoreFile, data + kStoreFile)) return 1;
      capiRestore.push_back(Ms(start));
      if (!OpenStoreIn(tdm, data)) return 1;  // for the next round; a copy without Podejscia gets it here
    }
    const double bareRestore = shell.isEmpty() ? Mean(capiRestore) : Mean(shellRestore);
    std::printf("\n%-58s %10s\n", (std::string("restore ") + what).c_str(), "ms");
    std::printf("%-58s %10.1f\n", "RestoreStore", Mean(restore));
    std::printf("%-58s %10.1f\n", "  check of the copy (integrity_check, tables)", Mean(phases[3]));
    std::printf("%-58s %10.1f\n", "  the store kept (orbik-przed-przywroceniem.sqlite)", Mean(phases[6]) - Mean(phases[3]));
    std::printf("%-58s %10.1f\n", "  the copy's pages in, one step", Mean(phases[8]) - Mean(phases[6]));
    std::printf("%-58s %10.1f\n", "  indexes and Podejscia checked (made again)", Mean(phases[9]) - Mean(phases[8]));
    std::printf("%-58s %10.1f\n", "  the store opened again", Mean(phases[10]) - Mean(phases[9]));
    std::printf("%-58s %10.1f\n", "sqlite3 .restore", Mean(shellRestore));
    std::printf("%-58s %10.1f\n", "bare C API backup into the store in one step", Mean(capiRestore));
    std::printf("%-58s %10.2f\n", "ratio RestoreStore / bare", Mean(restore) / bareRestore);
    std::printf("%-58s %10.2f\n", "ratio of the pages in / bare", (Mean(phases[8]) - Mean(phases[6])) / bareRestore);
  }

  // The rebuild a copy without the attempts' table needs, bare.
  {
    Db db;
    tdm.CloseStore();
    if (!db.Open(data + kStoreFile, false)) return 1;
    const auto start = Clock::now();
    if (!db.Exec("BEGIN") || !RebuildAttemptTable(db) || !db.Exec("COMMIT")) return 1;
    std::printf("\n%-58s %10.1f\n", "RebuildAttemptTable alone (1,000,000 Wyniki rows)", Ms(start));
  }
  return 0;
}
