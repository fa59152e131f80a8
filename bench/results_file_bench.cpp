// Times the export and the import of the results of one test through a
// results file: 1,000 attempts of 40 questions by 250 students of 10
// classes (40,000 rows), each beside the bare SQLite work on the same data.
// Never run by the tests; it asserts no time.
//
//   results_file_bench [DIR]   works in DIR (a new temporary folder when none is given).
//
// Build it in Release, without sanitizers, in a build folder of its own:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBIK_BENCH=ON
//   cmake --build build-bench --target results_file_bench
// Target: the export and the import each under 500 ms.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench_util.h"
#include "exchange/package.h"
#include "exchange/results_file.h"
#include "exchange/test_transfer.h"
#include "store/tdm.h"
#include "text/polish_format.h"

namespace {

using namespace orbik;
using namespace orbik::bench;

constexpr int kQuestions = 40;
constexpr int kStudents = 250;
constexpr int kClasses = 10;
constexpr int kAttemptCount = 1000;
constexpr int kRuns = 9;

double Median(int runs, const std::function<void()>& before, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    before();
    const auto t0 = Clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void Print(const char* what, double ours, double bare) {
  std::printf("  %-10s ours %8.2f ms   bare %8.2f ms   ratio %5.2f   %s\n", what, ours, bare, ours / bare,
              ours < 500 ? "under 500 ms" : "OVER 500 ms");
}

// Everything an import brings, gone again, so that each run imports into the same store.
void Empty(Db& db) {
  for (const char* table : {"Wyniki", "Uzytk", "Odpowiedzi", "Pytania", "Test", "Kryterium", "Autor", "Dzial"})
    db.Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temp;
  const QString dir = PrepareFolders(argc, argv, temp);
  for (const char* d : {"from/", "into/"}) RemoveStore(dir + QString::fromLatin1(d));
  QuietDialogs dialogs;
  Tdm from(dialogs);
  Tdm into(dialogs);
  if (!OpenStoreIn(from, dir + QStringLiteral("from/")) || !OpenStoreIn(into, dir + QStringLiteral("into/"))) {
    std::fprintf(stderr, "cannot open the stores in %s\n", qPrintable(dir));
    return 1;
  }

  // The test, its students and their attempts, each attempt as solving writes it.
  std::mt19937 rng(20240305);
  StoreResult made;
  made.Keep(from.dictionaries().InsertSection(QStringLiteral("Przyroda"), QStringLiteral("Świat wokół nas")).result);
  made.Keep(from.dictionaries().InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Wiśniewska"), QStringLiteral("Żaneta"),
                                             QStringLiteral("zw@szkola.pl")).result);
  for (auto [p, g] : {std::pair{0.0, "1"}, {30.0, "2"}, {50.0, "3"}, {70.0, "4"}, {85.0, "5"}, {97.0, "6"}})
    made.Keep(from.dictionaries().InsertCriterionRow(QStringLiteral("Szkolne"), p, QString::fromLatin1(g)));
  TestRow t;
  t.Nazwa = QStringLiteral("Przyroda – sprawdzian");
  t.Rodzaj = kind::kSingle;
  t.KryteriumOc = QStringLiteral("Szkolne");
  const StoreValue<qint64> test = from.tests().InsertTest(t, QStringLiteral("Przyroda"), QStringLiteral("Wiśniewska Żaneta"));
  made.Keep(test.result);
  std::vector<qint64> questions, students;
  {
    Transaction unit(from.db());
    for (int q = 1; q <= kQuestions; ++q) {
      const StoreValue<qint64> id =
          from.questions().InsertQuestion(test.value, 1 + q % 5, QStringLiteral("Pytanie %1 o przyrodzie").arg(q), 1 + q % 3, q);
      made.Keep(id.result);
      questions.push_back(id.value);
      for (int a = 1; a <= 4; ++a)
        made.Keep(from.questions().InsertAnswer(a, id.value, a == 1, QStringLiteral("Odpowiedź %1").arg(a)).result);
    }
    for (int s = 0; s < kStudents; ++s) {
      const StoreValue<qint64> id = from.users().InsertUser(
          QStringLiteral("uczen%1").arg(s), QStringLiteral("Nazwisko%1").arg(s), false, QString(),
          QStringLiteral("%1a").arg(1 + s % kClasses), QStringLiteral("Imię"));
      made.Keep(id.result);
      students.push_back(id.value);
    }
    std::uniform_int_distribution<int> coin(0, 1);
    for (int a = 0; a < kAttemptCount; ++a) {
      QList<AttemptRow> rows;
      for (qint64 q : questions) rows << AttemptRow{q, coin(rng) == 1, -1};
      made.Keep(from.results()
                    .WriteAttempt(students[static_cast<size_t>(a % kStudents)], 0, a % 7 != 0,
                                  QDate(2024, 1 + a % 12, 1 + a % 28), rows)
                    .result);
    }
    made.Keep(unit.Committed(store_table::kWyniki));
  }
  if (!made.ok()) {
    std::fprintf(stderr, "cannot store the results in %s\n", qPrintable(dir));
    return 1;
  }

  const QString path = dir + QStringLiteral("wyniki.wnk");
  const ResultsSelection all(t.Nazwa);
  const double exportOurs = Median(kRuns, [] {}, [&] {
    if (!ExportResultsFile(from, path, all)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  });
  const qint64 size = QFileInfo(path).size();

  // The bare export: the same rows read in one statement, written as records.
  const QString barePath = dir + QStringLiteral("bare.wnk");
  Bare rows(from.db().handle(),
            "SELECT U.Nick, U.Nazwisko, U.Imie, U.Klasa, U.Haslo, W.Nr, W.Data, P.Nr, W.Odpowiedz, W.TR "
            "FROM Wyniki W JOIN Pytania P ON P.ID_Pytania = W.Pytanie JOIN Uzytk U ON U.ID_User = W.Uzytk "
            "WHERE P.Test = ?1 AND W.Cross = -1 ORDER BY W.Uzytk, W.Nr, W.ID");
  const double exportBare = Median(kRuns, [] {}, [&] {
    PackageWriter w;
    AppendTestRecords(from, t.Nazwa, w);
    rows.Int(1, test.value);
    QString lastNick;
    int lastNr = -1;
    const auto column = [&rows](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*rows, c))); };
    while (rows.Step() == SQLITE_ROW) {
      const int nr = sqlite3_column_int(*rows, 5);
      const QString nick = column(0);
      if (nr != lastNr || nick != lastNick) {
        QStringList fields;
        for (int c = 0; c < 5; ++c) fields << column(c);
        w.AppendRecord(record::kUser, fields.join(kFieldSeparator), 0, 0, 0);
        lastNr = nr;
        lastNick = nick;
      }
      const QString text = column(6) + kFieldSeparator + QString::number(nr);
      w.AppendRecord(record::kResult, text, sqlite3_column_int(*rows, 7),
                     2 * sqlite3_column_int(*rows, 8) + sqlite3_column_int(*rows, 9), -1);
    }
    rows.Reset();
    SavePackageFile(barePath, w.bytes());
  });
  std::printf("results file: %d attempts of %d questions by %d students: %lld bytes, %lld records\n", kAttemptCount,
              kQuestions, kStudents, static_cast<long long>(size), static_cast<long long>(size / kPackageRecordSize));

  // The import, each time into the same emptied store.
  ResultsFile file;
  if (LoadResultsFile(path, &file) != ResultsImportOutcome::Imported) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return 1;
  }
  const double importOurs = Median(kRuns, [&] { Empty(into.db()); }, [&] {
    ResultsFile read;
    if (LoadResultsFile(path, &read) != ResultsImportOutcome::Imported ||
        OutcomeOf(ImportResults(into, read, TeacherChoice::Keep)) != ResultsImportOutcome::Imported)
      std::fprintf(stderr, "the import failed\n");
  });

  // The bare import: the same test, users and rows inserted in one
  // transaction by plain statements, the derived table's triggers included.
  sqlite3* db = into.db().handle();
  Bare find(db, "SELECT ID_User FROM Uzytk WHERE Nick = ?1");
  Bare user(db, "INSERT INTO Uzytk (Nick, Haslo, Nazwisko, Imie, Klasa) VALUES (?1, ?2, ?3, ?4, ?5)");
  Bare row(db, "INSERT INTO Wyniki (Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR) VALUES (?1, ?2, ?3, ?4, ?5, -1, ?6)");
  const double importBare = Median(kRuns, [&] { Empty(into.db()); }, [&] {
    Package package;
    package.Read(path);
    into.db().Exec("BEGIN IMMEDIATE");
    const ImportResult imported = ImportTest(into, package);
    std::vector<qint64> ids(kQuestions + 1, 0);
    for (const QuestionNumber& q : into.questions().ListQuestionNumbers(imported.ID_Test))
      if (q.Nr >= 1 && q.Nr <= kQuestions) ids[static_cast<size_t>(q.Nr)] = q.ID_Pytania;
    qint64 userId = 0;
    for (const PackageRecord& r : package.records()) {
      const QString text = r.text();
      if (r.RecordType == record::kUser) {
        find.Text(1, FieldOf(1, text).toUtf8());
        userId = find.Step() == SQLITE_ROW ? sqlite3_column_int64(*find, 0) : 0;
        find.Reset();
        if (userId == 0) {
          // The statement's fields in the order of the record's: nick, password, surname, first name, class.
          const int fields[] = {1, 5, 2, 3, 4};
          for (int i = 0; i < 5; ++i) user.Text(i + 1, FieldOf(fields[i], text).toUtf8());
          user.Run();
          userId = sqlite3_last_insert_rowid(db);
        }
      } else if (r.RecordType == record::kResult) {
        row.Int(1, FieldOf(2, text).toInt());
        row.Int(2, userId);
        row.Int(3, ids[static_cast<size_t>(std::clamp<int>(r.Number, 0, kQuestions))]);
        row.Int(4, (r.Flag & 2) != 0);
        row.Text(5, ParseShortDate(FieldOf(1, text)).toString(Qt::ISODate).toUtf8());
        row.Int(6, r.Flag & 1);
        row.Run();
      }
    }
    into.db().Exec("COMMIT");
  });

  std::printf("\n");
  Print("export", exportOurs, exportBare);
  Print("import", importOurs, importBare);
  QFile::remove(barePath);
  return 0;
}
