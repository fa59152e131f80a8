/*
 * Carries every call to SQLite, and turns each outcome into a result code and a fault that the
 * connection remembers. Statements come from a cache keyed by their text or are prepared for one
 * use; callers bind, step and reset them. A failing step reads the engine's message, resets the
 * statement and only then reports through the connection, which counts failed reads. Transactions
 * compare that count at commit, so a unit that saw a failed read is rolled back. Whole-store
 * copies run on a second connection and record their fault without notifying anyone.
 */
#include "store/sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "text/collation.h"

namespace orbik {
namespace {

// SQLite passes lengths in bytes and does not promise a terminating zero, so both sizes must go
// into the conversion.
int PolishCollation(void*, int n1, const void* s1, int n2, const void* s2) {
  return PolishCompare(QString::fromUtf8(static_cast<const char*>(s1), n1),
                       QString::fromUtf8(static_cast<const char*>(s2), n2));
}

// Every page of `from`'s main database into `to`'s, which the destination
// commits whole or rolls back; the engine's outcome. In one step, or in
// `ticks` steps with `tick` told after each: the destination's transaction
// spans them all, and the copy starts again by itself when another
// connection changes the source in between, so it is always of one moment.
int CopyPages(sqlite3* from, sqlite3* to, int ticks = 1, const std::function<bool(int)>& tick = {}) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_extended_errcode(to);
  int step = SQLITE_OK;
  if (ticks <= 1) {
    step = sqlite3_backup_step(backup, -1);
  } else {
    step = sqlite3_backup_step(backup, 0);  // no page yet: it learns how many there are
    for (int done = 0; step == SQLITE_OK;) {
      const int pages = sqlite3_backup_pagecount(backup);
      // Rounding up keeps the copy within the requested steps: 1003 pages in 10 ticks give 101 a
      // step, nine steps copy 909 and the tenth the last 94. The count is read anew each time
      // because the source may grow.
      step = sqlite3_backup_step(backup, std::max(1, (pages + ticks - 1) / ticks));
      if (step != SQLITE_OK && step != SQLITE_DONE) break;
      // A restarted copy can need more steps than planned, so the number stays at ticks - 1 until
      // the copy is really done. With 3 pages and 10 ticks the caller hears 1, 2, 10.
      done = step == SQLITE_DONE ? ticks : std::min(ticks - 1, done + 1);
      // Once done the copy is committed: the last answer cannot stop it.
      if (tick && !tick(done) && step == SQLITE_OK) step = SQLITE_INTERRUPT;
    }
  }
  const int finish = sqlite3_backup_finish(backup);
  // Finishing an interrupted copy can itself return SQLITE_OK, so the step's code is returned
  // unless every page went over.
  return step == SQLITE_DONE ? finish : step;
}

}  // namespace

Stmt& Stmt::Bind(const char* name, const QString& v) {
  const QByteArray u = v.toUtf8();
  // SQLite must take its own copy, since the UTF-8 buffer is gone when this method returns. A null
  // string is bound as empty text, not as NULL.
  sqlite3_bind_text(s_, Index(name), u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
  return *this;
}
Stmt& Stmt::Bind(const char* name, qint64 v) {
  sqlite3_bind_int64(s_, Index(name), v);
  return *this;
}
Stmt& Stmt::Bind(const char* name, double v) {
  sqlite3_bind_double(s_, Index(name), v);
  return *this;
}
Stmt& Stmt::BindBlob(const char* name, const QByteArray& v) {
  if (v.isNull())
    sqlite3_bind_null(s_, Index(name));
  else
    sqlite3_bind_blob(s_, Index(name), v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  return *this;
}
Stmt& Stmt::BindNull(const char* name) {
  sqlite3_bind_null(s_, Index(name));
  return *this;
}

int Stmt::Step() {
  if (!s_) return prepared_ != SQLITE_OK ? prepared_ : SQLITE_MISUSE;
  return sqlite3_step(s_);
}

void Stmt::Failed(bool reading) {
  const QString message = db_ && db_->handle() ? QString::fromUtf8(sqlite3_errmsg(db_->handle()))
                                               : QString::fromUtf8(sqlite3_errstr(rc_));
  // Reset before anyone hears of it: whoever is told may use the store.
  if (s_) sqlite3_reset(s_);
  if (db_) db_->Note(rc_, reading, message);
}

bool Stmt::Next() {
  rc_ = Step();
  if (rc_ == SQLITE_ROW) return true;
  if (rc_ == SQLITE_DONE) {
    if (db_) db_->fault_.code = SQLITE_OK;
  } else {
    Failed(true);
  }
  return false;
}

bool Stmt::Run() {
  rc_ = Step();
  const bool good = rc_ == SQLITE_DONE || rc_ == SQLITE_ROW;
  if (!good) {
    Failed(false);
    return false;
  }
  sqlite3_reset(s_);
  if (db_) db_->fault_.code = SQLITE_OK;
  return true;
}

QString Stmt::Text(int col) const {
  // The text is fetched before its byte count: the first call may convert the value to UTF-8, and
  // the count must be that of the converted text.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(s_, col)) : QString();
}

QByteArray Stmt::Blob(int col) const {
  const void* p = sqlite3_column_blob(s_, col);
  // SQLite gives no pointer for a zero-length blob either, so it reads back as a null array, just
  // like NULL.
  if (!p) return {};
  return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s_, col));
}

void Stmt::Reset() {
  if (s_) {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  rc_ = SQLITE_OK;
}

bool Db::Open(const QString& path, bool create) {
  return OpenWith(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
}

bool Db::OpenReadOnly(const QString& path) {
  if (!OpenWith(path, SQLITE_OPEN_READONLY)) return false;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return true;
}

bool Db::OpenWith(const QString& path, int flags) {
  Close();
  if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  SetBusyTimeout(kBusyTimeoutMs);
  sqlite3_create_collation_v2(db_, "PL", SQLITE_UTF8, nullptr, PolishCollation, nullptr);
  return true;
}

void Db::Close() {
  // Statements are finalized before the connection closes, since an unfinalized one would keep it
  // alive inside SQLite. References handed out by Query end here.
  for (auto& [sql, e] : cache_) sqlite3_finalize(e.raw);
  cache_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  refused_ = false;
  fault_ = {};
  readFailures_ = 0;
}

void Db::SetBusyTimeout(int ms) {
  busyTimeoutMs_ = ms;
  if (db_) sqlite3_busy_timeout(db_, ms);
}

sqlite3* Db::OpenOther(const QString& path, int flags) {
  sqlite3* other = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &other, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(other, 1);
    sqlite3_busy_timeout(other, busyTimeoutMs_);
    return other;
  }
  // SQLite usually supplies a handle even when opening fails; it holds the message and still has
  // to be closed.
  fault_ = {rc, QString::fromUtf8(other ? sqlite3_errmsg(other) : sqlite3_errstr(rc))};
  sqlite3_close_v2(other);
  return nullptr;
}

bool Db::Copied(int rc, sqlite3* other) {
  fault_ = rc == SQLITE_OK ? StoreFault{} : StoreFault{rc, QString::fromUtf8(sqlite3_errstr(rc))};
  sqlite3_close_v2(other);
  return rc == SQLITE_OK;
}

bool Db::Backup(const QString& path, int ticks, const std::function<bool(int tick)>& tick) {
  if (!usable()) {
    fault_ = {refused_ ? SQLITE_CORRUPT : SQLITE_MISUSE, QString()};
    return false;
  }
  // Asked before the open below, which may create the file; only a file that was not there may be
  // removed on failure.
  const bool existed = QFileInfo::exists(path);
  sqlite3* copy = OpenOther(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const bool done = copy && Copied(CopyPages(db_, copy, ticks, tick), copy);
  if (!existed) {
    if (done)
      QFile::setPermissions(path, QFileInfo(QString::fromUtf8(sqlite3_db_filename(db_, "main"))).permissions());
    else
      QFile::remove(path);
  }
  return done;
}

bool Db::Restore(const QString& path) {
  if (!usable()) {
    fault_ = {refused_ ? SQLITE_CORRUPT : SQLITE_MISUSE, QString()};
    return false;
  }
  sqlite3* copy = OpenOther(path, SQLITE_OPEN_READONLY);
  return copy && Copied(CopyPages(copy, db_), copy);
}

void Db::Note(int rc, bool reading, const QString& message) {
  fault_ = {rc, message};
  // Counted before the callback, so a unit can no longer commit whatever the callback does.
  if (reading) ++readFailures_;
  // A copy: whoever is told may run statements that change fault_.
  const StoreFault told = fault_;
  if (onFault && db_) onFault(told, reading);
}

bool Db::Exec(const char* sql) {
  if (!usable()) {
    Note(refused_ ? SQLITE_CORRUPT : SQLITE_MISUSE, false, QString());
    return false;
  }
  return ExecAlways(sql);
}

bool Db::ExecAlways(const char* sql) {
  if (!db_) return false;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    fault_.code = SQLITE_OK;
    return true;
  }
  Note(rc, false, QString::fromUtf8(sqlite3_errmsg(db_)));
  return false;
}

Stmt& Db::Query(const char* sql) {
  if (refused_) {
    refusal_ = Stmt(nullptr, this, SQLITE_CORRUPT);
    return refusal_;
  }
  // The map compares the text, not the pointer, so equal texts share one statement: asking again
  // while its rows are still being read resets it.
  Entry& e = cache_[sql];
  // A statement that failed to prepare (a table not there yet) is tried again next time.
  if (!e.raw) {
    const int rc = db_ ? sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &e.raw, nullptr) : SQLITE_MISUSE;
    e.stmt = Stmt(e.raw, this, rc);
  }
  e.stmt.Reset();
  return e.stmt;
}

OnceStmt Db::Once(const QString& sql) {
  sqlite3_stmt* s = nullptr;
  int rc = refused_ ? SQLITE_CORRUPT : SQLITE_MISUSE;
  // A failed preparation is not reported here; its code travels in the statement and surfaces at
  // the first step.
  if (usable()) rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr);
  return OnceStmt(s, this, rc);
}

StoreResult FailureOf(const Db& db, const QString& table) {
  if (db.refused() || db.fault().damaged()) return StoreResult::Damaged();
  if (db.fault().busy()) return StoreResult::Locked();
  return StoreResult::WriteFailed(table);
}

QString Db::Error() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no connection"); }

Transaction::Transaction(Db& db) : db_(db), readFailures_(db.readFailures()) {
  // Autocommit is on only while no transaction is open, which marks this unit as the outermost.
  outer_ = db_.IsOpen() && sqlite3_get_autocommit(db_.handle()) != 0;
  ok_ = db_.Exec(outer_ ? "BEGIN IMMEDIATE" : "SAVEPOINT orbik_unit");
}

Transaction::~Transaction() {
  if (!ok_ || done_) return;
  // Also on a refused connection: a unit never stays open holding the lock.
  if (outer_) {
    db_.ExecAlways("ROLLBACK");
  } else {
    db_.ExecAlways("ROLLBACK TO orbik_unit");
    // Rolling back to a savepoint leaves it on the stack, so it must also be released. A
    // successful rollback clears the fault code, so the failure has to be read before the unit is
    // destroyed.
    db_.ExecAlways("RELEASE orbik_unit");
  }
}

bool Transaction::Commit() {
  // A failed read in an inner unit also stops the outer one: if the outer began at count 2 and the
  // count is now 3, its commit is refused too.
  if (!ok_ || done_ || db_.readFailures() != readFailures_) return false;
  // If the commit itself fails, done_ stays false and the destructor still rolls back.
  done_ = db_.Exec(outer_ ? "COMMIT" : "RELEASE orbik_unit");
  return done_;
}

}  // namespace orbik
