#pragma once
// The printouts of the results lists: each window's grid as shown, row for
// row, with the columns its options window ticks, under a header naming
// what was listed and over which days. Cells are taken from the grid by
// column position, so the printout shows exactly the window's texts.
#include <QDate>
#include <QString>

#include "base/results_listing.h"
#include "printing/report.h"

namespace orbik::printing {

// The check boxes of the options windows as bits of their remembered sets.
namespace test_list {  // "opcjeW"
inline constexpr int kName = 1;         // "Imię i nazwisko"
inline constexpr int kNick = 2;         // "Nick"
inline constexpr int kClass = 4;        // "Klasa"
inline constexpr int kResult = 8;       // "Wynik"
inline constexpr int kDate = 16;        // "Data"
inline constexpr int kGrade = 32;       // "Ocena"
inline constexpr int kTestOrRule = 64;  // "Test / Reguła"
inline constexpr int kBlank = 128;      // "Puste pole"
}  // namespace test_list
namespace class_list {  // "opcjeK"
inline constexpr int kCount = 1;  // "Ilość"
inline constexpr int kMax = 2;    // "Max. wynik"
inline constexpr int kMean = 4;   // "Średni wynik"
inline constexpr int kMin = 8;    // "Min. wynik"
}  // namespace class_list
namespace student_list {  // "opcjeU"
inline constexpr int kDate = 1;         // "Data"
inline constexpr int kResult = 2;       // "Wynik"
inline constexpr int kGrade = 4;        // "Ocena"
inline constexpr int kTestOrRule = 8;   // "Test / Reguła"
inline constexpr int kBlank = 16;       // "Puste pole"
}  // namespace student_list

// Every box of the options window of a list in `layout` (none for the
// detail list, whose window asks for its questions instead).
int AllOptions(ResultsListing::Layout layout);
// The options a listing's window offers (the others stand disabled, keep
// their state and print nothing). A quiz show's test list has no grade
// column and offers no class: its letter "T"/"R" prints under
// "Test / Reguła" as with every other test.
int OfferedOptions(const ResultsListing& listing);

// The user column of the test list from the shown "Nazwisko Imie (nick)":
// with both the whole text, with the name only the text before the first
// "(" (without the space in front of it), with the nick only the text
// between the first "(" and the last character, with neither nothing.
QString UserNameText(const QString& shown, bool name, bool nick);

// "Data: " and the day when both dates fall on it, else "W dniach: ", the
// first day, " - " and the last.
QString DateLine(const QDate& from, const QDate& to);

// The questions of the detail printout: its page has 32 question columns.
struct QuestionRange {
  int first = 1;
  int last = 30;
  bool operator==(const QuestionRange&) const = default;
};
inline constexpr int kPrintedQuestions = 32;
// Up to this many question columns the range is 1..30 without asking.
inline constexpr int kQuestionsWithoutRange = 30;

// The printout of `listing` on `today`: `options` is the bit set of the
// list's options window (not used by the detail list), `range` the detail
// list's questions.
Report ResultsReport(const ResultsListing& listing, int options, const QuestionRange& range, const QDate& today);

}  // namespace orbik::printing
