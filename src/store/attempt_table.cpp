#include "store/attempt_table.h"

#include <QLocale>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "store/rows.h"
#include "store/sqlite.h"

namespace orbik {
namespace {

using F = FieldType;

const QString kMain = QStringLiteral("main");

constexpr const char* kColumns = "Nr, Uzytk, Test, Rodzaj, Data, TR, Cross, Wiersze, WagaAll, WagaOk, Procent";

// The test a row counts for, NULL when it counts for none: the test of a
// per-question row's stored question, or the test of an attempt row
// (`Pytanie` is the test itself). The row `w` with its question `p` joined,
// or row R reading its question.
QString RowTest(const char* w, const char* p) {
  return QStringLiteral("CASE WHEN %1.Cross = -1 THEN %2.Test ELSE %1.Pytanie END").arg(QString::fromUtf8(w), QString::fromUtf8(p));
}
constexpr const char* kRowTestOf =
    "CASE WHEN R.Cross = -1 THEN (SELECT Q.Test FROM Pytania Q WHERE Q.ID_Pytania = R.Pytanie) ELSE R.Pytanie END";
// The Cross of its first attempt row, -1 when it has none.
constexpr const char* kFirstCross =
    "coalesce((SELECT C.Cross FROM Wyniki C WHERE C.Nr = R.Nr AND C.Uzytk = R.Uzytk AND C.Cross <> -1 "
    "ORDER BY C.ID LIMIT 1), -1)";
// The weight of row R's question in ten-thousandths, rounded as the score
// of an attempt rounds it.
constexpr const char* kRowWeight =
    "(SELECT CAST(round(Q.Waga * 10000) AS INTEGER) FROM Pytania Q WHERE Q.ID_Pytania = R.Pytanie)";

// `text` for the row `row` ("W", "NEW", "OLD"): R. stands for it.
QString For(const char* text, const char* row) {
  return QString::fromUtf8(text).replace(QStringLiteral("R."), QString::fromUtf8(row) + u'.');
}

// The percent of the sums `all` and `ok`, the C++ expression of RecordAttempt.
QString PercentOf(const QString& all, const QString& ok) {
  return QStringLiteral("CASE WHEN %1 > 0 THEN 100.0 * %2 / %1 ELSE 0 END").arg(all, ok);
}

// The rows of the attempts that `rows` takes (Wyniki as W) summed up into
// the table's rows. Each attempt is summed up once, in the order of the
// attempt index (no sort of the rows), gathering the tests its rows count
// for as a JSON array; the array gives the attempt's row of each test.
QString Aggregate(const QString& rows, const QString& where) {
  return QStringLiteral(
             "SELECT A.Nr, A.Uzytk, J.value, coalesce(T.Rodzaj, 0), A.Data, A.TR, coalesce(C.Cross, -1), A.Wiersze, "
             "A.WagaAll, A.WagaOk, %4 "
             "FROM (SELECT W.Nr AS Nr, W.Uzytk AS Uzytk, json_group_array(DISTINCT %3) AS Tests, max(W.Data) AS Data, "
             "min(W.TR) AS TR, min(CASE WHEN W.Cross <> -1 THEN W.ID END) AS CrossId, count(P.ID_Pytania) AS Wiersze, "
             "coalesce(sum(CAST(round(P.Waga * 10000) AS INTEGER)), 0) AS WagaAll, "
             "coalesce(sum(CASE WHEN W.Odpowiedz <> 0 THEN CAST(round(P.Waga * 10000) AS INTEGER) END), 0) AS WagaOk "
             "FROM %1 LEFT JOIN Pytania P ON W.Cross = -1 AND P.ID_Pytania = W.Pytanie %2 "
             "GROUP BY W.Nr, W.Uzytk) A "
             "JOIN json_each(A.Tests) J LEFT JOIN Test T ON T.ID_Test = J.value LEFT JOIN Wyniki C ON C.ID = A.CrossId "
             "WHERE J.value IS NOT NULL")
      .arg(rows, where, RowTest("W", "P"), PercentOf(QStringLiteral("A.WagaAll"), QStringLiteral("A.WagaOk")));
}

QString Insert(const QString& aggregate) {
  return QStringLiteral("INSERT INTO Podejscia (%1) %2").arg(QString::fromUtf8(kColumns), aggregate);
}

// The rows of the attempt of `row`, whatever their test.
QString KeyOf(const char* row) { return QStringLiteral("Nr = %1.Nr AND Uzytk = %1.Uzytk").arg(QString::fromUtf8(row)); }

// The one attempt of `row` summed up again.
QString AggregateOf(const char* row) {
  return Aggregate(QStringLiteral("Wyniki W"), QStringLiteral("WHERE W.Nr = %1.Nr AND W.Uzytk = %1.Uzytk").arg(QString::fromUtf8(row)));
}
QString RecountAttempt(const char* row) {
  return QStringLiteral("DELETE FROM Podejscia WHERE %1; %2;").arg(KeyOf(row), Insert(AggregateOf(row)));
}

QString KeyOfIn(const char* alias, const char* row) {
  return QStringLiteral("%1.Nr = %2.Nr AND %1.Uzytk = %2.Uzytk").arg(QString::fromUtf8(alias), QString::fromUtf8(row));
}

// Row R counts: a per-question row of a stored question.
QString Counts(const char* row) {
  return For("R.Cross = -1 AND EXISTS (SELECT 1 FROM Pytania Q WHERE Q.ID_Pytania = R.Pytanie)", row);
}

// Row R's counting row added to (+) or taken off (-) the sums of its
// attempt's rows, those of every test.
QString AddToSums(const char* row, const char* sign) {
  const QString weight = For(kRowWeight, row);
  const QString all = QStringLiteral("WagaAll %1 %2").arg(QString::fromUtf8(sign), weight);
  const QString ok = For("WagaOk %1 CASE WHEN R.Odpowiedz <> 0 THEN %2 ELSE 0 END", row).arg(QString::fromUtf8(sign), weight);
  return QStringLiteral("UPDATE Podejscia SET Wiersze = Wiersze %1 1, WagaAll = %2, WagaOk = %3, Procent = %4 WHERE %5 AND %6;")
      .arg(QString::fromUtf8(sign), all, ok, PercentOf(QStringLiteral("(%1)").arg(all), QStringLiteral("(%1)").arg(ok)),
           KeyOf(row), Counts(row));
}

// Whether a row of R's attempt other than R, before it when `before`,
// counts for R's test (for any test when R counts for none).
QString CountsForItsTest(const char* row, bool before) {
  return QStringLiteral("EXISTS (SELECT 1 FROM Wyniki F LEFT JOIN Pytania FP ON F.Cross = -1 AND FP.ID_Pytania = F.Pytanie "
                        "WHERE %1 AND %2 AND %3 = coalesce(%4, %3))")
      .arg(For("F.Nr = R.Nr AND F.Uzytk = R.Uzytk", row), For(before ? "F.ID < R.ID" : "F.ID <> R.ID", row),
           RowTest("F", "FP"), For(kRowTestOf, row));
}

// A row after every row of its attempt while an earlier row counts for its
// test (the program's way: an attempt's rows one after another) adds itself
// to its attempt's rows, its test's among them. These two conditions read
// only Wyniki and Pytania, which the triggers never write, so exactly one
// of the two insert triggers does its work, in whichever order they run.
QString Later(const char* row) {
  return For("EXISTS (SELECT 1 FROM Wyniki L WHERE L.Nr = R.Nr AND L.Uzytk = R.Uzytk AND L.ID > R.ID)", row);
}
QString Appended(const char* row) { return QStringLiteral("NOT %1 AND %2").arg(Later(row), CountsForItsTest(row, true)); }

QString OnAppend() {
  return AddToSums("NEW", "+") +
         QStringLiteral(" UPDATE Podejscia SET Data = NEW.Data WHERE %1 AND Data < NEW.Data;"
                        " UPDATE Podejscia SET TR = NEW.TR WHERE %1 AND TR > NEW.TR;"
                        " UPDATE Podejscia SET Cross = NEW.Cross WHERE %1 AND Cross = -1 AND NEW.Cross <> -1;")
             .arg(KeyOf("NEW"));
}

// A deleted row takes its test's row away when nothing left counts for
// that test; otherwise (and for the attempt's other tests) it takes itself
// off the sums, and each field that depended on it is read again from the
// rows left: the date or TR when no row left has one as late or as low,
// the Cross when it was the attempt row.
QString OnDelete() {
  const QString key = KeyOf("OLD"), rows = KeyOfIn("D", "OLD");
  return QStringLiteral("DELETE FROM Podejscia WHERE %1 AND Test = %2 AND NOT %3; ")
             .arg(key, For(kRowTestOf, "OLD"), CountsForItsTest("OLD", false)) +
         AddToSums("OLD", "-") +
         QStringLiteral(
             " UPDATE Podejscia SET Data = (SELECT max(D.Data) FROM Wyniki D WHERE %2) "
             "WHERE %1 AND Data <= OLD.Data AND NOT EXISTS (SELECT 1 FROM Wyniki D WHERE %2 AND D.Data >= OLD.Data);"
             " UPDATE Podejscia SET TR = (SELECT min(D.TR) FROM Wyniki D WHERE %2) "
             "WHERE %1 AND TR >= OLD.TR AND NOT EXISTS (SELECT 1 FROM Wyniki D WHERE %2 AND D.TR <= OLD.TR);"
             " UPDATE Podejscia SET Cross = %3 WHERE %1 AND OLD.Cross <> -1;")
             .arg(key, rows, For(kFirstCross, "OLD"));
}

// The body that sums up again every attempt with a per-question row of the
// question `question`.
QString RecountAttemptsOf(const char* question) {
  const QString keys =
      QStringLiteral("SELECT %2 FROM Wyniki WHERE Pytanie = %1 AND Cross = -1").arg(QString::fromUtf8(question));
  return QStringLiteral("DELETE FROM Podejscia WHERE (Nr, Uzytk) IN (%1); %2;")
      .arg(keys.arg(QStringLiteral("Nr, Uzytk")),
           Insert(Aggregate(QStringLiteral("(%1) K JOIN Wyniki W ON W.Nr = K.Nr AND W.Uzytk = K.Uzytk")
                                .arg(keys.arg(QStringLiteral("DISTINCT Nr, Uzytk"))),
                            QString())));
}

// A test's kind follows it to its attempts.
QString SetKind(const char* test, const char* kind) {
  return QStringLiteral("UPDATE Podejscia SET Rodzaj = %2 WHERE Test = %1;").arg(QString::fromUtf8(test), QString::fromUtf8(kind));
}

struct TriggerDef {
  const char* name;
  QString sql;  // as sqlite_master keeps it
};

const std::vector<TriggerDef>& Triggers() {
  static const std::vector<TriggerDef> triggers = [] {
    std::vector<std::pair<const char*, QString>> defs = {
        {"Podejscia_Wyniki_Insert", QStringLiteral("AFTER INSERT ON Wyniki WHEN %1 BEGIN %2 END").arg(Appended("NEW"), OnAppend())},
        // Any other new row: the first of an attempt, or one placed before
        // its attempt's rows (a restore, an import with its identifiers).
        {"Podejscia_Wyniki_Recount",
         QStringLiteral("AFTER INSERT ON Wyniki WHEN NOT (%1) BEGIN %2 END").arg(Appended("NEW"), RecountAttempt("NEW"))},
        {"Podejscia_Wyniki_Delete", QStringLiteral("AFTER DELETE ON Wyniki BEGIN %1 END").arg(OnDelete())},
        {"Podejscia_Wyniki_Update", QStringLiteral("AFTER UPDATE ON Wyniki BEGIN %1 END").arg(RecountAttempt("NEW"))},
        // A row moved to another attempt leaves the one it came from.
        {"Podejscia_Wyniki_Move",
         QStringLiteral("AFTER UPDATE OF Nr, Uzytk ON Wyniki WHEN OLD.Nr IS NOT NEW.Nr OR OLD.Uzytk IS NOT NEW.Uzytk "
                        "BEGIN %1 END")
             .arg(RecountAttempt("OLD"))},
        // Rows of a question not stored do not count; they count again when
        // a question of their identifier is stored (a restore, an import).
        {"Podejscia_Pytania_Insert", QStringLiteral("AFTER INSERT ON Pytania BEGIN %1 END").arg(RecountAttemptsOf("NEW.ID_Pytania"))},
        {"Podejscia_Pytania_Delete", QStringLiteral("AFTER DELETE ON Pytania BEGIN %1 END").arg(RecountAttemptsOf("OLD.ID_Pytania"))},
        {"Podejscia_Pytania_Update",
         QStringLiteral("AFTER UPDATE OF ID_Pytania, Test, Waga ON Pytania WHEN OLD.ID_Pytania IS NOT NEW.ID_Pytania "
                        "OR OLD.Test IS NOT NEW.Test OR OLD.Waga IS NOT NEW.Waga BEGIN %1 END")
             .arg(RecountAttemptsOf("NEW.ID_Pytania"))},
        {"Podejscia_Pytania_Renumber",
         QStringLiteral("AFTER UPDATE OF ID_Pytania ON Pytania WHEN OLD.ID_Pytania IS NOT NEW.ID_Pytania BEGIN %1 END")
             .arg(RecountAttemptsOf("OLD.ID_Pytania"))},
        {"Podejscia_Test_Insert", QStringLiteral("AFTER INSERT ON Test BEGIN %1 END").arg(SetKind("NEW.ID_Test", "NEW.Rodzaj"))},
        {"Podejscia_Test_Delete", QStringLiteral("AFTER DELETE ON Test BEGIN %1 END").arg(SetKind("OLD.ID_Test", "0"))},
        {"Podejscia_Test_Update",
         QStringLiteral("AFTER UPDATE OF ID_Test, Rodzaj ON Test WHEN OLD.ID_Test IS NOT NEW.ID_Test "
                        "OR OLD.Rodzaj IS NOT NEW.Rodzaj BEGIN %1 %2 END")
             .arg(SetKind("OLD.ID_Test", "0"), SetKind("NEW.ID_Test", "NEW.Rodzaj"))},
    };
    std::vector<TriggerDef> out;
    for (const auto& [name, body] : defs)
      out.push_back({name, QStringLiteral("CREATE TRIGGER %1 %2").arg(QString::fromUtf8(name), body)});
    return out;
  }();
  return triggers;
}

// Whether every trigger is there exactly as defined.
bool TriggersAsDefined(Db& db, bool* fit) {
  QMap<QString, QString> stored;
  {
    OnceStmt s = db.Once(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'trigger'"));
    while (s.Next()) stored.insert(s.Text(0), s.Text(1));
    if (!s.ok()) return false;
  }
  *fit = true;
  for (const TriggerDef& t : Triggers()) *fit = *fit && stored.value(QString::fromUtf8(t.name)) == t.sql;
  return true;
}

bool MakeIndex(Db& db, const IndexDef& i) {
  return db.Exec(QStringLiteral("DROP INDEX IF EXISTS main.%1").arg(QString::fromUtf8(i.name))) &&
         db.Exec(CreateIndexSql(i, AttemptTable()));
}

}  // namespace

const TableDef& AttemptTable() {
  static const TableDef t = {
      "Podejscia",
      {{"Nr", F::Integer},
       {"Uzytk", F::Integer},
       {"Test", F::Integer},
       {"Rodzaj", F::Integer},
       {"Data", F::Date},
       {"TR", F::Boolean},
       {"Cross", F::Numeric},
       {"Wiersze", F::Integer},
       {"WagaAll", F::Integer},
       {"WagaOk", F::Integer},
       {"Procent", F::Numeric}},
      "Nr, Uzytk, Test",
      // The records table reads the best of a kind or of a test; the views
      // read a test's or a user's attempts by date, in the order of the index.
      {{"Podejscia_Rodzaj", "Rodzaj, Procent"},
       {"Podejscia_Test", "Test, Procent"},
       {"Podejscia_TestData", "Test, Data, Nr, Uzytk"},
       {"Podejscia_Uzytk", "Uzytk, Data, Nr"}}};
  return t;
}

bool IsAttemptTrigger(const QString& name) {
  for (const TriggerDef& t : Triggers())
    if (name.compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool DropAttemptTable(Db& db) {
  for (const TriggerDef& t : Triggers())
    if (!db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS main.%1").arg(QString::fromUtf8(t.name)))) return false;
  return db.Exec(QStringLiteral("DROP TABLE IF EXISTS main.Podejscia"));
}

bool AppendAttempts(Db& db, int firstNr, const std::function<bool()>& insert) {
  Q_ASSERT(!sqlite3_get_autocommit(db.handle()));
  const auto onInsert = [](const TriggerDef& t) {
    return std::strcmp(t.name, "Podejscia_Wyniki_Insert") == 0 || std::strcmp(t.name, "Podejscia_Wyniki_Recount") == 0;
  };
  bool ok = true;
  for (const TriggerDef& t : Triggers())
    if (onInsert(t)) ok = ok && db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS main.%1").arg(QString::fromUtf8(t.name)));
  ok = ok && insert() &&
       db.Exec(Insert(Aggregate(QStringLiteral("Wyniki W"), QStringLiteral("WHERE W.Nr >= %1").arg(firstNr))));
  for (const TriggerDef& t : Triggers())
    if (onInsert(t)) ok = db.Exec(t.sql) && ok;
  return ok;
}

bool RebuildAttemptTable(Db& db) {
  if (!DropAttemptTable(db) || !db.Exec(CreateTableSql(AttemptTable()))) return false;
  if (!db.Exec(Insert(Aggregate(QStringLiteral("Wyniki W"), QString())))) return false;
  for (const IndexDef& i : AttemptTable().indexes)
    if (!MakeIndex(db, i)) return false;
  for (const TriggerDef& t : Triggers())
    if (!db.Exec(t.sql)) return false;
  return true;
}

StoreVerdict CheckAttemptTable(Db& db, AttemptTableCheck* check) {
  using Found = AttemptTableCheck::Found;
  AttemptTableCheck found;
  bool fits = false;
  if (!TableAsDefined(db, kMain, AttemptTable(), &fits)) return VerdictOf(db);
  if (!fits) {
    found.found = Found::Missing;
  } else {
    if (!TriggersAsDefined(db, &fits)) return VerdictOf(db);
    if (!fits) {
      found.found = Found::TriggerChanged;
      if (!CompareAttemptTable(db, &found.differences)) return VerdictOf(db);
    }
  }
  std::vector<const IndexDef*> stale;
  if (fits) {
    for (const IndexDef& i : AttemptTable().indexes) {
      bool index = false;
      if (!IndexAsDefined(db, kMain, i, AttemptTable(), &index)) return VerdictOf(db);
      if (!index) stale.push_back(&i);
    }
    if (!stale.empty()) found.found = Found::IndexChanged;
  }
  if (found.found != Found::Sound) {
    Transaction unit(db);
    bool done = unit.ok();
    if (!fits) {
      done = done && RebuildAttemptTable(db);
    } else {
      for (const IndexDef* i : stale) done = done && MakeIndex(db, *i);
    }
    if (!done || !unit.Commit()) return VerdictOf(db);
    found.rebuilt = !fits;
  }
  if (check) *check = found;
  return StoreVerdict::Sound;
}

StoreResult RebuildAttempts(Db& db) {
  Transaction unit(db);
  if (!unit.ok()) return unit.Begun(store_table::kWyniki);
  if (!RebuildAttemptTable(db)) return FailureOf(db, store_table::kWyniki);
  return unit.Committed(store_table::kWyniki);
}

bool CompareAttemptTable(Db& db, QList<AttemptDifference>* differences) {
  // Each row's fields after the key as text; the real ones in the shortest
  // form that reads back as the same number, so equal texts are equal values.
  using Fields = QStringList;
  using Key = std::tuple<qint64, qint64, qint64>;
  constexpr int kKey = 3;
  const QStringList names = QString::fromUtf8(kColumns).split(QStringLiteral(", "));
  const auto read = [&](const QString& sql, QMap<Key, Fields>* rows) {
    OnceStmt s = db.Once(sql);
    while (s.Next()) {
      Fields f;
      for (int c = kKey; c < names.size(); ++c)
        f << (names[c] == QStringLiteral("Cross") || names[c] == QStringLiteral("Procent")
                  ? QString::number(s.Double(c), 'g', QLocale::FloatingPointShortest)
                  : s.Text(c));
      rows->insert({s.Int(0), s.Int(1), s.Int(2)}, f);
    }
    return s.ok();
  };
  QMap<Key, Fields> stored, fresh;
  if (!read(QStringLiteral("SELECT %1 FROM Podejscia").arg(QString::fromUtf8(kColumns)), &stored) ||
      !read(Aggregate(QStringLiteral("Wyniki W"), QString()), &fresh))
    return false;
  QList<Key> keys = stored.keys();
  for (const Key& k : fresh.keys())
    if (!stored.contains(k)) keys << k;
  std::sort(keys.begin(), keys.end());
  for (const Key& key : keys) {
    // Plain copies: clang before 16 lets no lambda capture a structured binding.
    const auto nr = std::get<0>(key);
    const auto user = std::get<1>(key);
    const auto test = std::get<2>(key);
    const auto s = stored.constFind(key), f = fresh.constFind(key);
    const auto differ = [&](const QString& field, const QString& a, const QString& b) {
      differences->append({static_cast<int>(nr), user, test, field, a, b});
    };
    if (s == stored.cend() || f == fresh.cend()) {
      const QString row = QStringLiteral("(%1, %2, %3)").arg(nr).arg(user).arg(test);
      differ(QString(), s == stored.cend() ? QString() : row, f == fresh.cend() ? QString() : row);
      continue;
    }
    for (qsizetype c = 0; c < s->size(); ++c)
      if ((*s)[c] != (*f)[c]) differ(names[c + kKey], (*s)[c], (*f)[c]);
  }
  return true;
}

}  // namespace orbik
