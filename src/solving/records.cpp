/*
 * Builds the records grids as finished cell texts. ReadRecords asks ReadRecordGrid for the whole
 * kind and then for the one test. Crosswords, mini crosswords and the quiz show take their rows as
 * the store lists them, while the other kinds are ranked here by percent. Captions and Row get the
 * same withTest flag, which keeps the column count of captions and rows equal.
 */
#include "solving/records.h"

#include <algorithm>
#include <numeric>

#include "store/tdm.h"
#include "text/polish_format.h"

namespace orbik {
namespace {

QString Place(int n) { return PadLeft(QString::number(n), 3); }
QString Result(const QString& text) { return PadLeft(text, 6); }

QStringList Captions(bool withTest) {
  QStringList c{QStringLiteral("Lp."), QStringLiteral("Nick")};
  if (withTest) c << QStringLiteral("Test");
  c << QStringLiteral("Wynik") << QStringLiteral("Data");
  return c;
}

QStringList Row(int place, const QString& nick, const QString& test, bool withTest, const QString& result,
                const QDate& date) {
  QStringList row{Place(place), nick};
  if (withTest) row << test;
  row << Result(result) << FormatShortDate(date);
  return row;
}

}  // namespace

QString RecordHeading(int kind) {
  switch (kind) {
    case kind::kSingle: return QStringLiteral("Testy jednokrotnego wyboru");
    case kind::kMultiple: return QStringLiteral("Testy wielokrotnego wyboru");
    case kind::kCrossword: return QStringLiteral("Krzyżówki");
    case kind::kMiniCrossword: return QStringLiteral("Mini krzyżówki");
    case kind::kQuizShow: return QStringLiteral("Milionerzy");
    case kind::kBoardGame: return QStringLiteral("Gry");
  }
  return {};
}

std::vector<int> RankByPercent(const std::vector<double>& percents, int places) {
  std::vector<int> order(percents.size());
  std::iota(order.begin(), order.end(), 0);
  // Equal percents put the higher index first: {50, 80, 80} gives the order 2, 1, 0.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const double pa = percents[static_cast<std::size_t>(a)], pb = percents[static_cast<std::size_t>(b)];
    return pa != pb ? pa > pb : a > b;
  });
  // A negative count of places is taken as zero and leaves the ranking empty.
  if (static_cast<int>(order.size()) > places) order.resize(static_cast<std::size_t>(std::max(0, places)));
  return order;
}

RecordGrid ReadRecordGrid(Tdm& tdm, int kind, const QString& testName) {
  const bool withTest = testName.isEmpty();
  RecordGrid grid;
  grid.captions = Captions(withTest);
  if (kind == kind::kCrossword || kind == kind::kMiniCrossword || kind == kind::kQuizShow) {
    int place = 0;
    for (const RecordAttemptRow& r : tdm.results().ListRecordAttemptRows(kind, testName)) {
      // A quiz keeps its final level in Cross as -(level + 10), so level 12 is stored as -22 and
      // has to be decoded before it gets its grade word. Crosswords show Cross itself with two
      // decimals.
      const QString result =
          kind == kind::kQuizShow ? ResultStore::GradeWord(ResultStore::QuizLevel(r.Cross)) : FormatFixed(r.Cross, 2);
      grid.rows << Row(++place, r.Nick, r.Test, withTest, result, r.Data);
    }
    return grid;
  }
  // A value that is no kind has no heading; its grid keeps the captions and gets no rows.
  if (RecordHeading(kind).isEmpty()) return grid;
  const QList<RecordAttempt> attempts = tdm.results().ListRecordAttempts(kind, testName, kRecordPlaces);
  // Holds the percents at the same indexes as attempts, so each ranked index fetches both the
  // attempt and its percent.
  std::vector<double> percents;
  percents.reserve(static_cast<std::size_t>(attempts.size()));
  for (const RecordAttempt& a : attempts) percents.push_back(a.Percent());
  int place = 0;
  for (int i : RankByPercent(percents, kRecordPlaces)) {
    const RecordAttempt& a = attempts[i];
    grid.rows << Row(++place, a.Nick, a.Test, withTest, FormatFixed(percents[static_cast<std::size_t>(i)], 2), a.Data);
  }
  return grid;
}

RecordTables ReadRecords(Tdm& tdm, int kind, const QString& testName) {
  RecordTables t;
  t.heading = RecordHeading(kind);
  t.testLine = QStringLiteral("Test: ") + testName;
  t.kind = ReadRecordGrid(tdm, kind, QString());
  // An empty name would make ReadRecordGrid read every test of the kind again, so this grid then
  // gets its captions alone.
  t.test = testName.isEmpty() ? RecordGrid{Captions(false), {}} : ReadRecordGrid(tdm, kind, testName);
  return t;
}

}  // namespace orbik
