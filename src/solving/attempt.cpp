/*
 * Builds a choice-test attempt from the store, takes the student's marks, judges them and writes
 * the outcome back. The constructor fixes each question's display order, and the answers, correct
 * flags and marks all follow that order, so judging can compare them place by place. After that,
 * marks change only through Mark, which keeps the count of answered questions in step. Result and
 * Rows both judge through IsRight, so the score and the stored rows agree.
 */
#include "solving/attempt.h"

#include <utility>

#include "base/store_result.h"
#include "store/tdm.h"

namespace orbik {

StandardAttempt::StandardAttempt(Tdm& tdm, int kind, const DrawnList& drawn, bool shuffle, Random& rng) : kind_(kind) {
  questions_.reserve(drawn.size());
  for (const DrawnQuestion& d : drawn) {
    StandardQuestion q;
    q.id = d.id;
    const QuestionRow row = tdm.questions().GetQuestionData(d.id);
    q.text = row.Tresc;
    q.weight = row.Waga;
    q.picture = tdm.questions().HasPicture(d.id);
    const QList<AnswerRow> stored = tdm.questions().GetAnswers(d.id);
    const int k = static_cast<int>(stored.size());
    q.order = shuffle ? RandomAnswerOrder(k, rng) : StoredAnswerOrder(k);
    for (int place : q.order) {
      // The order holds 1-based places: with {3, 1, 2} the first answer shown is stored[2]. Text
      // and correct flag are taken from the same row, so they stay paired after a shuffle.
      const AnswerRow& a = stored[place - 1];
      q.answers << a.Tresc;
      q.correct.push_back(a.Poprawna);
    }
    q.marks.assign(static_cast<std::size_t>(k), false);
    questions_.push_back(std::move(q));
  }
}

StandardAttempt::StandardAttempt(int kind, std::vector<StandardQuestion> questions)
    : kind_(kind), questions_(std::move(questions)) {
  for (StandardQuestion& q : questions_) {
    // Missing marks become false and surplus ones are cut, giving one mark per answer before the
    // question is counted as answered.
    q.marks.resize(q.correct.size(), false);
    if (!IsEmpty(q.marks)) ++answered_;
  }
}

bool StandardAttempt::Mark(int index, int place, bool on) {
  if (index < 0 || index >= size()) return false;
  StandardQuestion& q = questions_[static_cast<std::size_t>(index)];
  if (place < 0 || place >= static_cast<int>(q.marks.size())) return false;
  const bool wasEmpty = IsEmpty(q.marks);
  AnswerSet marks = q.marks;
  if (kind_ == kind::kSingle) {
    // A single choice can move to another place but can't be cleared once made.
    if (!on) return false;
    marks.assign(marks.size(), false);
    marks[static_cast<std::size_t>(place)] = true;
  } else {
    marks[static_cast<std::size_t>(place)] = on;
  }
  if (marks == q.marks) return false;
  q.marks = std::move(marks);
  const bool isEmpty = IsEmpty(q.marks);
  // The count moves only when a question passes between no marks and some, so a second mark on a
  // multiple-choice question leaves it alone.
  if (wasEmpty && !isEmpty) ++answered_;
  if (!wasEmpty && isEmpty) --answered_;
  return true;
}

Score StandardAttempt::Result() const {
  std::vector<double> weights;
  std::vector<bool> right;
  for (int i = 0; i < size(); ++i) {
    weights.push_back(question(i).weight);
    right.push_back(IsRight(i));
  }
  return ScoreOf(weights, right);
}

QList<AttemptRow> StandardAttempt::Rows() const {
  QList<AttemptRow> rows;
  for (int i = 0; i < size(); ++i) rows << AttemptRow{question(i).id, IsRight(i)};
  return rows;
}

int TimeLimitOf(Tdm& tdm, const QStringList& tests, bool byRules) {
  std::vector<TestTime> times;
  for (const QString& name : tests)
    times.push_back({tdm.tests().GetTestTime(name), tdm.questions().CountQuestions(name), tdm.questions().SumRuleCounts(name)});
  return TimeLimitMinutes(times, byRules);
}

bool StoresAttempt(const QStringList& tests, const QString& nick) {
  // Looks at the nick's text only; StoreAttempt does the lookup and stores nothing when the nick
  // has no identifier.
  return tests.size() == 1 && !nick.isEmpty() && nick != kAnonymousNick;
}

int StoreAttempt(Tdm& tdm, Dialogs& dialogs, const QString& nick, const StandardAttempt& attempt, bool wholeTest,
                 const QDate& date) {
  if (nick.isEmpty() || nick == kAnonymousNick) return 0;
  const qint64 user = tdm.users().GetUserId(nick);
  if (user == 0) return 0;
  const StoreValue<int> nr = tdm.results().WriteAttempt(user, 0, wholeTest, date, attempt.Rows());
  return ReportStoreFailure(dialogs, nr.result) ? nr.value : 0;
}

}  // namespace orbik
