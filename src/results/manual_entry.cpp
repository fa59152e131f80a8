/*
 * Offers the tests and questions a paper can be marked against and turns the marks into the rows
 * of one stored attempt.
 */
#include "results/manual_entry.h"

#include <algorithm>

#include "store/tdm.h"
#include "text/collation.h"
#include "text/textrules.h"

namespace orbik::results {

QStringList PaperTestNames(Tdm& tdm) {
  QStringList names = tdm.tests().ListTestNames(kind::kSingle) + tdm.tests().ListTestNames(kind::kMultiple);
  // The two kinds arrive as separate lists, so the joined list needs sorting to interleave them.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return PolishCompare(a, b) < 0; });
  return names;
}

QList<PaperQuestion> PaperQuestions(Tdm& tdm, const QString& testName) {
  QList<PaperQuestion> out;
  for (const QuestionRow& q : tdm.questions().ListClues(testName)) out.push_back({q.ID_Pytania, OneLine(q.Tresc)});
  return out;
}

StoreValue<int> WritePaperAttempt(Tdm& tdm, qint64 user, bool wholeTest, const QDate& date,
                                  const QList<PaperAnswer>& answers) {
  QList<AttemptRow> rows;
  for (const PaperAnswer& a : answers) {
    // With the whole test, an absent mark passes this check and fails the comparison with Right
    // below, which stores it as a wrong answer.
    if (!wholeTest && a.mark == PaperMark::Absent) continue;
    rows.push_back({a.question, a.mark == PaperMark::Right, -1});
  }
  if (rows.isEmpty()) return {};
  return tdm.results().WriteAttempt(user, 0, wholeTest, date, rows);
}

}  // namespace orbik::results
