#pragma once
// The register of archive copies (`Archiwum`), kept in its own file beside
// the store (attached as "arch").
#include <QDate>
#include <QString>

namespace orbik {

class Db;
class Tdm;

class ArchiveStore {
 public:
  explicit ArchiveStore(Tdm& tdm);

  bool RegisterArchive(const QString& name, const QString& directory, const QDate& date);

 private:
  Tdm& tdm_;
  Db& db_;
};

}  // namespace orbik
