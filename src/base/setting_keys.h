#pragma once
// Every key of "orbik.ini" the program reads or writes, with the default its
// readers pass and, for numbers, the range a read is kept to (a file edited by
// hand or damaged never hands a window a size or an index it cannot use).
// Windows name a key from here rather than spelling it again.
#include <algorithm>
#include <climits>

#include "base/settings.h"

namespace orbik {

template <typename T>
struct SettingKey {
  const char* section;
  const char* name;
  T fallback;
};
using TextKey = SettingKey<const char*>;
using BoolKey = SettingKey<bool>;
struct IntKey {
  const char* section;
  const char* name;
  int fallback;
  int low = INT_MIN;
  int high = INT_MAX;
};

inline QString Read(const TextKey& k) {
  return ReadSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.name), k.fallback);
}
inline int Read(const IntKey& k) {
  return std::clamp(ReadSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.name), k.fallback), k.low, k.high);
}
inline bool Read(const BoolKey& k) {
  return ReadSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.name), k.fallback);
}
inline bool Write(const TextKey& k, const QString& v) {
  return WriteSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.name), v);
}
inline bool Write(const IntKey& k, int v) {
  return WriteSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.name), v);
}
inline bool Write(const BoolKey& k, bool v) {
  return WriteSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.name), v);
}

namespace keys {

// Main window size; a width of 0 sizes the window by the screen. Read only.
inline constexpr IntKey kSizeWidth{"SIZE", "Width", 0, 0};
inline constexpr IntKey kSizeHeight{"SIZE", "Height", 768, 0};
// 1: both standard windows use the "Automat" font profile.
inline constexpr IntKey kFontAutomat{"FONT", "Automat", 0};
// Crossword colours.
inline constexpr IntKey kKolorHaslo{"KOLORY", "KolorHaslo", Rgb(192, 220, 192)};
inline constexpr IntKey kKolorAktywny{"KOLORY", "KolorAktywny", Rgb(255, 255, 225)};
inline constexpr IntKey kKolorBrak{"KOLORY", "KolorBrak", kButtonFace};
inline constexpr IntKey kKolorPusty{"KOLORY", "KolorPusty", Rgb(255, 255, 255)};
inline constexpr IntKey kKolorText{"KOLORY", "KolorText", kWindowText};
// Test choice and login.
inline constexpr TextKey kUser{"PARAMETRY", "user", ""};
// 0: the test chooser starts from the fixed choices ("auto..."), 1: from the last ones.
inline constexpr IntKey kAutomat{"PARAMETRY", "Automat", 0};
inline constexpr IntKey kAutoTestReg{"PARAMETRY", "autotestreg", 0};
inline constexpr IntKey kAutoKolejnosc{"PARAMETRY", "autokolejnosc", 0};
inline constexpr BoolKey kAutoLosOdp{"PARAMETRY", "autolosodp", false};
inline constexpr IntKey kTestReg{"PARAMETRY", "testreg", 0};
inline constexpr IntKey kKolejnosc{"PARAMETRY", "kolejnosc", 0};
inline constexpr BoolKey kLosOdp{"PARAMETRY", "losodp", false};
inline constexpr IntKey kOrganize{"PARAMETRY", "organize", 0, 0, 6};       // seven sort orders
inline constexpr IntKey kPlansza{"PARAMETRY", "plansza", 1, 1, 9};         // boards 1..9
inline constexpr TextKey kExport{"PARAMETRY", "export", ""};
inline constexpr TextKey kExportW{"PARAMETRY", "exportW", ""};
// Printouts.
inline constexpr IntKey kPrintOpcje{"PRINT", "opcje", 0, 0, 63};           // six boxes
inline constexpr BoolKey kPrintZakresB{"PRINT", "ZakresB", true};
inline constexpr TextKey kPrintZakresS{"PRINT", "ZakresS", ""};
inline constexpr IntKey kPrintOpcjeW{"PRINT", "opcjeW", 0, 0, 255};        // eight boxes
inline constexpr IntKey kPrintOpcjeK{"PRINT", "opcjeK", 0, 0, 15};         // four boxes
inline constexpr IntKey kPrintOpcjeU{"PRINT", "opcjeU", 0, 0, 31};         // five boxes
// Results views.
inline constexpr TextKey kResTest{"REST", "Test", ""};
inline constexpr BoolKey kResTestZakres1{"REST", "Zakres1", false};
inline constexpr BoolKey kResTestZakres2{"REST", "Zakres2", false};
inline constexpr TextKey kResTestZakresS{"REST", "ZakresS", ""};
inline constexpr IntKey kResTestSort{"REST", "Sort", 0, 0, 2};
inline constexpr TextKey kResKlasa{"RESK", "Klasa", ""};
inline constexpr IntKey kResKlasaSort{"RESK", "Sort", 0, 0, 3};
inline constexpr IntKey kResKlasaDblRozw{"RESK", "DblRozw", 0, 0, 5};
inline constexpr BoolKey kResKlasaReg{"RESK", "Reg", false};
inline constexpr TextKey kResUser{"RESU", "User", ""};
inline constexpr IntKey kResUserSort{"RESU", "Sort", 0, 0, 2};
inline constexpr TextKey kResDetailTest{"RESD", "Test", ""};
inline constexpr IntKey kResDetailDblRozw{"RESD", "DblRozw", 0, 0, 3};
// Folder of the instructional videos.
inline constexpr TextKey kFilmPatch{"FILM", "patch", ""};

}  // namespace keys
}  // namespace orbik
