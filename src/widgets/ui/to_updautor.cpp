/*
 * Asks for a person's new surname and first name and hands back the result without storing it. Run
 * fills the window through Prepare, waits for the answer and reads the fields through Result.
 * Prepare has to come first, because Result compares the fields with current_ and UpdateOk looks
 * at the author's name.
 */
#include "widgets/ui/to_updautor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "text/textrules.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

To_UpdAutor::To_UpdAutor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_UpdAutor"));
  setWindowTitle(QStringLiteral("ZMIEŃ DANE"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  author_ = new QLineEdit(this);
  author_->setObjectName(QStringLiteral("author"));
  author_->setReadOnly(true);
  top->addRow(QStringLiteral("Autor:"), author_);
  layout->addLayout(top);
  layout->addWidget(new QLabel(QStringLiteral("Zmień na:"), this));
  auto* form = new QFormLayout;
  surname_ = new QLineEdit(this);
  surname_->setObjectName(QStringLiteral("surname"));
  firstName_ = new QLineEdit(this);
  firstName_->setObjectName(QStringLiteral("firstName"));
  form->addRow(QStringLiteral("Nazwisko:"), surname_);
  form->addRow(QStringLiteral("Imię:"), firstName_);
  layout->addLayout(form);
  TidyOnLeave(surname_, Capitalise);
  TidyOnLeave(firstName_, Capitalise);
  std::tie(ok_, cancel_) = AddOkCancelRow(layout, this);
  connect(surname_, &QLineEdit::textChanged, this, &To_UpdAutor::UpdateOk);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void To_UpdAutor::Prepare(const QString& fullName, const Names& current, int surnameWidth, int firstNameWidth,
                          bool nameChars) {
  author_->setText(fullName);
  for (QLineEdit* f : {surname_, firstName_}) {
    // A line edit does not free its old validator when given another, so repeated use would pile
    // them up. On first use the pointer is null and the delete does nothing.
    delete f->validator();
    f->setValidator(nameChars ? new NameCharsValidator(f) : nullptr);
  }
  // The stored names are shown whole, also where longer than a typed one may be.
  ShowStored(surname_, current.surname, surnameWidth);
  ShowStored(firstName_, current.firstName, firstNameWidth);
  current_ = current;
  // Called directly because textChanged stays silent when the surname is the same as last time,
  // while the author's name may have changed.
  UpdateOk();
  surname_->setFocus();
}

std::optional<To_UpdAutor::Names> To_UpdAutor::Run(const QString& fullName, const Names& current, int surnameWidth,
                                                   int firstNameWidth, bool nameChars) {
  Prepare(fullName, current, surnameWidth, firstNameWidth, nameChars);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Result();
}

// An edited name passes through Capitalise here as well, so the result does not depend on the
// focus having left the field.
To_UpdAutor::Names To_UpdAutor::Result() const {
  // A name left as it was shown is given back as it is stored.
  const auto typed = [](const QLineEdit* f, const QString& stored) {
    return f->text() == stored ? stored : Capitalise(f->text());
  };
  return {typed(surname_, current_.surname), typed(firstName_, current_.firstName)};
}

// A surname that Capitalise reduces to nothing counts as empty. The first name is not checked and
// may be left blank.
void To_UpdAutor::UpdateOk() { ok_->setEnabled(!author_->text().isEmpty() && !Capitalise(surname_->text()).isEmpty()); }

}  // namespace orbik
