#pragma once
// A thin RAII layer over SQLite's C API: one connection, statements prepared
// once and kept, values always bound, never spliced into the text.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <string>

namespace orbik {

class Stmt {
 public:
  Stmt() = default;
  explicit Stmt(sqlite3_stmt* s) : s_(s) {}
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

  // Steps once: true while a row is there. Errors end the rows; ok() tells them apart.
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

 private:
  int Index(const char* name) const;
  sqlite3_stmt* s_ = nullptr;
  int rc_ = SQLITE_OK;
};

class Db {
 public:
  Db() = default;
  ~Db() { Close(); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  bool Open(const QString& path, bool create);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

  // Runs statements without parameters (schema work, pragmas).
  bool Exec(const char* sql);
  bool Exec(const QString& sql) { return Exec(sql.toUtf8().constData()); }
  // The statement for this text, prepared on first use and reset for reuse.
  // The text must be fixed program text: values go through Bind.
  Stmt& Query(const char* sql);
  // A statement prepared for one use (dynamic schema checks).
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> Prepare(const QString& sql);
  QString Error() const;
  qint64 LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

 private:
  sqlite3* db_ = nullptr;
  struct Entry {
    sqlite3_stmt* raw = nullptr;
    Stmt stmt;
  };
  std::map<std::string, Entry> cache_;
};

// A unit of writes that is either kept whole or undone: a savepoint, so units
// may nest. Destroyed without Commit(), it rolls its writes back.
class Transaction {
 public:
  explicit Transaction(Db& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool ok() const { return ok_; }
  bool Commit();

 private:
  Db& db_;
  bool ok_ = false;
  bool done_ = false;
};

}  // namespace orbik
