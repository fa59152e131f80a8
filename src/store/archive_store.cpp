// The operations on the register of archive copies.
#include "store/archive_store.h"

#include "store/schema.h"
#include "store/sql_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace sql;

ArchiveStore::ArchiveStore(Tdm& tdm) : db_(tdm.db()) {}

StoreResult ArchiveStore::RegisterArchive(const QString& name, const QString& directory, const QDate& date) {
  Stmt& s = db_.Query("INSERT INTO arch.Archiwum (Data, Nazwa, Archiwum) VALUES (:d, :n, :a)");
  s.Bind(":d", date.toString(Qt::ISODate))
      .Bind(":n", name.left(FieldWidth("Archiwum", "Nazwa")))
      .Bind(":a", directory.left(FieldWidth("Archiwum", "Archiwum")));
  return Write(db_, s, store_table::kArchiwum);
}

}  // namespace orbik
