/*
 * Builds a named label, owned by its parent when one is given, that never interprets markup.
 */
#include "widgets/ui/value_label.h"

#include <QLabel>

namespace orbik {

QLabel* ValueLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  QFont bold = l->font();
  bold.setBold(true);
  l->setFont(bold);
  return l;
}

}  // namespace orbik
