/*
 * Moves the attempts made at one test between stores. Export appends the test's own records, then
 * each selected attempt, and writes the file only when the store reads succeeded. Import has two
 * stages: LoadResultsFile turns the records into a checked ResultsFile, and ImportResults writes
 * that to the store in one transaction. Between them a caller can ask TeacherWouldBeCreated and
 * settle on a TeacherChoice. ImportResults uses a stored test that SameTestStored accepts, or has
 * ImportTest create one, and gives users and attempts new places so that stored ones stay
 * untouched.
 */
#include "exchange/results_file.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "admin/options.h"
#include "base/dialogs.h"
#include "base/session.h"
#include "base/settings.h"
#include "store/schema.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "text/textrules.h"
#include "text/trailing.h"

namespace orbik {
namespace {

const QString kExportCaption = QStringLiteral("EXPORT");
// The teacher question asks for at most this many characters.
constexpr int kTeacherPromptLength = 20;
// A teacher arriving as a student keeps this class.
const QString kTeacherAsStudentClass = QStringLiteral("N");

// Both crossword kinds keep only attempt rows with a percent and no per-question rows; export,
// checking and import all branch on this.
bool IsCrossword(int kind) { return kind == kind::kCrossword || kind == kind::kMiniCrossword; }
bool IsQuizShow(int kind) { return kind == kind::kQuizShow; }

QString OrPlaceholder(const QString& v) { return v.isEmpty() ? kEmptyPlaceholder : v; }
// Not an exact inverse of OrPlaceholder: a value that is itself the placeholder comes back empty.
QString FromPlaceholder(const QString& v) { return v == kEmptyPlaceholder ? QString() : v; }

// Bit 1 holds the answer and bit 0 the whole-test mark, so both set give 3. RowFits refuses a flag
// above 3, and ImportResults takes the same two bits apart again.
int FlagOf(bool answer, bool wholeTest) { return (answer ? 2 : 0) + (wholeTest ? 1 : 0); }

// The quiz show's attempt row holds -10 - level, the level 0..15.
bool IsQuizAttemptValue(double v) { return v <= -10 && v >= -25 && v == std::trunc(v); }

bool IsNameField(const QString& v) {
  return IsOneLineText(v) && std::none_of(v.begin(), v.end(), [](QChar c) { return IsForbiddenNameChar(c); });
}

// The user of a type-9 text, fitted to the store's widths; false when it
// is no user the store could hold.
bool ReadUser(const QString& text, FileUser* user) {
  // The names are fitted before they are checked, so LandingOf later compares them in the form the
  // store would hold.
  user->Nick = FitWidth(FromPlaceholder(FieldOf(1, text)), FieldWidth("Uzytk", "Nick"));
  user->Nazwisko = FitWidth(FromPlaceholder(FieldOf(2, text)), FieldWidth("Uzytk", "Nazwisko"));
  user->Imie = FitWidth(FromPlaceholder(FieldOf(3, text)), FieldWidth("Uzytk", "Imie"));
  user->Klasa = FitWidth(FromPlaceholder(FieldOf(4, text)), FieldWidth("Uzytk", "Klasa"));
  // Taken without fitting, because a shortened stored form would be broken; its shape is checked
  // at the end instead.
  user->Haslo = FieldOf(5, text);
  if (Trim(user->Nick).isEmpty() || user->Nick == kAnonymousNick) return false;
  for (const QString* v : {&user->Nick, &user->Nazwisko, &user->Imie, &user->Klasa})
    if (!IsNameField(*v)) return false;
  // An empty password is accepted. Any other must already be in stored form, since ImportResults
  // passes it to InsertUser as it stands.
  return user->Haslo.isEmpty() || IsStoredFormShape(user->Haslo);
}

// The numbers the file's questions are stored under (0 is stored as 1).
QSet<int> QuestionNumbers(const Package& package) {
  // A set is enough because RowFits asks only whether a number exists; two records with the same
  // number count once.
  QSet<int> numbers;
  for (const PackageRecord& r : package.records())
    if (r.RecordType == record::kQuestion) numbers.insert(r.Number == 0 ? 1 : r.Number);
  return numbers;
}

// In a quiz show the value -1 tells question rows from attempt rows. In the plain kinds each row
// counts as per-question whatever its value, so that RowFits can refuse a wrong one. ImportResults
// uses the same test, and so reads a row the way it was checked.
bool IsPerQuestionRow(int kind, double value) { return !IsCrossword(kind) && (!IsQuizShow(kind) || value == -1); }

bool RowFits(int kind, const PackageRecord& r, const QSet<int>& questions) {
  if (r.Flag > 3) return false;
  // The set knows a question numbered 0 in the file as 1, so a row that names 0 does not fit.
  if (IsPerQuestionRow(kind, r.Value)) return r.Value == -1 && r.Number >= 1 && questions.contains(r.Number);
  // Both bounds are included. A value that is not a number fails too, as both comparisons are then
  // false.
  if (IsCrossword(kind)) return r.Value >= 0 && r.Value <= 100;
  // A whole value in the range is required: level 3 is -13, while -13.5 or -26 is refused.
  return IsQuizAttemptValue(r.Value);
}

// Weights and percents are doubles, so they are compared as whole units: four decimals of a
// weight, two of a percent. Small rounding differences then do not make a test look changed;
// 33.333 and 33.3334 percent both give 3333.
qint64 WeightUnits(double weight) { return std::llround(weight * 10000); }
qint64 Hundredths(double percent) { return std::llround(percent * 100); }

// Brings a text of the file to the form it would have in the store, so that plain equality can be
// used against stored rows.
QString StoredTresc(const QString& text, const char* table) {
  return FitWidth(ChopTrailingControls(text), FieldWidth(table, "Tresc"));
}

// The order of the grade rows does not matter, but their number must agree. Two empty lists match,
// so a file without a criterion fits a test without one.
bool SameCriterion(const QList<CriterionRow>& stored, const Package& package) {
  QList<QPair<QString, qint64>> file;
  for (const PackageRecord& r : package.records())
    if (r.RecordType == record::kCriterion)
      file.append({FitWidth(FieldOf(2, r.text()), FieldWidth("Kryterium", "Ocena")), Hundredths(r.Value)});
  if (file.size() != stored.size()) return false;
  return std::all_of(file.begin(), file.end(), [&](const QPair<QString, qint64>& p) {
    return std::any_of(stored.begin(), stored.end(),
                       [&](const CriterionRow& row) { return row.Ocena == p.first && Hundredths(row.Procent) == p.second; });
  });
}

// Pairs the file's records with the stored rows in one pass. A question record claims an unclaimed
// stored question of the same text, and the answer records after it claim answers of that
// question. The first record that finds no partner, or one that differs, ends the comparison.
bool SameQuestions(Tdm& tdm, qint64 testId, const Package& package) {
  struct Stored {
    QuestionRow question;
    QList<AnswerRow> answers;
    // found[i] marks answers[i] as claimed, so two equal answers in the file need two in the
    // store.
    QList<bool> found;
    bool matched = false;
  };
  QList<Stored> stored;
  for (const QuestionRow& q : tdm.questions().OpenQuestionList(testId)) {
    const QList<AnswerRow> answers = tdm.questions().GetAnswers(q.ID_Pytania);
    stored.append(Stored{q, answers, QList<bool>(answers.size(), false), false});
  }
  // Points into `stored`, so that list must not grow or shrink once this loop has begun.
  Stored* current = nullptr;
  for (const PackageRecord& r : package.records()) {
    if (r.RecordType == record::kQuestion) {
      const QString text = StoredTresc(r.text(), "Pytania");
      const auto it = std::find_if(stored.begin(), stored.end(),
                                   [&](const Stored& s) { return !s.matched && s.question.Tresc == text; });
      if (it == stored.end()) return false;
      const QuestionRow& q = it->question;
      if (q.Poziom != r.Flag || WeightUnits(q.Waga) != WeightUnits(r.Value) || q.Nr != (r.Number == 0 ? 1 : r.Number))
        return false;
      it->matched = true;
      current = &*it;
    } else if (r.RecordType == record::kAnswer) {
      // An answer that comes before any question has nothing to be compared with.
      if (!current) return false;
      const QString text = StoredTresc(r.text(), "Odpowiedzi");
      qsizetype i = 0;
      while (i < current->answers.size() && (current->found[i] || current->answers[i].Tresc != text)) ++i;
      if (i == current->answers.size() || current->answers[i].Poprawna != (r.Flag == 1)) return false;
      current->found[i] = true;
    }
  }
  // Rows left unclaimed count as a difference as well: the stored test then has a question or an
  // answer that the file lacks.
  return std::all_of(stored.begin(), stored.end(), [](const Stored& s) {
    return s.matched && std::all_of(s.found.begin(), s.found.end(), [](bool f) { return f; });
  });
}

bool SameKeywordCells(Tdm& tdm, qint64 testId, const Package& package) {
  const QList<KeywordCell> cells = tdm.questions().ListKeywordCells(testId);
  int matching = 0, inFile = 0;
  for (const PackageRecord& r : package.records()) {
    if (r.RecordType != record::kKeywordCell) continue;
    ++inFile;
    const QString position = r.text();
    if (std::any_of(cells.begin(), cells.end(),
                    [&](const KeywordCell& c) { return c.Nr == r.Number && c.Pozycja == position; }))
      ++matching;
  }
  // Both counts are needed. With 3 stored cells, a file with those 3 and one more gives matching 3
  // but inFile 4, while a file with only 2 of them gives 2 and 2; neither is the same.
  return matching == cells.size() && inFile == cells.size();
}

// The class a new user of the file gets.
QString ClassOnArrival(const FileUser& u, TeacherChoice teachers) {
  // Only AsStudents changes a class, and only the teachers' class; everyone else keeps the class
  // from the file.
  return teachers == TeacherChoice::AsStudents && u.Klasa == kTeacherClass ? kTeacherAsStudentClass : u.Klasa;
}

// Where a file user lands: an identical user met at nick, nick[1], ...
// before the first free one, or that free nick for a new user. A teacher
// who arrives as a student is also found again under the class he got.
struct Landing {
  // 0 means that nobody identical was found, and only then does freeNick hold the nick to insert.
  qint64 existing = 0;
  QString freeNick;
};
// Tries the nick itself and then numbered ones until it meets the same person or a free nick. If
// "jan" belongs to somebody else and "jan[1]" is free, the result is {0, "jan[1]"}. Importing the
// file again then finds the user at "jan[1]" instead of creating "jan[2]".
Landing LandingOf(Tdm& tdm, const FileUser& u, const QString& arrivalClass) {
  const int width = FieldWidth("Uzytk", "Nick");
  for (int k = 0;; ++k) {
    const QString candidate = k == 0 ? u.Nick : NumberedName(u.Nick, k, width);
    const qint64 id = tdm.users().GetUserId(candidate);
    if (id == 0) return {0, candidate};
    if (tdm.users().IsSameUser(candidate, u.Nazwisko, u.Klasa, u.Imie) ||
        (arrivalClass != u.Klasa && tdm.users().IsSameUser(candidate, u.Nazwisko, arrivalClass, u.Imie)))
      return {id, QString()};
  }
}

}  // namespace

void AppendUserRecord(PackageWriter& out, const UserAttemptRow& user) {
  // The placeholder is chosen after FieldSafe, on the text that is really written. The password
  // needs none: it is the last field, so when empty it does not stand between two others, and
  // ReadUser takes it unconverted.
  const QString text = QStringList{OrPlaceholder(FieldSafe(user.Nick)), OrPlaceholder(FieldSafe(user.Nazwisko)),
                                   OrPlaceholder(FieldSafe(user.Imie)), OrPlaceholder(FieldSafe(user.Klasa)),
                                   FieldSafe(user.Haslo)}
                           .join(kFieldSeparator);
  out.AppendRecord(record::kUser, text, 0, 0, 0);
}

void AppendResultRecord(PackageWriter& out, int testKind, const ResultRow& row) {
  const QString text = FormatShortDate(row.Data) + kFieldSeparator + QString::number(row.Nr);
  // The value -1 is tested before the kind, so the last branch is left with the quiz show's
  // attempt rows. Such a row with Cross -13, no answer and TR set is written with number 0, flag 1
  // and value -13.
  if (row.Cross == -1)
    out.AppendRecord(record::kResult, text, row.PytanieNr, FlagOf(row.Odpowiedz, row.TR), -1);
  else if (IsCrossword(testKind))
    out.AppendRecord(record::kResult, text, 0, 0, row.Cross);
  else
    out.AppendRecord(record::kResult, text, 0, FlagOf(row.Odpowiedz, row.TR), row.Cross);
}

void ExportResults(Tdm& tdm, const ResultsSelection& selection, PackageWriter& out) {
  const qint64 testId = tdm.tests().GetTestId(selection.test);
  const int kind = tdm.tests().GetTestKind(selection.test);
  // The rows each kind keeps of an attempt at the test.
  const auto kept = [kind](const ResultRow& r) {
    // A crossword's rows below 0 are dropped. The other kinds keep their question rows, and only a
    // quiz show also keeps values below -1.
    if (IsCrossword(kind)) return r.Cross >= 0;
    return r.Cross == -1 || (IsQuizShow(kind) && r.Cross < -1);
  };
  for (const UserAttemptRow& user :
       tdm.users().ListUsersWithResults(selection.test, selection.klasa, selection.nick, selection.attemptNr)) {
    QList<ResultRow> rows = tdm.results().ListAttemptRowsAt(user.ID_User, user.Nr, testId);
    rows.removeIf([&](const ResultRow& r) { return !kept(r); });
    // A user record without rows would be discarded by ReadResults anyway, so none is written.
    if (rows.isEmpty()) continue;
    // Repeated for each attempt, even of the same user, because this record is what opens a new
    // attempt when the file is read.
    AppendUserRecord(out, user);
    for (const ResultRow& r : rows) AppendResultRecord(out, kind, r);
  }
}

bool ExportResultsFile(Tdm& tdm, const QString& path, const ResultsSelection& selection) {
  // Must exist before the first read, so that it covers the test's records as well as the results.
  // After a failed read nothing is saved, and a file short of rows cannot pass for a whole one.
  const ReadWatch reads(tdm.db());
  PackageWriter writer;
  AppendTestRecords(tdm, selection.test, writer);
  ExportResults(tdm, selection, writer);
  return reads.clean() && SavePackageFile(path, writer.bytes());
}

ExportOutcome ExportResultsToPath(Tdm& tdm, const ResultsSelection& selection, const QString& typedPath,
                                  QString* written) {
  const QString path = WithPackageExtension(typedPath, kResultsExtension);
  // Set before the checks, so the caller has the path after a failure too.
  if (written) *written = path;
  if (!IsValidFileName(path)) return ExportOutcome::BadName;
  // Creating the file first tells a path that cannot be used from a later failure. WriteFailed
  // then covers failed store reads as well as a failed save.
  if (!CreatePackageFile(path)) return ExportOutcome::CannotCreate;
  return ExportResultsFile(tdm, path, selection) ? ExportOutcome::Exported : ExportOutcome::WriteFailed;
}

// The failure messages of a test export do not mention a test, so they serve here too; only
// success has its own wording.
void TellResultsExportOutcome(Dialogs& dialogs, ExportOutcome outcome) {
  if (outcome == ExportOutcome::Exported)
    dialogs.Inform(QStringLiteral("Wyniki zostały wyeksportowane."), kExportCaption);
  else
    TellExportOutcome(dialogs, outcome);
}

// Goes through the records in file order: a user record opens an attempt, and the result records
// after it join that attempt. It stops at the first fault with the attempts read so far still in
// `file`, so they may be used only after Ok.
ResultsFault ReadResults(const Package& package, ResultsFile* file) {
  file->attempts.clear();
  // Comes first because the kind and the question numbers, by which each row is judged, are taken
  // from the test's records.
  if (CheckTestPackage(package) != PackageFault::Ok) return ResultsFault::Test;
  file->kind = package.First(record::kTest).Flag;
  const QSet<int> questions = QuestionNumbers(package);
  QHash<QString, QDate> dates;  // an attempt's rows share their date
  for (const PackageRecord& r : package.records()) {
    if (r.RecordType == record::kUser) {
      FileAttempt attempt;
      if (!ReadUser(r.text(), &attempt.user)) return ResultsFault::BadUser;
      file->attempts.append(attempt);
    } else if (r.RecordType == record::kResult) {
      if (file->attempts.isEmpty()) return ResultsFault::RowWithoutUser;
      const QString text = r.text();
      FileResultRow row;
      const QString date = FieldOf(1, text);
      auto known = dates.constFind(date);
      if (known == dates.cend()) known = dates.insert(date, ParseShortDate(date));
      row.Data = known.value();
      if (!row.Data.isValid()) return ResultsFault::BadDate;
      bool ok = false;
      row.fileNr = FieldOf(2, text).toInt(&ok);
      if (!ok || row.fileNr <= 0) return ResultsFault::BadNumber;
      // Judged by the file's own test. That also holds for a stored test the rows may go to, since
      // SameTestStored demands an equal kind and equal question numbers.
      if (!RowFits(file->kind, r, questions)) return ResultsFault::BadRow;
      row.Number = r.Number;
      row.Flag = r.Flag;
      row.Value = r.Value;
      file->attempts.back().rows.append(row);
    }
  }
  // A user record without rows brings no attempt, and no user.
  file->attempts.removeIf([](const FileAttempt& a) { return a.rows.isEmpty(); });
  return ResultsFault::Ok;
}

// A missing and an unreadable file stay apart because they have their own messages; a wrong size
// and every ResultsFault become Invalid.
ResultsImportOutcome LoadResultsFile(const QString& path, ResultsFile* file) {
  switch (file->package.Read(path)) {
    case Package::Load::Ok: break;
    case Package::Load::Missing: return ResultsImportOutcome::Missing;
    case Package::Load::Unreadable: return ResultsImportOutcome::Unreadable;
    case Package::Load::BadSize: return ResultsImportOutcome::Invalid;
  }
  return ReadResults(file->package, file) == ResultsFault::Ok ? ResultsImportOutcome::Imported
                                                               : ResultsImportOutcome::Invalid;
}

// Only reads, and leaves at the first difference. Names are fitted to their columns before the
// lookup, so a long name in the file can still meet its shortened stored form.
bool SameTestStored(Tdm& tdm, const Package& package) {
  const QString section = package.First(record::kSection).text();
  const QString sectionName = FitWidth(FieldOf(1, section), FieldWidth("Dzial", "Nazwa"));
  // The name is tested first, so a description is asked only of a section that exists.
  if (tdm.dictionaries().IsSectionNameFree(sectionName) ||
      tdm.dictionaries().GetSectionDescription(sectionName) !=
          FitWidth(ChopTrailingControls(FieldOf(2, section)), FieldWidth("Dzial", "Opis")))
    return false;

  const QString author = package.First(record::kAuthor).text();
  // The title, field 1, takes no part here, just as AuthorFor ignores it when it looks for a
  // stored author.
  const QString surname = FitWidth(FieldOf(2, author), FieldWidth("Autor", "Nazwisko"));
  const QString firstName = FitWidth(FieldOf(3, author), FieldWidth("Autor", "Imie"));
  if (tdm.dictionaries().IsAuthorFree(surname, firstName) ||
      tdm.dictionaries().GetAuthorEmail(surname, firstName) != FitWidth(FieldOf(4, author), FieldWidth("Autor", "Email")))
    return false;

  const PackageRecord t = package.First(record::kTest);
  const QString text = t.text();
  const TestRow test = tdm.tests().GetTestRow(FitWidth(FieldOf(1, text), FieldWidth("Test", "Nazwa")));
  if (test.ID_Test == 0) return false;
  // The file's single space stands for an empty level or description.
  const auto same = [](const QString& stored, const QString& field) {
    return stored == field || (field == kEmptyPlaceholder && stored.isEmpty());
  };
  if (!same(test.Poziom, FieldOf(2, text)) || !same(test.Opis, ChopTrailingControls(FieldOf(3, text))) ||
      test.Rodzaj != t.Flag)
    return false;
  // Grades of the results come from the test's own criterion.
  if (!SameCriterion(tdm.tests().GetTestCriterion(test.Nazwa), package)) return false;
  if (!SameQuestions(tdm, test.ID_Test, package)) return false;
  // The kinds are known to be equal by now, so the stored one decides for both whether cells are
  // compared.
  return !IsCrossword(test.Rodzaj) || SameKeywordCells(tdm, test.ID_Test, package);
}

// Passes the file's own class as the arrival class, which turns off the second match in LandingOf.
// A teacher stored earlier as a student therefore still counts as one who would be created.
bool TeacherWouldBeCreated(Tdm& tdm, const ResultsFile& file) {
  return std::any_of(file.attempts.begin(), file.attempts.end(), [&](const FileAttempt& a) {
    return a.user.Klasa == kTeacherClass && LandingOf(tdm, a.user, a.user.Klasa).existing == 0;
  });
}

bool AdminAllowsTeachers(const Session& session, Dialogs& dialogs) {
  if (session.AdminMode) return true;
  const QString typed = dialogs.InputValue(kAdminCaption, QStringLiteral("Hasło administratora:"), kTeacherPromptLength);
  // An empty entry is refused before the password check is reached.
  return !typed.isEmpty() && CheckAdminPassword(typed);
}

// Each return before the commit leaves ID_Test at 0 and the unit uncommitted. testCreated and
// usersCreated are set along the way, so they describe the store only when ID_Test is not 0.
ResultsImportResult ImportResults(Tdm& tdm, const ResultsFile& file, TeacherChoice teachers) {
  ResultsImportResult result;
  if (teachers == TeacherChoice::Cancel) return result;
  const auto failed = [&result](const StoreResult& r) {
    result.store = r;
    return !r.ok();
  };
  // Begun before SameTestStored reads, so that the choice of the test and the writes that rest on
  // it belong to one unit. ImportTest opens its own Transaction inside this one.
  Transaction unit(tdm.db());
  if (failed(unit.Begun(store_table::kWyniki))) return result;

  qint64 testId = 0;
  QString name;
  if (SameTestStored(tdm, file.package)) {
    name = FitWidth(FieldOf(1, file.package.First(record::kTest).text()), FieldWidth("Test", "Nazwa"));
    testId = tdm.tests().GetTestId(name);
  } else {
    const ImportResult imported = ImportTest(tdm, file.package);
    if (failed(imported.store)) return result;
    testId = imported.ID_Test;
    // ImportTest may have had to choose another name, so the file's name must not be used from
    // here on.
    name = imported.Nazwa;
    result.testCreated = true;
  }
  const int kind = tdm.tests().GetTestKind(name);
  QHash<int, qint64> questionIds;
  // The first question listed under a number wins; a later one with that number does not replace
  // it.
  for (const QuestionNumber& q : tdm.questions().ListQuestionNumbers(testId))
    if (!questionIds.contains(q.Nr)) questionIds.insert(q.Nr, q.ID_Pytania);

  // Attempts are told apart by the user and the exporting store's number.
  QHash<QPair<qint64, int>, int> newNumbers;
  // Numbering starts above the highest number in the store, so no new attempt can join an existing
  // one.
  const int firstNr = tdm.results().GetMaxAttemptNr() + 1;
  int nextNr = firstNr;
  QList<ResultRow> rows;
  QHash<QStringList, qint64> users;  // a user's several attempts come with the same record
  for (const FileAttempt& attempt : file.attempts) {
    const FileUser& u = attempt.user;
    // The password is not part of the key: a new user gets the one from the first of his records.
    const QStringList key{u.Nick, u.Nazwisko, u.Imie, u.Klasa};
    qint64 userId = users.value(key);
    if (userId == 0) {
      const QString klasa = ClassOnArrival(u, teachers);
      const Landing landing = LandingOf(tdm, u, klasa);
      userId = landing.existing;
      if (userId == 0) {
        const StoreValue<qint64> created =
            tdm.users().InsertUser(landing.freeNick, u.Nazwisko, false, u.Haslo, klasa, u.Imie);
        if (failed(created.result)) return result;
        userId = created.value;
        ++result.usersCreated;
      }
      users.insert(key, userId);
    }
    for (const FileResultRow& f : attempt.rows) {
      // With firstNr 101, a user's file attempts 7 and 9 become 101 and 102, and another user's
      // attempt 7 gets 103. Rows with the same user and file number share one new number, even
      // under separate user records.
      const QPair<qint64, int> key(userId, f.fileNr);
      auto nr = newNumbers.find(key);
      if (nr == newNumbers.end()) nr = newNumbers.insert(key, nextNr++);
      ResultRow row;
      row.Nr = nr.value();
      row.Uzytk = userId;
      row.Data = f.Data;
      if (IsPerQuestionRow(kind, f.Value)) {
        row.Pytanie = questionIds.value(f.Number);
        if (row.Pytanie == 0) {
          // No store write failed here, so this flag is what lets OutcomeOf answer Invalid rather
          // than StoreFailed.
          result.invalid = true;
          return result;
        }
        // The reverse of FlagOf: flag 2 is an answer without the whole-test mark, flag 3 is both.
        row.TR = (f.Flag & 1) != 0;
        row.Odpowiedz = (f.Flag & 2) != 0;
        row.Cross = -1;
      } else {
        // An attempt row belongs to no single question, so this field carries the test's ID
        // instead.
        row.Pytanie = testId;
        row.Cross = f.Value;
        // A crossword is always solved whole.
        row.TR = IsCrossword(kind) || (f.Flag & 1) != 0;
        row.Odpowiedz = IsCrossword(kind) || (f.Flag & 2) != 0;
      }
      rows.append(row);
    }
  }
  // The rows are gathered first and handed over in one call, after every user they refer to has an
  // ID.
  if (failed(tdm.results().InsertNewAttempts(firstNr, rows))) return result;
  if (failed(unit.Committed(store_table::kWyniki))) return result;
  // Filled in only after the commit, because an ID other than 0 is the sign of success.
  result.ID_Test = testId;
  result.Nazwa = name;
  // Counts the new numbers given, not the user records, so an attempt split over two records
  // counts once.
  result.attempts = static_cast<int>(newNumbers.size());
  return result;
}

ResultsImportOutcome OutcomeOf(const ResultsImportResult& result) {
  if (result.ID_Test != 0) return ResultsImportOutcome::Imported;
  return result.invalid ? ResultsImportOutcome::Invalid : ResultsImportOutcome::StoreFailed;
}

// `store` matters only for StoreFailed, where its cause is reported before the message that
// nothing was imported.
void TellResultsImportFailure(Dialogs& dialogs, ResultsImportOutcome outcome, const StoreResult& store) {
  const QString notImported = QStringLiteral("Wyniki nie zostały zaimportowane.");
  const QString error = QStringLiteral("BŁĄD");
  switch (outcome) {
    case ResultsImportOutcome::Imported: break;
    case ResultsImportOutcome::Missing: dialogs.Inform(QStringLiteral("Brak wskazanego pliku."), kDefaultCaption); break;
    case ResultsImportOutcome::Unreadable: dialogs.Inform2(QStringLiteral("Błąd odczytu pliku."), notImported, error); break;
    case ResultsImportOutcome::Invalid:
      dialogs.Inform2(QStringLiteral("Plik nie jest poprawnym plikiem wyników."), notImported, error);
      break;
    case ResultsImportOutcome::StoreFailed:
      ReportStoreFailure(dialogs, store);
      dialogs.Inform(notImported, error);
      break;
  }
}

}  // namespace orbik
