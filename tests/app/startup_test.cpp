// The start-up's files: the settings copied into place, the resources
// checked, the configuration moved, and the store opened at the first showing.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/startup.h"
#include "base/locations.h"
#include "base/session.h"
#include "base/settings.h"
#include "store/tdm.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Adds nothing to the fixture; it gives these tests their suite name.
class StartupFiles : public ProgramFolderFixture {};

// The first showing opens the store in the data folder.
class FirstShow : public ProgramFolderFixture {
 protected:
  // Must stay above tdm, whose initialiser takes it: members are built in the order of their
  // declaration and destroyed in reverse.
  RecordingDialogs dialogs;
  Tdm tdm{dialogs};
  Session session;
};

}  // namespace

// The settings written here build on each other: every WriteSetting changes one key and leaves the
// other as the step before left it. A stored size is held between kSmallestFrame and the screen,
// and a missing or negative width hands the choice back to the screen rule.
TEST_F(StartupFiles, MainWindowSizeFollowsTheScreenUnlessSetAndNeverExceedsIt) {
  const std::pair<int, QSize> byScreen[] = {{600, {800, 600}}, {768, {1024, 768}}, {864, {1152, 864}}, {700, {1024, 768}}};
  for (auto [h, size] : byScreen) EXPECT_EQ(MainWindowSize(QSize(1600, h)), size) << h;
  const QSize screen(1280, 1024);
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 900);
  EXPECT_EQ(MainWindowSize(screen), QSize(900, 768));
  // Values from a damaged or hostile file stay within the screen.
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 65535);
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Height"), 65535);
  EXPECT_EQ(MainWindowSize(screen), screen);
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 2);
  // The stored size is now 2 × -9, below the minimum both ways, so both sides are raised to the
  // smallest frame.
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Height"), -9);
  EXPECT_EQ(MainWindowSize(screen), kSmallestFrame);
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), -9);
  EXPECT_EQ(MainWindowSize(screen), QSize(1152, 864));  // no width: by the screen
}

TEST_F(StartupFiles, DefaultSettingsAreCopiedOnlyWhereMissing) {
  WriteBytes(program() + QStringLiteral("orbik.ini"), "[A]\r\nb=program\r\n");
  WriteBytes(program() + QStringLiteral("grid.ini"), "[G]\r\n0=10\r\n");
  WriteBytes(settings() + QStringLiteral("orbik.ini"), "[A]\r\nb=mine\r\n");
  EXPECT_TRUE(CopyDefaultSettings(program(), settings()));
  // Read back through the settings folder: "program" here would mean the user's file had been
  // overwritten.
  EXPECT_EQ(ReadSetting(QStringLiteral("A"), QStringLiteral("b"), QString()), QStringLiteral("mine"));
  EXPECT_EQ(ReadGridWidth(QStringLiteral("G"), QStringLiteral("0")), 10);
  EXPECT_EQ(ReadBytes(settings() + QStringLiteral("config.cfg")), ReadBytes(program() + QStringLiteral("config.cfg")));
  // The mask drops Qt's separate owner bits (0x7000) and keeps those for user, group and others.
  // The expected value is 0x0600, so neither group nor others may read the copied record.
  EXPECT_EQ(QFile::permissions(settings() + QStringLiteral("config.cfg")) & 0x0FFF,
            QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(StartupFiles, ResourcesAreTheTemplateConfigAndHostComments) {
  RecordingDialogs dialogs;
  EXPECT_TRUE(ResourceCheck(dialogs));
  EXPECT_TRUE(dialogs.messages.empty());
  // The three names cover the program folder itself and its data subfolder. Losing any one of them
  // must give the same message, which does not say which file is missing.
  for (const char* f : {"kom.mln", "config.cfg", "data/orbik.sqlite"}) {
    const QString path = program() + QString::fromLatin1(f);
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    EXPECT_FALSE(ResourceCheck(dialogs)) << f;
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd krytyczny. Brak jednego lub więcej zasobów|")) << f;
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("ORBIK"));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
  }
}

// The file is a row of records of 257 bytes: one byte for the kind, one for the length of the
// text, then 255 bytes of text padded with zeros. One header of kind 0 and at least six comments
// for each of the kinds 1 to 5 make at least 31 records, or 7967 bytes.
TEST_F(StartupFiles, HostCommentsFileHoldsAHeaderAndSixCommentsOfEachKind) {
  const QByteArray kom = ReadBytes(program() + QStringLiteral("kom.mln"));
  // An empty file would pass the check of the record size below, since 0 % 257 is 0.
  ASSERT_GT(kom.size(), 0);
  ASSERT_EQ(kom.size() % 257, 0);
  int perKind[6] = {};
  for (qsizetype at = 0; at < kom.size(); at += 257) {
    // The casts matter where char is signed: a length of 200 would otherwise read as -56.
    const int kind = static_cast<unsigned char>(kom[at]);
    const int length = static_cast<unsigned char>(kom[at + 1]);
    // Stops the test before a wrong kind could index past the six counters.
    ASSERT_LE(kind, 5);
    ASSERT_GT(length, 0);
    EXPECT_EQ(kom.mid(at + 2 + length, 255 - length), QByteArray(255 - length, '\0'));
    ++perKind[kind];
  }
  EXPECT_EQ(static_cast<unsigned char>(kom[0]), 0);
  EXPECT_EQ(perKind[0], 1);
  for (int k = 1; k <= 5; ++k) EXPECT_GE(perKind[k], 6) << k;
  // The letter "a" is written as \x61 because a hex escape takes in every hex digit that follows,
  // so "\xB3a" would be read as one escape.
  EXPECT_TRUE(kom.contains("\x8Cwietnie, w\xB3\x61\x9Cnie"));  // "Świetnie, właśnie" in code page 1250
}

TEST_F(StartupFiles, MovingTheConfigurationCopiesStoreAndSettingsAndRecordsThePaths) {
  const QString newData = root() + QStringLiteral("nd/");
  const QString newSettings = root() + QStringLiteral("ns/");
  WriteBytes(settings() + QStringLiteral("orbik.ini"), "[A]\r\nb=1\r\n");
  // QFile::copy does not overwrite, so this also shows that the fixture starts without a
  // config.cfg in the settings folder.
  ASSERT_TRUE(QFile::copy(program() + QStringLiteral("config.cfg"), settings() + QStringLiteral("config.cfg")));
  WriteBytes(data() + QStringLiteral("orbik.sqlite"), "rows");
  QDir().mkpath(newData);
  WriteBytes(newData + QStringLiteral("orbik.sqlite"), "old");
  ASSERT_TRUE(MoveConfiguration(newData, newSettings, data()));
  // The move takes effect in the running program at once, without a restart.
  EXPECT_EQ(SettingsDir(), newSettings);
  EXPECT_EQ(ReadBytes(newData + QStringLiteral("orbik.sqlite")), QByteArray("rows"));
  EXPECT_TRUE(QFile::exists(newSettings + QStringLiteral("orbik.ini")));
  EXPECT_EQ(ReadBytes(newSettings + QStringLiteral("config.cfg")), ReadBytes(settings() + QStringLiteral("config.cfg")));
  EXPECT_EQ(ReadPath(QStringLiteral("PathToIni")), newSettings);
  // The permission check that follows expects 0x0644: others may read config.ini but not write it,
  // unlike the private config.cfg.
  EXPECT_EQ(ReadPath(QStringLiteral("PathToBase")), newData);
  // Every account reads config.ini.
  EXPECT_EQ(QFile::permissions(program() + QStringLiteral("config.ini")) & 0x0FFF,
            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

TEST_F(StartupFiles, AMoveThatCannotBeRecordedIsNoMove) {
  // A program folder where config.ini cannot be written (a folder in its place).
  ASSERT_TRUE(QDir().mkpath(program() + QStringLiteral("config.ini")));
  WriteBytes(data() + QStringLiteral("orbik.sqlite"), "rows");
  const QString before = SettingsDir();
  // Both the running settings folder and the recorded data path must stay as they were, so a
  // failed move leaves no half of itself behind.
  EXPECT_FALSE(MoveConfiguration(root() + QStringLiteral("nd/"), root() + QStringLiteral("ns/"), data()));
  EXPECT_EQ(SettingsDir(), before);
  EXPECT_EQ(ReadPath(QStringLiteral("PathToBase")), QString());
}

TEST_F(StartupFiles, StartingNeverWritesConfigIniAndTakesTheCommonFolderWhenUsable) {
  // Even for an administrator (the tests may run as root) a start leaves
  // config.ini unwritten: only folders an administrator chose go there.
  QByteArray home = root().toUtf8() + "home";
  const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", home);
  // Nothing made the "home" folder before this call: ResolveLocations creates the data folder it
  // picks, parents included.
  const Locations own = ResolveLocations();
  EXPECT_EQ(own.dataDir, QString::fromUtf8(home) + QStringLiteral("/Orbik/"));
  EXPECT_TRUE(QFileInfo(own.dataDir).isDir());
  EXPECT_FALSE(QFile::exists(program() + QStringLiteral("config.ini")));

  ASSERT_TRUE(QDir().mkpath(CommonFolder()));
  const Locations common = ResolveLocations();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(common, (Locations{CommonFolder(), CommonFolder(), false}));
  EXPECT_FALSE(QFile::exists(program() + QStringLiteral("config.ini")));
  if (oldHome.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", oldHome);
}
// Both session fields are set beforehand, so finding them cleared shows that the step resets a
// session in use and does not merely leave a new one empty.
TEST_F(FirstShow, OpeningAtStartClearsTheSessionAndLoadsThePalette) {
  session.AdminMode = true;
  session.CurrentNick = QStringLiteral("ala");
  ASSERT_TRUE(FirstShowStep(tdm, session, dialogs, data()));
  EXPECT_FALSE(session.AdminMode);
  EXPECT_TRUE(session.CurrentNick.isEmpty());
  EXPECT_EQ(session.palette[1], Rgb(192, 220, 192));
}

TEST_F(FirstShow, NeedsAConfigRecord) {
  ASSERT_TRUE(FirstShowStep(tdm, session, dialogs, data()));
  EXPECT_TRUE(QFile::exists(settings() + QStringLiteral("config.cfg")));
  EXPECT_TRUE(QDir(program() + QStringLiteral("Archiwum")).exists());
  tdm.CloseStore();
  // Both copies have to go. The first call showed that a config.cfg missing from the settings
  // folder is brought there, so removing that one alone would not make the second call fail.
  QFile::remove(settings() + QStringLiteral("config.cfg"));
  QFile::remove(program() + QStringLiteral("config.cfg"));
  EXPECT_FALSE(FirstShowStep(tdm, session, dialogs, data()));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd krytyczny. Brak jednego lub więcej zasobów|"));
}
