// orbik-cli results and delete-results end to end: the three lists as JSON
// with raw numbers and ISO dates, and deletions only with --yes and the
// administrator's or a teacher's password.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/password.h"
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Runs the tool against a prepared store and checks its exit code, its JSON and its messages. Fill
// extends the base fixture's data with a teacher, Rows reads a list that must succeed, Field picks
// one column from it, and Run gives just the exit code for calls that may fail. The listing test
// only reads. The deleting test is one sequence on one store, with each count resting on the
// deletions before it, so its steps can't be reordered.
const QByteArray kAdmin = QByteArrayLiteral(ORBIK_TEST_ADMIN_PASSWORD);

class ResultsCli : public DodawanieCliStoreFixture {
 protected:
  // Beside the two students, pani teaches.
  void Fill(Tdm& tdm) override {
    DodawanieCliStoreFixture::Fill(tdm);
    // A failed ASSERT in the base Fill leaves only that function, so this stops the teacher from
    // being added to a half-filled store.
    if (HasFatalFailure()) return;
    // The password is kept in its stored form, while the deleting test types the plain "uczy" for
    // --teacher pani.
    ASSERT_TRUE(tdm.users().InsertUser(QStringLiteral("pani"), QStringLiteral("Sowa"), true, MakeStoredForm(QStringLiteral("uczy")),
                                       kTeacherClass, QStringLiteral("Ewa")).ok());
  }
  // For calls that must succeed. After a failure the test goes on, and output that isn't JSON
  // comes back as an empty array.
  QJsonArray Rows(const QStringList& args) {
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, args, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();  // a list says nothing beside it
    return QJsonDocument::fromJson(out).array();
  }
  // A missing or non-numeric value reads as 0, so a misspelt column shows up as zeros in the
  // comparison.
  static QList<double> Field(const QJsonArray& rows, const char* name) {
    QList<double> out;
    for (const QJsonValue& r : rows) out << r.toObject()[QString::fromUtf8(name)].toDouble();
    return out;
  }
  int Run(const QStringList& args, const QByteArray& input, QByteArray* err = nullptr) {
    QByteArray out;
    return RunCli(*this, args, &out, err, input);
  }
};

}  // namespace

TEST_F(ResultsCli, ResultsListsEachViewWithRawNumbersAndIsoDates) {
  const QJsonArray test = Rows({"results", "test", "Dodawanie", "--sort", "result"});
  ASSERT_EQ(test.size(), 3);
  QJsonObject best = test[0].toObject();
  // The id is only known to be positive. Taking it out first lets the rest be compared whole, so
  // an extra or missing column fails too.
  EXPECT_GT(best.take(QStringLiteral("Uzytk")).toInteger(), 0);
  EXPECT_EQ(best, (QJsonObject{{"Lp.", 1}, {"Użytkownik", "Lis Ola (ola)"}, {"Klasa", "1a"}, {"Wynik", 100},
                               {"Data", "2024-03-06"}, {"Oc.", "1"}, {"T/R", "T"}, {"Nr", 300}}));
  EXPECT_EQ(Field(test, "Wynik"), (QList<double>{100, 75, 25}));
  // The dates default to the test's own; a given day is whole.
  EXPECT_EQ(Field(Rows({"results", "test", "Dodawanie", "--from", "2024-03-06", "--to", "2024-03-06"}), "Nr"),
            (QList<double>{300, 301}));
  EXPECT_TRUE(Rows({"results", "test", "Dodawanie", "--class", "2b"}).isEmpty());

  // The class: jan's attempt drawn by the rules counts only with --rules.
  const QJsonArray klasa = Rows({"results", "class", "1a"});
  ASSERT_EQ(klasa.size(), 1);
  // Ola's two attempts alone give (100 + 25) / 2 = 62.5; jan's 75 would have made the count 3.
  EXPECT_EQ(klasa[0].toObject(), (QJsonObject{{"Lp.", 1}, {"Test", "Dodawanie"}, {"Ilość", 2}, {"Max wyn", 100},
                                              {"Śr wyn", 62.5}, {"Min wyn", 25}}));
  // First attempts only: ola's 25 stays, her later 100 drops out, and jan's 75 comes in through
  // --rules.
  const QJsonObject first = Rows({"results", "class", "1a", "--rules", "--repeat", "first"})[0].toObject();
  EXPECT_EQ(first["Ilość"].toInt(), 2);
  EXPECT_EQ(first["Min wyn"].toDouble(), 25);
  EXPECT_EQ(first["Max wyn"].toDouble(), 75);

  const QJsonArray user = Rows({"results", "user", "ola", "--sort", "result"});
  EXPECT_EQ(Field(user, "Wynik"), (QList<double>{100, 25}));
  EXPECT_EQ(user[1].toObject()["Test"].toString(), QStringLiteral("Dodawanie"));
  EXPECT_EQ(user[1].toObject()["Data"].toString(), QStringLiteral("2024-03-04"));

  QByteArray err;
  // Malformed calls end with 2: a date that isn't ISO, an unknown sort key, repeat mode or view,
  // and a missing class name. Well-formed calls naming something absent end with 1.
  for (const QStringList& bad : {QStringList{"results", "test", "Dodawanie", "--from", "4.03.2024"},
                                 QStringList{"results", "test", "Dodawanie", "--sort", "wynik"},
                                 QStringList{"results", "class", "1a", "--repeat", "often"},
                                 QStringList{"results", "pupil", "ola"}, QStringList{"results", "class"}})
    EXPECT_EQ(Run(bad, {}, &err), 2) << bad.join(u' ').toStdString();
  EXPECT_EQ(Run({"results", "test", "Brak"}, {}, &err), 1);
  EXPECT_EQ(QString::fromUtf8(err).trimmed(), QStringLiteral("Nie ma testu o nazwie: Brak"));
  EXPECT_EQ(Run({"results", "user", "nikt"}, {}, &err), 1);
}

TEST_F(ResultsCli, DeleteResultsTakesTheWindowsScopesOnlyWithYesAndAPassword) {
  // Lists again through the tool at each call, so it counts what the store holds at that moment.
  const auto attempts = [this] { return Rows({"results", "test", "Dodawanie"}).size(); };
  QByteArray err;
  // Without --yes, or with a wrong password, or an attempt not listed: nothing goes.
  EXPECT_EQ(Run({"delete-results", "user", "ola"}, kAdmin + '\n', &err), 1);
  EXPECT_TRUE(err.contains("Usuwane wyniki są tracone bezpowrotnie.")) << err.toStdString();
  EXPECT_EQ(Run({"delete-results", "user", "ola", "--yes"}, "zle\n", &err), 1);
  EXPECT_EQ(Run({"delete-results", "user", "ola", "--yes", "--teacher", "ola"}, "\n", &err), 1);
  // Attempt 300 is ola's, so the nick and the number must match together.
  EXPECT_EQ(Run({"delete-results", "test", "Dodawanie", "--attempt", "jan", "300", "--yes"}, kAdmin + '\n', &err), 1);
  EXPECT_EQ(attempts(), 3);

  QByteArray out;
  // Leaves ola's 25 and jan's 75, which the next two deletions take one by one.
  ASSERT_EQ(RunCli(*this, {"delete-results", "test", "Dodawanie", "--attempt", "ola", "300", "--yes"}, &out, &err, kAdmin + '\n'), 0)
      << err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(out).object(), (QJsonObject{{"deleted", 1}}));
  EXPECT_EQ(attempts(), 2);
  // The class at one test: without --rules jan's drawn attempt stays.
  EXPECT_EQ(Run({"delete-results", "class", "1a", "--test", "Dodawanie", "--yes", "--teacher", "pani"}, "uczy\n", &err), 0)
      << err.toStdString();
  EXPECT_EQ(attempts(), 1);
  // The user scope takes jan's drawn attempt without --rules, unlike the class scope above.
  EXPECT_EQ(Run({"delete-results", "user", "jan", "--yes"}, kAdmin + '\n', &err), 0) << err.toStdString();
  EXPECT_EQ(attempts(), 0);
}
