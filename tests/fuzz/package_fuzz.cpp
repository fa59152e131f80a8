// libFuzzer entry for the test package reader. Any bytes are read as a
// package, every record decoded and split into its fields, the pictures
// gathered and the whole checked; a package the check accepts is imported
// into a scratch store and exported again, inside a transaction that is
// rolled back afterwards, so every input meets the same store. A broken promise of the reader
// aborts, like a crash, so the fuzzer reports it.
//
// "./run fuzz" builds this file with clang's libFuzzer and runs it; the test
// suite replays the corpus in corpus/ through the same entry under g++.
#include <QByteArray>
#include <cstdint>

#include "exchange/package.h"
#include "exchange/test_transfer.h"
#include "fuzz_scratch.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace {

using namespace orbik;
using orbik::fuzz::Require;
using orbik::fuzz::Scratch;

void CheckRecords(const Package& package) {
  for (const PackageRecord& r : package.records()) {
    const PackageRecord again = DecodeRecord(EncodeRecord(r).constData());
    Require(again.RecordType == r.RecordType && again.Text == r.Text && again.Flag == r.Flag &&
                again.Number == r.Number && EncodeRecord(again) == EncodeRecord(r),
            "a record encodes back to itself");
    const QString text = r.text();
    Require(text.size() == r.Text.size(), "one character per code page byte");
    // Fields joined as the exporter joins them read back one by one, but
    // for an empty one after the first with a non-empty one after it.
    QStringList fields;
    for (int n = 1; n <= 4; ++n) fields << FieldSafe(FieldOf(n, text));
    qsizetype lastFilled = -1;
    for (qsizetype i = 0; i < fields.size(); ++i)
      if (!fields[i].isEmpty()) lastFilled = i;
    bool readable = true;
    for (qsizetype i = 1; i < lastFilled; ++i) readable = readable && !fields[i].isEmpty();
    const QString joined = JoinFields(fields);
    for (int n = 1; n <= 4 && readable; ++n)
      Require(FieldOf(n, joined) == fields[n - 1], "joined fields read back one by one");
  }
  int dropped = 0;
  for (const PictureRun& run : PictureRuns(package, &dropped))
    Require(run.Bytes.size() <= kMaxPictureBytes && IsBitmapFile(run.Bytes), "pictures kept are bitmaps within the limit");
  Require(dropped >= 0 && dropped <= package.Count(record::kPicture), "pictures dropped are pictures of the file");
}

void CheckImport(Tdm& tdm, const Package& package) {
  const QMap<QString, qint64> before = tdm.RowCounts();
  {
    Transaction undo(tdm.db());
    Require(undo.ok(), "the scratch transaction starts");
    const ImportResult result = ImportTest(tdm, package);
    Require(result.ID_Test != 0, "a package the check accepts imports");
    Require(!result.Nazwa.isEmpty() && IsOneLineText(result.Nazwa), "the new test has a one-line name");
    const TestRow t = tdm.tests().GetTestRow(result.Nazwa);
    Require(t.ID_Test == result.ID_Test && t.Import, "the new test is found by its name, marked as imported");
    Require(IsOneLineText(t.Poziom) && IsMultiLineText(t.Opis), "the test's texts keep their rules");
    const AuthorRow author = tdm.tests().GetTestAuthor(result.Nazwa);
    Require(IsOneLineText(tdm.tests().GetTestSection(result.Nazwa).Nazwa) && IsOneLineText(author.Nazwisko) &&
                IsOneLineText(author.Imie) && IsOneLineText(author.Tytul) && IsOneLineText(author.Email) &&
                IsOneLineText(t.KryteriumOc),
            "the dictionaries' names are one line");
    Require(tdm.questions().CountQuestions(result.Nazwa) == package.Count(record::kQuestion), "every question is stored");
    qint64 answers = 0;
    for (const QuestionRow& q : tdm.questions().OpenQuestionList(result.ID_Test)) answers += tdm.questions().GetAnswers(q.ID_Pytania).size();
    Require(answers == package.Count(record::kAnswer), "every answer is stored");
    if (t.Rodzaj == kind::kCrossword || t.Rodzaj == kind::kMiniCrossword)
      Require(tdm.questions().ListKeywordCells(result.ID_Test).size() == package.Count(record::kKeywordCell),
              "every keyword cell of a crossword is stored");
    // What was imported goes out again as a package that comes in again.
    PackageWriter out;
    AppendTestRecords(tdm, result.Nazwa, out);
    Package exported;
    Require(exported.FromBytes(out.bytes()) == Package::Load::Ok && CheckTestPackage(exported) == PackageFault::Ok,
            "an imported test exports as a package the check accepts");
    Require(exported.Count(record::kQuestion) == package.Count(record::kQuestion) &&
                exported.Count(record::kAnswer) == package.Count(record::kAnswer),
            "an imported test exports with every question and answer");
  }
  Require(tdm.RowCounts() == before, "the scratch store is as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Package package;
  const bool wholeRecords = size > 0 && size % kPackageRecordSize == 0 && size <= static_cast<std::size_t>(kMaxPackageBytes);
  const Package::Load load = package.FromBytes(bytes);
  Require((load == Package::Load::Ok) == wholeRecords, "a package is read exactly when it is whole records");
  if (load != Package::Load::Ok) return 0;
  Require(package.records().size() == static_cast<qsizetype>(size / kPackageRecordSize), "one record per 280 bytes");
  CheckRecords(package);
  if (CheckTestPackage(package) != PackageFault::Ok) return 0;
  static Scratch scratch;
  CheckImport(scratch.tdm(), package);
  return 0;
}
