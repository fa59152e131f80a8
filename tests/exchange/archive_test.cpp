// Archive copies of the whole store: made, registered, restored, removed,
// and what a failure at any point leaves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/locations.h"
#include "exchange/archive_copies.h"
#include "store/attempt_table.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Runs the archive calls against a real store on disk and judges them by dumps of its rows. The
// fixture fills the store with a test, two users and an attempt for each; a test then takes
// StoreRows as its baseline, makes or damages a copy, changes the store and compares again after
// OpenArchive. The recording dialogs are shared by the calls of a test: they give the answers and
// keep the messages and gauge ticks, so they are cleared where a later count must start afresh.
// Where rows are too coarse a measure, the bytes of the store file are compared.
const QString kIncomplete = QStringLiteral("Wskazane archiwum jest niekompletne.");
const QString kRestoreFailed = QStringLiteral("Błąd przy wczytywaniu danych.");
const QString kExists = QStringLiteral("Archiwum o podanej nazwie już istnieje.");

class Archive : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    AddSchoolCriterion(QStringLiteral("Szkolne"));
    const qint64 test = AddTest(QStringLiteral("Ułamki"), kind::kSingle, QStringLiteral("Szkolne"));
    QList<AttemptRow> rows;
    // The flag is true, false, true for questions 1 to 3, so both of its values are among the rows
    // a copy has to bring back.
    for (int nr = 1; nr <= 3; ++nr) rows << AttemptRow{AddQuestion(test, nr), nr != 2};
    const qint64 ala = AddUser(QStringLiteral("ala"));
    // Both users get the same three rows. Later tests count on exactly two attempts and on three
    // answers for ala.
    ASSERT_NE(tdm.results().WriteAttempt(ala, 0, true, QDate(2025, 3, 3), rows).value, 0);
    ASSERT_NE(tdm.results().WriteAttempt(AddUser(QStringLiteral("ola")), 0, true, QDate(2025, 3, 4), rows).value, 0);
    // Gaps in the identifiers, which a restore keeps.
    AddTest(QStringLiteral("Chwilowy"));
    ASSERT_TRUE(tdm.tests().DeleteTest(QStringLiteral("Chwilowy")));
    location = root() + QStringLiteral("kopie/");
    ASSERT_TRUE(QDir().mkpath(location));
  }

  // Every row of every data table with every field, in the order of the rows.
  QStringList Rows(Db& db) {
    QStringList out;
    for (const TableDef& t : DataTables()) {
      // `main.` names the store's own table, not one of the same name in an attached database. The
      // dumps are compared as lists, so the order has to be fixed: without ORDER BY SQLite
      // promises none.
      OnceStmt s = db.Once(QStringLiteral("SELECT * FROM main.%1 ORDER BY rowid").arg(QString::fromUtf8(t.name)));
      while (s.Next()) {
        QStringList fields{QString::fromUtf8(t.name)};
        // NULL and an empty value stay apart: one gives the word NULL, the other an empty string.
        // Hex digits can form neither that word nor the `|` that joins the fields, so a value
        // cannot pass for NULL or run into its neighbour.
        for (int c = 0; c < static_cast<int>(t.fields.size()); ++c)
          fields << (s.IsNull(c) ? QStringLiteral("NULL") : QString::fromUtf8(s.Blob(c).toHex()));
        out << fields.join(u'|');
      }
      // The loop ends on an error just as it does after the last row; without this check a table
      // read halfway would pass for a short one.
      EXPECT_TRUE(s.ok());
    }
    return out;
  }
  // Uses a read-only connection of its own, so a copy or the kept store can be dumped while `tdm`
  // goes on holding the current one.
  QStringList RowsOfFile(const QString& file) {
    Db db;
    EXPECT_TRUE(db.OpenReadOnly(file));
    return Rows(db);
  }
  QStringList StoreRows() { return Rows(tdm.db()); }
  QString store() const { return data() + kStoreFile; }
  // Where OpenArchive leaves the store it replaced. There is one such file, and a later restore
  // overwrites it.
  QString kept() const { return data() + kBeforeRestoreFile; }

  // Records the ticks in `dialogs.gauge`. Tests that stop a copy or act during it call NewArchive
  // themselves with their own progress function, whose false means stop.
  bool MakeCopy(const QString& name) { return NewArchive(tdm, dialogs, name, location, GaugeOf(dialogs)); }
  QList<ArchiveRow> Registered() { return tdm.archive().ListArchives(); }

  // The copy `name` under `location`, written by hand with `sql` run on it.
  QString AlteredCopy(const QString& name, const char* sql) {
    const QString dir = location + name;
    EXPECT_TRUE(QDir().mkpath(dir));
    // The file starts as a full copy of the current store, so the only thing wrong with it
    // afterwards is what `sql` did.
    EXPECT_TRUE(tdm.db().Backup(dir + u'/' + kStoreFile));
    Db db;
    EXPECT_TRUE(db.Open(dir + u'/' + kStoreFile, false));
    EXPECT_TRUE(db.Exec(sql)) << sql;
    return dir;
  }

  // Ends with a slash, since names are appended to it directly. SetUp has to create it: NewArchive
  // refuses a location that is not there.
  QString location;
};

TEST_F(Archive, ACopyRestoredGivesBackEveryRowWithItsIdentifierAndNothingAddedSince) {
  const QStringList atCopy = StoreRows();
  ASSERT_TRUE(MakeCopy(QStringLiteral("kopia1")));
  const QString dir = location + QStringLiteral("kopia1");
  // The store file stands alone: no journal and no partly written file may stay behind in a
  // finished copy.
  EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{kStoreFile});
  const QList<ArchiveRow> registered = Registered();
  ASSERT_EQ(registered.size(), 1);
  EXPECT_EQ(registered[0].Nazwa, QStringLiteral("kopia1"));
  EXPECT_EQ(registered[0].Archiwum, dir);
  EXPECT_EQ(registered[0].Data, QDate::currentDate());
  EXPECT_EQ(dialogs.progressCaption, kArchiveCaption);
  EXPECT_EQ(dialogs.progressMaximum, kArchiveTicks);
  EXPECT_EQ(dialogs.gauge.last(), kArchiveTicks);
  EXPECT_FALSE(dialogs.progressShown);
  EXPECT_EQ(RowsOfFile(dir + u'/' + kStoreFile), atCopy);

  // Rows added, changed and removed after the copy.
  const qint64 test = AddTest(QStringLiteral("Później"), kind::kMultiple);
  AddQuestion(test, 1);
  AddUser(QStringLiteral("ewa"));
  ASSERT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Geografia"), QString()).ok());
  // The copy holds this test, so the restore has to bring rows back as well as take the newer ones
  // away.
  ASSERT_TRUE(tdm.tests().DeleteTest(QStringLiteral("Ułamki")));
  const QStringList beforeRestore = StoreRows();

  // Cleared so that the last tick checked below comes from the restore and not from the making of
  // the copy.
  dialogs.gauge.clear();
  ASSERT_TRUE(OpenArchive(tdm, dialogs, dir, GaugeOf(dialogs)));
  ASSERT_TRUE(tdm.IsOpen());
  EXPECT_EQ(StoreRows(), atCopy);
  EXPECT_EQ(tdm.tests().ListTestNames(kind::kAll), QStringList{QStringLiteral("Ułamki")});
  EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("ewa")), 0);
  EXPECT_EQ(tdm.results().GetAttemptAnswers(1, tdm.users().GetUserId(QStringLiteral("ala"))).size(), 3);
  QList<AttemptDifference> differences;
  // The result and the list are checked apart, because an empty list after a comparison that
  // failed would prove nothing.
  ASSERT_TRUE(CompareAttemptTable(tdm.db(), &differences));
  EXPECT_TRUE(differences.isEmpty());
  // The register is no part of a copy; the store replaced is kept beside.
  EXPECT_EQ(Registered().size(), 1);
  EXPECT_EQ(RowsOfFile(kept()), beforeRestore);
  EXPECT_EQ(dialogs.gauge.last(), kArchiveTicks);
  // Counted from the start of the test, so making the copy must have shown no message; the only
  // one is the restore's question.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Otwarcie archiwum spowoduje nakrycie |bieżących danych.|Czy kontynuować ?"));

  // The next restore keeps the store it replaces in the same one file.
  AddUser(QStringLiteral("iza"));
  const QStringList withIza = StoreRows();
  ASSERT_TRUE(OpenArchive(tdm, dialogs, dir, {}));
  EXPECT_EQ(RowsOfFile(kept()), withIza);
  // Two restores have run by now, and the pattern would also catch a second, numbered or dated
  // file beside the first.
  EXPECT_EQ(QDir(data()).entryList({QStringLiteral("orbik-przed*")}), QStringList{kBeforeRestoreFile});
}

TEST_F(Archive, ACopyIsOfOneMomentWhenAnotherProgramWritesWhileItIsMade) {
  Db other;
  ASSERT_TRUE(other.Open(store(), false));
  int writes = 0;
  ASSERT_TRUE(NewArchive(tdm, dialogs, QStringLiteral("kopia"), location, [&](int tick) {
    // Between two steps: the copy starts again from the changed store.
    if (tick == 2 && writes++ == 0) {
      EXPECT_TRUE(other.Exec("INSERT INTO Dzial (Nazwa, Opis) VALUES ('Geografia', '')"));
    }
    return true;
  }));
  // `writes` goes up at every report of tick 2, not only at the insert. A value of 1 says that the
  // tick came and was not reported again after the copy had started over.
  EXPECT_EQ(writes, 1);
  const QString copy = location + QStringLiteral("kopia/") + kStoreFile;
  EXPECT_TRUE(IsSoundStoreFile(copy));
  EXPECT_EQ(RowsOfFile(copy), StoreRows());
  // Shows that the insert reached the store. Had it failed, the copy and the store would still
  // agree above, both without the section.
  EXPECT_NE(tdm.dictionaries().GetSectionId(QStringLiteral("Geografia")), 0);
}

TEST_F(Archive, ACopyWithoutTheAttemptsTableOrItsIndexesGetsThemWhenRestored) {
  const QStringList atCopy = StoreRows();
  const QString dir = AlteredCopy(QStringLiteral("stara"), "DROP INDEX Nick");
  Db bare;
  ASSERT_TRUE(bare.Open(dir + u'/' + kStoreFile, false));
  ASSERT_TRUE(DropAttemptTable(bare));
  // Closed before the restore, so that no second connection is open on the copy while it is read.
  bare.Close();
  AddUser(QStringLiteral("ewa"));
  ASSERT_TRUE(OpenArchive(tdm, dialogs, dir, {}));
  EXPECT_EQ(StoreRows(), atCopy);
  EXPECT_EQ(tdm.attemptTableCheck().found, AttemptTableCheck::Found::Sound);  // made before the store was opened again
  QList<AttemptDifference> differences;
  ASSERT_TRUE(CompareAttemptTable(tdm.db(), &differences));
  EXPECT_TRUE(differences.isEmpty());
  // These are the two attempts from SetUp. The copy no longer had the table, so its rows must have
  // been worked out from the other tables.
  EXPECT_EQ(Count("SELECT count(*) FROM Podejscia"), 2);
  EXPECT_EQ(Count("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'Nick'"), 1);
}

TEST_F(Archive, AnIncompleteOrUnsoundCopyOrAStoppedRestoreLeavesTheStoreAsItWas) {
  const QStringList before = StoreRows();
  // Read before the good copy is made and registered, so the comparisons below also show that
  // neither step writes to the store file.
  const QByteArray bytes = ReadBytes(store());
  const QString garbage = location + QStringLiteral("smieci");
  QDir().mkpath(garbage);
  // A file of 6,900 bytes with the right name but no database in it. It counts as present, so the
  // answer is the failed restore and not the incomplete archive.
  WriteBytes(garbage + u'/' + kStoreFile, QByteArray("to nie jest kopia bazy\n").repeated(300));
  const QString missing = location + QStringLiteral("pusta");
  QDir().mkpath(missing);
  WriteBytes(missing + QStringLiteral("/Wyniki.px"), "x");
  ASSERT_TRUE(MakeCopy(QStringLiteral("dobra")));
  const QString good = location + QStringLiteral("dobra");
  Db other;
  ASSERT_TRUE(other.Open(store(), false));

  struct Case {
    const char* what;
    QString dir;
    QString message;
    ArchiveProgress progress;
    bool sameBytes;  // else every row the same: the kept store was put back
  };
  // Only a missing store file is reported as incomplete; a file that is there but unfit gives the
  // general failure. A progress function returning `tick < 6` stops at tick 6, when the old store
  // has been kept but not yet touched, so its bytes stay. With `tick < 8` the rows are already
  // replaced and the kept store must be put back, which promises equal rows but not equal bytes.
  const Case cases[] = {
      {"no store file", missing, kIncomplete, {}, true},
      {"no store at all", garbage, kRestoreFailed, {}, true},
      {"the store itself", data(), kRestoreFailed, {}, true},
      {"a foreign trigger", AlteredCopy(QStringLiteral("wyzwalacz"),
                                        "CREATE TRIGGER Czysc AFTER INSERT ON Wyniki BEGIN DELETE FROM Test; END"),
       kRestoreFailed, {}, true},
      {"a view", AlteredCopy(QStringLiteral("widok"), "CREATE VIEW Nicki AS SELECT Nick FROM Uzytk"), kRestoreFailed, {},
       true},
      {"a table without a field", AlteredCopy(QStringLiteral("pole"), "ALTER TABLE Autor DROP COLUMN Email"),
       kRestoreFailed, {}, true},
      {"a damaged page", AlteredCopy(QStringLiteral("strona"), "PRAGMA writable_schema = ON; "
                                                              "UPDATE sqlite_master SET rootpage = 2 WHERE name = 'Wyniki'"),
       kRestoreFailed, {}, true},
      {"stopped once the store was kept", good, kRestoreFailed, [](int tick) { return tick < 6; }, true},
      // Another program takes the store's lock as the restore begins: the
      // store is kept, then the copy cannot be put in.
      {"a lock at the restore", good, kRestoreFailed,
       [&other](int tick) { return tick != 3 || other.Exec("BEGIN IMMEDIATE"); }, true},
      {"stopped once restored", good, kRestoreFailed, [](int tick) { return tick < 8; }, false},
  };
  // Keeps the lock case short: the lock met there is not released until the ROLLBACK after
  // OpenArchive has returned.
  tdm.db().SetBusyTimeout(50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    EXPECT_FALSE(OpenArchive(tdm, dialogs, c.dir, c.progress));
    // Ends the transaction of the lock case. In the other cases none is open and the statement
    // fails, which is why its result is not checked.
    other.Exec("ROLLBACK");
    EXPECT_EQ(dialogs.Last(), u'|' + c.message + u'|');
    EXPECT_EQ(dialogs.messages.size(), 2u);  // the question, then the one message
    EXPECT_FALSE(dialogs.progressShown);
    if (c.sameBytes) {
      EXPECT_EQ(ReadBytes(store()), bytes);
    }
    // An ASSERT, because the next case needs an open store to start from.
    ASSERT_TRUE(tdm.IsOpen());
    EXPECT_FALSE(tdm.Damaged());
    EXPECT_EQ(StoreRows(), before);
  }
  // An answer of "Anuluj" touches nothing either.
  const QByteArray now = ReadBytes(store());
  dialogs.answer = false;
  // The cases above left a kept store. With it removed, finding none afterwards proves that the
  // refusal came before anything was kept.
  QFile::remove(kept());
  EXPECT_FALSE(OpenArchive(tdm, dialogs, good, {}));
  EXPECT_FALSE(QFileInfo::exists(kept()));
  EXPECT_EQ(ReadBytes(store()), now);
}

TEST_F(Archive, ACopyThatCannotBeMadeLeavesNoDirectoryAndNoRow) {
  WriteBytes(root() + QStringLiteral("plik"), "x");
  struct Case {
    const char* what;
    QString name, location;
    ArchiveProgress progress;
    QString message;  // "first|second|third", empty for none
  };
  const QString badName = QStringLiteral(
      "Niepoprawna nazwa|W nazwie nie moga znajdować się znaki \"*\", \"?\"|oraz inne znaki specjalne stosowane w "
      "systemie operacyjnym.");
  // Stopping is the user's own choice and shows no message, whether it comes at tick 3 or as late
  // as tick 9. Names and locations that cannot be used all share one message.
  const Case cases[] = {
      {"stopped half-way", QStringLiteral("kopia"), location, [](int tick) { return tick < 3; }, QString()},
      {"stopped at the check", QStringLiteral("kopia"), location, [](int tick) { return tick < 9; }, QString()},
      {"a location that is a file", QStringLiteral("kopia"), root() + QStringLiteral("plik"), {}, badName},
      {"a location not there", QStringLiteral("kopia"), root() + QStringLiteral("brak"), {}, badName},
      {"a name with a star", QStringLiteral("ko*pia"), location, {}, badName},
      {"a name with a separator", QStringLiteral("a/b"), location, {}, badName},
      {"a name too long", QStringLiteral("k").repeated(kCopyNameLength + 1), location, {}, badName},
      {"no name", QString(), location, {}, badName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    EXPECT_FALSE(NewArchive(tdm, dialogs, c.name, c.location, c.progress));
    EXPECT_EQ(dialogs.Last(), c.message);
    EXPECT_FALSE(dialogs.progressShown);
    // Looks in the fixture's `location` and not in that of the case, so a directory `a` made for
    // the name `a/b` would show up here.
    EXPECT_TRUE(QDir(location).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("brak")));
    EXPECT_TRUE(Registered().isEmpty());
  }
  // A name already there is refused whatever it holds.
  ASSERT_TRUE(MakeCopy(QStringLiteral("kopia")));
  const QByteArray copy = ReadBytes(location + QStringLiteral("kopia/") + kStoreFile);
  // Changes the store after the copy, so a second copy written over the first would have other
  // bytes.
  AddUser(QStringLiteral("ewa"));
  EXPECT_FALSE(MakeCopy(QStringLiteral("kopia")));
  EXPECT_EQ(dialogs.Last(), u'|' + kExists + u'|');
  EXPECT_EQ(ReadBytes(location + QStringLiteral("kopia/") + kStoreFile), copy);
  EXPECT_EQ(Registered().size(), 1);
}

TEST_F(Archive, TheCompleteUnderscoreCopiesOnDiskAreRegisteredWhenTheRegisterIsEmpty) {
  const QString folder = ArchiveFolder();
  ASSERT_EQ(folder, program() + QStringLiteral("Archiwum/"));
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const char* name : {"_jesien", "wiosna"}) ASSERT_TRUE(NewArchive(tdm, dialogs, QString::fromLatin1(name), folder, {}));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("_zima")));
  // A folder with the underscore but only a partly written file: it must be passed over as
  // incomplete.
  WriteBytes(folder + QStringLiteral("_zima/") + kStoreFile + QStringLiteral(".part"), "x");
  // Removes the register's rows alone; the directories stay on disk to be found.
  for (const ArchiveRow& r : Registered()) ASSERT_TRUE(tdm.archive().DeleteArchive(r.ID).ok());

  ASSERT_TRUE(RegisterFoundCopies(tdm.archive(), folder).ok());
  const QList<ArchiveRow> rows = Registered();
  ASSERT_EQ(rows.size(), 1);
  // The underscore marks the folder and is dropped from the name, while the registered path keeps
  // it.
  EXPECT_EQ(rows[0].Nazwa, QStringLiteral("jesien"));
  EXPECT_EQ(rows[0].Archiwum, folder + QStringLiteral("_jesien"));
  EXPECT_EQ(rows[0].Data, QFileInfo(folder + QStringLiteral("_jesien")).lastModified().date());
  // Only into an empty register.
  ASSERT_TRUE(QDir().rename(folder + QStringLiteral("wiosna"), folder + QStringLiteral("_wiosna")));
  ASSERT_TRUE(RegisterFoundCopies(tdm.archive(), folder).ok());
  EXPECT_EQ(Registered().size(), 1);
}

TEST_F(Archive, DeletingACopyRemovesItsRowAndOnlyOurFiles) {
  ASSERT_TRUE(MakeCopy(QStringLiteral("stara")));
  ASSERT_TRUE(MakeCopy(QStringLiteral("obca")));
  WriteBytes(location + QStringLiteral("obca/notatki.txt"), "moje");
  QList<ArchiveRow> rows = Registered();
  ASSERT_EQ(rows.size(), 2);
  // Changed in this local row only, to get a fixed date into the question: the day without a
  // leading zero, the month with one.
  rows[0].Data = QDate(2025, 3, 5);  // as the question writes it

  dialogs.answer = false;
  EXPECT_FALSE(DeleteArchive(tdm.archive(), dialogs, rows[0]));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć archiwum |stara z dnia: 5.03.2025 ?|"));
  EXPECT_EQ(Registered().size(), 2);
  dialogs.answer = true;
  // Also succeeds for `obca`, whose directory has to stay because of the foreign file in it.
  for (const ArchiveRow& r : rows) EXPECT_TRUE(DeleteArchive(tdm.archive(), dialogs, r));
  EXPECT_TRUE(Registered().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(location + QStringLiteral("stara")));
  EXPECT_EQ(QDir(location + QStringLiteral("obca")).entryList(QDir::Files), QStringList{QStringLiteral("notatki.txt")});
}

TEST_F(Archive, AStoreThatCannotBeUsedIsReplacedByTheCopyAndKept) {
  ASSERT_TRUE(MakeCopy(QStringLiteral("kopia")));
  const QStringList atCopy = StoreRows();
  tdm.CloseStore();
  const QByteArray damaged = QByteArray("zniszczona baza\n").repeated(500);
  WriteBytes(store(), damaged);
  // Queues a refusal for the repair question, so the open fails and the damaged file is left for
  // the restore to replace.
  dialogs.repairAnswers = {false};
  ASSERT_FALSE(tdm.OpenStore());
  // SQLite takes a file of this name for the rollback journal of the store beside it. One left
  // from the old store must be moved aside, or it could be applied to the restored file.
  WriteBytes(store() + QStringLiteral("-journal"), "stary dziennik");

  // What the archive window does in repair mode, the store closed.
  ASSERT_TRUE(OpenArchive(tdm, dialogs, location + QStringLiteral("kopia"), {}));
  EXPECT_EQ(ReadBytes(kept()), damaged);
  EXPECT_FALSE(QFileInfo::exists(store() + QStringLiteral("-journal")));
  EXPECT_EQ(QDir(data()).entryList({kStoreFile + QStringLiteral("-journal.*")}).size(), 1);
  EXPECT_EQ(QFileInfo(store()).permissions(), QFileInfo(kept()).permissions());
  ASSERT_TRUE(tdm.OpenStore());
  EXPECT_EQ(StoreRows(), atCopy);
  EXPECT_EQ(Registered().size(), 1);

  // A store found damaged while in use takes no more statements: the copy
  // takes its file's place the same way, and the register is read apart.
  AddUser(QStringLiteral("ewa"));
  tdm.db().Refuse();
  ArchiveRegister archive(tdm);
  ASSERT_EQ(archive.store().ListArchives().size(), 1);
  ASSERT_TRUE(OpenArchive(tdm, dialogs, archive.store().ListArchives()[0].Archiwum, {}));
  // Replacing the file leaves the store closed; the caller has to open it again.
  EXPECT_FALSE(tdm.IsOpen());
  ASSERT_TRUE(tdm.OpenStore());
  EXPECT_EQ(StoreRows(), atCopy);
}

}  // namespace
