// Store operations of the records table, and a standard attempt written as
// one unit.
#include <QHash>
#include <QPair>

#include "store/ops_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace ops;

double RecordAttempt::Percent() const {
  return WAll > 0 ? 100.0 * static_cast<double>(WOk) / static_cast<double>(WAll) : 0.0;
}

namespace {

QString NickOf(Stmt& s, int col, qint64 user) {
  if (user == 0) return kAnonymousNick;
  return s.IsNull(col) ? QString() : s.Text(col);
}

}  // namespace

QList<RecordAttempt> Tdm::ListRecordAttempts(int kind, const QString& testName) {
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
  if (!testName.isEmpty()) {
    // One test: the groups of its rows, then the weights of each group's
    // whole attempt, which may hold rows of other tests too.
    Stmt& s = Q(db_,
                "SELECT G.Nazwa, G.Nr, G.Uzytk, G.Data, U.Nick, "
                "sum(CAST(round(P2.Waga * 10000) AS INTEGER)), "
                "sum(CASE WHEN W2.Odpowiedz <> 0 THEN CAST(round(P2.Waga * 10000) AS INTEGER) ELSE 0 END) "
                "FROM (SELECT T.Nazwa AS Nazwa, W.Nr AS Nr, W.Uzytk AS Uzytk, max(W.Data) AS Data "
                "      FROM Test T JOIN Pytania P ON P.Test = T.ID_Test JOIN Wyniki W ON W.Pytanie = P.ID_Pytania "
                "      WHERE T.Nazwa = :n AND W.Cross = -1 GROUP BY W.Nr, W.Uzytk) G "
                "JOIN Wyniki W2 ON W2.Nr = G.Nr AND W2.Uzytk = G.Uzytk AND W2.Cross = -1 "
                "JOIN Pytania P2 ON P2.ID_Pytania = W2.Pytanie "
                "LEFT JOIN Uzytk U ON U.ID_User = G.Uzytk "
                "GROUP BY G.Nr, G.Uzytk ORDER BY G.Nr, G.Uzytk");
    s.Bind(":n", testName);
    return Rows<RecordAttempt>(s, read);
  }
  // Every test of the kind: one pass over their rows. An attempt's rows all
  // come from one solving of one kind, so its whole weights are the sums of
  // its groups here.
  Stmt& s = Q(db_,
              "SELECT G.Nazwa, G.Nr, G.Uzytk, G.Data, U.Nick, G.WAll, G.WOk "
              "FROM (SELECT T.Nazwa AS Nazwa, W.Nr AS Nr, W.Uzytk AS Uzytk, max(W.Data) AS Data, "
              "      sum(CAST(round(P.Waga * 10000) AS INTEGER)) AS WAll, "
              "      sum(CASE WHEN W.Odpowiedz <> 0 THEN CAST(round(P.Waga * 10000) AS INTEGER) ELSE 0 END) AS WOk "
              "      FROM Test T JOIN Pytania P ON P.Test = T.ID_Test JOIN Wyniki W ON W.Pytanie = P.ID_Pytania "
              "      WHERE T.Rodzaj = :k AND W.Cross = -1 GROUP BY T.Nazwa, W.Nr, W.Uzytk) G "
              "LEFT JOIN Uzytk U ON U.ID_User = G.Uzytk "
              "ORDER BY G.Nazwa COLLATE PL, G.Nazwa, G.Nr, G.Uzytk");
  s.Bind(":k", kind);
  QList<RecordAttempt> groups = Rows<RecordAttempt>(s, read);
  QHash<QPair<int, qint64>, QPair<qint64, qint64>> whole;
  for (const RecordAttempt& g : groups) {
    auto& w = whole[{g.Nr, g.Uzytk}];
    w.first += g.WAll;
    w.second += g.WOk;
  }
  for (RecordAttempt& g : groups) {
    const auto& w = whole[{g.Nr, g.Uzytk}];
    g.WAll = w.first;
    g.WOk = w.second;
  }
  return groups;
}

QList<RecordAttemptRow> Tdm::ListRecordAttemptRows(int kind, const QString& testName) {
  Stmt& s = Q(db_,
              "SELECT T.Nazwa, W.Nr, W.Uzytk, W.Data, U.Nick, W.Cross "
              "FROM Wyniki W JOIN Test T ON T.ID_Test = W.Pytanie LEFT JOIN Uzytk U ON U.ID_User = W.Uzytk "
              "WHERE (CASE WHEN :q <> 0 THEN W.Cross < -1 ELSE W.Cross > -1 END) "
              "AND (CASE WHEN :n = '' THEN T.Rodzaj = :k ELSE T.Nazwa = :n END) "
              "ORDER BY (CASE WHEN :q <> 0 THEN W.Cross ELSE -W.Cross END), "
              "T.Nazwa COLLATE PL DESC, T.Nazwa DESC, W.Nr DESC, W.Uzytk DESC");
  s.Bind(":q", kind == kind::kQuizShow).Bind(":n", testName).Bind(":k", kind);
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

int Tdm::WriteWholeAttempt(qint64 userId, const QList<QuestionResult>& questions, bool wholeTest, const QDate& date) {
  if (userId == 0 || questions.isEmpty()) return 0;  // no attempt of the anonymous user is stored
  Transaction attempt(db_);
  if (!attempt.ok()) {
    WriteFailure(QStringLiteral("WYNIKÓW"));
    return 0;
  }
  const int nr = GetMaxAttemptNr() + 1;
  // A row that fails has shown its message; leaving here undoes the others.
  for (const QuestionResult& q : questions)
    if (!WriteQuestionResult(userId, q.Pytanie, wholeTest, q.Odpowiedz, date, nr)) return 0;
  if (!attempt.Commit()) {
    WriteFailure(QStringLiteral("WYNIKÓW"));
    return 0;
  }
  return nr;
}

}  // namespace orbik
