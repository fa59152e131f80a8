/*
 * Checks where the program keeps its settings and its store, and the start-up steps that work on
 * those folders. The first three tests pass plain values to the rules and compare what comes back,
 * so they need no files. The others run on the fixture's program, settings, data and root folders:
 * they write files there, call a start-up step and read the result back from disk or through the
 * settings functions. MoveConfiguration also changes the folder SettingsDir returns, and the last
 * test changes an environment variable of the whole process and puts it back.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/startup.h"
#include "base/locations.h"
#include "base/settings.h"
#include "support/fixtures.h"

using namespace orbik;
using namespace orbik::test;

// Each row gives the inputs in order: product code, program folder, common folder and whether it
// can be used, user data folder, whether config.ini applies, and its two paths. The expected
// result is the settings folder, the data folder and a flag that is true only in the two
// config.ini rows. The rows also fix the precedence: code 8 keeps the program folder although the
// common folder is usable, and config.ini beats a usable common folder.
TEST(Locations, ChosenByConfigIniTheCommonFolderProductAndPathLength) {
  const QString prog = QStringLiteral("/opt/orbik/");
  const QString common = QStringLiteral("/var/lib/orbik/");
  // Has no final separator, unlike the two folders above, so the expected paths add "/Orbik/" with
  // its leading slash.
  const QString home = QStringLiteral("/home/ala/.local/share");
  // User data folders whose "Orbik/" folder is 58 and 59 characters long.
  const QString fits = u'/' + QString(50, u'x');
  // One slash, 51 letters and the 7 characters of "/Orbik/" make 59, the first length refused.
  // With 50 letters the sum is 58, the last one kept.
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
  for (const Case& c : cases) EXPECT_EQ(ChooseLocations(c.in), c.out) << c.what;
}

// The limit of 58 counts the final separator, whether or not it was typed. A slash and 56 letters
// are 57 characters, 58 with the separator, so both spellings pass. One letter more makes 59 and
// is refused, although the text as typed has only 58. An empty result means there is no problem.
TEST(Locations, ConfigurationTakesOnlyFullPathsThatFit) {
  const QString fits = u'/' + QString(56, u'x');  // 58 with its separator
  EXPECT_EQ(ConfigurationPathProblem(fits), QString());
  EXPECT_EQ(ConfigurationPathProblem(fits + u'/'), QString());
  EXPECT_EQ(ConfigurationPathProblem(fits + u'x'), QStringLiteral("Ścieżka jest za długa: najwyżej 58 znaków."));
  // An empty text gets the same message as a relative one, and "~" is not expanded to a home
  // folder.
  for (const char* relative : {"dane/", "", "~/orbik", "./x"})
    EXPECT_EQ(ConfigurationPathProblem(QString::fromLatin1(relative)),
              QStringLiteral("Podaj pełną ścieżkę folderu, od znaku „/”."))
        << relative;
}

// An empty text means the system is accepted. The last check passes the code of the machine that
// runs the tests, so the suite itself must run on an accepted system.
TEST(Locations, OnlyTheOldestSystemsAreRefused) {
  EXPECT_EQ(ProductRefusal(2), QStringLiteral("Twój system operacyjny: Microsoft Windows 95 nie spełnia wymagań programu."));
  EXPECT_TRUE(ProductRefusal(0).isEmpty());
  EXPECT_TRUE(ProductRefusal(4).isEmpty());
  EXPECT_TRUE(ProductRefusal(ProductCode()).isEmpty());
}

namespace {
class StartupFiles : public ProgramFolderFixture {};
}  // namespace

TEST_F(StartupFiles, MainWindowSizeFollowsTheScreenUnlessSetAndNeverExceedsIt) {
  // The width stays 1600, so the height alone picks the size here. 700, which lies between two of
  // the listed heights, gets the 768 row.
  const std::pair<int, QSize> byScreen[] = {{600, {800, 600}}, {768, {1024, 768}}, {864, {1152, 864}}, {700, {1024, 768}}};
  for (auto [h, size] : byScreen) EXPECT_EQ(MainWindowSize(QSize(1600, h)), size) << h;
  const QSize screen(1280, 1024);
  // With only a width stored the height is 768, not the 864 that the screen rule gives for this
  // screen when nothing is set.
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 900);
  EXPECT_EQ(MainWindowSize(screen), QSize(900, 768));
  // Values from a damaged or hostile file stay within the screen.
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 65535);
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Height"), 65535);
  EXPECT_EQ(MainWindowSize(screen), screen);
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 2);
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Height"), -9);
  EXPECT_EQ(MainWindowSize(screen), kSmallestFrame);
  // The width decides whether the stored size counts at all. A width of 2 was raised to the
  // smallest frame, while a negative one is taken as unset, and the height of -9 still in the file
  // is then ignored too.
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), -9);
  EXPECT_EQ(MainWindowSize(screen), QSize(1152, 864));  // no width: by the screen
}

// The copy is decided file by file: orbik.ini exists on both sides and the user's value must
// survive, while grid.ini and config.cfg exist only in the program folder and must arrive.
TEST_F(StartupFiles, DefaultSettingsAreCopiedOnlyWhereMissing) {
  WriteBytes(program() + QStringLiteral("orbik.ini"), "[A]\r\nb=program\r\n");
  WriteBytes(program() + QStringLiteral("grid.ini"), "[G]\r\n0=10\r\n");
  WriteBytes(settings() + QStringLiteral("orbik.ini"), "[A]\r\nb=mine\r\n");
  EXPECT_TRUE(CopyDefaultSettings(program(), settings()));
  EXPECT_EQ(ReadSetting(QStringLiteral("A"), QStringLiteral("b"), QString()), QStringLiteral("mine"));
  EXPECT_EQ(ReadGridWidth(QStringLiteral("G"), QStringLiteral("0")), 10);
  EXPECT_EQ(ReadBytes(settings() + QStringLiteral("config.cfg")), ReadBytes(program() + QStringLiteral("config.cfg")));
  EXPECT_EQ(QFile::permissions(settings() + QStringLiteral("config.cfg")) & 0x0FFF,
            QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(StartupFiles, ResourcesAreTheTemplateConfigAndHostComments) {
  RecordingDialogs dialogs;
  EXPECT_TRUE(ResourceCheck(dialogs));
  EXPECT_TRUE(dialogs.messages.empty());
  for (const char* f : {"kom.mln", "config.cfg", "data/orbik.sqlite"}) {
    const QString path = program() + QString::fromLatin1(f);
    // Each pass hides one file and brings it back at its end, so the next pass fails for its own
    // file alone.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    EXPECT_FALSE(ResourceCheck(dialogs)) << f;
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd krytyczny. Brak jednego lub więcej zasobów|")) << f;
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("ORBIK"));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
  }
}

TEST_F(StartupFiles, HostCommentsFileHoldsAHeaderAndSixCommentsOfEachKind) {
  const QByteArray kom = ReadBytes(program() + QStringLiteral("kom.mln"));
  ASSERT_GT(kom.size(), 0);
  ASSERT_EQ(kom.size() % 257, 0);
  int perKind[6] = {};
  for (qsizetype at = 0; at < kom.size(); at += 257) {
    const int kind = static_cast<unsigned char>(kom[at]);
    const int length = static_cast<unsigned char>(kom[at + 1]);
    ASSERT_LE(kind, 5);
    ASSERT_GT(length, 0);
    // The text area is 255 bytes and what the text leaves over must be zero: a comment of 20 bytes
    // is followed by 235 zeros.
    EXPECT_EQ(kom.mid(at + 2 + length, 255 - length), QByteArray(255 - length, '\0'));
    ++perKind[kind];
  }
  EXPECT_EQ(static_cast<unsigned char>(kom[0]), 0);
  EXPECT_EQ(perKind[0], 1);
  for (int k = 1; k <= 5; ++k) EXPECT_GE(perKind[k], 6) << k;
  EXPECT_TRUE(kom.contains("\x8Cwietnie, w\xB3\x61\x9Cnie"));  // "Świetnie, właśnie" in code page 1250
}

TEST_F(StartupFiles, MovingTheConfigurationCopiesStoreAndSettingsAndRecordsThePaths) {
  const QString newData = root() + QStringLiteral("nd/");
  const QString newSettings = root() + QStringLiteral("ns/");
  WriteBytes(settings() + QStringLiteral("orbik.ini"), "[A]\r\nb=1\r\n");
  ASSERT_TRUE(QFile::copy(program() + QStringLiteral("config.cfg"), settings() + QStringLiteral("config.cfg")));
  WriteBytes(data() + QStringLiteral("orbik.sqlite"), "rows");
  // Only the new data folder is made beforehand, to hold a store that the move must overwrite. The
  // new settings folder is left for MoveConfiguration to create.
  QDir().mkpath(newData);
  WriteBytes(newData + QStringLiteral("orbik.sqlite"), "old");
  ASSERT_TRUE(MoveConfiguration(newData, newSettings, data()));
  EXPECT_EQ(SettingsDir(), newSettings);
  EXPECT_EQ(ReadBytes(newData + QStringLiteral("orbik.sqlite")), QByteArray("rows"));
  EXPECT_TRUE(QFile::exists(newSettings + QStringLiteral("orbik.ini")));
  EXPECT_EQ(ReadBytes(newSettings + QStringLiteral("config.cfg")), ReadBytes(settings() + QStringLiteral("config.cfg")));
  EXPECT_EQ(ReadPath(QStringLiteral("PathToIni")), newSettings);
  EXPECT_EQ(ReadPath(QStringLiteral("PathToBase")), newData);
  // Every account reads config.ini.
  EXPECT_EQ(QFile::permissions(program() + QStringLiteral("config.ini")) & 0x0FFF,
            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

TEST_F(StartupFiles, AMoveThatCannotBeRecordedIsNoMove) {
  // A program folder where config.ini cannot be written (a folder in its place).
  ASSERT_TRUE(QDir().mkpath(program() + QStringLiteral("config.ini")));
  // A store is present, so the move has something to copy and the blocked config.ini is what makes
  // it fail.
  WriteBytes(data() + QStringLiteral("orbik.sqlite"), "rows");
  const QString before = SettingsDir();
  EXPECT_FALSE(MoveConfiguration(root() + QStringLiteral("nd/"), root() + QStringLiteral("ns/"), data()));
  EXPECT_EQ(SettingsDir(), before);
  EXPECT_EQ(ReadPath(QStringLiteral("PathToBase")), QString());
}

TEST_F(StartupFiles, StartingNeverWritesConfigIniAndTakesTheCommonFolderWhenUsable) {
  // Even for an administrator (the tests may run as root) a start leaves
  // config.ini unwritten: only folders an administrator chose go there.
  QByteArray home = root().toUtf8() + "home";
  // qgetenv gives a null array for an unset variable and an empty one for a variable set to
  // nothing. The end of the test relies on that difference to restore the right state.
  const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", home);
  const Locations own = ResolveLocations();
  EXPECT_EQ(own.dataDir, QString::fromUtf8(home) + QStringLiteral("/Orbik/"));
  EXPECT_TRUE(QFileInfo(own.dataDir).isDir());
  EXPECT_FALSE(QFile::exists(program() + QStringLiteral("config.ini")));

  // Creating the common folder is the only change between the two calls, so it alone moves the
  // result away from the user's own folder.
  ASSERT_TRUE(QDir().mkpath(CommonFolder()));
  const Locations common = ResolveLocations();
  EXPECT_EQ(common, (Locations{CommonFolder(), CommonFolder(), false}));
  EXPECT_FALSE(QFile::exists(program() + QStringLiteral("config.ini")));
  if (oldHome.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", oldHome);
}
