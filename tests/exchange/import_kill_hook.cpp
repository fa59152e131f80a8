// A test hook linked into a copy of orbik-cli (orbik-cli-killable) and into
// nothing that ships. With ORBIK_KILL_AT set, the process kills itself with
// SIGKILL, as a power cut or the out-of-memory killer would end it, at one
// fixed point of what it writes to the store:
//   first-row     the first row change: the file was read and checked, the
//                 import's transaction has just begun
//   TABLE:N       the N-th row change (insert or update) of the table TABLE
//   commit        the commit is asked for: every row is written, none committed
//   store-write   the commit's first write into the store file: the journal is
//                 on the disk, the store file half written
//   journal-gone  the journal deleted: the commit has ended
//   file-write:N  the N-th write into the store file, whatever does it (a
//                 restore puts pages there without changing rows)
// Without ORBIK_KILL_AT the program is orbik-cli as it ships. Only row changes
// of the main store count (not those of the archive register), and the commit
// points wait for a row change, so opening the store never reaches them.
#include <sqlite3.h>

#include <QByteArray>
#include <QList>
#include <csignal>
#include <cstring>

namespace {

struct Point {
  QByteArray name;  // first-row, commit, store-write, journal-gone or a table name
  int count = 0;    // for a table: the row change that kills
};

Point& At() {
  static Point point;
  return point;
}

bool rowsChanged = false;
int tableChanges = 0;
int fileWrites = 0;

void Kill() { std::raise(SIGKILL); }

void OnRowChange(void*, int, const char* db, const char* table, sqlite3_int64) {
  if (std::strcmp(db, "main") != 0) return;
  rowsChanged = true;
  if (At().name == "first-row") Kill();
  if (At().name == table && ++tableChanges == At().count) Kill();
}

int OnCommit(void*) {
  if (rowsChanged && At().name == "commit") Kill();
  return 0;
}

int Install(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_update_hook(db, OnRowChange, nullptr);
  sqlite3_commit_hook(db, OnCommit, nullptr);
  return SQLITE_OK;
}

// The system's file layer with the store file watched. Other files are the
// system layer's own; the store file is wrapped, its calls passed on.
sqlite3_vfs* real = nullptr;

struct StoreFile {
  sqlite3_file base;
  sqlite3_file* real;  // the system layer's file, in the same allocation
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<StoreFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), to, n, at); }
int Write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
  if (rowsChanged && At().name == "store-write") Kill();
  if (At().name == "file-write" && ++fileWrites == At().count) Kill();
  return Real(f)->pMethods->xWrite(Real(f), from, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1: no shared memory and no memory mapping, which a store with a
// rollback journal does without.
const sqlite3_io_methods kStoreMethods = {1,           Close,      Read,     Write,        Truncate,
                                          Sync,        FileSize,   Lock,     Unlock,       CheckReservedLock,
                                          FileControl, SectorSize, DeviceCharacteristics,
                                          nullptr,     nullptr,    nullptr,  nullptr,      nullptr,
                                          nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  if (!(flags & SQLITE_OPEN_MAIN_DB) || name == nullptr ||
      !QByteArray(name).endsWith(QByteArrayLiteral("/orbik.sqlite")))
    return real->xOpen(real, name, f, flags, outFlags);
  auto* store = reinterpret_cast<StoreFile*>(f);
  store->base.pMethods = nullptr;
  store->real = reinterpret_cast<sqlite3_file*>(store + 1);
  const int rc = real->xOpen(real, name, store->real, flags, outFlags);
  if (rc == SQLITE_OK) store->base.pMethods = &kStoreMethods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  const int rc = real->xDelete(real, name, syncDir);
  if (rowsChanged && At().name == "journal-gone" && QByteArray(name).endsWith(QByteArrayLiteral("/orbik.sqlite-journal")))
    Kill();
  return rc;
}

sqlite3_vfs watched;

const bool installed = [] {
  const QByteArray at = qgetenv("ORBIK_KILL_AT");
  if (at.isEmpty()) return false;
  const QList<QByteArray> parts = at.split(':');
  At().name = parts[0];
  if (parts.size() == 2) At().count = parts[1].toInt();
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(Install));
  real = sqlite3_vfs_find(nullptr);
  watched = *real;
  watched.zName = "orbik-kill";
  watched.szOsFile = static_cast<int>(sizeof(StoreFile)) + real->szOsFile;
  watched.xOpen = Open;
  watched.xDelete = Delete;
  return sqlite3_vfs_register(&watched, 1) == SQLITE_OK;
}();

}  // namespace
