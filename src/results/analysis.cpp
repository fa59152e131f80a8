/*
 * Works out how well a test and its questions separate stronger from weaker students.
 * ReadAnswerMatrix fetches questions, attempts and answers; BuildMatrix keeps one attempt per user
 * and sorts the rows from best to worst result; Analyse relies on that order when it compares the
 * upper and lower half. Easiness is compared with its limits in whole numbers, so a value exactly
 * on a limit is never lost to rounding. The remaining functions turn the matrix and the figures
 * into the texts of tables and messages.
 */
#include "results/analysis.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <vector>

#include "store/tdm.h"
#include "text/polish_format.h"

namespace orbik::results {
namespace {

// A whole number of any size, lowest 32-bit word first: the sum of the
// questions' easiness fractions over the least common multiple of their
// denominators, which no fixed-size integer holds for every store.
class BigWhole {
 public:
  // Zero is kept as an empty word list, and no value has a zero word on top; operator>= depends on
  // this.
  explicit BigWhole(std::uint32_t v) {
    if (v != 0) words_.push_back(v);
  }
  // Multiplies word by word and carries the upper half on: 0xFFFFFFFF times 2 leaves 0xFFFFFFFE
  // and a carry of 1. Word times factor plus carry always fits in 64 bits. A factor of 0 leaves
  // zero words, which Trim removes.
  void Multiply(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (std::uint32_t& w : words_) {
      const std::uint64_t p = static_cast<std::uint64_t>(w) * m + carry;
      w = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }
  // The remainder by `m`, and with `divide` the quotient left in place.
  std::uint32_t Divide(std::uint32_t m, bool divide) {
    // Long division from the highest word down. The remainder is below m, so each quotient fits in
    // one word; m must not be 0.
    std::uint64_t r = 0;
    for (auto w = words_.rbegin(); w != words_.rend(); ++w) {
      const std::uint64_t cur = (r << 32) | *w;
      if (divide) *w = static_cast<std::uint32_t>(cur / m);
      r = cur % m;
    }
    Trim();
    return static_cast<std::uint32_t>(r);
  }
  void Add(const BigWhole& o) {
    if (words_.size() < o.words_.size()) words_.resize(o.words_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const std::uint64_t s = static_cast<std::uint64_t>(words_[i]) + (i < o.words_.size() ? o.words_[i] : 0) + carry;
      words_[i] = static_cast<std::uint32_t>(s);
      carry = s >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }
  friend bool operator>=(const BigWhole& a, const BigWhole& b) {
    // More words means a larger number, which holds only because there are no leading zero words.
    if (a.words_.size() != b.words_.size()) return a.words_.size() > b.words_.size();
    for (std::size_t i = a.words_.size(); i-- > 0;)
      if (a.words_[i] != b.words_[i]) return a.words_[i] > b.words_[i];
    return true;
  }

 private:
  void Trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<std::uint32_t> words_;
};

// Whether the mean of the fractions (C over C + W each, at most
// kMaxMatrixRows) is at least tenths / 10.
class MeanOfFractions {
 public:
  // Adds num / den over the least common denominator. After 1/2 the sum is 1 over 2; adding 3/4
  // finds the divisor 2, turns 3/4 into 3 over 4 and the old sum into 2 over 4, and leaves 5 over
  // 4.
  void Add(std::uint32_t num, std::uint32_t den) {
    ++count_;
    // A zero fraction adds nothing to the sum but has been counted, so it still lowers the mean.
    if (den == 0 || num == 0) return;
    // The divisor of den and the big denominator equals that of den and the remainder, which fits
    // in 32 bits.
    const std::uint32_t g = std::gcd(den, sumDen_.Divide(den, false));
    BigWhole part = sumDen_;
    part.Divide(g, true);
    part.Multiply(num);
    sumNum_.Multiply(den / g);
    sumNum_.Add(part);
    sumDen_.Multiply(den / g);
  }
  // Multiplies out instead of dividing. For 5/4 over two fractions and 5 tenths it compares 50
  // with 40 and holds; for 7 tenths it compares 50 with 56 and does not.
  bool AtLeastTenths(std::uint32_t tenths) const {
    BigWhole left = sumNum_, right = sumDen_;
    left.Multiply(10);
    right.Multiply(tenths);
    right.Multiply(count_);
    return left >= right;
  }

 private:
  BigWhole sumNum_{0}, sumDen_{1};
  std::uint32_t count_ = 0;
};

// Weights become whole ten-thousandths, so their sums and products are exact.
qint64 TenThousandths(double weight) { return std::llround(weight * 10000.0); }

// E ≥ tenths / 10, exactly.
bool AtLeastTenths(const Fraction& e, int tenths) { return e.den > 0 && e.num * 10 >= e.den * tenths; }

// The limits are tried from the top and the first one reached decides, so a value on a limit
// belongs to the easier class: 0.70 is easy, 0.69 moderate.
Easiness ClassBy(const std::function<bool(int)>& atLeast) {
  if (atLeast(9)) return Easiness::VeryEasy;
  if (atLeast(7)) return Easiness::Easy;
  if (atLeast(5)) return Easiness::Moderate;
  if (atLeast(2)) return Easiness::Hard;
  return Easiness::VeryHard;
}

// Pearson's correlation of two lists of equal length; none when either
// does not vary.
std::optional<double> Correlation(const QList<double>& x, const QList<double>& y) {
  const double n = static_cast<double>(x.size());
  if (x.size() < 2) return std::nullopt;
  const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
  const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
  double sxy = 0, sxx = 0, syy = 0;
  for (qsizetype i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  // A question that all or none got right does not vary; the division below would then be by zero.
  if (sxx <= 0 || syy <= 0) return std::nullopt;
  return sxy / std::sqrt(sxx * syy);
}

}  // namespace

AnswerMatrix BuildMatrix(const QList<AnalysisQuestion>& questions, const QList<AttemptInfo>& attempts,
                         const QList<AttemptAnswerRow>& answers, Repeat rule) {
  AnswerMatrix m;
  m.questions = questions;
  // A weight stays 0 until an answer to the question is read, so a question nobody answered has
  // weight 0.
  m.weights = QList<qint64>(questions.size(), 0);
  QHash<qint64, int> column;
  for (int c = 0; c < questions.size(); ++c) column.insert(questions[c].id, c);

  // One attempt per user, the users in the order read.
  QList<AttemptInfo> chosen;
  QList<QList<AttemptInfo>> perUser;
  for (const AttemptInfo& a : attempts) {
    // A new group starts whenever the user changes, so the attempts of one user must stand next to
    // each other in the input.
    if (perUser.isEmpty() || perUser.back().front().Uzytk != a.Uzytk) perUser.append(QList<AttemptInfo>());
    perUser.back().append(a);
  }
  for (const QList<AttemptInfo>& own : perUser) {
    QList<double> values;
    for (const AttemptInfo& a : own) values << AttemptResult(a);
    // The rule picks an index within the user's own attempts; a group is created together with its
    // first attempt, so it is never empty.
    chosen << own[ChooseAttempt(values, rule)];
  }
  QList<double> keys;
  for (const AttemptInfo& a : chosen) keys << AttemptResult(a);
  QList<qsizetype> order = DescendingOrder(keys);
  // Cut after sorting, so the rows that drop out are those with the lowest results.
  if (order.size() > kMaxMatrixRows) order.resize(kMaxMatrixRows);

  QHash<QPair<qint64, int>, int> rowOf;  // (user, attempt) -> matrix row
  QSet<qint64> listed;
  for (qsizetype i : order) {
    rowOf.insert({chosen[i].Uzytk, chosen[i].Nr}, static_cast<int>(m.rows.size()));
    listed.insert(chosen[i].Uzytk);
    // Cells start as absent and are changed only by an answer row that is found below.
    m.rows.append({chosen[i], QList<AnswerCell>(questions.size(), AnswerCell::Absent)});
  }
  // Holds all attempts of the listed users, also those the repeat rule passed over.
  for (const AttemptInfo& a : attempts)
    if (listed.contains(a.Uzytk)) m.everyAttempt.append({a.Nr, a.Uzytk});
  for (const AttemptAnswerRow& r : answers) {
    const auto row = rowOf.constFind({r.Uzytk, r.Nr});
    const auto col = column.constFind(r.Pytanie);
    // Skips answers from attempts that were not chosen and answers to questions outside the list.
    if (row == rowOf.cend() || col == column.cend()) continue;
    m.rows[*row].cells[*col] = r.Odpowiedz ? AnswerCell::Correct : AnswerCell::Wrong;
    m.weights[*col] = TenThousandths(r.Waga);
  }
  return m;
}

QStringList DetailTests(Tdm& tdm) {
  QStringList out;
  for (const QString& name : tdm.tests().ListTestNames(kind::kAll)) {
    const int k = tdm.tests().GetTestKind(name);
    if (k != kind::kSingle && k != kind::kMultiple) continue;
    ResultStore::AttemptFilter f;
    f.test = name;
    f.wholeTestOnly = true;
    f.perQuestionOnly = true;
    // A null first date means that no attempt passes the filter, so the test is left out.
    if (!tdm.results().AttemptDates(f).first.isNull()) out << name;
  }
  return out;
}

QPair<QDate, QDate> DetailDates(Tdm& tdm, const QString& test) {
  ResultStore::AttemptFilter f;
  f.test = test;
  f.wholeTestOnly = true;
  f.perQuestionOnly = true;
  // An empty name never reaches the store; like a test without attempts it yields today for both
  // dates.
  const QPair<QDate, QDate> dates = test.isEmpty() ? QPair<QDate, QDate>{} : tdm.results().AttemptDates(f);
  if (dates.first.isNull()) return {QDate::currentDate(), QDate::currentDate()};
  return dates;
}

AnswerMatrix ReadAnswerMatrix(Tdm& tdm, const DetailFilter& filter) {
  QList<AnalysisQuestion> questions;
  for (const QuestionRow& q : tdm.questions().OpenQuestionList(tdm.tests().GetTestId(filter.test)))
    questions.append({q.ID_Pytania, q.Nr, q.Tresc, q.Poziom, !q.Rys.isEmpty()});
  ResultStore::AttemptFilter f;
  f.test = filter.test;
  f.klasa = filter.klasa;
  f.from = filter.from;
  f.to = filter.to;
  f.wholeTestOnly = true;
  f.perQuestionOnly = true;
  // Attempts are asked for by user because BuildMatrix groups neighbours. Both queries use the
  // same filter, so the answers belong to the attempts read.
  return BuildMatrix(questions, tdm.results().ListAttempts(f, ResultStore::AttemptOrder::ByUser),
                     tdm.results().ListAttemptAnswers(f), filter.rule);
}

// Gives the lower and the higher limit of the discriminating power in ten-thousandths. Four test
// lengths have fixed values, the others follow a falling curve: 20 questions give about 2066 and
// 4403. Raising the count to at least 1 avoids a negative power of zero.
Norms DiscriminationNorms(int questions) {
  switch (questions) {
    case 5: return {4500, 7500};
    case 10: return {3200, 6000};
    case 25: return {2000, 4200};
    case 100: return {1000, 2200};
    default: break;
  }
  const double q = std::max(questions, 1);
  return {10000 * 1.0138 * std::pow(q, -0.531), 10000 * 1.5149 * std::pow(q, -0.4125)};
}

// A fraction with denominator 0 reaches no limit and falls into the hardest class.
Easiness EasinessOf(const Fraction& e) {
  return ClassBy([&e](int tenths) { return AtLeastTenths(e, tenths); });
}

QString QuestionEasinessText(Easiness e) {
  switch (e) {
    case Easiness::VeryEasy: return QStringLiteral("bardzo łatwe");
    case Easiness::Easy: return QStringLiteral("łatwe");
    case Easiness::Moderate: return QStringLiteral("umiarkowanie trudne");
    case Easiness::Hard: return QStringLiteral("trudne");
    case Easiness::VeryHard: break;
  }
  return QStringLiteral("bardzo trudne");
}

// The same classes as for a question, but in the masculine form that the Polish word for a test
// needs.
QString TestEasinessText(Easiness e) {
  switch (e) {
    case Easiness::VeryEasy: return QStringLiteral("bardzo łatwy");
    case Easiness::Easy: return QStringLiteral("łatwy");
    case Easiness::Moderate: return QStringLiteral("umiarkowanie trudny");
    case Easiness::Hard: return QStringLiteral("trudny");
    case Easiness::VeryHard: break;
  }
  return QStringLiteral("bardzo trudny");
}

Verdict VerdictOf(const QuestionFigures& f, const Norms& norms) {
  // Easiness is judged first: from 0.9 up or below 0.2 the power is not looked at. A question
  // without answers has denominator 0 and ends as too hard.
  if (AtLeastTenths(f.easiness, 9)) return Verdict::TooEasy;
  if (!AtLeastTenths(f.easiness, 2)) return Verdict::TooHard;
  // D ≥ norm, with D = num / den and the norm in ten-thousandths; a power
  // without a denominator is 0.
  const auto reaches = [&f](double norm) {
    // Multiplied out to avoid a division: a power of 3/10 against a norm of 2066 compares 30000
    // with 20660 and reaches it.
    return static_cast<double>(f.power.num) * 10000.0 >= norm * static_cast<double>(std::max<qint64>(f.power.den, 1));
  };
  if (reaches(norms.high)) return Verdict::HighNorm;
  if (reaches(norms.low)) return Verdict::LowNorm;
  return Verdict::NotDiscriminating;
}

QString VerdictText(Verdict v) {
  switch (v) {
    case Verdict::TooEasy: return QStringLiteral("Pytanie nie może różnicować uczniów ze względu na zbyt dużą łatwość.");
    case Verdict::TooHard: return QStringLiteral("Pytanie nie może różnicować uczniów ze względu na zbyt dużą trudność.");
    case Verdict::NotDiscriminating: return QStringLiteral("Pytanie nie różnicuje uczniów.");
    case Verdict::LowNorm: return QStringLiteral("Pytanie spełnia niską normę pod względem różnicowania");
    case Verdict::HighNorm: break;
  }
  return QStringLiteral("Pytanie ma wysoką normę pod względem różnicowania");
}

ItemAnalysis Analyse(const AnswerMatrix& m) {
  ItemAnalysis a;
  const int q = static_cast<int>(m.questions.size());
  const int n = static_cast<int>(m.rows.size());
  const int h = n / 2;  // each half; an odd count leaves the middle row in neither
  a.norms = DiscriminationNorms(q);
  a.students = n;

  // Each student's number of right answers, for the two figures of ours.
  QList<double> totals(n, 0.0);
  for (int r = 0; r < n; ++r)
    totals[r] = static_cast<double>(std::count(m.rows[r].cells.begin(), m.rows[r].cells.end(), AnswerCell::Correct));

  MeanOfFractions mean;
  double itemVariances = 0;
  for (int c = 0; c < q; ++c) {
    const qint64 w = m.weights[c];
    QuestionFigures f;
    qint64 upper = 0, lower = 0;
    QList<double> right(n, 0.0);
    for (int r = 0; r < n; ++r) {
      const AnswerCell cell = m.rows[r].cells[c];
      if (cell == AnswerCell::Wrong) ++f.wrong;
      if (cell != AnswerCell::Correct) continue;
      ++f.correct;
      right[r] = 1;
      // With five rows h is 2: rows 0 and 1 are the upper half, rows 3 and 4 the lower.
      if (r < h) upper += w;
      if (r >= n - h) lower += w;
    }
    // Only given answers count: three right and one wrong make 0.75, however many students have no
    // answer. The halves below divide by all their rows, so there a missing answer weighs like a
    // wrong one.
    f.easiness = {f.correct * w, (f.correct + f.wrong) * w};
    // With fewer than two students, or a weight of 0, the three fractions keep their initial
    // values.
    if (h * w > 0) {
      f.upper = {upper, h * w};
      f.lower = {lower, h * w};
      // Two of two right above and one of two below give a power of 0.5; it turns negative when
      // the lower half did better.
      f.power = {upper - lower, h * w};
    }
    f.pointBiserial = Correlation(right, totals);
    // The share is taken over all students, so a missing answer counts as not right here, unlike
    // in the easiness.
    const double p = n > 0 ? f.correct / static_cast<double>(n) : 0.0;
    itemVariances += p * (1 - p);
    // A question of weight 0 goes in as 0 over 0, which still counts as one question in the mean.
    mean.Add(w > 0 ? static_cast<std::uint32_t>(f.correct) : 0, w > 0 ? static_cast<std::uint32_t>(f.correct + f.wrong) : 0);

    const Easiness e = EasinessOf(f.easiness);
    // Classes and verdict groups list the column position from 1, while the levels below list the
    // question's own number.
    a.classes[static_cast<int>(e)] << c + 1;
    const Verdict v = VerdictOf(f, a.norms);
    a.verdicts << v;
    a.groups[static_cast<int>(v)] << c + 1;
    const int level = m.questions[c].level;
    if (level >= 1 && level <= kLevels) a.levels[level - 1] << m.questions[c].nr;
    a.questions << f;
  }
  a.testClass = ClassBy([&mean](int tenths) { return mean.AtLeastTenths(static_cast<std::uint32_t>(tenths)); });

  // Reliability by the Kuder-Richardson formula 20. It divides by q - 1 and by the variance of the
  // totals, hence the two checks. Two questions, one student with both right and one with both
  // wrong: item variances 0.5, total variance 1, result 2 * (1 - 0.5) = 1.
  if (q >= 2 && n >= 2) {
    const double avg = std::accumulate(totals.begin(), totals.end(), 0.0) / n;
    double variance = 0;
    for (double t : totals) variance += (t - avg) * (t - avg);
    variance /= n;
    if (variance > 0) a.kr20 = q / (q - 1.0) * (1 - itemVariances / variance);
  }
  for (const MatrixRow& row : m.rows) {
    const AttemptInfo& t = row.attempt;
    // Tenths of the reachable weight: 75 of 100 falls in band 7. The clamp keeps a full result,
    // which gives 10, inside the array, and an attempt without weight goes to band 0.
    const qint64 band = t.WagaAll > 0 ? 10 * t.WagaOk / t.WagaAll : 0;
    ++a.histogram[static_cast<std::size_t>(std::clamp<qint64>(band, 0, kBands - 1))];
  }
  return a;
}

QString FractionText(double value) { return PadLeft(FormatFixed(value, 2), 5); }

// A right answer leaves the cell empty, a wrong one shows 0 and a missing one x.
QString CellText(AnswerCell cell) {
  switch (cell) {
    case AnswerCell::Correct: return {};
    case AnswerCell::Wrong: return PadLeft(QStringLiteral("0"), 3);
    case AnswerCell::Absent: break;
  }
  return PadLeft(QStringLiteral("x"), 3);
}

QStringList MatrixTitles(const AnswerMatrix& m) {
  QStringList titles{QStringLiteral("Użytkownik")};
  for (const AnalysisQuestion& q : m.questions) titles << PadLeft(QString::number(q.nr), 5);
  return titles;
}

QList<int> MatrixWidths(const AnswerMatrix& m) {
  QList<int> widths{200};
  // The new entries are filled with 38, so the name column keeps 200 and each question gets one
  // narrow column.
  widths.resize(m.questions.size() + 1, 38);
  return widths;
}

QList<QStringList> MatrixTexts(const AnswerMatrix& m) {
  QList<QStringList> rows;
  for (const MatrixRow& r : m.rows) {
    QStringList cells{r.attempt.DisplayName()};
    for (AnswerCell c : r.cells) cells << CellText(c);
    rows << cells;
  }
  return rows;
}

QList<QStringList> AnalysisTexts(const ItemAnalysis& a) {
  // Each row starts with its label; every question then adds one cell to all seven rows, which
  // keeps the columns in line.
  QList<QStringList> rows{{QStringLiteral("Odpowiedzi prawidłowe")},
                          {QStringLiteral("Odpowiedzi błędne")},
                          {QStringLiteral("Łatwość zadania")},
                          {QStringLiteral("Łatwość w górnej połowie")},
                          {QStringLiteral("Łatwość w dolnej połowie")},
                          {QStringLiteral("Moc różnicująca")},
                          {QStringLiteral("Współczynnik korelacji (punktowo-biserialny)")}};
  for (const QuestionFigures& f : a.questions) {
    rows[0] << PadLeft(QString::number(f.correct), 5);
    rows[1] << PadLeft(QString::number(f.wrong), 5);
    rows[2] << FractionText(f.easiness.Value());
    rows[3] << FractionText(f.upper.Value());
    rows[4] << FractionText(f.lower.Value());
    rows[5] << FractionText(f.power.Value());
    // A dash stands where no correlation exists, which differs from a correlation of 0.00.
    rows[6] << (f.pointBiserial ? FractionText(*f.pointBiserial) : PadLeft(QStringLiteral("-"), 5));
  }
  return rows;
}

// Three members of twenty questions read "3/20".
QString CountText(const QList<int>& members, int questions) {
  return QStringLiteral("%1/%2").arg(members.size()).arg(questions);
}

QString JoinNumbers(const QList<int>& members) {
  QStringList parts;
  for (int m : members) parts << QString::number(m);
  return parts.join(QStringLiteral(", "));
}

}  // namespace orbik::results
