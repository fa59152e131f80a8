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

QString& ProgramFolderRef() {
  static QString dir;
  return dir;
}

constexpr int kMaxPathLength = 58;

}  // namespace

QString ProgramFolder() { return ProgramFolderRef(); }
void SetProgramFolder(const QString& dir) { ProgramFolderRef() = WithSeparator(dir); }

QString WithSeparator(const QString& dir) {
  if (dir.isEmpty() || dir.endsWith(u'/')) return dir;
  return dir + u'/';
}

int ProductCode() { return 0; }

QString ProductRefusal(int code) {
  static const char* const kRefused[] = {"Microsoft Win32s", "Microsoft Windows 95", "Microsoft Windows 95"};
  if (code < 1 || code > 3) return {};
  return QStringLiteral("Twój system operacyjny: ") + QString::fromUtf8(kRefused[code - 1]) +
         QStringLiteral(" nie spełnia wymagań programu.");
}

bool IsAdministrator() {
  if (geteuid() == 0) return true;
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  if (getgroups(n, groups.data()) < 0) return false;
  for (const char* name : {"sudo", "wheel", "admin"}) {
    const group* g = getgrnam(name);
    if (!g) continue;
    for (gid_t id : groups)
      if (id == g->gr_gid) return true;
  }
  return false;
}

QString CommonDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

Locations ChooseLocations(const LocationInputs& in) {
  if (in.hasConfigIni) return {in.iniPathToIni, in.iniPathToBase, true};
  const Locations programDefault{in.programFolder, in.programFolder + QStringLiteral("data/"), false};
  Locations loc;
  if (in.productCode >= 4 && in.productCode <= 8) {
    loc = programDefault;
  } else {
    // A folder the system does not give as an absolute path is no folder to trust.
    const QString base = QDir::isAbsolutePath(in.commonDataFolder) ? WithSeparator(in.commonDataFolder) : in.programFolder;
    const QString dir = base + QStringLiteral("Orbik/");
    loc = {dir, dir, false};
  }
  if (loc.settingsDir.size() > kMaxPathLength || loc.dataDir.size() > kMaxPathLength) loc = programDefault;
  return loc;
}

Locations ResolveLocations(bool persist) {
  LocationInputs in;
  in.productCode = ProductCode();
  in.programFolder = ProgramFolder();
  in.commonDataFolder = CommonDataFolder();
  in.hasConfigIni = QFileInfo::exists(ProgramFolder() + QStringLiteral("config.ini"));
  if (in.hasConfigIni) {
    in.iniPathToIni = ReadPath(QStringLiteral("PathToIni"));
    in.iniPathToBase = ReadPath(QStringLiteral("PathToBase"));
  }
  const Locations loc = ChooseLocations(in);
  if (!loc.fromConfigIni) {
    QDir().mkpath(loc.settingsDir);
    QDir().mkpath(loc.dataDir);
    if (persist && IsAdministrator()) {
      WritePath(QStringLiteral("PathToIni"), loc.settingsDir);
      WritePath(QStringLiteral("PathToBase"), loc.dataDir);
    }
  }
  return loc;
}

QString ArchiveFolder() {
  const QFileInfo program(ProgramFolder());
  if (program.isDir() && program.isWritable()) return ProgramFolder() + QStringLiteral("Archiwum/");
  return WithSeparator(CommonDataFolder()) + QStringLiteral("Orbik/Archiwum/");
}

}  // namespace orbik
