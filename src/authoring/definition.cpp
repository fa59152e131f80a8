/*
 * Checks the data typed for a test, turns it into a TestRow and stores it, as a new test or over
 * an existing one. Both storing functions repeat the completeness rule themselves, then check the
 * name, and only then build the row with RowOf and PasswordToStore. Changing an existing test
 * takes its kind and imported flag from the database, not from the typed data.
 */
#include "authoring/definition.h"

#include "base/dialogs.h"
#include "base/password.h"
#include "base/store_result.h"
#include "store/tdm.h"

namespace orbik {

namespace {

void NameTaken(Dialogs& dialogs, const QString& name) {
  dialogs.Inform2(QStringLiteral("Test o nazwie: ") + name, QStringLiteral(" jest już wprowadzony."));
}

// A kind without a criterion gets an empty one, even if the definition still carries a chosen
// name.
TestRow RowOf(const TestDefinition& d, const QString& storedPassword) {
  TestRow t;
  t.Nazwa = d.name;
  t.Dzial = d.sectionId;
  t.Poziom = d.level;
  t.Autor = d.authorId;
  t.Rodzaj = d.kind;
  t.KryteriumOc = KindHasCriterion(d.kind) ? d.criterion : QString();
  t.Autoryzacja = d.security;
  t.Haslo = storedPassword;
  t.Opis = d.description;
  t.Czas = d.time;
  t.Import = false;
  return t;
}

}  // namespace

bool DefinitionComplete(const TestDefinition& d, bool needKind) {
  if (d.name.isEmpty() || d.sectionId == 0 || d.level.isEmpty() || d.authorId == 0) return false;
  if (needKind && d.kind == 0) return false;
  if (d.kind != 0 && KindHasCriterion(d.kind) && d.criterion.isEmpty()) return false;
  if (d.security < 0 || d.security > 2) return false;
  if (d.time < 0 || d.time > kMaxTime) return false;
  if (d.security == 0) return true;
  // This holds for untouched fields too, so a placeholder must stand alike in both.
  return !d.password.isEmpty() && d.password == d.repeat;
}

QString PasswordToStore(const TestDefinition& d, const QString& storedNow) {
  if (d.security <= 0) return {};
  if (!d.passwordChanged) return storedNow;
  return d.password.isEmpty() ? QString() : MakeStoredForm(d.password);
}

qint64 StoreNewTest(Tdm& tdm, Dialogs& dialogs, const TestDefinition& d) {
  if (!DefinitionComplete(d, true)) return 0;
  if (!tdm.tests().IsTestNameFree(d.name)) {
    NameTaken(dialogs, d.name);
    return 0;
  }
  TestDefinition typed = d;
  typed.passwordChanged = true;  // a new test has no stored password to keep
  const StoreValue<qint64> id = tdm.tests().InsertTestByIds(RowOf(typed, PasswordToStore(typed, QString())));
  return ReportStoreFailure(dialogs, id.result) ? id.value : 0;
}

bool SaveGeneralData(Tdm& tdm, Dialogs& dialogs, qint64 id, const QString& currentName, const TestDefinition& d) {
  if (id == 0 || !DefinitionComplete(d, false)) return false;
  const qint64 holder = tdm.tests().GetTestId(d.name);
  // A holder equal to `id` is this test itself, which may keep its name.
  if (d.name != currentName && holder != 0 && holder != id) {
    NameTaken(dialogs, d.name);
    return false;
  }
  // Read before the update, and by name: `currentName` must be the name stored now, since the kept
  // password form comes from this row.
  const TestRow now = tdm.tests().GetTestRow(currentName);
  TestRow row = RowOf(d, PasswordToStore(d, now.Haslo));
  row.Rodzaj = now.Rodzaj;  // only conversion changes the kind
  // Chosen again by the stored kind, because RowOf went by d.kind, which may be 0 here.
  row.KryteriumOc = KindHasCriterion(now.Rodzaj) ? d.criterion : QString();
  row.Import = now.Import;
  return ReportStoreFailure(dialogs, tdm.tests().UpdateTestByIds(id, row));
}

}  // namespace orbik
