#pragma once
// What the user windows' name fields share: characters that cannot be typed,
// and the tidying done when the focus leaves a field.
#include <QObject>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace orbik {

// Keeps "(", ")", "|" and characters code page 1250 cannot hold out of a
// field, whether typed or pasted.
class NameCharsValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// Runs `tidy` on the field's text each time the focus leaves it.
void OnFocusLeave(QLineEdit* field, std::function<QString(const QString&)> tidy);

}  // namespace orbik
