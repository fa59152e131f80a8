// The operations on the register of archive copies.
#include "store/archive_store.h"

#include <QDir>
#include <QFileInfo>

#include "store/schema.h"
#include "store/sql_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace sql;

// Only a reference to the connection is kept, so `tdm` must outlive this object.
ArchiveStore::ArchiveStore(Tdm& tdm) : db_(tdm.db()) {}

// The date is stored as ISO text, whose alphabetical order is also date order (2024-03-09 before
// 2024-11-01); ListArchives sorts by it. Name and directory are cut to their field widths, so a
// longer path is not kept whole.
StoreResult ArchiveStore::RegisterArchive(const QString& name, const QString& directory, const QDate& date) {
  Stmt& s = db_.Query("INSERT INTO arch.Archiwum (Data, Nazwa, Archiwum) VALUES (:d, :n, :a)");
  s.Bind(":d", date.toString(Qt::ISODate))
      .Bind(":n", name.left(FieldWidth("Archiwum", "Nazwa")))
      .Bind(":a", directory.left(FieldWidth("Archiwum", "Archiwum")));
  return Write(db_, s, store_table::kArchiwum);
}

// A stored date that is not valid ISO text comes back as an invalid QDate, and its row is still
// listed.
QList<ArchiveRow> ArchiveStore::ListArchives() {
  Stmt& s = Q(db_, "SELECT ID, Data, Nazwa, Archiwum FROM arch.Archiwum ORDER BY Data, ID");
  return Rows<ArchiveRow>(s, [](Stmt& r) {
    return ArchiveRow{r.Int(0), QDate::fromString(r.Text(1), Qt::ISODate), r.Text(2), r.Text(3)};
  });
}

qint64 ArchiveStore::CountArchives() {
  Stmt& s = Q(db_, "SELECT Count(ID) AS Cnt FROM arch.Archiwum");
  return FirstInt(s);
}

// Removes the register entry alone; the copy's directory stays on the disk.
StoreResult ArchiveStore::DeleteArchive(qint64 id) {
  Stmt& s = Q(db_, "DELETE FROM arch.Archiwum WHERE ID = :id");
  s.Bind(":id", id);
  return Write(db_, s, store_table::kArchiwum);
}

// Reads the disk and not the register; a folder that does not exist gives an empty list.
QList<FoundCopy> ArchiveStore::CopiesOnDisk(const QString& folder) {
  QList<FoundCopy> out;
  const QFileInfoList entries =
      QDir(folder).entryInfoList({QStringLiteral("_*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& e : entries)
    if (Tdm::IsCompleteCopy(e.absoluteFilePath()))
      out << FoundCopy{e.fileName(), e.absoluteFilePath(), e.lastModified().date()};
  return out;
}

}  // namespace orbik
