#pragma once
// A thin RAII layer over SQLite's C API: one connection, statements prepared
// once and kept, values always bound, never spliced into the text.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "base/store_result.h"

namespace orbik {

class Db;

// A failure of the engine: its extended result code and its message.
struct StoreFault {
  int code = SQLITE_OK;
  QString message;
  explicit operator bool() const { return code != SQLITE_OK; }
  // Another connection held the store's lock for longer than the wait allows.
  bool busy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }
  // The file is no sound store: a damaged page, or no store at all.
  bool damaged() const { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
};

class Stmt {
 public:
  Stmt() = default;
  // `prepared`: the outcome of preparing `s`; a statement that did not
  // prepare fails with it when stepped.
  Stmt(sqlite3_stmt* s, Db* db, int prepared = SQLITE_OK) : s_(s), db_(db), prepared_(prepared) {}
  bool valid() const { return s_ != nullptr; }

  // Parameters by name (":n") or by 1-based position.
  Stmt& Bind(const char* name, const QString& v);
  Stmt& Bind(const char* name, const char* v) { return Bind(name, QString::fromUtf8(v)); }
  Stmt& Bind(const char* name, qint64 v);
  Stmt& Bind(const char* name, int v) { return Bind(name, static_cast<qint64>(v)); }
  Stmt& Bind(const char* name, bool v) { return Bind(name, static_cast<qint64>(v ? 1 : 0)); }
  Stmt& Bind(const char* name, double v);
  Stmt& BindBlob(const char* name, const QByteArray& v);  // a null array binds NULL
  Stmt& BindNull(const char* name);

  // Steps once: true while a row is there. False at the end of the rows and
  // on an error: ok() tells the two apart, and the connection records the
  // error as a failed read (Db::fault, Db::readFailures).
  bool Next();
  // Runs a statement that returns no rows; true on success.
  bool Run();
  bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  int rc() const { return rc_; }

  qint64 Int(int col) const { return sqlite3_column_int64(s_, col); }
  double Double(int col) const { return sqlite3_column_double(s_, col); }
  QString Text(int col) const;
  QByteArray Blob(int col) const;
  bool IsNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }

  void Reset();

 protected:
  sqlite3_stmt* s_ = nullptr;

 private:
  int Index(const char* name) const { return sqlite3_bind_parameter_index(s_, name); }
  int Step();
  void Failed(bool reading);
  Db* db_ = nullptr;
  int prepared_ = SQLITE_OK;
  int rc_ = SQLITE_OK;
};

// A statement prepared for one use and finalized with it: the checks whose
// text names a table found in the file.
class OnceStmt : public Stmt {
 public:
  OnceStmt(sqlite3_stmt* s, Db* db, int prepared) : Stmt(s, db, prepared) {}
  ~OnceStmt() { sqlite3_finalize(s_); }
  OnceStmt(const OnceStmt&) = delete;
  OnceStmt& operator=(const OnceStmt&) = delete;
};

class Db {
 public:
  // How long a statement waits for another connection's lock before it fails.
  static constexpr int kBusyTimeoutMs = 5000;

  Db() = default;
  ~Db() { Close(); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  bool Open(const QString& path, bool create);
  // Opens a store file for reading only, its schema not trusted: no
  // function its views or triggers name runs on behalf of this connection.
  bool OpenReadOnly(const QString& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  void SetBusyTimeout(int ms);

  // Runs statements without parameters (schema work, pragmas).
  bool Exec(const char* sql);
  bool Exec(const QString& sql) { return Exec(sql.toUtf8().constData()); }
  // The statement for this text, prepared on first use and reset for reuse.
  // The text must be fixed program text: values go through Bind.
  Stmt& Query(const char* sql);
  // A statement prepared for one use.
  OnceStmt Once(const QString& sql);
  QString Error() const;
  qint64 LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

  // A copy of the whole store (the main database, not what is attached) in
  // the file at `path`, made page by page by SQLite's online backup: the
  // copy is the store as one moment saw it, taken under a read lock, and a
  // file already there gets that content or keeps its own. A new file gets
  // the store's permissions, and does not stay when the copy fails.
  // With `ticks` above 1 the pages go over in that many steps, `tick`
  // told the number of each step done (1..ticks); a false answer before
  // the last stops the copy as a failure.
  bool Backup(const QString& path, int ticks = 1, const std::function<bool(int tick)>& tick = {});
  // The store's content replaced by that of the store in the file at
  // `path`, whole or not at all; the file is only read. Not inside a unit.
  // Both say what went wrong in fault() and tell nobody else (onFault):
  // the failure may lie in the other file, so whoever copies tells the user.
  bool Restore(const QString& path);

  // The failure of the statement that finished last; none when it succeeded.
  const StoreFault& fault() const { return fault_; }
  // Reads that failed on this connection since it was opened: work that
  // saw one rests on rows it did not get (a unit is then not kept).
  qint64 readFailures() const { return readFailures_; }
  // Told of every failure once its statement has been reset, so it may show
  // a message; `reading`: a statement stepped for its rows.
  std::function<void(const StoreFault&, bool reading)> onFault;
  // From now on every statement fails as on a damaged page, without
  // touching the file, until the connection is closed: a store found damaged
  // is not written to again.
  void Refuse() { refused_ = true; }
  bool refused() const { return refused_; }
  // Open and not refused: statements reach the file.
  bool usable() const { return db_ && !refused_; }

 private:
  friend class Stmt;
  friend class Transaction;
  void Note(int rc, bool reading, const QString& message);
  bool ExecAlways(const char* sql);
  bool OpenWith(const QString& path, int flags);

  // Opens the file at `path` for a copy: `flags` of sqlite3_open_v2, this
  // connection's wait for locks. Null with fault_ set when it cannot.
  sqlite3* OpenOther(const QString& path, int flags);
  bool Copied(int rc, sqlite3* other);

  sqlite3* db_ = nullptr;
  int busyTimeoutMs_ = kBusyTimeoutMs;
  bool refused_ = false;
  StoreFault fault_;
  qint64 readFailures_ = 0;
  struct Entry {
    sqlite3_stmt* raw = nullptr;
    Stmt stmt;
  };
  std::map<std::string, Entry> cache_;
  Stmt refusal_;  // what Query hands out while refused
};

// What the statement that failed last came to, for a write to `table`:
// another program's lock, a store damaged or taken out of use (Refuse), or
// else a write failure of the table.
StoreResult FailureOf(const Db& db, const QString& table);

// A unit of writes that is either kept whole or undone. The outermost unit
// begins with BEGIN IMMEDIATE: it takes the store's write lock at once,
// waiting (the busy timeout) while another connection writes, instead of
// failing at its first write. Inner units are savepoints, so units nest.
// Destroyed without Commit(), a unit rolls its writes back; one in which a
// read failed cannot be committed.
class Transaction {
 public:
  explicit Transaction(Db& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool ok() const { return ok_; }
  bool Commit();
  // The same for a unit of writes to `table`: how its beginning went, and
  // its commit or what that came to.
  StoreResult Begun(const QString& table) const { return ok_ ? StoreResult() : FailureOf(db_, table); }
  StoreResult Committed(const QString& table) { return Commit() ? StoreResult() : FailureOf(db_, table); }

 private:
  Db& db_;
  const qint64 readFailures_;
  bool outer_ = false;
  bool ok_ = false;
  bool done_ = false;
};

// Whether every read on the connection since it was made got all its rows:
// work that writes what it read (a package file) asks before it writes.
class ReadWatch {
 public:
  explicit ReadWatch(const Db& db) : db_(db), start_(db.readFailures()) {}
  bool clean() const { return db_.readFailures() == start_; }

 private:
  const Db& db_;
  const qint64 start_;
};

}  // namespace orbik
