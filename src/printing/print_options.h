#pragma once
// The options of a test printout: six boxes remembered as one bit set, and
// whom the copies are for.
#include <QString>

namespace orbik::printing {

namespace option {
inline constexpr int kNameInHeader = 1;     // "Nazwa testu w nagłówku"
inline constexpr int kPoints = 2;           // "Ilość punktów za odpowiedź"
inline constexpr int kLevel = 4;            // "Poziom trudności"
inline constexpr int kCorrect = 8;          // "Poprawna odpowiedź"
inline constexpr int kSolverData = 16;      // "Dane rozwiązującego"
inline constexpr int kKeepWithAnswers = 32; // "Przenoś na nową stronę gdy nie mieszczą się odpowiedzi"
inline constexpr int kAll = 63;
}  // namespace option

// Points, level and keeping answers with their question mean something only
// for single- and multiple-choice tests; a box disabled for the kind keeps
// its bit.
bool OptionEnabled(int bit, int kind);

// Whom a printout's copies are for: one neutral copy when the solver data
// is off or no target is chosen; otherwise the student with the nick
// `target`, or every user of the class `target`.
struct PrintTarget {
  bool solverData = false;
  bool perStudent = true;
  QString target;
  bool Personal() const { return solverData && !target.isEmpty(); }
};

// The options as "PRINT" remembers them.
struct PrintOptions {
  int bits = 0;
  bool perStudent = true;  // "Uczeń" rather than "Klasa"
  QString target;
  bool Has(int bit) const { return (bits & bit) != 0; }
  PrintTarget Target() const { return {Has(option::kSolverData), perStudent, target}; }
};
PrintOptions ReadPrintOptions();

}  // namespace orbik::printing
