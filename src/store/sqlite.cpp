#include "store/sqlite.h"

#include "text/collation.h"

namespace orbik {
namespace {

int PolishCollation(void*, int n1, const void* s1, int n2, const void* s2) {
  return PolishCompare(QString::fromUtf8(static_cast<const char*>(s1), n1),
                       QString::fromUtf8(static_cast<const char*>(s2), n2));
}

}  // namespace

int Stmt::Index(const char* name) const { return sqlite3_bind_parameter_index(s_, name); }

Stmt& Stmt::Bind(const char* name, const QString& v) {
  const QByteArray u = v.toUtf8();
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

bool Stmt::Next() {
  rc_ = sqlite3_step(s_);
  return rc_ == SQLITE_ROW;
}

bool Stmt::Run() {
  rc_ = sqlite3_step(s_);
  const bool good = rc_ == SQLITE_DONE || rc_ == SQLITE_ROW;
  sqlite3_reset(s_);
  return good;
}

QString Stmt::Text(int col) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(s_, col)) : QString();
}

QByteArray Stmt::Blob(int col) const {
  const void* p = sqlite3_column_blob(s_, col);
  if (!p) return {};
  return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s_, col));
}

void Stmt::Reset() {
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
  rc_ = SQLITE_OK;
}

bool Db::Open(const QString& path, bool create) {
  Close();
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_create_collation_v2(db_, "PL", SQLITE_UTF8, nullptr, PolishCollation, nullptr);
  return true;
}

void Db::Close() {
  for (auto& [sql, e] : cache_) sqlite3_finalize(e.raw);
  cache_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Db::Exec(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Stmt& Db::Query(const char* sql) {
  Entry& e = cache_[sql];
  // A statement that failed to prepare (a table not there yet) is tried again next time.
  if (!e.raw && db_) {
    sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &e.raw, nullptr);
    e.stmt = Stmt(e.raw);
  }
  e.stmt.Reset();
  return e.stmt;
}

std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> Db::Prepare(const QString& sql) {
  sqlite3_stmt* s = nullptr;
  if (db_) sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr);
  return {s, sqlite3_finalize};
}

QString Db::Error() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no connection"); }

Transaction::Transaction(Db& db) : db_(db) { ok_ = db_.Exec("SAVEPOINT orbik_unit"); }

Transaction::~Transaction() {
  if (ok_ && !done_) {
    db_.Exec("ROLLBACK TO orbik_unit");
    db_.Exec("RELEASE orbik_unit");
  }
}

bool Transaction::Commit() {
  if (!ok_ || done_) return false;
  done_ = db_.Exec("RELEASE orbik_unit");
  return done_;
}

}  // namespace orbik
