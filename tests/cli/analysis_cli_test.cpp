// orbik-cli analyse end to end on a temporary store.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/password.h"
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Fill prepares a small class whose results can be worked out by hand, Analyse runs the command
// and parses its JSON, and Nicks reduces the matrix to its row labels. The expected figures in the
// tests all depend on the attempts entered here.
class CliAnalysis : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    ASSERT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    ASSERT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Łuczak"), QStringLiteral("Ewa"), QString()).ok());
    // Adds a test and returns its id. The author is named by surname and first name without the
    // title, as the row inserted above defines them.
    const auto test = [&](const char* name, int level, const QString& password) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind::kSingle;
      t.Autoryzacja = level;
      t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
      return tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Łuczak Ewa")).value;
    };
    const qint64 t = test("Ułamki", 0, QString());
    const qint64 locked = test("Zamek", 2, QStringLiteral("tajne"));
    QList<qint64> q;
    // The question ids are collected in order, because the answer strings below refer to them by
    // position. An insert that failed would give 0 and stop the filling here.
    for (int nr = 1; nr <= 5; ++nr) {
      q << tdm.questions().InsertQuestion(t, 1, QStringLiteral("Pytanie %1").arg(nr), 1, nr).value;
      ASSERT_NE(q.back(), 0);
    }
    const qint64 lockedQuestion = tdm.questions().InsertQuestion(locked, 1, QStringLiteral("Z"), 1, 1).value;
    // Scores 100, 60, 40, 20; darek tries again later and gets 80.
    const std::pair<const char*, const char*> attempts[] = {
        {"ala", "11111"}, {"bartek", "11100"}, {"celina", "11000"}, {"darek", "10000"}, {"darek", "11110"}};
    // Goes up by one for each attempt: ala on 4 March, bartek on 5, celina on 6, darek on 7 and
    // again on 8. The date range tests depend on these days.
    int day = 4;
    for (const auto& [nick, answers] : attempts) {
      // An id of 0 means the nick is new and the user is added first, with class 1a for ala and
      // bartek and 2b for celina and darek. On darek's second attempt the id is found and reused,
      // so he stays one student.
      qint64 user = tdm.users().GetUserId(QString::fromLatin1(nick));
      if (user == 0)
        user = tdm.users().InsertUser(QString::fromLatin1(nick), QStringLiteral("Nowak"), false, QString(),
                                      nick[0] < 'c' ? QStringLiteral("1a") : QStringLiteral("2b"), QStringLiteral("Jan")).value;
      QList<AttemptRow> rows;
      for (int i = 0; i < 5; ++i) rows.append({q[i], answers[i] == '1'});
      ASSERT_NE(tdm.results().WriteAttempt(user, 0, true, QDate(2024, 3, day++), rows).value, 0);
    }
    // One attempt on the locked test, so that opening it with the right password has a row to
    // show.
    ASSERT_NE(tdm.results().WriteAttempt(tdm.users().GetUserId(QStringLiteral("ala")), 0, true, QDate(2024, 3, 20),
                                         {{lockedQuestion, true}}).value, 0);
  }
  // For calls that should succeed: it expects exit code 0. Output that is not JSON yields an empty
  // object, and the comparisons in the test then fail.
  QJsonObject Analyse(const QStringList& options, const QByteArray& input = {}) {
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, QStringList{"analyse"} + options, &out, &err, input), 0) << err.toStdString();
    return QJsonDocument::fromJson(out).object();
  }
  // Returns the labels in the order of the rows, so comparing the list also checks the sorting.
  static QStringList Nicks(const QJsonObject& o) {
    QStringList out;
    for (const QJsonValue& r : o["matrix"].toObject()["rows"].toArray()) out << r.toObject()["Użytkownik"].toString();
    return out;
  }
};

}  // namespace

// With no options darek's first attempt counts, which gives the scores 100, 60, 40 and 20 and the
// order of the rows below.
TEST_F(CliAnalysis, TheMatrixTheFiguresAndTheSummary) {
  const QJsonObject o = Analyse({"Ułamki"});
  EXPECT_EQ(o["matrix"].toObject()["columns"].toArray(), (QJsonArray{1, 2, 3, 4, 5}));
  EXPECT_EQ(Nicks(o), (QStringList{"Nowak Jan (ala)", "Nowak Jan (bartek)", "Nowak Jan (celina)", "Nowak Jan (darek)"}));
  const QJsonObject bartek = o["matrix"].toObject()["rows"].toArray()[1].toObject();
  // A right answer leaves its cell empty and a wrong one shows 0, so bartek's 11100 becomes three
  // empty cells and two zeros.
  EXPECT_EQ(bartek["cells"].toArray(), (QJsonArray{"", "", "", "0", "0"}));
  EXPECT_EQ(bartek["Procent"].toDouble(), 60);
  EXPECT_EQ(bartek["Data"].toString(), QStringLiteral("2024-03-05"));

  // Everyone but darek got question 2 right, so E is 3/4. The upper two students, ala and bartek,
  // give 2/2, the lower two 1/2, and D is the difference, 0.5.
  const QJsonObject q2 = o["questions"].toArray()[1].toObject();
  EXPECT_EQ(q2["C"].toInt(), 3);
  EXPECT_EQ(q2["W"].toInt(), 1);
  EXPECT_DOUBLE_EQ(q2["E"].toDouble(), 0.75);
  EXPECT_DOUBLE_EQ(q2["E_u"].toDouble(), 1.0);
  EXPECT_DOUBLE_EQ(q2["E_l"].toDouble(), 0.5);
  EXPECT_DOUBLE_EQ(q2["D"].toDouble(), 0.5);
  EXPECT_EQ(q2["verdict"].toString(), QStringLiteral("Pytanie spełnia niską normę pod względem różnicowania"));
  EXPECT_TRUE(o["questions"].toArray()[0].toObject()["point_biserial"].isNull());  // everyone right
  // The students have 5, 3, 2 and 1 points, mean 2.75. The three who were right sum to 10, which
  // is 1.75 above 3 · 2.75; the squared deviations sum to 0.75 for the question and 8.75 for the
  // points.
  EXPECT_NEAR(q2["point_biserial"].toDouble(), 0.683130, 1e-6);  // 1.75 / √(0.75 · 8.75)

  const QJsonObject s = o["summary"].toObject();
  EXPECT_EQ(s["easiness"].toString(), QStringLiteral("umiarkowanie trudny"));
  const QJsonObject groups = s["groups"].toObject();
  // Question 1 has D = 0 as all were right. Question 3 was solved by the upper two only, D = 1.
  // Questions 4 and 5 were solved by ala alone, D = 1/2, like question 2.
  EXPECT_EQ(groups["too_easy"].toArray(), QJsonArray{1});
  EXPECT_EQ(groups["high_norm"].toArray(), QJsonArray{3});
  EXPECT_EQ(groups["low_norm"].toArray(), (QJsonArray{2, 4, 5}));
  EXPECT_TRUE(groups["too_hard"].toArray().isEmpty());
  // The products p(1 - p) sum to 0.8125 and the variance of the points is 8.75 / 4 = 2.1875, so
  // the result is 5/4 · (1 - 0.8125 / 2.1875).
  EXPECT_NEAR(s["KR-20"].toDouble(), 0.785714, 1e-6);
  EXPECT_EQ(s["students"].toInt(), 4);
}

// Each option changes which attempts enter the matrix. Counting darek's 80 in place of his 20 also
// moves him from last place to second, above bartek's 60.
TEST_F(CliAnalysis, ClassRangeAndRepeatChooseTheAttempts) {
  EXPECT_EQ(Nicks(Analyse({"Ułamki", "--class", "2b"})), (QStringList{"Nowak Jan (celina)", "Nowak Jan (darek)"}));
  // darek's later attempt (80) counts with "last" and "best".
  for (const char* rule : {"last", "best"})
    EXPECT_EQ(Nicks(Analyse({"Ułamki", "--repeat", rule})),
              (QStringList{"Nowak Jan (ala)", "Nowak Jan (darek)", "Nowak Jan (bartek)", "Nowak Jan (celina)"}));
  // Both ends of the range are included: celina's attempt is on the first day and darek's first
  // one on the last.
  EXPECT_EQ(Nicks(Analyse({"Ułamki", "--from", "2024-03-06", "--to", "2024-03-07"})),
            (QStringList{"Nowak Jan (celina)", "Nowak Jan (darek)"}));
  // A range without attempts is no error: Analyse still expects exit code 0, only the rows are
  // missing.
  EXPECT_TRUE(Nicks(Analyse({"Ułamki", "--from", "2024-04-01"})).isEmpty());
}

TEST_F(CliAnalysis, ALockedTestWantsItsPasswordAndBadCallsAreRefused) {
  QByteArray out, err;
  EXPECT_EQ(RunCli(*this, {"analyse", "Zamek"}, &out, &err, "zle\n"), 1);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(Nicks(Analyse({"Zamek"}, "tajne\n")), QStringList{"Nowak Jan (ala)"});
  EXPECT_EQ(RunCli(*this, {"analyse", "Nie ma"}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Nie ma testu o nazwie: Nie ma"));
  // An unknown rule, a date not written as year-month-day, and a missing test name are wrong calls
  // and give 2, unlike the unknown test above, which gives 1.
  for (const QStringList& bad : {QStringList{"analyse", "Ułamki", "--repeat", "mean"},
                                 QStringList{"analyse", "Ułamki", "--from", "5.03.2024"}, QStringList{"analyse"}})
    EXPECT_EQ(RunCli(*this, bad, &out, &err), 2) << bad.join(u' ').toStdString();
}
