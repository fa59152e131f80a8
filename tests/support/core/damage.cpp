/*
 * Damages or leaves behind SQLite files at the byte level. SQL is used first to find a place or
 * build a state, then plain file access does what the database would not. The order matters
 * throughout: the page number is looked up before the raw write, and the journal is read before
 * its transaction ends.
 */
#include "support/core/damage.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "store/schema.h"
#include "store/sqlite.h"
#include "store/tdm.h"
#include "support/core/program_folder.h"

namespace orbik::test {

void DamageIndexPage(const QString& path, const char* index) {
  qint64 root = 0, pageSize = 0;
  {
    // The block ends the Db's life before the same file is opened for raw writing.
    Db db;
    ASSERT_TRUE(db.Open(path, false));
    Stmt& r = db.Query("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND name = :n");
    ASSERT_TRUE(r.Bind(":n", index).Next()) << index;
    root = r.Int(0);
    r.Reset();
    Stmt& p = db.Query("PRAGMA page_size");
    ASSERT_TRUE(p.Next());
    pageSize = p.Int(0);
    p.Reset();
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // SQLite numbers pages from 1, hence root - 1. With root 5 and pages of 4096 bytes, the junk
  // covers bytes 18432 to 20479.
  ASSERT_TRUE(f.seek((root - 1) * pageSize + pageSize / 2));
  f.write(QByteArray(pageSize / 2, '\xff'));
}

void MarkPagesCheckedToday(const QString& dataDir) {
  QFile::remove(dataDir + kStoreFile + QStringLiteral(".open"));
  WriteBytes(dataDir + kStoreFile + QStringLiteral(".checked"), QDate::currentDate().toString(Qt::ISODate).toUtf8());
}

QByteArray JournalOfAKilledUnit(const QString& dir) {
  const QString path = dir + QStringLiteral("other.sqlite");
  Db db;
  if (!db.Open(path, true) || !CreateSchema(db)) return {};
  // 2000 rows of 200 characters are some 400,000 bytes, far more than two cached pages can hold.
  db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO Pytania (Test, Tresc, Nr) SELECT 1, printf('%0200d', i), i FROM n");
  // A cache of two pages makes the unit write its changes over the store early.
  db.Exec("PRAGMA cache_size = 2; BEGIN; UPDATE Pytania SET Tresc = Tresc || 'x'");
  // Read while the transaction is still open, since the rollback that follows ends the journal's
  // use.
  const QByteArray journal = ReadBytes(path + QStringLiteral("-journal"));
  db.Exec("ROLLBACK");
  return journal;
}

}  // namespace orbik::test
