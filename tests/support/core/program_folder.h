#pragma once
// A temporary program folder as the build lays out build/orbik, and the
// reading and writing of whole files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orbik::test {

// A temporary program folder laid out as the build lays out build/orbik
// (template store, config.cfg, kom.mln, the pictures), with settings and
// data folders of its own. It becomes the process's program folder and
// settings directory; the machine's common folder is `common()`, not made.
class ProgramFolderFixture : public ::testing::Test {
 public:
  QString program() const { return root_.path() + QStringLiteral("/program/"); }
  QString settings() const { return root_.path() + QStringLiteral("/settings/"); }
  QString data() const { return root_.path() + QStringLiteral("/data/"); }
  QString common() const { return root_.path() + QStringLiteral("/common/"); }
  QString root() const { return root_.path() + u'/'; }

 protected:
  void SetUp() override;
  QTemporaryDir root_;
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

}  // namespace orbik::test
