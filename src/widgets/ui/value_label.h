#pragma once
// The bold plain-text label the solving windows show a value in.
class QLabel;
class QWidget;

namespace orbik {

QLabel* ValueLabel(const char* name, QWidget* parent);

}  // namespace orbik
