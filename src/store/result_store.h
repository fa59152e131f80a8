#pragma once
// Results (`Wyniki`): attempts, their scores and grades, and the records
// table's reads. Writes give their result (StoreResult): a failure names the
// table as WYNIKÓW.
#include <QDate>
#include <QList>
#include <QString>

#include "base/store_result.h"
#include "store/records_rows.h"
#include "store/rows.h"

namespace orbik {

class Db;
class Tdm;

class ResultStore {
 public:
  explicit ResultStore(Tdm& tdm);

  int GetMaxAttemptNr();
  // The rows of one attempt of `userId`, as one unit: every row or none.
  // `attemptNr` 0 takes a new number (the largest stored + 1) inside the
  // unit; the quiz show and the board game pass the number they took when
  // their window opened and write one row as each answer is judged. The
  // number used; 0 when nothing was stored: after a failure (the result,
  // naming WYNIKÓW), and for the anonymous user (0) or no rows.
  StoreValue<int> WriteAttempt(qint64 userId, int attemptNr, bool wholeTest, const QDate& date, const QList<AttemptRow>& rows);
  QString GradeFor(const QString& testName, double percent);
  static QString GradeWord(int level);
  static int QuizLevel(double cross);  // the prize level of a quiz show attempt row
  double SumWeights(qint64 userId, int attemptNr, bool onlyCorrect);
  // Percent and grade of an attempt by the score rule of its test's kind.
  AttemptScore GetAttemptScore(qint64 userId, int attemptNr);
  double GetAttemptCross(int attemptNr, bool quizOnly);
  QDate GetAttemptDate(qint64 userId, int attemptNr);
  QList<AttemptAnswer> GetAttemptAnswers(int attemptNr, qint64 userId);
  StoreResult DeleteAttempt(int attemptNr, qint64 userId);
  StoreResult DeleteResultsOfUser(qint64 userId);

  // ---- The records table.
  // The attempts of per-question rows at the tests of `kind` (an empty
  // `testName`) or at one test, grouped by test name, attempt number and
  // user and in that order (names in Polish order); each with its latest
  // date and the weights of its whole attempt.
  QList<RecordAttempt> ListRecordAttempts(int kind, const QString& testName);
  // The attempt rows of crosswords (kinds 4, 8: `Cross` > -1, highest first)
  // or quiz shows (16: `Cross` < -1, lowest first) of `kind` or of one test;
  // equal values in falling order of test name, attempt number and user.
  QList<RecordAttemptRow> ListRecordAttemptRows(int kind, const QString& testName);

 private:
  Db& db_;
};

}  // namespace orbik
