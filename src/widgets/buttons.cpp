/*
 * Builds the push buttons, the OK and cancel row and the arrow column that windows share, giving
 * each button an object name by which it can be found.
 */
#include "widgets/buttons.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace orbik {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // In a dialog a push button is auto-default unless told otherwise, and would take over Enter on
  // gaining focus.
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
  // The outer layout takes ownership of the row, which was created without a parent.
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
  // The column has no parent yet; it gets an owner when the caller adds it to a layout.
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addWidget(up);
  column->addWidget(down);
  return {up, down, column};
}

}  // namespace orbik
