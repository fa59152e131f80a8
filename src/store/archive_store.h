#pragma once
// The register of archive copies (`Archiwum`), kept in its own file beside
// the store (attached as "arch").
#include <QDate>
#include <QList>
#include <QString>

#include "base/store_result.h"

namespace orbik {

class Db;
class Tdm;

struct ArchiveRow {
  qint64 ID = 0;
  QDate Data;
  QString Nazwa;
  QString Archiwum;  // the copy's directory, without a trailing separator
};

// A complete copy found in the archive folder under a name that begins
// with "_".
struct FoundCopy {
  QString entry;      // the directory's name, "_" included
  QString directory;  // its full path, without a trailing separator
  QDate date;         // its date on the disk
};

class ArchiveStore {
 public:
  explicit ArchiveStore(Tdm& tdm);
  // The register on a connection of its own that attaches it as "arch"
  // (the archive window's, while the store cannot be used).
  explicit ArchiveStore(Db& db) : db_(db) {}

  StoreResult RegisterArchive(const QString& name, const QString& directory, const QDate& date);
  // Every registered copy by date, those of one date as they were registered.
  QList<ArchiveRow> ListArchives();
  qint64 CountArchives();
  StoreResult DeleteArchive(qint64 id);

  // The complete copies in `folder` whose names begin with "_", by name.
  static QList<FoundCopy> CopiesOnDisk(const QString& folder);

 private:
  Db& db_;
};

}  // namespace orbik
