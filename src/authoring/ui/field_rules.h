#pragma once
// What the authoring windows' fields share: the characters a field takes,
// tidying when the focus leaves it, lists and spin fields that ignore typed
// keys, and memo fields kept to a length.
#include <QValidator>

#include "widgets/ui/field_tidy.h"

class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace orbik {

// Keeps out of a field control characters, what code page 1250 cannot hold
// and, for names that refuse them, "[" and "]", whether typed or pasted.
class TextCharsValidator : public KeptCharsValidator {
  Q_OBJECT
 public:
  TextCharsValidator(bool refuseBrackets, QObject* parent);
};

// Digits with one decimal comma where the text stays a number; a typed point
// becomes the comma.
class DecimalValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// A line field of at most `maxChars` characters taking the characters above.
void SetTextField(QLineEdit* field, int maxChars, bool refuseBrackets);
// A list that also takes a typed text, as typed: no completion from its
// entries and nothing added to them.
void SetTypedList(QComboBox* list, int maxChars, bool refuseBrackets);
// Keeps a memo to `maxChars` characters of code page 1250, with line breaks
// and tabs but no other control character; Tab leaves it.
void LimitPlainText(QPlainTextEdit* memo, int maxChars);
// Shows a stored text whole in a memo kept by LimitPlainText: its limit
// becomes `maxChars` or the stored text's length, whichever is larger.
void ShowStoredText(QPlainTextEdit* memo, const QString& text, int maxChars);
// A pick-only list: typed characters choose nothing.
void MakePickOnly(QComboBox* list);
// A spin field changed with its buttons and arrow keys only.
void MakeSpinOnly(QAbstractSpinBox* spin);

}  // namespace orbik
