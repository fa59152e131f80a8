// orbik-cli export-test and import-test, end to end on a temporary store.
#include <gtest/gtest.h>

#include "base/password.h"
#include "exchange/package.h"
#include "store/tdm.h"
#include "support/core/cli_fixture.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class CliExchange : public ProgramFolderFixture {
 protected:
  // A store with one test, closed again so the CLI has it alone.
  void AddTest(const QString& name, int security = 0, const QString& password = QString()) {
    RecordingDialogs d;
    Tdm tdm(d);
    Tdm::InstallTemplate(data());
    tdm.DataDir = data();
    ASSERT_TRUE(tdm.OpenStore());
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QStringLiteral("Dzieje")).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).ok());
    TestRow t;
    t.Nazwa = name;
    t.Rodzaj = kind::kSingle;
    t.Autoryzacja = security;
    t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
    const qint64 id = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
    const qint64 q = tdm.questions().InsertQuestion(id, 1, QStringLiteral("Kiedy?"), 1, 1).value;
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, q, true, QStringLiteral("966")).ok());
  }
  QString File(const QString& name) const { return root() + name; }
};

}  // namespace

TEST_F(CliExchange, ExportThenImportPrintsThePathAndTheNewName) {
  AddTest(QStringLiteral("Chrzest Polski"));
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {"export-test", "Chrzest Polski", File("chrzest")}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, File("chrzest.tst").toUtf8() + '\n');
  const QByteArray package = ReadBytes(File("chrzest.tst"));
  EXPECT_EQ(package.size(), 280 * 5);

  ASSERT_EQ(RunCli(*this, {"import-test", File("chrzest.tst")}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, QStringLiteral("Chrzest Polski[1]\n").toUtf8());
  ASSERT_EQ(RunCli(*this, {"export-test", "Chrzest Polski[1]", File("copy.TST")}, &out, &err), 0);
  // The copy differs from the original only in its name and its length byte.
  QByteArray copy = ReadBytes(File("copy.TST"));
  ASSERT_EQ(copy.size(), package.size());
  EXPECT_EQ(copy.left(2 * 280), package.left(2 * 280));
  EXPECT_EQ(copy.mid(3 * 280), package.mid(3 * 280));
}

TEST_F(CliExchange, ImportCountsThePicturesItLeftOutOnStderr) {
  AddTest(QStringLiteral("Rysunki"));
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {"export-test", "Rysunki", File("r")}, &out, &err), 0) << err.toStdString();
  ASSERT_EQ(RunCli(*this, {"import-test", File("r.tst")}, &out, &err), 0) << err.toStdString();
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  PackageWriter w;
  w.AppendPicture(1, QByteArray(kMaxPictureBytes + 1, 'B'));  // over the limit
  WriteBytes(File("r.tst"), ReadBytes(File("r.tst")) + w.bytes());
  ASSERT_EQ(RunCli(*this, {"import-test", File("r.tst")}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, QStringLiteral("Rysunki[2]\n").toUtf8());
  EXPECT_EQ(err, QStringLiteral("Pominięto rysunków: 1\n").toUtf8());
}

TEST_F(CliExchange, RefusalsAndFailuresExitOneWithTheCommandsMessages) {
  QByteArray out, err;
  EXPECT_EQ(RunCli(*this, {"export-test", "X", File("x")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("W programie nie ma wprowadzonych testów.")) << err.toStdString();

  AddTest(QStringLiteral("Zamknięty"), 2, QStringLiteral("tajne"));
  EXPECT_EQ(RunCli(*this, {"export-test", "Inny", File("x")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Nie ma testu o nazwie: Inny"));
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x")}, &out, &err, "zle\n"), 1);
  EXPECT_TRUE(err.contains("Niepoprawne hasło"));
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x")}, &out, &err), 1);
  EXPECT_FALSE(QFile::exists(File("x.tst")));
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x|y")}, &out, &err, "tajne\n"), 1);
  EXPECT_TRUE(err.contains("Niepoprawna nazwa W nazwie nie moga znajdować się znaki \"*\", \"?\"")) << err.toStdString();
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("none/x")}, &out, &err, "tajne\n"), 1);
  EXPECT_TRUE(err.contains("Błąd zapisu pliku."));
  ASSERT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x")}, &out, &err, "tajne\n"), 0) << err.toStdString();
  // The password is carried in its stored form only.
  EXPECT_FALSE(ReadBytes(File("x.tst")).contains("tajne"));

  EXPECT_EQ(RunCli(*this, {"import-test", File("none.tst")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Brak wskazanego pliku."));
  WriteBytes(File("bad.tst"), ReadBytes(File("x.tst")).left(500));
  EXPECT_EQ(RunCli(*this, {"import-test", File("bad.tst")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Plik nie jest poprawnym plikiem testu."));
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(RunCli(*this, {"import-test"}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty"}, &out, &err), 2);
}
