/*
 * Reads and writes the settings files, building each path anew from the current settings or
 * program folder, so a changed folder takes effect at the next call. Numbers and booleans travel
 * as text through the QString overloads. Writes to "orbik.ini" and "grid.ini" pass through Told,
 * which calls the failure handler; those to "config.ini" and "config.cfg" only return false. The
 * typed keys, font profiles and crossword colours are built on these calls, while the
 * administrator password has its own binary record.
 */
#include "base/settings.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/files.h"
#include "base/inifile.h"
#include "base/locations.h"
#include "base/password.h"
#include "base/random.h"
#include "base/setting_keys.h"

namespace orbik {
namespace {

// Empty until SetSettingsDir is called; the file names are then relative to the current directory.
QString& SettingsDirRef() {
  static QString dir;
  return dir;
}

QString OrbikIni() { return SettingsDir() + QStringLiteral("orbik.ini"); }
QString GridIni() { return SettingsDir() + QStringLiteral("grid.ini"); }
QString ConfigCfg() { return SettingsDir() + QStringLiteral("config.cfg"); }
QString ConfigIni() { return ProgramFolder() + QStringLiteral("config.ini"); }

const QString kFont = QStringLiteral("FONT");

// Text that is not wholly a number, or does not fit an int, gives the fallback: "12px" counts as
// absent, not as 12.
int ToInt(const QString& text, int fallback) {
  bool ok = false;
  const int v = text.toInt(&ok);
  return ok ? v : fallback;
}

std::function<void()>& WriteFailureHandler() {
  static std::function<void()> handler;
  return handler;
}

// A settings write that failed is told once per file and run: every later
// change would fail the same way.
bool Told(const QString& path, bool written) {
  static QSet<QString> told;
  if (!written && !told.contains(path)) {
    // Marked before the handler runs, so a write that fails inside the handler does not call it
    // again. A failure with no handler set uses up the file's one message too.
    told.insert(path);
    if (WriteFailureHandler()) WriteFailureHandler()();
  }
  return written;
}

bool WriteSettingsFile(const QString& path, const QString& section, const QString& key, const QString& value) {
  return Told(path, IniWrite(path, section, key, value, NewFilePermissions(SettingsDir())));
}

// "config.ini" is read by every account that starts the program.
constexpr QFileDevice::Permissions kConfigIniPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// In a folder that others may write, a record any of them could have put
// there is not the administrator's: it must belong to the folder's owner and
// be writable by nobody else.
bool TrustedRecord(const QString& path) {
  struct stat dir {}, file {};
  if (stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &dir) != 0) return false;
  // The folder decides first: with mode 0755 the record is accepted without a look at its owner,
  // with 0775 the file itself is examined.
  if (!(dir.st_mode & (S_IWGRP | S_IWOTH))) return true;
  if (stat(QFile::encodeName(path).constData(), &file) != 0) return false;
  return file.st_uid == dir.st_uid && !(file.st_mode & (S_IWGRP | S_IWOTH));
}

// Slot 1 starts at byte 8 and slot 25 at byte 200, so the 8-byte slots end exactly where the
// 4-byte count begins. The other bytes of the record are not interpreted here.
constexpr int kSlots = 25;
constexpr int kSlotOffset = 8;    // slot i (1..25) at 8 * i
constexpr int kCountOffset = 208;

}  // namespace

QString SettingsDir() { return SettingsDirRef(); }
void SetSettingsDir(const QString& dir) { SettingsDirRef() = dir; }

QString ReadSetting(const QString& section, const QString& key, const QString& fallback) {
  return IniRead(OrbikIni(), section, key, fallback);
}
QString ReadSetting(const QString& section, const QString& key, const char* fallback) {
  return ReadSetting(section, key, QString::fromUtf8(fallback));
}
int ReadSetting(const QString& section, const QString& key, int fallback) {
  // The fallback serves twice: as text for an absent key, and as the number when the stored text
  // cannot be read as one.
  return ToInt(ReadSetting(section, key, QString::number(fallback)), fallback);
}
bool ReadSetting(const QString& section, const QString& key, bool fallback) {
  // Any number but 0 is true; a word such as "true" is no number and gives the fallback.
  return ReadSetting(section, key, fallback ? 1 : 0) != 0;
}

bool WriteSetting(const QString& section, const QString& key, const QString& value) {
  return WriteSettingsFile(OrbikIni(), section, key, value);
}
bool WriteSetting(const QString& section, const QString& key, const char* value) {
  return WriteSetting(section, key, QString::fromUtf8(value));
}
bool WriteSetting(const QString& section, const QString& key, int value) {
  return WriteSetting(section, key, QString::number(value));
}
bool WriteSetting(const QString& section, const QString& key, bool value) {
  return WriteSetting(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SetSettingsWriteFailureHandler(std::function<void()> handler) { WriteFailureHandler() = std::move(handler); }

int ReadGridWidth(const QString& section, const QString& key) {
  const int width = ToInt(IniRead(GridIni(), section, key, QStringLiteral("0")), 0);
  // A stored -5 gives 0 and 5000 gives 2000. WriteGridWidth stores its number as it is, so the
  // range is kept here alone.
  return width <= 0 ? 0 : std::min(width, kMaxGridWidth);
}
bool WriteGridWidth(const QString& section, const QString& key, int width) {
  return WriteSettingsFile(GridIni(), section, key, QString::number(width));
}

QString ReadPath(const QString& key) { return IniRead(ConfigIni(), QStringLiteral("PATH"), key, QString()); }
bool WritePaths(const QString& pathToIni, const QString& pathToBase) {
  return IniWrite(ConfigIni(), QStringLiteral("PATH"),
                  {{QStringLiteral("PathToIni"), pathToIni}, {QStringLiteral("PathToBase"), pathToBase}},
                  kConfigIniPermissions);
}

FontProfile ReadFontProfile(const QString& profile, const FontProfile& defaults) {
  FontProfile f;
  f.name = ReadSetting(kFont, profile + QStringLiteral("Name"), defaults.name);
  // The ranges are applied to the defaults too: a size of 200 becomes 72 from either source.
  f.size = std::clamp(ReadSetting(kFont, profile + QStringLiteral("Size"), defaults.size), kMinFontSize, kMaxFontSize);
  f.colour = ReadSetting(kFont, profile + QStringLiteral("Color"), defaults.colour);
  f.charset = std::clamp(ReadSetting(kFont, profile + QStringLiteral("Charset"), defaults.charset), 0, 255);
  // Drops bits outside the four styles: 17 becomes 1, bold only.
  f.style = ReadSetting(kFont, profile + QStringLiteral("Style"), defaults.style) & kAllStyles;
  return f;
}

// Works once per switch: the first window opened while the flag is 1 copies the "Automat" profile
// to its own, and SaveFontProfile clears the flag. The next window therefore reads its own
// profile. The font is returned even when saving it fails.
FontProfile OpenWindowFont(const QString& own) {
  if (Read(keys::kFontAutomat) != 1) return ReadFontProfile(own);
  const FontProfile automat = ReadFontProfile(kProfileAutomat);
  SaveFontProfile(own, automat);
  return automat;
}

// Stops at the first failed write and leaves the earlier keys written. The flag goes first, since
// a profile saved while it is still 1 would be overwritten by OpenWindowFont.
bool SaveFontProfile(const QString& profile, const FontProfile& font) {
  return Write(keys::kFontAutomat, 0) && WriteSetting(kFont, profile + QStringLiteral("Name"), font.name) &&
         WriteSetting(kFont, profile + QStringLiteral("Size"), font.size) &&
         WriteSetting(kFont, profile + QStringLiteral("Color"), font.colour) &&
         WriteSetting(kFont, profile + QStringLiteral("Charset"), font.charset) &&
         WriteSetting(kFont, profile + QStringLiteral("Style"), font.style);
}

void EnsureFontDefaults() {
  // The name alone marks the defaults as written, so a later start does not set the flag back to 1
  // over the user's own choice.
  if (!ReadSetting(kFont, QStringLiteral("AutomatName"), QString()).isEmpty()) return;
  Write(keys::kFontAutomat, 1);
  WriteSetting(kFont, QStringLiteral("AutomatName"), "Arial");
  WriteSetting(kFont, QStringLiteral("AutomatSize"), 12);
  WriteSetting(kFont, QStringLiteral("AutomatColor"), kWindowText);
  WriteSetting(kFont, QStringLiteral("AutomatCharset"), 238);
  WriteSetting(kFont, QStringLiteral("AutomatStyle"), static_cast<int>(kBold));
}

Palette LoadPalette() {
  // The five plain zeros at indices 19 to 23 only hold the places of the crossword colours, which
  // are filled in below from the settings.
  Palette p = {
      Rgb(255, 255, 225), Rgb(192, 220, 192), Rgb(255, 255, 0),   Rgb(255, 251, 240), Rgb(0, 0, 0),
      Rgb(0, 0, 255),     Rgb(255, 0, 0),     Rgb(0, 146, 64),    Rgb(0, 255, 0),     Rgb(255, 0, 0),
      Rgb(252, 251, 225), Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(200, 212, 226), Rgb(207, 0, 0),
      Rgb(148, 202, 94),  Rgb(192, 192, 192), Rgb(255, 255, 255), Rgb(0, 0, 0),       0,
      0,                  0,                  0,                  0,                  Rgb(192, 192, 192),
      Rgb(128, 128, 128), Rgb(255, 204, 0),   Rgb(255, 255, 255), Rgb(0, 0, 255),     Rgb(128, 0, 128),
      Rgb(192, 192, 192), Rgb(0, 128, 0),     Rgb(255, 0, 0),     Rgb(255, 255, 0),   Rgb(255, 255, 255),
      Rgb(225, 225, 225), Rgb(231, 121, 25),  Rgb(0, 147, 221),   Rgb(0, 146, 64),    Rgb(255, 245, 0),
      Rgb(175, 175, 179), Rgb(0, 0, 255),     Rgb(241, 255, 238), Rgb(200, 212, 226), Rgb(250, 251, 245),
  };
  // The values follow the field order of CrosswordColours (blank, word, keyword, active, text),
  // which differs from their order in the palette.
  SetCrosswordColours(p, {Read(keys::kKolorBrak), Read(keys::kKolorPusty), Read(keys::kKolorHaslo),
                          Read(keys::kKolorAktywny), Read(keys::kKolorText)});
  return p;
}

// The inverse of SetCrosswordColours; the two index lists must change together.
CrosswordColours CrosswordColoursOf(const Palette& p) { return {p[21], p[22], p[19], p[20], p[23]}; }

void SetCrosswordColours(Palette& p, const CrosswordColours& c) {
  p[19] = c.keyword;
  p[20] = c.active;
  p[21] = c.blank;
  p[22] = c.word;
  p[23] = c.text;
}

bool SaveCrosswordColours(const CrosswordColours& c) {
  const auto entry = [](const IntKey& key, Colour value) {
    return std::pair(QString::fromLatin1(key.name), QString::number(value));
  };
  // The section is taken from the first key, so all five must share it. Calling IniWrite directly
  // bypasses WriteSettingsFile, hence the explicit Told.
  return Told(OrbikIni(), IniWrite(OrbikIni(), QString::fromLatin1(keys::kKolorBrak.section),
                                   {entry(keys::kKolorBrak, c.blank), entry(keys::kKolorPusty, c.word),
                                    entry(keys::kKolorHaslo, c.keyword), entry(keys::kKolorAktywny, c.active),
                                    entry(keys::kKolorText, c.text)},
                                   NewFilePermissions(SettingsDir())));
}

QString ReadAdminPassword() { return ReadAdminPassword(ConfigCfg()); }

// The record holds numbers, not text: a float count, then one double per character, so a leading
// "1" is 49.0 in slot 1. One bad value rejects the whole record rather than giving a shortened
// form.
QString ReadAdminPassword(const QString& configPath) {
  QFile file(configPath);
  if (!TrustedRecord(configPath) || !file.open(QIODevice::ReadOnly)) return {};
  const QByteArray rec = file.read(kConfigRecordSize);
  if (rec.size() != kConfigRecordSize) return {};
  const float count = qFromLittleEndian<float>(rec.constData() + kCountOffset);
  // Rounding infinity or NaN has no defined result, so both are refused before lround, here and
  // for each slot.
  if (!std::isfinite(count)) return {};
  const long n = std::lround(count);
  if (n < 0 || n > kSlots) return {};
  QString out;
  for (int i = 1; i <= n; ++i) {
    const double slot = qFromLittleEndian<double>(rec.constData() + kSlotOffset * i);
    if (!std::isfinite(slot)) return {};
    const long b = std::lround(slot);
    if (b < 0 || b > 255) return {};
    out.append(QChar(static_cast<char16_t>(b)));
  }
  return out;
}

// Changes the slots and the count in a copy of the whole file, so all other bytes survive. The
// file must already exist with at least a full record; none is created here.
bool WriteAdminStoredForm(const QString& configPath, const QString& storedForm, Random& rng) {
  // A record this user may not write is never replaced by a new file, even
  // where the folder would allow it.
  if (storedForm.size() > kSlots || !QFileInfo(configPath).isWritable()) return false;
  QByteArray whole;
  {
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    whole = file.readAll();
  }
  if (whole.size() < kConfigRecordSize) return false;
  char* rec = whole.data();
  for (int i = 1; i <= kSlots; ++i) {
    // A 25-character form fills every slot, so random numbers are drawn only for shorter ones. The
    // mask keeps each character within the 0 to 255 that ReadAdminPassword accepts.
    const double v = i <= storedForm.size() ? storedForm[i - 1].unicode() & 0xFF : RandomInt(rng, 0, 254);
    qToLittleEndian<double>(v, rec + kSlotOffset * i);
  }
  qToLittleEndian<float>(static_cast<float>(storedForm.size()), rec + kCountOffset);
  QSaveFile out(configPath);
  if (!out.open(QIODevice::WriteOnly)) return false;
  // The old file is replaced only by commit; after a short write the temporary file is discarded
  // and the record stays as it was.
  return out.write(whole) == whole.size() && out.commit();
}

bool WriteAdminPassword(const QString& password) {
  const QString stored = MakeStoredForm(password);
  // An empty form means hashing failed; writing it would set the count to 0 and erase the present
  // password.
  return !stored.isEmpty() && WriteAdminStoredForm(ConfigCfg(), stored, ProcessRandom());
}

// A failed read gives an empty text, which CheckStoredForm refuses by its length.
bool CheckAdminPassword(const QString& typed) { return CheckStoredForm(typed, ReadAdminPassword()); }

}  // namespace orbik
