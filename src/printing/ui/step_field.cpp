#include "printing/ui/step_field.h"

#include <QLineEdit>

namespace orbik::printing {

StepField::StepField(const char* name, int minimum, int maximum, int value, QWidget* parent) : QSpinBox(parent) {
  setObjectName(QString::fromLatin1(name));
  setRange(minimum, maximum);
  setValue(value);
  // Its text is only ever set by stepping; the spin box's own keys still step.
  lineEdit()->setReadOnly(true);
  setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace orbik::printing
