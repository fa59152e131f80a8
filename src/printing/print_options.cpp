/*
 * Decides by test kind which printout options apply, and reads the remembered options.
 */
#include "printing/print_options.h"

#include "base/setting_keys.h"
#include "store/rows.h"

namespace orbik::printing {

bool OptionEnabled(int bit, int kind) {
  const bool choice = kind == kind::kSingle || kind == kind::kMultiple;
  switch (bit) {
    case option::kPoints:
    case option::kLevel:
    case option::kKeepWithAnswers: return choice;
    default: return true;
  }
}

// The reads must keep the member order of PrintOptions: bits, perStudent, target.
PrintOptions ReadPrintOptions() { return {Read(keys::kPrintOpcje), Read(keys::kPrintZakresB), Read(keys::kPrintZakresS)}; }

}  // namespace orbik::printing
