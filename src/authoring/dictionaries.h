#pragma once
// The rules of the dictionary windows ("DZIAŁY", "AUTORZY", "KRYTERIA OCEN"):
// each change with its checks and messages, a store failure told once.
// Deleting is refused, never cascaded, while a test refers to the entry.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "store/rows.h"

namespace orbik {

class Dialogs;
class Tdm;

inline constexpr int kSectionNameChars = 20;
inline constexpr int kSectionDescriptionChars = 50;
inline constexpr int kTitleChars = 10;
inline constexpr int kSurnameChars = 25;
inline constexpr int kFirstNameChars = 15;
inline constexpr int kFirstNameChangeChars = 20;
inline constexpr int kEmailChars = 30;
inline constexpr int kCriterionNameChars = 20;
inline constexpr int kPercentChars = 6;
inline constexpr int kGradeChars = 2;

// Names that refuse "[" and "]": the brackets number imported entries.
bool HasBrackets(const QString& text);

// ---- Sections.
// Inserts the section unless a section has the name (message "BŁĄD").
bool AddSection(Tdm& tdm, Dialogs& dialogs, const QString& name, const QString& description);
// Stores the capitalised new name and the description, unless another
// section has the name (message "BŁĄD").
bool ChangeSection(Tdm& tdm, Dialogs& dialogs, const SectionRow& section, const QString& newName,
                   const QString& description);
// Asks "USUŃ" and deletes; refuses a section a test uses (message "DZIAŁ").
bool DeleteSectionAsked(Tdm& tdm, Dialogs& dialogs, const SectionRow& section);

// ---- Authors.
// The titles offered: "mgr", "inż.", "mgr inż.", "dr", "dr. hab", "prof".
const QStringList& AuthorTitles();
// Surname, space, first name.
QString DisplayName(const AuthorRow& a);
// Inserts the author; a surname and first name already stored get the first
// surname + "[1]", "[2]" ... that is free with this first name. The new
// author's identifier, 0 on failure.
qint64 AddAuthor(Tdm& tdm, Dialogs& dialogs, const QString& title, const QString& surname, const QString& firstName,
                 const QString& email);
// False, with the message "AUTOR", for the author of an imported test.
bool MayChangeAuthor(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a);
// The answers of the title and e-mail windows (empty = cancel); stored when
// trimmed they differ from the current values.
bool ChangeAuthorTitle(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a, const QString& answer);
bool ChangeAuthorEmail(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a, const QString& answer);
// Both names, unless an author (this one included) already has them.
bool ChangeAuthorNames(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a, const QString& surname,
                       const QString& firstName);
// Asks "USUŃ" and deletes; refuses an author a test uses (message "AUTOR").
bool DeleteAuthorAsked(Tdm& tdm, Dialogs& dialogs, const AuthorRow& a);

// ---- Grading criteria.
// The 17 grades of a new criterion, "6+" ... "1".
const QStringList& NewCriterionGrades();
// The 18 grades X+, X, X- for X = 6 ... 1.
const QStringList& AllGrades();
// The grades of AllGrades that `used` does not hold, in that order.
QStringList FreeGrades(const QStringList& used);
// A threshold as the criteria window shows it: "62,5 %".
QString PercentText(double percent);
// The value above 100 message; true when it was shown.
bool RefuseAbove100(Dialogs& dialogs, double value);

// The list of "NOWE KRYTERIUM": value texts and grades, starting with one
// empty row.
class CriterionDraft {
 public:
  CriterionDraft();
  struct Row {
    QString value, grade;
  };
  const QList<Row>& rows() const { return rows_; }
  // Appends the value (cut after two decimals) and grade, or shows why not:
  // above 100, a value already in the list (compared as numbers, as the
  // store's key compares them), a grade already in the list.
  bool Add(Dialogs& dialogs, const QString& value, const QString& grade);
  // Removes the row; the last one left is emptied instead.
  void Remove(int row);
  // OK: a name and a value in the first row.
  bool Complete(const QString& name) const;
  // The rows as the store takes them, after a heading row.
  QList<QStringList> Grid() const;

 private:
  QList<Row> rows_;
};

// Stores the new criterion whole or not at all; a name in use is refused
// with its message ("BŁĄD").
bool StoreNewCriterion(Tdm& tdm, Dialogs& dialogs, const QString& name, const CriterionDraft& draft);
// Renames the criterion in `Kryterium` and in every test, given the rename
// window's answer (capitalised; empty or unchanged: nothing happens).
bool RenameCriterionAnswered(Tdm& tdm, Dialogs& dialogs, const QString& name, const QString& answer);
// Asks "USUŃ" and deletes the whole criterion; refuses one a test uses.
bool DeleteCriterionAsked(Tdm& tdm, Dialogs& dialogs, const QString& name);
// A new row from the row window: refused above 100, or when the grade or a
// threshold in the value's hundredth is already there.
bool AddCriterionRow(Tdm& tdm, Dialogs& dialogs, const QString& name, const QString& value, const QString& grade);
// The percent window's answer for `row`.
bool ChangeRowPercent(Tdm& tdm, Dialogs& dialogs, const CriterionRow& row, const QString& answer);
// The grade window's answer for `row`; a grade another row has is refused.
bool ChangeRowGrade(Tdm& tdm, Dialogs& dialogs, const CriterionRow& row, const QString& answer);
// Asks "USUŃ" and deletes the row; the last row of a criterion a test uses
// is refused, so no test is left with a criterion that grades nothing.
bool DeleteCriterionRowAsked(Tdm& tdm, Dialogs& dialogs, const CriterionRow& row);

}  // namespace orbik
