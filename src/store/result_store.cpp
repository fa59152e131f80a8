// The results' operations: attempt numbers, the row shapes, scores, grades
// and the records table's reads.
#include "store/result_store.h"

#include <QPair>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "store/attempt_table.h"
#include "store/sql_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace sql;

double RecordAttempt::Percent() const {
  return WAll > 0 ? 100.0 * static_cast<double>(WOk) / static_cast<double>(WAll) : 0.0;
}

namespace {

// Weights are summed as whole ten-thousandths, so that sums of fractional
// weights compare exactly (0.1 + 0.2 is then 0.3).
constexpr double kWeightScale = 10000.0;

struct ScaledSums {
  qint64 all = 0, correct = 0;
};

ScaledSums SumScaled(Db& db, qint64 userId, int attemptNr) {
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

double PercentOf(const ScaledSums& w) {
  return w.all > 0 ? 100.0 * static_cast<double>(w.correct) / static_cast<double>(w.all) : 0.0;
}

QString NickOf(Stmt& s, int col, qint64 user) {
  if (user == 0) return kAnonymousNick;
  return s.IsNull(col) ? QString() : s.Text(col);
}

// The attempts `f` takes: the FROM over `Podejscia` A with its stored user
// U and its stored test T, and the WHERE (empty for every attempt). Only the
// conditions set are written, so that each combination gets its own plan
// (an index for a test, a user, a class's users) instead of one that must
// allow for every condition.
struct AttemptSource {
  QString from, where;
  QString sql() const { return where.isEmpty() ? from : from + QStringLiteral(" WHERE ") + where; }
};
AttemptSource SourceOf(const ResultStore::AttemptFilter& f) {
  QStringList where;
  // The test by its identifier, so that the attempts come in the order of
  // the test's index; with a user given the test never leads (+A.Test keeps
  // its index out): a user's attempts are few, and a loop over users must
  // not read a large test's attempts once for each.
  if (!f.test.isEmpty())
    where << QStringLiteral("%1 = (SELECT ID_Test FROM Test WHERE Nazwa = :test)")
                 .arg(f.user != 0 ? QStringLiteral("+A.Test") : QStringLiteral("A.Test"));
  if (!f.klasa.isEmpty()) where << QStringLiteral("U.Klasa = :klasa");
  if (f.user != 0) where << QStringLiteral("A.Uzytk = :user");
  if (!f.from.isNull()) where << QStringLiteral("A.Data >= :from");
  if (!f.to.isNull()) where << QStringLiteral("A.Data <= :to");
  if (f.wholeTestOnly) where << QStringLiteral("A.TR <> 0");
  if (f.perQuestionOnly) where << QStringLiteral("A.Wiersze > 0");
  // A class alone leads through its users to their attempts by the user
  // index, instead of every attempt being looked at for its user's class.
  const bool byClass = !f.klasa.isEmpty() && f.user == 0 && f.test.isEmpty();
  return {byClass ? QStringLiteral("FROM Uzytk U CROSS JOIN Podejscia A ON U.ID_User = A.Uzytk JOIN Test T ON T.ID_Test = A.Test")
                  : QStringLiteral("FROM Podejscia A JOIN Uzytk U ON U.ID_User = A.Uzytk JOIN Test T ON T.ID_Test = A.Test"),
          where.join(QStringLiteral(" AND "))};
}

Stmt& BindFilter(Stmt& s, const ResultStore::AttemptFilter& f) {
  if (!f.test.isEmpty()) s.Bind(":test", f.test);
  if (!f.klasa.isEmpty()) s.Bind(":klasa", f.klasa);
  if (f.user != 0) s.Bind(":user", f.user);
  if (!f.from.isNull()) s.Bind(":from", IsoDate(f.from));
  if (!f.to.isNull()) s.Bind(":to", IsoDate(f.to));
  return s;
}

QString Limit(const ResultStore::AttemptFilter& f) {
  return f.limit > 0 ? QStringLiteral(" LIMIT %1").arg(f.limit) : QString();
}

QString OrderOf(ResultStore::AttemptOrder order) {
  using O = ResultStore::AttemptOrder;
  switch (order) {
    case O::ByDate: return QStringLiteral("A.Data, A.Nr, A.Uzytk");
    case O::ByName:
      return QStringLiteral("U.Nazwisko || ' ' || U.Imie || ' (' || U.Nick || ')' COLLATE PL, A.Data, A.Nr, A.Uzytk");
    case O::ByUser: return QStringLiteral("A.Uzytk, A.Data, A.Nr");
    case O::ByTestName: return QStringLiteral("T.Nazwa COLLATE PL, A.Test, A.Data, A.Nr, A.Uzytk");
    case O::ByTestUserDate: return QStringLiteral("T.Nazwa COLLATE PL, A.Test, A.Uzytk, A.Data, A.Nr");
  }
  return {};
}

// A statement built from program text for one shape of a query: kept in
// the connection's cache like any fixed text.
Stmt& Built(Db& db, const QString& sql) { return Q(db, sql.toUtf8().constData()); }

}  // namespace

ResultStore::ResultStore(Tdm& tdm) : db_(tdm.db()) {}

int ResultStore::GetMaxAttemptNr() { return static_cast<int>(FirstInt(Q(db_, "SELECT max(Nr) FROM Wyniki"))); }

StoreValue<int> ResultStore::WriteAttempt(qint64 userId, int attemptNr, bool wholeTest, const QDate& date,
                                          const QList<AttemptRow>& rows) {
  if (userId == 0 || rows.isEmpty()) return {};  // no attempt of the anonymous user is stored
  Transaction attempt(db_);
  if (!attempt.ok()) return {0, attempt.Begun(store_table::kWyniki)};
  const int nr = attemptNr != 0 ? attemptNr : GetMaxAttemptNr() + 1;
  for (const AttemptRow& row : rows) {
    Stmt& s = Q(db_,
                "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) "
                "VALUES (:n, :u, :p, :o, :d, :c, :tr)");
    s.Bind(":n", nr)
        .Bind(":u", userId)
        .Bind(":p", row.Pytanie)
        .Bind(":o", row.Odpowiedz)
        .Bind(":d", IsoDate(date))
        .Bind(":c", row.Cross)
        .Bind(":tr", wholeTest);
    // Leaving here undoes the rows written before.
    if (const StoreResult r = Write(db_, s, store_table::kWyniki); !r.ok()) return {0, r};
  }
  if (const StoreResult r = attempt.Committed(store_table::kWyniki); !r.ok()) return {0, r};
  return {nr, {}};
}

QStringList ResultStore::ListTestNamesWithResults() {
  return Texts(Q(db_,
                 "SELECT DISTINCT T.Nazwa FROM Podejscia A JOIN Test T ON T.ID_Test = A.Test "
                 "JOIN Uzytk U ON U.ID_User = A.Uzytk ORDER BY T.Nazwa COLLATE PL"));
}

QList<ResultRow> ResultStore::ListAttemptRowsAt(qint64 userId, int attemptNr, qint64 testId) {
  Stmt& s = Q(db_,
              "SELECT W.Nr, W.Uzytk, W.Pytanie, P.Nr, W.Odpowiedz, W.Data, W.Cross, W.TR, 0 AS Part, W.ID "
              "FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
              "WHERE W.Nr = :n AND W.Uzytk = :u AND W.Cross = -1 AND P.Test = :t "
              "UNION ALL "
              "SELECT W.Nr, W.Uzytk, W.Pytanie, 0, W.Odpowiedz, W.Data, W.Cross, W.TR, 1, W.ID FROM Wyniki W "
              "WHERE W.Nr = :n AND W.Uzytk = :u AND W.Cross <> -1 AND W.Pytanie = :t "
              "ORDER BY Part, 10");
  s.Bind(":n", attemptNr).Bind(":u", userId).Bind(":t", testId);
  return Rows<ResultRow>(s, [](Stmt& r) {
    ResultRow row;
    row.Nr = static_cast<int>(r.Int(0));
    row.Uzytk = r.Int(1);
    row.Pytanie = r.Int(2);
    row.PytanieNr = static_cast<int>(r.Int(3));
    row.Odpowiedz = r.Int(4) != 0;
    row.Data = QDate::fromString(r.Text(5), Qt::ISODate);
    row.Cross = r.Double(6);
    row.TR = r.Int(7) != 0;
    return row;
  });
}

StoreResult ResultStore::InsertNewAttempts(int firstNr, const QList<ResultRow>& rows) {
  Transaction unit(db_);
  if (!unit.ok()) return unit.Begun(store_table::kWyniki);
  // Their attempts are summed up once, not row by row: thousands of rows.
  StoreResult written;
  const bool appended = AppendAttempts(db_, firstNr, [&] {
    for (const ResultRow& row : rows) {
      Stmt& s = Q(db_,
                  "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) "
                  "VALUES (:n, :u, :p, :o, :d, :c, :tr)");
      s.Bind(":n", row.Nr)
          .Bind(":u", row.Uzytk)
          .Bind(":p", row.Pytanie)
          .Bind(":o", row.Odpowiedz)
          .Bind(":d", IsoDate(row.Data))
          .Bind(":c", row.Cross)
          .Bind(":tr", row.TR);
      if (written = Write(db_, s, store_table::kWyniki); !written.ok()) return false;
    }
    return true;
  });
  if (!written.ok()) return written;
  if (!appended) return FailureOf(db_, store_table::kWyniki);
  return unit.Committed(store_table::kWyniki);
}

QString ResultStore::GradeFor(const QString& testName, double percent) {
  Stmt& s = Q(db_,
              "SELECT K.Ocena FROM Test T JOIN Kryterium K ON K.Nazwa = T.KryteriumOc "
              "WHERE T.Nazwa = :n AND K.Procent <= :p ORDER BY K.Procent DESC LIMIT 1");
  s.Bind(":n", testName).Bind(":p", percent);
  const QString grade = FirstText(s);
  return grade.isEmpty() ? QStringLiteral("1") : grade;
}

QList<QPair<double, QString>> ResultStore::CriterionOf(const QString& testName) {
  Stmt& s = Q(db_,
              "SELECT K.Procent, K.Ocena FROM Test T JOIN Kryterium K ON K.Nazwa = T.KryteriumOc "
              "WHERE T.Nazwa = :n ORDER BY K.Procent");
  s.Bind(":n", testName);
  return Rows<QPair<double, QString>>(s, [](Stmt& r) { return QPair<double, QString>(r.Double(0), r.Text(1)); });
}

QString ResultStore::GradeIn(const QList<QPair<double, QString>>& criterion, double percent) {
  // The grade of the highest threshold not above the percent, as GradeFor.
  QString grade;
  for (const auto& [threshold, ocena] : criterion) {
    if (threshold > percent) break;
    grade = ocena;
  }
  return grade.isEmpty() ? QStringLiteral("1") : grade;
}

QString ResultStore::GradeWord(int level) {
  static const char* const kWords[] = {"ndst",  "+ndst", "-dop", "dop", "+dop", "-dost", "dost", "+dost",
                                       "-db",   "db",    "+db",  "-bdb", "bdb", "+bdb",  "-cel", "cel"};
  return QString::fromUtf8(kWords[std::clamp(level, 0, 15)]);
}

int ResultStore::QuizLevel(double cross) { return -static_cast<int>(std::trunc(cross + 10.0)); }

double ResultStore::SumWeights(qint64 userId, int attemptNr, bool onlyCorrect) {
  const ScaledSums w = SumScaled(db_, userId, attemptNr);
  return static_cast<double>(onlyCorrect ? w.correct : w.all) / kWeightScale;
}

AttemptScore ResultStore::GetAttemptScore(qint64 userId, int attemptNr) {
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
    Stmt& c = Q(db_,
                "SELECT Cross FROM Wyniki WHERE Uzytk = :u AND Nr = :n AND Cross <> -1 "
                "AND (:q = 0 OR Cross < -1) ORDER BY ID LIMIT 1");
    c.Bind(":u", userId).Bind(":n", attemptNr).Bind(":q", out.Rodzaj == kind::kQuizShow);
    const double cross = FirstDouble(c);
    if (out.Rodzaj == kind::kQuizShow) {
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

double ResultStore::GetAttemptCross(int attemptNr, bool quizOnly) {
  Stmt& s = Q(db_, "SELECT Cross FROM Wyniki WHERE Nr = :n AND (:q = 0 OR Cross < -1) ORDER BY ID LIMIT 1");
  s.Bind(":n", attemptNr).Bind(":q", quizOnly);
  return FirstDouble(s);
}

QDate ResultStore::GetAttemptDate(qint64 userId, int attemptNr) {
  Stmt& s = Q(db_, "SELECT Data FROM Wyniki WHERE Uzytk = :u AND Nr = :n ORDER BY ID LIMIT 1");
  s.Bind(":u", userId).Bind(":n", attemptNr);
  return QDate::fromString(FirstText(s), Qt::ISODate);
}

QList<AttemptAnswer> ResultStore::GetAttemptAnswers(int attemptNr, qint64 userId) {
  Stmt& s = Q(db_,
              "SELECT P.Nr, P.Waga, W.Odpowiedz FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie "
              "WHERE W.Nr = :n AND W.Uzytk = :u AND W.Cross = -1 ORDER BY W.ID");
  s.Bind(":n", attemptNr).Bind(":u", userId);
  return Rows<AttemptAnswer>(s, [](Stmt& r) {
    return AttemptAnswer{static_cast<int>(r.Int(0)), r.Double(1), r.Int(2) != 0};
  });
}

StoreResult ResultStore::DeleteAttempt(int attemptNr, qint64 userId) {
  Stmt& s = Q(db_, "DELETE FROM Wyniki WHERE Nr = :n AND Uzytk = :u");
  s.Bind(":n", attemptNr).Bind(":u", userId);
  return Write(db_, s, store_table::kWyniki);
}

StoreResult ResultStore::DeleteResultsOfUser(qint64 id) {
  Stmt& s = Q(db_, "DELETE FROM Wyniki WHERE Uzytk = :id");
  s.Bind(":id", id);
  return Write(db_, s, store_table::kWyniki);
}

QList<AttemptInfo> ResultStore::ListAttempts(const AttemptFilter& filter, AttemptOrder order) {
  Stmt& s = Built(db_, QStringLiteral("SELECT A.Nr, A.Uzytk, A.Test, T.Nazwa, A.Rodzaj, A.Data, A.TR, A.Cross, A.Wiersze, "
                                      "A.WagaAll, A.WagaOk, A.Procent, U.Nick, U.Imie, U.Nazwisko, U.Klasa %1 ORDER BY %2%3")
                           .arg(SourceOf(filter).sql(), OrderOf(order), Limit(filter)));
  return Rows<AttemptInfo>(BindFilter(s, filter), [](Stmt& r) {
    AttemptInfo a;
    a.Nr = static_cast<int>(r.Int(0));
    a.Uzytk = r.Int(1);
    a.TestId = r.Int(2);
    a.Test = r.Text(3);
    a.Rodzaj = static_cast<int>(r.Int(4));
    a.Data = QDate::fromString(r.Text(5), Qt::ISODate);
    a.TR = r.Int(6) != 0;
    a.Cross = r.Double(7);
    a.Wiersze = static_cast<int>(r.Int(8));
    a.WagaAll = r.Int(9);
    a.WagaOk = r.Int(10);
    a.Procent = r.Double(11);
    a.Nick = r.Text(12);
    a.Imie = r.Text(13);
    a.Nazwisko = r.Text(14);
    a.Klasa = r.Text(15);
    return a;
  });
}

QPair<QDate, QDate> ResultStore::AttemptDates(const AttemptFilter& filter) {
  Stmt& s = Built(db_, QStringLiteral("SELECT min(A.Data), max(A.Data) %1").arg(SourceOf(filter).sql()));
  BindFilter(s, filter);
  QPair<QDate, QDate> out;
  if (s.Next() && !s.IsNull(0))
    out = {QDate::fromString(s.Text(0), Qt::ISODate), QDate::fromString(s.Text(1), Qt::ISODate)};
  s.Reset();
  return out;
}

QList<AttemptAnswerRow> ResultStore::ListAttemptAnswers(const AttemptFilter& filter) {
  // The attempts lead, each followed by its rows through the attempt index
  // of Wyniki. They are read by number (the subquery's ORDER BY, kept whole
  // by its LIMIT), as their rows lie in the file, which halves the time for
  // the hundreds of thousands of rows of a large test; the attempts are put
  // in order of user and number here, and each attempt's rows by ID.
  // Each attempt's row of a test brings the rows of that test's questions,
  // so that an attempt over several tests gives each row once.
  Stmt& s = Built(db_, QStringLiteral("SELECT A.Uzytk, A.Nr, W.ID, W.Pytanie, P.Nr, P.Waga, W.Odpowiedz "
                                      "FROM (SELECT A.Nr AS Nr, A.Uzytk AS Uzytk, A.Test AS Test %1 ORDER BY A.Nr LIMIT -1) A "
                                      "CROSS JOIN Wyniki W ON W.Nr = A.Nr AND W.Uzytk = A.Uzytk AND W.Cross = -1 "
                                      "JOIN Pytania P ON P.ID_Pytania = W.Pytanie AND P.Test = A.Test")
                           .arg(SourceOf(filter).sql()));
  BindFilter(s, filter);
  struct Block {
    qint64 user = 0;
    int nr = 0;
    std::vector<std::pair<qint64, AttemptAnswerRow>> rows;  // by ID
  };
  std::vector<Block> blocks;
  while (s.Next()) {
    AttemptAnswerRow a;
    a.Uzytk = s.Int(0);
    a.Nr = static_cast<int>(s.Int(1));
    a.Pytanie = s.Int(3);
    a.PytanieNr = static_cast<int>(s.Int(4));
    a.Waga = s.Double(5);
    a.Odpowiedz = s.Int(6) != 0;
    if (blocks.empty() || blocks.back().user != a.Uzytk || blocks.back().nr != a.Nr) blocks.push_back({a.Uzytk, a.Nr, {}});
    blocks.back().rows.emplace_back(s.Int(2), a);
  }
  s.Reset();
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const Block& x, const Block& y) { return std::tie(x.user, x.nr) < std::tie(y.user, y.nr); });
  QList<AttemptAnswerRow> out;
  int attempts = 0;
  for (std::size_t i = 0; i < blocks.size();) {
    if (filter.limit > 0 && attempts == filter.limit) break;
    ++attempts;
    // One attempt's rows, should they have come in more than one block.
    std::vector<std::pair<qint64, AttemptAnswerRow>> rows = std::move(blocks[i].rows);
    std::size_t j = i + 1;
    for (; j < blocks.size() && blocks[j].user == blocks[i].user && blocks[j].nr == blocks[i].nr; ++j)
      rows.insert(rows.end(), blocks[j].rows.begin(), blocks[j].rows.end());
    std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [id, row] : rows) out.push_back(row);
    i = j;
  }
  return out;
}

StoreResult ResultStore::DeleteAttempts(const QList<QPair<int, qint64>>& attempts) {
  Transaction unit(db_);
  if (!unit.ok()) return unit.Begun(store_table::kWyniki);
  for (const auto& [nr, user] : attempts)
    if (const StoreResult r = DeleteAttempt(nr, user); !r.ok()) return r;
  return unit.Committed(store_table::kWyniki);
}

QList<RecordAttempt> ResultStore::ListRecordAttempts(int kind, const QString& testName, int places) {
  const auto read = [](Stmt& r) {
    RecordAttempt a;
    a.Test = r.Text(0);
    a.Nr = static_cast<int>(r.Int(1));
    a.Uzytk = r.Int(2);
    a.Data = QDate::fromString(r.Text(3), Qt::ISODate);
    a.Nick = NickOf(r, 4, a.Uzytk);
    a.WAll = r.Int(5);
    a.WOk = r.Int(6);
    return a;
  };
  const bool oneTest = !testName.isEmpty();
  // The places-th best percent of the attempts' rows of the kind or of the
  // test: every group that can reach a place is of an attempt at least that
  // good (each group is one such row, with its attempt's percent). None
  // when fewer.
  const QString of = oneTest ? QStringLiteral("A.Test = (SELECT ID_Test FROM Test WHERE Nazwa = :n)")
                             : QStringLiteral("A.Rodzaj = :k");
  const auto bind = [&](Stmt& s) -> Stmt& { return oneTest ? s.Bind(":n", testName) : s.Bind(":k", kind); };
  double lowest = -std::numeric_limits<double>::max();
  if (places > 0) {
    Stmt& t = Built(db_, QStringLiteral("SELECT A.Procent FROM Podejscia A WHERE %1 AND A.Wiersze > 0 "
                                        "ORDER BY A.Procent DESC LIMIT 1 OFFSET :skip")
                             .arg(of));
    bind(t).Bind(":skip", places - 1);
    if (t.Next()) lowest = t.Double(0);
    t.Reset();
  }
  // Those rows at least that good (by the index of kind or test and
  // percent), each with the per-question rows of its test: grouped by test
  // name, attempt and user.
  Stmt& s = Built(db_, QStringLiteral("SELECT T.Nazwa, A.Nr, A.Uzytk, max(W.Data), U.Nick, A.WagaAll, A.WagaOk "
                                      "FROM Podejscia A CROSS JOIN Wyniki W ON W.Nr = A.Nr AND W.Uzytk = A.Uzytk AND W.Cross = -1 "
                                      "JOIN Pytania P ON P.ID_Pytania = W.Pytanie AND P.Test = A.Test "
                                      "JOIN Test T ON T.ID_Test = A.Test "
                                      "LEFT JOIN Uzytk U ON U.ID_User = A.Uzytk "
                                      "WHERE %1 AND A.Wiersze > 0 AND A.Procent >= :min "
                                      "GROUP BY T.Nazwa, A.Nr, A.Uzytk "
                                      "ORDER BY T.Nazwa COLLATE PL, T.Nazwa, A.Nr, A.Uzytk")
                           .arg(of));
  bind(s).Bind(":min", lowest);
  return Rows<RecordAttempt>(s, read);
}

QList<RecordAttemptRow> ResultStore::ListRecordAttemptRows(int kind, const QString& testName) {
  const bool quiz = kind == kind::kQuizShow;
  const bool oneTest = !testName.isEmpty();
  // One shape of the statement for each case, so that each finds its index.
  Stmt& s = Built(db_, QStringLiteral("SELECT T.Nazwa, A.Nr, A.Uzytk, A.Data, U.Nick, A.Cross "
                                      "FROM Podejscia A JOIN Test T ON T.ID_Test = A.Test "
                                      "LEFT JOIN Uzytk U ON U.ID_User = A.Uzytk WHERE %1 AND %2 "
                                      "AND EXISTS (SELECT 1 FROM Wyniki C WHERE C.Nr = A.Nr AND C.Uzytk = A.Uzytk "
                                      "AND C.Cross <> -1 AND C.Pytanie = A.Test) "
                                      "ORDER BY %3, T.Nazwa COLLATE PL DESC, T.Nazwa DESC, A.Nr DESC, A.Uzytk DESC")
                           .arg(quiz ? QStringLiteral("A.Cross < -1") : QStringLiteral("A.Cross > -1"),
                                oneTest ? QStringLiteral("T.Nazwa = :n") : QStringLiteral("A.Rodzaj = :k"),
                                quiz ? QStringLiteral("A.Cross") : QStringLiteral("-A.Cross")));
  if (oneTest)
    s.Bind(":n", testName);
  else
    s.Bind(":k", kind);
  return Rows<RecordAttemptRow>(s, [](Stmt& r) {
    RecordAttemptRow a;
    a.Test = r.Text(0);
    a.Nr = static_cast<int>(r.Int(1));
    a.Uzytk = r.Int(2);
    a.Data = QDate::fromString(r.Text(3), Qt::ISODate);
    a.Nick = NickOf(r, 4, a.Uzytk);
    a.Cross = r.Double(5);
    return a;
  });
}

}  // namespace orbik
