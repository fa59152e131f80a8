#include "support/core/cli_fixture.h"

#include <QProcess>

namespace orbik::test {

namespace {

int RunCliWith(const QStringList& all, QByteArray* out, QByteArray* err, const QByteArray& input,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORBIK_CLI), all);
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(120000);
  if (out) *out = p.readAllStandardOutput();
  if (err) *err = p.readAllStandardError();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The program and common folders of the fixture.
QStringList FolderArgs(const ProgramFolderFixture& f) {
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
  env.insert(QStringLiteral("XDG_DATA_HOME"), f.root() + QStringLiteral("home"));
  return RunCliWith(FolderArgs(f) + args, out, err, input, env);
}

}  // namespace orbik::test
