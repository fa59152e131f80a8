// libFuzzer entry for the results file reader. Any bytes are read as a
// results file and checked whole; a file the check accepts is imported into
// a scratch store and its results exported again, inside a transaction that
// is rolled back afterwards, so every input meets the same store. No
// teacher arrives unless the teacher question was asked.
//
// "./run fuzz results" builds this file with clang's libFuzzer and runs it;
// the test suite replays the corpus in corpus/ through the same entry
// (ResultsFileFuzzInput) under g++.
#include <QByteArray>
#include <cstdint>

#include "exchange/package.h"
#include "exchange/results_file.h"
#include "exchange/test_transfer.h"
#include "fuzz_scratch.h"
#include "store/attempt_table.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace {

using namespace orbik;
using orbik::fuzz::Require;
using orbik::fuzz::Scratch;

qint64 Teachers(Tdm& tdm) {
  qint64 n = 0;
  for (const UserRow& u : tdm.users().ListUsers()) n += u.Klasa == kTeacherClass;
  return n;
}

void CheckFile(const ResultsFile& file) {
  for (const FileAttempt& a : file.attempts) {
    Require(!a.rows.isEmpty(), "every attempt brings rows");
    Require(!a.user.Nick.isEmpty() && a.user.Nick != kAnonymousNick && IsOneLineText(a.user.Nick) &&
                IsOneLineText(a.user.Nazwisko) && IsOneLineText(a.user.Imie) && IsOneLineText(a.user.Klasa),
            "users are named on one line, never anonymous");
    for (const FileResultRow& r : a.rows) Require(r.Data.isValid() && r.fileNr > 0, "rows have a date and a number");
  }
}

void CheckImport(Tdm& tdm, const ResultsFile& file) {
  const QMap<QString, qint64> before = tdm.RowCounts();
  qint64 rows = 0;
  for (const FileAttempt& a : file.attempts) rows += a.rows.size();
  {
    Transaction undo(tdm.db());
    Require(undo.ok(), "the scratch transaction starts");
    const qint64 teachers = Teachers(tdm);
    const TeacherChoice choice = TeacherWouldBeCreated(tdm, file) ? TeacherChoice::AsStudents : TeacherChoice::Keep;
    const ResultsImportResult result = ImportResults(tdm, file, choice);
    Require(OutcomeOf(result) == ResultsImportOutcome::Imported, "a file the check accepts imports");
    Require(Teachers(tdm) == teachers, "no teacher arrives without the teacher question");
    Require(result.usersCreated <= file.attempts.size() && result.attempts <= rows, "at most a user and an attempt each");
    Require(tdm.RowCounts()["Wyniki"] == before["Wyniki"] + rows, "every row is stored");
    QList<AttemptDifference> differences;
    Require(CompareAttemptTable(tdm.db(), &differences) && differences.isEmpty(),
            "the attempts' table sums the imported rows up as its triggers would");
    // What was imported goes out again with every row.
    PackageWriter out;
    AppendTestRecords(tdm, result.Nazwa, out);
    ExportResults(tdm, {result.Nazwa}, out);
    Package exported;
    ResultsFile again;
    Require(exported.FromBytes(out.bytes()) == Package::Load::Ok && ReadResults(exported, &again) == ResultsFault::Ok,
            "imported results export as a results file the check accepts");
    qint64 exportedRows = 0;
    for (const FileAttempt& a : again.attempts) exportedRows += a.rows.size();
    Require(exportedRows == rows, "imported results export with every row");
  }
  Require(tdm.RowCounts() == before, "the scratch store is as it was");
}

}  // namespace

extern "C" int ResultsFileFuzzInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  ResultsFile file;
  if (file.package.FromBytes(bytes) != Package::Load::Ok) return 0;
  if (ReadResults(file.package, &file) != ResultsFault::Ok) return 0;
  CheckFile(file);
  static Scratch scratch;
  CheckImport(scratch.tdm(), file);
  return 0;
}

#ifdef ORBIK_RESULTS_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return ResultsFileFuzzInput(data, size);
}
#endif
