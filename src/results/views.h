#pragma once
// The three results lists: every attempt at one test, every test one class
// attempted with its totals, every attempt of one user. Each list is read
// from the store in one pass (the attempts with their weight sums, one
// criterion per test), ordered as its window orders it, and turned into the
// grid's cell texts; the windows and orbik-cli show the same lines.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "results/attempts.h"
#include "store/rows.h"

namespace orbik {
class Tdm;
}

namespace orbik::results {

// An attempt as the store deletes it: (Nr, Uzytk).
using AttemptKey = QPair<int, qint64>;

// A test list and a student list hold at most this many attempts; a class
// list at most this many tests, over at most the first kMaxClassUsers users
// of the class by identifier.
inline constexpr int kMaxAttemptsListed = 10000;
inline constexpr int kMaxTestsListed = 10000;
inline constexpr int kMaxClassUsers = 1000;

struct DateRange {
  QDate from, to;
  bool operator==(const DateRange&) const = default;
};
// Where the class and student lists start when there is nothing to list.
QDate NoResultsDate();

// Whether a list takes an attempt: by its question rows for the kinds
// judged question by question, by its attempt row (`Cross`) for the
// crosswords and the quiz show (a quiz show stopped before its end left
// question rows only, and is not listed).
bool Listed(const AttemptInfo& attempt);

// One attempt of a list, with what the list shows of it.
struct AttemptLine {
  AttemptInfo attempt;
  double result = 0;  // its percent, or the quiz show's prize level
  QString grade;      // by the test's criterion; empty for the quiz show
};
QList<AttemptKey> KeysOf(const QList<AttemptLine>& lines);

// The two choices of the deletion window and the message after each.
struct DeletionTexts {
  QString everything, selected;
  QString everythingDone;
  QString selectedDone, selectedDone2;  // the second line: the class list's only
};

// ---- Every attempt at one test.
enum class TestSort { Date, Name, Result };  // "Data", "Nazwisko", "Wynik"
struct TestChoice {
  QString test;
  int kind = kind::kSingle;  // the test's
  QString klasa;             // only the users of this class; empty for "Wszyscy"
  QDate from, to;
  TestSort sort = TestSort::Date;
};
// The author as the test's information shows them: title, first name and
// surname, each given one, by single spaces.
QString AuthorText(const AuthorRow& author);
// The dates of the test's first and last attempt; `today` for both when it has none.
DateRange TestDates(Tdm& tdm, const QString& test, int kind, const QDate& today);
// Ordered by date, or by the user's name (kinds judged question by question)
// or identifier (the others); "Wynik" takes the highest result first.
QList<AttemptLine> TestLines(Tdm& tdm, const TestChoice& choice);
// "Lp.", "Użytkownik", "Klasa", "Wynik", "Data", "Oc.", "T/R"; the quiz show has no "Oc.".
QStringList TestTitles(int kind);
QList<int> TestWidths(int kind);
QList<QStringList> TestCells(const QList<AttemptLine>& lines, int kind);
// `row`: the cells of the selected row.
DeletionTexts TestDeletion(const QString& test, const QStringList& row);

// ---- Every test one class attempted, with its totals.
enum class ClassSort { Test, Max, Mean, Min };  // "Test", "Max wynik", "Średni wynik", "Min wynik"
struct ClassChoice {
  QString klasa;
  QDate from, to;
  bool withRules = false;  // "Z regułami": attempts drawn by the rules count too
  Repeat repeat = Repeat::All;
  ClassSort sort = ClassSort::Test;
};
struct ClassLine {
  QString test;
  int kind = kind::kSingle;
  int count = 0;  // the values counted
  double sum = 0, max = 0, min = 0, mean = 0;
  // Every attempt of the class's users at the test that the choice takes,
  // whichever of them the rule for repeated attempts counted.
  QList<AttemptKey> attempts;
};
// The dates of the class's first and last attempt (only whole tests without
// `withRules`); NoResultsDate for both when it has none.
DateRange ClassDates(Tdm& tdm, const QString& klasa, bool withRules);
QList<ClassLine> ClassLines(Tdm& tdm, const ClassChoice& choice);
QStringList ClassTitles();
QList<int> ClassWidths();
QList<QStringList> ClassCells(const QList<ClassLine>& lines);
// Every attempt of the lines, for deleting them all.
QList<AttemptKey> KeysOf(const QList<ClassLine>& lines);
DeletionTexts ClassDeletion(const QString& klasa, const QString& test);

// ---- Every attempt of one user.
enum class StudentSort { Date, Test, Result };  // "Data", "Test", "Wynik"
struct StudentChoice {
  qint64 user = 0;
  QDate from, to;
  StudentSort sort = StudentSort::Date;
};
// Every user as the list shows them, "Nazwisko Imie (Nick)" in Polish
// order, with the identifier the list carries.
QList<QPair<QString, qint64>> StudentList(Tdm& tdm);
DateRange StudentDates(Tdm& tdm, qint64 user);
// Ordered by date, or by test name; "Wynik" takes the highest result first,
// every quiz show after the percent results, its lowest level first.
QList<AttemptLine> StudentLines(Tdm& tdm, const StudentChoice& choice);
QStringList StudentTitles();
QList<int> StudentWidths();
QList<QStringList> StudentCells(const QList<AttemptLine>& lines);
// `userText`: the user as the list shows them; `row`: the selected row's cells.
DeletionTexts StudentDeletion(const QString& userText, const QStringList& row);

}  // namespace orbik::results
