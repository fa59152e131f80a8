#pragma once
// The solving parameters as the administrator's fixed ones and the test
// chooser both show them: the whole test or by rules, the order of the
// questions, shuffled answers. Each window places them on its own grid and
// keeps its own settings keys.
class QButtonGroup;
class QCheckBox;
class QLabel;
class QObject;
class QRadioButton;
class QString;
class QWidget;

namespace orbik {

QRadioButton* Radio(const QString& text, const char* name, QWidget* parent);

struct SolvingParamControls {
  QRadioButton* wholeTest;
  QRadioButton* byRules;
  QLabel* orderLabel;
  QRadioButton* byTests;
  QRadioButton* byLevel;
  QCheckBox* shuffle;
  QButtonGroup* testChoice;   // wholeTest 0, byRules 1
  QButtonGroup* orderChoice;  // byTests 0, byLevel 1
};

// The controls made in `group`, their button groups owned by `owner`.
SolvingParamControls MakeSolvingParams(QWidget* group, QObject* owner);

}  // namespace orbik
