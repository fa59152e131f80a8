// orbik-cli import-test killed at fixed points of its writing (see
// import_kill_hook.cpp): the store opened afterwards is whole and holds the
// imported test either whole or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "exchange/test_transfer.h"
#include "support/core/bitmaps.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class ImportKill : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    AddSchoolCriterion(QStringLiteral("Szkolne"));
    const qint64 test = AddTest(QStringLiteral("Ułamki"), kind::kSingle, QStringLiteral("Szkolne"));
    const qint64 q1 = AddQuestion(test, 1);
    const qint64 q2 = AddQuestion(test, 2, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    AddQuestion(test, 3);
    ASSERT_TRUE(tdm.questions().SetPicture(q1, MakeBitmap(3, 3)));
    ASSERT_TRUE(tdm.questions().SetPicture(q2, MakeBitmap(40, 40)));  // 4,854 bytes: twenty records
    ASSERT_TRUE(ExportTest(tdm, package(), QStringLiteral("Ułamki")));
    before = tdm.RowCounts();
    tdm.CloseStore();
    for (const QString& f : {kStoreFile, kArchiveFile}) ASSERT_TRUE(QFile::copy(data() + f, root() + f));
  }

  QString package() const { return root() + QStringLiteral("a.tst"); }
  QString journal() const { return data() + kStoreFile + QStringLiteral("-journal"); }

  // The store as it was before any import.
  void Restore() {
    QFile::remove(journal());
    for (const QString& f : {kStoreFile, kArchiveFile}) {
      QFile::remove(data() + f);
      ASSERT_TRUE(QFile::copy(root() + f, data() + f));
    }
  }

  // Runs the import, killed at `point` (none when empty); true when it was killed.
  bool ImportKilledAt(const QString& point) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!point.isEmpty()) env.insert(QStringLiteral("ORBIK_KILL_AT"), point);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORBIK_CLI_KILLABLE),
            {QStringLiteral("--program"), program().chopped(1), QStringLiteral("--data"), data().chopped(1),
             QStringLiteral("--settings"), settings().chopped(1), QStringLiteral("import-test"), package()});
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    if (p.exitStatus() == QProcess::NormalExit) {
      EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    return p.exitStatus() == QProcess::CrashExit;
  }

  // What SQLite's own check says of the store file.
  QString IntegrityCheck() {
    sqlite3* db = nullptr;
    QString answer;
    if (sqlite3_open_v2((data() + kStoreFile).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return answer;
  }

  // Opens the store as the program does; its row counts, or nothing when
  // it cannot be opened.
  QMap<QString, qint64> OpenedCounts() {
    RecordingDialogs d;
    Tdm store(d);
    store.DataDir = data();
    if (!store.OpenStore()) return {};
    EXPECT_TRUE(d.messages.empty());
    return store.RowCounts();
  }

  QMap<QString, qint64> before;
};

}  // namespace

TEST_F(ImportKill, AKilledImportLeavesTheStoreWholeAndTheTestWholeOrNotAtAll) {
  ASSERT_FALSE(ImportKilledAt(QString()));
  const QMap<QString, qint64> imported = OpenedCounts();
  ASSERT_EQ(imported.value(QStringLiteral("Test")), before.value(QStringLiteral("Test")) + 1);
  ASSERT_EQ(imported.value(QStringLiteral("Pytania")), before.value(QStringLiteral("Pytania")) + 3);

  struct Case {
    const char* point;
    bool stored;       // the commit had ended
    bool hotJournal;   // the store file was being written under its journal
  };
  const Case cases[] = {
      {"first-row", false, false},    // after the file check
      {"Pytania:2", false, false},    // inside the transaction: the second question
      {"Odpowiedzi:5", false, false}, // the fifth answer
      {"Pytania:5", false, false},    // the last picture
      {"commit", false, false},       // just before the commit
      {"store-write", false, true},   // halfway through the commit
      {"journal-gone", true, false},  // just after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    Restore();
    ASSERT_TRUE(ImportKilledAt(QString::fromLatin1(c.point)));
    if (c.hotJournal) {
      EXPECT_GT(QFileInfo(journal()).size(), 0);
    }
    EXPECT_EQ(OpenedCounts(), c.stored ? imported : before);
    EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
  }
  // What was imported before a kill is whole.
  RecordingDialogs d;
  Tdm store(d);
  store.DataDir = data();
  ASSERT_TRUE(store.OpenStore());
  EXPECT_EQ(store.questions().CountQuestions(QStringLiteral("Ułamki[1]")), 3);
  EXPECT_EQ(store.questions().GetPicture(store.questions().GetQuestionIdByNr(store.tests().GetTestId(QStringLiteral("Ułamki[1]")), 2)), MakeBitmap(40, 40));
}
