/*
 * Offers one test in a pick-only list and keeps OK enabled just while the access check passes for
 * the test and password shown. Picking a test checks at once, while typing disables OK and
 * restarts a pause that ends in Recheck. The state of OK is the stored verdict that accept relies
 * on, so a change to either input has to lead to a new check.
 */
#include "choice/ui/to_checktestone.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "choice/choice.h"
#include "choice/ui/test_details.h"
#include "choice/ui/typing_pause.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

To_CheckTestOne::To_CheckTestOne(Tdm& tdm, const Session& session, int kindFilter, int threshold, QWidget* parent)
    : QDialog(parent), tdm_(tdm), session_(session), threshold_(threshold) {
  setObjectName(QStringLiteral("To_CheckTestOne"));
  setWindowTitle(QStringLiteral("WYBIERZ TEST"));
  setModal(true);
  resize(460, 0);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  list_ = new QComboBox(this);  // pick-only: not editable, so typed keys choose nothing
  list_->setObjectName(QStringLiteral("tests"));
  list_->setEditable(false);
  top->addRow(QStringLiteral("Test:"), list_);
  layout->addLayout(top);
  details_ = new TestDetailsPanel({{QStringLiteral("Dział:"), TestDetailsPanel::kSection},
                                   {QStringLiteral("Poziom:"), TestDetailsPanel::kLevel},
                                   {QStringLiteral("Kryterium oceny:"), TestDetailsPanel::kCriterion},
                                   {QStringLiteral("Autor:"), TestDetailsPanel::kAuthor},
                                   {QStringLiteral("Typ:"), TestDetailsPanel::kKind},
                                   {QStringLiteral("Il. pytań:"), TestDetailsPanel::kQuestions},
                                   {QStringLiteral("Opis:"), TestDetailsPanel::kDescription},
                                   {QStringLiteral("Dostęp:"), TestDetailsPanel::kAccess}},
                                  QStringLiteral("<brak>"), this);
  layout->addWidget(details_);
  auto* bottom = new QFormLayout;
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("password"));
  SetMasked(password_, true);
  password_->setMaxLength(15);
  bottom->addRow(QStringLiteral("Hasło:"), password_);
  layout->addLayout(bottom);
  std::tie(ok_, cancel_) = AddOkCancelRow(layout, this);
  pause_ = new TypingPause(this, [this] { Recheck(); });

  // Filled before the signal is connected, so TestChanged does not run while the list is being
  // built.
  list_->addItems(tdm_.tests().ListTestNames(kindFilter, true));
  connect(list_, &QComboBox::currentIndexChanged, this, &To_CheckTestOne::TestChanged);
  connect(password_, &QLineEdit::textChanged, this, [this] {
    ok_->setEnabled(false);  // until the check has seen the new text
    pause_->Restart();
  });
  connect(password_, &QLineEdit::returnPressed, this, &To_CheckTestOne::accept);
  // OK goes through the same accept as Enter, so both take the final check.
  connect(ok_, &QPushButton::clicked, this, &To_CheckTestOne::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  if (list_->count() > 0) list_->setCurrentIndex(0);
  // Filling an empty combo box already selects its first entry, so setting index 0 again emits
  // nothing. This call shows the first test's details, and with no tests it disables the password
  // field and OK.
  TestChanged();
}

void To_CheckTestOne::TestChanged() {
  const QString name = Chosen();
  if (name.isEmpty()) {
    details_->Clear();
    password_->setEnabled(false);
  } else {
    details_->Show(ReadTestDetails(tdm_, name));
    // A disabled field keeps its text. That does no harm to a test that wants no password, since
    // the check then ignores the text.
    password_->setEnabled(TestAccessWantsPassword(tdm_, session_, name, threshold_));
  }
  // The check that follows covers the new test and the current text, so a pending one is not
  // needed.
  pause_->Cancel();
  Recheck();
}

void To_CheckTestOne::Recheck() {
  const QString name = Chosen();
  // The name is tested first, so the store is not asked about an empty one.
  ok_->setEnabled(!name.isEmpty() && CheckTestAccess(tdm_, session_, name, password_->text(), threshold_));
}

// Enter right after typing checks at once instead of waiting for the pause.
void To_CheckTestOne::accept() {
  // One Enter can arrive twice, from the password field and from a default button. Once the first
  // has closed the dialog, the second finds it hidden and stops here.
  if (!isVisible()) return;
  pause_->Flush();
  // Read after the flush, so the button reflects the text as it is now. If the check fails, the
  // dialog stays open without a message.
  if (ok_->isEnabled()) QDialog::accept();
}

// Index -1, an empty list or no selection, gives an empty name, which TestChanged and Recheck
// treat as no test.
QString To_CheckTestOne::Chosen() const { return list_->currentIndex() >= 0 ? list_->currentText() : QString(); }

QString To_CheckTestOne::Choose(Tdm& tdm, const Session& session, int kindFilter, int threshold, QWidget* parent) {
  To_CheckTestOne chooser(tdm, session, kindFilter, threshold, parent);
  // exec returns with the dialog hidden but still alive, so the choice can be read before the
  // chooser goes out of scope.
  return chooser.exec() == QDialog::Accepted ? chooser.Chosen() : QString();
}

}  // namespace orbik
