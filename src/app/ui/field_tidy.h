#pragma once
// What the windows' text fields share: characters kept out of a field, and
// the tidying done when the focus leaves it.
#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace orbik {

using TextRule = std::function<QString(const QString&)>;

// Keeps in a one-line field, whether typed or pasted, what `keep` leaves of
// its text, never a control character; the cursor stays after what was
// typed, less what was dropped before it.
class KeptCharsValidator : public QValidator {
  Q_OBJECT
 public:
  KeptCharsValidator(TextRule keep, QObject* parent);
  // Drops control characters only.
  explicit KeptCharsValidator(QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  TextRule keep_;
};

// Runs `tidy` on the field's text each time the focus leaves it.
void TidyOnLeave(QLineEdit* field, TextRule tidy);

}  // namespace orbik
