// orbik-cli archive end to end: a copy made, listed, restored and deleted,
// with the administrator password on standard input where the window asks.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/locations.h"
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Runs orbik-cli archive against a store and checks its exit status, what it prints and what it
// leaves behind. The fixture's helpers write users straight into the store, so a user added after
// a copy marks the difference that a restore has to undo. The first test takes one copy through
// its whole life; its steps build on each other and must keep their order. The second sends a row
// of refused commands at one prepared store and compares the users and the archive list after
// each.
const QByteArray kAdmin = QByteArrayLiteral(ORBIK_TEST_ADMIN_PASSWORD);

class ArchiveCli : public CliStoreFixture {
 protected:
  // Output is trimmed so that a printed path or message compares without its line end. A null out
  // or err means the caller does not look at that stream.
  int Run(const QStringList& args, const QByteArray& input = {}, QByteArray* out = nullptr, QByteArray* err = nullptr) {
    QByteArray o, e;
    const int rc = RunCli(*this, args, &o, &e, input);
    if (out) *out = o.trimmed();
    if (err) *err = e.trimmed();
    return rc;
  }
  // Each entry is "identifier:nick", so a restore that brought the nicks back under other
  // identifiers would show as a difference too.
  QStringList Nicks() {
    QStringList nicks;
    WithStore([&](Tdm& tdm) {
      for (const UserRow& u : tdm.users().ListUsers()) nicks << QString::number(u.ID_User) + u':' + u.Nick;
    });
    return nicks;
  }
  void AddUser(const char* nick) {
    WithStore([&](Tdm& tdm) {
      ASSERT_TRUE(tdm.users().InsertUser(QString::fromUtf8(nick), QStringLiteral("Nowak"), false, QString(),
                                         QStringLiteral("1a"), QStringLiteral("Jan")).ok());
    });
  }
  // Text that is not JSON parses to an empty array, so the exit status is checked here as well;
  // otherwise a failed listing would pass for an empty one.
  QJsonArray List() {
    QByteArray out;
    EXPECT_EQ(Run({"archive", "list"}, {}, &out), 0);
    return QJsonDocument::fromJson(out).array();
  }
};

TEST_F(ArchiveCli, ACopyIsMadeListedRestoredAndDeleted) {
  AddUser("ala");
  const QStringList atCopy = Nicks();
  QByteArray out, err;
  ASSERT_EQ(Run({"archive", "new", "jesien"}, {}, &out, &err), 0) << err.constData();
  const QString dir = ArchiveFolder() + QStringLiteral("jesien");
  EXPECT_EQ(QString::fromUtf8(out), dir);
  EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/orbik.sqlite")));
  const QJsonArray rows = List();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].toObject().value(QStringLiteral("Nazwa")).toString(), QStringLiteral("jesien"));
  EXPECT_EQ(rows[0].toObject().value(QStringLiteral("Archiwum")).toString(), dir);
  EXPECT_EQ(rows[0].toObject().value(QStringLiteral("Data")).toString(), QDate::currentDate().toString(Qt::ISODate));

  // ewa is not in the copy, so the list equals atCopy again only if the restore really replaced
  // the store.
  AddUser("ewa");
  ASSERT_EQ(Run({"archive", "restore", "jesien", "--yes"}, kAdmin + '\n', &out, &err), 0) << err.constData();
  EXPECT_EQ(QString::fromUtf8(out), dir);
  EXPECT_EQ(Nicks(), atCopy);
  EXPECT_TRUE(QFileInfo::exists(data() + QStringLiteral("orbik-przed-przywroceniem.sqlite")));

  // The same check with the archive named by its folder instead of its name; iza is the user that
  // has to disappear.
  AddUser("iza");
  ASSERT_EQ(Run({"archive", "restore", "--dir", dir, "--yes"}, kAdmin + '\n'), 0);
  EXPECT_EQ(Nicks(), atCopy);

  ASSERT_EQ(Run({"archive", "delete", "jesien"}, kAdmin + '\n', &out, &err), 0) << err.constData();
  EXPECT_TRUE(List().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dir));
}

TEST_F(ArchiveCli, ARefusedCommandChangesNothing) {
  AddUser("ala");
  ASSERT_EQ(Run({"archive", "new", "jesien"}), 0);
  AddUser("ewa");
  // Taken after ewa was added, so it differs from the copy: a restore that went through would lose
  // her and fail the comparison.
  const QStringList before = Nicks();
  const QString empty = root() + QStringLiteral("pusty");
  ASSERT_TRUE(QDir().mkpath(empty));
  // An rc of 1 is a well-formed command that was refused, 2 a wrong set of arguments answered with
  // the usage text.
  struct Case {
    QStringList args;
    QByteArray input;
    int rc;
    const char* err;  // the start of stderr
  } cases[] = {
      {{"archive", "restore", "jesien", "--yes"}, "zgadnij\n", 1, "Niepoprawne hasło."},
      {{"archive", "restore", "jesien", "--yes"}, "", 1, "Niepoprawne hasło."},
      {{"archive", "restore", "jesien"}, kAdmin + '\n', 1, "Otwarcie archiwum spowoduje nakrycie "},
      {{"archive", "restore", "lato", "--yes"}, kAdmin + '\n', 1, "Nie ma archiwum o nazwie: lato"},
      {{"archive", "restore", "--dir", empty, "--yes"}, kAdmin + '\n', 1, "Wskazane archiwum jest niekompletne."},
      {{"archive", "restore", "jesien", "--dir", empty, "--yes"}, kAdmin + '\n', 2, "usage:"},
      {{"archive", "delete", "jesien"}, "zgadnij\n", 1, "Niepoprawne hasło."},
      {{"archive", "new", "jesien"}, {}, 1, "Archiwum o podanej nazwie już istnieje."},
      {{"archive", "new", "ko*pia"}, {}, 1, "Niepoprawna nazwa"},
      {{"archive", "copy"}, {}, 2, "usage:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    QByteArray out, err;
    EXPECT_EQ(Run(c.args, c.input, &out, &err), c.rc);
    EXPECT_TRUE(err.startsWith(c.err)) << err.constData();
    EXPECT_TRUE(out.isEmpty());
    // A wrong password must not be repeated in the message.
    EXPECT_FALSE(err.contains("zgadnij"));
    EXPECT_EQ(Nicks(), before);
    // Still one archive: a delete that went through would give 0, a second copy 2.
    EXPECT_EQ(List().size(), 1);
  }
  EXPECT_FALSE(QFileInfo::exists(data() + QStringLiteral("orbik-przed-przywroceniem.sqlite")));
}

}  // namespace
