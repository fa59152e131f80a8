#include "store/tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/dialogs.h"
#include "app/files.h"
#include "app/locations.h"
#include "store/schema.h"

namespace orbik {
namespace {

bool HoldsSomething(const QString& path) {
  const QFileInfo fi(path);
  return fi.exists() && fi.size() > 0;
}

QStringList FieldNames(const TableDef& t) {
  QStringList out;
  for (const FieldDef& f : t.fields) out << QString::fromUtf8(f.name);
  return out;
}

}  // namespace

Tdm::Tdm(Dialogs& dialogs) : dialogs_(dialogs) {}

Tdm::~Tdm() { CloseStore(); }

QStringList Tdm::StoreFiles() { return {kStoreFile}; }

bool Tdm::IsCompleteStore(const QString& dir) {
  const QDir d(dir);
  for (const QString& f : StoreFiles())
    if (!d.exists(f)) return false;
  return true;
}

bool Tdm::IsCompleteCopy(const QString& dir) { return IsCompleteStore(dir); }

bool Tdm::InstallTemplate(const QString& dataDir) {
  const QString templ = ProgramFolder() + QStringLiteral("data/");
  if (QDir(dataDir).absolutePath() == QDir(templ).absolutePath()) return true;  // the template is the store
  bool ok = true;
  bool installed = false;
  for (const QString& f : StoreFiles()) {
    if (HoldsSomething(dataDir + f)) continue;
    ok = CopyWholeFile(templ + f, dataDir + f) && ok;
    installed = true;
  }
  if (installed && !QFileInfo::exists(dataDir + kArchiveFile) && QFileInfo::exists(templ + kArchiveFile))
    ok = CopyWholeFile(templ + kArchiveFile, dataDir + kArchiveFile) && ok;
  return ok;
}

bool Tdm::OpenStore() {
  CloseStore();
  palette = LoadPalette();
  AdminMode = false;
  CurrentNick.clear();
  for (;;) {
    const QString path = DataDir + kStoreFile;
    const bool existed = QFileInfo::exists(path);
    if (!db_.Open(path, true)) return false;
    if (!existed) QFile::setPermissions(path, NewFilePermissions(DataDir));
    if (CheckTables()) return true;
    db_.Close();
    if (!dialogs_.Repair()) return false;
  }
}

bool Tdm::CheckTables() {
  // A file that is no store fails at its first read.
  if (!db_.Exec("PRAGMA journal_mode=DELETE") || !db_.Exec("PRAGMA synchronous=FULL")) return false;
  if (!CreateSchema(db_)) return false;
  for (const TableDef& t : DataTables())
    if (!CheckTable(t.name, FieldNames(t), QString())) return false;

  const QString archivePath = DataDir + kArchiveFile;
  const bool archiveExisted = QFileInfo::exists(archivePath);
  auto attach = db_.Prepare(QStringLiteral("ATTACH DATABASE ?1 AS arch"));
  const QByteArray archiveUtf8 = archivePath.toUtf8();
  sqlite3_bind_text(attach.get(), 1, archiveUtf8.constData(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(attach.get()) != SQLITE_DONE) return false;
  if (!archiveExisted) {
    QFile::setPermissions(archivePath, NewFilePermissions(DataDir));
    if (!CreateArchiveTable()) return false;
  }
  if (!CreateArchiveSchema(db_, QStringLiteral("arch"))) return false;
  return CheckTable("Archiwum", FieldNames(ArchiveTable()), QStringLiteral("arch"));
}

// A table is usable when it has its fields and its rows can be read; one that
// cannot be read gets its indexes rebuilt and must then pass an integrity check.
bool Tdm::CheckTable(const char* name, const QStringList& fields, const QString& schema) {
  const QString table = QString::fromUtf8(name);
  const QString prefix = schema.isEmpty() ? QString() : schema + u'.';
  {
    auto info = db_.Prepare(QStringLiteral("PRAGMA %1table_info(%2)").arg(prefix, table));
    QStringList have;
    while (sqlite3_step(info.get()) == SQLITE_ROW)
      have << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    for (const QString& f : fields)
      if (!have.contains(f)) return false;
  }
  const auto readable = [&] {
    auto scan = db_.Prepare(QStringLiteral("SELECT count(*) FROM %1%2").arg(prefix, table));
    return scan && sqlite3_step(scan.get()) == SQLITE_ROW;
  };
  if (readable()) return true;
  db_.Exec(QStringLiteral("REINDEX %1%2").arg(prefix, table));
  auto check = db_.Prepare(QStringLiteral("PRAGMA %1integrity_check(%2)").arg(prefix, table));
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
  const QString verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
  return verdict == QStringLiteral("ok") && readable();
}

void Tdm::CloseStore() { db_.Close(); }

bool Tdm::CreateArchiveTable() {
  if (!CreateArchiveSchema(db_, QStringLiteral("arch"))) return false;
  const QDir folder(ArchiveFolder());
  const QFileInfoList entries =
      folder.entryInfoList({QStringLiteral("_*")}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& e : entries) {
    if (!IsCompleteCopy(e.absoluteFilePath())) continue;
    RegisterArchive(e.fileName(), e.absoluteFilePath(), e.lastModified().date());
  }
  return true;
}

bool Tdm::RegisterArchive(const QString& name, const QString& directory, const QDate& date) {
  Stmt& s = db_.Query("INSERT INTO arch.Archiwum (Data, Nazwa, Archiwum) VALUES (:d, :n, :a)");
  s.Bind(":d", date.toString(Qt::ISODate))
      .Bind(":n", name.left(FieldWidth("Archiwum", "Nazwa")))
      .Bind(":a", directory.left(FieldWidth("Archiwum", "Archiwum")));
  if (s.Run()) return true;
  WriteFailure(QStringLiteral("Archiwum"));
  return false;
}

QString Tdm::FreeTableName(const QString& base) {
  for (int k = 1;; ++k) {
    const QString name = base + QString::number(k);
    Stmt& s = db_.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :n COLLATE NOCASE");
    s.Bind(":n", name);
    if (!s.Next()) return name;
  }
}

QMap<QString, qint64> Tdm::RowCounts() {
  QMap<QString, qint64> out;
  auto count = [&](const TableDef& t, const QString& prefix) {
    auto s = db_.Prepare(QStringLiteral("SELECT count(*) FROM %1%2").arg(prefix, QString::fromUtf8(t.name)));
    out.insert(QString::fromUtf8(t.name), s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : -1);
  };
  for (const TableDef& t : DataTables()) count(t, QString());
  count(ArchiveTable(), QStringLiteral("arch."));
  return out;
}

void Tdm::WriteFailure(const QString& table) {
  dialogs_.Ask(QStringLiteral("BŁĄD"), QStringLiteral("Błąd zapisu do tablicy ") + table.toUpper(),
               QStringLiteral("Podana wartość jest już wprowadzona lub tablica jest uszkodzona"), QString(), false);
}

}  // namespace orbik
