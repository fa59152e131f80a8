// Store operations on results: attempt numbers, the row shapes, scores and
// grades.
#include <cmath>

#include "store/ops_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace ops;

namespace {

// Weights are summed as whole ten-thousandths, so that sums of fractional
// weights compare exactly (0.1 + 0.2 is then 0.3).
constexpr double kWeightScale = 10000.0;

// The two sums are in ten-thousandths of a weight, so all = 25000 stands for a total of 2.5. They
// go through PercentOf or a division by kWeightScale before leaving this code.
struct ScaledSums {
  qint64 all = 0, correct = 0;
};

// Adds up one user's attempt over its per-question rows, which are marked by Cross = -1.
// Whole-attempt rows stay out because their Pytanie holds a test identifier, which could match an
// unrelated question.
ScaledSums SumScaled(Db& db, qint64 userId, int attemptNr) {
  // The rounding comes before the cast because a cast to INTEGER cuts the fraction off: a product
  // just under 2900 would otherwise count as 2899.
  Stmt& s = Q(db,
              "SELECT sum(CAST(round(P.Waga * 10000) AS INTEGER)), "
              "sum(CASE WHEN W.Odpowiedz <> 0 THEN CAST(round(P.Waga * 10000) AS INTEGER) ELSE 0 END) "
              "FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
              "WHERE W.Uzytk = :u AND W.Nr = :n AND W.Cross = -1");
  s.Bind(":u", userId).Bind(":n", attemptNr);
  ScaledSums out;
  if (s.Next()) out = {s.Int(0), s.Int(1)};
  s.Reset();
  return out;
}

// The scale cancels out, so the sums are used as they are: 30000 correct of 40000 gives 75. An
// attempt without weights gives 0 instead of a division by zero.
double PercentOf(const ScaledSums& w) {
  return w.all > 0 ? 100.0 * static_cast<double>(w.correct) / static_cast<double>(w.all) : 0.0;
}

}  // namespace

// The maximum runs over all users, so numbers taken from it do not start again for each user.
int Tdm::GetMaxAttemptNr() { return static_cast<int>(FirstInt(Q(db_, "SELECT max(Nr) FROM Wyniki"))); }

// Stores one answer with Cross = -1, the mark by which the score and answer queries recognise a
// per-question row. User 0 gets false without a failure being reported.
bool Tdm::WriteQuestionResult(qint64 userId, qint64 questionId, bool wholeTest, bool correct, const QDate& date,
                              int attemptNr) {
  if (userId == 0) return false;  // no attempt of the anonymous user is stored
  Stmt& s = Q(db_,
              "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) "
              "VALUES (:n, :u, :p, :o, :d, -1, :tr)");
  s.Bind(":n", attemptNr)
      .Bind(":u", userId)
      .Bind(":p", questionId)
      .Bind(":o", correct)
      .Bind(":d", IsoDate(date))
      .Bind(":tr", wholeTest);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("WYNIKÓW"));
  return false;
}

// Stores a whole attempt as one row: the test identifier goes into Pytanie, the result into Cross,
// and Odpowiedz is fixed at 1. The value must not be -1, or the row would be read as an answer to
// a question.
bool Tdm::WriteAttemptResult(qint64 userId, int attemptNr, bool wholeTest, double value, const QDate& date,
                             qint64 testId) {
  if (userId == 0) return false;
  Stmt& s = Q(db_,
              "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) "
              "VALUES (:n, :u, :p, 1, :d, :c, :tr)");
  s.Bind(":n", attemptNr)
      .Bind(":u", userId)
      .Bind(":p", testId)
      .Bind(":d", IsoDate(date))
      .Bind(":c", value)
      .Bind(":tr", wholeTest);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("WYNIKÓW"));
  return false;
}

// Stores the answers under one new number and returns it, or 0 when nothing was kept. Rows that
// fail are skipped, so a number above 0 means at least one answer was stored, not that all were.
int Tdm::WriteAttempt(qint64 userId, const QList<QuestionResult>& questions, bool wholeTest, const QDate& date) {
  if (userId == 0 || questions.isEmpty()) return 0;
  Transaction attempt(db_);
  if (!attempt.ok()) {
    WriteFailure(QStringLiteral("WYNIKÓW"));
    return 0;
  }
  // The number is read inside the transaction, so that it and the rows that use it belong to one
  // unit of work.
  const int nr = GetMaxAttemptNr() + 1;
  int stored = 0;
  for (const QuestionResult& q : questions) {
    // Each row in its own savepoint: one that fails leaves nothing behind.
    Transaction row(db_);
    // The order matters: a row is committed only after its insert succeeded, and counted only
    // after its commit. With three answers of which the second fails, stored ends at 2.
    if (row.ok() && WriteQuestionResult(userId, q.Pytanie, wholeTest, q.Odpowiedz, date, nr) && row.Commit()) ++stored;
  }
  // Returning before the commit drops the outer transaction, so the number is not used up.
  if (stored == 0) return 0;
  if (!attempt.Commit()) {
    WriteFailure(QStringLiteral("WYNIKÓW"));
    return 0;
  }
  return nr;
}

// Picks the highest threshold not above the percent: with thresholds 0, 50 and 75, a percent of 60
// takes the grade at 50. A test without a criterion, or a percent below every threshold, gives
// "1".
QString Tdm::GradeFor(const QString& testName, double percent) {
  Stmt& s = Q(db_,
              "SELECT K.Ocena FROM Test T JOIN Kryterium K ON K.Nazwa = T.KryteriumOc "
              "WHERE T.Nazwa = :n AND K.Procent <= :p ORDER BY K.Procent DESC LIMIT 1");
  s.Bind(":n", testName).Bind(":p", percent);
  const QString grade = FirstText(s);
  return grade.isEmpty() ? QStringLiteral("1") : grade;
}

// Levels outside 0 to 15 are clamped to the ends of the table, so 20 gives "cel" and -8 gives
// "ndst".
QString Tdm::GradeWord(int level) {
  static const char* const kWords[] = {"ndst",  "+ndst", "-dop", "dop", "+dop", "-dost", "dost", "+dost",
                                       "-db",   "db",    "+db",  "-bdb", "bdb", "+bdb",  "-cel", "cel"};
  return QString::fromUtf8(kWords[std::clamp(level, 0, 15)]);
}

// Turns a quiz show's stored Cross into a level for GradeWord: -10 gives 0, -13 gives 3 and -25
// gives 15. A Cross above -10 can give a negative level, which GradeWord clamps.
int Tdm::QuizLevel(double cross) { return -static_cast<int>(std::trunc(cross + 10.0)); }

double Tdm::SumWeights(qint64 userId, int attemptNr, bool onlyCorrect) {
  const ScaledSums w = SumScaled(db_, userId, attemptNr);
  return static_cast<double>(onlyCorrect ? w.correct : w.all) / kWeightScale;
}

double Tdm::AttemptPercent(qint64 userId, int attemptNr) { return PercentOf(SumScaled(db_, userId, attemptNr)); }

// Finds the test from the attempt's first row, then scores by the test's kind: crosswords and quiz
// shows from the stored Cross, other kinds from the weights. Without rows, found stays as it was
// created and nothing else is filled in.
AttemptScore Tdm::GetAttemptScore(qint64 userId, int attemptNr) {
  AttemptScore out;
  // The attempt's test: through the question of a per-question row, or the
  // test identifier of a whole-attempt row.
  Stmt& s = Q(db_,
              "SELECT T.Nazwa, T.Rodzaj FROM Wyniki W "
              "LEFT JOIN Pytania P ON W.Cross = -1 AND P.ID_Pytania = W.Pytanie "
              "JOIN Test T ON T.ID_Test = CASE WHEN W.Cross = -1 THEN P.Test ELSE W.Pytanie END "
              "WHERE W.Uzytk = :u AND W.Nr = :n ORDER BY W.ID LIMIT 1");
  s.Bind(":u", userId).Bind(":n", attemptNr);
  if (s.Next()) {
    out.found = true;
    out.Test = s.Text(0);
    out.Rodzaj = static_cast<int>(s.Int(1));
  }
  s.Reset();
  if (!out.found) return out;

  if (out.Rodzaj == kind::kCrossword || out.Rodzaj == kind::kMiniCrossword ||
      out.Rodzaj == kind::kQuizShow) {
    // Per-question rows are passed over here, and for a quiz show only values below -1 count,
    // since a crossword's percent shares the same column.
    Stmt& c = Q(db_,
                "SELECT Cross FROM Wyniki WHERE Uzytk = :u AND Nr = :n AND Cross <> -1 "
                "AND (:q = 0 OR Cross < -1) ORDER BY ID LIMIT 1");
    c.Bind(":u", userId).Bind(":n", attemptNr).Bind(":q", out.Rodzaj == kind::kQuizShow);
    const double cross = FirstDouble(c);
    if (out.Rodzaj == kind::kQuizShow) {
      // A quiz show's Cross encodes a level, not a percent, so the grade comes from the word table
      // and not from the test's criterion.
      out.hasPercent = false;
      out.Ocena = GradeWord(QuizLevel(cross));
    } else {
      out.Procent = cross;
      out.Ocena = GradeFor(out.Test, cross);
    }
    return out;
  }
  const ScaledSums w = SumScaled(db_, userId, attemptNr);
  out.Procent = PercentOf(w);
  out.Ocena = GradeFor(out.Test, w.all > 0 ? out.Procent : 0.0);
  return out;
}

// Looks the row up by attempt number alone, whoever the user is. With quizOnly false, per-question
// rows are not skipped, so such an attempt gives -1.
double Tdm::GetAttemptCross(int attemptNr, bool quizOnly) {
  Stmt& s = Q(db_, "SELECT Cross FROM Wyniki WHERE Nr = :n AND (:q = 0 OR Cross < -1) ORDER BY ID LIMIT 1");
  s.Bind(":n", attemptNr).Bind(":q", quizOnly);
  return FirstDouble(s);
}

// The date is that of the row stored first. Text that is not an ISO date, such as the empty text,
// gives an invalid QDate.
QDate Tdm::GetAttemptDate(qint64 userId, int attemptNr) {
  Stmt& s = Q(db_, "SELECT Data FROM Wyniki WHERE Uzytk = :u AND Nr = :n ORDER BY ID LIMIT 1");
  s.Bind(":u", userId).Bind(":n", attemptNr);
  return QDate::fromString(FirstText(s), Qt::ISODate);
}

// Answers come in the order they were stored, not by question number. The inner join leaves out
// rows whose question no longer exists.
QList<AttemptAnswer> Tdm::GetAttemptAnswers(int attemptNr, qint64 userId) {
  Stmt& s = Q(db_,
              "SELECT P.Nr, P.Waga, W.Odpowiedz FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
              "WHERE W.Nr = :n AND W.Uzytk = :u AND W.Cross = -1 ORDER BY W.ID");
  s.Bind(":n", attemptNr).Bind(":u", userId);
  return Rows<AttemptAnswer>(s, [](Stmt& r) {
    return AttemptAnswer{static_cast<int>(r.Int(0)), r.Double(1), r.Int(2) != 0};
  });
}

// Removes per-question and whole-attempt rows alike. Both number and user are needed to limit it
// to one user's attempt.
bool Tdm::DeleteAttempt(int attemptNr, qint64 userId) {
  Stmt& s = Q(db_, "DELETE FROM Wyniki WHERE Nr = :n AND Uzytk = :u");
  s.Bind(":n", attemptNr).Bind(":u", userId);
  return Write(s);
}

}  // namespace orbik
