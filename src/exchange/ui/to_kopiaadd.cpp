/*
 * Collects a name and an existing folder for a new archive copy, without making the copy. Edits of
 * either field, and a folder brought back by Browse, lead to UpdateOk, which alone decides whether
 * OK can be pressed. The caller reads Name and Location after the window is accepted, and may show
 * the same object again.
 */
#include "exchange/ui/to_kopiaadd.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "base/locations.h"
#include "exchange/archive_copies.h"
#include "exchange/ui/to_kopialokalizacja.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

TO_KopiaAdd::TO_KopiaAdd(QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit(this)),
      location_(new QLineEdit(this)),
      browse_(Button(QStringLiteral("..."), "browse", this)) {
  setObjectName(QStringLiteral("TO_KopiaAdd"));
  setWindowTitle(QStringLiteral("KOPIA"));
  setModal(true);
  name_->setObjectName(QStringLiteral("name"));
  location_->setObjectName(QStringLiteral("location"));
  // setMaxLength also cuts text set from code, so Browse hands the location's limit to the folder
  // window to keep a chosen path whole.
  name_->setMaxLength(kCopyNameLength);
  location_->setMaxLength(kCopyLocationLength);
  location_->setMinimumWidth(320);
  name_->setValidator(new KeptCharsValidator(KeepCopyNameChars, name_));
  location_->setValidator(new KeptCharsValidator(KeepLocationChars, location_));
  // A location left without its separator gets one: the copy's directory
  // is the location followed by the name.
  TidyOnLeave(location_, [](const QString& text) { return WithSeparator(text); });

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nazwa:"), name_);
  auto* where = new QHBoxLayout;
  where->addWidget(location_);
  browse_->setFixedWidth(28);
  where->addWidget(browse_);
  form->addRow(QStringLiteral("Lokalizacja:"), where);
  layout->addLayout(form);
  // Both buttons come into being here, so the connections to UpdateOk, which uses ok_, have to
  // follow.
  std::tie(ok_, cancel_) = AddOkCancelRow(layout, this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(name_, &QLineEdit::textChanged, this, &TO_KopiaAdd::UpdateOk);
  connect(location_, &QLineEdit::textChanged, this, &TO_KopiaAdd::UpdateOk);
  connect(browse_, &QPushButton::clicked, this, &TO_KopiaAdd::Browse);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  UpdateOk();
}

QString TO_KopiaAdd::Name() const { return name_->text(); }
QString TO_KopiaAdd::Location() const { return location_->text(); }

// Checks again on each showing, because the texts stay from the last time while the folder they
// name may have been removed since.
void TO_KopiaAdd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UpdateOk();
  name_->setFocus();
}

void TO_KopiaAdd::UpdateOk() {
  // The folder must already exist: a path to a file, or to a folder yet to be made, keeps OK
  // disabled.
  ok_->setEnabled(!name_->text().isEmpty() && !location_->text().isEmpty() && QFileInfo(location_->text()).isDir());
}

void TO_KopiaAdd::Browse() {
  TO_KopiaLokalizacja folder(kCopyLocationLength, this);
  if (folder.exec() == QDialog::Accepted) location_->setText(folder.Chosen());
}

}  // namespace orbik
