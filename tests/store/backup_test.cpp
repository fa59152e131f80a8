// Copies of the whole store and restores from them, through SQLite's
// online backup.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

class Backups : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    const qint64 test = AddTest(QStringLiteral("Historia 1"));
    QList<AttemptRow> rows;
    for (int nr = 1; nr <= 3; ++nr) rows << AttemptRow{AddQuestion(test, nr), nr != 2};
    ASSERT_NE(tdm.results().WriteAttempt(AddUser(QStringLiteral("ala")), 0, true, QDate(2025, 3, 3), rows).value, 0);
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("kopia")));
  }
  // The rows of the ten data tables; the archive register is no part of a copy.
  QMap<QString, qint64> DataRows(Tdm& store) {
    QMap<QString, qint64> counts = store.RowCounts();
    counts.remove(QStringLiteral("Archiwum"));
    return counts;
  }
  QString Integrity(Db& db) {
    Stmt& check = db.Query("PRAGMA integrity_check");
    const QString verdict = check.Next() ? check.Text(0) : QString();
    check.Reset();
    return verdict;
  }
  const QString copy = root() + QStringLiteral("kopia/") + kStoreFile;
};

TEST_F(Backups, AStoreIsCopiedWholeAndARestoreReplacesItsContent) {
  const auto before = DataRows(tdm);
  ASSERT_TRUE(tdm.db().Backup(copy)) << tdm.db().fault().message.toStdString();
  EXPECT_FALSE(tdm.db().fault());
  EXPECT_EQ(QFileInfo(copy).permissions(), QFileInfo(data() + kStoreFile).permissions());
  {
    // The copy is a store of its own that opens with every check.
    RecordingDialogs quiet;
    Tdm copied(quiet);
    copied.DataDir = root() + QStringLiteral("kopia/");
    ASSERT_TRUE(copied.OpenStore());
    EXPECT_EQ(DataRows(copied), before);
    EXPECT_EQ(copied.tests().ListTestNames(kind::kAll), QStringList{QStringLiteral("Historia 1")});
    EXPECT_EQ(Integrity(copied.db()), QStringLiteral("ok"));
  }
  const QByteArray copyBytes = [this] {
    QFile f(copy);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();

  // Changed after the copy, then restored: the store holds the copy's rows
  // again, read through the statements it had prepared before.
  ASSERT_TRUE(tdm.tests().DeleteTest(QStringLiteral("Historia 1")));
  ASSERT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()).ok());
  ASSERT_NE(DataRows(tdm), before);
  ASSERT_TRUE(tdm.db().Restore(copy)) << tdm.db().fault().message.toStdString();
  EXPECT_EQ(DataRows(tdm), before);
  EXPECT_EQ(tdm.tests().ListTestNames(kind::kAll), QStringList{QStringLiteral("Historia 1")});
  EXPECT_EQ(tdm.dictionaries().GetSectionId(QStringLiteral("Geografia")), 0);
  EXPECT_EQ(tdm.results().GetAttemptAnswers(1, tdm.users().GetUserId(QStringLiteral("ala"))).size(), 3);
  EXPECT_EQ(Integrity(tdm.db()), QStringLiteral("ok"));
  QFile f(copy);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), copyBytes);  // a restore only reads its copy

  // A copy onto an older one replaces it.
  ASSERT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Fizyka"), QString()).ok());
  ASSERT_TRUE(tdm.db().Backup(copy));
  ASSERT_TRUE(tdm.dictionaries().DeleteSection(tdm.dictionaries().GetSectionId(QStringLiteral("Fizyka"))));
  ASSERT_TRUE(tdm.db().Restore(copy));
  EXPECT_NE(tdm.dictionaries().GetSectionId(QStringLiteral("Fizyka")), 0);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Backups, ACopyOrRestoreThatFailsSaysWhyAndChangesNothing) {
  const auto before = DataRows(tdm);
  // No folder to write the copy into: nothing is left behind.
  const QString nowhere = root() + QStringLiteral("brak/") + kStoreFile;
  EXPECT_FALSE(tdm.db().Backup(nowhere));
  EXPECT_TRUE(tdm.db().fault());
  EXPECT_FALSE(QFileInfo::exists(nowhere));

  // No copy, or a file that is no store: the store keeps its content and
  // stays in use, for the fault is the other file's.
  WriteBytes(copy, QByteArray("to nie jest kopia bazy\n").repeated(200));
  for (const QString& from : {nowhere, copy}) {
    EXPECT_FALSE(tdm.db().Restore(from)) << from.toStdString();
    EXPECT_TRUE(tdm.db().fault());
    EXPECT_FALSE(tdm.Damaged());
    EXPECT_EQ(DataRows(tdm), before);
  }

  // Another program writing: the copy outwaits its lock and says so, and so
  // does a restore; both work once it is gone.
  ASSERT_TRUE(QFile::remove(copy));
  Db other;
  ASSERT_TRUE(other.Open(data() + kStoreFile, false));
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  tdm.db().SetBusyTimeout(50);
  EXPECT_FALSE(tdm.db().Backup(copy));
  EXPECT_TRUE(tdm.db().fault().busy());
  EXPECT_FALSE(QFileInfo::exists(copy));
  ASSERT_TRUE(other.Exec("ROLLBACK"));
  ASSERT_TRUE(tdm.db().Backup(copy));
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  EXPECT_FALSE(tdm.db().Restore(copy));
  EXPECT_TRUE(tdm.db().fault().busy());
  ASSERT_TRUE(other.Exec("ROLLBACK"));
  EXPECT_TRUE(tdm.db().Restore(copy));
  EXPECT_EQ(DataRows(tdm), before);
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace orbik::test
