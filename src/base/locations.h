#pragma once
// Where the program, its settings and its store live.
#include <QString>

namespace orbik {

// The folder of the program file, with a trailing separator. Set at start
// (tests and orbik-cli may set it to another folder).
QString ProgramFolder();
void SetProgramFolder(const QString& dir);
// Adds a trailing separator unless the path is empty or has one.
QString WithSeparator(const QString& dir);

// The operating system's product code: 0 for any system the program does not
// know by name, which is every system it runs on here.
int ProductCode();
// The refusal text for products too old to run the program; empty when the
// product is accepted.
QString ProductRefusal(int code);

// An operating-system user that may change the program's configuration:
// root, or a member of the group sudo, wheel or admin.
bool IsAdministrator();

// The machine's common data folder, "/var/lib/orbik/": one store for every
// account of a school computer, made by `orbik-cli setup-shared`. Tests and
// orbik-cli may name another folder.
QString CommonFolder();
void SetCommonFolder(const QString& dir);
// True when the folder exists and this user may read and write in it.
bool IsUsableFolder(const QString& dir);
// The user's own data folder (may be empty when the system has none).
QString UserDataFolder();

// The longest settings or data directory start-up keeps, separator included.
inline constexpr int kMaxPathLength = 58;

struct LocationInputs {
  int productCode = 0;
  QString programFolder;      // with trailing separator
  QString commonFolder;       // with trailing separator
  bool commonUsable = false;  // it exists and this user can write it
  QString userDataFolder;     // as the system reports it
  bool hasConfigIni = false;  // "config.ini" in the program folder
  QString iniPathToIni;       // its "PATH" keys
  QString iniPathToBase;
};
struct Locations {
  QString settingsDir;  // with trailing separator
  QString dataDir;      // with trailing separator
  bool fromConfigIni = false;
  bool operator==(const Locations&) const = default;
};
// The settings and data directories that start-up chooses: those of
// "config.ini"; else the common folder when this user can use it; else
// "Orbik" in the user's own data folder.
Locations ChooseLocations(const LocationInputs& in);
// The same for this process: reads "config.ini" and creates the chosen
// "Orbik" folder. It never writes "config.ini": only folders an
// administrator chose go there.
Locations ResolveLocations();

// What is wrong with a folder given to "Konfiguracja"; empty when it can be
// used. Folders are full paths of at most kMaxPathLength characters with
// their separator.
QString ConfigurationPathProblem(const QString& dir);

// The folder of archive copies: "Archiwum" in the program folder, or in the
// common folder (the user's own data folder when there is none) when the
// program folder cannot be written.
QString ArchiveFolder();

}  // namespace orbik
