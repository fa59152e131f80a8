#pragma once
// The detailed results of a single- or multiple-choice test and their item
// analysis: one attempt per student in a matrix of right, wrong and absent
// answers, and what follows from it for every question (easiness, the
// easiness in the better and the weaker half, discriminating power, the
// verdicts) and for the whole test. Everything but the reading is a pure
// function of the matrix.
//
// Classes and norms compare exact fractions: a question's easiness is
// C × w over (C + W) × w with the weight in ten-thousandths, its power
// (U − L) over h × w, and the test's mean easiness one fraction over all
// questions, so a mean of exactly 0.7 is "łatwy" and never lost to
// rounding.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "results/attempts.h"
#include "store/rows.h"

namespace orbik {
class Tdm;
}

namespace orbik::results {

// One question column, in the test's order (Nr, then Waga).
struct AnalysisQuestion {
  qint64 id = 0;
  int nr = 0;
  QString text;
  int level = 0;  // Poziom, as declared
  bool picture = false;
};

enum class AnswerCell { Correct, Wrong, Absent };

struct MatrixRow {
  AttemptInfo attempt;      // the user and the attempt taken
  QList<AnswerCell> cells;  // one per question column
};

struct AnswerMatrix {
  QList<AnalysisQuestion> questions;
  // Per column, in ten-thousandths, as the answer rows carry it; 0 for a
  // question that is in no chosen attempt.
  QList<qint64> weights;
  // Highest percent first; of equal ones the user later in the population
  // (by identifier) first. At most kMaxMatrixRows.
  QList<MatrixRow> rows;
  // Every attempt of the listed users that the reading took, whatever the
  // rule for repeated attempts: what "Usuń" with the whole test deletes.
  QList<QPair<int, qint64>> everyAttempt;
};

inline constexpr int kMaxMatrixRows = 10000;

// The matrix from the attempts read (by user, then date and number) and
// their answer rows: one attempt per user by `rule` (First, Last, Best or
// Worst), cells matched to the columns by question.
AnswerMatrix BuildMatrix(const QList<AnalysisQuestion>& questions, const QList<AttemptInfo>& attempts,
                         const QList<AttemptAnswerRow>& answers, Repeat rule);

// ---- Reading the store.
struct DetailFilter {
  QString test;
  QString klasa;   // empty: every class
  QDate from, to;  // whole days, both included
  Repeat rule = Repeat::First;
};
// Tests offered: of kind 1 or 2 with at least one whole-test attempt, in
// Polish order.
QStringList DetailTests(Tdm& tdm);
// The earliest and the latest date of the test's whole-test attempts;
// today for both when it has none.
QPair<QDate, QDate> DetailDates(Tdm& tdm, const QString& test);
// The test's questions (Nr, then Waga) with the chosen attempts of its
// whole-test attempts within the filter.
AnswerMatrix ReadAnswerMatrix(Tdm& tdm, const DetailFilter& filter);

// ---- Figures.
// A non-negative denominator; the value is 0 while it is 0.
struct Fraction {
  qint64 num = 0;
  qint64 den = 0;
  double Value() const { return den > 0 ? static_cast<double>(num) / static_cast<double>(den) : 0.0; }
};

struct QuestionFigures {
  int correct = 0;  // C
  int wrong = 0;    // W; absent cells count in neither
  Fraction easiness;       // E
  Fraction upper, lower;   // E_u, E_l
  Fraction power;          // D = E_u − E_l
  // Ours: the question's right answers against the students' numbers of
  // right answers; none where either does not vary.
  std::optional<double> pointBiserial;
};

// Two thresholds of discriminating power for Q questions, in
// ten-thousandths: exact for the tabled Q, by the formula otherwise.
struct Norms {
  double low = 0;
  double high = 0;
};
Norms DiscriminationNorms(int questions);

enum class Easiness { VeryEasy, Easy, Moderate, Hard, VeryHard };
Easiness EasinessOf(const Fraction& e);
// "bardzo łatwe" ... of a question; "bardzo łatwy" ... of a test.
QString QuestionEasinessText(Easiness e);
QString TestEasinessText(Easiness e);

enum class Verdict { TooEasy, TooHard, NotDiscriminating, LowNorm, HighNorm };
Verdict VerdictOf(const QuestionFigures& f, const Norms& norms);
QString VerdictText(Verdict v);

inline constexpr int kLevels = 5;
inline constexpr int kEasinessClasses = 5;
inline constexpr int kBands = 10;

struct ItemAnalysis {
  QList<QuestionFigures> questions;  // per column
  Norms norms;
  QList<Verdict> verdicts;           // per column
  // "W teście umieszczono:": the numbers (Nr) of the questions of levels 1..5.
  std::array<QList<int>, kLevels> levels;
  // Positions (1..Q) of the questions by easiness class, in Easiness order.
  std::array<QList<int>, kEasinessClasses> classes;
  Easiness testClass = Easiness::VeryHard;  // of the mean easiness
  // Positions by verdict, in Verdict order.
  std::array<QList<int>, 5> groups;
  // Ours: KR-20 over the students of the matrix; none for fewer than two
  // questions or students, or when their numbers of right answers are all
  // equal.
  std::optional<double> kr20;
  int students = 0;
  // Ours: the students' percent scores in bands of ten points, the last
  // one taking 100.
  std::array<int, kBands> histogram{};
};
// For the figures of the point-biserial correlation and KR-20 a question
// not in an attempt counts as not answered.
ItemAnalysis Analyse(const AnswerMatrix& matrix);

// ---- The texts the grids and the windows show.
QString FractionText(double value);  // two decimals, padded to 5: " 0,67"
QString CellText(AnswerCell cell);   // "", "  0", "  x"
QStringList MatrixTitles(const AnswerMatrix& matrix);
QList<int> MatrixWidths(const AnswerMatrix& matrix);
QList<QStringList> MatrixTexts(const AnswerMatrix& matrix);
// The analysis grid: one row per figure, its title first; the last row,
// the point-biserial correlation, is ours.
QList<QStringList> AnalysisTexts(const ItemAnalysis& analysis);
// "3/10".
QString CountText(const QList<int>& members, int questions);
// "1, 4, 7".
QString JoinNumbers(const QList<int>& members);

}  // namespace orbik::results
