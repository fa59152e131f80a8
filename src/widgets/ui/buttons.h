#pragma once
#include <QString>
#include <utility>

class QBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace orbik {

// A push button with its object name that never becomes its window's
// default button, so Enter goes to the window's own default.
QPushButton* Button(const QString& text, const char* name, QWidget* parent);

// "OK" (the default button) and "Anuluj" side by side, in a new row at the
// end of `layout`.
std::pair<QPushButton*, QPushButton*> AddOkCancelRow(QBoxLayout* layout, QWidget* parent);

// An up arrow ("spinUp") over a down arrow ("spinDown") with no gap between,
// for stepping through the questions; the caller places the column.
struct ArrowPair {
  QToolButton* up;
  QToolButton* down;
  QVBoxLayout* column;
};
ArrowPair MakeArrowPair(QWidget* parent);

// From now on Enter on a push button that has the focus presses that button,
// as Space does, and never the window's default button instead.
void PressFocusedButtonOnEnter();

}  // namespace orbik
