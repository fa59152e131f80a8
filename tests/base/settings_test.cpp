/*
 * Checks how settings, the administrator's record and password forms are written to disk and read
 * back. The fixture supplies a program folder and a settings folder; most tests write through the
 * settings functions or put raw bytes in place, then compare either the values read or the exact
 * bytes of the file. The settings folder, the write-failure handler and the umask are shared by
 * the whole process, so a test that changes the handler or the umask needs it put back before the
 * next one runs.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>
#include <algorithm>

#include "app/startup.h"
#include "base/files.h"
#include "base/inifile.h"
#include "base/password.h"
#include "base/setting_keys.h"
#include "base/settings.h"
#include "store/schema.h"
#include "store/tdm.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class Settings : public ProgramFolderFixture {
 protected:
  QByteArray OrbikIni() const { return ReadBytes(settings() + QStringLiteral("orbik.ini")); }
  // The handler set by a test holds a reference to one of its local variables, so it has to be
  // gone before another test can cause a write failure.
  void TearDown() override { SetSettingsWriteFailureHandler(nullptr); }
};

constexpr auto kOwnerRw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kGroupRw = QFileDevice::ReadGroup | QFileDevice::WriteGroup;

// QFile::permissions also reports what the current user may do, as separate User flags. Only the
// owner, group and other bits are kept, so the result can be compared with a plain mode whichever
// account runs the tests.
QFileDevice::Permissions Mode(const QString& path) {
  return QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// A folder shared by a group as setup-shared makes it: group-writable, setgid.
QString MakeSharedFolder(const QString& dir) {
  QDir().mkpath(dir);
  // A separate chmod, because the mode a new folder gets from mkpath is cut by the umask and QFile
  // has no flag for setgid. Setgid makes new files in the folder take its group.
  chmod(QFile::encodeName(dir).constData(), S_ISGID | S_IRWXU | S_IRWXG);
  return dir;
}

}  // namespace

TEST_F(Settings, ValuesAreWrittenInCodePage1250AndNamesMatchWithoutCase) {
  ASSERT_TRUE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), QStringLiteral("Łódź")));
  ASSERT_TRUE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autolosodp"), true));
  ASSERT_TRUE(WriteSetting(QStringLiteral("KOLORY"), QStringLiteral("KolorBrak"), kButtonFace));
  // Section and key differ in case from the first write, yet the same line is replaced: it keeps
  // its place, takes the new spelling "USER", and no second section appears.
  ASSERT_TRUE(WriteSetting(QStringLiteral("parametry"), QStringLiteral("USER"), QStringLiteral("Żaneta")));
  // 0xAF is "Ż" in code page 1250. The literal is split after it because the "a" that follows
  // would be read as another hexadecimal digit.
  EXPECT_EQ(OrbikIni(), QByteArray("[PARAMETRY]\r\nUSER=\xAF" "aneta\r\nautolosodp=1\r\n\r\n[KOLORY]\r\nKolorBrak=-16777201\r\n"));
  EXPECT_EQ(ReadSetting(QStringLiteral("Parametry"), QStringLiteral("User"), QString()), QStringLiteral("Żaneta"));
  EXPECT_TRUE(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autolosodp"), false));
  EXPECT_EQ(ReadSetting(QStringLiteral("KOLORY"), QStringLiteral("KolorBrak"), 0), kButtonFace);
  // The colour written under "KolorBrak" is found at index 21 of the palette.
  EXPECT_EQ(LoadPalette()[21], kButtonFace);
  EXPECT_TRUE(IsSystemColour(LoadPalette()[21]));
}

// With no settings files at all, each read gives the default passed in by its caller, or 0 for a
// grid width and an empty path where there is none to pass.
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

TEST_F(Settings, TheFiveCrosswordColoursAreWrittenTogetherAndReadBackIntoTheirEntries) {
  // A key that is not one of the five, there to show that writing the colours leaves it in place.
  ASSERT_TRUE(WriteSetting(QStringLiteral("KOLORY"), QStringLiteral("Inny"), 5));
  const CrosswordColours chosen{kButtonFace, Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9), Rgb(10, 11, 12)};
  ASSERT_TRUE(SaveCrosswordColours(chosen));
  // Red is the lowest byte: Rgb(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121. System colours are
  // stored as negative numbers.
  EXPECT_EQ(OrbikIni(), QByteArray("[KOLORY]\r\nInny=5\r\nKolorBrak=-16777201\r\nKolorPusty=197121\r\n"
                                   "KolorHaslo=394500\r\nKolorAktywny=591879\r\nKolorText=789258\r\n"));
  const Palette p = LoadPalette();
  EXPECT_EQ(CrosswordColoursOf(p), chosen);
  // Entries 20 to 24: key word, highlight, blank, word, letters.
  EXPECT_EQ(p[19], Rgb(4, 5, 6));
  EXPECT_EQ(p[20], Rgb(7, 8, 9));
  EXPECT_EQ(p[21], kButtonFace);
  EXPECT_EQ(p[22], Rgb(1, 2, 3));
  EXPECT_EQ(p[23], Rgb(10, 11, 12));
  Palette other = p;
  // Numbers that show the mapping: the fields go to entries 21, 22, 19, 20 and 23 in turn, so
  // entries 19 to 23 read 3, 4, 1, 2, 5. The neighbours at 18 and 24 must stay untouched.
  SetCrosswordColours(other, {1, 2, 3, 4, 5});
  EXPECT_EQ((std::array{other[19], other[20], other[21], other[22], other[23]}), (std::array<Colour, 5>{3, 4, 1, 2, 5}));
  EXPECT_EQ(other[18], p[18]);
  EXPECT_EQ(other[24], p[24]);
}

TEST_F(Settings, WritesKeepTheRestOfTheFileAndLeaveNoTemporaryFile) {
  WriteBytes(settings() + QStringLiteral("grid.ini"), "; comment\r\n[O_RECORD]\r\n0=0\r\n1=120\r\n[OTHER]\r\nx=1\r\n");
  // Replaces the width 120 in its own line, while the next write adds a key at the end of its
  // section, before "[OTHER]". The comment and the other section stay byte for byte.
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
  // Written as they are, such names would end their own line and start new ones, so a nickname
  // could set the window's size. A line feed, a carriage return, both together and the control
  // character 0x1C are each refused.
  for (const QString& nick : {QStringLiteral("a\n[SIZE]\nWidth=65535"), QStringLiteral("a\r[SIZE]"),
                              QStringLiteral("a\r\nHeight=9999"), QStringLiteral("a\x1C")}) {
    EXPECT_FALSE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("User"), nick));
    EXPECT_EQ(OrbikIni(), before);
  }
  EXPECT_EQ(ReadSetting(QStringLiteral("SIZE"), QStringLiteral("Width"), 0), 0);
  // Folder paths go into a settings file too and follow the same rule; one bad path refuses the
  // pair.
  EXPECT_FALSE(WritePaths(QStringLiteral("/tmp/a\n[PATH]"), QStringLiteral("/tmp/b")));
}

TEST_F(Settings, FontDefaultsAreWrittenOnceAndTheFixedFontBecomesAWindowsOwn) {
  EnsureFontDefaults();
  // The fields are the face, the size, the colour, the charset and the style.
  const FontProfile automat{QStringLiteral("Arial"), 12, kWindowText, 238, kBold};
  EXPECT_EQ(ReadFontProfile(kProfileAutomat), automat);
  // The key named after the profile itself is the switch: 1 puts every window under the fixed
  // font, 0 lets each use its own.
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), kProfileAutomat, 0), 1);
  EXPECT_TRUE(OrbikIni().contains("AutomatColor=-16777208\r\n"));
  EXPECT_EQ(ReadFontProfile(kProfileRozwStand), FontProfile{});  // never saved: the window defaults

  // The first window opened under the fixed font takes it as its own and
  // switches every window to its own profile.
  EXPECT_EQ(OpenWindowFont(kProfileRozwStand), automat);
  EXPECT_EQ(ReadFontProfile(kProfileRozwStand), automat);
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), kProfileAutomat, 1), 0);
  // The switch is now off, so the second window no longer receives the fixed font but its own
  // profile, which has not been saved yet.
  EXPECT_EQ(OpenWindowFont(kProfileEditStand), FontProfile{});

  const FontProfile mine{QStringLiteral("DejaVu Sans"), 14, Rgb(0, 0, 255), 238, kItalic | kUnderline};
  ASSERT_TRUE(SaveFontProfile(kProfileEditStand, mine));
  EXPECT_EQ(OpenWindowFont(kProfileEditStand), mine);
  EnsureFontDefaults();  // a second start changes nothing
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), kProfileAutomat, 1), 0);
}

TEST_F(Settings, AdminRecordKeepsReservedBytesAndFillsUnusedSlotsWithZeroTo254) {
  const QString cfg = settings() + QStringLiteral("config.cfg");
  QByteArray before(kConfigRecordSize, '\0');
  // Fills the record with a known pattern of changing bytes, so that any reserved byte altered by
  // a write shows up in the comparison.
  for (int i = 0; i < kConfigRecordSize; ++i) before[i] = static_cast<char>(i * 7 + 3);
  WriteBytes(cfg, before);
  const QString stored = QStringLiteral("1234567890");
  // A seeded generator and enough writes that every value 0..254 is drawn:
  // a range one too wide or too narrow shows every time.
  Random rng(20240501);
  QSet<int> drawn;
  // Ten of the 25 slots hold the text and 15 are filled at random, so 300 writes draw 4500 values
  // for the 255 possible ones. The fixed seed makes every run the same.
  for (int write = 0; write < 300; ++write) {
    ASSERT_TRUE(WriteAdminStoredForm(cfg, stored, rng));
    const QByteArray after = ReadBytes(cfg);
    ASSERT_EQ(after.size(), kConfigRecordSize);
    // The record is 8 reserved bytes, 25 doubles at offsets 8 to 207, the length as a float at
    // 208, and reserved bytes again from 212.
    ASSERT_EQ(after.left(8), before.left(8));
    ASSERT_EQ(after.mid(212), before.mid(212));
    ASSERT_EQ(qFromLittleEndian<float>(after.constData() + 208), 10.0f);
    for (int i = 1; i <= 25; ++i) {
      const double v = qFromLittleEndian<double>(after.constData() + 8 * i);
      if (i <= 10) {
        // Each used slot holds the code of one character as a number: slot 1 holds 49 for "1".
        ASSERT_EQ(v, stored[i - 1].unicode()) << i;
      } else {
        ASSERT_TRUE(v == static_cast<int>(v)) << v;
        drawn.insert(static_cast<int>(v));
      }
    }
  }
  EXPECT_EQ(drawn.size(), 255);
  EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), 0);
  EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), 254);
  EXPECT_EQ(ReadAdminPassword(cfg), stored);
}

TEST_F(Settings, AdminPasswordChecksAgainstTheStoredFormOnly) {
  // The template record carries the build's initial password.
  const QString initial = QStringLiteral(ORBIK_TEST_ADMIN_PASSWORD);
  ASSERT_TRUE(QFile::copy(program() + QStringLiteral("config.cfg"), settings() + QStringLiteral("config.cfg")));
  EXPECT_TRUE(CheckAdminPassword(initial));
  // One character added to the right password has to fail, so a comparison of the beginning alone
  // is not enough.
  EXPECT_FALSE(CheckAdminPassword(initial + u'x'));
  ASSERT_TRUE(WriteAdminPassword(QStringLiteral("Nowe hasło")));
  EXPECT_TRUE(CheckAdminPassword(QStringLiteral("Nowe hasło")));
  EXPECT_FALSE(CheckAdminPassword(initial));
  EXPECT_FALSE(ReadBytes(settings() + QStringLiteral("config.cfg")).contains("Nowe"));
}

TEST_F(Settings, MissingShortOrEmptyAdminRecordMatchesNothing) {
  const QString cfg = settings() + QStringLiteral("config.cfg");
  EXPECT_EQ(ReadAdminPassword(cfg), QString());
  // A password is written only into an existing record of full size. With none there the call
  // fails and does not create one; a record of 100 bytes is left as it was.
  EXPECT_FALSE(WriteAdminPassword(QStringLiteral("x")));
  EXPECT_FALSE(QFile::exists(cfg));
  WriteBytes(cfg, QByteArray(100, '\0'));
  EXPECT_FALSE(WriteAdminPassword(QStringLiteral("x")));
  EXPECT_EQ(ReadBytes(cfg), QByteArray(100, '\0'));
  WriteBytes(cfg, QByteArray(kConfigRecordSize, '\0'));  // count 0: an empty record
  // An empty record must not let an empty password in, although both have length 0.
  EXPECT_FALSE(CheckAdminPassword(QString()));
  EXPECT_FALSE(CheckAdminPassword(QStringLiteral("x")));
}

TEST(Passwords, StoredFormIsSaltedPrintableAndChecksOnlyTheRightText) {
  const QString a = MakeStoredForm(QStringLiteral("tajne"));
  const QString b = MakeStoredForm(QStringLiteral("tajne"));
  EXPECT_EQ(a.size(), kStoredFormLength);
  // The salt differs each time, so equal passwords cannot be recognised by equal stored forms.
  EXPECT_NE(a, b);
  // Characters 33 to 126 without "|": no spaces, control characters or bars.
  for (const QChar c : a) EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127 && c != u'|') << a.toStdString();
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), a));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), b));
  EXPECT_FALSE(CheckStoredForm(QStringLiteral("Tajne"), a));
  EXPECT_FALSE(CheckStoredForm(QString(), QString()));
  // A stored text that is not in the stored form matches nothing, not even the same text typed as
  // the password.
  EXPECT_FALSE(CheckStoredForm(QStringLiteral("tajne"), QStringLiteral("tajne")));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("zażółć"), MakeStoredForm(QStringLiteral("zażółć"))));
}

TEST_F(Settings, AFileThatCannotBeReadIsNeverWrittenOverAndTheFailureIsToldOnce) {
  int told = 0;
  SetSettingsWriteFailureHandler([&told] { ++told; });
  // Over 1 MB: not read, so its lines are not known.
  QByteArray big = "[PARAMETRY]\r\nuser=Ala\r\n";
  // The filler alone is as long as the limit, so with the header in front the file is over it.
  big += QByteArray(kMaxIniFileSize, ';');
  WriteBytes(settings() + QStringLiteral("orbik.ini"), big);
  EXPECT_FALSE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("losodp"), true));
  EXPECT_FALSE(WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("kolejnosc"), 1));
  EXPECT_EQ(OrbikIni(), big);
  // Two refused writes to the same file, but the handler was called only once.
  EXPECT_EQ(told, 1);
  // Each file is told once; a good file writes and tells nothing.
  WriteBytes(settings() + QStringLiteral("grid.ini"), big);
  EXPECT_FALSE(WriteGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("0"), 50));
  EXPECT_EQ(told, 2);
  // With the oversized file gone, a write may create a new one; it was the unreadable contents
  // that blocked it.
  QFile::remove(settings() + QStringLiteral("grid.ini"));
  EXPECT_TRUE(WriteGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("0"), 50));
  EXPECT_EQ(told, 2);
  if (geteuid() != 0) {  // root reads every file
    const QString locked = settings() + QStringLiteral("orbik.ini");
    WriteBytes(locked, "[A]\r\nb=1\r\n");
    // Leaves the file writable but not readable. Writing would be possible, yet it would lose the
    // line "b=1", which the program cannot see.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    EXPECT_FALSE(WriteSetting(QStringLiteral("A"), QStringLiteral("c"), 2));
    QFile::setPermissions(locked, kOwnerRw);
    EXPECT_EQ(OrbikIni(), QByteArray("[A]\r\nb=1\r\n"));
  }
}

TEST_F(Settings, AFileOverOneMegabyteReadsAsDefaultsWithOneLineToStderr) {
  QByteArray big = "[PARAMETRY]\r\nuser=Ala\r\n[SIZE]\r\nWidth=65535\r\n";
  big += QByteArray(kMaxIniFileSize, ';');
  WriteBytes(settings() + QStringLiteral("orbik.ini"), big);
  WriteBytes(settings() + QStringLiteral("grid.ini"), "[O_RECORD]\r\n0=120\r\n" + QByteArray(kMaxIniFileSize, ';'));
  // Collects what is written to stderr until GetCapturedStderr below, which also ends the capture.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read(keys::kUser), QString());
  EXPECT_EQ(Read(keys::kSizeWidth), 0);
  EXPECT_EQ(ReadGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("0")), 0);
  // The second read of the same file adds no further line: four reads of two files give two lines
  // in all.
  EXPECT_EQ(ReadGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("0")), 0);
  const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_EQ(said.count(u'\n'), 2) << said.toStdString();  // one line for each file
  EXPECT_TRUE(said.contains(settings() + QStringLiteral("orbik.ini"))) << said.toStdString();
  // Exactly 1 MB is still read.
  const QByteArray header = "[PARAMETRY]\r\nuser=Ala\r\n";
  // The filler is shortened by the length of the header, so the file is exactly at the limit and
  // has to be read.
  WriteBytes(settings() + QStringLiteral("orbik.ini"), header + QByteArray(kMaxIniFileSize - header.size(), ';'));
  ASSERT_EQ(QFileInfo(settings() + QStringLiteral("orbik.ini")).size(), kMaxIniFileSize);
  EXPECT_EQ(Read(keys::kUser), QStringLiteral("Ala"));
}

// The numbers come from a file anyone with access can edit, so one outside its range is moved to
// the nearest end or cut to the known bits instead of being used as it is.
TEST_F(Settings, NumbersReadAreKeptToTheirRanges) {
  WriteBytes(settings() + QStringLiteral("orbik.ini"),
             "[FONT]\r\nRozwStandSize=65535\r\nRozwStandStyle=255\r\nRozwStandCharset=99999\r\n"
             "EditStandSize=-4\r\nEditStandStyle=-1\r\n"
             "[PARAMETRY]\r\nplansza=99\r\norganize=-3\r\n[PRINT]\r\nopcje=1000\r\n[RESK]\r\nDblRozw=6\r\n");
  const FontProfile solving = ReadFontProfile(kProfileRozwStand);
  EXPECT_EQ(solving.size, kMaxFontSize);
  // 255 has bits beyond the four styles, and those are dropped. For the other window, -1 has all
  // bits set and so gives every style.
  EXPECT_EQ(solving.style, kBold | kItalic | kUnderline | kStrikeOut);
  EXPECT_EQ(solving.charset, 255);
  const FontProfile editor = ReadFontProfile(kProfileEditStand);
  EXPECT_EQ(editor.size, kMinFontSize);
  EXPECT_EQ(editor.style, kAllStyles);
  EXPECT_EQ(Read(keys::kPlansza), 9);
  EXPECT_EQ(Read(keys::kOrganize), 0);
  EXPECT_EQ(Read(keys::kPrintOpcje), 63);
  EXPECT_EQ(Read(keys::kResKlasaDblRozw), 5);
  WriteBytes(settings() + QStringLiteral("grid.ini"), "[O_RECORD]\r\n0=99999\r\n1=-5\r\n2=1\r\n3=2000\r\n");
  // 99999 falls to the maximum and -5 rises to 0, while 1 and 2000 lie within the range and stay.
  const int widths[] = {kMaxGridWidth, 0, 1, 2000};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(ReadGridWidth(QStringLiteral("O_RECORD"), QString::number(c)), widths[c]) << c;
}

TEST_F(Settings, NewFilesAreTheOwnersOnlyAndInASharedFolderTheGroupsToo) {
  // The settings directory of one account: owner only, even under a lax umask.
  const mode_t umaskBefore = umask(0);
  ASSERT_TRUE(WriteSetting(QStringLiteral("A"), QStringLiteral("b"), 1));
  ASSERT_TRUE(WriteGridWidth(QStringLiteral("O_RECORD"), QStringLiteral("0"), 10));
  EXPECT_EQ(Mode(settings() + QStringLiteral("orbik.ini")), kOwnerRw);
  EXPECT_EQ(Mode(settings() + QStringLiteral("grid.ini")), kOwnerRw);

  // The common folder: store and settings are the group's to read and write,
  // the administrator's record the group's to read; nothing is the world's.
  const QString shared = MakeSharedFolder(root() + QStringLiteral("shared/"));
  ASSERT_TRUE(IsSharedFolder(shared));
  EXPECT_FALSE(IsSharedFolder(settings()));
  ASSERT_TRUE(CopyDefaultSettings(program(), shared));
  ASSERT_TRUE(Tdm::InstallTemplate(shared));
  SetSettingsDir(shared);
  ASSERT_TRUE(WriteSetting(QStringLiteral("A"), QStringLiteral("b"), 1));
  {
    // The dialogs are declared before the Tdm that uses them, and the block ends the Tdm before
    // the modes of its files are checked.
    RecordingDialogs dialogs;
    Tdm tdm(dialogs);
    // Takes away the archive put there by the template, so the mode checked below is the one
    // OpenStore gives a file it creates.
    QFile::remove(shared + kArchiveFile);  // made new by the opening
    tdm.DataDir = shared;
    ASSERT_TRUE(tdm.OpenStore());
  }
  EXPECT_EQ(Mode(shared + QStringLiteral("orbik.ini")), kOwnerRw | kGroupRw);
  EXPECT_EQ(Mode(shared + kStoreFile), kOwnerRw | kGroupRw);
  EXPECT_EQ(Mode(shared + kArchiveFile), kOwnerRw | kGroupRw);
  EXPECT_EQ(Mode(shared + QStringLiteral("config.cfg")), kOwnerRw | QFileDevice::ReadGroup);
  // A file that was there keeps its mode when written again.
  ASSERT_TRUE(WriteAdminPassword(QStringLiteral("nowe")));
  EXPECT_EQ(Mode(shared + QStringLiteral("config.cfg")), kOwnerRw | QFileDevice::ReadGroup);
  // Narrowed to the owner by hand: the next write has to keep this mode and not return to the one
  // for new files in a shared folder.
  QFile::setPermissions(shared + QStringLiteral("orbik.ini"), kOwnerRw);
  ASSERT_TRUE(WriteSetting(QStringLiteral("A"), QStringLiteral("c"), 1));
  EXPECT_EQ(Mode(shared + QStringLiteral("orbik.ini")), kOwnerRw);
  // The umask belongs to the whole process, so the value 0 would otherwise reach the tests that
  // follow.
  umask(umaskBefore);
}

TEST_F(Settings, InASharedFolderOnlyARecordNoMemberCouldHaveWrittenCounts) {
  const QString shared = MakeSharedFolder(root() + QStringLiteral("shared/"));
  const QString cfg = shared + QStringLiteral("config.cfg");
  // Copied with the one mode that counts here: the owner may write, the group only read.
  ASSERT_TRUE(CopyWholeFile(program() + QStringLiteral("config.cfg"), cfg, kOwnerRw | QFileDevice::ReadGroup));
  SetSettingsDir(shared);
  const QString initial = QStringLiteral(ORBIK_TEST_ADMIN_PASSWORD);
  EXPECT_TRUE(CheckAdminPassword(initial));
  // Writable by the group: any member could have put his own password there.
  QFile::setPermissions(cfg, kOwnerRw | kGroupRw);
  EXPECT_FALSE(CheckAdminPassword(initial));
  // The record still holds a password, but it is reported as empty, the same as for a missing
  // record.
  EXPECT_EQ(ReadAdminPassword(), QString());
  QFile::setPermissions(cfg, kOwnerRw | QFileDevice::ReadGroup);
  // Only root can give a file to another owner. The mode is the accepted one again, so it is the
  // owner alone that makes the check fail.
  if (geteuid() == 0) {  // a record of another owner than the folder's
    ASSERT_EQ(chown(QFile::encodeName(cfg).constData(), 65534, static_cast<gid_t>(-1)), 0);
    EXPECT_FALSE(CheckAdminPassword(initial));
  }
}
