#pragma once
// The start-up steps that need no window.
#include <QSize>
#include <QString>

namespace orbik {

class Dialogs;
class Tdm;
struct Session;

// Copies "orbik.ini" and "grid.ini" from the program folder into the settings
// directory when it lacks them, and "config.cfg" likewise. False when
// "config.cfg" is then still missing: the program cannot go on without it.
bool CopyDefaultSettings(const QString& fromDir, const QString& toDir);
// The program's own resource files: the template store in "data", and
// "config.cfg" and "kom.mln" in the program folder.
bool ResourcesPresent();

// The main window's size: "SIZE"/"Width" and "Height" of "orbik.ini" when
// the width is set, kept between kSmallestFrame and the screen; otherwise a
// size that fits the screen's height.
inline constexpr QSize kSmallestFrame{320, 240};
QSize MainWindowSize(const QSize& screen);

// Copies the store and its archive register from one data directory into
// another, replacing what is there; each file appears whole or not at all.
bool CopyStoreFiles(const QString& fromDir, const QString& toDir);
// Moves the configuration: copies the settings files the new settings
// directory lacks and the store, then makes both directories current and
// records them in "config.ini". The store must be closed. False, with
// nothing made current, when a file could not be copied or "config.ini"
// could not be written.
bool MoveConfiguration(const QString& newDataDir, const QString& newSettingsDir, const QString& oldDataDir);

// The steps when the main window is first shown: install the template store
// where the data directory lacks one, copy the default settings files, make
// the archive folder, ensure the font defaults, start the session and open
// the store. False when the program cannot go on (the user has been told
// where there is anything to tell).
bool FirstShowStep(Tdm& tdm, Session& session, Dialogs& dialogs, const QString& dataDir);
// Tells the user and returns false when a resource file is missing.
bool ResourceCheck(Dialogs& dialogs);

}  // namespace orbik
