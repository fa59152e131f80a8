// Times the export and the import of a large test through a package file:
// 200 questions with four answers each and 50 pictures of 100 kB. Never run
// by the tests; it asserts no time.
//
//   package_bench [DIR]   works in DIR (a new temporary folder when none is given).
//
// Build it in Release, without sanitizers, in a build folder of its own:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBIK_BENCH=ON
//   cmake --build build-bench --target package_bench
// Target: the export and the import each under 100 ms.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/locations.h"
#include "base/settings.h"
#include "bench_util.h"
#include "exchange/package.h"
#include "exchange/test_transfer.h"
#include "store/tdm.h"

namespace {

using namespace orbik;
using namespace orbik::bench;

constexpr int kQuestions = 200;
constexpr int kAnswers = 4;
constexpr int kPictures = 50;
constexpr int kPictureBytes = 100 * 1024;
constexpr int kRuns = 15;

// An uncompressed 24-bit bitmap of about `bytes` bytes whose pixels vary.
QByteArray Bitmap(int bytes, int seed) {
  const int stride = 300;  // 100 pixels of 3 bytes
  const int height = (bytes - 54) / stride;
  QByteArray b(54 + stride * height, '\0');
  char* p = b.data();
  p[0] = 'B';
  p[1] = 'M';
  qToLittleEndian<quint32>(static_cast<quint32>(b.size()), p + 2);
  qToLittleEndian<quint32>(54, p + 10);
  qToLittleEndian<quint32>(40, p + 14);
  qToLittleEndian<qint32>(100, p + 18);
  qToLittleEndian<qint32>(height, p + 22);
  qToLittleEndian<quint16>(1, p + 26);
  qToLittleEndian<quint16>(24, p + 28);
  for (int i = 54; i < b.size(); ++i) p[i] = static_cast<char>((i * 31 + seed * 17) & 0xFF);
  return b;
}

struct Timing {
  double median = 0, best = 0;
};

Timing Time(int runs, const std::function<void(int)>& work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    work(i);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front()};
}

void Print(const char* what, const Timing& t) {
  std::printf("  %-44s median %8.2f ms   best %8.2f ms   %s\n", what, t.median, t.best,
              t.median < 100 ? "under 100 ms" : "OVER 100 ms");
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

  // The test: its section, author and criterion, the questions and answers,
  // a picture on every fourth question.
  StoreResult made;
  made.Keep(from.dictionaries().InsertSection(QStringLiteral("Przyroda"), QStringLiteral("Świat wokół nas")).result);
  made.Keep(from.dictionaries()
                .InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Wiśniewska"), QStringLiteral("Żaneta"),
                              QStringLiteral("zw@szkoła.pl"))
                .result);
  for (auto [p, g] : {std::pair{0.0, "1"}, {30.0, "2"}, {50.0, "3"}, {70.0, "4"}, {85.0, "5"}, {97.0, "6"}})
    made.Keep(from.dictionaries().InsertCriterionRow(QStringLiteral("Szkolne"), p, QString::fromLatin1(g)));
  TestRow t;
  t.Nazwa = QStringLiteral("Duży test przyrody");
  t.Rodzaj = kind::kMultiple;
  t.KryteriumOc = QStringLiteral("Szkolne");
  t.Opis = QStringLiteral("Dwieście pytań z obrazkami.");
  t.Czas = 90;
  const StoreValue<qint64> test = from.tests().InsertTest(t, QStringLiteral("Przyroda"), QStringLiteral("Wiśniewska Żaneta"));
  made.Keep(test.result);
  {
    Transaction unit(from.db());
    for (int q = 1; q <= kQuestions; ++q) {
      const StoreValue<qint64> id = from.questions().InsertQuestion(
          test.value, 1 + q % 5, QStringLiteral("Pytanie %1: które zdania są prawdziwe?").arg(q), 1 + q % 3, q);
      made.Keep(id.result);
      for (int a = 1; a <= kAnswers; ++a)
        made.Keep(from.questions()
                      .InsertAnswer(a, id.value, a % 2 == 1,
                                    QStringLiteral("Odpowiedź %1 do pytania %2 – ąęółżźćńś").arg(a).arg(q))
                      .result);
      if (q % (kQuestions / kPictures) == 0) made.Keep(from.questions().SetPicture(id.value, Bitmap(kPictureBytes, q)));
    }
    made.Keep(unit.Committed(store_table::kPytania));
  }
  if (!made.ok()) {
    std::fprintf(stderr, "cannot store the test in %s\n", qPrintable(dir));
    return 1;
  }

  const QString path = dir + QStringLiteral("duzy.tst");
  if (!ExportTest(from, path, t.Nazwa)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return 1;
  }
  const qint64 size = QFileInfo(path).size();
  std::printf("package: %d questions, %d answers, %d pictures of %lld bytes: %lld bytes, %lld records\n", kQuestions,
              kQuestions * kAnswers, kPictures, static_cast<long long>(Bitmap(kPictureBytes, 0).size()),
              static_cast<long long>(size),
              static_cast<long long>(size / kPackageRecordSize));

  // Export: the records built from the store and the file written whole.
  Print("ExportTest (records + file renamed into place)", Time(kRuns, [&](int) { ExportTest(from, path, t.Nazwa); }));
  Print("  building the records only", Time(kRuns, [&](int) {
          PackageWriter w;
          AppendTestRecords(from, t.Nazwa, w);
        }));

  // Import: read, checked whole and stored as one unit, each run a new test.
  Print("  reading and checking the file only", Time(kRuns, [&](int) {
          Package p;
          p.Read(path);
          CheckTestPackage(p);
          PictureRuns(p);
        }));
  int failures = 0;
  Print("ImportTest (read, check, store, commit)", Time(kRuns, [&](int) {
          if (ImportTestFile(into, path) != ImportOutcome::Imported) ++failures;
        }));
  if (failures) std::fprintf(stderr, "%d imports failed\n", failures);
  std::printf("imported tests: %d\n", into.tests().CountTests(kind::kAll));
  return failures ? 1 : 0;
}
