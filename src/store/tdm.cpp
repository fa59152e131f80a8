#include "store/tdm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "base/dialogs.h"
#include "base/files.h"
#include "base/locations.h"
#include "store/schema.h"

namespace orbik {
namespace {

bool HoldsSomething(const QString& path) {
  const QFileInfo fi(path);
  return fi.exists() && fi.size() > 0;
}

// A small text file beside the store, with the store's own permissions.
void WriteBeside(const QString& path, const QString& store, const QByteArray& text) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) return;
  QFile::setPermissions(path, QFileInfo(store).permissions());
}

// base shortened so that base + suffix fits `width` characters.
QString WithSuffix(const QString& base, const QString& suffix, int width) {
  return base.left(std::max<qsizetype>(0, width - suffix.size())) + suffix;
}

QString ReadBeside(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.read(64)).trimmed() : QString();
}

}  // namespace

Tdm::Tdm(Dialogs& dialogs) : dialogs_(dialogs) {
  db_.onFault = [this](const StoreFault& fault, bool reading) { NoteFault(fault, reading); };
}

Tdm::~Tdm() { CloseStore(); }

QStringList Tdm::StoreFiles() { return {kStoreFile}; }

bool Tdm::IsCompleteStore(const QString& dir) {
  const QDir d(dir);
  for (const QString& f : StoreFiles())
    if (!d.exists(f)) return false;
  return true;
}

bool Tdm::IsCompleteCopy(const QString& dir) {
  for (const QString& f : StoreFiles())
    if (!QFileInfo(QDir(dir).filePath(f)).isFile()) return false;
  return true;
}

void Tdm::SetAsideJournals(const QString& dir, const QString& file) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString journal = dir + file + QString::fromLatin1(suffix);
    if (!QFileInfo::exists(journal)) continue;
    QString aside = journal + u'.' + stamp;
    for (int k = 2; QFileInfo::exists(aside); ++k) aside = journal + u'.' + stamp + u'-' + QString::number(k);
    // One that cannot be moved is removed: it must never reach a store.
    if (!QFile::rename(journal, aside)) QFile::remove(journal);
  }
}

bool Tdm::InstallTemplate(const QString& dataDir) {
  const QString templ = ProgramFolder() + QStringLiteral("data/");
  if (QDir(dataDir).absolutePath() == QDir(templ).absolutePath()) return true;  // the template is the store
  bool ok = true;
  bool installed = false;
  // A journal beside a store that is not there belongs to another store:
  // SQLite would roll it into the template copied in its place.
  const auto install = [&](const QString& f) {
    SetAsideJournals(dataDir, f);
    ok = CopyWholeFile(templ + f, dataDir + f) && ok;
  };
  for (const QString& f : StoreFiles()) {
    if (HoldsSomething(dataDir + f)) continue;
    install(f);
    installed = true;
  }
  if (installed && !QFileInfo::exists(dataDir + kArchiveFile) && QFileInfo::exists(templ + kArchiveFile))
    install(kArchiveFile);
  return ok;
}

QString Tdm::MarkerPath() const { return DataDir + kStoreFile + QStringLiteral(".open"); }
QString Tdm::CheckedPath() const { return DataDir + kStoreFile + QStringLiteral(".checked"); }

// Checking every page takes about a second on a school's store, more than
// a start may take: it runs on the first opening of a day and whenever the
// last opening did not end in CloseStore.
bool Tdm::PagesCheckDue() const {
  return QFileInfo::exists(MarkerPath()) ||
         ReadBeside(CheckedPath()) != QDate::currentDate().toString(Qt::ISODate);
}

StoreResult Tdm::OpenStore() {
  CloseStore();
  for (;;) {
    const QString path = DataDir + kStoreFile;
    const bool existed = QFileInfo::exists(path);
    if (!existed) SetAsideJournals(DataDir, kStoreFile);
    if (!db_.Open(path, true)) return StoreResult::Damaged();
    if (!existed) QFile::setPermissions(path, NewFilePermissions(DataDir));
    db_.SetBusyTimeout(busyTimeoutMs);
    const bool thorough = PagesCheckDue();
    StoreResult registered;
    opening_ = true;
    const StoreVerdict verdict = CheckTables(thorough, &registered);
    opening_ = false;
    if (verdict == StoreVerdict::Sound) {
      if (thorough) WriteBeside(CheckedPath(), path, QDate::currentDate().toString(Qt::ISODate).toUtf8());
      marker_ = MarkerPath();
      WriteBeside(marker_, path, QByteArray());
      return registered;
    }
    db_.Close();
    if (verdict == StoreVerdict::Busy) return StoreResult::Locked();
    if (!dialogs_.Repair()) return StoreResult::Damaged();
  }
}

StoreVerdict Tdm::CheckTables(bool thorough, StoreResult* registered) {
  // A file that is no store fails at its first statement.
  if (!db_.Exec("PRAGMA journal_mode=DELETE") || !db_.Exec("PRAGMA synchronous=FULL")) return VerdictOf(db_);
  // A school's store holds a million result rows: the lists of a large
  // test read tens of megabytes of them, which a cache of that size keeps
  // from being read again from the system for every list.
  if (!db_.Exec("PRAGMA cache_size=-32768")) return VerdictOf(db_);
  const StoreVerdict store = CheckStore(db_, QStringLiteral("main"), DataTables(), thorough);
  if (store != StoreVerdict::Sound) return store;
  // The attempts' table is derived from the data tables: made again when it is not as defined.
  attemptCheck_ = {};
  const StoreVerdict attempts = CheckAttemptTable(db_, &attemptCheck_);
  if (attempts != StoreVerdict::Sound) return attempts;

  const QString archivePath = DataDir + kArchiveFile;
  const bool archiveExisted = QFileInfo::exists(archivePath);
  if (!archiveExisted) SetAsideJournals(DataDir, kArchiveFile);
  OnceStmt attach = db_.Once(QStringLiteral("ATTACH DATABASE :p AS arch"));
  if (!attach.Bind(":p", archivePath).Run()) return VerdictOf(db_);
  if (!archiveExisted) {
    QFile::setPermissions(archivePath, NewFilePermissions(DataDir));
    if (!CreateArchiveTable(registered)) return VerdictOf(db_);
  }
  return CheckStore(db_, QStringLiteral("arch"), {ArchiveTable()}, thorough);
}

void Tdm::NoteFault(const StoreFault& fault, bool reading) {
  if (opening_) return;  // the checks at opening give their own verdict
  if (fault.busy()) {
    if (reading && onLocked) onLocked();
    return;
  }
  // A read that fails for any other reason, like a write that finds a
  // damaged page, means the store cannot be trusted. Other write failures
  // are in the results of their operations.
  if (!reading && !fault.damaged()) return;
  if (damaged_) return;
  damaged_ = true;
  db_.Refuse();
  if (onDamaged) onDamaged();
}

void Tdm::CloseStore() {
  db_.Close();
  // After damage the marker stays: the next opening checks every page.
  if (!marker_.isEmpty() && !damaged_) QFile::remove(marker_);
  marker_.clear();
  damaged_ = false;
}

bool Tdm::CreateArchiveTable(StoreResult* registered) {
  if (!CreateArchiveSchema(db_, QStringLiteral("arch"))) return false;
  for (const FoundCopy& c : ArchiveStore::CopiesOnDisk(ArchiveFolder()))
    registered->Keep(archive_.RegisterArchive(c.entry, c.directory, c.date));
  return true;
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
    OnceStmt s = db_.Once(QStringLiteral("SELECT count(*) FROM %1%2").arg(prefix, QString::fromUtf8(t.name)));
    out.insert(QString::fromUtf8(t.name), s.Next() ? s.Int(0) : -1);
  };
  for (const TableDef& t : DataTables()) count(t, QString());
  count(ArchiveTable(), QStringLiteral("arch."));
  return out;
}

QString Tdm::FreeImportName(NameKind kind, const QString& base, const QString& firstName) {
  int width = 0;
  switch (kind) {
    case NameKind::Section: width = FieldWidth("Dzial", "Nazwa"); break;
    case NameKind::Author: width = FieldWidth("Autor", "Nazwisko"); break;
    case NameKind::Criterion: width = FieldWidth("Kryterium", "Nazwa"); break;
    case NameKind::Test: width = FieldWidth("Test", "Nazwa"); break;
    case NameKind::User: width = FieldWidth("Uzytk", "Nick"); break;
  }
  for (int k = 1;; ++k) {
    const QString name = WithSuffix(base, QStringLiteral("[%1]").arg(k), width);
    bool free = false;
    switch (kind) {
      case NameKind::Section: free = dictionaries_.IsSectionNameFree(name); break;
      case NameKind::Author: free = dictionaries_.IsAuthorFree(name, firstName); break;
      case NameKind::Criterion: free = dictionaries_.IsCriterionNameFree(name); break;
      case NameKind::Test: free = tests_.IsTestNameFree(name); break;
      case NameKind::User: free = users_.FindNick(name).isEmpty(); break;
    }
    if (free) return name;
  }
}

}  // namespace orbik
