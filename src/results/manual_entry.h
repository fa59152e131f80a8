#pragma once
// Results of a test solved on paper, recorded afterwards question by
// question: one attempt of one user at a single- or multiple-choice test.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/store_result.h"

namespace orbik {

class Tdm;

namespace results {

// How a question of the paper went.
enum class PaperMark {
  Wrong,   // not ticked: "Odpowiedź błędna"
  Right,   // ticked: "Odpowiedź prawidłowa"
  Absent,  // greyed, only for a test drawn by the rules: the question was not put
};

// A question of the paper's test and its mark.
struct PaperAnswer {
  qint64 question = 0;  // `Pytania`.`ID_Pytania`
  PaperMark mark = PaperMark::Wrong;
};

// A question as the list of marks shows it.
struct PaperQuestion {
  qint64 id = 0;
  QString text;  // on one line
};

// The tests a paper can be recorded for: single- and multiple-choice tests
// with at least one question, in Polish order.
QStringList PaperTestNames(Tdm& tdm);
// The questions of a test in the order the marks are given: by number, then weight.
QList<PaperQuestion> PaperQuestions(Tdm& tdm, const QString& testName);

// Writes the attempt of `user` dated `date` in one unit, under a new attempt
// number. The whole test ("Cały test", `wholeTest`) writes a row for every
// question, an absent one as answered wrongly; a test drawn by the rules
// writes none for an absent question, and nothing at all when every
// question is absent. The number written, 0 when nothing was.
StoreValue<int> WritePaperAttempt(Tdm& tdm, qint64 user, bool wholeTest, const QDate& date,
                                  const QList<PaperAnswer>& answers);

}  // namespace results
}  // namespace orbik
