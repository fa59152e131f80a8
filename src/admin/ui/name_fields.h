#pragma once
// What the user windows' name fields share: characters that cannot be typed;
// the tidying when the focus leaves a field is the windows' common one.
#include "app/ui/field_tidy.h"

namespace orbik {

// Keeps "(", ")", "|", control characters and characters code page 1250
// cannot hold out of a field, whether typed or pasted.
class NameCharsValidator : public KeptCharsValidator {
  Q_OBJECT
 public:
  explicit NameCharsValidator(QObject* parent);
};

}  // namespace orbik
