/*
 * Runs the command-line program as a child process against a fixture's temporary folders and hands
 * back its exit code and output. The public runners differ in whether they name the data and
 * settings folders or leave the program to find them; both end in RunCliWith, which starts the
 * process, feeds its input and collects the results. The Fill at the end seeds a small store with
 * one test and three attempts, and the store must be closed before the program is run on it.
 */
#include "support/core/cli_fixture.h"

#include <QDate>
#include <QProcess>

namespace orbik::test {

namespace {

// Blocks until the program ends, waiting at most two minutes. `out` and `err` may be null when the
// caller doesn't need them. A crash gives -1, so it can't be mistaken for an ordinary exit code.
int RunCliWith(const QStringList& all, QByteArray* out, QByteArray* err, const QByteArray& input,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORBIK_CLI), all);
  p.write(input);
  // Signals the end of the input, even when it is empty. Without this a program reading standard
  // input to its end would wait forever.
  p.closeWriteChannel();
  p.waitForFinished(120000);
  if (out) *out = p.readAllStandardOutput();
  if (err) *err = p.readAllStandardError();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The program and common folders of the fixture.
QStringList FolderArgs(const ProgramFolderFixture& f) {
  // Each path is passed without its last character, so none of them may be empty.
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

// Leaves out --data and --settings, so the program has to work out both places from the program
// and common folders.
int RunCliFindingLocations(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out, QByteArray* err,
                           const QByteArray& input) {
  // The account's own data folder, should the program fall back to it.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Changes only the child's copy of the environment and keeps a fallback inside the fixture's
  // temporary root.
  env.insert(QStringLiteral("XDG_DATA_HOME"), f.root() + QStringLiteral("home"));
  return RunCliWith(FolderArgs(f) + args, out, err, input, env);
}

void DodawanieCliStoreFixture::Fill(Tdm& tdm) {
  ASSERT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
  ASSERT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).ok());
  TestRow t;
  t.Nazwa = QStringLiteral("Dodawanie");
  t.Rodzaj = kind::kSingle;
  const qint64 test = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
  const qint64 q1 = tdm.questions().InsertQuestion(test, 1, QStringLiteral("P1"), 1, 1).value;
  // Weight 3 against P1's 1 makes the attempts differ by points: ola gets 1 of 4, then 4 of 4, and
  // jan 3 of 4.
  const qint64 q2 = tdm.questions().InsertQuestion(test, 1, QStringLiteral("P2"), 3, 2).value;
  const qint64 ola = tdm.users().InsertUser(QStringLiteral("ola"), QStringLiteral("Lis"), false, QString(), QStringLiteral("1a"), QStringLiteral("Ola")).value;
  const qint64 jan = tdm.users().InsertUser(QStringLiteral("jan"), QStringLiteral("Bąk"), false, QString(), QStringLiteral("1a"), QStringLiteral("Jan")).value;
  ASSERT_TRUE(tdm.results().WriteAttempt(ola, 0, true, QDate(2024, 3, 4), {{q1, true}, {q2, false}}).ok());
  ASSERT_TRUE(tdm.results().WriteAttempt(ola, 300, true, QDate(2024, 3, 6), {{q1, true}, {q2, true}}).ok());
  ASSERT_TRUE(tdm.results().WriteAttempt(jan, 0, false, QDate(2024, 3, 6), {{q1, false}, {q2, true}}).ok());
}

}  // namespace orbik::test
