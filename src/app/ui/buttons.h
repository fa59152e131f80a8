#pragma once
#include <utility>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace orbik {

// "OK" (the default button) and "Anuluj" side by side, in a new row at the
// end of `layout`.
std::pair<QPushButton*, QPushButton*> AddOkCancelRow(QBoxLayout* layout, QWidget* parent);

}  // namespace orbik
