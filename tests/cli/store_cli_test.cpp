// orbik-cli over a filled store: tests, show-test, users, grade, attempt-score.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/password.h"
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Checks the commands that read the store, comparing plain lists byte for byte and the rest as
// parsed JSON. Fill builds four tests, two users and two attempts, with values picked so that
// ordering, filtering, grading and rounding each have a case that would show a mistake. Run checks
// the exit code, returns the output and leaves the messages of the latest call in err, so err has
// to be read before the next Run. The stored password and the picture are kept in fields because
// the tests look for them in the output.
class CliStore : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Łuczak"), QStringLiteral("Ewa"), QStringLiteral("e@x.pl")).ok());
    // Each pair is a threshold in percent and the grade given from there on: 50 up to just under
    // 70 is a 3, and 70 is a 4.
    ASSERT_TRUE(tdm.dictionaries().InsertCriterion(QStringLiteral("Szkolne"),
                                    {{"", ""}, {"0", "1"}, {"30", "2"}, {"50", "3"}, {"70", "4"}, {"90", "5"}}));
    // One stored form serves the protected test and both users, so a single search of the output
    // finds a leak from either.
    stored = MakeStoredForm(QStringLiteral("tajne"));
    // Only a protected test gets the stored password and the authorization value 2; all four share
    // the grading scale.
    const auto add = [&](const char* name, int kind, bool password) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind;
      t.KryteriumOc = QStringLiteral("Szkolne");
      t.Autoryzacja = password ? 2 : 0;
      t.Haslo = password ? stored : QString();
      return tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Łuczak Ewa")).value;
    };
    const qint64 zebra = add("Zebra", kind::kSingle, true);
    const qint64 cma = add("ćma", kind::kBoardGame, false);
    const qint64 cross = add("Krzyżówka", kind::kCrossword, false);
    // Gets no questions, which keeps it out of the list unless --all is given.
    add("Pusty", kind::kSingle, false);
    // Questions stored out of order: show-test lists them by number.
    const qint64 q2 = tdm.questions().InsertQuestion(zebra, 1, QStringLiteral("Drugie"), 0.3, 2).value;
    const qint64 q1 = tdm.questions().InsertQuestion(zebra, 1, QStringLiteral("Pierwsze"), 0.1, 1).value;
    const qint64 q3 = tdm.questions().InsertQuestion(zebra, 2, QStringLiteral("Trzecie"), 0.2, 3).value;
    // Answer 1 is the correct one in each of Zebra's questions.
    for (qint64 q : {q1, q2, q3}) {
      EXPECT_TRUE(tdm.questions().InsertAnswer(1, q, true, QStringLiteral("tak")).ok());
      EXPECT_TRUE(tdm.questions().InsertAnswer(2, q, false, QStringLiteral("nie")).ok());
    }
    // Needn't be a real image, as only its size and hash are compared.
    picture = QByteArray("BM picture bytes");
    // Only question 2 has a picture, so the other questions show the null case.
    EXPECT_TRUE(tdm.questions().SetPicture(q2, picture).ok());
    EXPECT_TRUE(tdm.questions().InsertRule(zebra, 2, 1).ok());
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, tdm.questions().InsertQuestion(cma, 1, QStringLiteral("c"), 1, 1).value, true, QStringLiteral("x")).ok());
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, tdm.questions().InsertQuestion(cross, 1, QStringLiteral("zwierzę"), 202, 1).value, true, QStringLiteral("KOT")).ok());
    EXPECT_TRUE(tdm.questions().InsertKeywordCell(cross, 1, QStringLiteral("B2")).ok());
    const qint64 ala = tdm.users().InsertUser(QStringLiteral("ala"), QStringLiteral("Kot"), false, stored, QStringLiteral("2b"),
                                      QStringLiteral("Alicja")).value;
    // Inserted as a teacher with no class, yet the users list must show the class "Nauczyciel".
    EXPECT_TRUE(tdm.users().InsertUser(QStringLiteral("ćwir"), QStringLiteral("Ptak"), true, stored, QString(), QStringLiteral("Jan")).ok());
    // Correct on 0.3 of 0.1 + 0.2 + 0.3: exactly 50 percent.
    ASSERT_EQ(tdm.results().WriteAttempt(ala, 0, true, QDate::currentDate(), {{q1, false}, {q3, false}, {q2, true}}).value, 1);
    // The crossword attempt carries its score of 75 directly. It is ala's second, and
    // attempt-score asks for it as number 2.
    EXPECT_TRUE(tdm.results().WriteAttempt(ala, 2, true, QDate::currentDate(), {{cross, true, 75}}).ok());
  }
  // Empties err first, so a message from an earlier call can't satisfy a later check. The expected
  // exit code is 0 unless given.
  QByteArray Run(const QStringList& args, int expected = 0, const QByteArray& input = {}) {
    QByteArray out;
    err.clear();
    EXPECT_EQ(RunCli(*this, args, &out, &err, input), expected) << err.toStdString();
    return out;
  }
  QString stored;
  QByteArray picture, err;
};

TEST_F(CliStore, TestsListsNamesInPolishOrderWithTheKindFilters) {
  // Plain byte order would put ćma last, after the capital letters; in Polish order ć comes before
  // k and case doesn't decide.
  EXPECT_EQ(Run({"tests"}), QStringLiteral("ćma\nKrzyżówka\nZebra\n").toUtf8());
  EXPECT_EQ(Run({"tests", "--all"}), QStringLiteral("ćma\nKrzyżówka\nPusty\nZebra\n").toUtf8());
  // Kind 64 takes the board game together with Zebra, a kSingle test, but not the crossword, and
  // still leaves out the empty test.
  EXPECT_EQ(Run({"tests", "--kind", "64"}), QStringLiteral("ćma\nZebra\n").toUtf8());
  EXPECT_EQ(Run({"tests", "--kind", "4"}), QStringLiteral("Krzyżówka\n").toUtf8());
  // Kind 1 leaves out the board game, and --all brings Pusty back: the two options work together.
  EXPECT_EQ(Run({"tests", "--kind", "1", "--all"}), QStringLiteral("Pusty\nZebra\n").toUtf8());
  Run({"tests", "--kind", "x"}, 2);
  Run({"tests", "--kind"}, 2);
}

TEST_F(CliStore, ShowTestGivesTheWholeTestButNeverItsStoredPassword) {
  // Which answers are correct is shown only with the test's password.
  for (const QByteArray& wrong : {QByteArray(), QByteArray("\n"), QByteArray("zle\n")}) {
    EXPECT_TRUE(Run({"show-test", "Zebra"}, 1, wrong).isEmpty());
    EXPECT_TRUE(err.contains("Niepoprawne hasło")) << err.toStdString();
  }
  const QByteArray out = Run({"show-test", "Zebra"}, 0, "tajne\n");
  EXPECT_FALSE(out.contains(stored.toUtf8()));
  const QJsonObject t = QJsonDocument::fromJson(out).object();
  EXPECT_EQ(t.value("Nazwa").toString(), QStringLiteral("Zebra"));
  EXPECT_EQ(t.value("Dzial").toString(), QStringLiteral("Historia"));
  EXPECT_EQ(t.value("Autor").toObject().value("Nazwisko").toString(), QStringLiteral("Łuczak"));
  // Haslo only says whether a password is set: true here, false for the crossword below.
  EXPECT_EQ(t.value("Haslo"), QJsonValue(true));
  EXPECT_EQ(t.value("KryteriumOc").toString(), QStringLiteral("Szkolne"));
  const QJsonArray questions = t.value("Pytania").toArray();
  ASSERT_EQ(questions.size(), 3);
  QStringList texts;
  for (const QJsonValue& q : questions) texts << q.toObject().value("Tresc").toString();
  // Stored as 2, 1, 3 but shown by number.
  EXPECT_EQ(texts, (QStringList{"Pierwsze", "Drugie", "Trzecie"}));
  EXPECT_TRUE(questions[0].toObject().value("Rys").isNull());
  // The picture is described by its length and SHA-256, enough to check its content without
  // printing the bytes.
  const QJsonObject rys = questions[1].toObject().value("Rys").toObject();
  EXPECT_EQ(rys.value("bytes").toInt(), picture.size());
  EXPECT_EQ(rys.value("sha256").toString(),
            QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex()));
  const QJsonArray answers = questions[0].toObject().value("Odpowiedzi").toArray();
  ASSERT_EQ(answers.size(), 2);
  EXPECT_EQ(answers[0].toObject().value("Poprawna"), QJsonValue(true));
  // The rule stored as two questions from level 1.
  EXPECT_EQ(t.value("Reguly").toArray().first().toObject().value("Ilosc").toInt(), 2);

  // A test without a password is shown with no input.
  const QJsonObject k = QJsonDocument::fromJson(Run({"show-test", "Krzyżówka"})).object();
  EXPECT_EQ(k.value("Haslo"), QJsonValue(false));
  EXPECT_EQ(k.value("Rozw").toArray().first().toObject().value("Pozycja").toString(), QStringLiteral("B2"));

  Run({"show-test", "Brak"}, 1);
  EXPECT_TRUE(err.contains("Brak")) << err.toStdString();
  Run({"show-test"}, 2);
}

TEST_F(CliStore, UsersAreListedWithoutPasswords) {
  const QByteArray out = Run({"users"});
  EXPECT_FALSE(out.contains(stored.toUtf8()));
  // Even the field's name must be absent, where show-test keeps it as a flag.
  EXPECT_FALSE(out.contains("Haslo"));
  const QJsonArray users = QJsonDocument::fromJson(out).array();
  ASSERT_EQ(users.size(), 2);
  EXPECT_EQ(users[0].toObject().value("Nick").toString(), QStringLiteral("ala"));
  EXPECT_EQ(users[1].toObject().value("Klasa").toString(), QStringLiteral("Nauczyciel"));
}

TEST_F(CliStore, GradeAndAttemptScore) {
  // Just under a threshold the lower grade holds; exactly on it the higher one is given.
  EXPECT_EQ(Run({"grade", "Zebra", "69.99"}), "3\n");
  EXPECT_EQ(Run({"grade", "Zebra", "70"}), "4\n");
  // A decimal comma is accepted as well as a point.
  EXPECT_EQ(Run({"grade", "Zebra", "0,5"}), "1\n");
  Run({"grade", "Brak", "50"}, 1);
  EXPECT_FALSE(err.isEmpty());
  Run({"grade", "Zebra", "dużo"}, 2);

  QJsonObject s = QJsonDocument::fromJson(Run({"attempt-score", "ala", "1"})).object();
  EXPECT_EQ(s.value("Nr").toInt(), 1);
  // 0.3 / 0.6 = 50 percent, right on the threshold for a 3. These weights have no exact binary
  // form, so a sum left slightly low would drop the grade to 2.
  EXPECT_EQ(s.value("Procent").toDouble(), 50.0);
  EXPECT_EQ(s.value("Ocena").toString(), QStringLiteral("3"));
  s = QJsonDocument::fromJson(Run({"attempt-score", "ala", "2"})).object();
  EXPECT_EQ(s.value("Procent").toDouble(), 75.0);
  // 75 lies between the thresholds 70 and 90.
  EXPECT_EQ(s.value("Ocena").toString(), QStringLiteral("4"));
  // An attempt or user that doesn't exist ends with 1; a number that can't be read is a usage
  // error and ends with 2.
  Run({"attempt-score", "ala", "7"}, 1);
  Run({"attempt-score", "nikt", "1"}, 1);
  Run({"attempt-score", "ala", "x"}, 2);
}

}  // namespace
