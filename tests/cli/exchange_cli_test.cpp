// orbik-cli export-test and import-test, export-results and import-results,
// end to end on a temporary store.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/password.h"
#include "exchange/package.h"
#include "store/tdm.h"
#include "support/core/cli_fixture.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// AddTest builds the store in the data folder, and the tests then run the commands against it. The
// files they exchange go into root(), outside any call of AddTest.
class CliExchange : public ProgramFolderFixture {
 protected:
  // A store with one test, closed again so the CLI has it alone.
  void AddTest(const QString& name, int security = 0, const QString& password = QString()) {
    // Declared before tdm, so that it is destroyed after the object built on it. Both go at the
    // end of AddTest, which closes the store.
    RecordingDialogs d;
    Tdm tdm(d);
    // The template has to be in the folder, and DataDir set, before OpenStore is called.
    Tdm::InstallTemplate(data());
    tdm.DataDir = data();
    ASSERT_TRUE(tdm.OpenStore());
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QStringLiteral("Dzieje")).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).ok());
    TestRow t;
    t.Nazwa = name;
    t.Rodzaj = kind::kSingle;
    t.Autoryzacja = security;
    // An empty password is kept as an empty string and is not turned into a stored form.
    t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
    const qint64 id = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
    // One question with one right answer keeps the package small enough for its exact size to be
    // checked.
    const qint64 q = tdm.questions().InsertQuestion(id, 1, QStringLiteral("Kiedy?"), 1, 1).value;
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, q, true, QStringLiteral("966")).ok());
  }
  // No separator is put between root() and the name. Names are passed without an extension where
  // the command is meant to add it.
  QString File(const QString& name) const { return root() + name; }
};

}  // namespace

TEST_F(CliExchange, ExportThenImportPrintsThePathAndTheNewName) {
  AddTest(QStringLiteral("Chrzest Polski"));
  QByteArray out, err;
  // The target has no extension: the command adds .tst and prints the full path it wrote.
  ASSERT_EQ(RunCli(*this, {"export-test", "Chrzest Polski", File("chrzest")}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, File("chrzest.tst").toUtf8() + '\n');
  const QByteArray package = ReadBytes(File("chrzest.tst"));
  // 1400 bytes, which the comparison below takes in blocks of 280.
  EXPECT_EQ(package.size(), 280 * 5);

  ASSERT_EQ(RunCli(*this, {"import-test", File("chrzest.tst")}, &out, &err), 0) << err.toStdString();
  // The store still holds the original, so the import does not replace it but takes the same name
  // with [1] added.
  EXPECT_EQ(out, QStringLiteral("Chrzest Polski[1]\n").toUtf8());
  // An extension in capitals counts as one: the file is read back below as copy.TST, with nothing
  // added.
  ASSERT_EQ(RunCli(*this, {"export-test", "Chrzest Polski[1]", File("copy.TST")}, &out, &err), 0);
  // The copy differs from the original only in its name and its length byte.
  QByteArray copy = ReadBytes(File("copy.TST"));
  ASSERT_EQ(copy.size(), package.size());
  // Bytes 0 to 559 and 840 to 1399 must be equal. The third block, 560 to 839, is left out because
  // the name stands there, and the copy's is longer by "[1]".
  EXPECT_EQ(copy.left(2 * 280), package.left(2 * 280));
  EXPECT_EQ(copy.mid(3 * 280), package.mid(3 * 280));
}

TEST_F(CliExchange, ImportCountsThePicturesItLeftOutOnStderr) {
  AddTest(QStringLiteral("Rysunki"));
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {"export-test", "Rysunki", File("r")}, &out, &err), 0) << err.toStdString();
  // First the package as exported, which must import without a word on stderr; the notice below
  // then comes from the picture alone.
  ASSERT_EQ(RunCli(*this, {"import-test", File("r.tst")}, &out, &err), 0) << err.toStdString();
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  PackageWriter w;
  // One byte over kMaxPictureBytes, the smallest size that is refused.
  w.AppendPicture(1, QByteArray(kMaxPictureBytes + 1, 'B'));  // over the limit
  // The picture is appended to the exported bytes, so the rest of the package stays as it was.
  WriteBytes(File("r.tst"), ReadBytes(File("r.tst")) + w.bytes());
  // A picture left out does not fail the import: the exit code is 0, the test comes in, and only
  // the notice on stderr tells of it. The name ends in [2] because the original and the [1] from
  // the first import are both there.
  ASSERT_EQ(RunCli(*this, {"import-test", File("r.tst")}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, QStringLiteral("Rysunki[2]\n").toUtf8());
  EXPECT_EQ(err, QStringLiteral("Pominięto rysunków: 1\n").toUtf8());
}

TEST_F(CliExchange, RefusalsAndFailuresExitOneWithTheCommandsMessages) {
  QByteArray out, err;
  // No test has been added yet, and that has a message of its own, other than the one for an
  // unknown name below.
  EXPECT_EQ(RunCli(*this, {"export-test", "X", File("x")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("W programie nie ma wprowadzonych testów.")) << err.toStdString();

  AddTest(QStringLiteral("Zamknięty"), 2, QStringLiteral("tajne"));
  EXPECT_EQ(RunCli(*this, {"export-test", "Inny", File("x")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Nie ma testu o nazwie: Inny"));
  // A wrong password and, two lines down, no input at all are both refused, and neither may leave
  // a file behind.
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x")}, &out, &err, "zle\n"), 1);
  EXPECT_TRUE(err.contains("Niepoprawne hasło"));
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x")}, &out, &err), 1);
  EXPECT_FALSE(QFile::exists(File("x.tst")));
  // From here on the password is right, so the failures come from the target: first a character
  // not allowed in a name, then a folder that does not exist and is not created.
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x|y")}, &out, &err, "tajne\n"), 1);
  EXPECT_TRUE(err.contains("Niepoprawna nazwa W nazwie nie moga znajdować się znaki \"*\", \"?\"")) << err.toStdString();
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("none/x")}, &out, &err, "tajne\n"), 1);
  EXPECT_TRUE(err.contains("Błąd zapisu pliku."));
  // This export has to succeed, because the damaged package below is cut from its file.
  ASSERT_EQ(RunCli(*this, {"export-test", "Zamknięty", File("x")}, &out, &err, "tajne\n"), 0) << err.toStdString();
  // The password is carried in its stored form only.
  EXPECT_FALSE(ReadBytes(File("x.tst")).contains("tajne"));

  EXPECT_EQ(RunCli(*this, {"import-test", File("none.tst")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Brak wskazanego pliku."));
  // 500 bytes are one whole block of 280 and 220 bytes of the next, so the package breaks off
  // inside a block.
  WriteBytes(File("bad.tst"), ReadBytes(File("x.tst")).left(500));
  EXPECT_EQ(RunCli(*this, {"import-test", File("bad.tst")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Plik nie jest poprawnym plikiem testu."));
  EXPECT_TRUE(out.isEmpty());
  // Missing arguments give exit code 2, apart from the 1 of a request that was understood but
  // refused.
  EXPECT_EQ(RunCli(*this, {"import-test"}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {"export-test", "Zamknięty"}, &out, &err), 2);
}

namespace {

// A store with the results of one test: two students and a teacher, then
// closed again so the CLI has it alone.
class CliResultsFile : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    // The first pair holds the column headings and the others the steps: from 0 per cent grade 1,
    // from 50 grade 3, from 90 grade 5. The criterion is inserted before the test that names it.
    ASSERT_TRUE(tdm.dictionaries().InsertCriterion(QStringLiteral("Szkolne"), {{QStringLiteral("Procent"), QStringLiteral("Ocena")},
                                                                               {QStringLiteral("0"), QStringLiteral("1")},
                                                                               {QStringLiteral("50"), QStringLiteral("3")},
                                                                               {QStringLiteral("90"), QStringLiteral("5")}}));
    TestRow t;
    t.Nazwa = QStringLiteral("Ułamki");
    t.Rodzaj = kind::kMultiple;
    t.KryteriumOc = QStringLiteral("Szkolne");
    const qint64 id = tdm.tests().InsertTestByIds(t).value;
    QList<qint64> questions;
    for (int nr = 1; nr <= 4; ++nr) {
      // The value before the last one grows with the question number, so the four questions are
      // not alike and a mix-up among them can show.
      questions << tdm.questions().InsertQuestion(id, 1, QStringLiteral("Pytanie %1").arg(nr), nr, nr).value;
      EXPECT_TRUE(tdm.questions().InsertAnswer(1, questions.back(), true, QStringLiteral("tak")).ok());
    }
    // Returns the new user's identifier. The flag is false for all three, so pani is told apart as
    // a teacher by her class alone.
    const auto user = [&](const char* nick, const char* klasa) {
      return tdm.users().InsertUser(QString::fromUtf8(nick), QStringLiteral("Nowak"), false, QString(), QString::fromUtf8(klasa),
                                    QStringLiteral("Ewa")).value;
    };
    const qint64 users[] = {user("ewa", "2a"), user("iza", "2b"), user("pani", "Nauczyciel")};
    const char* answers[] = {"1011", "0001", "1111", "0110"};
    // Four attempts go round three users by a % 3: ewa, iza, pani, then ewa again. They fall on 10
    // to 13 January 2025, and iza's is the one with the flag false, so both its values pass
    // through the file.
    for (int a = 0; a < 4; ++a) {
      QList<AttemptRow> rows;
      // Each character of the pattern answers one question: "1011" is right on 1, 3 and 4 and
      // wrong on 2.
      for (int q = 0; q < 4; ++q) rows << AttemptRow{questions[q], answers[a][q] == '1', -1};
      // A value of 0 would mean that the attempt was not written.
      EXPECT_NE(tdm.results().WriteAttempt(users[a % 3], 0, a != 1, QDate(2025, 1, 10 + a), rows).value, 0);
    }
  }
  QString File(const QString& name) const { return root() + name; }

  // The list of "Wyniki testu" without the identifiers each store gives.
  QJsonArray Listed(const char* test) {
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, {"results", "test", test}, &out, &err), 0) << err.toStdString();
    QJsonArray rows = QJsonDocument::fromJson(out).array();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
      // toObject gives a copy, so the trimmed row has to be put back into the array through the
      // iterator.
      QJsonObject row = it->toObject();
      row.remove(QStringLiteral("Uzytk"));
      row.remove(QStringLiteral("Nr"));
      *it = row;
    }
    return rows;
  }

  // The store replaced by a fresh one from the template.
  void FreshStore() {
    // The folder is removed whole and made again before the template goes in, so nothing of the
    // old store is left. A failed ASSERT here leaves only this helper, not the test that called
    // it.
    ASSERT_TRUE(QDir(data()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(data()));
    ASSERT_TRUE(Tdm::InstallTemplate(data()));
  }
};

}  // namespace

TEST_F(CliResultsFile, ResultsExportedAndImportedIntoAFreshStoreShowTheSameScoresAndGrades) {
  // Taken while the original store still exists; it is what both imports are measured against.
  const QJsonArray before = Listed("Ułamki");
  ASSERT_EQ(before.size(), 4);
  QByteArray out, err;
  // The three exports come before FreshStore, because afterwards there are no results to export.
  ASSERT_EQ(RunCli(*this, {"export-results", "Ułamki", File("wyniki")}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(out, File("wyniki.wnk").toUtf8() + '\n');
  // ewa has two attempts, and --attempt narrows the file to one of them. The class 2b below holds
  // iza alone, with one attempt.
  ASSERT_EQ(RunCli(*this, {"export-results", "Ułamki", File("ewa.wnk"), "--user", "ewa", "--attempt", "1"}, &out, &err), 0);
  ASSERT_EQ(RunCli(*this, {"export-results", "Ułamki", File("2b.wnk"), "--class", "2b"}, &out, &err), 0);
  FreshStore();

  // The teacher needs an answer, and keeping her the administrator password.
  EXPECT_EQ(RunCli(*this, {"import-results", File("wyniki.wnk")}, &out, &err), 2);
  EXPECT_TRUE(err.contains("Przynajmniej jeden z rozwiązujących jest nauczycielem.")) << err.toStdString();
  EXPECT_EQ(RunCli(*this, {"import-results", File("wyniki.wnk"), "--teachers", "keep"}, &out, &err, "zle\n"), 1);
  EXPECT_TRUE(err.contains("Niepoprawne hasło.")) << err.toStdString();
  // An empty list shows that neither refused import left even the test behind.
  ASSERT_EQ(RunCli(*this, {"tests", "--all"}, &out, &err), 0);
  EXPECT_TRUE(out.isEmpty()) << out.toStdString();
  ASSERT_EQ(RunCli(*this, {"import-results", File("wyniki.wnk"), "--teachers", "keep"}, &out, &err,
                   QByteArray(ORBIK_TEST_ADMIN_PASSWORD) + '\n'),
            0)
      << err.toStdString();
  EXPECT_EQ(out, QByteArray("Ułamki\n"));
  // Listed has dropped the identifiers, so the comparison covers the remaining fields, in the
  // order of the list.
  EXPECT_EQ(Listed("Ułamki"), before);

  // One attempt, then a class: only they arrive, under the same test and users.
  FreshStore();
  // This file holds no teacher, so --teachers may be left out and no password is asked for.
  ASSERT_EQ(RunCli(*this, {"import-results", File("ewa.wnk")}, &out, &err), 0) << err.toStdString();
  ASSERT_EQ(RunCli(*this, {"import-results", File("2b.wnk"), "--teachers", "students"}, &out, &err), 0) << err.toStdString();
  const QJsonArray some = Listed("Ułamki");
  // Both attempts stand under one test: a second file of results joins the test already there,
  // where import-test would add one under a new name.
  ASSERT_EQ(some.size(), 2);
  // Only membership is checked, since the two files need not give the order of the first list.
  EXPECT_TRUE(some.contains(before[0]) && some.contains(before[1])) << QJsonDocument(some).toJson().toStdString();
}

TEST_F(CliResultsFile, RefusalsExitOneWithTheCommandsMessages) {
  QByteArray out, err;
  EXPECT_EQ(RunCli(*this, {"export-results", "Inny", File("x")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Nie ma testu o nazwie: Inny")) << err.toStdString();
  EXPECT_EQ(RunCli(*this, {"export-results", "Ułamki", File("x|y")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Niepoprawna nazwa")) << err.toStdString();
  EXPECT_EQ(RunCli(*this, {"export-results", "Ułamki", File("brak/x")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Błąd zapisu pliku.")) << err.toStdString();
  // A class and a user cannot be chosen together, and below 0 is not accepted as an attempt.
  EXPECT_EQ(RunCli(*this, {"export-results", "Ułamki", File("x"), "--class", "2a", "--user", "ewa"}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {"export-results", "Ułamki", File("x"), "--attempt", "0"}, &out, &err), 2);
  // The file does not exist either, since no export here succeeded, yet the exit code is 2: the
  // options are checked before the file is looked for.
  EXPECT_EQ(RunCli(*this, {"import-results", File("x.wnk"), "--teachers", "all"}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {"import-results", File("none.wnk")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Brak wskazanego pliku.")) << err.toStdString();
  // A full block of 280 bytes, so it is the content and not a short length that is refused.
  WriteBytes(File("bad.wnk"), QByteArray(280, '\x09'));
  EXPECT_EQ(RunCli(*this, {"import-results", File("bad.wnk")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Plik nie jest poprawnym plikiem wyników. Wyniki nie zostały zaimportowane.")) << err.toStdString();
  EXPECT_TRUE(out.isEmpty());

  FreshStore();
  // Ułamki is missing from the fresh store too, but the message is the one for no results at all,
  // so that check comes before the search for the name.
  EXPECT_EQ(RunCli(*this, {"export-results", "Ułamki", File("x")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Nie zarejestrowano jeszcze wyników.")) << err.toStdString();
}
