#pragma once
// Archive copies of the whole store. A copy is a directory holding our file
// set (the store file), made by SQLite's online backup of the open store,
// checked before it counts, and registered in `Archiwum`. A restore checks
// the copy, keeps the store it replaces beside it, and puts the copy's pages
// into the store in one step: the store is the old one or the copy, never a
// mix. The steps the archive window and orbik-cli share are here, with
// their messages.
#include <QString>
#include <functional>
#include <memory>

#include "base/store_result.h"
#include "store/sqlite.h"

namespace orbik {

class ArchiveStore;
class Dialogs;
class Tdm;
struct ArchiveRow;
struct Session;

inline const QString kArchiveCaption = QStringLiteral("ARCHIWUM");
// The store a restore replaced, in the data directory: one, replaced by the
// next restore, so that a mistaken restore can be undone by hand.
inline const QString kBeforeRestoreFile = QStringLiteral("orbik-przed-przywroceniem.sqlite");
// The gauge of the progress window while a copy is made or restored.
inline constexpr int kArchiveTicks = 10;
// The new-copy dialog's fields.
inline constexpr int kCopyNameLength = 20;
inline constexpr int kCopyLocationLength = 50;

// Told each position of the gauge (1..kArchiveTicks) as the work gets
// there; a false answer stops the work as a failure, except at the last.
using ArchiveProgress = std::function<bool(int tick)>;
// The progress window's gauge, moved through `dialogs`.
ArchiveProgress GaugeOf(Dialogs& dialogs);

// What the name field keeps of a text: no "*", "/", "?" or backslash.
QString KeepCopyNameChars(const QString& text);
// What the location field keeps: no "*" or "?".
QString KeepLocationChars(const QString& text);

// Whether the file is a sound store, read without trusting it: opened read
// only, every page and index checked (PRAGMA integrity_check), the ten data
// tables there with their fields and keys, and no view or trigger but the
// attempts' table's own.
bool IsSoundStoreFile(const QString& file);

// Creates `directory` and writes a copy of the open store into it, in
// kArchiveTicks - 2 steps under the progress window, then checks it; it is
// renamed into place only once checked. A directory that cannot be created
// is told ("Niepoprawna nazwa" ...); any other failure leaves nothing
// behind and tells nothing. True when the copy was made.
bool MakeArchiveCopy(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress);

// Replaces the store's content with the copy in `directory`, identifiers
// kept, under the progress window: the copy checked first, the store kept
// as kBeforeRestoreFile, the copy's pages put in one step, the attempts'
// table made again where the copy lacks it, the store opened again. With
// the store not in use (it could not be opened, or was found damaged and is
// closed first) the checked copy takes the store file's place instead. A failure at any point leaves the store as it
// was and says "Błąd przy wczytywaniu danych.". True when restored.
bool RestoreStore(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress);

// Removes our own files of a copy (the store file, its journal, a copy left
// half made), then the directory when nothing else is in it.
void RemoveCopyFiles(const QString& directory);

// When the register is empty: registers the complete copies in `folder`
// whose names begin with "_", by name, each under its name without the
// "_" and its directory's date. The first failure to register.
StoreResult RegisterFoundCopies(ArchiveStore& archive, const QString& folder);

// The register as the archive window reads it: the open store's, or, while
// the store cannot be used, its own file on a connection of its own (one
// held in memory when there is no such file, so the copies found on disk
// can still be listed and restored).
class ArchiveRegister {
 public:
  explicit ArchiveRegister(Tdm& tdm);
  ~ArchiveRegister();
  ArchiveRegister(const ArchiveRegister&) = delete;
  ArchiveRegister& operator=(const ArchiveRegister&) = delete;
  ArchiveStore& store() { return *store_; }

 private:
  Db own_;
  std::unique_ptr<ArchiveStore> store_;
};

// The archive window's actions, shared with orbik-cli.
// "Otwórz", "Importuj" and "Usuń" outside administrator mode: the
// administrator password; a wrong one is told, a cancel says nothing.
bool AdministratorAllows(const Session& session, Dialogs& dialogs);
// "Nowy" with the dialog's name and location: refuses a directory already
// there or a name the program cannot keep, makes the copy and registers it
// with today's date. True when the copy was made and registered.
bool NewArchive(Tdm& tdm, Dialogs& dialogs, const QString& name, const QString& location,
                const ArchiveProgress& progress);
// "Otwórz" and "Importuj": asks first, then RestoreCopy.
bool OpenArchive(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress);
// Refuses an incomplete copy, else restores it. True when restored.
bool RestoreCopy(Tdm& tdm, Dialogs& dialogs, const QString& directory, const ArchiveProgress& progress);
// "Usuń": asks first, then RemoveArchive.
bool DeleteArchive(ArchiveStore& archive, Dialogs& dialogs, const ArchiveRow& row);
// The row, then the copy's files. True when the row was deleted.
bool RemoveArchive(ArchiveStore& archive, Dialogs& dialogs, const ArchiveRow& row);

}  // namespace orbik
