/*
 * Shows the print options as check boxes, a student or class choice and a list of names, all
 * filled from the settings. Each click writes its new value back at once, so leaving by the cancel
 * button does not bring the former settings back. The caller runs the window and, once it was
 * accepted, takes the outcome from Options(), which reads the widgets and not the settings.
 */
#include "printing/ui/to_printop.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/setting_keys.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/pick_fields.h"

namespace orbik::printing {

To_PrintOp::To_PrintOp(Tdm& tdm, int kind, QWidget* parent) : QDialog(parent), tdm_(tdm) {
  setObjectName(QStringLiteral("To_PrintOp"));
  setWindowTitle(QStringLiteral("OPCJE WYDRUKU"));
  auto* layout = new QVBoxLayout(this);
  const struct {
    int bit;
    const char* name;
    QString text;
  } boxes[] = {
      {option::kNameInHeader, "nameInHeader", QStringLiteral("Nazwa testu w nagłówku")},
      {option::kPoints, "points", QStringLiteral("Ilość punktów za odpowiedź")},
      {option::kLevel, "level", QStringLiteral("Poziom trudności")},
      {option::kCorrect, "correct", QStringLiteral("Poprawna odpowiedź")},
      {option::kSolverData, "solverData", QStringLiteral("Dane rozwiązującego")},
      {option::kKeepWithAnswers, "keepWithAnswers",
       QStringLiteral("Przenoś na nową stronę gdy nie mieszczą się odpowiedzi")},
  };
  const int stored = Read(keys::kPrintOpcje);
  for (const auto& b : boxes) {
    auto* box = new QCheckBox(b.text, this);
    box->setObjectName(QString::fromLatin1(b.name));
    // A box that is disabled for this kind still shows its stored state, and Bits() still counts
    // it when ticked.
    box->setChecked((stored & b.bit) != 0);
    box->setEnabled(OptionEnabled(b.bit, kind));
    layout->addWidget(box);
    boxes_.emplace_back(b.bit, box);
    // The target group is built inside the loop so that it stands right below the box that
    // switches it on and off.
    if (b.bit == option::kSolverData) {
      solverData_ = box;
      targetGroup_ = new QGroupBox(this);
      targetGroup_->setObjectName(QStringLiteral("targetGroup"));
      auto* group = new QVBoxLayout(targetGroup_);
      auto* choice = new QHBoxLayout;
      student_ = new QRadioButton(QStringLiteral("Uczeń"), targetGroup_);
      student_->setObjectName(QStringLiteral("student"));
      klass_ = new QRadioButton(QStringLiteral("Klasa"), targetGroup_);
      klass_->setObjectName(QStringLiteral("klass"));
      choice->addWidget(student_);
      choice->addWidget(klass_);
      group->addLayout(choice);
      targets_ = new PickList("target", targetGroup_);
      group->addWidget(targets_);
      layout->addWidget(targetGroup_);
    }
    // Every click keeps the whole set at once.
    connect(box, &QCheckBox::clicked, this, [this] {
      Write(keys::kPrintOpcje, Bits());
      Enable();
    });
  }
  (Read(keys::kPrintZakresB) ? student_ : klass_)->setChecked(true);
  // Comes after the radio button is set, because the list's content depends on it, and before the
  // connections below, so filling the window writes nothing.
  FillTargets();
  // The two radio buttons exclude each other, so listening to one catches both directions of the
  // switch.
  connect(student_, &QRadioButton::toggled, this, [this](bool student) {
    Write(keys::kPrintZakresB, student);
    FillTargets();
  });
  // activated comes only from the user's pick; clearing and refilling the list leaves the
  // remembered entry alone.
  connect(targets_, &QComboBox::activated, this, [this] { Write(keys::kPrintZakresS, targets_->currentText()); });
  Enable();

  auto [ok, cancel] = AddOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int To_PrintOp::Bits() const {
  int bits = 0;
  for (const auto& [bit, box] : boxes_)
    if (box->isChecked()) bits |= bit;
  return bits;
}

void To_PrintOp::Enable() { targetGroup_->setEnabled(solverData_->isChecked()); }

// A remembered entry that is not in the new list gives index -1, so nothing is chosen and
// Options() hands back an empty name.
void To_PrintOp::FillTargets() {
  targets_->clear();
  targets_->addItems(student_->isChecked() ? tdm_.users().ListStudentNicks() : tdm_.users().ListClasses(true));
  // The remembered entry is chosen again where the list holds it.
  targets_->setCurrentIndex(targets_->findText(Read(keys::kPrintZakresS)));
}

PrintOptions To_PrintOp::Options() const {
  return {Bits(), student_->isChecked(), targets_->currentIndex() >= 0 ? targets_->currentText() : QString()};
}

}  // namespace orbik::printing
