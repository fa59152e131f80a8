#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/startup.h"
#include "base/locations.h"
#include "base/session.h"
#include "store/schema.h"
#include "store/tdm.h"
#include "support/fixtures.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class Bootstrap : public ProgramFolderFixture {
 protected:
  bool Open() {
    tdm.DataDir = data();
    return tdm.OpenStore();
  }
  qint64 Count(const char* table) { return tdm.RowCounts().value(QString::fromLatin1(table), -1); }
  RecordingDialogs dialogs;
  Tdm tdm{dialogs};
  Session session;
};

}  // namespace

TEST_F(Bootstrap, FirstStartInstallsTheTemplateAndOpensAnEmptyStore) {
  ASSERT_TRUE(Tdm::InstallTemplate(data()));
  EXPECT_TRUE(Tdm::IsCompleteStore(data()));
  EXPECT_TRUE(QFile::exists(data() + kArchiveFile));
  EXPECT_EQ(QFile::permissions(data() + kStoreFile) & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
  ASSERT_TRUE(Open());
  const auto counts = tdm.RowCounts();
  EXPECT_EQ(counts.size(), 11);
  for (auto it = counts.begin(); it != counts.end(); ++it) EXPECT_EQ(it.value(), 0) << it.key().toStdString();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.repairs, 0);
}

TEST_F(Bootstrap, OpeningAtStartClearsTheSessionAndLoadsThePalette) {
  session.AdminMode = true;
  session.CurrentNick = QStringLiteral("ala");
  ASSERT_TRUE(FirstShowStep(tdm, session, dialogs, data()));
  EXPECT_FALSE(session.AdminMode);
  EXPECT_TRUE(session.CurrentNick.isEmpty());
  EXPECT_EQ(session.palette[1], Rgb(192, 220, 192));
}

TEST_F(Bootstrap, AStoreThatHoldsAnythingIsNeverReplaced) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tdm.db().Query("INSERT INTO Dzial (Nazwa) VALUES (:n)").Bind(":n", "Historia").Run());
  tdm.CloseStore();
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

TEST_F(Bootstrap, MissingTablesAndIndexesAreSuppliedAndTheRowsKept) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tdm.db().Query("INSERT INTO Uzytk (Nick) VALUES (:n)").Bind(":n", "ala").Run());
  ASSERT_TRUE(tdm.db().Exec("DROP TABLE Rozw; DROP INDEX Nick; DROP INDEX In_NazIm"));
  tdm.CloseStore();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Count("Uzytk"), 1);
  EXPECT_EQ(Count("Rozw"), 0);
  Stmt& s = tdm.db().Query("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN ('Nick', 'In_NazIm', 'Nazwa')");
  ASSERT_TRUE(s.Next());
  EXPECT_EQ(s.Int(0), 3);
}

TEST_F(Bootstrap, ADamagedStoreShowsTheRepairWindowUntilTheUserGivesUp) {
  WriteBytes(data() + kStoreFile, QByteArray(4096, 'x'));
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialogs.repairs, 1);
  EXPECT_FALSE(tdm.IsOpen());
  EXPECT_EQ(ReadBytes(data() + kStoreFile), QByteArray(4096, 'x'));  // still there for a restore

  // "Kopia zapasowa" used: the next try opens what the restore left.
  dialogs.repairs = 0;
  dialogs.repairAnswers = {true, false};
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialogs.repairs, 2);
}

TEST_F(Bootstrap, ATableWithoutItsFieldsIsADamagedStore) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tdm.db().Exec("DROP TABLE Test; CREATE TABLE Test (ID_Test INTEGER PRIMARY KEY)"));
  tdm.CloseStore();
  EXPECT_FALSE(Open());
  EXPECT_EQ(dialogs.repairs, 1);
}

TEST_F(Bootstrap, AMissingArchiveRegisterIsCreatedWithTheCompleteCopiesOnDisk) {
  Tdm::InstallTemplate(data());
  QFile::remove(data() + kArchiveFile);
  const QString archive = ArchiveFolder();
  ASSERT_EQ(archive, program() + QStringLiteral("Archiwum/"));
  for (const char* d : {"_kopia1", "_kopia2", "kopia3"}) QDir().mkpath(archive + QString::fromLatin1(d));
  QFile::copy(program() + QStringLiteral("data/orbik.sqlite"), archive + QStringLiteral("_kopia1/orbik.sqlite"));
  QFile::copy(program() + QStringLiteral("data/orbik.sqlite"), archive + QStringLiteral("kopia3/orbik.sqlite"));
  ASSERT_TRUE(Open());
  Stmt& s = tdm.db().Query("SELECT Nazwa, Archiwum, Data FROM Archiwum");
  ASSERT_TRUE(s.Next());
  EXPECT_EQ(s.Text(0), QStringLiteral("_kopia1"));
  EXPECT_EQ(s.Text(1), archive + QStringLiteral("_kopia1"));
  EXPECT_EQ(s.Text(2), QFileInfo(archive + QStringLiteral("_kopia1")).lastModified().date().toString(Qt::ISODate));
  EXPECT_FALSE(s.Next());
}

TEST_F(Bootstrap, FreeTableNameSkipsTheNamesInUse) {
  Tdm::InstallTemplate(data());
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tdm.db().Exec("CREATE TABLE T_W1 (a); CREATE TABLE T_W2 (a)"));
  EXPECT_EQ(tdm.FreeTableName(QStringLiteral("T_W")), QStringLiteral("T_W3"));
  EXPECT_EQ(tdm.FreeTableName(QStringLiteral("T_M")), QStringLiteral("T_M1"));
}

TEST_F(Bootstrap, TheTemplateHoldsExactlyTheProgramsSchema) {
  Db db;
  ASSERT_TRUE(db.Open(program() + QStringLiteral("data/orbik.sqlite"), false));
  for (const TableDef& t : DataTables()) {
    auto info = db.Prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromUtf8(t.name)));
    QStringList names;
    while (sqlite3_step(info.get()) == SQLITE_ROW)
      names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    QStringList expected;
    for (const FieldDef& f : t.fields) expected << QString::fromUtf8(f.name);
    EXPECT_EQ(names, expected) << t.name;
  }
}

TEST_F(Bootstrap, FirstShowStepNeedsAConfigRecord) {
  ASSERT_TRUE(FirstShowStep(tdm, session, dialogs, data()));
  EXPECT_TRUE(QFile::exists(settings() + QStringLiteral("config.cfg")));
  EXPECT_TRUE(QDir(program() + QStringLiteral("Archiwum")).exists());
  tdm.CloseStore();
  QFile::remove(settings() + QStringLiteral("config.cfg"));
  QFile::remove(program() + QStringLiteral("config.cfg"));
  EXPECT_FALSE(FirstShowStep(tdm, session, dialogs, data()));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd krytyczny. Brak jednego lub więcej zasobów|"));
}
