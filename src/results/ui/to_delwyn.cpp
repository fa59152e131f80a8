/*
 * Asks which of two scopes to delete, with one window that can be reused for each question. Ask
 * has Prepare set the captions and the default, runs the window, and reads the radio buttons
 * through Chosen only after OK; a cancel gives None.
 */
#include "results/ui/to_delwyn.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/ui/buttons.h"

namespace orbik {

To_DelWyn::To_DelWyn(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_DelWyn"));
  setWindowTitle(QStringLiteral("WYNIKI"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Usuń wyniki:"), this);
  auto* choices = new QVBoxLayout(group);
  everything_ = new QRadioButton(group);
  everything_->setObjectName(QStringLiteral("everything"));
  selected_ = new QRadioButton(group);
  selected_->setObjectName(QStringLiteral("selected"));
  choices->addWidget(everything_);
  choices->addWidget(selected_);
  layout->addWidget(group);
  const auto [ok, cancel] = AddOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void To_DelWyn::Prepare(const QString& everything, const QString& selected) {
  everything_->setText(everything);
  selected_->setText(selected);
  // The buttons keep their last state between calls, so the default is set anew here. They share a
  // parent and exclude each other, so this also unchecks the other one.
  everything_->setChecked(true);
  everything_->setFocus();
  adjustSize();
}

To_DelWyn::Scope To_DelWyn::Ask(const QString& everything, const QString& selected) {
  Prepare(everything, selected);
  return exec() == QDialog::Accepted ? Chosen() : Scope::None;
}

// Does not look at OK or cancel and never gives None; Ask adds that.
To_DelWyn::Scope To_DelWyn::Chosen() const { return selected_->isChecked() ? Scope::Selected : Scope::Everything; }

}  // namespace orbik
