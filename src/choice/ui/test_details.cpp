/*
 * Builds one label per requested row and keeps it under its field, so Show can offer all details
 * and those without a row are dropped. The caller's list alone decides which rows appear and in
 * what order.
 */
#include "choice/ui/test_details.h"

#include <QFormLayout>
#include <QLabel>

#include "choice/choice.h"

namespace orbik {

TestDetailsPanel::TestDetailsPanel(const QList<std::pair<QString, Field>>& rows, const QString& noDescription,
                                   QWidget* parent)
    : QWidget(parent), noDescription_(noDescription) {
  setObjectName(QStringLiteral("details"));
  auto* form = new QFormLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  for (const auto& [caption, field] : rows) {
    auto* value = new QLabel(this);
    value->setWordWrap(field == kDescription);
    value->setTextFormat(Qt::PlainText);
    // Without a caption the value spans both columns.
    if (caption.isEmpty()) form->addRow(value);
    else form->addRow(caption, value);
    values_.insert(field, value);
  }
}

void TestDetailsPanel::Show(const TestDetails& d) {
  const auto set = [this](Field f, const QString& text) {
    // The lookup gives null for a field without a row.
    if (QLabel* l = values_.value(f)) l->setText(text);
  };
  set(kSection, d.section);
  set(kLevel, d.level);
  set(kAuthor, d.author);
  set(kCriterion, d.criterion);
  set(kKind, d.kind);
  set(kQuestions, QString::number(d.questions));
  set(kAccess, d.access);
  set(kDescription, d.description.trimmed().isEmpty() ? noDescription_ : d.description);
}

void TestDetailsPanel::Clear() {
  for (QLabel* l : values_) l->clear();
}

QString TestDetailsPanel::text(Field field) const {
  const QLabel* l = values_.value(field);
  return l ? l->text() : QString();
}

}  // namespace orbik
