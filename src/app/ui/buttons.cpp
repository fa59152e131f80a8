/*
 * Adds a row with OK and Anuluj to a layout and returns both buttons, OK first; the caller
 * connects them.
 */
#include "app/ui/buttons.h"

#include <QBoxLayout>
#include <QPushButton>

namespace orbik {

std::pair<QPushButton*, QPushButton*> AddOkCancelRow(QBoxLayout* layout, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), parent);
  auto* cancel = new QPushButton(QStringLiteral("Anuluj"), parent);
  ok->setDefault(true);
  // Keeps Enter on OK even while Anuluj has the focus.
  cancel->setAutoDefault(false);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  return {ok, cancel};
}

}  // namespace orbik
