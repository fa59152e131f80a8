#include "exchange/archive_copies.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "admin/options.h"
#include "base/dialogs.h"
#include "base/files.h"
#include "base/locations.h"
#include "base/session.h"
#include "base/settings.h"
#include "store/archive_store.h"
#include "store/attempt_table.h"
#include "store/schema.h"
#include "store/tdm.h"
#include "text/collation.h"
#include "text/polish_format.h"

namespace orbik {
namespace {

// A copy being written, beside where it goes once checked.
const QString kPartSuffix = QStringLiteral(".part");
// The copy being put in the store file's place when the store is not open.
const QString kRestoringSuffix = QStringLiteral(".przywracanie");
const QString kJournalSuffix = QStringLiteral("-journal");

QString InDir(const QString& directory, const QString& file) { return QDir(directory).filePath(file); }

// Gives `from` the name `to`, replacing a file there in one step.
bool ReplaceFile(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void RemoveWithJournal(const QString& file) {
  QFile::remove(file);
  QFile::remove(file + kJournalSuffix);
}

void TellBadName(Dialogs& dialogs) {
  dialogs.Ask(kArchiveCaption, QStringLiteral("Niepoprawna nazwa"),
              QStringLiteral("W nazwie nie moga znajdować się znaki \"*\", \"?\""),
              QStringLiteral("oraz inne znaki specjalne stosowane w systemie operacyjnym."), false);
}

// Tells `progress` the tick; false when it asks to stop.
bool Reached(const ArchiveProgress& progress, int tick) { return !progress || progress(tick) || tick >= kArchiveTicks; }

// The open store's content replaced by the checked copy.
bool RestoreIntoOpenStore(Tdm& tdm, Dialogs& dialogs, const QString& copy, const ArchiveProgress& progress) {
  Db& db = tdm.db();
  const QString keep = tdm.DataDir + kBeforeRestoreFile;
  RemoveWithJournal(keep + kPartSuffix);
  if (!db.Backup(keep + kPartSuffix) || !ReplaceFile(keep + kPartSuffix, keep)) {
    RemoveWithJournal(keep + kPartSuffix);
    return false;
  }
  if (!Reached(progress, 6)) return false;
  // One backup step: the rollback journal makes it whole or nothing.
  if (!db.Restore(copy)) return false;
  // From here on a failure puts the kept store back, again in one step.
  const auto undo = [&db, &keep] {
    db.Restore(keep);
    return false;
  };
  if (!Reached(progress, 8)) return undo();
  // Indexes the copy lacks and the attempts' table, made as the opening
  // would make them, while the store can still be put back.
  if (CheckStore(db, QStringLiteral("main"), DataTables(), false) != StoreVerdict::Sound ||
      CheckAttemptTable(db) != StoreVerdict::Sound)
    return undo();
  if (!Reached(progress, 9)) return undo();
  ReportStoreFailure(dialogs, tdm.OpenStore());
  return tdm.IsOpen();
}

// The store file, which could not be opened, replaced by the checked copy.
bool RestoreInPlaceOfStore(Tdm& tdm, const QString& copy, const ArchiveProgress& progress) {
  const QString store = tdm.DataDir + kStoreFile;
  if (QFileInfo::exists(store) && !CopyWholeFile(store, tdm.DataDir + kBeforeRestoreFile)) return false;
  if (!Reached(progress, 6)) return false;
  const QString restoring = store + kRestoringSuffix;
  RemoveWithJournal(restoring);
  bool written = false;
  {
    Db fresh;
    written = fresh.Open(restoring, true) && fresh.Restore(copy);
  }
  QFile::setPermissions(restoring, NewFilePermissions(tdm.DataDir));
  if (!written || !Reached(progress, 8)) {
    RemoveWithJournal(restoring);
    return false;
  }
  // A journal of the store it replaces must never be rolled into the copy.
  Tdm::SetAsideJournals(tdm.DataDir, kStoreFile);
  if (!ReplaceFile(restoring, store)) {
    RemoveWithJournal(restoring);
    return false;
  }
  return true;
}

}  // namespace

ArchiveProgress GaugeOf(Dialogs& dialogs) {
  return [&dialogs](int tick) {
    dialogs.StepProgress(tick);
    return true;
  };
}

QString KeepCopyNameChars(const QString& text) {
  QString out = text;
  out.remove(QRegularExpression(QStringLiteral("[*/?\\\\]")));
  return out;
}

QString KeepLocationChars(const QString& text) {
  QString out = text;
  out.remove(QRegularExpression(QStringLiteral("[*?]")));
  return out;
}

bool IsSoundStoreFile(const QString& file) {
  if (!QFileInfo(file).isFile()) return false;
  Db db;
  if (!db.OpenReadOnly(file)) return false;
  {
    OnceStmt check = db.Once(QStringLiteral("PRAGMA integrity_check"));
    if (!check.Next() || check.Text(0) != QStringLiteral("ok") || check.Next() || !check.ok()) return false;
  }
  for (const TableDef& t : DataTables()) {
    bool fits = false;
    if (!TableAsDefined(db, QStringLiteral("main"), t, &fits) || !fits) return false;
  }
  // Whatever else runs on a write would run in the store once restored.
  OnceStmt objects = db.Once(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('view', 'trigger')"));
  while (objects.Next())
    if (objects.Text(0) != QStringLiteral("trigger") || !IsAttemptTrigger(objects.Text(1))) return false;
  return objects.ok();
}

bool MakeArchiveCopy(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress) {
  if (!QDir().mkdir(directory) && !QFileInfo(directory).isDir()) {
    TellBadName(dialogs);
    return false;
  }
  dialogs.StartProgress(kArchiveCaption, kArchiveTicks);
  const QString part = InDir(directory, kStoreFile + kPartSuffix);
  const bool made = tdm.db().Backup(part, kArchiveTicks - 2, [&progress](int tick) { return Reached(progress, tick); }) &&
                    IsSoundStoreFile(part) && Reached(progress, kArchiveTicks - 1) &&
                    QFile::rename(part, InDir(directory, kStoreFile));
  if (made)
    Reached(progress, kArchiveTicks);
  else
    RemoveCopyFiles(directory);
  dialogs.EndProgress();
  return made;
}

bool RestoreStore(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress) {
  dialogs.StartProgress(kArchiveCaption, kArchiveTicks);
  const QString copy = InDir(directory, kStoreFile);
  // The store itself is no copy to restore: it would wait for its own lock.
  const bool itself = QFileInfo(copy).canonicalFilePath() == QFileInfo(tdm.DataDir + kStoreFile).canonicalFilePath();
  bool restored = !itself && IsSoundStoreFile(copy) && Reached(progress, 3);
  if (restored && tdm.db().usable()) {
    restored = RestoreIntoOpenStore(tdm, dialogs, copy, progress);
  } else if (restored) {
    // Not opened, or found damaged while open: nothing more is read from it.
    tdm.CloseStore();
    restored = RestoreInPlaceOfStore(tdm, copy, progress);
  }
  if (restored) Reached(progress, kArchiveTicks);
  dialogs.EndProgress();
  if (!restored) dialogs.Inform(QStringLiteral("Błąd przy wczytywaniu danych."), kArchiveCaption);
  return restored;
}

void RemoveCopyFiles(const QString& directory) {
  for (const QString& f : Tdm::StoreFiles()) {
    RemoveWithJournal(InDir(directory, f));
    RemoveWithJournal(InDir(directory, f + kPartSuffix));
  }
  QDir().rmdir(directory);  // only when nothing else is in it
}

StoreResult RegisterFoundCopies(ArchiveStore& archive, const QString& folder) {
  if (archive.CountArchives() != 0) return {};
  QList<FoundCopy> found = ArchiveStore::CopiesOnDisk(folder);
  for (FoundCopy& c : found) c.entry = c.entry.mid(1);
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundCopy& a, const FoundCopy& b) { return PolishCompare(a.entry, b.entry) < 0; });
  StoreResult result;
  for (const FoundCopy& c : found)
    result.Keep(archive.RegisterArchive(c.entry, c.directory, c.date.isValid() ? c.date : QDate::currentDate()));
  return result;
}

ArchiveRegister::ArchiveRegister(Tdm& tdm) {
  if (tdm.db().usable()) {
    store_ = std::make_unique<ArchiveStore>(tdm.db());
    return;
  }
  const QString file = tdm.DataDir + kArchiveFile;
  const bool onDisk = QFileInfo::exists(file);
  if (own_.Open(QStringLiteral(":memory:"), true)) {
    OnceStmt attach = own_.Once(QStringLiteral("ATTACH DATABASE :p AS arch"));
    if (attach.Bind(":p", onDisk ? file : QStringLiteral(":memory:")).Run() && !onDisk)
      CreateArchiveSchema(own_, QStringLiteral("arch"));
  }
  store_ = std::make_unique<ArchiveStore>(own_);
}

ArchiveRegister::~ArchiveRegister() = default;

bool AdministratorAllows(const Session& session, Dialogs& dialogs) {
  if (session.AdminMode) return true;
  const QString typed = dialogs.InputValue(kAdminCaption, QStringLiteral("Hasło administratora:"), kAdminPasswordLength);
  if (typed.isEmpty()) return false;
  if (CheckAdminPassword(typed)) return true;
  dialogs.Inform(QStringLiteral("Niepoprawne hasło."), kAdminCaption);
  return false;
}

bool NewArchive(Tdm& tdm, Dialogs& dialogs, const QString& name, const QString& location,
                const ArchiveProgress& progress) {
  const QString directory = WithSeparator(location) + name;
  if (!name.isEmpty() && QFileInfo::exists(directory)) {
    dialogs.Inform(QStringLiteral("Archiwum o podanej nazwie już istnieje."), kArchiveCaption);
    return false;
  }
  // The register keeps the name and the directory whole, or the copy is not made.
  if (name.isEmpty() || name != KeepCopyNameChars(name) || name.size() > kCopyNameLength ||
      name == QStringLiteral(".") || name == QStringLiteral("..") ||
      directory.size() > FieldWidth("Archiwum", "Archiwum")) {
    TellBadName(dialogs);
    return false;
  }
  if (!MakeArchiveCopy(tdm, dialogs, directory, progress)) return false;
  const StoreResult registered = tdm.archive().RegisterArchive(name, directory, QDate::currentDate());
  if (!registered) {
    RemoveCopyFiles(directory);
    ReportStoreFailure(dialogs, registered);
    return false;
  }
  return true;
}

bool OpenArchive(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress) {
  if (!dialogs.Ask(kArchiveCaption, QStringLiteral("Otwarcie archiwum spowoduje nakrycie "),
                   QStringLiteral("bieżących danych."), QStringLiteral("Czy kontynuować ?"), true))
    return false;
  return RestoreCopy(tdm, dialogs, directory, progress);
}

bool RestoreCopy(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress) {
  if (!Tdm::IsCompleteCopy(directory)) {
    dialogs.Inform(QStringLiteral("Wskazane archiwum jest niekompletne."), kArchiveCaption);
    return false;
  }
  return RestoreStore(tdm, dialogs, directory, progress);
}

bool DeleteArchive(ArchiveStore& archive, Dialogs& dialogs, const ArchiveRow& row) {
  if (!dialogs.Ask(kArchiveCaption, QStringLiteral("Czy na pewno usunąć archiwum "),
                   row.Nazwa + QStringLiteral(" z dnia: ") + FormatShortDate(row.Data) + QStringLiteral(" ?"), QString(),
                   true))
    return false;
  return RemoveArchive(archive, dialogs, row);
}

bool RemoveArchive(ArchiveStore& archive, Dialogs& dialogs, const ArchiveRow& row) {
  // The row first: a copy whose files stay is harmless, a row without its copy is not.
  if (!ReportStoreFailure(dialogs, archive.DeleteArchive(row.ID))) return false;
  RemoveCopyFiles(row.Archiwum);
  return true;
}

}  // namespace orbik
