#pragma once
// The tables of the store: names, fields, keys and indexes, exactly as the
// program names them, so the store reads well in any SQLite tool.
#include <QString>
#include <vector>

namespace orbik {

class Db;

enum class FieldType { AutoInc, Integer, Char, Numeric, Boolean, Date, Memo, Graphic };

struct FieldDef {
  const char* name;
  FieldType type;
  int width = 0;  // the most characters a Char field holds
};

struct IndexDef {
  const char* name;
  const char* fields;  // comma-separated
};

struct TableDef {
  const char* name;
  std::vector<FieldDef> fields;
  const char* primaryKey;  // comma-separated key fields
  std::vector<IndexDef> indexes;
};

// The ten data tables in their fixed order (Dzial, Autor, Kryterium, Test,
// Pytania, Odpowiedzi, Rozw, Uzytk, Reguly, Wyniki).
const std::vector<TableDef>& DataTables();
// The register of archive copies, kept in its own file.
const TableDef& ArchiveTable();
const TableDef* FindTable(const QString& name);
// The width of a Char field, 0 for other fields.
int FieldWidth(const char* table, const char* field);

QString CreateTableSql(const TableDef& t, const QString& schema = QString());
QString CreateIndexSql(const IndexDef& i, const TableDef& t, const QString& schema = QString());
// Creates every table and index that is missing, and the derived attempt
// table (the generators' new stores).
bool CreateSchema(Db& db);
bool CreateArchiveSchema(Db& db, const QString& schema = QString());

// Whether `t` is in the store attached as `schema` with its fields and key,
// and whether the index is there on its table with exactly its fields.
// False when the file cannot be read.
bool TableAsDefined(Db& db, const QString& schema, const TableDef& t, bool* fits);
bool IndexAsDefined(Db& db, const QString& schema, const IndexDef& i, const TableDef& t, bool* fits);

// What the checks at opening found: a lock that outlasted the wait is no damage.
enum class StoreVerdict { Sound, Busy, Damaged };
// The verdict of the last statement's failure.
StoreVerdict VerdictOf(const Db& db);
// Checks the store attached as `schema` ("main", "arch") against `tables`:
// with `thorough` first every page (PRAGMA quick_check), then each table
// with its fields and key, then each index. A store without a single row
// gets the tables it lacks, or that lack a field, made from the schema; a
// store that holds any row and lacks one is damaged. Indexes are derived:
// one missing or not as defined is made again.
StoreVerdict CheckStore(Db& db, const QString& schema, const std::vector<TableDef>& tables, bool thorough);

}  // namespace orbik
