#include "support/core/cli_fixture.h"

#include <QProcess>

namespace orbik::test {

QStringList CliArguments(const ProgramFolderFixture& f, const QStringList& args) {
  return QStringList{QStringLiteral("--program"), f.program().chopped(1), QStringLiteral("--data"), f.data().chopped(1),
                     QStringLiteral("--settings"), f.settings().chopped(1)} +
         args;
}

int RunCli(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out, QByteArray* err,
           const QByteArray& input) {
  QProcess p;
  p.start(QStringLiteral(ORBIK_CLI), CliArguments(f, args));
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(120000);
  if (out) *out = p.readAllStandardOutput();
  if (err) *err = p.readAllStandardError();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace orbik::test
