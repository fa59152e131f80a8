#pragma once
// A number field that changes only by stepping (its arrows, the Up and Down
// keys, the wheel): typed characters, deletion and pasting change nothing.
#include <QSpinBox>

namespace orbik::printing {

class StepField : public QSpinBox {
  Q_OBJECT
 public:
  StepField(const char* name, int minimum, int maximum, int value, QWidget* parent);
};

}  // namespace orbik::printing
