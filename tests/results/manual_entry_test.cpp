// A test solved on paper recorded as one attempt: the tests offered, the
// question list, and the rows written from the marks.
#include "results/manual_entry.h"
#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

using results::PaperAnswer;
using results::PaperMark;

// Writes attempts solved on paper into a store, then reads the table Wyniki back to see which rows
// came out. SetUp fills the store with one test of three questions and one user. Write turns a
// list of marks into answers through Marks and hands them to WritePaperAttempt, and RowsOf renders
// the stored rows as strings, so that a test compares a whole attempt at once. The last two tests
// leave Write aside and check what is offered for entry: the test names and the question texts.
class ManualEntry : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    test = AddTest(QStringLiteral("Ułamki"));
    for (int nr = 1; nr <= 3; ++nr) q << AddQuestion(test, nr);
    user = AddUser(QStringLiteral("ala"));
  }
  QList<PaperAnswer> Marks(const QList<PaperMark>& marks) const {
    QList<PaperAnswer> out;
    // Marks pair with questions by position, so the list may be shorter than `q` but not longer: a
    // fourth mark would index past the three questions.
    for (qsizetype i = 0; i < marks.size(); ++i) out.push_back({q[i], marks[i]});
    return out;
  }
  StoreValue<int> Write(bool wholeTest, const QList<PaperMark>& marks) {
    return results::WritePaperAttempt(tdm, user, wholeTest, day, Marks(marks));
  }
  // The rows of attempt `nr` as "question index:Odpowiedz:TR:Cross:Data", by question.
  QStringList RowsOf(int nr) {
    Stmt& s = tdm.db().Query(
        "SELECT Pytanie, Odpowiedz, TR, Cross, Data FROM Wyniki WHERE Nr = :n AND Uzytk = :u ORDER BY Pytanie");
    // Binding both the number and the user keeps out rows that another user might have under the
    // same attempt number.
    s.Bind(":n", nr).Bind(":u", user);
    QStringList out;
    while (s.Next())
      out << QStringLiteral("%1:%2:%3:%4:%5")
                 .arg(q.indexOf(s.Int(0)) + 1)
                 .arg(s.Int(1))
                 .arg(s.Int(2))
                 .arg(s.Double(3))
                 .arg(s.Text(4));
    // The statement is held by reference and belongs to the database object, so it is reset once
    // the rows are read.
    s.Reset();
    return out;
  }

  qint64 test = 0, user = 0;
  QList<qint64> q;
  const QDate day = QDate(2024, 11, 14);
};

TEST_F(ManualEntry, TheWholeTestWritesARowForEveryQuestionUnderOneNewNumber) {
  // An empty store: the first attempt number is 1. A greyed mark left from
  // the rules counts as not ticked once the whole test is chosen.
  const StoreValue<int> first = Write(true, {PaperMark::Right, PaperMark::Right, PaperMark::Wrong});
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.value, 1);
  EXPECT_EQ(RowsOf(1), (QStringList{"1:1:1:-1:2024-11-14", "2:1:1:-1:2024-11-14", "3:0:1:-1:2024-11-14"}));

  // Absent comes out as 0 here, just like Wrong, so this attempt also has three rows and the table
  // holds six.
  const StoreValue<int> second = Write(true, {PaperMark::Absent, PaperMark::Right, PaperMark::Absent});
  EXPECT_EQ(second.value, 2);
  EXPECT_EQ(RowsOf(2), (QStringList{"1:0:1:-1:2024-11-14", "2:1:1:-1:2024-11-14", "3:0:1:-1:2024-11-14"}));
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 6);
}

TEST_F(ManualEntry, ByTheRulesAQuestionNotPutHasNoRowAndNoneAtAllWritesNothing) {
  ASSERT_EQ(Write(false, {PaperMark::Right, PaperMark::Wrong, PaperMark::Absent}).value, 1);
  EXPECT_EQ(RowsOf(1), (QStringList{"1:1:0:-1:2024-11-14", "2:0:0:-1:2024-11-14"}));

  // Every question greyed: nothing written, and no number used up.
  const StoreValue<int> none = Write(false, {PaperMark::Absent, PaperMark::Absent, PaperMark::Absent});
  // Writing nothing is a success with the value 0. A refused write also has the value 0, so only
  // the result tells the two apart.
  EXPECT_TRUE(none.ok());
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 2);
  EXPECT_EQ(Write(false, {PaperMark::Absent, PaperMark::Right, PaperMark::Absent}).value, 2);
  EXPECT_EQ(RowsOf(2), QStringList{"2:1:0:-1:2024-11-14"});
}

TEST_F(ManualEntry, AFailedRowLeavesTheWholeAttemptUnwritten) {
  ASSERT_EQ(Write(true, {PaperMark::Right, PaperMark::Right, PaperMark::Right}).value, 1);
  // Only the row of the third question is refused. The other two would be accepted, so the count
  // below stays at 3 only if the attempt is written entirely or not at all.
  FailInserts("Wyniki", qPrintable(QStringLiteral("NEW.Pytanie = %1").arg(q[2])));
  const StoreValue<int> failed = Write(true, {PaperMark::Right, PaperMark::Wrong, PaperMark::Right});
  EXPECT_EQ(failed.result, Refused(store_table::kWyniki));
  EXPECT_EQ(failed.value, 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 3);
  EXPECT_EQ(tdm.results().GetMaxAttemptNr(), 1);
}

TEST_F(ManualEntry, OnlySingleAndMultipleChoiceTestsWithQuestionsAreOfferedInPolishOrder) {
  for (const auto& [name, kind] : {std::pair{"Ćwiczenia", kind::kMultiple}, {"Czytanie", kind::kMultiple},
                                   {"Bryły", kind::kSingle}, {"Krzyżówka", kind::kCrossword},
                                   {"Gra", kind::kBoardGame}}) {
    // Each of these tests gets a question, so that the kind alone decides whether it is offered.
    AddQuestion(AddTest(QString::fromUtf8(name), kind), 1);
  }
  // The opposite case: the kind is right but there is no question.
  AddTest(QStringLiteral("Pusty"), kind::kMultiple);
  // By code point Ć would sort after U and put "Ćwiczenia" last. Polish order places it right
  // after the names in C.
  EXPECT_EQ(results::PaperTestNames(tdm), (QStringList{"Bryły", "Czytanie", "Ćwiczenia", "Ułamki"}));
}

TEST_F(ManualEntry, QuestionsComeByNumberEachOnOneLine) {
  const qint64 t = AddTest(QStringLiteral("Teksty"));
  struct Case {
    int nr;
    const char* stored;
    const char* shown;
  } cases[] = {
      {3, "Ile to\r\njest?", "Ile to jest?"},
      {1, "\r\n\tPo wcięciu", "Po wcięciu"},        // a run at the start goes
      {2, "Dwa\r\n\r\n\takapity", "Dwa akapity"},  // a run of several is one space
      {4, "Spacja\n zostaje", "Spacja  zostaje"},  // spaces are no control characters
  };
  QHash<int, qint64> ids;
  for (const Case& c : cases) {
    // The cases are inserted in the order 3, 1, 2, 4, so the expected order can come only from the
    // question number, not from the order of insertion.
    ids[c.nr] = tdm.questions().InsertQuestion(t, 1, QString::fromUtf8(c.stored), 1, c.nr).value;
    ASSERT_NE(ids[c.nr], 0);
  }
  const QList<results::PaperQuestion> shown = results::PaperQuestions(tdm, QStringLiteral("Teksty"));
  ASSERT_EQ(shown.size(), 4);
  for (const Case& c : cases) {
    // The numbers run from 1 to 4 without a gap, which lets number minus one serve as the index.
    EXPECT_EQ(shown[c.nr - 1].id, ids[c.nr]) << c.nr;
    EXPECT_EQ(shown[c.nr - 1].text, QString::fromUtf8(c.shown)) << c.nr;
  }
}

}  // namespace
}  // namespace orbik::test
