/*
 * Keeps the store's tables and indexes as data, builds the CREATE statements from them, and
 * compares a SQLite file with them. CreateSchema writes the data tables and their indexes.
 * CheckStore examines an existing file in order (integrity, columns, indexes) and repairs it in
 * one transaction where no stored row would be lost. The reading helpers return false only when
 * the database could not be read and pass their finding through a pointer, so that "does not fit"
 * and "could not read" stay apart.
 */
#include "store/schema.h"

#include <QMap>
#include <QStringList>
#include <cstring>

#include "store/attempt_table.h"
#include "store/sqlite.h"

namespace orbik {
namespace {

using F = FieldType;

// NOT NULL with a default lets a row that omits a field read back as 0 or an empty text; only the
// BLOB may be null. Field widths do not appear in the SQL, so SQLite does not enforce them.
QString SqlType(const FieldDef& f) {
  switch (f.type) {
    case F::AutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case F::Integer:
    case F::Boolean: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case F::Numeric: return QStringLiteral("REAL NOT NULL DEFAULT 0");
    case F::Char:
    case F::Date:
    case F::Memo: return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case F::Graphic: return QStringLiteral("BLOB");
  }
  return {};
}

QString Qualified(const QString& schema, const char* name) {
  return schema.isEmpty() ? QString::fromUtf8(name) : schema + u'.' + QString::fromUtf8(name);
}

// A name found in the file, written as an identifier it cannot break out of.
QString Quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QStringList FieldList(const char* fields) {
  QStringList out;
  for (const QString& f : QString::fromUtf8(fields).split(u','))
    out << f.trimmed();
  return out;
}

// The table's fields, each with its place in the key (0: not in it); empty
// when there is no such table. False when the file cannot be read.
bool ReadColumns(Db& db, const QString& schema, const TableDef& t, QMap<QString, int>* columns) {
  OnceStmt s = db.Once(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, QString::fromUtf8(t.name)));
  while (s.Next()) columns->insert(s.Text(1), static_cast<int>(s.Int(5)));
  return s.ok();
}

// Extra columns are accepted, and types and the order of the key are not compared. An empty map,
// meaning no such table, fails at the first field.
bool HasItsShape(const TableDef& t, const QMap<QString, int>& columns) {
  for (const FieldDef& f : t.fields)
    if (!columns.contains(QString::fromUtf8(f.name))) return false;
  for (const QString& key : FieldList(t.primaryKey))
    if (columns.value(key) == 0) return false;
  return true;
}

// Whether any table of the store holds a row, the register of identifiers
// already issued (sqlite_sequence) and tables of other names included.
bool HoldsRows(Db& db, const QString& schema, bool* rows) {
  // The names are gathered first, so that the listing statement is closed before the tables are
  // read. The register counts as a row because dropping a table also drops its entry there, after
  // which old identifiers could be issued again.
  QStringList tables;
  {
    OnceStmt s = db.Once(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(schema));
    while (s.Next()) tables << s.Text(0);
    if (!s.ok()) return false;
  }
  *rows = false;
  for (const QString& table : tables) {
    OnceStmt s = db.Once(QStringLiteral("SELECT 1 FROM %1.%2 LIMIT 1").arg(schema, Quoted(table)));
    *rows = s.Next();
    // Next gives false both at the end and on a failure; without this test an unreadable table
    // would pass for an empty one.
    if (!s.ok()) return false;
    if (*rows) return true;
  }
  return true;
}

}  // namespace

// `fits` is set only when the result is true.
bool TableAsDefined(Db& db, const QString& schema, const TableDef& t, bool* fits) {
  QMap<QString, int> columns;
  if (!ReadColumns(db, schema, t, &columns)) return false;
  *fits = HasItsShape(t, columns);
  return true;
}

// Fits only if the index belongs to this table and has the same fields in the same order: (Uzytk,
// Nr) does not fit "Nr, Uzytk". A missing index leaves `table` empty and so does not fit.
bool IndexAsDefined(Db& db, const QString& schema, const IndexDef& i, const TableDef& t, bool* fits) {
  QString table;
  {
    OnceStmt s = db.Once(QStringLiteral("SELECT tbl_name FROM %1.sqlite_master WHERE type = 'index' AND name = :n").arg(schema));
    s.Bind(":n", QString::fromUtf8(i.name));
    if (s.Next()) table = s.Text(0);
    if (!s.ok()) return false;
  }
  QStringList fields;
  {
    OnceStmt s = db.Once(QStringLiteral("PRAGMA %1.index_info(%2)").arg(schema, Quoted(QString::fromUtf8(i.name))));
    while (s.Next()) fields << s.Text(2);
    if (!s.ok()) return false;
  }
  *fits = table.compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0 && fields == FieldList(i.fields);
  return true;
}

// Index names share one namespace within a SQLite schema, so each must differ from every other
// index and table name: `Nazwa` belongs to Dzial, hence `Test_Nazwa` for Test.
const std::vector<TableDef>& DataTables() {
  // Besides the secondary indexes the program has always kept (Nazwa,
  // In_NazIm, Nick), the reference fields that every listing and attempt
  // lookup follows are indexed, so those stay fast on a school's store.
  static const std::vector<TableDef> tables = {
      {"Dzial", {{"ID_Dzial", F::AutoInc}, {"Nazwa", F::Char, 25}, {"Opis", F::Char, 50}}, "ID_Dzial",
       {{"Nazwa", "Nazwa"}}},
      {"Autor",
       {{"ID_Autor", F::AutoInc},
        {"Tytul", F::Char, 10},
        {"Nazwisko", F::Char, 40},
        {"Imie", F::Char, 20},
        {"Email", F::Char, 30}},
       "ID_Autor",
       {{"In_NazIm", "Nazwisko, Imie"}}},
      {"Kryterium", {{"Nazwa", F::Char, 25}, {"Procent", F::Numeric}, {"Ocena", F::Char, 2}}, "Nazwa, Procent", {}},
      {"Test",
       {{"ID_Test", F::AutoInc},
        {"Nazwa", F::Char, 25},
        {"Dzial", F::Integer},
        {"Poziom", F::Char, 12},
        {"Autor", F::Integer},
        {"Rodzaj", F::Integer},
        {"KryteriumOc", F::Char, 25},
        {"Autoryzacja", F::Integer},
        {"Haslo", F::Memo},
        {"Opis", F::Memo},
        {"Czas", F::Integer},
        {"Import", F::Boolean}},
       "ID_Test",
       {{"Test_Nazwa", "Nazwa"}}},
      {"Pytania",
       {{"ID_Pytania", F::AutoInc},
        {"Test", F::Integer},
        {"Tresc", F::Char, 255},
        {"Waga", F::Numeric},
        {"Poziom", F::Integer},
        {"Nr", F::Integer},
        {"Rys", F::Graphic}},
       "ID_Pytania",
       {{"Pytania_Test", "Test, Nr"}}},
      {"Odpowiedzi",
       {{"ID_Odp", F::AutoInc},
        {"Pytanie", F::Integer},
        {"Tresc", F::Char, 255},
        {"Poprawna", F::Boolean},
        {"Nr", F::Integer}},
       "ID_Odp",
       {{"Odpowiedzi_Pytanie", "Pytanie, Nr"}}},
      {"Rozw", {{"Test", F::Integer}, {"Nr", F::Integer}, {"Pozycja", F::Char, 3}}, "Test, Nr", {}},
      {"Uzytk",
       {{"ID_User", F::AutoInc},
        {"Nick", F::Char, 20},
        {"Haslo", F::Memo},
        {"Nazwisko", F::Char, 25},
        {"Imie", F::Char, 15},
        {"Klasa", F::Char, 10}},
       "ID_User",
       {{"Nick", "Nick"}}},
      {"Reguly", {{"Test", F::Integer}, {"Poziom", F::Integer}, {"Ilosc", F::Integer}}, "Test, Poziom", {}},
      {"Wyniki",
       {{"ID", F::AutoInc},
        {"Nr", F::Integer},
        {"Uzytk", F::Integer},
        {"Pytanie", F::Integer},
        {"Odpowiedz", F::Boolean},
        {"Data", F::Date},
        {"Cross", F::Numeric},
        {"TR", F::Boolean}},
       "ID",
       {{"Wyniki_Nr", "Nr, Uzytk"}, {"Wyniki_Uzytk", "Uzytk"}, {"Wyniki_Pytanie", "Pytanie"}}},
  };
  return tables;
}

// Kept apart from DataTables, so CreateSchema does not make it; FindTable looks it up separately.
const TableDef& ArchiveTable() {
  static const TableDef t = {
      "Archiwum",
      {{"ID", F::AutoInc}, {"Data", F::Date}, {"Nazwa", F::Char, 20}, {"Archiwum", F::Char, 80}},
      "ID",
      {}};
  return t;
}

const TableDef* FindTable(const QString& name) {
  for (const TableDef& t : DataTables())
    if (name.compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0) return &t;
  if (name.compare(QStringLiteral("Archiwum"), Qt::CaseInsensitive) == 0) return &ArchiveTable();
  return nullptr;
}

// The table name matches in any case but the field name only exactly: ("uzytk", "Nick") gives 20,
// ("uzytk", "nick") gives 0. An unknown table also gives 0.
int FieldWidth(const char* table, const char* field) {
  const TableDef* t = FindTable(QString::fromUtf8(table));
  if (!t) return 0;
  for (const FieldDef& f : t->fields)
    if (std::strcmp(f.name, field) == 0) return f.width;
  return 0;
}

QString CreateTableSql(const TableDef& t, const QString& schema) {
  QStringList cols;
  bool autoKey = false;
  for (const FieldDef& f : t.fields) {
    cols << QString::fromUtf8(f.name) + u' ' + SqlType(f);
    autoKey = autoKey || f.type == F::AutoInc;
  }
  // An AutoInc column already declares the key, and SQLite rejects a second PRIMARY KEY. Reguly
  // has none, so it ends with PRIMARY KEY (Test, Poziom).
  if (!autoKey) cols << QStringLiteral("PRIMARY KEY (%1)").arg(QString::fromUtf8(t.primaryKey));
  return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(Qualified(schema, t.name), cols.join(QStringLiteral(", ")));
}

// The schema goes before the index name, since SQLite takes no schema on the table after ON.
QString CreateIndexSql(const IndexDef& i, const TableDef& t, const QString& schema) {
  return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
      .arg(Qualified(schema, i.name), QString::fromUtf8(t.name), QString::fromUtf8(i.fields));
}

// Opens no transaction itself: a failure stops the loop with the earlier tables already made. The
// attempt table comes last because it is derived from Wyniki.
bool CreateSchema(Db& db) {
  for (const TableDef& t : DataTables()) {
    if (!db.Exec(CreateTableSql(t))) return false;
    for (const IndexDef& i : t.indexes)
      if (!db.Exec(CreateIndexSql(i, t))) return false;
  }
  return RebuildAttemptTable(db);
}

bool CreateArchiveSchema(Db& db, const QString& schema) { return db.Exec(CreateTableSql(ArchiveTable(), schema)); }

// Meaningful only after a failed call. Any fault other than busy counts as damage, a failed repair
// included.
StoreVerdict VerdictOf(const Db& db) { return db.fault().busy() ? StoreVerdict::Busy : StoreVerdict::Damaged; }

StoreVerdict CheckStore(Db& db, const QString& schema, const std::vector<TableDef>& tables, bool thorough) {
  if (thorough) {
    OnceStmt s = db.Once(QStringLiteral("PRAGMA %1.quick_check").arg(schema));
    // A sound file answers with the single row "ok", so no row at all is damage unless the
    // statement itself failed, perhaps on a lock.
    if (!s.Next()) return s.ok() ? StoreVerdict::Damaged : VerdictOf(db);
    if (s.Text(0) != QStringLiteral("ok")) return StoreVerdict::Damaged;
  }
  std::vector<const TableDef*> lacking;
  std::vector<std::pair<const IndexDef*, const TableDef*>> stale;
  for (const TableDef& t : tables) {
    QMap<QString, int> columns;
    if (!ReadColumns(db, schema, t, &columns)) return VerdictOf(db);
    if (!HasItsShape(t, columns)) {
      lacking.push_back(&t);
      // Its indexes need no look, as all of them are made anew with the table.
      continue;
    }
    for (const IndexDef& i : t.indexes) {
      bool fits = false;
      if (!IndexAsDefined(db, schema, i, t, &fits)) return VerdictOf(db);
      if (!fits) stale.emplace_back(&i, &t);
    }
  }
  if (lacking.empty() && stale.empty()) return StoreVerdict::Sound;
  // Stale indexes alone skip this test, because an index can be rebuilt from its table. A lacking
  // table is replaced only when the whole schema is empty; one row anywhere means data may be
  // missing, and the file is left untouched.
  if (!lacking.empty()) {
    bool rows = false;
    if (!HoldsRows(db, schema, &rows)) return VerdictOf(db);
    if (rows) return StoreVerdict::Damaged;
  }
  Transaction unit(db);
  bool done = unit.ok();
  for (const TableDef* t : lacking) {
    // The drop is needed because CREATE TABLE IF NOT EXISTS would leave a table of the wrong shape
    // as it is. Once `done` is false, the remaining statements and the commit are skipped.
    done = done && db.Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Qualified(schema, t->name))) &&
           db.Exec(CreateTableSql(*t, schema));
    for (const IndexDef& i : t->indexes) stale.emplace_back(&i, t);
  }
  // Runs after the tables exist. The drop also clears an index of the same name on another table,
  // which would otherwise make IF NOT EXISTS skip the new one.
  for (const auto& [i, t] : stale)
    done = done && db.Exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Qualified(schema, i->name))) &&
           db.Exec(CreateIndexSql(*i, *t, schema));
  return done && unit.Commit() ? StoreVerdict::Sound : VerdictOf(db);
}

}  // namespace orbik
