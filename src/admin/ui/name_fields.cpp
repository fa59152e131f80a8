/*
 * Hands KeepNameChars to the common validator as its character filter.
 */
#include "admin/ui/name_fields.h"

#include "admin/users.h"

namespace orbik {

NameCharsValidator::NameCharsValidator(QObject* parent) : KeptCharsValidator(KeepNameChars, parent) {}

}  // namespace orbik
