#pragma once
// Results (`Wyniki`): attempts, their scores and grades, and the records
// table's reads. Writes give their result (StoreResult): a failure names the
// table as WYNIKÓW.
#include <QDate>
#include <QList>
#include <QPair>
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

  // ---- Results files.
  // Names, in Polish order, of the tests with results of stored users.
  QStringList ListTestNamesWithResults();
  // The rows of one attempt at one test: its per-question rows at the
  // test's questions, then its attempt rows of the test, each part in the
  // order written.
  QList<ResultRow> ListAttemptRowsAt(qint64 userId, int attemptNr, qint64 testId);
  // Stores the rows (`PytanieNr` aside) of new attempts, numbered
  // `firstNr` and above and every stored attempt below it, as one unit:
  // every row or none.
  StoreResult InsertNewAttempts(int firstNr, const QList<ResultRow>& rows);

  // ---- Attempts, one row each for each test they have rows of, for the
  // results views and the analysis.
  // Which attempts: every condition left at its default takes all. Only
  // attempts of stored users are listed (never the anonymous user's).
  struct AttemptFilter {
    QString test;               // one test by name
    QString klasa;              // users of one class
    qint64 user = 0;            // one user by identifier
    QDate from, to;             // whole days, both included; a null date leaves that end open
    bool wholeTestOnly = false; // only attempts with `TR` true
    bool perQuestionOnly = false;  // only attempts of per-question rows (`Wiersze` > 0)
    int limit = 0;              // at most this many rows (0: no limit)
  };
  enum class AttemptOrder {
    ByDate,        // Data, Nr
    ByName,        // the user's display name (Polish order), then Data, Nr
    ByUser,        // Uzytk, then Data, Nr
    ByTestName,    // the test's name (Polish order), then Data, Nr
    ByTestUserDate // the test's name, Uzytk, Data, Nr: the class view's loops in one pass
  };
  QList<AttemptInfo> ListAttempts(const AttemptFilter& filter, AttemptOrder order);
  // The earliest and the latest date of the attempts the filter takes (its
  // limit aside); both null when there are none.
  QPair<QDate, QDate> AttemptDates(const AttemptFilter& filter);
  // The per-question rows of every attempt the filter takes (with a limit,
  // the first attempts by user and number), by user, then attempt number,
  // then row, each with its question's number and weight; rows of
  // questions no longer stored are left out. The answer matrix reads those
  // it chose.
  QList<AttemptAnswerRow> ListAttemptAnswers(const AttemptFilter& filter);
  // Deletes whole attempts (attempt number, user) in one unit: all or none.
  StoreResult DeleteAttempts(const QList<QPair<int, qint64>>& attempts);
  // The criterion of a test, (Procent, Ocena) by rising percent, so that a
  // list grades thousands of attempts without a query each (GradeIn).
  QList<QPair<double, QString>> CriterionOf(const QString& testName);
  static QString GradeIn(const QList<QPair<double, QString>>& criterion, double percent);

  // ---- The records table, read from the attempts' table.
  // The attempts of per-question rows at the tests of `kind` (an empty
  // `testName`) or at one test, grouped by test name, attempt number and
  // user and in that order (names in Polish order): an attempt over several
  // tests once under each, for that test's kind; each with the latest date
  // of its rows of the test and the weights of its whole attempt. Only those
  // that can be among the `places` best (0: all): every attempt whose
  // percent reaches the places-th best of the kind or of the test.
  QList<RecordAttempt> ListRecordAttempts(int kind, const QString& testName, int places);
  // The attempt rows of crosswords (kinds 4, 8: `Cross` > -1, highest first)
  // or quiz shows (16: `Cross` < -1, lowest first) of `kind` or of one test,
  // one for each attempt (its first, under the test of its attempt row)
  // with the attempt's latest date; equal
  // values in falling order of test name, attempt number and user.
  QList<RecordAttemptRow> ListRecordAttemptRows(int kind, const QString& testName);

 private:
  Db& db_;
};

}  // namespace orbik
