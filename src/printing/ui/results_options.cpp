/*
 * Provides the option windows for printing results. Three of them are one window built from a
 * table: ResultsOptionsWindow makes a check box for each row, loads the ticks from a stored
 * integer whenever it is shown and writes the combined bits back at each click. OK and Cancel
 * therefore differ only in the dialog's result. The fourth window asks for a range of question
 * numbers and stores nothing; its caller reads the choice through Range().
 */
#include "printing/ui/results_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "printing/ui/step_field.h"
#include "widgets/ui/buttons.h"

namespace orbik::printing {

namespace {
const QString kCaption = QStringLiteral("OPCJE WYDRUKU");
}

ResultsOptionsWindow::ResultsOptionsWindow(const char* name, const IntKey& key, std::initializer_list<Box> boxes,
                                           int offered, QWidget* parent)
    : QDialog(parent), key_(key) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(kCaption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  for (const Box& b : boxes) {
    auto* box = new QCheckBox(QString::fromUtf8(b.text), this);
    box->setObjectName(QString::fromLatin1(b.name));
    // With `offered` 5, boxes for bits 1 and 4 are enabled and one for bit 2 is greyed. A greyed
    // box still shows its stored tick and counts in Options(), so saving does not lose it.
    box->setEnabled(offered & b.bit);
    layout->addWidget(box);
    boxes_ << qMakePair(b.bit, box);
    // clicked fires only for the user, while toggled would also fire for setChecked() in showEvent
    // and write back a half-loaded set of boxes.
    connect(box, &QCheckBox::clicked, this, [this] { Write(key_, Options()); });
  }
  const auto [ok, cancel] = AddOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the value from the boxes alone: ticks on bits 1 and 4 give 5. A stored bit that has no
// box is not carried over.
int ResultsOptionsWindow::Options() const {
  int bits = 0;
  for (const auto& [bit, box] : boxes_)
    if (box->isChecked()) bits |= bit;
  return bits;
}

void ResultsOptionsWindow::showEvent(QShowEvent* event) {
  // Read at each showing and not in the constructor, so a window opened again shows the setting as
  // it is now.
  const int bits = Read(key_);
  for (const auto& [bit, box] : boxes_) box->setChecked(bits & bit);
  QDialog::showEvent(event);
}

// The rows appear from top to bottom in this order. Each carries its own bit, so moving a row does
// not change what a stored value means. The texts are read as UTF-8, the object names as Latin-1.
TO_PrintOpWyn::TO_PrintOpWyn(int offered, QWidget* parent)
    : ResultsOptionsWindow("TO_PrintOpWyn", keys::kPrintOpcjeW,
                           {{test_list::kName, "name", "Imię i nazwisko"},
                            {test_list::kNick, "nick", "Nick"},
                            {test_list::kClass, "klasa", "Klasa"},
                            {test_list::kResult, "result", "Wynik"},
                            {test_list::kDate, "date", "Data"},
                            {test_list::kGrade, "grade", "Ocena"},
                            {test_list::kTestOrRule, "testOrRule", "Test / Reguła"},
                            {test_list::kBlank, "blank", "Puste pole"}},
                           offered, parent) {}

// Has its own key, so ticks here leave the settings of the other lists alone.
TO_PrintOpWK::TO_PrintOpWK(int offered, QWidget* parent)
    : ResultsOptionsWindow("TO_PrintOpWK", keys::kPrintOpcjeK,
                           {{class_list::kCount, "count", "Ilość"},
                            {class_list::kMax, "max", "Max. wynik"},
                            {class_list::kMean, "mean", "Średni wynik"},
                            {class_list::kMin, "min", "Min. wynik"}},
                           offered, parent) {}

// These bits come from student_list, not test_list, even where the names match; the key and its
// set of bits belong together.
TO_PrintOpWU::TO_PrintOpWU(int offered, QWidget* parent)
    : ResultsOptionsWindow("TO_PrintOpWU", keys::kPrintOpcjeU,
                           {{student_list::kDate, "date", "Data"},
                            {student_list::kResult, "result", "Wynik"},
                            {student_list::kGrade, "grade", "Ocena"},
                            {student_list::kTestOrRule, "testOrRule", "Test / Reguła"},
                            {student_list::kBlank, "blank", "Puste pole"}},
                           offered, parent) {}

To_PrintOpWD::To_PrintOpWD(int questions, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_PrintOpWD"));
  setWindowTitle(kCaption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Formularz wydruku przewiduje maksymalnie"), this));
  layout->addWidget(new QLabel(QStringLiteral("32 pytania na jedną stronę."), this));
  // Without questions both fields still get a valid range of 1..1.
  const int top = std::max(questions, 1);
  first_ = new StepField("first", 1, top, 1, this);
  // The cap at `top` keeps the proposed end within the test when it has fewer questions than
  // kQuestionsWithoutRange.
  last_ = new StepField("last", 1, top, std::min(kQuestionsWithoutRange, top), this);
  auto* range = new QGridLayout;
  range->addWidget(new QLabel(QStringLiteral("Drukuj zakres:"), this), 0, 0);
  range->addWidget(first_, 0, 1);
  range->addWidget(new QLabel(QStringLiteral("-"), this), 0, 2);
  range->addWidget(last_, 0, 3);
  layout->addLayout(range);
  const auto [ok, cancel] = AddOkCancelRow(layout, this);
  ok_ = ok;
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Captures only `this`, so the copies held by the two connections stay usable after the
  // constructor returns.
  const auto renew = [this] { ok_->setEnabled(last_->value() >= first_->value()); };
  // The end just changed wins and pushes the other along: with 3 to 5, raising first to 9 sets
  // last to 9. That fires the handler below, which finds 9 not less than 9 and stops there.
  connect(first_, &QSpinBox::valueChanged, this, [this, renew](int first) {
    if (first > last_->value()) last_->setValue(first);
    renew();
  });
  // The mirror case: with 5 to 8, lowering last to 2 brings first down to 2.
  connect(last_, &QSpinBox::valueChanged, this, [this, renew](int last) {
    if (last < first_->value()) first_->setValue(last);
    renew();
  });
}

// The handlers above keep the first number from exceeding the last; equal numbers mean a single
// question.
QuestionRange To_PrintOpWD::Range() const { return {first_->value(), last_->value()}; }

}  // namespace orbik::printing
