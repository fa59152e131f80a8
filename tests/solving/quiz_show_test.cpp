// The quiz show over the store: the ladder read from the ticked tests and
// the rows a game writes.
#include <gtest/gtest.h>

#include <set>

#include "solving/quiz_show.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Works on the store and dialogs of StoreFixture. The tests fill the question tables, run the
// ladder loader or the recorder, and read the results back through Ids and StoredRows.
class QuizShow : public StoreFixture {
 protected:
  // A question of four answers, the one at `correct` (0..3) right.
  qint64 Four(qint64 test, int nr, int level, int correct = 0) {
    const qint64 q =
        tdm.questions().InsertQuestion(test, level, QStringLiteral("Pytanie %1").arg(nr), 1, nr).value;
    // `correct` counts from 0 but stored answers are numbered from 1: correct = 2 marks answer
    // number 3, whose text is "odp 3".
    for (int a = 0; a < 4; ++a)
      EXPECT_TRUE(tdm.questions().InsertAnswer(a + 1, q, a == correct, QStringLiteral("odp %1").arg(a + 1)).ok());
    return q;
  }
  std::vector<qint64> Ids(const std::vector<quiz::Question>& ladder) {
    std::vector<qint64> ids;
    for (const quiz::Question& q : ladder) ids.push_back(q.id);
    return ids;
  }
  QStringList StoredRows() {
    QStringList rows;
    // Ordering by ID returns the rows as they were inserted, so a test can skip its own set-up
    // rows from the front.
    Stmt& s = tdm.db().Query("SELECT Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR FROM Wyniki ORDER BY ID");
    while (s.Next()) {
      QStringList r;
      // The 7 must match the number of columns in the SELECT above. Cross comes back as
      // real-number text, so -1 reads "-1.0".
      for (int c = 0; c < 7; ++c) r << s.Text(c);
      rows << r.join(u'|');
    }
    // The statement is held by reference and does not end with this function, so it is reset once
    // the rows are read.
    s.Reset();
    return rows;
  }
  // The fixed seed makes the draws repeatable, and each test starts from it anew because gtest
  // builds a new fixture object for every test.
  Random rng{9};
};

}  // namespace

TEST_F(QuizShow, QuestionsWithoutOneCorrectAnswerAmongFourAreLeftOffTheLadder) {
  const qint64 t = AddTest(QStringLiteral("Historia 1"), kind::kQuizShow);
  std::vector<qint64> playable;
  for (int nr = 1; nr <= 14; ++nr) playable.push_back(Four(t, nr, 1, nr % 4));
  // Two correct answers; none; only three answers; a correct fifth answer.
  const qint64 two = tdm.questions().InsertQuestion(t, 1, QStringLiteral("dwie"), 1, 15).value;
  const qint64 none = tdm.questions().InsertQuestion(t, 1, QStringLiteral("żadna"), 1, 16).value;
  const qint64 three = tdm.questions().InsertQuestion(t, 1, QStringLiteral("trzy"), 1, 17).value;
  const qint64 fifth = tdm.questions().InsertQuestion(t, 1, QStringLiteral("piąta"), 1, 18).value;
  for (int a = 1; a <= 4; ++a) {
    ASSERT_TRUE(tdm.questions().InsertAnswer(a, two, a <= 2, QStringLiteral("x")).ok());
    ASSERT_TRUE(tdm.questions().InsertAnswer(a, none, false, QStringLiteral("x")).ok());
    if (a < 4) {
      ASSERT_TRUE(tdm.questions().InsertAnswer(a, three, a == 1, QStringLiteral("x")).ok());
    }
    ASSERT_TRUE(tdm.questions().InsertAnswer(a, fifth, false, QStringLiteral("x")).ok());
  }
  ASSERT_TRUE(tdm.questions().InsertAnswer(5, fifth, true, QStringLiteral("x")).ok());

  // Eighteen questions, fourteen of them playable: too few for a game.
  EXPECT_EQ(Ids(quiz::LoadLadder(tdm, {QStringLiteral("Historia 1")}, false, rng)), playable);
  // The fifteenth playable question comes after the four unplayable ones, yet lands at index 14:
  // skipped questions take no place on the ladder.
  playable.push_back(Four(t, 19, 1, 2));
  const std::vector<quiz::Question> ladder = quiz::LoadLadder(tdm, {QStringLiteral("Historia 1")}, false, rng);
  EXPECT_EQ(Ids(ladder), playable);
  EXPECT_EQ(ladder[14].correct, 2);
  EXPECT_EQ(ladder[14].text, QStringLiteral("Pytanie 19"));
  EXPECT_EQ(ladder[14].answers[2], QStringLiteral("odp 3"));
  EXPECT_FALSE(ladder[14].picture);
}

TEST_F(QuizShow, TheRulesDrawEachLevelAndTheLadderTakesItsShare) {
  // Two tests: "A" with five of level 1 and a rule for all of them, "B"
  // with twelve of level 3 and a rule for ten.
  const qint64 a = AddTest(QStringLiteral("A"), kind::kQuizShow);
  const qint64 b = AddTest(QStringLiteral("B"), kind::kQuizShow);
  // Sets, because the order within a level is drawn at random while membership is not.
  std::set<qint64> levelOne, levelThree;
  for (int nr = 1; nr <= 5; ++nr) levelOne.insert(Four(a, nr, 1));
  for (int nr = 1; nr <= 12; ++nr) levelThree.insert(Four(b, nr, 3));
  // The arguments are the test, how many to draw and the level. Together the rules supply 5 + 10 =
  // 15 questions, exactly a full ladder.
  ASSERT_TRUE(tdm.questions().InsertRule(a, 5, 1).ok());
  ASSERT_TRUE(tdm.questions().InsertRule(b, 10, 3).ok());
  for (int n = 0; n < 20; ++n) {
    const std::vector<qint64> ids = Ids(quiz::LoadLadder(tdm, {QStringLiteral("A"), QStringLiteral("B")}, true, rng));
    // The length is asserted because the iterators below step five places in.
    ASSERT_EQ(ids.size(), 15u);
    EXPECT_EQ(std::set<qint64>(ids.begin(), ids.begin() + 5), levelOne);
    // A set drops duplicates, so ten elements from ten places prove that no question was drawn
    // twice.
    const std::set<qint64> rest(ids.begin() + 5, ids.end());
    EXPECT_EQ(rest.size(), 10u);  // none twice
    for (qint64 id : rest) EXPECT_TRUE(levelThree.count(id));
  }
}

TEST_F(QuizShow, AGameAtOneTestByAStoredUserStoresItsRowsUnderTheNumberTakenAtTheStart) {
  const qint64 t = AddTest(QStringLiteral("Test"), kind::kQuizShow);
  const qint64 ala = AddUser(QStringLiteral("ala"));
  // With attempt 4 already stored, the recorder must take 5. It does so when constructed, not at
  // the first row.
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 4, true, QDate(2026, 1, 5), {{1, true, -1}}).ok());
  const QStringList one{QStringLiteral("Test")};
  quiz::QuizRecorder recorder(tdm, dialogs, one, QStringLiteral("ala"), false);
  EXPECT_EQ(recorder.attempt(), 5);
  // Another attempt stored meanwhile takes the next number; this game keeps its own.
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 0, true, QDate(2026, 1, 5), {{1, true, -1}}).ok());
  const QDate day(2026, 3, 2);
  recorder.Record({quiz::Judgement::Kind::Right, 31, true, std::nullopt}, day);
  // A wrong answer ends the game, so this call writes two rows: the question, then the summary
  // under the test's number with Cross -(0 + 10) = -10.
  recorder.Record({quiz::Judgement::Kind::Wrong, 32, false, 0}, day);
  const QString u = QString::number(ala), test = QString::number(t);
  // The first two rows come from the attempts written directly above and are skipped. The final 0
  // in each row is the `false` passed to the recorder.
  EXPECT_EQ(StoredRows().mid(2), (QStringList{"5|" + u + "|31|1|2026-03-02|-1.0|0", "5|" + u + "|32|0|2026-03-02|-1.0|0",
                                              "5|" + u + "|" + test + "|1|2026-03-02|-10.0|0"}));
  EXPECT_TRUE(dialogs.messages.empty());

  // Several tests, the anonymous user, an unknown nick: nothing is stored.
  AddTest(QStringLiteral("Drugi"), kind::kQuizShow);
  const qint64 before = Count("SELECT count(*) FROM Wyniki");
  for (const auto& [tests, nick] : {std::pair{QStringList{"Test", "Drugi"}, QStringLiteral("ala")},
                                    std::pair{one, kAnonymousNick}, std::pair{one, QStringLiteral("nikt")}}) {
    quiz::QuizRecorder nothing(tdm, dialogs, tests, nick, true);
    EXPECT_FALSE(nothing.stores());
    // A resignation would normally store two rows, so the unchanged count covers both the question
    // and the summary.
    nothing.Record({quiz::Judgement::Kind::Resigned, 31, false, 0}, day);
  }
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), before);
}

TEST_F(QuizShow, AFailedWriteIsToldOnceAndTheGameGoesOn) {
  AddTest(QStringLiteral("Test"), kind::kQuizShow);
  const qint64 ala = AddUser(QStringLiteral("ala"));
  quiz::QuizRecorder recorder(tdm, dialogs, {QStringLiteral("Test")}, QStringLiteral("ala"), true);
  // Only inserts for question 31 fail, so failing and succeeding writes can alternate within one
  // game.
  FailInserts("Wyniki", "NEW.Pytanie = 31");
  recorder.Record({quiz::Judgement::Kind::Right, 31, true, std::nullopt}, QDate(2026, 3, 2));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd zapisu do tablicy WYNIKÓW|") + kWriteFailureSecond + u'|');
  // An earlier failure does not switch the recorder off: this row must reach the table.
  recorder.Record({quiz::Judgement::Kind::Right, 32, true, std::nullopt}, QDate(2026, 3, 2));
  // Winning writes the question and the summary together. The summary alone would pass the
  // condition, but it must not stay behind without its question.
  recorder.Record({quiz::Judgement::Kind::Won, 31, true, 16}, QDate(2026, 3, 2));  // its unit fails whole
  EXPECT_EQ(dialogs.messages.size(), 1u);
  // Only question 32 is left. It carries attempt 1, the user's first, and the final 1 comes from
  // the `true` given to the recorder.
  EXPECT_EQ(StoredRows(), QStringList{QStringLiteral("1|%1|32|1|2026-03-02|-1.0|1").arg(ala)});
}
