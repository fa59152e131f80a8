#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "app/locations.h"
#include "app/settings.h"

namespace orbik::test {

bool RecordingDialogs::Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
                           bool withCancel) {
  messages.push_back({caption, first, second, third, withCancel});
  return withCancel ? answer : true;
}
QString RecordingDialogs::NextInput() { return inputs.isEmpty() ? QString() : inputs.takeFirst(); }
QString RecordingDialogs::Password() { return NextInput(); }
QString RecordingDialogs::InputValue(const QString&, const QString&, int) { return NextInput(); }
QString RecordingDialogs::ChangeValue(const QString&, const QString&, int) { return NextInput(); }
QString RecordingDialogs::PickFromList(const QString&, const QString&, const QStringList&, int) { return NextInput(); }
QString RecordingDialogs::ChangeByChoosing(const QString&, const QString&, const QStringList&, bool, int) {
  return NextInput();
}
bool RecordingDialogs::Repair() {
  const size_t i = static_cast<size_t>(repairs++);
  return i < repairAnswers.size() && repairAnswers[i];
}
QString RecordingDialogs::Last() const {
  if (messages.empty()) return {};
  const Message& m = messages.back();
  return m.first + u'|' + m.second + u'|' + m.third;
}

void ProgramFolderFixture::SetUp() {
  ASSERT_TRUE(root_.isValid());
  const QString from = QStringLiteral(ORBIK_BUILD_PROGRAM_DIR) + u'/';
  for (const QString& d : {program(), program() + QStringLiteral("data/"), settings(), data()}) QDir().mkpath(d);
  for (const char* f : {"config.cfg", "kom.mln", "data/orbik.sqlite", "data/archiwum.sqlite"})
    ASSERT_TRUE(QFile::copy(from + QString::fromLatin1(f), program() + QString::fromLatin1(f))) << f;
  for (const char* f : {"config.cfg", "kom.mln", "data/orbik.sqlite", "data/archiwum.sqlite"})
    QFile::setPermissions(program() + QString::fromLatin1(f), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  SetProgramFolder(program());
  SetSettingsDir(settings());
  SetCommonFolder(common());
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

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

int RunCli(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out, QByteArray* err,
           const QByteArray& input) {
  const QStringList locations{QStringLiteral("--data"), f.data().chopped(1), QStringLiteral("--settings"),
                              f.settings().chopped(1)};
  return RunCliWith(FolderArgs(f) + locations + args, out, err, input);
}

int RunCliFindingLocations(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out, QByteArray* err,
                           const QByteArray& input) {
  // The account's own data folder, should the program fall back to it.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), f.root() + QStringLiteral("home"));
  return RunCliWith(FolderArgs(f) + args, out, err, input, env);
}

}  // namespace orbik::test
