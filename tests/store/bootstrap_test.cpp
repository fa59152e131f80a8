/*
 * Runs the installing, opening, checking and mending of a store against real files in the
 * fixture's program folder. Most tests put the template in place with Tdm::InstallTemplate, then
 * call Open(), which points the shared tdm at that folder. File faults are staged while the store
 * is closed, so that the next opening has to meet them. Outcomes are read from the returned
 * result, the row counts, the files left on disk and what dialogs recorded. The repair counter
 * runs on across openings, so a test that opens repeatedly either resets it or expects the running
 * total.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <string>

#include "base/locations.h"
#include "store/schema.h"
#include "store/tdm.h"
#include "support/core/damage.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class Bootstrap : public ProgramFolderFixture {
 protected:
  // Installs nothing itself, so a test can open whatever it has put in the folder, and can call
  // this again after CloseStore on the same tdm.
  StoreResult Open() {
    tdm.DataDir = data();
    return tdm.OpenStore();
  }
  // A table that RowCounts does not list gives -1, so a missing table cannot pass for an empty one
  // where 0 is expected.
  qint64 Count(const char* table) { return tdm.RowCounts().value(QString::fromLatin1(table), -1); }
  RecordingDialogs dialogs;
  // Members are built in declaration order, so dialogs has to stay above tdm, whose initializer
  // uses it.
  Tdm tdm{dialogs};
};

}  // namespace

TEST_F(Bootstrap, FirstStartInstallsTheTemplateAndOpensAnEmptyStore) {
  ASSERT_TRUE(Tdm::InstallTemplate(data()));
  EXPECT_TRUE(Tdm::IsCompleteStore(data()));
  EXPECT_TRUE(QFile::exists(data() + kArchiveFile));
  // The mask drops Qt's owner bits (0x7000) and keeps user, group and others. Equality then also
  // demands that group and others have no access at all.
  EXPECT_EQ(QFile::permissions(data() + kStoreFile) & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
  ASSERT_TRUE(Open());
  const auto counts = tdm.RowCounts();
  // Ten data tables and the archive register.
  EXPECT_EQ(counts.size(), 11);
  for (auto it = counts.begin(); it != counts.end(); ++it) EXPECT_EQ(it.value(), 0) << it.key().toStdString();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.repairs, 0);
}

TEST_F(Bootstrap, AStoreThatHoldsAnythingIsNeverReplaced) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tdm.db().Query("INSERT INTO Dzial (Nazwa) VALUES (:n)").Bind(":n", "Historia").Run());
  tdm.CloseStore();
  // With this file gone the folder is no longer as an install leaves it, yet the next
  // InstallTemplate must keep the store and its one row.
  QFile::remove(data() + kArchiveFile);
  ASSERT_TRUE(Tdm::InstallTemplate(data()));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Count("Dzial"), 1);

  // An empty file holds nothing and gets the template.
  tdm.CloseStore();
  WriteBytes(data() + kStoreFile, {});
  ASSERT_TRUE(Tdm::InstallTemplate(data()));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Count("Dzial"), 0);
}

TEST_F(Bootstrap, ADamagedStoreShowsTheRepairWindowUntilTheUserGivesUp) {
  // These bytes lack the header that every SQLite database starts with, so the file cannot be read
  // as a store.
  WriteBytes(data() + kStoreFile, QByteArray(4096, 'x'));
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialogs.repairs, 1);
  EXPECT_FALSE(tdm.IsOpen());
  EXPECT_EQ(ReadBytes(data() + kStoreFile), QByteArray(4096, 'x'));  // still there for a restore

  // "Kopia zapasowa" used: the next try opens what the restore left.
  dialogs.repairs = 0;
  // The first answer asks for another try. Nothing has replaced the file, so that try fails too
  // and the second answer ends it: two windows in all.
  dialogs.repairAnswers = {true, false};
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialogs.repairs, 2);
}

TEST_F(Bootstrap, ADataTableMissingFromAStoreWithRowsIsDamageWhileAnEmptyStoreIsMadeWhole) {
  // Each change leaves one of the ten tables missing or without its shape.
  const char* changes[] = {
      "DROP TABLE Pytania",
      "ALTER TABLE Uzytk RENAME TO Uzytk_old",
      "DROP TABLE Test; CREATE TABLE Test (ID_Test INTEGER PRIMARY KEY)",
      "DROP TABLE Wyniki; CREATE TABLE Wyniki (ID INTEGER PRIMARY KEY, Nr INTEGER, Uzytk INTEGER)",
      "DROP TABLE Kryterium; CREATE TABLE Kryterium (Nazwa TEXT, Procent REAL, Ocena TEXT)",
  };
  const auto addUser = [&](const char* nick) {
    return tdm.users().InsertUser(QString::fromUtf8(nick), QStringLiteral("Kot"), false, QString(), QStringLiteral("1a"),
                          QStringLiteral("Ala")).value;
  };
  for (const char* change : changes) {
    for (const bool withRows : {true, false}) {
      SCOPED_TRACE(std::string(change) + (withRows ? ", with a user" : ", empty"));
      // The previous round may have left the store open. The file must also go, because
      // InstallTemplate keeps a store that holds something and the last change would carry over.
      tdm.CloseStore();
      QFile::remove(data() + kStoreFile);
      ASSERT_TRUE(Tdm::InstallTemplate(data()));
      ASSERT_TRUE(Open());
      if (withRows) {
        ASSERT_NE(addUser("ala"), 0);
      }
      ASSERT_TRUE(tdm.db().Exec(change));
      tdm.CloseStore();
      // Read after closing, so that the bytes include the change and can be compared with what the
      // refused opening leaves.
      const QByteArray before = ReadBytes(data() + kStoreFile);
      dialogs.repairs = 0;
      if (withRows) {
        EXPECT_FALSE(Open());
        EXPECT_EQ(dialogs.repairs, 1);
        EXPECT_EQ(ReadBytes(data() + kStoreFile), before);  // nothing made over the damage
      } else {
        ASSERT_TRUE(Open());
        EXPECT_EQ(dialogs.repairs, 0);
        const auto counts = tdm.RowCounts();
        for (auto it = counts.begin(); it != counts.end(); ++it) EXPECT_EQ(it.value(), 0) << it.key().toStdString();
        EXPECT_NE(addUser("ola"), 0);
        // The cut-down Wyniki has no TR and the cut-down Kryterium no key, so these inserts tell a
        // properly made table from the stub that stood in its place.
        EXPECT_TRUE(tdm.db().Exec("INSERT INTO Wyniki (Nr, TR) VALUES (1, 1)"));
        EXPECT_TRUE(tdm.db().Exec("INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES ('K', 1, '1')"));
        EXPECT_FALSE(tdm.db().Exec("INSERT INTO Kryterium (Nazwa, Procent, Ocena) VALUES ('K', 1, '2')"));  // its key
      }
    }
  }
}

TEST_F(Bootstrap, IndexesMissingOrNotAsDefinedAreMadeAgainAndTheRowsKept) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  ASSERT_NE(tdm.users().InsertUser(QStringLiteral("ala"), QStringLiteral("Kot"), false, QString(), QStringLiteral("1a"),
                           QStringLiteral("Ala")).value,
            0);
  // Two indexes are simply missing. The other two keep their names but cover the wrong field or
  // the wrong table, which a check by name alone would let through.
  ASSERT_TRUE(tdm.db().Exec("DROP INDEX Nick; DROP INDEX In_NazIm; DROP INDEX Odpowiedzi_Pytanie; "
                            "CREATE INDEX Odpowiedzi_Pytanie ON Odpowiedzi (Tresc); DROP INDEX Wyniki_Nr; "
                            "CREATE INDEX Wyniki_Nr ON Pytania (Nr, Test)"));
  tdm.CloseStore();
  ASSERT_TRUE(Open());
  EXPECT_EQ(dialogs.repairs, 0);
  EXPECT_EQ(Count("Uzytk"), 1);
  for (const TableDef& t : DataTables()) {
    for (const IndexDef& i : t.indexes) {
      Stmt& on = tdm.db().Query("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = :n");
      ASSERT_TRUE(on.Bind(":n", i.name).Next()) << i.name;
      EXPECT_EQ(on.Text(0), QString::fromUtf8(t.name));
      on.Reset();
      OnceStmt info = tdm.db().Once(QStringLiteral("PRAGMA index_info(%1)").arg(QString::fromUtf8(i.name)));
      QStringList fields;
      while (info.Next()) fields << info.Text(2);
      // The joined text matches only if IndexDef::fields separates its names with a comma and one
      // space.
      EXPECT_EQ(fields.join(QStringLiteral(", ")), QString::fromUtf8(i.fields)) << i.name;
    }
  }
}

TEST_F(Bootstrap, EveryPageIsCheckedOnTheDaysFirstOpeningAndAfterAnEndWithoutClosing) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  // The marker stands while the store is open and goes when it closes; the other file holds the
  // day of the last full page check.
  const QString marker = data() + kStoreFile + QStringLiteral(".open");
  const QString checked = data() + kStoreFile + QStringLiteral(".checked");
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_EQ(ReadBytes(checked), QDate::currentDate().toString(Qt::ISODate).toUtf8());
  const qint64 q = tdm.questions().InsertQuestion(1, 1, QStringLiteral("Kiedy?"), 1, 1).value;
  for (int nr = 1; nr <= 4; ++nr) EXPECT_TRUE(tdm.questions().InsertAnswer(nr, q, nr == 1, QStringLiteral("Odpowiedź %1").arg(nr)).ok());
  tdm.CloseStore();
  EXPECT_FALSE(QFile::exists(marker));
  DamageIndexPage(data() + kStoreFile, "Odpowiedzi_Pytanie");

  // Later the same day, after a clean end: the tables and indexes only.
  ASSERT_TRUE(Open());
  tdm.CloseStore();
  EXPECT_EQ(dialogs.repairs, 0);

  // The first opening of a day.
  WriteBytes(checked, QDate::currentDate().addDays(-1).toString(Qt::ISODate).toUtf8());
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialogs.repairs, 1);
  // A refused opening must clear its marker as well.
  EXPECT_FALSE(QFile::exists(marker));

  // The marker of an opening that never closed.
  MarkPagesCheckedToday(data());
  WriteBytes(marker, {});
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialogs.repairs, 2);
}

TEST_F(Bootstrap, AJournalWithoutItsStoreIsSetAsideNeverRolledIntoTheTemplate) {
  const QByteArray journal = JournalOfAKilledUnit(root());
  ASSERT_GT(journal.size(), 4096);
  // SQLite rolls back a journal it finds beside a database of the matching name, which would write
  // old pages into the new store.
  WriteBytes(data() + QStringLiteral("orbik.sqlite-journal"), journal);

  ASSERT_TRUE(Tdm::InstallTemplate(data()));
  EXPECT_FALSE(QFile::exists(data() + QStringLiteral("orbik.sqlite-journal")));
  const QStringList aside = QDir(data()).entryList({QStringLiteral("orbik.sqlite-journal.*")});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^orbik\\.sqlite-journal\\.\\d{8}-\\d{6}$")).match(aside[0]).hasMatch())
      << aside[0].toStdString();
  EXPECT_EQ(ReadBytes(data() + aside[0]), journal);

  ASSERT_TRUE(Open());
  EXPECT_EQ(dialogs.repairs, 0);
  Stmt& check = tdm.db().Query("PRAGMA integrity_check");
  ASSERT_TRUE(check.Next());
  EXPECT_EQ(check.Text(0), QStringLiteral("ok"));
  check.Reset();
  EXPECT_EQ(Count("Pytania"), 0);
}

TEST_F(Bootstrap, ALockHeldElsewhereAtOpeningIsToldNeverCalledDamage) {
  Tdm::InstallTemplate(data());
  Db other;
  ASSERT_TRUE(other.Open(data() + kStoreFile, false));
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  // Set before Open so that the opening gives up on the lock after 50 ms.
  tdm.busyTimeoutMs = 50;
  EXPECT_EQ(Open().kind, StoreResult::Kind::Locked);
  EXPECT_FALSE(tdm.IsOpen());
  EXPECT_EQ(dialogs.repairs, 0);
  EXPECT_TRUE(dialogs.messages.empty());  // the caller tells it
  other.Exec("ROLLBACK");
  EXPECT_TRUE(Open());
  EXPECT_TRUE(tdm.IsOpen());
}

TEST_F(Bootstrap, AMissingArchiveRegisterIsCreatedWithTheCompleteCopiesOnDisk) {
  Tdm::InstallTemplate(data());
  QFile::remove(data() + kArchiveFile);
  const QString archive = ArchiveFolder();
  ASSERT_EQ(archive, program() + QStringLiteral("Archiwum/"));
  for (const char* d : {"_kopia1", "_kopia2", "kopia3"}) QDir().mkpath(archive + QString::fromLatin1(d));
  // Only _kopia1 qualifies: _kopia2 stays without a store, and kopia3 has one but lacks the
  // leading underscore.
  QFile::copy(program() + QStringLiteral("data/orbik.sqlite"), archive + QStringLiteral("_kopia1/orbik.sqlite"));
  QFile::copy(program() + QStringLiteral("data/orbik.sqlite"), archive + QStringLiteral("kopia3/orbik.sqlite"));
  ASSERT_TRUE(Open());
  Stmt& s = tdm.db().Query("SELECT Nazwa, Archiwum, Data FROM Archiwum");
  ASSERT_TRUE(s.Next());
  EXPECT_EQ(s.Text(0), QStringLiteral("_kopia1"));
  EXPECT_EQ(s.Text(1), archive + QStringLiteral("_kopia1"));
  EXPECT_EQ(s.Text(2), QFileInfo(archive + QStringLiteral("_kopia1")).lastModified().date().toString(Qt::ISODate));
  // No second row means that neither of the other folders was registered.
  EXPECT_FALSE(s.Next());
}

TEST_F(Bootstrap, FreeTableNameSkipsTheNamesInUse) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tdm.db().Exec("CREATE TABLE T_W1 (a); CREATE TABLE T_W2 (a)"));
  // Numbers count up from 1 for each prefix: T_W1 and T_W2 are taken, which gives T_W3, while T_M
  // starts at T_M1.
  EXPECT_EQ(tdm.FreeTableName(QStringLiteral("T_W")), QStringLiteral("T_W3"));
  EXPECT_EQ(tdm.FreeTableName(QStringLiteral("T_M")), QStringLiteral("T_M1"));
}

TEST_F(Bootstrap, TheTemplateHoldsExactlyTheProgramsSchema) {
  Db db;
  // Opened through Db and not Tdm, so that no mending at opening can hide a difference in the
  // template.
  ASSERT_TRUE(db.Open(program() + QStringLiteral("data/orbik.sqlite"), false));
  for (const TableDef& t : DataTables()) {
    OnceStmt info = db.Once(QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromUtf8(t.name)));
    QStringList names;
    while (info.Next()) names << info.Text(1);
    QStringList expected;
    for (const FieldDef& f : t.fields) expected << QString::fromUtf8(f.name);
    // Compares the lists in order, so a field in another position fails as well as a missing or
    // extra one.
    EXPECT_EQ(names, expected) << t.name;
  }
}
