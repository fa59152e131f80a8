#pragma once
// What a field draws, read the way the style draws it.
#include <QChar>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orbik::test {

// The character a field draws for each masked character.
inline QChar MaskCharacter(const QLineEdit* field) {
  QStyleOptionFrame option;
  option.initFrom(field);
  return QChar(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, field));
}

}  // namespace orbik::test
