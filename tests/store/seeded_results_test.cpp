// What the seeded results fixture holds, read back from the store.
#include <QSet>

#include "support/core/results_fixture.h"

namespace orbik::test {
namespace {

using SeededResults = ResultsFixture;

TEST_F(SeededResults, TwoClassesThreeTestsAndRepeatedAttemptsEachScoredByItsWeights) {
  QSet<QString> classes;
  for (const Student& s : Students()) {
    EXPECT_EQ(tdm.users().GetUserClass(s.nick), s.klasa) << s.nick.toStdString();
    classes << s.klasa;
  }
  EXPECT_EQ(classes, (QSet<QString>{QStringLiteral("1a"), QStringLiteral("2b")}));
  EXPECT_EQ(Count("SELECT count(*) FROM Test"), 3);

  // Numbered in the order written, one row for each question answered.
  int rows = 0;
  QMap<QString, int> perStudentAndTest;
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    const Attempt& a = attempts[i];
    EXPECT_EQ(a.nr, static_cast<int>(i) + 1);
    rows += a.answers.size();
    ++perStudentAndTest[a.nick + u'/' + a.test];
    const AttemptScore score = tdm.results().GetAttemptScore(userIds[a.nick], a.nr);
    ASSERT_TRUE(score.found) << a.nr;
    EXPECT_EQ(score.Test, a.test) << a.nr;
    EXPECT_DOUBLE_EQ(score.Procent, a.percent) << a.nr;
    EXPECT_EQ(score.Ocena, a.grade) << a.nr;
    Stmt& s = tdm.db().Query("SELECT count(*), min(Data), max(Data), min(TR) FROM Wyniki WHERE Nr = :nr AND Uzytk = :u");
    ASSERT_TRUE(s.Bind(":nr", a.nr).Bind(":u", userIds[a.nick]).Next());
    EXPECT_EQ(s.Int(0), a.answers.size()) << a.nr;
    EXPECT_EQ(s.Text(1), a.date.toString(Qt::ISODate)) << a.nr;
    EXPECT_EQ(s.Text(2), a.date.toString(Qt::ISODate)) << a.nr;
    EXPECT_EQ(s.Int(3), 1) << a.nr;  // solved as whole tests
    s.Reset();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), rows);
  EXPECT_EQ(Count("SELECT count(DISTINCT Nr) FROM Wyniki"), static_cast<qint64>(attempts.size()));
  // Repeated attempts: three of one test by one student, two by several.
  EXPECT_EQ(perStudentAndTest.value(QStringLiteral("ala/Ułamki")), 3);
  int repeated = 0;
  for (int n : perStudentAndTest) repeated += n > 1;
  EXPECT_EQ(repeated, 4);
}

}  // namespace
}  // namespace orbik::test
