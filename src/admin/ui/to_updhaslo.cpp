/*
 * Builds a modal form with three masked password fields and hands their texts back; checking and
 * storing them is left to the caller. Run ties the parts together: Prepare resets the form, the
 * modal loop runs, Texts reads the fields, and they are then emptied again. The window object can
 * therefore be reused for one user after another.
 */
#include "admin/ui/to_updhaslo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/users.h"
#include "store/rows.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

To_UpdHaslo::To_UpdHaslo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_UpdHaslo"));
  setWindowTitle(QStringLiteral("ZMIEŃ HASŁO"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  user_ = new QLabel(this);
  user_->setObjectName(QStringLiteral("user"));
  form->addRow(QStringLiteral("Użytkownik:"), user_);
  // OK follows the fields: each text change re-tests all three, so clearing any one of them
  // disables it again. Whether the two new passwords agree is not tested here.
  const auto field = [this](const char* name) {
    auto* f = new QLineEdit(this);
    f->setObjectName(QString::fromLatin1(name));
    f->setMaxLength(kUserPasswordLength);
    SetMasked(f, true);
    connect(f, &QLineEdit::textChanged, this, [this] {
      ok_->setEnabled(!old_->text().isEmpty() && !new_->text().isEmpty() && !repeat_->text().isEmpty());
    });
    return f;
  };
  // Created before the fields because their change handler uses this button.
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  old_ = field("old");
  new_ = field("new");
  repeat_ = field("repeat");
  form->addRow(QStringLiteral("Stare hasło:"), old_);
  form->addRow(QStringLiteral("Nowe hasło:"), new_);
  form->addRow(QStringLiteral("Powtórz:"), repeat_);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  ok_->setDefault(true);
  cancel_->setAutoDefault(false);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  Prepare(QString(), QString(), QString());
}

void To_UpdHaslo::Prepare(const QString& nick, const QString& surname, const QString& firstName) {
  // Shown as nick (surname first-name).
  user_->setText(nick + QStringLiteral(" (") + surname + u' ' + firstName + u')');
  for (QLineEdit* f : {old_, new_, repeat_}) f->clear();
  // Set explicitly because clearing a field that is already empty emits no textChanged, so the
  // handler alone would leave a fresh window's OK enabled.
  ok_->setEnabled(false);
  old_->setFocus();
}

std::optional<To_UpdHaslo::Answer> To_UpdHaslo::Run(const QString& nick, const QString& surname,
                                                    const QString& firstName) {
  Prepare(nick, surname, firstName);
  const bool ok = exec() == QDialog::Accepted;
  // Read before the fields are emptied below, or the answer would hold three empty strings.
  const Answer a = Texts();
  for (QLineEdit* f : {old_, new_, repeat_}) f->clear();  // typed passwords do not linger
  if (!ok) return std::nullopt;
  return a;
}

To_UpdHaslo::Answer To_UpdHaslo::Texts() const { return {old_->text(), new_->text(), repeat_->text()}; }

}  // namespace orbik
