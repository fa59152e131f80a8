// The editor's store units: insert, append, save, delete and swap, each kept
// whole, with the numbering contiguous and the drawing rules capped.
#include <gtest/gtest.h>

#include "authoring/questions.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Runs the editor's store operations on small tests and compares the numbered question list before
// and after. Filled() prepares the questions, New() a draft that can be stored, and Order() shows
// numbers and texts together, so a gap, a wrong shift or a lost text appears in one comparison.
// Refusals are checked twice: by the return value and by the message left in dialogs. Failures in
// mid-operation are forced with FailInserts, after which the store must look as it did before.
class QuestionStoring : public AuthoringFixture {
 protected:
  // Questions "Pytanie 1" ... "Pytanie n" at Nr 1..n.
  qint64 Filled(int n, int kind = 1) {
    const qint64 t = AddTest(QStringLiteral("Historia 1"), kind, QStringLiteral("Szkolne"));
    for (int i = 1; i <= n; ++i) AddQuestion(t, i);
    return t;
  }
  // Lists "number:text" as stored, without renumbering, so that a gap stays visible.
  QStringList Order(qint64 test) {
    QStringList out;
    for (const QuestionRow& q : tdm.questions().OpenQuestionList(test)) out << QString::number(q.Nr) + u':' + q.Tresc;
    return out;
  }
  // The defaults make a valid draft: two different answers, the first marked, and points written
  // with a comma as a user types them.
  static QuestionDraft New(const QString& text, const QStringList& answers = {"tak", "nie"},
                           const QList<bool>& marks = {true, false}) {
    QuestionDraft d;
    d.text = text;
    d.points = QStringLiteral("2,5");
    d.level = 1;
    d.answers = answers;
    d.marks = marks;
    return d;
  }
};

}  // namespace

TEST_F(QuestionStoring, InsertShiftsTheRestAndAppendGoesLast) {
  const qint64 t = Filled(5);
  // Inserting at 3 moves questions 3, 4 and 5 to 4, 5 and 6. The blanks and the line break after
  // "Nowe" are not stored.
  const qint64 id = StoreNewQuestion(tdm, dialogs, t, 1, 3, true, New(QStringLiteral("Nowe  \r\n")));
  ASSERT_NE(id, 0);
  EXPECT_EQ(Order(t), (QStringList{"1:Pytanie 1", "2:Pytanie 2", "3:Nowe", "4:Pytanie 3", "5:Pytanie 4",
                                   "6:Pytanie 5"}));
  EXPECT_DOUBLE_EQ(tdm.questions().GetQuestionWeight(id), 2.5);
  // The flag is false here, so nothing is shifted: the question follows the six already there as
  // number 7.
  ASSERT_NE(StoreNewQuestion(tdm, dialogs, t, 1, 7, false, New(QStringLiteral("Ostatnie"))), 0);
  EXPECT_EQ(Order(t).last(), QStringLiteral("7:Ostatnie"));
  // Into an empty test the first question goes to position 1.
  const qint64 empty = AddTest(QStringLiteral("Pusty"), 2, QStringLiteral("Szkolne"));
  ASSERT_NE(StoreNewQuestion(tdm, dialogs, empty, 2, 0, true, New(QStringLiteral("Pierwsze"))), 0);
  EXPECT_EQ(Order(empty), (QStringList{"1:Pierwsze"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(QuestionStoring, ARepeatedQuestionTextIsRefusedWithItsMessage) {
  const qint64 t = Filled(2);
  // The trailing blank does not make it a new text: it is dropped before the comparison with
  // "Pytanie 2".
  EXPECT_EQ(StoreNewQuestion(tdm, dialogs, t, 1, 1, true, New(QStringLiteral("Pytanie 2 "))), 0);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Pytanie o podanej treści |jest już zawarte w teście|"));
  EXPECT_EQ(Order(t), (QStringList{"1:Pytanie 1", "2:Pytanie 2"}));
  // Saving a question under another question's text is refused the same way;
  // under its own text it is not.
  const qint64 first = tdm.questions().GetQuestionIdByNr(t, 1);
  // Emptied so that the count below covers the save alone.
  dialogs.messages.clear();
  EXPECT_FALSE(SaveQuestion(tdm, dialogs, t, 1, first, New(QStringLiteral("Pytanie 2"))));
  EXPECT_EQ(dialogs.messages.size(), 1u);
  // Three answers replace the two old ones and are numbered from 1, so the last has Nr 3.
  EXPECT_TRUE(SaveQuestion(tdm, dialogs, t, 1, first, New(QStringLiteral("Pytanie 1"), {"a", "b", "c"}, {false, false, true})));
  const QList<AnswerRow> answers = tdm.questions().GetAnswers(first);
  ASSERT_EQ(answers.size(), 3);
  EXPECT_EQ(answers[2].Tresc, QStringLiteral("c"));
  EXPECT_TRUE(answers[2].Poprawna);
  EXPECT_EQ(answers[2].Nr, 3);
}

TEST_F(QuestionStoring, AFailedInsertLeavesNoTrace) {
  const qint64 t = Filled(3);
  const qint64 answersBefore = Count("SELECT count(*) FROM Odpowiedzi");
  // The first answer still goes in and the second fails, so the shifted numbers, the new question
  // and one answer have to be undone together.
  FailInserts("Odpowiedzi", "NEW.Nr = 2");
  EXPECT_EQ(StoreNewQuestion(tdm, dialogs, t, 1, 2, true, New(QStringLiteral("Nowe"))), 0);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd zapisu do tablicy ODPOWIEDZI|") + kWriteFailureSecond + u'|');
  EXPECT_EQ(Order(t), (QStringList{"1:Pytanie 1", "2:Pytanie 2", "3:Pytanie 3"})) << "no gap in the numbering";
  EXPECT_EQ(Count("SELECT count(*) FROM Odpowiedzi"), answersBefore);
  // An answer left with question 0 would belong to nothing and would never be found through a
  // question.
  EXPECT_EQ(Count("SELECT count(*) FROM Odpowiedzi WHERE Pytanie = 0"), 0);
  EXPECT_EQ(tdm.questions().GetQuestionId(t, QStringLiteral("Nowe")), 0);

  // A failed save keeps the old text and answers.
  const qint64 second = tdm.questions().GetQuestionIdByNr(t, 2);
  // The insert failure is still in force, so the save breaks off at its second answer.
  EXPECT_FALSE(SaveQuestion(tdm, dialogs, t, 1, second, New(QStringLiteral("Zmienione"))));
  EXPECT_EQ(tdm.questions().GetQuestionText(second), QStringLiteral("Pytanie 2"));
  EXPECT_EQ(tdm.questions().GetAnswers(second).size(), 2);
}

TEST_F(QuestionStoring, DeleteAsksUnderTheTestNameAndClosesTheGap) {
  const qint64 t = Filled(5);
  // Puts a line break inside the text. The question asked must fit one line, and the two
  // characters become two blanks: "Pytanie 3  dalej".
  tdm.db().Exec("UPDATE Pytania SET Tresc = 'Pytanie 3' || char(13) || char(10) || 'dalej' WHERE Nr = 3");
  dialogs.answer = false;
  EXPECT_FALSE(DeleteQuestionAsked(tdm, dialogs, QStringLiteral("Historia 1"), t, 3));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Historia 1"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć pytanie: |Pytanie 3  dalej ?|"));
  EXPECT_TRUE(dialogs.messages[0].withCancel);
  EXPECT_EQ(Order(t).size(), 5);

  dialogs.answer = true;
  // Taken before the delete, because afterwards number 3 belongs to "Pytanie 4" and the answers
  // could not be looked up.
  const qint64 third = tdm.questions().GetQuestionIdByNr(t, 3);
  ASSERT_TRUE(DeleteQuestionAsked(tdm, dialogs, QStringLiteral("Historia 1"), t, 3));
  EXPECT_EQ(Order(t), (QStringList{"1:Pytanie 1", "2:Pytanie 2", "3:Pytanie 4", "4:Pytanie 5"}));
  EXPECT_TRUE(tdm.questions().GetAnswers(third).isEmpty());
}

TEST_F(QuestionStoring, LeavingALevelCapsItsDrawingRule) {
  const qint64 t = AddTest(QStringLiteral("Reguły"), 1, QStringLiteral("Szkolne"));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(tdm.questions().InsertQuestion(t, 2, QStringLiteral("Q%1").arg(i), 1, i).ok());
  for (qint64 id : tdm.questions().ListQuestionIds(t)) {
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, id, true, QStringLiteral("a")).ok());
    EXPECT_TRUE(tdm.questions().InsertAnswer(2, id, false, QStringLiteral("b")).ok());
  }
  // The rule draws all four questions of level 2, so each one that leaves the level must lower it.
  // The second rule draws one from level 3.
  ASSERT_TRUE(tdm.questions().InsertRule(t, 4, 2));
  ASSERT_TRUE(tdm.questions().InsertRule(t, 1, 3));
  QuestionDraft d = New(QStringLiteral("Q1"), {"a", "b"}, {true, false});
  d.level = 3;
  // Q1 moves from level 2 to level 3. Three questions stay behind, and the rule for four is cut to
  // 3.
  ASSERT_TRUE(SaveQuestion(tdm, dialogs, t, 1, tdm.questions().GetQuestionIdByNr(t, 1), d));
  EXPECT_EQ(tdm.questions().GetRuleCount(t, 2), 3) << "four level-2 questions, one left the level";
  EXPECT_EQ(tdm.questions().GetRuleCount(t, 3), 1) << "the new level's rule is untouched";
  // Saving without a level change leaves the rules alone.
  d.level = 3;
  ASSERT_TRUE(SaveQuestion(tdm, dialogs, t, 1, tdm.questions().GetQuestionIdByNr(t, 1), d));
  EXPECT_EQ(tdm.questions().GetRuleCount(t, 2), 3);
  // Deleting a question caps the rule of its level too.
  ASSERT_TRUE(DeleteQuestionAsked(tdm, dialogs, QStringLiteral("Reguły"), t, 2));
  EXPECT_EQ(tdm.questions().GetRuleCount(t, 2), 2);
}

TEST_F(QuestionStoring, SwappingNeighboursExchangesTheirNumbers) {
  const qint64 t = Filled(3);
  ASSERT_TRUE(SwapQuestions(tdm, dialogs, t, 2, 1));
  EXPECT_EQ(Order(t), (QStringList{"1:Pytanie 2", "2:Pytanie 1", "3:Pytanie 3"}));
  // A swap needs both numbers to exist; with no partner, question 3 must keep its place.
  EXPECT_FALSE(SwapQuestions(tdm, dialogs, t, 3, 4)) << "no question 4";
  EXPECT_EQ(Order(t).size(), 3);
}
