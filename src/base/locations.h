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

// The common data folder of the user (may be empty when the system has none).
QString CommonDataFolder();

struct LocationInputs {
  int productCode = 0;
  QString programFolder;      // with trailing separator
  QString commonDataFolder;   // as the system reports it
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
// The settings and data directories that start-up chooses.
Locations ChooseLocations(const LocationInputs& in);
// The same for this process: reads "config.ini" and creates the chosen
// "Orbik" folder; with `persist`, an administrator's choice is written to
// "config.ini" so later starts no longer compute it.
Locations ResolveLocations(bool persist);

// The folder of archive copies: "Archiwum" in the program folder, or in the
// common data folder when the program folder cannot be written.
QString ArchiveFolder();

}  // namespace orbik
