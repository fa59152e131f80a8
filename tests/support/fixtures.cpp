/*
 * Gives tests their surroundings: scripted answers to the core's dialogs, a throwaway set of
 * folders, store files in awkward states, and runs of the command-line program. The dialogs log
 * what they were asked and take replies from queues the test fills beforehand. SetUp builds the
 * folders and points this process at them; the same folders later become arguments for a child
 * process. DamageIndexPage overwrites raw bytes in a store file, so the store must be closed
 * first.
 */
#include "support/fixtures.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "base/locations.h"
#include "base/settings.h"
#include "store/schema.h"
#include "store/sqlite.h"
#include "store/tdm.h"

namespace orbik::test {

bool RecordingDialogs::Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
                           bool withCancel) {
  messages.push_back({caption, first, second, third, withCancel});
  // A question without a cancel button yields true even when `answer` is false; the script decides
  // only the cancellable ones.
  return withCancel ? answer : true;
}
// The password, input and list windows all draw from this one queue, so a test must fill it in the
// order the windows appear. Once it runs out, the reply is a null string.
QString RecordingDialogs::NextInput() { return inputs.isEmpty() ? QString() : inputs.takeFirst(); }
QString RecordingDialogs::Password() { return NextInput(); }
QString RecordingDialogs::InputValue(const QString&, const QString&, int) { return NextInput(); }
QString RecordingDialogs::ChangeValue(const QString&, const QString&, int) { return NextInput(); }
QString RecordingDialogs::PickFromList(const QString&, const QString&, const QStringList&, int) { return NextInput(); }
QString RecordingDialogs::ChangeByChoosing(const QString&, const QString&, const QStringList&, bool, int) {
  return NextInput();
}
bool RecordingDialogs::Repair() {
  // The counter goes up even after the scripted answers run out: with repairAnswers {true}, the
  // first call returns true, the second false, and `repairs` ends at 2.
  const size_t i = static_cast<size_t>(repairs++);
  return i < repairAnswers.size() && repairAnswers[i];
}
QString RecordingDialogs::ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) {
  fileChoices.push_back({caption, folder, filter, QString(), false});
  return files.isEmpty() ? QString() : files.takeFirst();
}
QString RecordingDialogs::ChooseFileToSave(const QString& caption, const QString& folder, const QString& filter,
                                           const QString& suffix) {
  // Opening and saving share the `files` queue; the `save` flag in the log tells them apart.
  fileChoices.push_back({caption, folder, filter, suffix, true});
  return files.isEmpty() ? QString() : files.takeFirst();
}
QString RecordingDialogs::Last() const {
  if (messages.empty()) return {};
  const Message& m = messages.back();
  return m.first + u'|' + m.second + u'|' + m.third;
}

void ProgramFolderFixture::SetUp() {
  ASSERT_TRUE(root_.isValid());
  const QString from = QStringLiteral(ORBIK_BUILD_PROGRAM_DIR) + u'/';
  // QFile::copy makes no folders, so program/data/ has to exist before the stores are copied into
  // it.
  for (const QString& d : {program(), program() + QStringLiteral("data/"), settings(), data()}) QDir().mkpath(d);
  for (const char* f : {"config.cfg", "kom.mln", "data/orbik.sqlite", "data/archiwum.sqlite"})
    ASSERT_TRUE(QFile::copy(from + QString::fromLatin1(f), program() + QString::fromLatin1(f))) << f;
  // QFile::copy passes on the source's permissions, so a read-only build file would give a copy
  // the tests could not write to.
  for (const char* f : {"config.cfg", "kom.mln", "data/orbik.sqlite", "data/archiwum.sqlite"})
    QFile::setPermissions(program() + QString::fromLatin1(f), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  SetProgramFolder(program());
  SetSettingsDir(settings());
  SetCommonFolder(common());
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened and an empty one give the same result.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A failed ASSERT returns from this function only; the calling helper or test runs on with the
  // failure recorded.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

void DamageIndexPage(const QString& path, const char* index) {
  qint64 root = 0, pageSize = 0;
  {
    // The inner block ends the connection's life before the file is opened for raw writing below.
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
  // ReadWrite keeps the existing contents; WriteOnly alone would truncate the store.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // SQLite numbers pages from 1. With root 5 and 4096-byte pages the write starts at 4 * 4096 +
  // 2048 = 18432 and covers 2048 bytes, stopping exactly where page 6 begins.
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
  // Rows 1 to 2000 each hold a 200-digit text, some 400,000 bytes, so the update below touches far
  // more pages than its cache holds.
  db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO Pytania (Test, Tresc, Nr) SELECT 1, printf('%0200d', i), i FROM n");
  // A cache of two pages makes the unit write its changes over the store early.
  db.Exec("PRAGMA cache_size = 2; BEGIN; UPDATE Pytania SET Tresc = Tresc || 'x'");
  // The journal has to be read while the transaction is open, since ROLLBACK plays it back and
  // discards it.
  const QByteArray journal = ReadBytes(path + QStringLiteral("-journal"));
  db.Exec("ROLLBACK");
  return journal;
}

namespace {

int RunCliWith(const QStringList& all, QByteArray* out, QByteArray* err, const QByteArray& input,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORBIK_CLI), all);
  p.write(input);
  // Ends the child's standard input, so a command that reads to the end of its input can go on.
  p.closeWriteChannel();
  p.waitForFinished(120000);
  if (out) *out = p.readAllStandardOutput();
  if (err) *err = p.readAllStandardError();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The program and common folders of the fixture.
QStringList FolderArgs(const ProgramFolderFixture& f) {
  // The fixture's paths end in a slash; chopped(1) passes "/x/program/" as "/x/program".
  return {QStringLiteral("--program"), f.program().chopped(1), QStringLiteral("--common"), f.common().chopped(1)};
}

}  // namespace

QStringList CliArguments(const ProgramFolderFixture& f, const QStringList& args) {
  const QStringList locations{QStringLiteral("--data"), f.data().chopped(1), QStringLiteral("--settings"),
                              f.settings().chopped(1)};
  return FolderArgs(f) + locations + args;
}

int RunCli(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out, QByteArray* err,
           const QByteArray& input) {
  return RunCliWith(CliArguments(f, args), out, err, input);
}

int RunCliFindingLocations(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out, QByteArray* err,
                           const QByteArray& input) {
  // The account's own data folder, should the program fall back to it.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Changes a copy of the environment given to the child, so this process and later runs keep
  // their own XDG_DATA_HOME.
  env.insert(QStringLiteral("XDG_DATA_HOME"), f.root() + QStringLiteral("home"));
  return RunCliWith(FolderArgs(f) + args, out, err, input, env);
}

}  // namespace orbik::test
