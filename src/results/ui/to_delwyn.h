#pragma once
// "WYNIKI": how much of the listed results to delete.
#include <QDialog>

class QRadioButton;

namespace orbik {

class To_DelWyn : public QDialog {
  Q_OBJECT
 public:
  explicit To_DelWyn(QWidget* parent = nullptr);

  enum class Scope { None, Everything, Selected };
  // Shows the two choices under "Usuń wyniki:", the first one selected;
  // what OK chose, None after "Anuluj".
  Scope Ask(const QString& everything, const QString& selected);
  // Everything Ask does before showing the window.
  void Prepare(const QString& everything, const QString& selected);
  Scope Chosen() const;

 private:
  QRadioButton* everything_;
  QRadioButton* selected_;
};

}  // namespace orbik
