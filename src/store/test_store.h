#pragma once
// Tests (`Test`), named by their unique name. Writes give their result
// (StoreResult): a failure names the table as TEST.
#include <QList>
#include <QString>
#include <QStringList>

#include "base/store_result.h"
#include "store/rows.h"

namespace orbik {

class Db;
class Tdm;

class TestStore {
 public:
  explicit TestStore(Tdm& tdm);

  bool IsTestNameFree(const QString& name);
  int CountTests(int kindFilter);
  // Names in Polish order of the tests the filter keeps (0 all, 64 all but
  // crosswords, else that kind); tests without questions only when asked.
  QStringList ListTestNames(int kindFilter, bool keepEmpty = false);
  qint64 GetTestId(const QString& name);
  int GetTestKind(const QString& name);
  int GetTestSecurity(const QString& name);
  QString GetTestPassword(const QString& name);
  int GetTestTime(const QString& name);
  bool IsProtectedImport(const QString& name);
  int CountImportedTestsOfAuthor(qint64 authorId);
  TestRow GetTestRow(const QString& name);
  TestGeneral GetTestGeneral(const QString& name);
  TestGeneral GetTestGeneralJoined(const QString& name);
  SectionRow GetTestSection(const QString& name);
  AuthorRow GetTestAuthor(const QString& name);
  QList<CriterionRow> GetTestCriterion(const QString& name);
  bool IsSameTest(const QString& name, const QString& level, int kind, const QString& description);
  QString GetNewestTestName();
  QList<OrganizerRow> ListTestsForOrganizer(OrganizerSort sort);
  // The row's identifiers are ignored; section and author are looked up by
  // name (author: surname, space, first name). The new identifier; a name
  // already in use is refused.
  StoreValue<qint64> InsertTest(const TestRow& test, const QString& sectionName, const QString& authorName);
  StoreValue<qint64> InsertTestByIds(const TestRow& test);
  // The general data of a test with its section and author by identifier
  // (`Dzial`, `Autor` of the row); refused while another test has the name.
  StoreResult UpdateTestByIds(qint64 id, const TestRow& test);
  StoreResult SetCriterionOfTest(qint64 id, const QString& criterion);
  StoreResult RenameCriterionInTests(const QString& oldName, const QString& newName);
  // The test with its questions, answers, rules, keyword cells and results,
  // as one unit.
  StoreResult DeleteTest(const QString& name);

 private:
  Tdm& tdm_;
  Db& db_;
};

}  // namespace orbik
