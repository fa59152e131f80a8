// Where the program finds its store and settings, and which systems it refuses.
#include <gtest/gtest.h>

#include "base/locations.h"

using namespace orbik;

TEST(Locations, ChosenByConfigIniProductAndPathLength) {
  const QString prog = QStringLiteral("/opt/orbik/");
  const QString longData = QStringLiteral("/home/") + QString(60, u'x');
  struct Case {
    const char* what;
    LocationInputs in;
    Locations out;
  };
  const Case cases[] = {
      {"newer system: both in Orbik under the data folder",
       {0, prog, QStringLiteral("/home/ala/.local/share"), false, {}, {}},
       {QStringLiteral("/home/ala/.local/share/Orbik/"), QStringLiteral("/home/ala/.local/share/Orbik/"), false}},
      {"codes 4 to 8 keep everything in the program folder",
       {8, prog, QStringLiteral("/home/ala/.local/share"), false, {}, {}},
       {prog, prog + QStringLiteral("data/"), false}},
      {"a data folder too long for 58 characters falls back",
       {0, prog, longData, false, {}, {}},
       {prog, prog + QStringLiteral("data/"), false}},
      {"no data folder from the system: the program folder",
       {0, prog, QString(), false, {}, {}},
       {prog + QStringLiteral("Orbik/"), prog + QStringLiteral("Orbik/"), false}},
      {"config.ini wins over everything",
       {0, prog, QStringLiteral("/x"), true, QStringLiteral("/etc/o/"), QStringLiteral("/srv/o/")},
       {QStringLiteral("/etc/o/"), QStringLiteral("/srv/o/"), true}},
      {"config.ini with empty keys is taken as it is",
       {0, prog, QStringLiteral("/x"), true, QString(), QString()},
       {QString(), QString(), true}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseLocations(c.in), c.out) << c.what;
}

TEST(Locations, OnlyTheOldestSystemsAreRefused) {
  EXPECT_EQ(ProductRefusal(2), QStringLiteral("Twój system operacyjny: Microsoft Windows 95 nie spełnia wymagań programu."));
  EXPECT_TRUE(ProductRefusal(0).isEmpty());
  EXPECT_TRUE(ProductRefusal(4).isEmpty());
  EXPECT_TRUE(ProductRefusal(ProductCode()).isEmpty());
}
