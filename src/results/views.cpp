/*
 * Turns stored attempts into the rows, date ranges and deletion texts of the results lists for a
 * test, a class and a student. Each list follows the same path: a choice becomes a store filter,
 * the attempts found are screened by Listed and become lines, the lines are put in order, and a
 * Cells function formats them as text. Titles, widths and cells of one list describe the same
 * columns and must change together, and so must the deletion texts that pick cells by index. Apart
 * from the store passed in, the functions share no state.
 */
#include "results/views.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "store/result_store.h"
#include "store/tdm.h"
#include "text/collation.h"
#include "text/polish_format.h"

namespace orbik::results {
namespace {

using Filter = ResultStore::AttemptFilter;
using Order = ResultStore::AttemptOrder;

// Divides the kinds in two: for these an attempt is judged by its question rows, for the two
// crosswords and the quiz show by the value in Cross.
bool ByQuestions(int kind) { return kind != kind::kCrossword && kind != kind::kMiniCrossword && kind != kind::kQuizShow; }

const QString kQuote = QStringLiteral("\"");
QString Quoted(const QString& text) { return kQuote + text + kQuote; }

// The listed attempts, at most kMaxAttemptsListed, each with its result and
// its grade (one criterion read per test).
QList<AttemptLine> LinesOf(Tdm& tdm, const QList<AttemptInfo>& attempts) {
  QHash<QString, QList<QPair<double, QString>>> criteria;
  QList<AttemptLine> lines;
  for (const AttemptInfo& a : attempts) {
    if (!Listed(a)) continue;
    // Tested after Listed, so attempts that are passed over do not use up the limit.
    if (lines.size() == kMaxAttemptsListed) break;
    AttemptLine line{a, AttemptResult(a), QString()};
    // A quiz show gets no grade here; its line keeps the empty text.
    if (a.Rodzaj != kind::kQuizShow) {
      auto found = criteria.find(a.Test);
      // An empty criterion is stored as well, so a test without one is still asked for only once.
      if (found == criteria.end()) found = criteria.insert(a.Test, tdm.results().CriterionOf(a.Test));
      line.grade = ResultStore::GradeIn(*found, line.result);
    }
    lines << line;
  }
  return lines;
}

// The lines in the order of falling keys ("Wynik").
template <class Line>
QList<Line> Descending(const QList<Line>& lines, const QList<double>& keys) {
  QList<Line> out;
  out.reserve(lines.size());
  // DescendingOrder gives positions, not values, so keys must hold exactly one entry per line, in
  // the same order as the lines.
  for (qsizetype i : DescendingOrder(keys)) out << lines[i];
  return out;
}

QString Lp(qsizetype n) { return PadLeft(QString::number(n), 3); }
QString Letter(const AttemptInfo& a) { return a.TR ? QStringLiteral("T") : QStringLiteral("R"); }

}  // namespace

// Stands at both ends of a class's or a student's range when no dates were found, so callers get a
// valid date in any case.
QDate NoResultsDate() { return QDate(1900, 1, 1); }

bool Listed(const AttemptInfo& a) { return ByQuestions(a.Rodzaj) ? a.Wiersze > 0 : a.Cross != -1; }

namespace {

// An attempt over several tests is listed once for each: it is deleted,
// and counted, once.
QList<AttemptKey> Distinct(const QList<AttemptKey>& keys) {
  // Keeps the first occurrence of each key and with it the original order; the set serves only for
  // the lookup.
  QList<AttemptKey> out;
  QSet<AttemptKey> seen;
  for (const AttemptKey& k : keys)
    if (!seen.contains(k)) {
      seen.insert(k);
      out << k;
    }
  return out;
}

}  // namespace

QList<AttemptKey> KeysOf(const QList<AttemptLine>& lines) {
  QList<AttemptKey> keys;
  // An attempt is identified by its number together with its user, not by the number alone.
  for (const AttemptLine& l : lines) keys << AttemptKey(l.attempt.Nr, l.attempt.Uzytk);
  return Distinct(keys);
}

// ---- Every attempt at one test.

QString AuthorText(const AuthorRow& a) {
  QStringList parts;
  // Blank parts are dropped before joining, so a missing first name leaves one space between title
  // and surname, not two.
  for (const QString& p : {a.Tytul, a.Imie, a.Nazwisko})
    if (!p.trimmed().isEmpty()) parts << p.trimmed();
  return parts.join(u' ');
}

DateRange TestDates(Tdm& tdm, const QString& test, int kind, const QDate& today) {
  Filter f;
  f.test = test;
  DateRange range;
  // For kinds with question rows the store works out the range itself; for the others the attempts
  // are walked here, so that Listed can leave some out.
  if (ByQuestions(kind)) {
    f.perQuestionOnly = true;
    const QPair<QDate, QDate> dates = tdm.results().AttemptDates(f);
    range = {dates.first, dates.second};
  } else {
    // Only attempts that reached their attempt row count here.
    for (const AttemptInfo& a : tdm.results().ListAttempts(f, Order::ByDate)) {
      if (!Listed(a)) continue;
      // Both ends are compared for each attempt, so the result does not depend on the order of the
      // list. An invalid end means nothing has been taken yet.
      if (!range.from.isValid() || a.Data < range.from) range.from = a.Data;
      if (!range.to.isValid() || a.Data > range.to) range.to = a.Data;
    }
  }
  // A test without results gets today at both ends, where the class and student ranges fall back
  // on NoResultsDate.
  if (!range.from.isValid() || !range.to.isValid()) return {today, today};
  return range;
}

QList<AttemptLine> TestLines(Tdm& tdm, const TestChoice& c) {
  Filter f;
  f.test = c.test;
  f.klasa = c.klasa;
  f.from = c.from;
  f.to = c.to;
  const bool byQuestions = ByQuestions(c.kind);
  if (byQuestions) {
    f.perQuestionOnly = true;
    // The store may cut the list only for these kinds; for the others LinesOf must first drop the
    // unlisted attempts and then apply the same limit.
    f.limit = kMaxAttemptsListed;
  }
  const Order order = c.sort == TestSort::Date ? Order::ByDate : byQuestions ? Order::ByName : Order::ByUser;
  // The limit takes effect here, before any sorting by result: the store's order decides which
  // attempts stay, and Descending only rearranges those.
  const QList<AttemptLine> lines = LinesOf(tdm, tdm.results().ListAttempts(f, order));
  if (c.sort != TestSort::Result) return lines;
  QList<double> keys;
  for (const AttemptLine& l : lines) keys << l.result;
  return Descending(lines, keys);
}

QStringList TestTitles(int kind) {
  if (kind == kind::kQuizShow)
    return {QStringLiteral("Lp."), QStringLiteral("Użytkownik"), QStringLiteral("Klasa"), QStringLiteral("Wynik"),
            QStringLiteral("Data"), QStringLiteral("T/R")};
  return {QStringLiteral("Lp."), QStringLiteral("Użytkownik"), QStringLiteral("Klasa"), QStringLiteral("Wynik"),
          QStringLiteral("Data"), QStringLiteral("Oc."), QStringLiteral("T/R")};
}

// Six widths for a quiz show, which has no grade column, and seven otherwise, matching TestTitles
// and TestCells.
QList<int> TestWidths(int kind) {
  if (kind == kind::kQuizShow) return {25, 220, 80, 50, 60, 25};
  return {25, 220, 80, 50, 60, 30, 25};
}

QList<QStringList> TestCells(const QList<AttemptLine>& lines, int kind) {
  QList<QStringList> rows;
  for (const AttemptLine& l : lines) {
    const AttemptInfo& a = l.attempt;
    // The row number comes from the rows already made, so numbering starts at 1 and follows the
    // sorted order.
    QStringList row{Lp(rows.size() + 1), a.DisplayName(), a.Klasa, PadLeft(ResultText(a), 6), FormatShortDate(a.Data)};
    if (kind != kind::kQuizShow) row << u' ' + l.grade;
    row << u' ' + Letter(a);
    rows << row;
  }
  return rows;
}

DeletionTexts TestDeletion(const QString& test, const QStringList& row) {
  // Indexes follow TestCells: 1 is the user, 2 the class, 3 the result. value() gives an empty
  // text when the row is shorter.
  const QString user = row.value(1);
  DeletionTexts t;
  t.everything = QStringLiteral("Test: ") + test;
  t.selected = QStringLiteral("Wynik: ") + user + u' ' + row.value(2) + u' ' + row.value(3);
  t.everythingDone = QStringLiteral("Wyniki dla testu: ") + test + QStringLiteral(" usunięte");
  t.selectedDone = QStringLiteral("Wynik użytkownika: ") + user + QStringLiteral(" usunięty");
  return t;
}

// ---- Every test one class attempted.

DateRange ClassDates(Tdm& tdm, const QString& klasa, bool withRules) {
  Filter f;
  f.klasa = klasa;
  // Must match the filter in ClassLines, or the offered range would cover attempts the table does
  // not count.
  f.wholeTestOnly = !withRules;
  const QPair<QDate, QDate> dates = tdm.results().AttemptDates(f);
  if (!dates.first.isValid() || !dates.second.isValid()) return {NoResultsDate(), NoResultsDate()};
  return {dates.first, dates.second};
}

namespace {

// Takes one value into the running figures. After 40 and then 70 the count is 2, the sum 110, the
// minimum 40, the maximum 70 and the mean 55.
void Count(ClassLine& line, double v) {
  ++line.count;
  line.sum += v;
  if (v > line.max) line.max = v;
  // The first value becomes the minimum whatever the field held before.
  if (line.count == 1 || v < line.min) line.min = v;
  line.mean = line.sum / line.count;
}

// One user's attempts at the line's test, in order of date and number,
// counted by the rule.
void CountUser(ClassLine& line, const QList<double>& values, Repeat rule) {
  // Nothing to count, as for a user who was not considered; the mean below would otherwise divide
  // by zero.
  if (values.isEmpty()) return;
  // For the values 40, 70 and 70, All adds three to the line's count, while Mean adds one value,
  // 60. The remaining rules also add one, the attempt picked by ChooseAttempt.
  switch (rule) {
    case Repeat::All:
      for (double v : values) Count(line, v);
      return;
    case Repeat::Mean: {
      double sum = 0;
      for (double v : values) sum += v;
      Count(line, sum / static_cast<double>(values.size()));
      return;
    }
    default:
      Count(line, values[ChooseAttempt(values, rule)]);
  }
}

}  // namespace

QList<ClassLine> ClassLines(Tdm& tdm, const ClassChoice& c) {
  const QList<qint64> ids = tdm.users().ListUserIdsOfClass(c.klasa);
  // Only the first kMaxClassUsers identifiers count; the bound also keeps the end iterator inside
  // a shorter list.
  const QSet<qint64> considered(ids.begin(), ids.begin() + std::min<qsizetype>(ids.size(), kMaxClassUsers));
  Filter f;
  f.klasa = c.klasa;
  f.from = c.from;
  f.to = c.to;
  f.wholeTestOnly = !c.withRules;
  // By test name, then user, then date and number: each test's users and
  // each user's attempts come together.
  const QList<AttemptInfo> attempts = tdm.results().ListAttempts(f, Order::ByTestUserDate);
  QList<ClassLine> lines;
  QList<double> values;  // of the user read, in order
  qint64 user = 0;
  // Closes one user's run of attempts. The values go to the last line, so this must run before a
  // new line is appended, or they would be credited to the next test.
  const auto flush = [&] {
    if (!lines.isEmpty()) CountUser(lines.back(), values, c.repeat);
    values.clear();
  };
  for (const AttemptInfo& a : attempts) {
    if (!Listed(a)) continue;
    if (lines.isEmpty() || lines.back().test != a.Test) {
      flush();
      // The values of the last permitted test were flushed just above, so the flush after the loop
      // finds nothing and adds nothing twice.
      if (lines.size() == kMaxTestsListed) break;
      ClassLine line;
      line.test = a.Test;
      line.kind = a.Rodzaj;
      lines << line;
      // A new test starts a new run even when the same user continues, so the user is set here
      // too.
      user = a.Uzytk;
    } else if (a.Uzytk != user) {
      flush();
      user = a.Uzytk;
    }
    // Checked only after the line exists, so a test attempted solely by users beyond the limit
    // still gets a row, with a count of 0.
    if (!considered.contains(a.Uzytk)) continue;
    values << AttemptResult(a);
    // Every attempt is recorded here, whatever the repeat rule later counts, and deleting the row
    // takes them all.
    lines.back().attempts << AttemptKey(a.Nr, a.Uzytk);
  }
  // No change of user or test follows the last run, so it is closed here.
  flush();
  if (c.sort == ClassSort::Test) return lines;
  QList<double> keys;
  // All three figures sort from high to low, the minimum included.
  for (const ClassLine& l : lines)
    keys << (c.sort == ClassSort::Max ? l.max : c.sort == ClassSort::Mean ? l.mean : l.min);
  return Descending(lines, keys);
}

QStringList ClassTitles() {
  return {QStringLiteral("Lp."),     QStringLiteral("Test"),   QStringLiteral("Ilość"),
          QStringLiteral("Max wyn"), QStringLiteral("Śr wyn"), QStringLiteral("Min wyn")};
}

QList<int> ClassWidths() { return {25, 205, 40, 55, 55, 55}; }

QList<QStringList> ClassCells(const QList<ClassLine>& lines) {
  QList<QStringList> rows;
  for (const ClassLine& l : lines) {
    const auto value = [&l](double v) {
      // GradeWord takes a whole number, so a quiz show's mean is cut towards zero: 3.7 is looked
      // up as 3.
      return PadLeft(l.kind == kind::kQuizShow ? ResultStore::GradeWord(static_cast<int>(std::trunc(v))) : PercentText(v), 7);
    };
    rows << QStringList{Lp(rows.size() + 1), l.test, PadLeft(QString::number(l.count), 5),
                        value(l.max), value(l.mean), value(l.min)};
  }
  return rows;
}

QList<AttemptKey> KeysOf(const QList<ClassLine>& lines) {
  QList<AttemptKey> keys;
  // An attempt over several tests sits in several lines, hence the pass through Distinct.
  for (const ClassLine& l : lines) keys << l.attempts;
  return Distinct(keys);
}

DeletionTexts ClassDeletion(const QString& klasa, const QString& test) {
  DeletionTexts t;
  t.everything = QStringLiteral("Klasa: ") + Quoted(klasa);
  t.selected = QStringLiteral("Test: ") + Quoted(test) + QStringLiteral(" dla klasy: ") + Quoted(klasa);
  t.everythingDone = QStringLiteral("Wyniki dla klasy: ") + Quoted(klasa) + QStringLiteral(" usunięte");
  // The message for one test is split in two: this part names the class and selectedDone2 the
  // test.
  t.selectedDone = QStringLiteral("Wyniki dla klasy: ") + Quoted(klasa);
  t.selectedDone2 = QStringLiteral("z testu: ") + Quoted(test) + QStringLiteral(" usunięte");
  return t;
}

// ---- Every attempt of one user.

QList<QPair<QString, qint64>> StudentList(Tdm& tdm) {
  QList<QPair<QString, qint64>> out;
  for (const UserRow& u : tdm.users().ListUsers()) {
    AttemptInfo shown;  // shown as every results list shows a user
    shown.Nazwisko = u.Nazwisko;
    shown.Imie = u.Imie;
    shown.Nick = u.Nick;
    out << QPair<QString, qint64>(shown.DisplayName(), u.ID_User);
  }
  // Stable, so users whose names compare equal keep the order in which the store listed them.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return PolishCompare(a.first, b.first) < 0; });
  return out;
}

DateRange StudentDates(Tdm& tdm, qint64 user) {
  // As in StudentLines, 0 means no user and must not reach the filter.
  if (user == 0) return {NoResultsDate(), NoResultsDate()};
  Filter f;
  f.user = user;
  const QPair<QDate, QDate> dates = tdm.results().AttemptDates(f);
  if (!dates.first.isValid() || !dates.second.isValid()) return {NoResultsDate(), NoResultsDate()};
  return {dates.first, dates.second};
}

QList<AttemptLine> StudentLines(Tdm& tdm, const StudentChoice& c) {
  if (c.user == 0) return {};  // no user chosen: a zero filter would take everyone
  Filter f;
  f.user = c.user;
  f.from = c.from;
  f.to = c.to;
  // Sorting by result also starts from the order by test name.
  const Order order = c.sort == StudentSort::Date ? Order::ByDate : Order::ByTestName;
  const QList<AttemptLine> lines = LinesOf(tdm, tdm.results().ListAttempts(f, order));
  if (c.sort != StudentSort::Result) return lines;
  // A quiz show goes by its stored value (-10 less its level): after every
  // percent, its lowest level first.
  QList<double> keys;
  // With a percent of 55 and quiz shows stored as -13 and -11, the falling order is 55, -11, -13.
  for (const AttemptLine& l : lines) keys << (l.attempt.Rodzaj == kind::kQuizShow ? l.attempt.Cross : l.result);
  return Descending(lines, keys);
}

QStringList StudentTitles() {
  return {QStringLiteral("Lp."),   QStringLiteral("Test"), QStringLiteral("Data"),
          QStringLiteral("Wynik"), QStringLiteral("Oc."),  QStringLiteral("T/R")};
}

QList<int> StudentWidths() { return {25, 220, 60, 50, 40, 25}; }

QList<QStringList> StudentCells(const QList<AttemptLine>& lines) {
  QList<QStringList> rows;
  for (const AttemptLine& l : lines) {
    const AttemptInfo& a = l.attempt;
    const QString result = ResultText(a);
    // A quiz show has no grade, so its result text fills the grade column as well and the row
    // keeps its six cells.
    rows << QStringList{Lp(rows.size() + 1), a.Test, FormatShortDate(a.Data), PadLeft(result, 6),
                        PadLeft(a.Rodzaj == kind::kQuizShow ? result : l.grade, 5), Letter(a)};
  }
  return rows;
}

DeletionTexts StudentDeletion(const QString& userText, const QStringList& row) {
  DeletionTexts t;
  t.everything = QStringLiteral("Użytkownik: ") + userText;
  // Indexes follow StudentCells: 1 is the test, 2 the date, 3 the result, so moving a column there
  // changes these texts.
  t.selected = QStringLiteral("Wynik: ") + row.value(1) + u' ' + row.value(2) + u' ' + row.value(3);
  t.everythingDone = QStringLiteral("Wyniki użytkownika: ") + userText + QStringLiteral(" usunięte");
  t.selectedDone = QStringLiteral("Wynik testu: ") + row.value(1) + QStringLiteral(" usunięty");
  return t;
}

}  // namespace orbik::results
