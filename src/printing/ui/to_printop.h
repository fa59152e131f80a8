#pragma once
// "OPCJE WYDRUKU": what a test printout shows and whom its copies are for,
// remembered box by box as the user clicks.
#include <QDialog>
#include <vector>

#include "printing/print_options.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace orbik {
class PickList;
class Tdm;
}  // namespace orbik

namespace orbik::printing {

class To_PrintOp : public QDialog {
  Q_OBJECT
 public:
  // For tests of `kind`: the boxes that mean nothing for it are disabled.
  To_PrintOp(Tdm& tdm, int kind, QWidget* parent);

  // The boxes, the choice "Uczeń" / "Klasa" and the chosen entry (empty when none).
  PrintOptions Options() const;

 private:
  int Bits() const;
  void Enable();
  // The nicks or the classes, with the remembered entry chosen when there.
  void FillTargets();

  Tdm& tdm_;
  std::vector<std::pair<int, QCheckBox*>> boxes_;
  QCheckBox* solverData_;
  QGroupBox* targetGroup_;
  QRadioButton* student_;
  QRadioButton* klass_;
  PickList* targets_;
};

}  // namespace orbik::printing
