#pragma once
// The dictionaries: sections (`Dzial`), authors (`Autor`) and grading
// criteria (`Kryterium`). Writes give their result (StoreResult): a
// failure names the table as DZIAL, AUTOR or KRYTERIUM.
#include <QList>
#include <QString>
#include <QStringList>

#include "base/store_result.h"
#include "store/rows.h"

namespace orbik {

class Db;
class Tdm;

class DictionaryStore {
 public:
  explicit DictionaryStore(Tdm& tdm);

  // Sections (`Dzial`).
  bool IsSectionNameFree(const QString& name);
  QString GetSectionDescription(const QString& name);
  qint64 GetSectionId(const QString& name);
  QList<SectionRow> ListSections();  // by name
  int CountTestsOfSection(qint64 id);
  StoreValue<qint64> InsertSection(const QString& name, const QString& description);
  StoreResult UpdateSection(qint64 id, const QString& name, const QString& description);
  // Refused (a write failure) while a test uses the section.
  StoreResult DeleteSection(qint64 id);

  // Authors (`Autor`), named in lists as surname, space, first name.
  enum class AuthorField { Tytul, Nazwisko, Imie, Email };
  bool IsAuthorFree(const QString& surname, const QString& firstName);
  QString GetAuthorEmail(const QString& surname, const QString& firstName);
  qint64 GetAuthorId(const QString& displayName);
  // The identifier of the author with exactly this surname and first name, 0 if none.
  qint64 GetAuthorIdByName(const QString& surname, const QString& firstName);
  QList<AuthorRow> ListAuthors();  // by surname, then first name
  int CountTestsOfAuthor(qint64 id);
  StoreValue<qint64> InsertAuthor(const QString& title, const QString& surname, const QString& firstName, const QString& email);
  StoreResult UpdateAuthorField(qint64 id, AuthorField field, const QString& value);
  // Refused (a write failure) while a test uses the author.
  StoreResult DeleteAuthor(qint64 id);

  // Grading criteria (`Kryterium`): the rows sharing one name, each row
  // addressed by its key (name, percent), since a grade may repeat.
  bool IsCriterionNameFree(const QString& name);
  // Percents are compared in whole hundredths.
  bool IsGradeFree(const QString& name, const QString& grade, double percent);
  bool IsPercentFree(const QString& name, double percent);
  QStringList ListGrades(const QString& name);
  QList<CriterionRow> GetCriterionRows(const QString& name);           // by rising percent
  QList<CriterionRow> GetCriterionRowsForEditor(const QString& name);  // by falling percent, then grade
  QStringList ListCriterionNames();
  int CountTestsOfCriterion(const QString& name);
  // Rows from the second of `grid` on: percent in the first cell, grade in
  // the second. All rows or none are stored; refused for a name in use.
  StoreResult InsertCriterion(const QString& name, const QList<QStringList>& grid);
  StoreResult InsertCriterionRow(const QString& name, double percent, const QString& grade);
  StoreResult RenameCriterion(const QString& oldName, const QString& newName);
  StoreResult SetPercentAt(const QString& name, double oldPercent, double newPercent);
  StoreResult SetGradeAt(const QString& name, double percent, const QString& grade);
  // An empty grade deletes the whole criterion, refused (a write failure)
  // while a test uses it.
  StoreResult DeleteCriterion(const QString& name, const QString& grade = QString());
  StoreResult DeleteCriterionRow(const QString& name, double percent);

 private:
  Db& db_;
};

}  // namespace orbik
