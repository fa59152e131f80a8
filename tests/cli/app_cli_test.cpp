#include <QJsonDocument>
#include <QJsonObject>

#include "store/tdm.h"
#include "support/core/cli_fixture.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {
class CliApp : public ProgramFolderFixture {};
}  // namespace

TEST_F(CliApp, InitInstallsTheStoreAndInfoCountsEveryTable) {
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {QStringLiteral("init")}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, data().toUtf8() + '\n');
  EXPECT_TRUE(Tdm::IsCompleteStore(data()));
  EXPECT_TRUE(QFile::exists(settings() + QStringLiteral("config.cfg")));

  ASSERT_EQ(RunCli(*this, {QStringLiteral("info")}, &out, &err), 0) << err.toStdString();
  const QJsonObject info = QJsonDocument::fromJson(out).object();
  EXPECT_EQ(info.value(QStringLiteral("data")).toString(), data());
  EXPECT_EQ(info.value(QStringLiteral("settings")).toString(), settings());
  EXPECT_EQ(info.value(QStringLiteral("program")).toString(), program());
  const QJsonObject tables = info.value(QStringLiteral("tables")).toObject();
  EXPECT_EQ(tables.keys(), (QStringList{"Archiwum", "Autor", "Dzial", "Kryterium", "Odpowiedzi", "Pytania", "Reguly",
                                        "Rozw", "Test", "Uzytk", "Wyniki"}));
  for (const QString& t : tables.keys()) EXPECT_EQ(tables.value(t).toInt(-1), 0) << t.toStdString();
}

TEST_F(CliApp, ADamagedStoreFailsWithAMessageAndUsageErrorsExitTwo) {
  QByteArray out, err;
  EXPECT_EQ(RunCli(*this, {QStringLiteral("no-such-command")}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {QStringLiteral("info"), QStringLiteral("extra")}, &out, &err), 2);
  EXPECT_TRUE(err.contains("usage:"));
  WriteBytes(data() + kStoreFile, QByteArray(2048, 'z'));
  EXPECT_EQ(RunCli(*this, {QStringLiteral("info")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("uszkodzona")) << err.toStdString();
}
