/*
 * Builds the shared push buttons, the OK and cancel row and the arrow column, and makes Enter
 * press the focused push button. That last part is a single event filter on the application, which
 * sees key presses before the widgets do and lets through those it doesn't handle.
 */
#include "widgets/ui/buttons.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace orbik {

namespace {

class EnterFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the numeric keypad carries KeypadModifier, so that one is allowed; combinations
    // such as Ctrl+Enter pass on untouched.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    // The filter sees events for every object, so keys aimed at text fields or windows leave here.
    if (!button || !button->isEnabled()) return false;
    button->click();
    // Consuming the key keeps the dialog from also pressing its default button. The button isn't
    // touched after click(), whose handlers may have deleted it.
    return true;
  }
};

}  // namespace

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

std::pair<QPushButton*, QPushButton*> AddOkCancelRow(QBoxLayout* layout, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), parent);
  auto* cancel = new QPushButton(QStringLiteral("Anuluj"), parent);
  ok->setObjectName(QStringLiteral("ok"));
  cancel->setObjectName(QStringLiteral("cancel"));
  ok->setDefault(true);
  cancel->setAutoDefault(false);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  return {ok, cancel};
}

ArrowPair MakeArrowPair(QWidget* parent) {
  auto* up = new QToolButton(parent);
  up->setObjectName(QStringLiteral("spinUp"));
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton(parent);
  down->setObjectName(QStringLiteral("spinDown"));
  down->setArrowType(Qt::DownArrow);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addWidget(up);
  column->addWidget(down);
  return {up, down, column};
}

void PressFocusedButtonOnEnter() {
  // Repeated calls install nothing more; the pointer clears itself when the application deletes
  // the filter.
  static QPointer<EnterFilter> filter;
  if (filter || !qApp) return;
  filter = new EnterFilter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace orbik
