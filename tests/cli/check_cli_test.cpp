// orbik-cli check over a store written behind the program's back in plain SQL.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Damages the table Podejscia in several ways and checks that orbik-cli check reports the
// differences, rebuilds the table and then finds it sound. Fill writes two identical attempts
// whose sums are known, so the stored and fresh values can be worked out by hand. Each case goes
// through Damage, then Check for the report, then Check again for the repaired state. The cases
// share one store and run in order, so a change made to the results by one is still there for the
// next.
class CliCheck : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    TestRow t;
    t.Nazwa = QStringLiteral("Ułamki");
    t.Rodzaj = kind::kSingle;
    ASSERT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    ASSERT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).ok());
    test = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
    // The weights are 1 and 3. With only q1 answered correctly an attempt earns 1 of 4, which is
    // the 25 percent expected as the stored value below.
    const qint64 q1 = tdm.questions().InsertQuestion(test, 1, QStringLiteral("a"), 1, 1).value;
    const qint64 q2 = tdm.questions().InsertQuestion(test, 1, QStringLiteral("b"), 3, 2).value;
    ala = tdm.users().InsertUser(QStringLiteral("ala"), QStringLiteral("Kot"), false, QString(), QStringLiteral("1a"),
                                              QStringLiteral("Ala")).value;
    for (int i = 0; i < 2; ++i)
      ASSERT_NE(tdm.results().WriteAttempt(ala, 0, true, QDate(2024, 3, 4), {{q1, true}, {q2, false}}).value, 0);
  }
  // Set by Fill and compared with the identifiers in each reported difference.
  qint64 ala = 0, test = 0;
  // Runs check; its JSON.
  QJsonObject Check(int expected) {
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, {QStringLiteral("check")}, &out, &err), expected) << err.toStdString();
    return QJsonDocument::fromJson(out).object();
  }
  // One string may hold several statements separated by semicolons, as two of the cases do.
  void Damage(const char* sql) {
    WithStore([&](Tdm& tdm) { ASSERT_TRUE(tdm.db().Exec(sql)) << tdm.db().Error().toStdString(); });
  }
};

TEST_F(CliCheck, ReportsEveryDifferenceOfTheAttemptsTableMakesItAgainAndExitsOne) {
  struct Case {
    const char* damage;
    const char* atOpening;
    bool rebuilt;
    QStringList differences;  // "Nr field stored fresh", T the test's identifier
  };
  // In the second case q2 of attempt 1 becomes correct while the trigger is gone: the stored sum
  // stays 10000 and 25 percent, the fresh one is 1 + 3 = 4 of 4, so 40000 and 100. In the third,
  // the deleted row has neither a field nor a stored value, hence the two dashes.
  const Case cases[] = {
      {"SELECT 1", "sound", false, {}},
      // A write while a trigger was gone: the opening finds the trigger
      // missing, compares, and sums the attempts up again.
      {"DROP TRIGGER Podejscia_Wyniki_Update; UPDATE Wyniki SET Odpowiedz = 1 WHERE Nr = 1",
       "trigger changed", true, {"1 WagaOk 10000 40000", "1 Procent 25 100"}},
      // The table itself written with every trigger in place.
      {"UPDATE Podejscia SET Data = '2024-03-01' WHERE Nr = 2; DELETE FROM Podejscia WHERE Nr = 1",
       "sound", true, {"1 - - (1, 1, T)", "2 Data 2024-03-01 2024-03-04"}},
      // An older store: made again, which is no difference.
      {"DROP TABLE Podejscia", "missing", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Damage(c.damage);
    // A table that was missing is rebuilt but gives no differences, so the status is 0 there.
    const QJsonObject report = Check(c.differences.isEmpty() ? 0 : 1);
    EXPECT_EQ(report.value(QStringLiteral("quick_check")).toArray(), QJsonArray{QStringLiteral("ok")});
    const QJsonObject table = report.value(QStringLiteral("Podejscia")).toObject();
    EXPECT_EQ(table.value(QStringLiteral("at_opening")).toString(), QString::fromUtf8(c.atOpening));
    EXPECT_EQ(table.value(QStringLiteral("rebuilt")).toBool(), c.rebuilt);
    QStringList differences;
    for (const QJsonValue& v : table.value(QStringLiteral("differences")).toArray()) {
      const QJsonObject d = v.toObject();
      // A JSON null becomes "-". A key that is absent is undefined, not null, and would give an
      // empty text, so the comparison fails if a key is left out.
      const auto text = [&](const char* key) {
        return d.value(QString::fromUtf8(key)).isNull() ? QStringLiteral("-") : d.value(QString::fromUtf8(key)).toVariant().toString();
      };
      EXPECT_EQ(d.value(QStringLiteral("Uzytk")).toInteger(), ala);
      EXPECT_EQ(d.value(QStringLiteral("Test")).toInteger(), test);
      // The test's identifier is not known when the cases are written, so the closing ", 7)" of a
      // row key, for a test numbered 7, becomes ", T)".
      differences << QStringList{text("Nr"), text("field"), text("stored"), text("fresh")}.join(u' ').replace(
          QStringLiteral(", %1)").arg(test), QStringLiteral(", T)"));
    }
    EXPECT_EQ(differences, c.differences);
    EXPECT_EQ(report.value(QStringLiteral("sound")).toBool(), c.differences.isEmpty());
    // Whole again: the next check finds nothing.
    const QJsonObject again = Check(0).value(QStringLiteral("Podejscia")).toObject();
    EXPECT_EQ(again.value(QStringLiteral("at_opening")).toString(), QStringLiteral("sound"));
    EXPECT_FALSE(again.value(QStringLiteral("rebuilt")).toBool());
    EXPECT_TRUE(again.value(QStringLiteral("differences")).toArray().isEmpty());
  }
}

}  // namespace
