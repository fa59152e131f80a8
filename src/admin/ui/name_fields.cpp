#include "admin/ui/name_fields.h"

#include <QEvent>
#include <QLineEdit>

#include "admin/users.h"

namespace orbik {
namespace {

class FocusLeaveFilter : public QObject {
 public:
  FocusLeaveFilter(QLineEdit* field, std::function<QString(const QString&)> tidy)
      : QObject(field), field_(field), tidy_(std::move(tidy)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && event->type() == QEvent::FocusOut) {
      const QString tidied = tidy_(field_->text());
      if (tidied != field_->text()) field_->setText(tidied);
    }
    return false;
  }

 private:
  QLineEdit* field_;
  std::function<QString(const QString&)> tidy_;
};

}  // namespace

QValidator::State NameCharsValidator::validate(QString& input, int& pos) const {
  const QString kept = KeepNameChars(input);
  if (kept != input) {
    // The cursor stays after what was typed, less what was dropped before it.
    pos -= static_cast<int>(input.left(pos).size() - KeepNameChars(input.left(pos)).size());
    input = kept;
  }
  return Acceptable;
}

void OnFocusLeave(QLineEdit* field, std::function<QString(const QString&)> tidy) {
  field->installEventFilter(new FocusLeaveFilter(field, std::move(tidy)));
}

}  // namespace orbik
