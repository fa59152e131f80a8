/*
 * Builds the controls for the solving parameters and returns plain pointers to them. The widgets
 * belong to the group passed in; placing them in a layout and setting their starting state is left
 * to the caller.
 */
#include "choice/ui/solving_params.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace orbik {

QRadioButton* Radio(const QString& text, const char* name, QWidget* parent) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(QString::fromLatin1(name));
  return r;
}

SolvingParamControls MakeSolvingParams(QWidget* group, QObject* owner) {
  SolvingParamControls c;
  c.wholeTest = Radio(QStringLiteral("Cały test"), "wholeTest", group);
  c.byRules = Radio(QStringLiteral("Test z regułami"), "byRules", group);
  c.orderLabel = new QLabel(QStringLiteral("Kolejność:"), group);
  c.orderLabel->setObjectName(QStringLiteral("order"));
  c.byTests = Radio(QStringLiteral("wg testów"), "byTests", group);
  c.byLevel = Radio(QStringLiteral("wg poziomu pytań"), "byLevel", group);
  c.shuffle = new QCheckBox(QStringLiteral("Losowa kolejność odpowiedzi"), group);
  c.shuffle->setObjectName(QStringLiteral("shuffle"));
  // Radio buttons with the same parent exclude one another by default. Two button groups split the
  // four into independent pairs, so choosing an order leaves the choice of whole test or rules
  // alone.
  c.testChoice = new QButtonGroup(owner);
  c.testChoice->addButton(c.wholeTest, 0);
  c.testChoice->addButton(c.byRules, 1);
  c.orderChoice = new QButtonGroup(owner);
  // The ids work as flags: 1 stands for byLevel here and for byRules above.
  c.orderChoice->addButton(c.byTests, 0);
  c.orderChoice->addButton(c.byLevel, 1);
  return c;
}

}  // namespace orbik
