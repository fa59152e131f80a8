// Where the program finds its store and settings, and which systems it refuses.
#include <gtest/gtest.h>

#include "base/locations.h"

using namespace orbik;

// The choice depends only on the values handed in, so each rule is checked with made-up folders.
// The inputs are the product code, the program folder, the common folder and whether it can be
// written, the user's data folder, and whether there is a config.ini with its two paths.
TEST(Locations, ChosenByConfigIniTheCommonFolderProductAndPathLength) {
  const QString prog = QStringLiteral("/opt/orbik/");
  const QString common = QStringLiteral("/var/lib/orbik/");
  const QString home = QStringLiteral("/home/ala/.local/share");
  // User data folders whose "Orbik/" folder is 58 and 59 characters long.
  const QString fits = u'/' + QString(50, u'x');
  // The slash, 51 letters and the 7 characters of "/Orbik/" make 59, one over the limit.
  const QString tooLong = u'/' + QString(51, u'x');
  ASSERT_EQ((fits + QStringLiteral("/Orbik/")).size(), 58);
  struct Case {
    const char* what;
    LocationInputs in;
    Locations out;
  };
  const Case cases[] = {
      {"a common folder this user can write: one store for every account",
       {0, prog, common, true, home, false, {}, {}},
       {common, common, false}},
      {"without one: both in Orbik under the user's own data folder",
       {0, prog, common, false, home, false, {}, {}},
       {home + QStringLiteral("/Orbik/"), home + QStringLiteral("/Orbik/"), false}},
      {"codes 4 to 8 keep everything in the program folder",
       {8, prog, common, true, home, false, {}, {}},
       {prog, prog + QStringLiteral("data/"), false}},
      {"a folder of 58 characters is kept", {0, prog, common, false, fits, false, {}, {}},
       {fits + QStringLiteral("/Orbik/"), fits + QStringLiteral("/Orbik/"), false}},
      {"one of 59 falls back to the program folder", {0, prog, common, false, tooLong, false, {}, {}},
       {prog, prog + QStringLiteral("data/"), false}},
      {"no data folder from the system: the program folder",
       {0, prog, common, false, QString(), false, {}, {}},
       {prog + QStringLiteral("Orbik/"), prog + QStringLiteral("Orbik/"), false}},
      {"config.ini wins over everything",
       {0, prog, common, true, QStringLiteral("/x"), true, QStringLiteral("/etc/o/"), QStringLiteral("/srv/o/")},
       {QStringLiteral("/etc/o/"), QStringLiteral("/srv/o/"), true}},
      {"config.ini with empty keys is taken as it is",
       {0, prog, common, true, QStringLiteral("/x"), true, QString(), QString()},
       {QString(), QString(), true}},
  };
  // `what` is printed on failure, as the loop would otherwise not show which case broke.
  for (const Case& c : cases) EXPECT_EQ(ChooseLocations(c.in), c.out) << c.what;
}

// The limit of 58 counts the closing separator, whether or not it was typed.
TEST(Locations, ConfigurationTakesOnlyFullPathsThatFit) {
  const QString fits = u'/' + QString(56, u'x');  // 58 with its separator
  EXPECT_EQ(ConfigurationPathProblem(fits), QString());
  // A separator already present is not counted twice: 57 characters and the slash are still 58.
  EXPECT_EQ(ConfigurationPathProblem(fits + u'/'), QString());
  // One letter more makes 58 without the separator and 59 with it.
  EXPECT_EQ(ConfigurationPathProblem(fits + u'x'), QStringLiteral("Ścieżka jest za długa: najwyżej 58 znaków."));
  for (const char* relative : {"dane/", "", "~/orbik", "./x"})
    EXPECT_EQ(ConfigurationPathProblem(QString::fromLatin1(relative)),
              QStringLiteral("Podaj pełną ścieżkę folderu, od znaku „/”."))
        << relative;
}

// A refusal is a text to show and an empty string means the system is accepted, as the running one
// must be.
TEST(Locations, OnlyTheOldestSystemsAreRefused) {
  EXPECT_EQ(ProductRefusal(2), QStringLiteral("Twój system operacyjny: Microsoft Windows 95 nie spełnia wymagań programu."));
  EXPECT_TRUE(ProductRefusal(0).isEmpty());
  EXPECT_TRUE(ProductRefusal(4).isEmpty());
  EXPECT_TRUE(ProductRefusal(ProductCode()).isEmpty());
}

