#pragma once
// The results file (".wnk"): the records of one test, exactly as its package
// holds them, followed by the attempts of that test: for each attempt one
// user record (type 9) and the attempt's rows (type 10). It moves results
// collected on one computer into the store of another.
//
// A file is read and checked whole before anything is taken from it, and an
// import is one unit: the test (found again or created), the users and every
// row, or nothing.
#include <QDate>
#include <QList>
#include <QString>

#include "base/store_result.h"
#include "exchange/package.h"
#include "exchange/test_transfer.h"

namespace orbik {

class Dialogs;
class Tdm;
struct ResultRow;
struct Session;
struct UserAttemptRow;

inline const QString kResultsExtension = QStringLiteral(".wnk");
inline const QString kResultsCaption = QStringLiteral("WYNIKI");

// ---- Records.
// Type 9: nick, surname, first name, class and the password's stored form.
// A name left empty is written as a single space (an empty value between
// two others would not read back) and read back as empty.
void AppendUserRecord(PackageWriter& out, const UserAttemptRow& user);
// Type 10: the row's date (d.MM.yyyy) and attempt number in the text; a
// per-question row carries its question's number and 2 × answer + `TR`, a
// crossword's attempt row only its percent, a quiz show's attempt row
// 2 × answer + `TR` and its value.
void AppendResultRecord(PackageWriter& out, int testKind, const ResultRow& row);

// ---- Export.
// Which attempts of a test: an empty class or nick, or an attempt number 0,
// takes all.
struct ResultsSelection {
  ResultsSelection(const QString& test = {}, const QString& klasa = {}, const QString& nick = {}, int attemptNr = 0)
      : test(test), klasa(klasa), nick(nick), attemptNr(attemptNr) {}
  QString test;
  QString klasa;
  QString nick;
  int attemptNr;
};
// Appends a user record and the attempt's rows for every attempt the
// selection takes: per-question rows for kinds 1, 2, 32 and 16, then the
// quiz show's attempt rows; the attempt rows of a crossword.
void ExportResults(Tdm& tdm, const ResultsSelection& selection, PackageWriter& out);
// The test's records and then its results, written whole at `path`.
bool ExportResultsFile(Tdm& tdm, const QString& path, const ResultsSelection& selection);
// The export to a typed path: ".wnk" appended unless the path ends so, the
// file name checked, the file written. `written` gets the path used.
ExportOutcome ExportResultsToPath(Tdm& tdm, const ResultsSelection& selection, const QString& typedPath,
                                  QString* written = nullptr);
// The message that ends a results export, success included.
void TellResultsExportOutcome(Dialogs& dialogs, ExportOutcome outcome);

// ---- Reading.
struct FileUser {
  QString Nick, Nazwisko, Imie, Klasa, Haslo;
};
struct FileResultRow {
  QDate Data;
  int fileNr = 0;  // the attempt's number in the exporting store
  int Number = 0;
  int Flag = 0;
  double Value = 0;
};
// One user record with the rows that follow it.
struct FileAttempt {
  FileUser user;
  QList<FileResultRow> rows;
};
struct ResultsFile {
  Package package;
  int kind = 0;  // the test's kind
  QList<FileAttempt> attempts;
};

// Why a file cannot be imported as results; Ok when it can.
enum class ResultsFault {
  Ok,
  Test,         // the test's records fail the package check
  RowWithoutUser,  // a result record before any user record
  BadUser,      // an empty nick or "Anonim", a character names never hold, a malformed stored password
  BadDate,      // a date that cannot be read
  BadNumber,    // an attempt number that is no whole number above 0
  BadRow,       // a row whose shape does not fit the test's kind, or that names a question the test lacks
};
// Takes the file's attempts from a package, checking every record.
ResultsFault ReadResults(const Package& package, ResultsFile* file);

enum class ResultsImportOutcome { Imported, Missing, Unreadable, Invalid, StoreFailed };
// Reads the file at `path` and checks it whole: Imported when `file` holds it.
ResultsImportOutcome LoadResultsFile(const QString& path, ResultsFile* file);

// ---- Import.
// The file's test is held the same as a stored test when all of these hold:
// a section of its name and description, an author of its names and
// e-mail, a stored test of its name, level, description and kind whose
// criterion has exactly the file's grade rows, the same questions (text,
// number, level, weight) with the same answers (text, correctness) and,
// for a crossword, the same keyword cells.
bool SameTestStored(Tdm& tdm, const Package& package);

// What becomes of the teachers the import would create.
enum class TeacherChoice { Cancel = 0, Keep = 1, AsStudents = 2 };
// True when importing would create a user of the teachers' class: a file
// teacher for whom no identical user (nick, names, class) is found.
bool TeacherWouldBeCreated(Tdm& tdm, const ResultsFile& file);
// Keeping teachers as teachers: allowed in administrator mode, otherwise
// after the administrator password ("ADMINISTRATOR", "Hasło
// administratora:").
bool AdminAllowsTeachers(const Session& session, Dialogs& dialogs);

struct ResultsImportResult {
  qint64 ID_Test = 0;  // the test the results went to; 0 when nothing was imported
  QString Nazwa;
  bool testCreated = false;
  int attempts = 0;
  int usersCreated = 0;
  bool invalid = false;  // a row named a question the target test lacks
  StoreResult store;     // the first store write that failed
};
// Merges the file into the store as one unit. The test: a stored one that
// SameTestStored finds, else a new one from the file. Each user record: a
// user identical in nick (or nick[k], the first free one taking a new user),
// names and class, else a new user; with AsStudents a new teacher's class
// is "N". Each attempt of the file gets the next new attempt number.
ResultsImportResult ImportResults(Tdm& tdm, const ResultsFile& file, TeacherChoice teachers);
// Imported, Invalid or StoreFailed, as the result of ImportResults says.
ResultsImportOutcome OutcomeOf(const ResultsImportResult& result);
// The messages of an import that did not happen (nothing for Imported).
void TellResultsImportFailure(Dialogs& dialogs, ResultsImportOutcome outcome, const StoreResult& store = {});

}  // namespace orbik
