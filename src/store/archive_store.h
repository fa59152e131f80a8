#pragma once
// The register of archive copies (`Archiwum`), kept in its own file beside
// the store (attached as "arch").
#include <QDate>
#include <QString>

#include "base/store_result.h"

namespace orbik {

class Db;
class Tdm;

class ArchiveStore {
 public:
  explicit ArchiveStore(Tdm& tdm);

  StoreResult RegisterArchive(const QString& name, const QString& directory, const QDate& date);

 private:
  Db& db_;
};

}  // namespace orbik
