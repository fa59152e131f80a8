// orbik-cli archive restore killed at every few writes into the store file
// (see import_kill_hook.cpp): the store opened afterwards is whole, and it
// is either the store as it was or the copy, never a mix.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "exchange/archive_copies.h"
#include "store/attempt_table.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class RestoreKill : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    const qint64 test = AddTest(QStringLiteral("Ułamki"));
    QList<AttemptRow> rows;
    for (int nr = 1; nr <= 30; ++nr) rows << AttemptRow{AddQuestion(test, nr), nr % 3 != 0};
    for (int u = 1; u <= 20; ++u)
      ASSERT_NE(tdm.results().WriteAttempt(AddUser(QStringLiteral("uczeń%1").arg(u)), 0, true, QDate(2025, 3, u), rows).value, 0);
    copy = root() + QStringLiteral("kopia");
    ASSERT_TRUE(NewArchive(tdm, dialogs, QStringLiteral("kopia"), root(), {}));
    {
      // A copy of an older program: the attempts' table is made again after the restore.
      Db old;
      ASSERT_TRUE(old.Open(copy + u'/' + kStoreFile, false));
      ASSERT_TRUE(DropAttemptTable(old));
    }
    copied = Counts(tdm);
    // The store moves on: tests, questions and results the copy lacks.
    for (int t = 0; t < 5; ++t) {
      const qint64 later = AddTest(QStringLiteral("Później %1").arg(t));
      for (int nr = 1; nr <= 20; ++nr) AddQuestion(later, nr, {QStringLiteral("odpowiedź")});
    }
    ASSERT_TRUE(tdm.tests().DeleteTest(QStringLiteral("Ułamki")));
    before = Counts(tdm);
    tdm.CloseStore();
    for (const QString& f : {kStoreFile, kArchiveFile}) ASSERT_TRUE(QFile::copy(data() + f, root() + f));
  }

  static QMap<QString, qint64> Counts(Tdm& store) {
    QMap<QString, qint64> counts = store.RowCounts();
    counts.remove(QStringLiteral("Archiwum"));
    return counts;
  }

  // The store as it was before any restore.
  void PutBack() {
    QDir dir(data());
    for (const QString& f : dir.entryList({QStringLiteral("orbik*"), QStringLiteral("archiwum*")}, QDir::Files))
      dir.remove(f);
    for (const QString& f : {kStoreFile, kArchiveFile}) ASSERT_TRUE(QFile::copy(root() + f, data() + f));
  }

  // Runs the restore, killed at the write `n` into the store file (none
  // when 0); true when it was killed.
  bool RestoreKilledAt(int n) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (n > 0) env.insert(QStringLiteral("ORBIK_KILL_AT"), QStringLiteral("file-write:%1").arg(n));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORBIK_CLI_KILLABLE),
            {QStringLiteral("--program"), program().chopped(1), QStringLiteral("--data"), data().chopped(1),
             QStringLiteral("--settings"), settings().chopped(1), QStringLiteral("archive"), QStringLiteral("restore"),
             QStringLiteral("--dir"), copy, QStringLiteral("--yes")});
    p.write(kAdminPassword.toUtf8() + '\n');
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    if (p.exitStatus() == QProcess::NormalExit) {
      EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    return p.exitStatus() == QProcess::CrashExit;
  }

  // Opens the store as the program does: its row counts, and whether the
  // attempts' table agrees with the result rows.
  QMap<QString, qint64> Opened(bool* attemptsRight) {
    RecordingDialogs d;
    Tdm store(d);
    store.DataDir = data();
    if (!store.OpenStore()) return {};
    EXPECT_TRUE(d.messages.empty());
    QList<AttemptDifference> differences;
    *attemptsRight = CompareAttemptTable(store.db(), &differences) && differences.isEmpty();
    return Counts(store);
  }

  QString copy;
  QMap<QString, qint64> copied, before;
};

}  // namespace

TEST_F(RestoreKill, AKilledRestoreLeavesTheOldStoreOrTheCopyWhole) {
  ASSERT_NE(copied, before);
  int old = 0, restored = 0, kills = 0;
  // Every few writes until the restore gets to its end.
  for (int n = 1;; n += 1 + n / 3) {
    SCOPED_TRACE(n);
    PutBack();
    const bool killed = RestoreKilledAt(n);
    bool attemptsRight = false;
    const QMap<QString, qint64> counts = Opened(&attemptsRight);
    EXPECT_TRUE(counts == before || counts == copied) << counts.value(QStringLiteral("Test"));
    EXPECT_TRUE(attemptsRight);
    old += counts == before;
    restored += counts == copied;
    if (!killed) break;
    ++kills;
    ASSERT_LT(kills, 200);
  }
  EXPECT_GT(kills, 3);
  EXPECT_GT(old, 0);
  EXPECT_GT(restored, 1);  // killed after the copy was in, and the run that was not killed
}
