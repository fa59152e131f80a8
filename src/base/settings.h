#pragma once
// The program's settings files: "orbik.ini" and "grid.ini" in the settings
// directory, "config.ini" in the program folder, and the binary record
// "config.cfg" that holds the administrator password.
#include <QString>
#include <array>
#include <functional>

#include "base/random.h"

namespace orbik {

// The process-wide settings directory, with a trailing separator.
QString SettingsDir();
void SetSettingsDir(const QString& dir);

// "orbik.ini". Readers get the stored text, or the default written as text.
QString ReadSetting(const QString& section, const QString& key, const QString& fallback);
QString ReadSetting(const QString& section, const QString& key, const char* fallback);
int ReadSetting(const QString& section, const QString& key, int fallback);
bool ReadSetting(const QString& section, const QString& key, bool fallback);
// Strings are written as text, booleans as "1"/"0", numbers as decimal integers.
// A write fails, leaving the file as it is, when the file cannot be written
// or exists but cannot be read (unreadable, or larger than 1 MB).
bool WriteSetting(const QString& section, const QString& key, const QString& value);
bool WriteSetting(const QString& section, const QString& key, const char* value);
bool WriteSetting(const QString& section, const QString& key, int value);
bool WriteSetting(const QString& section, const QString& key, bool value);

// Called the first time in a run that a write to "orbik.ini" or "grid.ini"
// fails, once for each of them: the windows tell "Błąd zapisu pliku.".
void SetSettingsWriteFailureHandler(std::function<void()> handler);

// "grid.ini": column widths of one grid; 0 when absent or not above 0, and
// at most kMaxGridWidth.
inline constexpr int kMaxGridWidth = 2000;
int ReadGridWidth(const QString& section, const QString& key);
bool WriteGridWidth(const QString& section, const QString& key, int width);

// "config.ini" in the program folder, section "PATH". Both keys are written
// in one write of the file, so it never names one new folder and one old.
QString ReadPath(const QString& key);
bool WritePaths(const QString& pathToIni, const QString& pathToBase);

// Colours as the 32-bit colour numbers of the settings files: an RGB colour is
// R + 256 G + 65536 B; a system colour is 0xFF000000 plus its index.
using Colour = qint32;
constexpr Colour Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
inline constexpr Colour kWindowText = static_cast<Colour>(0xFF000008u);
inline constexpr Colour kButtonFace = static_cast<Colour>(0xFF00000Fu);
constexpr bool IsSystemColour(Colour c) { return (static_cast<quint32>(c) & 0xFF000000u) == 0xFF000000u; }

// Font profiles of section "FONT".
inline const QString kProfileAutomat = QStringLiteral("Automat");
inline const QString kProfileRozwStand = QStringLiteral("RozwStand");
inline const QString kProfileEditStand = QStringLiteral("EditStand");
enum FontStyle { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8, kAllStyles = 15 };
// The sizes a profile may hold, as the font chooser offers them.
inline constexpr int kMinFontSize = 6;
inline constexpr int kMaxFontSize = 72;
struct FontProfile {
  QString name = QStringLiteral("MS Sans Serif");
  int size = 8;
  Colour colour = kWindowText;
  int charset = 238;
  int style = 0;
  bool operator==(const FontProfile&) const = default;
};
// A profile's five keys, each absent one as in `defaults`; the numbers are
// kept to their ranges.
FontProfile ReadFontProfile(const QString& profile, const FontProfile& defaults = {});
// The font a standard window opens with: while "FONT"/"Automat" is 1 the
// "Automat" profile, which then becomes the window's own profile (and so
// switches every window to its own); otherwise the window's own profile.
FontProfile OpenWindowFont(const QString& own);
// Writes "FONT"/"Automat" = 0, then the five keys of the profile.
bool SaveFontProfile(const QString& profile, const FontProfile& font);
// At start: writes the "Automat" defaults unless "AutomatName" is already set.
void EnsureFontDefaults();

// The 45 colours of the solving windows, entry i at index i - 1.
using Palette = std::array<Colour, 45>;
Palette LoadPalette();

// The crossword colours of section "KOLORY", palette entries 20 to 24.
struct CrosswordColours {
  Colour blank = 0;    // "KolorBrak": a cell of no word
  Colour word = 0;     // "KolorPusty": a cell of a word
  Colour keyword = 0;  // "KolorHaslo": a cell of the key word
  Colour active = 0;   // "KolorAktywny": a cell of the word worked on
  Colour text = 0;     // "KolorText": the letters and the labels
  bool operator==(const CrosswordColours&) const = default;
};
CrosswordColours CrosswordColoursOf(const Palette& palette);
void SetCrosswordColours(Palette& palette, const CrosswordColours& colours);
// The five keys in one write of "orbik.ini": all of them or none.
bool SaveCrosswordColours(const CrosswordColours& colours);

// "config.cfg": one 328-byte record in the settings directory.
inline constexpr int kConfigRecordSize = 328;
// The stored form of the administrator password; empty on any failure. In a
// folder that others may write, a record counts only when it belongs to the
// folder's owner and nobody else may write it.
QString ReadAdminPassword();
QString ReadAdminPassword(const QString& configPath);
// Stores the stored form of `password`; false (file untouched) on failure.
// The unused slots get whole numbers 0..254 drawn from `rng`.
bool WriteAdminPassword(const QString& password);
bool WriteAdminStoredForm(const QString& configPath, const QString& storedForm, Random& rng);
// True when `typed` is the administrator's password; an empty or unreadable
// record matches nothing.
bool CheckAdminPassword(const QString& typed);

}  // namespace orbik
