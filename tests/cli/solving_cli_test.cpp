// orbik-cli draw and records end to end on a temporary store.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Fills a store with two question tests, a quiz and two attempts by one pupil, then runs draw and
// records on it and compares the printed JSON. Questions and answers go in against their
// numbering, so a listing in stored order would fail. Run serves the calls that must succeed and
// parses their output, and Fields shortens drawn questions to strings that compare at a glance.
// Failing calls go to RunCli directly, because their exit code and messages are what is checked.
class CliSolving : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Łuczak"), QStringLiteral("Ewa"), QString()).ok());
    // Returns the new test's id, which the questions, rules and the quiz attempt below are tied
    // to.
    const auto test = [&](const char* name, int kind) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind;
      return tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Łuczak Ewa")).value;
    };
    const qint64 a = test("Ćwiczenia", kind::kSingle);
    const qint64 b = test("Bryły", kind::kSingle);
    const qint64 quiz = test("Quiz", kind::kQuizShow);
    // Ćwiczenia: Nr 1..6 on levels 2, 1, 2, 1, 3, 1; answers numbered 2, 5, 7.
    const int levels[] = {2, 1, 2, 1, 3, 1};
    // Counts down so that question 6 is stored first. The level is looked up by number: question 5
    // takes levels[4], which is 3.
    for (int nr = 6; nr >= 1; --nr) {
      const qint64 q = tdm.questions().InsertQuestion(a, levels[nr - 1], QStringLiteral("Pytanie %1").arg(nr), 1, nr).value;
      for (int n : {7, 2, 5}) EXPECT_TRUE(tdm.questions().InsertAnswer(n, q, n == 2, QStringLiteral("Odpowiedź %1").arg(n)).ok());
      // Question 1 is stored last; its id is kept for ala's attempt.
      if (nr == 1) first = q;
    }
    // The inner call stores the question and its id goes straight to the answer. Both questions
    // are on level 1 and have a single answer numbered 1.
    for (int nr = 1; nr <= 2; ++nr) EXPECT_TRUE(tdm.questions().InsertAnswer(1, tdm.questions().InsertQuestion(b, 1, QStringLiteral("B%1").arg(nr), 2, nr).value, true, "x").ok());
    // The count comes before the level: two questions from level 1, then one from level 2. With
    // one from Bryły a draw by rules gives four.
    EXPECT_TRUE(tdm.questions().InsertRule(a, 2, 1).ok());
    EXPECT_TRUE(tdm.questions().InsertRule(a, 1, 2).ok());
    EXPECT_TRUE(tdm.questions().InsertRule(b, 1, 1).ok());
    const qint64 ala = tdm.users().InsertUser(QStringLiteral("ala"), QStringLiteral("Kot"), false, QString(), QStringLiteral("2b"),
                                      QStringLiteral("Alicja")).value;
    EXPECT_TRUE(tdm.results().WriteAttempt(ala, 1, true, QDate(2024, 3, 5), {{first, true}}).ok());
    // The quiz attempt carries the test's id where the one above carries a question's, and its -17
    // must come out of records as " +dost".
    EXPECT_TRUE(tdm.results().WriteAttempt(ala, 2, true, QDate(2024, 3, 6), {{quiz, true, -17}}).ok());
  }
  // Fails the test unless the exit code is 0, but doesn't stop it; output that isn't JSON gives an
  // empty document.
  QJsonDocument Run(const QStringList& args) {
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, args, &out, &err), 0) << err.toStdString();
    return QJsonDocument::fromJson(out);
  }
  // Gives "Test/Nr/Poziom" for each question in the order drawn, so one comparison covers both the
  // choice and the order.
  static QStringList Fields(const QJsonArray& drawn) {
    QStringList out;
    for (const QJsonValue& v : drawn) {
      const QJsonObject o = v.toObject();
      out << QStringLiteral("%1/%2/%3").arg(o[QStringLiteral("Test")].toString()).arg(o[QStringLiteral("Nr")].toInt()).arg(
                 o[QStringLiteral("Poziom")].toInt());
    }
    return out;
  }
  qint64 first = 0;
};

}  // namespace

TEST_F(CliSolving, DrawPrintsTheWholeTestsInTheOrderGiven) {
  const QJsonArray byTests = Run({QStringLiteral("draw"), QStringLiteral("Ćwiczenia"), QStringLiteral("Bryły")}).array();
  // Within a test the questions go by number whatever their level, so level 2 comes before level 1
  // here.
  EXPECT_EQ(Fields(byTests), (QStringList{"Ćwiczenia/1/2", "Ćwiczenia/2/1", "Ćwiczenia/3/2", "Ćwiczenia/4/1",
                                          "Ćwiczenia/5/3", "Ćwiczenia/6/1", "Bryły/1/1", "Bryły/2/1"}));
  EXPECT_EQ(byTests[0].toObject()[QStringLiteral("Kolejnosc")].toArray(), (QJsonArray{2, 5, 7}));  // answers' Nr
  // keys() returns the names sorted, so this is the exact set: a drawn question carries neither
  // its text nor the correct answer.
  EXPECT_EQ(byTests[0].toObject().keys(), (QStringList{"Kolejnosc", "Nr", "Poziom", "Test"}));
  const QJsonArray byLevel =
      Run({QStringLiteral("draw"), QStringLiteral("--by-level"), QStringLiteral("Bryły"), QStringLiteral("Ćwiczenia")}).array();
  // Levels rise and numbers rise within a level: Ćwiczenia gives 2, 4, 6 on level 1, then 1 and 3,
  // then 5. Bryły, named first, stays ahead of the other level 1 questions.
  EXPECT_EQ(Fields(byLevel), (QStringList{"Bryły/1/1", "Bryły/2/1", "Ćwiczenia/2/1", "Ćwiczenia/4/1", "Ćwiczenia/6/1",
                                          "Ćwiczenia/1/2", "Ćwiczenia/3/2", "Ćwiczenia/5/3"}));
}

TEST_F(CliSolving, DrawByRulesWithASeedRepeatsItselfAndShufflesAnswers) {
  const QStringList args{QStringLiteral("draw"), QStringLiteral("--rules"), QStringLiteral("--shuffle-answers"),
                         QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("Ćwiczenia"),
                         QStringLiteral("Bryły")};
  const QJsonArray drawn = Run(args).array();
  // The whole arrays are compared, so the same seed must repeat the questions, their order and the
  // shuffled answers.
  EXPECT_EQ(Run(args).array(), drawn);
  ASSERT_EQ(drawn.size(), 4);  // 2 of level 1 and 1 of level 2 from Ćwiczenia, 1 from Bryły
  std::map<QString, int> perLevel;
  for (int i = 0; i < drawn.size(); ++i) {
    const QJsonObject o = drawn[i].toObject();
    // Which questions are drawn is left open; only the count for each test and level is fixed by
    // the rules.
    ++perLevel[o[QStringLiteral("Test")].toString() + u'/' + QString::number(o[QStringLiteral("Poziom")].toInt())];
    EXPECT_EQ(o[QStringLiteral("Test")].toString(), i < 3 ? QStringLiteral("Ćwiczenia") : QStringLiteral("Bryły"));
    // Only the first three have several answers. Sorting undoes the shuffle, which shows that no
    // answer number was lost or doubled.
    if (i < 3) {
      QList<int> order;
      for (const QJsonValue& n : o[QStringLiteral("Kolejnosc")].toArray()) order << n.toInt();
      std::sort(order.begin(), order.end());
      EXPECT_EQ(order, (QList<int>{2, 5, 7}));
    }
  }
  EXPECT_EQ(perLevel, (std::map<QString, int>{{"Ćwiczenia/1", 2}, {"Ćwiczenia/2", 1}, {"Bryły/1", 1}}));
  // Other seeds draw otherwise.
  bool differs = false;
  // A single other seed might give the same draw by chance, so up to ten are tried, 6 to 15,
  // ending at the first difference.
  for (int seed = 6; seed < 16 && !differs; ++seed) {
    QStringList other = args;
    // Index 4 is the value after --seed; adding an argument before it in args would move it.
    other[4] = QString::number(seed);
    differs = Run(other).array() != drawn;
  }
  EXPECT_TRUE(differs);
}

TEST_F(CliSolving, RecordsPrintBothGridsAsTheWindowShowsThem) {
  const QJsonObject single = Run({QStringLiteral("records"), QStringLiteral("1"), QStringLiteral("Ćwiczenia")}).object();
  // Records are text ready for display, with a padded place, a decimal comma and a day without a
  // leading zero, unlike the raw numbers and ISO dates of results.
  const QJsonObject row{{"Lp.", "  1"}, {"Nick", "ala"}, {"Test", "Ćwiczenia"}, {"Wynik", "100,00"}, {"Data", "5.03.2024"}};
  EXPECT_EQ(single[QStringLiteral("kind")].toArray(), QJsonArray{row});
  QJsonObject lower = row;
  // The grid for one test has the same row without the Test column.
  lower.remove(QStringLiteral("Test"));
  EXPECT_EQ(single[QStringLiteral("test")].toArray(), QJsonArray{lower});

  const QJsonObject quiz = Run({QStringLiteral("records"), QStringLiteral("16")}).object();
  ASSERT_EQ(quiz[QStringLiteral("kind")].toArray().size(), 1);
  EXPECT_EQ(quiz[QStringLiteral("kind")].toArray()[0].toObject()[QStringLiteral("Wynik")].toString(), QStringLiteral(" +dost"));
  // With no test named, the second grid is present but empty.
  EXPECT_TRUE(quiz[QStringLiteral("test")].toArray().isEmpty());
  // A kind without attempts is a success with an empty grid, not an error.
  EXPECT_TRUE(Run({QStringLiteral("records"), QStringLiteral("2")}).object()[QStringLiteral("kind")].toArray().isEmpty());
}

TEST_F(CliSolving, UnknownTestsFailAndMalformedCallsAreUsageErrors) {
  QByteArray out, err;
  // One unknown name fails the whole call, and nothing is printed for Bryły although it exists.
  EXPECT_EQ(RunCli(*this, {QStringLiteral("draw"), QStringLiteral("Bryły"), QStringLiteral("Brak")}, &out, &err), 1);
  EXPECT_TRUE(err.contains("Nie ma testu o nazwie: Brak")) << err.toStdString();
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(RunCli(*this, {QStringLiteral("records"), QStringLiteral("1"), QStringLiteral("Brak")}, &out, &err), 1);
  // Covers missing names, a seed without a value or not a number, an unknown option, a missing or
  // unaccepted kind, and an argument too many.
  const QStringList usage[] = {
      {"draw"}, {"draw", "--seed"}, {"draw", "--seed", "x", "Bryły"}, {"draw", "--shuffle", "Bryły"},
      {"records"}, {"records", "3"}, {"records", "jeden"}, {"records", "1", "Bryły", "więcej"},
  };
  for (const QStringList& args : usage) {
    EXPECT_EQ(RunCli(*this, args, &out, &err), 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(err.contains("usage:")) << args.join(u' ').toStdString();
  }
}
