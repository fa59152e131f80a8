/*
 * Works out where the program keeps its settings, data and archives. ResolveLocations() gathers
 * the facts from the system, ChooseLocations() decides from those facts alone, and the chosen
 * folders are then created unless config.ini named them. The program and common folders are shared
 * state behind setters, so they must be set before anything is resolved.
 */
#include "base/locations.h"

#include <grp.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include "base/settings.h"

namespace orbik {
namespace {

// The static is made at the first call, so its use does not depend on the order in which globals
// are initialised.
QString& ProgramFolderRef() {
  static QString dir;
  return dir;
}

QString& CommonFolderRef() {
  static QString dir = QStringLiteral("/var/lib/orbik/");
  return dir;
}

}  // namespace

QString ProgramFolder() { return ProgramFolderRef(); }
void SetProgramFolder(const QString& dir) { ProgramFolderRef() = WithSeparator(dir); }

QString WithSeparator(const QString& dir) {
  // An empty path stays empty; adding a slash would turn it into the root folder.
  if (dir.isEmpty() || dir.endsWith(u'/')) return dir;
  return dir + u'/';
}

// With 0, ProductRefusal() gives no text and ChooseLocations() passes over its branch for codes 4
// to 8.
int ProductCode() { return 0; }

QString ProductRefusal(int code) {
  static const char* const kRefused[] = {"Microsoft Win32s", "Microsoft Windows 95", "Microsoft Windows 95"};
  if (code < 1 || code > 3) return {};
  return QStringLiteral("Twój system operacyjny: ") + QString::fromUtf8(kRefused[code - 1]) +
         QStringLiteral(" nie spełnia wymagań programu.");
}

bool IsAdministrator() {
  if (geteuid() == 0) return true;
  // The first call asks only for the number of groups, which sizes the buffer for the second.
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  if (getgroups(n, groups.data()) < 0) return false;
  for (const char* name : {"sudo", "wheel", "admin"}) {
    // getgrnam() may reuse its result at the next call, so each group is compared before the next
    // name is looked up. A group the system lacks is skipped.
    const group* g = getgrnam(name);
    if (!g) continue;
    for (gid_t id : groups)
      if (id == g->gr_gid) return true;
  }
  return false;
}

QString CommonFolder() { return CommonFolderRef(); }
void SetCommonFolder(const QString& dir) { CommonFolderRef() = WithSeparator(dir); }

bool IsUsableFolder(const QString& dir) {
  const QFileInfo fi(dir);
  // A folder needs the execute permission too, or the files in it cannot be reached.
  return fi.isDir() && fi.isReadable() && fi.isWritable() && fi.isExecutable();
}

QString UserDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

// The first match wins: the config.ini paths, taken as they are, then the program folder for codes
// 4 to 8, then a usable common folder, then "Orbik/" under the user's data folder. For
// "/home/u/.local/share" the last gives "/home/u/.local/share/Orbik/" for both settings and data.
Locations ChooseLocations(const LocationInputs& in) {
  if (in.hasConfigIni) return {in.iniPathToIni, in.iniPathToBase, true};
  const Locations programDefault{in.programFolder, in.programFolder + QStringLiteral("data/"), false};
  Locations loc;
  if (in.productCode >= 4 && in.productCode <= 8) {
    loc = programDefault;
  } else if (in.commonUsable) {
    loc = {in.commonFolder, in.commonFolder, false};
  } else {
    // A folder the system does not give as an absolute path is no folder to trust.
    const QString base = QDir::isAbsolutePath(in.userDataFolder) ? WithSeparator(in.userDataFolder) : in.programFolder;
    const QString dir = base + QStringLiteral("Orbik/");
    loc = {dir, dir, false};
  }
  // One path that is too long moves both back to the program folder, so settings and data are not
  // split between two schemes.
  if (loc.settingsDir.size() > kMaxPathLength || loc.dataDir.size() > kMaxPathLength) loc = programDefault;
  return loc;
}

Locations ResolveLocations() {
  LocationInputs in;
  in.productCode = ProductCode();
  in.programFolder = ProgramFolder();
  in.commonFolder = CommonFolder();
  in.commonUsable = IsUsableFolder(CommonFolder());
  in.userDataFolder = UserDataFolder();
  in.hasConfigIni = QFileInfo::exists(ProgramFolder() + QStringLiteral("config.ini"));
  if (in.hasConfigIni) {
    in.iniPathToIni = ReadPath(QStringLiteral("PathToIni"));
    in.iniPathToBase = ReadPath(QStringLiteral("PathToBase"));
  }
  const Locations loc = ChooseLocations(in);
  // Folders named in config.ini are left for whoever wrote it to create; mkpath() also succeeds
  // when the folder is already there.
  if (!loc.fromConfigIni) {
    QDir().mkpath(loc.settingsDir);
    QDir().mkpath(loc.dataDir);
  }
  return loc;
}

QString ConfigurationPathProblem(const QString& dir) {
  if (!QDir::isAbsolutePath(dir)) return QStringLiteral("Podaj pełną ścieżkę folderu, od znaku „/”.");
  // The closing slash counts: a path of exactly kMaxPathLength characters without one is refused.
  if (WithSeparator(dir).size() > kMaxPathLength)
    return QStringLiteral("Ścieżka jest za długa: najwyżej %1 znaków.").arg(kMaxPathLength);
  return {};
}

// Prefers the program folder, then the common one, then the user's own data folder. Only the path
// is returned; the archive folder itself is not created here.
QString ArchiveFolder() {
  if (IsUsableFolder(ProgramFolder())) return ProgramFolder() + QStringLiteral("Archiwum/");
  const QString data =
      IsUsableFolder(CommonFolder()) ? CommonFolder() : WithSeparator(UserDataFolder()) + QStringLiteral("Orbik/");
  return data + QStringLiteral("Archiwum/");
}

}  // namespace orbik
