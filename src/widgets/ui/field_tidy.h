#pragma once
// What the windows' text fields share: characters kept out of a field, the
// tidying done when the focus leaves it, stored texts shown whole, and the
// password mask.
#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace orbik {

using TextRule = std::function<QString(const QString&)>;

// Keeps out of a field, whether typed or pasted, what `keep` drops from the
// new text, and every control character; what the field held before stays as it was, so a stored text
// shown with ShowStored keeps characters that cannot be typed. The cursor
// stays after what was typed, less what was dropped before it.
class KeptCharsValidator : public QValidator {
  Q_OBJECT
 public:
  KeptCharsValidator(TextRule keep, QObject* parent);
  // Drops control characters only.
  explicit KeptCharsValidator(QObject* parent);
  State validate(QString& input, int& pos) const override;
  // Takes `text` as the field's text: only what is added to it is kept to the rule.
  void Accept(const QString& text) { held_ = text; }

 private:
  TextRule keep_;
  mutable QString held_;  // the text as last let through
};

// Keeps "(", ")", "|", control characters and characters code page 1250
// cannot hold out of a name field (nicks, names, classes), whether typed or
// pasted.
class NameCharsValidator : public KeptCharsValidator {
  Q_OBJECT
 public:
  explicit NameCharsValidator(QObject* parent);
};

// Runs `tidy` on the field's text each time the focus leaves it after the
// user changed it; a text the user did not touch is left as it is.
void TidyOnLeave(QLineEdit* field, TextRule tidy);

// Shows a stored text whole: the field takes up to `maxChars` typed
// characters, or as many as the stored text has, and keeps characters its
// rule would refuse when typed.
void ShowStored(QLineEdit* field, const QString& text, int maxChars);

// Masks (or unmasks) a field; a masked field shows "*" for every character.
void SetMasked(QLineEdit* field, bool masked);

}  // namespace orbik
