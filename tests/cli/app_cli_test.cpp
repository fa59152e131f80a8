/*
 * Runs orbik-cli in temporary folders and checks its exit codes, its output and the files it
 * leaves. Most tests use RunCli, which already passes the folder options itself; the shared-folder
 * test uses RunCliFindingLocations, so that the program has to find its folders from what
 * setup-shared wrote. Exit code 0 stands for success, 1 for a command that failed and 2 for a call
 * that was refused. The usage texts are compared both with fixed strings and with the table in the
 * README, so a changed option has to be changed there as well.
 */
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/settings.h"
#include "store/schema.h"
#include "store/tdm.h"
#include "support/core/cli_fixture.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {
// Adds nothing to the fixture; it gives these tests their own suite name.
class CliApp : public ProgramFolderFixture {};
}  // namespace

TEST_F(CliApp, InitInstallsTheStoreAndInfoCountsEveryTable) {
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {QStringLiteral("init")}, &out, &err), 0) << err.toStdString();
  // The only output of init is the data folder it installed, so a script can read it directly.
  EXPECT_EQ(out, data().toUtf8() + '\n');
  EXPECT_TRUE(Tdm::IsCompleteStore(data()));
  EXPECT_TRUE(QFile::exists(settings() + QStringLiteral("config.cfg")));

  ASSERT_EQ(RunCli(*this, {QStringLiteral("info")}, &out, &err), 0) << err.toStdString();
  const QJsonObject info = QJsonDocument::fromJson(out).object();
  EXPECT_EQ(info.value(QStringLiteral("data")).toString(), data());
  EXPECT_EQ(info.value(QStringLiteral("settings")).toString(), settings());
  EXPECT_EQ(info.value(QStringLiteral("program")).toString(), program());
  const QJsonObject tables = info.value(QStringLiteral("tables")).toObject();
  // QJsonObject::keys() returns the names sorted, so the expected list has to be in alphabetical
  // order.
  EXPECT_EQ(tables.keys(), (QStringList{"Archiwum", "Autor", "Dzial", "Kryterium", "Odpowiedzi", "Pytania", "Reguly",
                                        "Rozw", "Test", "Uzytk", "Wyniki"}));
  // The default of -1 makes a value that is not a number fail, where a plain toInt() would turn it
  // into the expected 0.
  for (const QString& t : tables.keys()) EXPECT_EQ(tables.value(t).toInt(-1), 0) << t.toStdString();
}

TEST_F(CliApp, ADamagedStoreFailsWithAMessageAndUsageErrorsExitTwo) {
  QByteArray out, err;
  EXPECT_EQ(RunCli(*this, {QStringLiteral("no-such-command")}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {QStringLiteral("info"), QStringLiteral("extra")}, &out, &err), 2);
  EXPECT_TRUE(err.contains("usage:"));
  // The store file exists but holds nothing except the letter z. The command has to report the
  // damage and exit with 1, not treat the folder as a new one.
  WriteBytes(data() + kStoreFile, QByteArray(2048, 'z'));
  EXPECT_EQ(RunCli(*this, {QStringLiteral("info")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("uszkodzona")) << err.toStdString();
}

namespace {

// Ends with a space because the tests append the command's own part directly to it.
const QString kUsage = QStringLiteral("usage: orbik-cli [--program DIR] [--data DIR] [--settings DIR] [--common DIR] ");

// The commands of the README's orbik-cli table, as its first column writes them.
QStringList ReadmeCommands() {
  QFile f(QStringLiteral(ORBIK_README));
  // An unreadable README gives an empty list, and the test using it then fails on the differing
  // number of commands.
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  QStringList commands;
  bool inSection = false;
  for (const QString& line : lines) {
    // Every second-level heading switches the flag on or off, so the section ends at the next one.
    // A heading with three signs does not match and stays inside the section.
    if (line.startsWith(QStringLiteral("## "))) inSection = line == QStringLiteral("## orbik-cli");
    // Takes the text between the first two backticks of a table row. A bar inside a Markdown table
    // is written as "\|", so "[--class K \| --teacher]" is turned back into what the program
    // prints.
    if (inSection && line.startsWith(QStringLiteral("| `")))
      commands << line.section(u'`', 1, 1).replace(QStringLiteral("\\|"), QStringLiteral("|"));
  }
  return commands;
}

}  // namespace

TEST_F(CliApp, WithoutACommandItListsEveryCommandInTheReadmesOrder) {
  QByteArray out, err;
  EXPECT_EQ(RunCli(*this, {}, &out, &err), 2);
  EXPECT_TRUE(out.isEmpty());
  QStringList lines = QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts);
  // takeFirst() may not be called on an empty list, and two lines are taken off before the
  // commands are compared.
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.takeFirst().toStdString(), (kUsage + QStringLiteral("COMMAND [ARGS]")).toStdString());
  EXPECT_EQ(lines.takeFirst().toStdString(), "commands:");
  const QStringList readme = ReadmeCommands();
  // Equal lengths are a condition for the loop, which uses one index for both lists.
  ASSERT_EQ(lines.size(), readme.size()) << err.toStdString();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // The README's column, then the notes on standard input where there are any.
    const QString expected = QStringLiteral("  ") + readme[i];
    // The space after the expected text matters: without it, a longer option or command that
    // merely begins the same way would pass.
    EXPECT_TRUE(lines[i] == expected || lines[i].startsWith(expected + u' ')) << lines[i].toStdString();
  }
}

// Wrong options after a command bring up that command's usage, wrong ones before it the whole
// list. The last call shows that valid options are still accepted.
TEST_F(CliApp, EveryCommandsOptionsGoThroughOneParser) {
  // A call the parser refuses prints the command's usage line and nothing else.
  const QString elsewhere = root() + QStringLiteral("elsewhere");
  // The usage text is compared in full, not as a beginning, so "users " and "init " keep the space
  // printed after a command without options. The two seeds lie on either side of the allowed
  // range: 4294967296 is one more than 32 unsigned bits can hold, and -1 is below zero.
  struct Case {
    QStringList args;
    const char* usage;
  } cases[] = {
      {{"tests", "--bogus"}, "tests [--kind K] [--all]"},
      {{"users", "--all"}, "users "},  // another command's option
      {{"tests", "--all", "--all"}, "tests [--kind K] [--all]"},
      {{"add-user", "ola", "--surname", "A", "--surname", "B"},
       "add-user NICK [--class K | --teacher] [--surname S] [--first-name F]  (password, then with --teacher the "
       "administrator password, on standard input)"},
      {{"draw", "--seed", "4294967296", "Bryły"}, "draw [--rules] [--by-level] [--shuffle-answers] [--seed N] TEST..."},
      {{"draw", "Bryły", "--seed=-1"}, "draw [--rules] [--by-level] [--shuffle-answers] [--seed N] TEST..."},
      {{"setup-shared", "--group"},
       "setup-shared [--group GROUP]  (as root: one store in the common folder for the group, default users)"},
      {{"init", "--data", elsewhere}, "init "},  // a global option given twice
  };
  for (const Case& c : cases) {
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, c.args, &out, &err), 2) << c.args.join(u' ').toStdString();
    EXPECT_EQ(err.toStdString(), (kUsage + QString::fromUtf8(c.usage)).toStdString() + '\n');
    EXPECT_TRUE(out.isEmpty());
  }
  // Before a command, only a global option is known: the whole list is shown.
  for (const QStringList& args : {QStringList{"--kind", "1", "tests"}, QStringList{"--data", elsewhere, "info"}}) {
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, args, &out, &err), 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(err.startsWith((kUsage + QStringLiteral("COMMAND [ARGS]\ncommands:\n")).toUtf8())) << err.toStdString();
  }
  // The refused calls that named this folder must not have created it, so arguments are checked
  // before any work is done.
  EXPECT_FALSE(QFile::exists(elsewhere));
  // Options and arguments in any order, a value after "=" too.
  QByteArray out, err;
  EXPECT_EQ(RunCli(*this, {"tests", "--all", "--kind=0"}, &out, &err), 0) << err.toStdString();
}

namespace {

const QByteArray kAdmin = QByteArrayLiteral(ORBIK_TEST_ADMIN_PASSWORD);

// Owner, group and mode are compared as one value, so a single expectation covers all three.
struct Owned {
  uid_t owner;
  gid_t group;
  mode_t mode;
  bool operator==(const Owned&) const = default;
};
// The mask keeps the permission bits together with the set-group bit and drops the file type. A
// path that cannot be read gives zeros, and since no expected mode is 0, a missing file fails the
// comparison.
Owned OwnerAndMode(const QString& path) {
  struct stat st {};
  if (stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

}  // namespace

// What this test covers depends on the account. As an ordinary user it checks only that the
// command refuses and creates nothing; as root it goes on to ownership, modes, finding the store
// and changing the administrator password.
TEST_F(CliApp, SetupSharedMakesOneStoreForAGroupThatEveryAccountFinds) {
  QByteArray out, err;
  if (geteuid() != 0) {
    EXPECT_EQ(RunCliFindingLocations(*this, {QStringLiteral("setup-shared")}, &out, &err), 1);
    EXPECT_EQ(QString::fromUtf8(err.trimmed()),
              QStringLiteral("Wspólny folder zakłada tylko administrator: sudo orbik-cli setup-shared"));
    EXPECT_FALSE(QFile::exists(common()));
    return;
  }
  EXPECT_EQ(RunCliFindingLocations(*this, {"setup-shared", "--group", "brak-takiej-grupy"}, &out, &err), 1);
  EXPECT_EQ(QString::fromUtf8(err.trimmed()), QStringLiteral("Nie ma grupy: brak-takiej-grupy"));
  // The group is looked up before anything is written: a misspelt name must not leave a
  // configuration pointing to a folder that was never set up.
  EXPECT_FALSE(QFile::exists(program() + QStringLiteral("config.ini")));

  // The group of the test process itself is used, as the test cannot count on any particular group
  // name being present.
  const gid_t gid = getegid();
  const QString group = QString::fromLocal8Bit(getgrgid(gid)->gr_name);
  for (int run = 0; run < 2; ++run) {  // a second run keeps what is there
    ASSERT_EQ(RunCliFindingLocations(*this, {"setup-shared", "--group", group}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out.trimmed(), common().toUtf8());
    // The set-group bit makes files created later in the folder belong to the same group, so that
    // all members can go on sharing them. Other accounts get no access.
    EXPECT_EQ(OwnerAndMode(common()), (Owned{0, gid, S_ISGID | 0770}));
    for (const QString& f : {kStoreFile, kArchiveFile}) EXPECT_EQ(OwnerAndMode(common() + f), (Owned{0, gid, 0660}));
    // The group reads the administrator's record but cannot write its own password there.
    EXPECT_EQ(OwnerAndMode(common() + QStringLiteral("config.cfg")), (Owned{0, gid, 0640}));
    // Unlike the shared folder, config.ini can be read by every account, because it is where the
    // location of that folder is looked up.
    EXPECT_EQ(OwnerAndMode(program() + QStringLiteral("config.ini")).mode, 0644u);
  }
  EXPECT_EQ(ReadPath(QStringLiteral("PathToIni")), common());
  EXPECT_EQ(ReadPath(QStringLiteral("PathToBase")), common());

  // Every account now finds the one store.
  ASSERT_EQ(RunCliFindingLocations(*this, {QStringLiteral("info")}, &out, &err), 0) << err.toStdString();
  const QJsonObject info = QJsonDocument::fromJson(out).object();
  EXPECT_EQ(info.value(QStringLiteral("data")).toString(), common());
  EXPECT_EQ(info.value(QStringLiteral("settings")).toString(), common());

  // The administrator password is changed there by root, the record staying
  // root's and the group's to read, even after a member put another in its place.
  const QString record = common() + QStringLiteral("config.cfg");
  // Only the mode and the owner of the record are changed, not its contents, to look like a file a
  // group member put there. With these, admin-check has to refuse kAdmin.
  ASSERT_TRUE(QFile::setPermissions(record, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::WriteGroup | QFileDevice::ReadOther));
  ASSERT_EQ(chown(QFile::encodeName(record).constData(), 65534, gid), 0);
  EXPECT_EQ(RunCliFindingLocations(*this, {QStringLiteral("admin-check")}, &out, &err, kAdmin + '\n'), 1);
  // Setting a new password as root replaces the doubtful record. The check then accepts the
  // password, and the owner and mode are back to those of a fresh setup.
  ASSERT_EQ(RunCliFindingLocations(*this, {QStringLiteral("set-admin-password")}, &out, &err, "Nowe hasło 1\n"), 0)
      << err.toStdString();
  EXPECT_EQ(QString::fromUtf8(out.trimmed()), QStringLiteral("Hasło zostało zmienione."));
  EXPECT_EQ(RunCliFindingLocations(*this, {QStringLiteral("admin-check")}, &out, &err, "Nowe hasło 1\n"), 0);
  EXPECT_EQ(OwnerAndMode(record), (Owned{0, gid, 0640}));
}
