#include "widgets/ui/field_tidy.h"

#include <QEvent>
#include <QLineEdit>

#include "text/textrules.h"

namespace orbik {

namespace {

class LeaveFilter : public QObject {
 public:
  LeaveFilter(QLineEdit* field, TextRule tidy) : QObject(field), field_(field), tidy_(std::move(tidy)) {
    // A change the user made comes as textEdited, then textChanged; one the
    // program made (a text shown, the field emptied) as textChanged alone.
    connect(field, &QLineEdit::textEdited, this, [this] { editing_ = true; });
    connect(field, &QLineEdit::textChanged, this, [this] {
      byUser_ = editing_;
      editing_ = false;
    });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A field being destroyed loses its focus too, when it is no longer a
    // line field: the cast tells.
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched) == field_ && byUser_) {
      const QString tidied = tidy_(field_->text());
      if (tidied != field_->text()) field_->setText(tidied);
    }
    return false;
  }

 private:
  QLineEdit* field_;
  TextRule tidy_;
  bool editing_ = false;
  bool byUser_ = false;  // the text as it stands is the user's
};

}  // namespace

KeptCharsValidator::KeptCharsValidator(TextRule keep, QObject* parent)
    : QValidator(parent), keep_([keep = std::move(keep)](const QString& text) { return keep(KeepOneLine(text)); }) {}

KeptCharsValidator::KeptCharsValidator(QObject* parent) : QValidator(parent), keep_(KeepOneLine) {}

NameCharsValidator::NameCharsValidator(QObject* parent) : KeptCharsValidator(KeepNameChars, parent) {}

QValidator::State KeptCharsValidator::validate(QString& input, int& pos) const {
  // The part of `input` that is new: what lies between the text held before
  // and the input's common beginning and end.
  const qsizetype most = qMin(input.size(), held_.size());
  qsizetype head = 0;
  while (head < most && input[head] == held_[head]) ++head;
  qsizetype tail = 0;
  while (tail < most - head && input[input.size() - 1 - tail] == held_[held_.size() - 1 - tail]) ++tail;
  const QString added = input.mid(head, input.size() - head - tail);
  const QString kept = keep_(added);
  if (kept != added) {
    if (pos > head) {
      const QString before = added.left(pos - head);
      pos -= static_cast<int>(before.size() - keep_(before).size());
    }
    input = input.left(head) + kept + input.right(tail);
  }
  held_ = input;
  return Acceptable;
}

void TidyOnLeave(QLineEdit* field, TextRule tidy) {
  field->installEventFilter(new LeaveFilter(field, std::move(tidy)));
}

void ShowStored(QLineEdit* field, const QString& text, int maxChars) {
  field->setMaxLength(qMax(maxChars, static_cast<int>(text.size())));
  if (auto* kept = qobject_cast<KeptCharsValidator*>(const_cast<QValidator*>(field->validator()))) kept->Accept(text);
  field->setText(text);
}

void SetMasked(QLineEdit* field, bool masked) {
  field->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  // Styles draw their own mask character (often a dot); ours is "*".
  field->setStyleSheet(masked ? QStringLiteral("QLineEdit { lineedit-password-character: 42; }") : QString());
}

}  // namespace orbik
