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
  EXPECT_EQ(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()).result, StoreResult::Damaged());
  EXPECT_EQ(tdm.results().WriteAttempt(1, 0, true, QDate::currentDate(), {{questions[0], true}}).result,
            StoreResult::Damaged());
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

TEST_F(Locks, AWriteThatOutwaitsAnotherProgramsLockGivesTheLockNeverAWriteFailure) {
  int readsLocked = 0;
  tdm.onLocked = [&readsLocked] { ++readsLocked; };
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  const StoreValue<qint64> section = tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString());
  EXPECT_EQ(section.value, 0);
  EXPECT_EQ(section.result, StoreResult::Locked());
  {
    Transaction unit(tdm.db());
    EXPECT_FALSE(unit.ok());
    EXPECT_EQ(unit.Begun(store_table::kTest), StoreResult::Locked());
  }
  // Another program writing still lets this one read.
  EXPECT_TRUE(tdm.dictionaries().IsSectionNameFree(QStringLiteral("Geografia")));
  EXPECT_EQ(readsLocked, 0);
  EXPECT_FALSE(tdm.Damaged());
  EXPECT_TRUE(dialogs.messages.empty());  // whoever asked for the writes tells the lock

  ASSERT_TRUE(other.Exec("ROLLBACK"));
  EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()).ok());
}

TEST_F(Locks, AReadThatOutwaitsALockGivesWhatItGotAndGoesToWhoeverListens) {
  EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()).ok());
  int readsLocked = 0;
  tdm.onLocked = [&readsLocked] { ++readsLocked; };
  const ReadWatch reads(tdm.db());
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  EXPECT_EQ(tdm.dictionaries().GetSectionId(QStringLiteral("Geografia")), 0);
  EXPECT_TRUE(tdm.dictionaries().ListSections().isEmpty());
  EXPECT_EQ(readsLocked, 2);
  EXPECT_FALSE(reads.clean());
  EXPECT_FALSE(tdm.Damaged());
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_TRUE(other.Exec("ROLLBACK"));
  EXPECT_NE(tdm.dictionaries().GetSectionId(QStringLiteral("Geografia")), 0);
}

// The one helper that turns a store result into the message window's text.
TEST(StoreFailureMessages, EachResultTellsItsTextOrNothing) {
  struct Case {
    StoreResult result;
    const char* told;  // "first|second|third", nothing for nullptr
  } cases[] = {
      {StoreResult(), nullptr},
      {StoreResult::WriteFailed(QStringLiteral("PYTANIA")),
       "Błąd zapisu do tablicy PYTANIA|Podana wartość jest już wprowadzona lub tablica jest uszkodzona|"},
      {StoreResult::WriteFailed(QStringLiteral("Archiwum")),
       "Błąd zapisu do tablicy ARCHIWUM|Podana wartość jest już wprowadzona lub tablica jest uszkodzona|"},
      {StoreResult::WriteFailed(store_table::kUzytk),
       "Błąd zapisu do tablicy UŻYTKOWNIKÓW|Podana wartość jest już wprowadzona lub tablica jest uszkodzona|"},
      {StoreResult::Locked(), "Baza danych jest używana przez inny program.|Spróbuj ponownie za chwilę.|"},
      {StoreResult::Damaged(), nullptr},  // the repair window follows
  };
  for (const Case& c : cases) {
    RecordingDialogs dialogs;
    EXPECT_EQ(ReportStoreFailure(dialogs, c.result), c.result.ok());
    if (!c.told) {
      EXPECT_TRUE(dialogs.messages.empty()) << ::testing::PrintToString(c.result);
      continue;
    }
    ASSERT_EQ(dialogs.messages.size(), 1u) << ::testing::PrintToString(c.result);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
    EXPECT_FALSE(dialogs.messages[0].withCancel);
    EXPECT_EQ(dialogs.Last(), QString::fromUtf8(c.told));
  }
  // A batch keeps its first failure.
  StoreResult batch;
  batch.Keep({}).Keep(StoreResult::WriteFailed(store_table::kTest)).Keep(StoreResult::Locked());
  EXPECT_EQ(batch, StoreResult::WriteFailed(store_table::kTest));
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
