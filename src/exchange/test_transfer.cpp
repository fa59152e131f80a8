/*
 * Writes a stored test as a package and builds a new stored test from one. Import runs in one
 * transaction and goes from what is referred to towards what refers to it: section, author and
 * criterion are found or created first, then the test row, and after it the keyword cells,
 * questions with answers, and pictures. Where a name is taken by something different, a numbered
 * name is used. AppendTestRecords, ImportTest and NumberedName also serve the results file, so a
 * change to the record layout or to naming affects both formats.
 */
#include "exchange/test_transfer.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/dialogs.h"
#include "store/schema.h"
#include "store/tdm.h"
#include "text/textrules.h"
#include "text/trailing.h"

namespace orbik {
namespace {

const QString kError = QStringLiteral("BŁĄD");
const QString kExportCaption = QStringLiteral("EXPORT");

int Width(const char* table, const char* field) { return FieldWidth(table, field); }

QString OrPlaceholder(const QString& v) { return v.isEmpty() ? kEmptyPlaceholder : v; }

// name|||level|||description|||password. The description gives way when the
// whole would pass 255 bytes: the password always arrives whole.
QString TestText(const TestRow& t) {
  const QString name = OrPlaceholder(FieldSafe(t.Nazwa));
  const QString level = OrPlaceholder(FieldSafe(t.Poziom));
  const QString password = OrPlaceholder(FieldSafe(t.Haslo));
  QString description = OrPlaceholder(FieldSafe(t.Opis));
  // Four fields need three separators. If the other fields and the separators take 40 characters,
  // the description keeps at most 215 of the 255. It never becomes empty, however little room is
  // left, so the password stays the fourth field.
  const qsizetype rest = name.size() + level.size() + password.size() + 3 * kFieldSeparator.size();
  if (rest + description.size() > kPackageTextSize) {
    // One code page byte per character, so characters count as bytes.
    description = OrPlaceholder(FieldSafe(description.left(std::max<qsizetype>(1, kPackageTextSize - rest))));
  }
  return QStringList{name, level, description, password}.join(kFieldSeparator);
}

// Used for the password only; ImportTest passes the level and the description on without it.
QString Stored(const QString& field) { return field == kEmptyPlaceholder ? QString() : field; }

// The section of the file: the one of that name and description, else the
// first name[k] that is free or holds the same description.
StoreValue<qint64> SectionFor(Tdm& tdm, const QString& text) {
  const int width = Width("Dzial", "Nazwa");
  const QString name = FitWidth(FieldOf(1, text), width);
  const QString description = FitWidth(ChopTrailingControls(FieldOf(2, text)), Width("Dzial", "Opis"));
  // The name's own number is dropped before counting. If "Fizyka[2]" is taken with another
  // description, the search goes on with "Fizyka[1]" and not with "Fizyka[2][1]".
  const QString base = WithoutNumberSuffix(name);
  for (int k = 0;; ++k) {
    const QString candidate = k == 0 ? name : NumberedName(base, k, width);
    // Each round tries a new name and the first free one is taken, which is what ends the loop.
    if (tdm.dictionaries().IsSectionNameFree(candidate)) return tdm.dictionaries().InsertSection(candidate, description);
    if (tdm.dictionaries().GetSectionDescription(candidate) == description)
      return {tdm.dictionaries().GetSectionId(candidate), {}};
  }
}

// The author of the file: the one of that surname, first name and e-mail,
// else the first surname[k] that is free or holds the same e-mail.
StoreValue<qint64> AuthorFor(Tdm& tdm, const QString& text) {
  // The same search as in SectionFor, with the e-mail in place of the description. Each lookup
  // uses surname and first name together, so authors who share only a surname do not clash. The
  // title is used only for a new author; one found in the store keeps his own.
  const int width = Width("Autor", "Nazwisko");
  const QString title = FitWidth(FieldOf(1, text), Width("Autor", "Tytul"));
  const QString surname = FitWidth(FieldOf(2, text), width);
  const QString firstName = FitWidth(FieldOf(3, text), Width("Autor", "Imie"));
  const QString email = FitWidth(FieldOf(4, text), Width("Autor", "Email"));
  const QString base = WithoutNumberSuffix(surname);
  for (int k = 0;; ++k) {
    const QString candidate = k == 0 ? surname : NumberedName(base, k, width);
    if (tdm.dictionaries().IsAuthorFree(candidate, firstName))
      return tdm.dictionaries().InsertAuthor(title, candidate, firstName, email);
    if (tdm.dictionaries().GetAuthorEmail(candidate, firstName) == email)
      return {tdm.dictionaries().GetAuthorIdByName(candidate, firstName), {}};
  }
}

// Rounds to the nearest hundredth, so 49.999999 and 50 both give 5000 and count as the same
// threshold.
qint64 Hundredths(double percent) { return std::llround(percent * 100); }

// The criterion of the file: a stored one with exactly the file's rows (in
// name order), else a new one under the file's name or name[k]. Empty when
// the file has none.
StoreResult CriterionFor(Tdm& tdm, const Package& package, QString* name) {
  // `percent` serves the comparison; `value` keeps the file's number unrounded for a new row.
  struct Pair {
    QString grade;
    qint64 percent;
    double value;
  };
  QList<Pair> pairs;
  for (const PackageRecord& r : package.records())
    if (r.RecordType == record::kCriterion)
      pairs.append(Pair{FitWidth(FieldOf(2, r.text()), Width("Kryterium", "Ocena")), Hundredths(r.Value), r.Value});
  // Cleared first, so a file without a criterion ends with an empty name and a good result.
  name->clear();
  if (pairs.isEmpty()) return {};
  // The first stored criterion with the right rows wins, whatever it is called; the file's own
  // name matters only when a new one is created.
  for (const QString& stored : tdm.dictionaries().ListCriterionNames()) {
    const QList<CriterionRow> rows = tdm.dictionaries().GetCriterionRows(stored);
    // The check below shows only that each file row is stored, so a criterion with more rows has
    // to be ruled out here.
    if (rows.size() != pairs.size()) continue;
    const bool same = std::all_of(pairs.begin(), pairs.end(), [&](const Pair& p) {
      return std::any_of(rows.begin(), rows.end(),
                         [&](const CriterionRow& row) { return row.Ocena == p.grade && Hundredths(row.Procent) == p.percent; });
    });
    if (same) {
      *name = stored;
      return {};
    }
  }
  const QString wanted = FitWidth(FieldOf(1, package.First(record::kCriterion).text()), Width("Kryterium", "Nazwa"));
  *name = tdm.dictionaries().IsCriterionNameFree(wanted) ? wanted
                                          : tdm.FreeImportName(Tdm::NameKind::Criterion, WithoutNumberSuffix(wanted));
  StoreResult result;
  // After a failed insert the remaining rows are skipped and that failure is returned. Rows
  // already written are left for the caller's transaction to undo.
  for (const Pair& p : pairs)
    if (result.ok()) result = tdm.dictionaries().InsertCriterionRow(*name, p.value, p.grade);
  return result;
}

bool IsCrossword(int kind) { return kind == kind::kCrossword || kind == kind::kMiniCrossword; }

}  // namespace

// The base is shortened, never the number, so different numbers keep giving different names:
// "Matematyka" with 12 and width 10 gives "Matema[12]". If the suffix alone is wider than `width`,
// it is still returned whole.
QString NumberedName(const QString& base, int k, int width) {
  const QString suffix = QStringLiteral("[%1]").arg(k);
  return base.left(std::max<qsizetype>(0, width - suffix.size())) + suffix;
}

// Removes a single number at the very end: "Test[2][3]" becomes "Test[2]", and a name that is only
// "[5]" becomes empty.
QString WithoutNumberSuffix(const QString& name) {
  static const QRegularExpression suffix(QStringLiteral("\\[[0-9]+\\]$"));
  QString base = name;
  return base.remove(suffix);
}

// The order of the records carries meaning: ImportTest ties an answer to the question record
// before it. A test without a criterion simply gets no criterion record, which CriterionFor reads
// as none.
void AppendTestRecords(Tdm& tdm, const QString& testName, PackageWriter& out) {
  const SectionRow section = tdm.tests().GetTestSection(testName);
  out.AppendRecord(record::kSection, JoinFields({section.Nazwa, section.Opis}), 0, 0, 0);
  const AuthorRow author = tdm.tests().GetTestAuthor(testName);
  out.AppendRecord(record::kAuthor, JoinFields({author.Tytul, author.Nazwisko, author.Imie, author.Email}), 0, 0, 0);
  for (const CriterionRow& row : tdm.tests().GetTestCriterion(testName))
    out.AppendRecord(record::kCriterion, JoinFields({row.Nazwa, row.Ocena}), 0, 0, row.Procent);

  const TestRow test = tdm.tests().GetTestRow(testName);
  // The three numbers carry the authorisation, the kind and the time; ImportTest takes them from
  // Number, Flag and Value in the same way.
  out.AppendRecord(record::kTest, TestText(test), test.Autoryzacja, test.Rodzaj, test.Czas);

  QList<QuestionRow> questions = tdm.questions().OpenQuestionList(test.ID_Test);
  for (const QuestionRow& q : questions) {
    out.AppendRecord(record::kQuestion, q.Tresc, q.Nr, q.Poziom, q.Waga);
    for (const AnswerRow& a : tdm.questions().GetAnswers(q.ID_Pytania))
      out.AppendRecord(record::kAnswer, a.Tresc, a.Nr, a.Poprawna ? 1 : 0, 0);
  }
  if (IsCrossword(test.Rodzaj))
    for (const KeywordCell& cell : tdm.questions().ListKeywordCells(test.ID_Test))
      out.AppendRecord(record::kKeywordCell, cell.Pozycja, cell.Nr, 0, 0);

  // Sorted only after the question records are written, so those keep the order of the list while
  // the pictures follow the order of the IDs.
  std::sort(questions.begin(), questions.end(),
            [](const QuestionRow& a, const QuestionRow& b) { return a.ID_Pytania < b.ID_Pytania; });
  // A picture names its question by number, because the question gets a new ID in the store that
  // imports it.
  for (const QuestionRow& q : questions)
    if (!q.Rys.isEmpty()) out.AppendPicture(q.Nr, q.Rys);
}

bool ExportTest(Tdm& tdm, const QString& path, const QString& testName) {
  const ReadWatch reads(tdm.db());
  PackageWriter writer;
  AppendTestRecords(tdm, testName, writer);
  // A read that failed would leave the package short of rows.
  return reads.clean() && SavePackageFile(path, writer.bytes());
}

// Expects a package that has passed CheckTestPackage, as both callers make sure. It always creates
// a new test and never changes a stored one; `ID_Test` stays 0 unless the commit succeeds.
ImportResult ImportTest(Tdm& tdm, const Package& package) {
  ImportResult result;
  // Leaving with a failure in `result.store` undoes whatever was written.
  const auto failed = [&result](const StoreResult& r) {
    result.store = r;
    return !r.ok();
  };
  Transaction unit(tdm.db());
  if (failed(unit.Begun(store_table::kTest))) return result;

  const StoreValue<qint64> section = SectionFor(tdm, package.First(record::kSection).text());
  if (failed(section.result)) return result;
  const StoreValue<qint64> author = AuthorFor(tdm, package.First(record::kAuthor).text());
  if (failed(author.result)) return result;
  QString criterion;
  if (failed(CriterionFor(tdm, package, &criterion))) return result;

  const PackageRecord t = package.First(record::kTest);
  const QString text = t.text();
  const int nameWidth = Width("Test", "Nazwa");
  QString name = FitWidth(FieldOf(1, text), nameWidth);
  // A taken name leads to a free numbered one. The old number is removed first, so that numbers do
  // not pile up when a test is passed on repeatedly.
  if (!tdm.tests().IsTestNameFree(name)) name = tdm.FreeImportName(Tdm::NameKind::Test, WithoutNumberSuffix(name));
  TestRow row;
  row.Nazwa = name;
  row.Dzial = section.value;
  // Passed on as read, the placeholder included, and so is the description below. SameTestStored
  // therefore accepts either a stored space or an empty value for a space in the file.
  row.Poziom = FieldOf(2, text);
  row.Autor = author.value;
  row.Rodzaj = t.Flag;
  row.KryteriumOc = criterion;
  row.Autoryzacja = t.Number;
  // " " stands for no password: it is no stored form.
  row.Haslo = Stored(FieldOf(4, text));
  row.Opis = ChopTrailingControls(FieldOf(3, text));
  // The record holds a double, and a fraction is dropped rather than rounded: 45.9 becomes 45.
  row.Czas = static_cast<int>(std::trunc(t.Value));
  row.Import = true;
  const StoreValue<qint64> test = tdm.tests().InsertTestByIds(row);
  if (failed(test.result)) return result;

  // Needs the new test's ID, so it can run only after the insert above.
  if (IsCrossword(row.Rodzaj))
    for (const PackageRecord& r : package.records())
      if (r.RecordType == record::kKeywordCell && failed(tdm.questions().InsertKeywordCell(test.value, r.Number, r.text())))
        return result;

  qint64 question = 0;  // answers belong to the question record they follow
  for (const PackageRecord& r : package.records()) {
    if (r.RecordType == record::kQuestion) {
      const StoreValue<qint64> q =
          tdm.questions().InsertQuestion(test.value, r.Flag, ChopTrailingControls(r.text()), r.Value, r.Number);
      if (failed(q.result)) return result;
      question = q.value;
    } else if (r.RecordType == record::kAnswer) {
      // Only a flag of exactly 1 marks a correct answer, which is also how SameQuestions reads it.
      if (failed(tdm.questions().InsertAnswer(r.Number, question, r.Flag == 1, ChopTrailingControls(r.text())).result))
        return result;
    }
  }

  // A picture without its question, or followed by another one for the same
  // question, is left out like one that is no bitmap.
  int dropped = 0;
  QMap<int, QByteArray> pictures;
  for (const PictureRun& run : PictureRuns(package, &dropped)) {
    // Three runs for question 4 leave only the last one and add 2 to the count.
    if (pictures.contains(run.Number)) ++dropped;
    pictures.insert(run.Number, run.Bytes);
  }
  for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
    // The numbers are looked up in the new test, so the questions must already be inserted. A
    // picture without a question is merely counted, but a failed write ends the whole import.
    const qint64 id = tdm.questions().GetQuestionIdByNr(test.value, it.key());
    if (id == 0) ++dropped;
    else if (failed(tdm.questions().SetPicture(id, it.value()))) return result;
  }

  if (failed(unit.Committed(store_table::kTest))) return result;
  // Filled in after the commit, since callers take an ID other than 0 as the sign that the test is
  // stored.
  result.ID_Test = test.value;
  result.Nazwa = name;
  result.droppedPictures = dropped;
  return result;
}

// `result` is left untouched when the file cannot be read or fails the check. Once ImportTest has
// run it is filled even after a failure, so the caller can hand its `store` to TellImportFailure.
ImportOutcome ImportTestFile(Tdm& tdm, const QString& path, ImportResult* result) {
  Package package;
  switch (package.Read(path)) {
    case Package::Load::Ok: break;
    case Package::Load::Missing: return ImportOutcome::Missing;
    case Package::Load::Unreadable: return ImportOutcome::Unreadable;
    case Package::Load::BadSize: return ImportOutcome::Invalid;
  }
  // Checked before ImportTest, so an unsuitable file never gets as far as opening a transaction.
  if (CheckTestPackage(package) != PackageFault::Ok) return ImportOutcome::Invalid;
  const ImportResult r = ImportTest(tdm, package);
  if (result) *result = r;
  return r.ID_Test != 0 ? ImportOutcome::Imported : ImportOutcome::StoreFailed;
}

void TellImportFailure(Dialogs& dialogs, ImportOutcome outcome, const StoreResult& store) {
  const QString notImported = QStringLiteral("Test nie został zaimportowany.");
  switch (outcome) {
    case ImportOutcome::Imported: break;
    case ImportOutcome::Missing: dialogs.Inform(QStringLiteral("Brak wskazanego pliku."), kDefaultCaption); break;
    case ImportOutcome::Unreadable: dialogs.Inform2(QStringLiteral("Błąd odczytu pliku."), notImported, kError); break;
    case ImportOutcome::Invalid:
      dialogs.Inform2(QStringLiteral("Plik nie jest poprawnym plikiem testu."), notImported, kError);
      break;
    // Two messages follow each other here: the store's own report of the cause, then what it means
    // for the test.
    case ImportOutcome::StoreFailed:
      ReportStoreFailure(dialogs, store);
      dialogs.Inform(notImported, kError);
      break;
  }
}

// An empty line means that no picture was left out and there is nothing to show.
QString DroppedPicturesLine(const ImportResult& result) {
  return result.droppedPictures > 0 ? QStringLiteral("Pominięto rysunków: %1").arg(result.droppedPictures) : QString();
}

ExportOutcome ExportTestToPath(Tdm& tdm, const QString& testName, const QString& typedPath, QString* written) {
  const QString path = WithPackageExtension(typedPath);
  if (written) *written = path;
  // The name is checked before anything is created, so a bad one does not reach the disk.
  if (!IsValidFileName(path)) return ExportOutcome::BadName;
  if (!CreatePackageFile(path)) return ExportOutcome::CannotCreate;
  return ExportTest(tdm, path, testName) ? ExportOutcome::Exported : ExportOutcome::WriteFailed;
}

void TellExportOutcome(Dialogs& dialogs, ExportOutcome outcome) {
  switch (outcome) {
    case ExportOutcome::Exported: dialogs.Inform(QStringLiteral("Test został wyeksportowany."), kExportCaption); break;
    case ExportOutcome::BadName:
      dialogs.Ask(kError, QStringLiteral("Niepoprawna nazwa"),
                  QStringLiteral("W nazwie nie moga znajdować się znaki \"*\", \"?\""),
                  QStringLiteral("oraz inne znaki specjalne stosowane w systemie operacyjnym."), false);
      break;
    case ExportOutcome::CannotCreate:
    // A file that could not be created and one that could not be filled look the same to the user.
    case ExportOutcome::WriteFailed: dialogs.Inform(QStringLiteral("Błąd zapisu pliku."), kExportCaption); break;
  }
}

// Shows what the file says without running CheckTestPackage, so a filled preview does not mean
// that the file can be imported. For an empty path or one that is no regular file, `file` stays as
// it was initialised and no field is filled.
PackagePreview PreviewPackage(const QString& path) {
  PackagePreview p;
  if (path.isEmpty() || !QFileInfo(path).isFile()) return p;
  p.file = true;
  // The indexes below follow the order of this list: 0 test, 1 author, 2 section, 3 criterion.
  // Change both together.
  const QList<PackageRecord> first =
      FirstRecords(path, {record::kTest, record::kAuthor, record::kSection, record::kCriterion});
  const QString test = first[0].text();
  const QString author = first[1].text();
  p.Nazwa = FieldOf(1, test);
  p.Poziom = FieldOf(2, test);
  p.Opis = FieldOf(3, test);
  p.Dzial = FieldOf(1, first[2].text());
  p.Kryterium = FieldOf(1, first[3].text());
  if (p.Kryterium.isEmpty()) p.Kryterium = QStringLiteral("<brak>");
  p.Autor = QStringList{FieldOf(1, author), FieldOf(2, author), FieldOf(3, author)}.join(u' ');
  return p;
}

}  // namespace orbik
