#pragma once
// Moving one test between installations through a test package file: what
// is written, how a package becomes a new test of this store, and the steps
// the menu commands, the organizer and orbik-cli share.
#include <QString>

#include "base/store_result.h"
#include "exchange/package.h"

namespace orbik {

class Dialogs;
class Tdm;

// Appends the records of the test: section, author, criterion rows, the test
// itself, its questions each followed by its answers, the keyword cells of a
// crossword, and the pictures. Results files begin with the same records.
void AppendTestRecords(Tdm& tdm, const QString& testName, PackageWriter& out);
// Writes the package of the test at `path`, whole; false when it cannot be
// written, and a file already there is then left as it was.
bool ExportTest(Tdm& tdm, const QString& path, const QString& testName);

struct ImportResult {
  qint64 ID_Test = 0;  // 0 when nothing was created
  QString Nazwa;
  // Pictures of the file left out: no bitmap, too large, without their
  // question, or followed by another one for the same question.
  int droppedPictures = 0;
  // The first store write that failed; nothing of the import stays then.
  StoreResult store;
};
// Creates a new test, marked as imported, from a package that
// CheckTestPackage accepts, with the section, author and criterion it needs
// (found again when this store already holds them). Runs as one unit: when a
// store write fails, nothing of the import stays.
ImportResult ImportTest(Tdm& tdm, const Package& package);

enum class ImportOutcome { Imported, Missing, Unreadable, Invalid, StoreFailed };
// Reads the file, checks it whole and imports it.
ImportOutcome ImportTestFile(Tdm& tdm, const QString& path, ImportResult* result = nullptr);
// The messages of an import that did not happen (nothing for Imported):
// for StoreFailed the store's failure, then that the test was not imported.
void TellImportFailure(Dialogs& dialogs, ImportOutcome outcome, const StoreResult& store = {});
// The line that says how many pictures an import left out; empty when none.
QString DroppedPicturesLine(const ImportResult& result);

enum class ExportOutcome { Exported, BadName, CannotCreate, WriteFailed };
// The export of a chosen test to a typed path: ".tst" appended unless the
// path ends so, the file name checked, the file written. `written` gets the
// path used.
ExportOutcome ExportTestToPath(Tdm& tdm, const QString& testName, const QString& typedPath, QString* written = nullptr);
// The message that ends an export, success included.
void TellExportOutcome(Dialogs& dialogs, ExportOutcome outcome);

// What the import window shows of a package before it is imported.
struct PackagePreview {
  bool file = false;  // the path names an existing file
  QString Nazwa, Dzial, Poziom;
  QString Kryterium;  // "<brak>" when the package has none
  QString Autor;      // title, surname and first name
  QString Opis;
};
PackagePreview PreviewPackage(const QString& path);

// base + "[k]", the base shortened so the whole fits `width` characters.
QString NumberedName(const QString& base, int k, int width);
// The name without a trailing "[digits]".
QString WithoutNumberSuffix(const QString& name);

}  // namespace orbik
