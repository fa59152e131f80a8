/*
 * Builds a throwaway copy of the built program's folder for each test and points the process's
 * folder settings at it. The copies are made before the global folders are switched, and a failed
 * assertion stops the setup at that point. The byte helpers read and replace whole files.
 */
#include "support/core/program_folder.h"

#include <QDir>
#include <QFile>

#include "base/locations.h"
#include "base/settings.h"

namespace orbik::test {

void ProgramFolderFixture::SetUp() {
  ASSERT_TRUE(root_.isValid());
  const QString from = QStringLiteral(ORBIK_BUILD_PROGRAM_DIR) + u'/';
  for (const QString& d : {program(), program() + QStringLiteral("data/"), program() + QStringLiteral("images/"),
                           settings(), data()})
    QDir().mkpath(d);
  for (const char* f : {"config.cfg", "kom.mln", "data/orbik.sqlite", "data/archiwum.sqlite"})
    ASSERT_TRUE(QFile::copy(from + QString::fromLatin1(f), program() + QString::fromLatin1(f))) << f;
  // QFile::copy carries the source's permissions over, so a read-only build file would otherwise
  // give a copy that tests can't write to.
  for (const char* f : {"config.cfg", "kom.mln", "data/orbik.sqlite", "data/archiwum.sqlite"})
    QFile::setPermissions(program() + QString::fromLatin1(f), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  for (const QString& f : QDir(from + QStringLiteral("images")).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(from + QStringLiteral("images/") + f, program() + QStringLiteral("images/") + f)) << f.toStdString();
  // These settings belong to the whole process, so each setup replaces those of the test before.
  SetProgramFolder(program());
  SetSettingsDir(settings());
  SetCommonFolder(common());
}

// A file that can't be opened reads the same as an empty one.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace orbik::test
