// Reads that fail and locks held by another program: a failed read is never
// the end of the rows, a lock is never a damaged store.
#include <QFile>
#include <chrono>
#include <thread>

#include "support/core/damage.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

const QString kLockTold = QStringLiteral("Baza danych jest używana przez inny program.|Spróbuj ponownie za chwilę.|");

// A test of twelve questions with four answers each, the store then closed
// with the answers' index damaged and opened again the same day, when only
// the tables and indexes are checked.
class DamagedIndex : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    const qint64 test = AddTest(QStringLiteral("Chrzest"));
    for (int nr = 1; nr <= 12; ++nr)
      questions << AddQuestion(test, nr, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    tdm.CloseStore();
    DamageIndexPage(data() + kStoreFile, "Odpowiedzi_Pytanie");
    MarkPagesCheckedToday(data());
    tdm.onDamaged = [this] { ++damaged; };
    ASSERT_TRUE(tdm.OpenStore());
  }
  QList<qint64> questions;
  int damaged = 0;
};

// Another program's connection to the same store.
class Locks : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    ASSERT_TRUE(other.Open(data() + kStoreFile, false));
    other.SetBusyTimeout(50);
    tdm.db().SetBusyTimeout(50);
  }
  Db other;
};

}  // namespace

TEST_F(DamagedIndex, AFailedReadTakesTheStoreOutOfUseAndToTheRepairPath) {
  EXPECT_EQ(tdm.questions().CountQuestions(QStringLiteral("Chrzest")), 12);  // the tables' own pages are sound
  EXPECT_EQ(damaged, 0);
  EXPECT_TRUE(tdm.questions().GetAnswers(questions[0]).isEmpty());
  EXPECT_TRUE(tdm.Damaged());
  EXPECT_EQ(damaged, 1);

  // Nothing reaches the file any more, and nothing is called a write failure.
  EXPECT_EQ(tdm.questions().CountQuestions(QStringLiteral("Chrzest")), 0);
  EXPECT_EQ(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()), 0);
  EXPECT_EQ(tdm.results().WriteAttempt(1, 0, true, QDate::currentDate(), {{questions[0], true}}), 0);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(damaged, 1);

  // The end was no clean one: the next opening checks every page and finds the damage.
  tdm.CloseStore();
  EXPECT_TRUE(QFile::exists(data() + kStoreFile + QStringLiteral(".open")));
  EXPECT_FALSE(tdm.OpenStore());
  EXPECT_EQ(dialogs.repairs, 1);
}

TEST(Statements, AFailedReadIsNoEndOfRowsAndItsUnitIsNotKept) {
  QTemporaryDir dir;
  Db db;
  ASSERT_TRUE(db.Open(dir.path() + QStringLiteral("/s.sqlite"), true));
  ASSERT_TRUE(db.Exec("CREATE TABLE t (a INTEGER)"));
  {
    Transaction unit(db);
    ASSERT_TRUE(unit.ok());
    ASSERT_TRUE(db.Query("INSERT INTO t VALUES (1)").Run());
    // A read that fails at its first row (an integer overflow) ends like an empty one,
    Stmt& s = db.Query("SELECT abs(a - 9223372036854775807 - 2) FROM t");
    EXPECT_FALSE(s.Next());
    // but the statement and the connection know better.
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(db.fault());
    EXPECT_FALSE(db.fault().busy() || db.fault().damaged());
    EXPECT_EQ(db.readFailures(), 1);
    EXPECT_FALSE(unit.Commit());
  }
  Stmt& count = db.Query("SELECT count(*) FROM t");
  ASSERT_TRUE(count.Next());
  EXPECT_EQ(count.Int(0), 0);
  EXPECT_FALSE(db.fault());
}

TEST_F(Locks, AWriteThatOutwaitsAnotherProgramsLockTellsTheLockNeverAWriteFailure) {
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  EXPECT_EQ(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()), 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.Last(), kLockTold);
  {
    Transaction unit(tdm.db());
    EXPECT_FALSE(unit.ok());
  }
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.Last(), kLockTold);
  EXPECT_FALSE(tdm.Damaged());

  ASSERT_TRUE(other.Exec("ROLLBACK"));
  EXPECT_NE(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()), 0);
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(Locks, AUnitHoldsTheWriteLockFromItsStartAndAnotherWaitsForIt) {
  {
    Transaction unit(tdm.db());
    ASSERT_TRUE(unit.ok());
    EXPECT_FALSE(other.Exec("BEGIN IMMEDIATE"));
    EXPECT_TRUE(other.fault().busy());
  }
  // A unit begun while another program writes waits for its end.
  tdm.db().SetBusyTimeout(Db::kBusyTimeoutMs);
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  std::thread release([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.Exec("COMMIT");
  });
  Transaction unit(tdm.db());
  release.join();
  EXPECT_TRUE(unit.ok());
  EXPECT_TRUE(dialogs.messages.empty());
}
