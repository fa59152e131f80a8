/*
 * Adds, changes and deletes sections, authors and grading criteria on behalf of the windows. The
 * functions share one course: tidy the typed text, give up on unusable input, ask the store about
 * duplicates or tests still using the entry, and only then write, with ReportStoreFailure turning
 * the outcome into the result. Deletions look for such tests before asking for confirmation, so
 * the user is not asked about something that will be refused. A new criterion is first gathered in
 * a CriterionDraft, which touches no database until StoreNewCriterion hands over its grid, while
 * rows of a stored criterion are edited directly.
 */
#include "authoring/dictionaries.h"

#include <cmath>

#include "base/dialogs.h"
#include "base/store_result.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "text/textrules.h"

namespace orbik {

namespace {

const QString kDelete = QStringLiteral("USUŃ");
const QString kError = QStringLiteral("BŁĄD");
const QString kCriterion = QStringLiteral("KRYTERIUM");
const QString kAuthor = QStringLiteral("AUTOR");

// The question mark is added here, so callers pass `second` without one.
bool Confirm(Dialogs& dialogs, const QString& first, const QString& second) {
  return dialogs.Ask(kDelete, first, second + QStringLiteral(" ?"), QString(), true);
}

// Thresholds compared in whole hundredths, cut as the window cuts them.
qint64 Hundredths(double percent) { return std::llround(percent * 1e6) / 10000; }

}  // namespace

// Square brackets are kept for numbered copies such as "[1]", so typed section names and new
// criterion names may not contain them.
bool HasBrackets(const QString& text) { return text.contains(u'[') || text.contains(u']'); }

// ---- Sections ----

bool AddSection(Tdm& tdm, Dialogs& dialogs, const QString& typed, const QString& description) {
  const QString name = Capitalise(typed);
  if (name.isEmpty() || HasBrackets(name)) return false;
  // The capitalised name is the one checked, because it is the one stored.
  if (!tdm.dictionaries().IsSectionNameFree(name)) {
    dialogs.Inform(QStringLiteral("Dział: ") + name + QStringLiteral(" jest już wprowadzony"), kError);
    return false;
  }
  return ReportStoreFailure(dialogs, tdm.dictionaries().InsertSection(name, Trim(description)).result);
}

bool ChangeSection(Tdm& tdm, Dialogs& dialogs, const SectionRow& section, const QString& typed,
                   const QString& description) {
  // The name kept as stored stays as it is (an imported copy's "[1]" too).
  const bool kept = typed == section.Nazwa;
  const QString name = kept ? typed : Capitalise(typed);
  // Brackets are refused only in a newly typed name; otherwise the description of a section called
  // "Algebra[1]" could not be changed without renaming it.
  if (section.ID_Dzial == 0 || name.isEmpty() || (!kept && HasBrackets(name))) return false;
  // An unchanged name skips the check, as this section itself already holds it.
  if (name != section.Nazwa && !tdm.dictionaries().IsSectionNameFree(name)) {
    dialogs.Inform(QStringLiteral("Dział: ") + name + QStringLiteral(" jest już wprowadzony"), kError);
    return false;
  }
  return ReportStoreFailure(dialogs, tdm.dictionaries().UpdateSection(section.ID_Dzial, name, Trim(description)));
}

bool DeleteSectionAsked(Tdm& tdm, Dialogs& dialogs, const SectionRow& section) {
  if (tdm.dictionaries().CountTestsOfSection(section.ID_Dzial) > 0) {
    dialogs.Ask(QStringLiteral("DZIAŁ"), QStringLiteral("Dział: ") + section.Nazwa,
                QStringLiteral("jest przypisane do któregoś z testów"),
                QStringLiteral("Zmień to przypisanie jeżeli chcesz go usunąć"), false);
    return false;
  }
  if (!Confirm(dialogs, QStringLiteral("Czy na pewno usunąć Dział: "), section.Nazwa)) return false;
  return ReportStoreFailure(dialogs, tdm.dictionaries().DeleteSection(section.ID_Dzial));
}

// ---- Authors ----

const QStringList& AuthorTitles() {
  static const QStringList titles{QStringLiteral("mgr"), QStringLiteral("inż."), QStringLiteral("mgr inż."),
                                  QStringLiteral("dr"),  QStringLiteral("dr. hab"), QStringLiteral("prof")};
  return titles;
}

QString DisplayName(const AuthorRow& a) { return a.Nazwisko + u' ' + a.Imie; }

qint64 AddAuthor(Tdm& tdm, Dialogs& dialogs, const QString& title, const QString& typedSurname,
                 const QString& typedFirstName, const QString& email) {
  const QString surname = Capitalise(typedSurname);
  const QString firstName = Capitalise(typedFirstName);
  if (surname.isEmpty() || firstName.isEmpty()) return 0;
  QString stored = surname;
  // Each try starts again from the plain surname, so suffixes do not pile up: with "Nowak" and
  // "Nowak[1]" both taken for the same first name, the author is stored as "Nowak[2]". The loop
  // ends at the first free pair, and the user is not told of the change.
  for (int k = 1; !tdm.dictionaries().IsAuthorFree(stored, firstName); ++k)
    stored = surname + u'[' + QString::number(k) + u']';
  const StoreValue<qint64> id = tdm.dictionaries().InsertAuthor(Trim(title), stored, firstName, Capitalise(email));
  return ReportStoreFailure(dialogs, id.result) ? id.value : 0;
}

bool MayChangeAuthor(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a) {
  // One imported test is enough to lock the author's data; the message is shown here, so a caller
  // only has to stop on false.
  if (tdm.tests().CountImportedTestsOfAuthor(a.ID_Autor) == 0) return true;
  QStringList parts;
  // Empty parts are left out so that the joined name has no stray spaces.
  for (const QString& p : {a.Tytul, a.Nazwisko, a.Imie})
    if (!p.isEmpty()) parts << p;
  dialogs.Ask(kAuthor, parts.join(u' '), QStringLiteral("Jest autorem przynajmniej jednego z zaimportowanych testów."),
              QStringLiteral("Nie można zmieniać jego danych"), false);
  return false;
}

bool ChangeAuthorTitle(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a, const QString& answer) {
  const QString title = Trim(answer);
  // An empty title counts as no change, so a title can be replaced here but not removed.
  if (title.isEmpty() || title == a.Tytul) return false;
  return ReportStoreFailure(dialogs, tdm.dictionaries().UpdateAuthorField(a.ID_Autor, DictionaryStore::AuthorField::Tytul, title));
}

bool ChangeAuthorEmail(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a, const QString& answer) {
  // Tested before trimming, so only a wholly empty answer counts as cancelled.
  if (answer.isEmpty()) return false;  // cancelled
  const QString email = Trim(answer);
  if (email == a.Email) return false;
  return ReportStoreFailure(dialogs, tdm.dictionaries().UpdateAuthorField(a.ID_Autor, DictionaryStore::AuthorField::Email, email));
}

bool ChangeAuthorNames(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a, const QString& typedSurname,
                       const QString& typedFirstName) {
  // A name kept as stored stays as it is.
  const QString surname = typedSurname == a.Nazwisko ? a.Nazwisko : Capitalise(typedSurname);
  const QString firstName = typedFirstName == a.Imie ? a.Imie : Capitalise(typedFirstName);
  if (surname.isEmpty() || firstName.isEmpty()) return false;
  if (!tdm.dictionaries().IsAuthorFree(surname, firstName)) {
    dialogs.Inform2(QStringLiteral("Autor: ") + surname + u' ' + firstName,
                    QStringLiteral("jest już wprowadzony do bazy."), kAuthor);
    return false;
  }
  // Surname and first name are two separate writes; the transaction keeps a failure of the second
  // from leaving a new surname beside the old first name.
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kAutor);
  if (result.ok()) result = tdm.dictionaries().UpdateAuthorField(a.ID_Autor, DictionaryStore::AuthorField::Nazwisko, surname);
  if (result.ok()) result = tdm.dictionaries().UpdateAuthorField(a.ID_Autor, DictionaryStore::AuthorField::Imie, firstName);
  if (result.ok()) result = unit.Committed(store_table::kAutor);
  return ReportStoreFailure(dialogs, result);
}

bool DeleteAuthorAsked(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a) {
  if (tdm.dictionaries().CountTestsOfAuthor(a.ID_Autor) > 0) {
    dialogs.Ask(kAuthor, QStringLiteral("Autor: ") + DisplayName(a), QStringLiteral("jest przypisany do któregoś z testów"),
                QStringLiteral("Zmień to przypisanie jeżeli chcesz go usunąć"), false);
    return false;
  }
  if (!Confirm(dialogs, QStringLiteral("Czy na pewno usunąć autora: "), DisplayName(a))) return false;
  return ReportStoreFailure(dialogs, tdm.dictionaries().DeleteAuthor(a.ID_Autor));
}

// ---- Grading criteria ----

const QStringList& NewCriterionGrades() {
  // Works on a copy, so the shared AllGrades list keeps its "1-". The list is built once, on the
  // first call, and leaves 17 of the 18 grades.
  static const QStringList grades = [] {
    QStringList g = AllGrades();
    g.removeAll(QStringLiteral("1-"));
    return g;
  }();
  return grades;
}

const QStringList& AllGrades() {
  static const QStringList grades = [] {
    QStringList g;
    // Gives 18 grades from best to worst: 6+, 6, 6-, 5+ and so on down to 1-. FreeGrades keeps
    // this order.
    for (int x = 6; x >= 1; --x)
      for (const char* suffix : {"+", "", "-"}) g << QString::number(x) + QString::fromLatin1(suffix);
    return g;
  }();
  return grades;
}

QStringList FreeGrades(const QStringList& used) {
  QStringList out;
  for (const QString& g : AllGrades())
    if (!used.contains(g)) out << g;
  return out;
}

QString PercentText(double percent) { return FormatGeneral(percent, 5) + QStringLiteral(" %"); }

// True means refused and already explained, so callers simply return. Exactly 100 is allowed.
bool RefuseAbove100(Dialogs& dialogs, double value) {
  if (value <= 100.0) return false;
  dialogs.Inform2(QStringLiteral("Wartość uzyskanych punktów"), QStringLiteral("nie może przekroczyć 100%"), kCriterion);
  return true;
}

// The draft holds at least one row from the start; a row with an empty value stands for "nothing
// entered yet". Complete relies on this when it calls first() without checking the size.
CriterionDraft::CriterionDraft() { rows_.append(Row{}); }

// Both the value and the grade must be new to the draft. Unreadable input is refused silently, a
// duplicate with a message, and in either case the rows stay as they were.
bool CriterionDraft::Add(Dialogs& dialogs, const QString& typedValue, const QString& typedGrade) {
  const QString grade = Trim(typedGrade);
  double value = 0;
  if (grade.isEmpty() || !ParseDecimal(typedValue, &value)) return false;
  if (RefuseAbove100(dialogs, value)) return false;
  QString cut = CutToHundredths(typedValue.trimmed());
  // A cut that leaves a bare comma at the end, as in "50,", is listed as "50".
  if (cut.endsWith(kDecimalComma)) cut.chop(1);
  double cutValue = 0;
  ParseDecimal(cut, &cutValue);
  for (const Row& r : rows_) {
    double listed = 0;
    // Comparing whole hundredths avoids comparing doubles directly. Hundredths rounds at six
    // decimals before cutting: 0.29 * 100 comes out just below 29 and would be cut to 28, while
    // 0.29 rounded to 290000 millionths and divided by 10000 gives 29.
    if (ParseDecimal(r.value, &listed) && Hundredths(listed) == Hundredths(cutValue)) {
      dialogs.Inform(QStringLiteral("Wartość: ") + typedValue + QStringLiteral(" jest już wprowadzona."), kCriterion);
      return false;
    }
  }
  for (const Row& r : rows_) {
    if (r.grade == grade) {
      dialogs.Inform(QStringLiteral("Ocena: ") + grade + QStringLiteral(" jest już wprowadzona."), kCriterion);
      return false;
    }
  }
  // The first real entry takes the place of the blank row instead of being listed below it.
  if (rows_.size() == 1 && rows_.first().value.isEmpty())
    rows_.first() = Row{cut, grade};
  else
    rows_.append(Row{cut, grade});
  return true;
}

// The last row is blanked rather than removed, which keeps first() valid for Add and Complete. An
// index outside the list, such as -1 for no selection, does nothing.
void CriterionDraft::Remove(int row) {
  if (row < 0 || row >= rows_.size()) return;
  if (rows_.size() == 1)
    rows_.first() = Row{};
  else
    rows_.removeAt(row);
}

// Looking at the first row is enough: only a draft without entries has a blank one there.
bool CriterionDraft::Complete(const QString& name) const {
  return !Capitalise(name).isEmpty() && !rows_.first().value.isEmpty();
}

// Row 0 holds the column captions and the entries follow in the order they were added. The blank
// row is left out, so an empty draft gives the captions alone.
QList<QStringList> CriterionDraft::Grid() const {
  QList<QStringList> grid{{QStringLiteral("Wartość [%]"), QStringLiteral("Ocena")}};
  for (const Row& r : rows_)
    if (!r.value.isEmpty()) grid.append({r.value, r.grade});
  return grid;
}

bool StoreNewCriterion(Tdm& tdm, Dialogs& dialogs, const QString& name, const CriterionDraft& draft) {
  const QString stored = Capitalise(name);
  // The name is judged in its capitalised form, the same one that is checked for duplicates and
  // stored.
  if (!draft.Complete(stored) || HasBrackets(stored)) return false;
  if (!tdm.dictionaries().IsCriterionNameFree(stored)) {
    dialogs.Inform(QStringLiteral("Podana nazwa kryterium jest już wprowadzona."), kError);
    return false;
  }
  return ReportStoreFailure(dialogs, tdm.dictionaries().InsertCriterion(stored, draft.Grid()));
}

bool RenameCriterionAnswered(Tdm& tdm, Dialogs& dialogs, const QString& name, const QString& answer) {
  const QString newName = Capitalise(answer);
  // Compared after capitalising, so an answer that only comes back to the current name writes
  // nothing.
  if (newName.isEmpty() || newName == name) return false;
  if (!tdm.dictionaries().IsCriterionNameFree(newName)) {
    dialogs.Inform2(QStringLiteral("Kryterium o nazwie: ") + newName, QStringLiteral("jest już wprowadzone."),
                    kCriterion);
    return false;
  }
  // The tests follow the rename in the same unit: none is left naming a
  // criterion that no longer exists.
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kKryterium);
  if (result.ok()) result = tdm.dictionaries().RenameCriterion(name, newName);
  if (result.ok()) result = tdm.tests().RenameCriterionInTests(name, newName);
  if (result.ok()) result = unit.Committed(store_table::kTest);
  return ReportStoreFailure(dialogs, result);
}

bool DeleteCriterionAsked(Tdm& tdm, Dialogs& dialogs, const QString& name) {
  // Tests refer to a criterion by its name, so the name is what is counted here.
  if (tdm.dictionaries().CountTestsOfCriterion(name) > 0) {
    dialogs.Ask(kCriterion, QStringLiteral("Kryterium: ") + name, QStringLiteral("jest przypisane do któregoś z testów"),
                QStringLiteral("Zmień to przypisanie jeżeli chcesz je usunąć"), false);
    return false;
  }
  if (!Confirm(dialogs, QStringLiteral("Czy na pewno usunąć kryterium: "), name)) return false;
  return ReportStoreFailure(dialogs, tdm.dictionaries().DeleteCriterion(name));
}

bool AddCriterionRow(Tdm& tdm, Dialogs& dialogs, const QString& name, const QString& typedValue,
                     const QString& typedGrade) {
  const QString grade = Trim(typedGrade);
  double value = 0;
  // An empty name means there is no criterion to add the row to.
  if (name.isEmpty() || grade.isEmpty() || !ParseDecimal(typedValue, &value)) return false;
  if (RefuseAbove100(dialogs, value)) return false;
  if (!tdm.dictionaries().IsGradeFree(name, grade, value)) {
    dialogs.Inform(QStringLiteral("Wartość jest już wprowadzona."), kCriterion);
    return false;
  }
  return ReportStoreFailure(dialogs, tdm.dictionaries().InsertCriterionRow(name, value, grade));
}

bool ChangeRowPercent(Tdm& tdm, Dialogs& dialogs, const CriterionRow& row, const QString& answer) {
  double value = 0;
  // An unchanged percentage must stop here, because the check below would find this very row and
  // call it taken.
  if (!ParseDecimal(Trim(answer), &value) || value == row.Procent) return false;
  if (RefuseAbove100(dialogs, value)) return false;
  if (!tdm.dictionaries().IsPercentFree(row.Nazwa, value)) {
    dialogs.Inform(QStringLiteral("Kryterium jest już wprowadzone."), kCriterion);
    return false;
  }
  // The old percentage finds the row within its criterion and the new one replaces it, so `row`
  // must still hold the stored value. This is also why two rows of one criterion may not share a
  // percentage.
  return ReportStoreFailure(dialogs, tdm.dictionaries().SetPercentAt(row.Nazwa, row.Procent, value));
}

bool ChangeRowGrade(Tdm& tdm, Dialogs& dialogs, const CriterionRow& row, const QString& answer) {
  const QString grade = Trim(answer);
  if (grade.isEmpty() || grade == row.Ocena) return false;
  // The row's own grade is in this list too, but the test above has already dealt with an
  // unchanged grade.
  if (tdm.dictionaries().ListGrades(row.Nazwa).contains(grade)) {
    dialogs.Inform(QStringLiteral("Ocena: ") + grade + QStringLiteral(" jest już wprowadzona."), kCriterion);
    return false;
  }
  return ReportStoreFailure(dialogs, tdm.dictionaries().SetGradeAt(row.Nazwa, row.Procent, grade));
}

bool DeleteCriterionRowAsked(Tdm& tdm, Dialogs& dialogs, const CriterionRow& row) {
  // Only the last row is protected, since without it the tests would name a criterion that has no
  // rows. With two rows left, one may go even while tests use the criterion; with one left, it may
  // go only if no test does.
  if (tdm.dictionaries().GetCriterionRows(row.Nazwa).size() <= 1 && tdm.dictionaries().CountTestsOfCriterion(row.Nazwa) > 0) {
    dialogs.Ask(kCriterion, QStringLiteral("Kryterium: ") + row.Nazwa,
                QStringLiteral("jest przypisane do któregoś z testów"),
                QStringLiteral("Zmień to przypisanie jeżeli chcesz je usunąć"), false);
    return false;
  }
  if (!Confirm(dialogs, QStringLiteral("Czy na pewno usunąć pozycję: "), PercentText(row.Procent) + QStringLiteral(" - ") + row.Ocena))
    return false;
  // As in the two functions above, name and percentage together pick out the row.
  return ReportStoreFailure(dialogs, tdm.dictionaries().DeleteCriterionRow(row.Nazwa, row.Procent));
}

}  // namespace orbik
