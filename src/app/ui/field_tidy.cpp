/*
 * Cleans the text of line fields at two moments: a validator drops unwanted characters as the text
 * changes, and an event filter rewrites the text when the focus leaves. The two are independent,
 * so a field may use either or both.
 */
#include "app/ui/field_tidy.h"

#include <QEvent>
#include <QLineEdit>

#include "text/textrules.h"

namespace orbik {

namespace {

// The field is the filter's parent, so the filter is freed with it.
class LeaveFilter : public QObject {
 public:
  LeaveFilter(QLineEdit* field, TextRule tidy) : QObject(field), field_(field), tidy_(std::move(tidy)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A field being destroyed loses its focus too, when it is no longer a
    // line field: the cast tells.
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched) == field_) {
      const QString tidied = tidy_(field_->text());
      // An unchanged text is not set again, since setText moves the cursor and clears the undo
      // history.
      if (tidied != field_->text()) field_->setText(tidied);
    }
    return false;
  }

 private:
  QLineEdit* field_;
  TextRule tidy_;
};

}  // namespace

KeptCharsValidator::KeptCharsValidator(TextRule keep, QObject* parent)
    : QValidator(parent), keep_([keep = std::move(keep)](const QString& text) { return keep(KeepOneLine(text)); }) {}

KeptCharsValidator::KeptCharsValidator(QObject* parent) : QValidator(parent), keep_(KeepOneLine) {}

// Corrects the text instead of refusing it. With a rule that keeps digits, "1a2" with the cursor
// at 3 becomes "12" with the cursor at 2: the part before the cursor shrank by one. The cursor is
// worked out first, while the input still holds the old text.
QValidator::State KeptCharsValidator::validate(QString& input, int& pos) const {
  const QString kept = keep_(input);
  if (kept != input) {
    pos -= static_cast<int>(input.left(pos).size() - keep_(input.left(pos)).size());
    input = kept;
  }
  return Acceptable;
}

void TidyOnLeave(QLineEdit* field, TextRule tidy) {
  field->installEventFilter(new LeaveFilter(field, std::move(tidy)));
}

}  // namespace orbik
