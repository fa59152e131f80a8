#pragma once
// One attempt at a single- or multiple-choice test: the drawn questions with
// their answers in display order, the student's marks, the score, and the
// rows the attempt stores.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "base/random.h"
#include "solving/drawing.h"
#include "solving/scoring.h"
#include "store/rows.h"

namespace orbik {

class Dialogs;
class Tdm;

struct StandardQuestion {
  qint64 id = 0;  // `ID_Pytania`
  QString text;
  double weight = 0;
  bool picture = false;
  AnswerOrder order;         // display place i shows the answer at place order[i] in `Nr` order
  QStringList answers;       // in display order
  AnswerSet correct, marks;  // in display order
};

class StandardAttempt {
 public:
  // The drawn questions read from the store; with `shuffle` each gets a
  // random answer order, otherwise the stored one.
  StandardAttempt(Tdm& tdm, int kind, const DrawnList& drawn, bool shuffle, Random& rng);
  StandardAttempt(int kind, std::vector<StandardQuestion> questions);

  int kind() const { return kind_; }
  int size() const { return static_cast<int>(questions_.size()); }
  const StandardQuestion& question(int index) const { return questions_[static_cast<std::size_t>(index)]; }
  int answered() const { return answered_; }

  // The student's choice at display place `place` (0-based) of question
  // `index`: single choice makes it the only mark (`on` false does nothing),
  // multiple choice adds or removes it. False when nothing changed.
  bool Mark(int index, int place, bool on);
  bool IsAnswered(int index) const { return !IsEmpty(question(index).marks); }
  bool IsRight(int index) const { return AnsweredRight(question(index).marks, question(index).correct); }

  Score Result() const;
  // One row per question, in order, for the store.
  QList<AttemptRow> Rows() const;

 private:
  int kind_;
  std::vector<StandardQuestion> questions_;
  int answered_ = 0;
};

// The time limit of the ticked tests, read from the store.
int TimeLimitOf(Tdm& tdm, const QStringList& tests, bool byRules);

// Whether an attempt is stored: exactly one ticked test and a known user
// other than the anonymous one.
bool StoresAttempt(const QStringList& tests, const QString& nick);
// Stores the attempt under a new number as one unit: every row or none. The
// number used, 0 when nothing was stored (a failure is told).
int StoreAttempt(Tdm& tdm, Dialogs& dialogs, const QString& nick, const StandardAttempt& attempt, bool wholeTest,
                 const QDate& date);

}  // namespace orbik
