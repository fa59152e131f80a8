#pragma once
// "REGUŁA": how many questions of each level 1..5 a test gives when it is
// solved with "Test z regułami".
#include <QDialog>
#include <array>

#include "authoring/drawing_rules.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace orbik {

class Dialogs;
class Tdm;

class To_Reg : public QDialog {
  Q_OBJECT
 public:
  To_Reg(Tdm& tdm, const QString& testName, QWidget* parent = nullptr);

  // The five spin values, level 1 first.
  LevelCounts Counts() const;

 private:
  std::array<QSpinBox*, kRuleLevels> spins_{};
  QPushButton* ok_;
};

// The rules window for `testName`; on OK the test's rules replaced by the
// five counts, a failure told. True when they were stored.
bool EditDrawingRules(Tdm& tdm, Dialogs& dialogs, const QString& testName, QWidget* parent);

}  // namespace orbik
