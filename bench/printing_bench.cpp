// Times a class set of test printouts: 30 per-student copies of a
// 40-question test drawn by its rules, 10 questions with pictures, built,
// laid out and written as PDF, beside the bare SQLite reads of the rows the
// copies print. Never run by the tests; it asserts no time.
//
//   printing_bench [DIR]   makes the store in DIR (a new temporary folder
//                          when none is given) and times the work there.
#include <sqlite3.h>

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <random>

#include "bench_util.h"
#include "printing/test_printout.h"
#include "printing/ui/page_layout.h"
#include "printing/ui/page_paint.h"
#include "printing/ui/report_output.h"

namespace {

using namespace orbik;
using namespace orbik::bench;

constexpr int kQuestions = 40;
constexpr int kPictures = 10;
constexpr int kStudents = 30;
constexpr int kPerLevel = 6;  // the rules draw 6 of the 8 questions of each of the 5 levels
const QString kTest = QStringLiteral("Sprawdzian z historii");
const QString kClass = QStringLiteral("3a");

// A 24-bit bottom-up bitmap of width × height in one colour.
QByteArray Bitmap(int width, int height, char shade) {
  const int stride = ((width * 24 + 31) / 32) * 4;
  const int size = 54 + stride * height;
  QByteArray b(size, shade);
  char* p = b.data();
  const auto u32 = [&](int at, quint32 v) { qToLittleEndian(v, p + at); };
  std::fill(p, p + 54, '\0');
  p[0] = 'B';
  p[1] = 'M';
  u32(2, static_cast<quint32>(size));
  u32(10, 54);
  u32(14, 40);
  u32(18, static_cast<quint32>(width));
  u32(22, static_cast<quint32>(height));
  qToLittleEndian<quint16>(1, p + 26);
  qToLittleEndian<quint16>(24, p + 28);
  return b;
}

bool Generate(const QString& path) {
  Db db;
  if (!BeginGenerating(db, path)) return false;
  db.Query("INSERT INTO Dzial (Nazwa, Opis) VALUES ('Historia', '')").Run();
  db.Query("INSERT INTO Autor (Tytul, Nazwisko, Imie, Email) VALUES ('mgr', 'Nowak', 'Anna', '')").Run();
  db.Query("INSERT INTO Test (Nazwa, Dzial, Poziom, Autor, Rodzaj, KryteriumOc, Autoryzacja, Haslo, Opis, Czas, Import) "
           "VALUES (:n, 1, 'kl. 3', 1, 1, '', 0, '', '', 0, 0)")
      .Bind(":n", kTest)
      .Run();
  const qint64 test = db.LastInsertId();
  for (int nr = 1; nr <= kQuestions; ++nr) {
    db.Query("INSERT INTO Pytania (Test, Tresc, Waga, Poziom, Nr, Rys) VALUES (:t, :tr, 1.5, :p, :n, :r)")
        .Bind(":t", test)
        .Bind(":tr", QStringLiteral("Pytanie %1: w którym roku wydarzyło się to, o czym mówi ilustracja obok, "
                                    "i kto wtedy panował w Polsce?").arg(nr))
        .Bind(":p", 1 + (nr - 1) % 5)
        .Bind(":n", nr)
        .BindBlob(":r", nr % 4 == 0 ? Bitmap(200 + nr * 5, 150, static_cast<char>(nr * 6)) : QByteArray())
        .Run();
    const qint64 q = db.LastInsertId();
    for (int a = 1; a <= 4; ++a)
      db.Query("INSERT INTO Odpowiedzi (Pytanie, Tresc, Poprawna, Nr) VALUES (:p, :t, :c, :n)")
          .Bind(":p", q)
          .Bind(":t", QStringLiteral("W roku %1, za panowania króla numer %2").arg(900 + nr * 10 + a).arg(a))
          .Bind(":c", a == 2)
          .Bind(":n", a)
          .Run();
  }
  for (int level = 1; level <= 5; ++level)
    db.Query("INSERT INTO Reguly (Test, Poziom, Ilosc) VALUES (:t, :p, :i)")
        .Bind(":t", test)
        .Bind(":p", level)
        .Bind(":i", kPerLevel)
        .Run();
  for (int u = 1; u <= kStudents; ++u)
    db.Query("INSERT INTO Uzytk (Nick, Haslo, Nazwisko, Imie, Klasa) VALUES (:n, '', :s, 'Jan', :k)")
        .Bind(":n", QStringLiteral("uczen%1").arg(u))
        .Bind(":s", QStringLiteral("Kowalski%1").arg(u, 2, 10, QLatin1Char('0')))
        .Bind(":k", kClass)
        .Run();
  return EndGenerating(db);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir temp;
  const QString dir = PrepareFolders(argc, argv, temp, {"data"});
  const QString data = dir + QStringLiteral("data/");
  RemoveStore(data);
  if (!Generate(data + kStoreFile)) {
    std::fprintf(stderr, "cannot generate the store in %s\n", qPrintable(data));
    return 1;
  }
  QuietDialogs dialogs;
  Tdm tdm(dialogs);
  if (!OpenStoreIn(tdm, data)) {
    std::fprintf(stderr, "cannot open the store\n");
    return 1;
  }
  const QString pdf = dir + QStringLiteral("wydruk.pdf");
  const printing::TestPrintRequest request{{kTest}, true, true, true, printing::option::kAll,
                                           {true, false, kClass}};
  Random rng(1);

  // The parts of our work, once each, then the whole beside the bare reads.
  const auto t0 = Clock::now();
  const printing::TestPrintout printout = printing::BuildTestPrintout(tdm, request, rng);
  const auto t1 = Clock::now();
  const printing::ReportLayout layout = printing::LayOut(printing::StandardTestReport(printout, QDate::currentDate()));
  const auto t2 = Clock::now();
  const int pages = printing::WriteLayoutPdf(layout, printing::AllPages(layout), pdf);
  const auto t3 = Clock::now();
  const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  std::printf("%zu copies, %d pages: build %.1f ms, layout %.1f ms, PDF %.1f ms\n", printout.copies.size(), pages,
              ms(t0, t1), ms(t1, t2), ms(t2, t3));

  // The bare side reads, per copy, every question row it prints (picture
  // included) and the question's answers, as a report over the tables would.
  sqlite3* raw = tdm.db().handle();
  Bare question(raw, "SELECT Tresc, Poziom, Waga, Rys FROM Pytania WHERE ID_Pytania = ?1");
  Bare answers(raw, "SELECT Tresc, Poprawna, Nr FROM Odpowiedzi WHERE Pytanie = ?1 ORDER BY Nr");
  Bare users(raw, "SELECT ID_User FROM Uzytk WHERE Klasa = ?1 ORDER BY Nazwisko, Imie");
  const QByteArray klass = kClass.toUtf8();
  const std::vector<Figure> figures = {Compare(
      "30 copies of 30 of 40 questions, to PDF", 1,
      [&](int) { Keep(printing::WritePdf(printing::StandardTestReport(printing::BuildTestPrintout(tdm, request, rng),
                                                                      QDate::currentDate()),
                                         pdf)); },
      [&](int) {
        users.Text(1, klass);
        while (users.Step() == SQLITE_ROW) Keep(sqlite3_column_int64(*users, 0));
        users.Reset();
        for (const printing::PrintCopy& copy : printout.copies)
          for (qint64 id : copy.questions) {
            question.Int(1, id);
            if (question.Step() == SQLITE_ROW) Keep(sqlite3_column_bytes(*question, 3));
            question.Reset();
            answers.Int(1, id);
            while (answers.Step() == SQLITE_ROW) Keep(sqlite3_column_int(*answers, 2));
            answers.Reset();
          }
      })};
  PrintFigures(figures, "work", "ours (us)", 48);
  std::printf("target: the whole under 2,000,000 us\n");
  return 0;
}
