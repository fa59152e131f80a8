#include <QDir>
#include <QFile>
#include <QtEndian>

#include "base/password.h"
#include "base/settings.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class Settings : public ProgramFolderFixture {
 protected:
  QByteArray OrbikIni() const { return ReadBytes(settings() + QStringLiteral("orbik.ini")); }
};

}  // namespace

TEST_F(Settings, ValuesAreWrittenInCodePage1250AndNamesMatchWithoutCase) {
  ASSERT_TRUE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), QStringLiteral("Łódź")));
  ASSERT_TRUE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autolosodp"), true));
  ASSERT_TRUE(WriteSetting(QStringLiteral("KOLORY"), QStringLiteral("KolorBrak"), kButtonFace));
  ASSERT_TRUE(WriteSetting(QStringLiteral("parametry"), QStringLiteral("USER"), QStringLiteral("Żaneta")));
  EXPECT_EQ(OrbikIni(), QByteArray("[PARAMETRY]\r\nUSER=\xAF" "aneta\r\nautolosodp=1\r\n\r\n[KOLORY]\r\nKolorBrak=-16777201\r\n"));
  EXPECT_EQ(ReadSetting(QStringLiteral("Parametry"), QStringLiteral("User"), QString()), QStringLiteral("Żaneta"));
  EXPECT_TRUE(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autolosodp"), false));
  EXPECT_EQ(ReadSetting(QStringLiteral("KOLORY"), QStringLiteral("KolorBrak"), 0), kButtonFace);
  EXPECT_EQ(LoadPalette()[21], kButtonFace);
  EXPECT_TRUE(IsSystemColour(LoadPalette()[21]));
}

TEST_F(Settings, MissingFilesAndKeysReadAsTheirDefaults) {
  EXPECT_EQ(ReadSetting(QStringLiteral("PRINT"), QStringLiteral("ZakresS"), "x"), QStringLiteral("x"));
  EXPECT_TRUE(ReadSetting(QStringLiteral("PRINT"), QStringLiteral("ZakresB"), true));
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("plansza"), 1), 1);
  EXPECT_EQ(ReadGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("0")), 0);
  EXPECT_EQ(ReadPath(QStringLiteral("PathToIni")), QString());
  const Palette p = LoadPalette();
  EXPECT_EQ(p[0], Rgb(255, 255, 225));
  EXPECT_EQ(p[19], Rgb(192, 220, 192));
  EXPECT_EQ(p[23], kWindowText);
  EXPECT_EQ(p[44], Rgb(250, 251, 245));
}

TEST_F(Settings, WritesKeepTheRestOfTheFileAndLeaveNoTemporaryFile) {
  WriteBytes(settings() + QStringLiteral("grid.ini"), "; comment\r\n[O_RECORD]\r\n0=0\r\n1=120\r\n[OTHER]\r\nx=1\r\n");
  ASSERT_TRUE(WriteGridWidth(QStringLiteral("o_record"), QStringLiteral("1"), 80));
  ASSERT_TRUE(WriteGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("2"), 45));
  EXPECT_EQ(ReadBytes(settings() + QStringLiteral("grid.ini")),
            QByteArray("; comment\r\n[O_RECORD]\r\n0=0\r\n1=80\r\n2=45\r\n[OTHER]\r\nx=1\r\n"));
  EXPECT_EQ(ReadGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("0")), 0);
  EXPECT_EQ(QDir(settings()).entryList(QDir::Files).size(), 1);
  // A settings directory that cannot be written reports the failure.
  SetSettingsDir(root() + QStringLiteral("missing/"));
  EXPECT_FALSE(WriteSetting(QStringLiteral("A"), QStringLiteral("b"), 1));
}

TEST_F(Settings, AValueWithALineBreakIsRefusedAndTheFileStaysAsItWas) {
  ASSERT_TRUE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("User"), QStringLiteral("Ala")));
  const QByteArray before = OrbikIni();
  for (const QString& nick : {QStringLiteral("a\n[SIZE]\nWidth=65535"), QStringLiteral("a\r[SIZE]"),
                              QStringLiteral("a\r\nHeight=9999"), QStringLiteral("a\x1C")}) {
    EXPECT_FALSE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("User"), nick));
    EXPECT_EQ(OrbikIni(), before);
  }
  EXPECT_EQ(ReadSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 0), 0);
  EXPECT_FALSE(WritePath(QStringLiteral("PathToIni"), QStringLiteral("/tmp/a\n[PATH]")));
}

TEST_F(Settings, FontDefaultsAreWrittenOnceAndTheFixedFontBecomesAWindowsOwn) {
  EnsureFontDefaults();
  const FontProfile automat{QStringLiteral("Arial"), 12, kWindowText, 238, kBold};
  EXPECT_EQ(ReadFontProfile(kProfileAutomat), automat);
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), kProfileAutomat, 0), 1);
  EXPECT_TRUE(OrbikIni().contains("AutomatColor=-16777208\r\n"));
  EXPECT_EQ(ReadFontProfile(kProfileRozwStand), FontProfile{});  // never saved: the window defaults

  // The first window opened under the fixed font takes it as its own and
  // switches every window to its own profile.
  EXPECT_EQ(OpenWindowFont(kProfileRozwStand), automat);
  EXPECT_EQ(ReadFontProfile(kProfileRozwStand), automat);
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), kProfileAutomat, 1), 0);
  EXPECT_EQ(OpenWindowFont(kProfileEditStand), FontProfile{});

  const FontProfile mine{QStringLiteral("DejaVu Sans"), 14, Rgb(0, 0, 255), 238, kItalic | kUnderline};
  ASSERT_TRUE(SaveFontProfile(kProfileEditStand, mine));
  EXPECT_EQ(OpenWindowFont(kProfileEditStand), mine);
  EnsureFontDefaults();  // a second start changes nothing
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), kProfileAutomat, 1), 0);
}

TEST_F(Settings, AdminRecordKeepsReservedBytesAndFillsUnusedSlotsBelow255) {
  const QString cfg = settings() + QStringLiteral("config.cfg");
  QByteArray before(kConfigRecordSize, '\0');
  for (int i = 0; i < kConfigRecordSize; ++i) before[i] = static_cast<char>(i * 7 + 3);
  WriteBytes(cfg, before);
  const QString stored = QStringLiteral("1234567890");
  ASSERT_TRUE(WriteAdminStoredForm(cfg, stored));
  const QByteArray after = ReadBytes(cfg);
  ASSERT_EQ(after.size(), kConfigRecordSize);
  EXPECT_EQ(after.left(8), before.left(8));
  EXPECT_EQ(after.mid(212), before.mid(212));
  EXPECT_EQ(qFromLittleEndian<float>(after.constData() + 208), 10.0f);
  for (int i = 1; i <= 25; ++i) {
    const double v = qFromLittleEndian<double>(after.constData() + 8 * i);
    if (i <= 10) {
      EXPECT_EQ(v, stored[i - 1].unicode()) << i;
    } else {
      EXPECT_TRUE(v >= 0 && v <= 254 && v == static_cast<int>(v)) << i << " " << v;
    }
  }
  EXPECT_EQ(ReadAdminPassword(cfg), stored);
}

TEST_F(Settings, AdminPasswordChecksAgainstTheStoredFormOnly) {
  // The template record carries the build's initial password.
  const QString initial = QStringLiteral(ORBIK_TEST_ADMIN_PASSWORD);
  ASSERT_TRUE(QFile::copy(program() + QStringLiteral("config.cfg"), settings() + QStringLiteral("config.cfg")));
  EXPECT_TRUE(CheckAdminPassword(initial));
  EXPECT_FALSE(CheckAdminPassword(initial + u'x'));
  ASSERT_TRUE(WriteAdminPassword(QStringLiteral("Nowe hasło")));
  EXPECT_TRUE(CheckAdminPassword(QStringLiteral("Nowe hasło")));
  EXPECT_FALSE(CheckAdminPassword(initial));
  EXPECT_FALSE(ReadBytes(settings() + QStringLiteral("config.cfg")).contains("Nowe"));
}

TEST_F(Settings, MissingShortOrEmptyAdminRecordMatchesNothing) {
  const QString cfg = settings() + QStringLiteral("config.cfg");
  EXPECT_EQ(ReadAdminPassword(cfg), QString());
  EXPECT_FALSE(WriteAdminPassword(QStringLiteral("x")));
  EXPECT_FALSE(QFile::exists(cfg));
  WriteBytes(cfg, QByteArray(100, '\0'));
  EXPECT_FALSE(WriteAdminPassword(QStringLiteral("x")));
  EXPECT_EQ(ReadBytes(cfg), QByteArray(100, '\0'));
  WriteBytes(cfg, QByteArray(kConfigRecordSize, '\0'));  // count 0: an empty record
  EXPECT_FALSE(CheckAdminPassword(QString()));
  EXPECT_FALSE(CheckAdminPassword(QStringLiteral("x")));
}

TEST(Passwords, StoredFormIsSaltedPrintableAndChecksOnlyTheRightText) {
  const QString a = MakeStoredForm(QStringLiteral("tajne"));
  const QString b = MakeStoredForm(QStringLiteral("tajne"));
  EXPECT_EQ(a.size(), kStoredFormLength);
  EXPECT_NE(a, b);
  for (const QChar c : a) EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127 && c != u'|') << a.toStdString();
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), a));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), b));
  EXPECT_FALSE(CheckStoredForm(QStringLiteral("Tajne"), a));
  EXPECT_FALSE(CheckStoredForm(QString(), QString()));
  EXPECT_FALSE(CheckStoredForm(QStringLiteral("tajne"), QStringLiteral("tajne")));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("zażółć"), MakeStoredForm(QStringLiteral("zażółć"))));
}
