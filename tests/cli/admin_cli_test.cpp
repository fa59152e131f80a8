// orbik-cli add-user, access and admin-check end to end: passwords come on
// standard input, and neither they nor their stored forms ever come out.
#include "base/password.h"
#include <QDir>
#include <QFile>
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Kept as bytes because it is sent on standard input, where tests append the line ending and
// sometimes further lines to it.
const QByteArray kAdmin = QByteArrayLiteral(ORBIK_TEST_ADMIN_PASSWORD);

// Each test drives the program through Run and judges it by exit code and message: 0 for success,
// 1 for a refusal or failure, 2 for a call with wrong arguments. WithStore then looks into the
// store directly where the output cannot tell.
class AdminCli : public CliStoreFixture {
 protected:
  // Runs one command and returns its exit code. Standard error is handed back trimmed, so that
  // messages compare without their line ending; standard output is searched for echoed input and
  // then dropped.
  int Run(const QStringList& args, const QByteArray& input, QByteArray* err = nullptr) {
    QByteArray out, e;
    const int rc = RunCli(*this, args, &out, &e, input);
    // Nothing typed on standard input is ever echoed.
    for (const QByteArray& line : input.split('\n'))
      if (line.size() >= 2) {
        // Splitting "x\n" gives "x" and an empty piece. Every output contains the empty piece and
        // a single letter can turn up in any message, so only lines of two bytes or more are
        // looked for.
        EXPECT_FALSE(out.contains(line)) << line.constData();
        EXPECT_FALSE(e.contains(line)) << line.constData();
      }
    if (err) *err = e.trimmed();
    return rc;
  }
};

// Covers a right password, a wrong one, no input at all, and an argument too many. The first three
// are answers about the password, 0 or 1; the last is a wrong call, 2.
TEST_F(AdminCli, AdminCheckAcceptsOnlyTheAdministratorPassword) {
  QByteArray err;
  EXPECT_EQ(Run({"admin-check"}, kAdmin + '\n'), 0);
  EXPECT_EQ(Run({"admin-check"}, "zle\n", &err), 1);
  EXPECT_EQ(err, QByteArray("Niepoprawne hasło."));
  EXPECT_EQ(Run({"admin-check"}, "", &err), 1);
  EXPECT_EQ(Run({"admin-check", QStringLiteral("x")}, ""), 2);  // never a password on the command line
}

// The order matters, as the calls share one record: two refused changes, proof that the old
// password still works, a real change, and proof that the new password has replaced the old one.
TEST_F(AdminCli, SetAdminPasswordTakesTheNewPasswordFromStandardInput) {
  QByteArray err;
  EXPECT_EQ(Run({"set-admin-password"}, "\n", &err), 1);
  EXPECT_EQ(QString::fromUtf8(err), QStringLiteral("Nie podano hasła."));
  EXPECT_EQ(Run({"set-admin-password", "nowe"}, ""), 2);  // never a password on the command line
  EXPECT_EQ(Run({"admin-check"}, kAdmin + '\n'), 0);
  EXPECT_EQ(Run({"set-admin-password"}, "Zupełnie nowe\n"), 0);
  EXPECT_EQ(Run({"admin-check"}, "Zupełnie nowe\n"), 0);
  EXPECT_EQ(Run({"admin-check"}, kAdmin + '\n'), 1);
  // A record that cannot be written: told, and the password unchanged.
  const QString cfg = settings() + QStringLiteral("config.cfg");
  // A directory with the record's name takes the place of the file. It cannot be opened for
  // writing by any account, so the failure also occurs when the tests run as root, whom file
  // permissions would not stop.
  ASSERT_TRUE(QFile::remove(cfg));
  ASSERT_TRUE(QDir().mkpath(cfg));
  EXPECT_EQ(Run({"set-admin-password"}, "Inne\n", &err), 1);
  EXPECT_EQ(QString::fromUtf8(err), QStringLiteral("Błąd zapisu pliku."));
}

// The first call adds ala, the table then runs in order on the same store, and the end looks at
// what was really saved. Only the last row succeeds, so two users must remain.
TEST_F(AdminCli, AddUserChecksAsTheNewUserWindowDoes) {
  QByteArray err;
  // The small letters in ala and kot and the 19 characters of the first name are deliberate: the
  // store is later expected to hold Ala, Kot and the first 15 characters, "Alicja Maria Jo".
  EXPECT_EQ(Run({"add-user", "ala", "--class", "2b", "--surname", "kot", "--first-name", "Alicja Maria Joanna"},
                "tajne1\n"),
            0);
  // One call with its input and expected exit code. A null message means that only the code is
  // compared. With --teacher the input has two lines, the new user's password and then the
  // administrator's, so "p1\nzle\n" fails on the second; combining --teacher with --class is
  // already a wrong call.
  struct Case {
    QStringList args;
    QByteArray input;
    int rc;
    const char* message;
  } cases[] = {
      {{"add-user", "ala", "--class", "3c", "--surname", "Inna", "--first-name", "Ala"}, "x\n", 1,
       "Użytkownik o podanej nazwie jest już wprowadzony."},
      {{"add-user", "ola", "--surname", "Nowak", "--first-name", "Ola"}, "x\n", 1, "Nie podano klasy."},
      {{"add-user", "ola", "--class", "Nauczyciel", "--surname", "Nowak", "--first-name", "Ola"}, "x\n", 1,
       "Nauczycieli może wprowadzać jedynie administrator"},
      {{"add-user", "ola", "--class", "1a", "--surname", "Nowak", "--first-name", "Ola"}, "\n", 1,
       "Nie podano hasła."},
      {{"add-user", "o(la)", "--class", "1a", "--surname", "Nowak", "--first-name", "Ola"}, "x\n", 1, nullptr},
      // A nick that would add a section to the settings file the login window writes it to.
      {{"add-user", "a\n[SIZE]\nWidth=65535", "--class", "1a", "--surname", "Nowak", "--first-name", "Ola"}, "x\n", 1,
       "Nazwa: niedozwolone znaki (\"(\", \")\", \"|\", znaki sterujące lub spoza polskiego alfabetu)."},
      {{"add-user", "ola", "--class", "1a", "--surname", "No\twak", "--first-name", "Ola"}, "x\n", 1, nullptr},
      {{"add-user", "ola", "--class", "1\x1Cz", "--surname", "Nowak", "--first-name", "Ola"}, "x\n", 1, nullptr},
      {{"add-user", "pani", "--teacher", "--surname", "Nowak", "--first-name", "Ewa"}, "p1\nzle\n", 1,
       "Nauczycieli może wprowadzać jedynie administrator"},
      {{"add-user", "pani", "--teacher", "--class", "1a", "--surname", "Nowak", "--first-name", "Ewa"}, "p1\n", 2,
       nullptr},
      {{"add-user", "pani", "--teacher", "--surname", "Nowak", "--first-name", "Ewa"}, "p1\n" + kAdmin + '\n', 0,
       nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args, c.input, &err), c.rc) << c.args.join(' ').toStdString();
    if (c.message) {
      EXPECT_EQ(QString::fromUtf8(err), QString::fromUtf8(c.message)) << c.args.join(' ').toStdString();
    }
  }
  WithStore([](Tdm& tdm) {
    const UserRow ala = tdm.users().GetUserData(QStringLiteral("Ala"));  // capitalised as in the window
    EXPECT_EQ(ala.Nazwisko, QStringLiteral("Kot"));
    EXPECT_EQ(ala.Imie, QStringLiteral("Alicja Maria Jo"));
    EXPECT_EQ(ala.Klasa, QStringLiteral("2b"));
    EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne1"), ala.Haslo));
    // The --teacher option stores the same class name that --class refuses in the table above.
    EXPECT_EQ(tdm.users().GetUserClass(QStringLiteral("Pani")), QStringLiteral("Nauczyciel"));
    EXPECT_EQ(tdm.users().ListUsers().size(), 2);
    // An id of 0 means no such user, so none of the refused rows for ola left anything behind.
    EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("Ola")), 0);
  });
}

// Four tests differ in level, password and import flag, and the table asks for access to them at
// various thresholds, with and without administrator mode.
TEST_F(AdminCli, AccessGrantsWhatTheAccessCheckGrants) {
  WithStore([](Tdm& tdm) {
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("S"), QString()).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("A"), QStringLiteral("B"), QString()).ok());
    // Adds one test, with an empty Haslo when no password is given and a stored form otherwise.
    // The ASSERT leaves only this lambda, so a failed insert is reported but the remaining ones
    // still run.
    const auto add = [&](const char* name, int level, bool imported, const QString& password) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind::kCrossword;
      t.Autoryzacja = level;
      t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
      t.Import = imported;
      ASSERT_NE(tdm.tests().InsertTest(t, QStringLiteral("S"), QStringLiteral("A B")).value, 0);
    };
    // The first three share one password, so differing results come from the level and the import
    // flag alone.
    add("Odczyt", 1, false, QStringLiteral("klucz"));
    add("Zamek", 2, false, QStringLiteral("klucz"));
    add("Import", 2, true, QStringLiteral("klucz"));
    add("Bez hasła", 2, false, QString());
  });
  QByteArray err;
  // The rows fit one rule: a password is wanted when the level is above the threshold. Odczyt,
  // level 1, opens at 1 with no input, while Zamek, level 2, is refused there with a wrong
  // password. A test without a password opens at any level. Administrator mode opens Zamek after
  // the administrator's line, but the imported test still wants its own password as a second line.
  struct Case {
    QStringList args;
    QByteArray input;
    int rc;
    const char* message;
  } cases[] = {
      {{"access", "Odczyt", "--threshold", "1"}, "", 0, nullptr},  // no password read
      {{"access", "Odczyt", "--threshold", "0"}, "klucz\n", 0, nullptr},
      {{"access", "Zamek", "--threshold", "1"}, "zly\n", 1, "Niepoprawne hasło"},
      {{"access", "Zamek", "--threshold", "1"}, "\n", 1, "Brak dostępu do testu: Zamek"},
      // Administrator mode needs the administrator password first.
      {{"access", "Zamek", "--threshold", "1", "--admin"}, kAdmin + '\n', 0, nullptr},
      {{"access", "Zamek", "--threshold", "1", "--admin"}, "", 1, "Niepoprawne hasło."},
      {{"access", "Zamek", "--threshold", "1", "--admin"}, "klucz\n", 1, "Niepoprawne hasło."},
      {{"access", "Import", "--threshold", "1", "--admin"}, kAdmin + "\n\n", 1, nullptr},
      {{"access", "Import", "--threshold", "1", "--admin"}, kAdmin + "\nklucz\n", 0, nullptr},
      {{"access", "Import", "--threshold", "1", "--admin"}, "klucz\n", 1, "Niepoprawne hasło."},
      {{"access", "Bez hasła", "--threshold", "0"}, "", 0, nullptr},  // no password to read
      {{"access", "Brak", "--threshold", "1"}, "", 1, "Nie ma testu o nazwie: Brak"},
      {{"access", "Zamek"}, "", 2, nullptr},
      {{"access", "Zamek", "--threshold", "x"}, "", 2, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args, c.input, &err), c.rc) << c.args.join(' ').toStdString();
    if (c.message) {
      EXPECT_EQ(QString::fromUtf8(err), QString::fromUtf8(c.message)) << c.args.join(' ').toStdString();
    }
  }
}

}  // namespace
