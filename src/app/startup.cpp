/*
 * Prepares the folders, settings files and store before the main window can work, and moves them
 * elsewhere on request. FirstShowStep runs the preparation in a fixed order, while
 * MoveConfiguration copies first and switches last. Folder paths are joined to file names
 * directly, so they must end with a slash.
 */
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/dialogs.h"
#include "base/files.h"
#include "base/locations.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "base/store_result.h"
#include "store/tdm.h"

namespace orbik {

bool CopyDefaultSettings(const QString& fromDir, const QString& toDir) {
  // Source and target are the same folder, so there is nothing to copy and only the presence of
  // the file counts.
  if (QDir(fromDir).absolutePath() == QDir(toDir).absolutePath()) return QFileInfo::exists(toDir + QStringLiteral("config.cfg"));
  for (const char* name : {"orbik.ini", "grid.ini", "config.cfg"}) {
    const QString n = QString::fromLatin1(name);
    // Where a group shares the folder, its members read the administrator's
    // record but never write it.
    const bool groupWrites = n != QStringLiteral("config.cfg");
    // A file already in the target is kept, so the user's own settings are not overwritten.
    if (!QFileInfo::exists(toDir + n) && QFileInfo::exists(fromDir + n))
      CopyWholeFile(fromDir + n, toDir + n, NewFilePermissions(toDir, groupWrites));
  }
  return QFileInfo::exists(toDir + QStringLiteral("config.cfg"));
}

bool ResourcesPresent() {
  const QString folder = ProgramFolder();
  if (!Tdm::IsCompleteStore(folder + QStringLiteral("data/"))) return false;
  return QFileInfo::exists(folder + QStringLiteral("config.cfg")) && QFileInfo::exists(folder + QStringLiteral("kom.mln"));
}

// A stored width of 5000 on a 1920-pixel screen gives 1920, and a stored height of 0 gives 240.
// Without a stored width, a 1080-pixel-high screen gives 1152x864 and a 768-pixel one 1024x768.
QSize MainWindowSize(const QSize& screen) {
  if (const int width = Read(keys::kSizeWidth); width != 0) {
    return {qBound(kSmallestFrame.width(), width, screen.width()),
            qBound(kSmallestFrame.height(), Read(keys::kSizeHeight), screen.height())};
  }
  if (screen.height() <= 600) return {800, 600};
  if (screen.height() > 768) return {1152, 864};
  return {1024, 768};
}

bool CopyStoreFiles(const QString& fromDir, const QString& toDir) {
  if (QDir(fromDir).absolutePath() == QDir(toDir).absolutePath()) return true;
  if (!QDir().mkpath(toDir)) return false;
  QStringList files = Tdm::StoreFiles();
  files << kArchiveFile;
  for (const QString& f : files) {
    // A store file absent from the source is skipped and does not count as a failure.
    if (!QFileInfo::exists(fromDir + f)) continue;
    if (!CopyWholeFile(fromDir + f, toDir + f)) return false;
  }
  return true;
}

// Files are copied, not moved: the old folders keep theirs, so an early return leaves the previous
// configuration usable.
bool MoveConfiguration(const QString& newDataDir, const QString& newSettingsDir, const QString& oldDataDir) {
  if (!QDir().mkpath(newSettingsDir)) return false;
  // Reads the current settings folder, so it must run before SetSettingsDir changes it.
  CopyDefaultSettings(SettingsDir(), newSettingsDir);
  if (!CopyStoreFiles(oldDataDir, newDataDir)) return false;
  // The move holds only once "config.ini" names the new folders: one that is
  // not recorded would be gone at the next start.
  if (!WritePaths(newSettingsDir, newDataDir)) return false;
  SetSettingsDir(newSettingsDir);
  return true;
}

namespace {

void TellMissingResources(Dialogs& dialogs) {
  dialogs.Inform(QStringLiteral("Błąd krytyczny. Brak jednego lub więcej zasobów"));
}

}  // namespace

// The template goes in before the store is opened, and the settings files are in place before font
// defaults and session are set up. Success is judged by whether the store is open at the end.
bool FirstShowStep(Tdm& tdm, Session& session, Dialogs& dialogs, const QString& dataDir) {
  tdm.DataDir = dataDir;
  Tdm::InstallTemplate(dataDir);
  if (!CopyDefaultSettings(ProgramFolder(), SettingsDir())) {
    TellMissingResources(dialogs);
    return false;
  }
  QDir().mkpath(ArchiveFolder());
  EnsureFontDefaults();
  StartSession(session);
  ReportStoreFailure(dialogs, tdm.OpenStore());
  return tdm.IsOpen();
}

bool ResourceCheck(Dialogs& dialogs) {
  if (ResourcesPresent()) return true;
  TellMissingResources(dialogs);
  return false;
}

}  // namespace orbik
