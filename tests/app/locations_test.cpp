#include <QDir>
#include <QFile>

#include "app/startup.h"
#include "base/locations.h"
#include "base/settings.h"
#include "support/fixtures.h"

using namespace orbik;
using namespace orbik::test;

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

namespace {
class StartupFiles : public ProgramFolderFixture {};
}  // namespace

TEST_F(StartupFiles, MainWindowSizeFollowsTheScreenUnlessSet) {
  const std::pair<int, QSize> byScreen[] = {{600, {800, 600}}, {768, {1024, 768}}, {864, {1152, 864}}, {700, {1024, 768}}};
  for (auto [h, size] : byScreen) EXPECT_EQ(MainWindowSize(h), size) << h;
  WriteSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 900);
  EXPECT_EQ(MainWindowSize(600), QSize(900, 768));
}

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
  QDir().mkpath(newData);
  WriteBytes(newData + QStringLiteral("orbik.sqlite"), "old");
  ASSERT_TRUE(MoveConfiguration(newData, newSettings, data()));
  EXPECT_EQ(SettingsDir(), newSettings);
  EXPECT_EQ(ReadBytes(newData + QStringLiteral("orbik.sqlite")), QByteArray("rows"));
  EXPECT_TRUE(QFile::exists(newSettings + QStringLiteral("orbik.ini")));
  EXPECT_EQ(ReadBytes(newSettings + QStringLiteral("config.cfg")), ReadBytes(settings() + QStringLiteral("config.cfg")));
  EXPECT_EQ(ReadPath(QStringLiteral("PathToIni")), newSettings);
  EXPECT_EQ(ReadPath(QStringLiteral("PathToBase")), newData);
}
