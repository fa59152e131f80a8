// A solved crossword's result row: one row under the test, the percent in
// `Cross`, a new attempt number; nothing for the anonymous user, nothing
// half-written when the store refuses.
#include <gtest/gtest.h>

#include "solving/crossword_attempt.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Checks what StoreCrosswordAttempt leaves in the Wyniki table, using the store and the recorded
// dialogs of the fixture. Rows() turns the table into text, so one comparison covers both the
// values and the number of rows.
class CrosswordAttempt : public StoreFixture {
 protected:
  QStringList Rows() {
    QStringList rows;
    // Ordering by ID lists the rows as they were inserted. A row reads like "5|ala's id|test
    // id|1|2024-05-06|70.0|1".
    Stmt& s = tdm.db().Query("SELECT Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR FROM Wyniki ORDER BY ID");
    while (s.Next()) {
      QStringList r;
      for (int c = 0; c < 7; ++c) r << s.Text(c);
      rows << r.join(u'|');
    }
    s.Reset();
    return rows;
  }
};

// A fixed day keeps the Data column predictable.
const QDate kDay(2024, 5, 6);

}  // namespace

TEST_F(CrosswordAttempt, ANamedUsersAttemptIsOneRowUnderTheTestWithThePercent) {
  const qint64 test = AddTest(QStringLiteral("Rzeki"), kind::kCrossword);
  const qint64 ala = AddUser(QStringLiteral("ala"));
  const qint64 q = AddQuestion(AddTest(QStringLiteral("Inny")), 1);
  // Attempt 4 belongs to another test, yet the crossword below gets 5: the numbering runs on
  // across tests.
  ASSERT_TRUE(tdm.results().WriteAttempt(ala, 4, true, kDay, {{q, true}}).value);

  EXPECT_EQ(StoreCrosswordAttempt(tdm, dialogs, QStringLiteral("ala"), test, 70, kDay), 5);
  // The anonymous and the unknown nick both return 0 and add no row or message.
  EXPECT_EQ(StoreCrosswordAttempt(tdm, dialogs, kAnonymousNick, test, 100, kDay), 0);
  EXPECT_EQ(StoreCrosswordAttempt(tdm, dialogs, QStringLiteral("nieznany"), test, 100, kDay), 0);
  // Pytanie holds a question id in an ordinary row but the test's own id in a crossword row, and
  // Cross is -1.0 where there is no percent.
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("4|%1|%2|1|2024-05-06|-1.0|1").arg(ala).arg(q),
                                 QStringLiteral("5|%1|%2|1|2024-05-06|70.0|1").arg(ala).arg(test)}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CrosswordAttempt, ARefusedWriteIsToldAndLeavesNoRow) {
  const qint64 test = AddTest(QStringLiteral("Rzeki"), kind::kMiniCrossword);
  AddUser(QStringLiteral("ala"));
  FailInserts("Wyniki", "1");
  // The result is 0 as for an anonymous user; only the message tells a failure apart.
  EXPECT_EQ(StoreCrosswordAttempt(tdm, dialogs, QStringLiteral("ala"), test, 50, kDay), 0);
  EXPECT_TRUE(Rows().isEmpty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].first, QStringLiteral("Błąd zapisu do tablicy WYNIKÓW"));
  EXPECT_EQ(dialogs.messages[0].second, kWriteFailureSecond);
}
