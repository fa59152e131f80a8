/*
 * Fills a list with one checkable row per test, each carrying a flag that says whether ticking it
 * takes a password. A changed check mark goes through ItemChanged, which passes it to TakeTick and
 * then sets OK by what is left ticked. TakeTick changes marks itself, so the two share filling_ to
 * mute the handler meanwhile. Ticked reads the result from the rows; no separate selection is
 * kept.
 */
#include "choice/ui/to_checktest.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dialogs.h"
#include "base/session.h"
#include "choice/choice.h"
#include "choice/ui/chooser_tick.h"
#include "choice/ui/test_details.h"
#include "store/tdm.h"

namespace orbik {
namespace {
constexpr int kLockedRole = Qt::UserRole + 1;  // ticking asks for the password
}  // namespace

To_CheckTest::To_CheckTest(Tdm& tdm, const Session& session, Dialogs& dialogs, int kindFilter, QWidget* parent)
    : QDialog(parent), tdm_(tdm), session_(session), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_CheckTest"));
  setWindowTitle(QStringLiteral("WYBIERZ TEST"));
  setModal(true);
  resize(560, 380);
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("tests"));
  body->addWidget(list_, 1);
  details_ = new TestDetailsPanel({{QStringLiteral("Dział:"), TestDetailsPanel::kSection},
                                   {QStringLiteral("Poziom:"), TestDetailsPanel::kLevel},
                                   {QStringLiteral("Autor:"), TestDetailsPanel::kAuthor},
                                   {QStringLiteral("Kryterium oceny:"), TestDetailsPanel::kCriterion},
                                   {QStringLiteral("Typ:"), TestDetailsPanel::kKind},
                                   {QStringLiteral("Ilość pytań:"), TestDetailsPanel::kQuestions},
                                   {QStringLiteral("Dostęp:"), TestDetailsPanel::kAccess},
                                   {QString(), TestDetailsPanel::kDescription}},
                                  QStringLiteral("<brak opisu>"), this);
  body->addWidget(details_, 1);
  layout->addLayout(body);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  ok_->setDefault(true);
  // Otherwise the focused Cancel button would take over as the default for Enter.
  cancel_->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  filling_ = true;
  for (const QString& name : tdm_.tests().ListTestNames(kindFilter, true)) {
    auto* item = new QListWidgetItem(name, list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Worked out once, when the dialog is built. Outside administrator mode a level 1 test with a
    // password is locked, and one without a password is not.
    item->setData(kLockedRole, DeletionTickNeedsPassword(session_.AdminMode, tdm_.tests().GetTestSecurity(name),
                                                         TestHasPassword(tdm_, name)));
  }
  filling_ = false;
  connect(list_, &QListWidget::itemChanged, this, &To_CheckTest::ItemChanged);
  // Connected before the first row is selected below, so that selection already fills the details.
  // With no tests the panel stays blank.
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    if (const QListWidgetItem* item = list_->currentItem()) details_->Show(ReadTestDetails(tdm_, item->text()));
    else details_->Clear();
  });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  if (list_->count() > 0) list_->setCurrentRow(0);
  // Nothing is ticked at the start; ItemChanged enables OK later.
  ok_->setEnabled(false);
}

void To_CheckTest::ItemChanged(QListWidgetItem* item) {
  // setCheckState emits itemChanged at once. Without this return, the tick restored after a right
  // password would ask for the password again.
  if (filling_) return;
  // A wrong or empty password leaves the row unticked. Unticking asks nothing, as TakeTick returns
  // early for it.
  TakeTick(list_, item, item->data(kLockedRole).toBool(), filling_,
           [this, item] { return TestPasswordMatches(tdm_, item->text(), dialogs_.Password()); });
  // Runs after the prompt has closed, so it sees the final mark: a refused first tick leaves OK
  // disabled.
  ok_->setEnabled(!Ticked().isEmpty());
}

void To_CheckTest::SetTicked(int row, bool ticked) {
  // A row out of range gives null and is ignored. Setting the mark emits itemChanged, which is how
  // a locked row gets its password question here as well.
  if (QListWidgetItem* item = list_->item(row)) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList To_CheckTest::Ticked() const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->checkState() == Qt::Checked) out << list_->item(i)->text();
  return out;
}

}  // namespace orbik
