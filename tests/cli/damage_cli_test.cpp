// orbik-cli on a damaged store, on a store another program writes to, and
// several copies importing at once.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <memory>
#include <set>
#include <vector>

#include "support/core/cli_fixture.h"
#include "support/core/damage.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Checks that orbik-cli tells a damaged store from one locked by another program, and that a
// failing command neither prints a partial result nor changes what is stored. Fill gives a known
// test to read, export and import; each test then breaks, strips or locks the store and runs
// commands through Run. Both kinds of failure end with status 1, so the two message texts are what
// separates them. The last test starts processes itself, because Run waits for its command to end.
const QByteArray kDamaged = "uszkodzona";
const QByteArray kLockTold = "Baza danych jest używana przez inny program. Spróbuj ponownie za chwilę.";

// The test "Chrzest": twelve questions of four answers each.
class CliDamage : public FilledCliStoreFixture {
 protected:
  // Also called directly by a test that rebuilds the store, so it expects a freshly installed
  // template without these rows.
  void Fill(Tdm& tdm) override {
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).ok());
    TestRow t;
    t.Nazwa = QStringLiteral("Chrzest");
    t.Rodzaj = kind::kSingle;
    const qint64 id = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
    for (int nr = 1; nr <= 12; ++nr) {
      const qint64 q = tdm.questions().InsertQuestion(id, 1, QStringLiteral("Pytanie %1").arg(nr), 1, nr).value;
      for (int a = 1; a <= 4; ++a) EXPECT_TRUE(tdm.questions().InsertAnswer(a, q, a == 1, QStringLiteral("Odpowiedź %1").arg(a)).ok());
    }
  }
  // Runs orbik-cli expecting `code`; what it printed, stderr in `err`.
  QByteArray Run(const QStringList& args, int code) {
    QByteArray out;
    err.clear();
    EXPECT_EQ(RunCli(*this, args, &out, &err), code) << err.toStdString();
    return out;
  }
  QString Package() const { return root() + QStringLiteral("chrzest.tst"); }
  QByteArray err;
};

}  // namespace

TEST_F(CliDamage, AReadThatFindsADamagedPageFailsTheCommandAndPrintsNothing) {
  // Read once while the store is whole, so that the later failure can be put down to the damage
  // and not to the data.
  const QJsonArray whole =
      QJsonDocument::fromJson(Run({"show-test", "Chrzest"}, 0)).object().value(QStringLiteral("Pytania")).toArray();
  ASSERT_EQ(whole.size(), 12);
  for (const QJsonValue& q : whole) EXPECT_EQ(q.toObject().value(QStringLiteral("Odpowiedzi")).toArray().size(), 4);

  DamageIndexPage(data() + kStoreFile, "Odpowiedzi_Pytanie");
  for (const QStringList& args : {QStringList{"show-test", "Chrzest"}, QStringList{"export-test", "Chrzest", Package()}}) {
    SCOPED_TRACE(args.first().toStdString());
    // Opened as later the same day: only the reading finds the damage.
    MarkPagesCheckedToday(data());
    EXPECT_TRUE(Run(args, 1).isEmpty());
    EXPECT_TRUE(err.contains(kDamaged)) << err.toStdString();
  }
  // An export that breaks off must not leave a package behind.
  EXPECT_FALSE(QFile::exists(Package()));
  // After that end, or on the day's first opening, the opening finds it.
  EXPECT_TRUE(Run({"tests"}, 1).isEmpty());
  EXPECT_TRUE(err.contains(kDamaged)) << err.toStdString();
}

TEST_F(CliDamage, AStoreWithRowsThatLacksATableIsDamagedForInitAndInfo) {
  for (const char* change : {"DROP TABLE Pytania", "ALTER TABLE Uzytk RENAME TO Uzytk_old"}) {
    SCOPED_TRACE(change);
    // The previous change left the store without a table, so each round starts from a new template
    // and fills it again.
    QFile::remove(data() + kStoreFile);
    ASSERT_TRUE(Tdm::InstallTemplate(data()));
    WithStore([&](Tdm& tdm) {
      Fill(tdm);
      ASSERT_TRUE(tdm.db().Exec(change));
    });
    const QByteArray before = ReadBytes(data() + kStoreFile);
    for (const char* command : {"init", "info"}) {
      EXPECT_TRUE(Run({command}, 1).isEmpty());
      EXPECT_TRUE(err.contains(kDamaged)) << err.toStdString();
    }
    // Compared byte for byte: init must not put a fresh template over a store that has rows, and
    // neither command may repair it.
    EXPECT_EQ(ReadBytes(data() + kStoreFile), before);
  }
}

TEST_F(CliDamage, AJournalLeftWithoutItsStoreIsSetAsideAndTheTemplateOpensSound) {
  // SQLite takes a file named like the database plus "-journal" for an unfinished transaction and
  // rolls it back into the database on opening. Left in place, this one would write old pages into
  // the new template.
  const QByteArray journal = JournalOfAKilledUnit(root());
  ASSERT_FALSE(journal.isEmpty());
  QFile::remove(data() + kStoreFile);
  WriteBytes(data() + kStoreFile + QStringLiteral("-journal"), journal);
  EXPECT_EQ(Run({"init"}, 0), data().toUtf8() + '\n');
  // Exactly one renamed file: the journal is kept under a longer name, not deleted.
  EXPECT_EQ(QDir(data()).entryList({QStringLiteral("orbik.sqlite-journal.*")}).size(), 1);
  const QJsonObject tables = QJsonDocument::fromJson(Run({"info"}, 0)).object().value(QStringLiteral("tables")).toObject();
  // The default of -1 keeps a missing entry from passing for an empty table.
  EXPECT_EQ(tables.value(QStringLiteral("Pytania")).toInt(-1), 0);
  Db db;
  ASSERT_TRUE(db.Open(data() + kStoreFile, false));
  Stmt& check = db.Query("PRAGMA integrity_check");
  ASSERT_TRUE(check.Next());
  EXPECT_EQ(check.Text(0), QStringLiteral("ok"));
}

TEST_F(CliDamage, AnImportWhileAnotherProgramWritesIsRefusedForTheLock) {
  Run({"export-test", "Chrzest", Package()}, 0);
  Db other;
  ASSERT_TRUE(other.Open(data() + kStoreFile, false));
  // BEGIN IMMEDIATE takes the write lock at once without writing anything, so the import meets a
  // busy store whose contents are unchanged.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  EXPECT_TRUE(Run({"import-test", Package()}, 1).isEmpty());
  EXPECT_TRUE(err.contains(kLockTold)) << err.toStdString();
  EXPECT_FALSE(err.contains(kDamaged)) << err.toStdString();
  ASSERT_TRUE(other.Exec("ROLLBACK"));
  other.Close();
  // Just the original test is listed, so the refused import stored nothing.
  EXPECT_EQ(Run({"tests", "--all"}, 0), QByteArray("Chrzest\n"));
}

TEST_F(CliDamage, ParallelImportsOfOnePackageEachEndStoredOrRefusedForTheLock) {
  Run({"export-test", "Chrzest", Package()}, 0);
  // A QProcess can be neither copied nor moved, so the vector holds pointers.
  std::vector<std::unique_ptr<QProcess>> imports;
  for (int i = 0; i < 20; ++i) {
    imports.push_back(std::make_unique<QProcess>());
    // start returns without waiting for the import to end, which lets the twenty runs overlap; the
    // waiting is left to the second loop.
    imports.back()->start(QStringLiteral(ORBIK_CLI), CliArguments(*this, {QStringLiteral("import-test"), Package()}));
  }
  std::set<QByteArray> names;
  for (const auto& p : imports) {
    ASSERT_TRUE(p->waitForFinished(120000));
    const QByteArray out = p->readAllStandardOutput();
    const QByteArray error = p->readAllStandardError();
    EXPECT_FALSE(error.contains(kDamaged)) << error.toStdString();
    if (p->exitCode() == 0) {
      // A stored import prints the name it was given. insert reports false for a name already in
      // the set, so two imports claiming one name fail here.
      EXPECT_TRUE(names.insert(out).second) << out.toStdString();
    } else {
      EXPECT_EQ(p->exitCode(), 1);
      EXPECT_TRUE(error.contains(kLockTold)) << error.toStdString();
    }
  }
  const QByteArray listed = Run({"tests", "--all"}, 0);
  // One line for the original and one for each stored import: if 13 of the 20 succeed, 14 lines
  // are expected. The cast gives both sides a signed type.
  EXPECT_EQ(listed.count('\n'), 1 + static_cast<qsizetype>(names.size()));
  for (const QByteArray& name : names) EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}
