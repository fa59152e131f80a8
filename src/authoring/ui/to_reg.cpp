/*
 * Lets the user set how many questions of each level a test draws, and stores the result. The
 * constructor reads the test's current rules once and fills a spin box per level, limited by the
 * questions that level has. EditDrawingRules() runs the window, takes the numbers through Counts()
 * after OK and only then writes to the store.
 */
#include "authoring/ui/to_reg.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <tuple>

#include "authoring/ui/field_rules.h"
#include "base/store_result.h"
#include "choice/choice.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"

namespace orbik {

namespace {

// A caption with its value; both hidden when the value is empty.
void AddShownRow(QFormLayout* form, const QString& caption, const char* name, const QString& value, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setObjectName(QString::fromLatin1(name));
  form->addRow(caption, label);
  if (value.isEmpty()) form->setRowVisible(label, false);
}

}  // namespace

To_Reg::To_Reg(Tdm& tdm, const QString& testName, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_Reg"));
  setWindowTitle(QStringLiteral("REGUŁA"));
  setModal(true);
  const DrawingRules rules = ReadDrawingRules(tdm, testName);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  AddShownRow(form, QStringLiteral("Test:"), "test", testName, this);
  AddShownRow(form, QStringLiteral("Typ:"), "kind", KindName(rules.kind), this);
  // For a test that was not found the section and the question count stay empty, which hides their
  // rows.
  AddShownRow(form, QStringLiteral("Dział:"), "section", rules.found ? tdm.tests().GetTestSection(testName).Nazwa : QString(),
              this);
  AddShownRow(form, QStringLiteral("Pytań:"), "questions",
              rules.found ? QString::number(tdm.questions().CountQuestions(testName)) : QString(), this);
  layout->addLayout(form);

  auto* levels = new QGridLayout;
  for (int i = 0; i < kRuleLevels; ++i) {
    levels->addWidget(new QLabel(QStringLiteral("Poziom %1:").arg(i + 1), this), i, 0);
    QSpinBox* spin = spins_[i] = new QSpinBox(this);
    spin->setObjectName(QStringLiteral("level%1").arg(i + 1));
    // The range comes before the value because a spin box cuts a value to its current range, 0 to
    // 99 by default. A stored count of 7 for a level with 5 questions shows as 5.
    spin->setRange(0, rules.questions[i]);
    spin->setValue(rules.counts[i]);
    // A level without questions has the range 0 to 0; its spin is disabled but still counts as 0
    // in Counts().
    spin->setEnabled(rules.questions[i] > 0);
    MakeSpinOnly(spin);
    levels->addWidget(spin, i, 1);
    levels->addWidget(new QLabel(QStringLiteral("z"), this), i, 2);
    auto* available = new QLabel(QString::number(rules.questions[i]), this);
    available->setObjectName(QStringLiteral("available%1").arg(i + 1));
    levels->addWidget(available, i, 3);
  }
  layout->addLayout(levels);
  QPushButton* cancel = nullptr;
  std::tie(ok_, cancel) = AddOkCancelRow(layout, this);
  // OK works only for a test that was found and whose kind takes rules, so no counts are saved for
  // others through it.
  ok_->setEnabled(rules.found && KindTakesRules(rules.kind));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

LevelCounts To_Reg::Counts() const {
  LevelCounts counts{};
  for (int i = 0; i < kRuleLevels; ++i) counts[i] = spins_[i]->value();
  return counts;
}

bool EditDrawingRules(Tdm& tdm, Dialogs& dialogs, const QString& testName, QWidget* parent) {
  LevelCounts counts{};
  {
    // The block ends the window's life before the save, so a failure message does not appear over
    // it; the counts are copied out first.
    To_Reg window(tdm, testName, parent);
    // Cancel gives false just as a failed save does, so the result alone does not tell them apart.
    if (window.exec() != QDialog::Accepted) return false;
    counts = window.Counts();
  }
  return ReportStoreFailure(dialogs, SaveDrawingRules(tdm, testName, counts));
}

}  // namespace orbik
