#pragma once
// What the windows' text fields share: characters kept out of a field, and
// the tidying done when the focus leaves it.
#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace orbik {

using TextRule = std::function<QString(const QString&)>;

// Keeps in a field, whether typed or pasted, what `keep` leaves of its text;
// the cursor stays after what was typed, less what was dropped before it.
class KeptCharsValidator : public QValidator {
  Q_OBJECT
 public:
  KeptCharsValidator(TextRule keep, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  TextRule keep_;
};

// Keeps "(", ")", "|" and characters code page 1250 cannot hold out of a
// name field (nicks, names, classes), whether typed or pasted.
class NameCharsValidator : public KeptCharsValidator {
  Q_OBJECT
 public:
  explicit NameCharsValidator(QObject* parent);
};

// Runs `tidy` on the field's text each time the focus leaves it.
void TidyOnLeave(QLineEdit* field, TextRule tidy);

}  // namespace orbik
