/*
 * Lays out four caption and value rows over two buttons and turns the way the dialog is closed
 * into a choice for the caller. The constructor only creates the value labels, so Fill has to run
 * before Run, which blocks until the user has decided.
 */
#include "solving/ui/to_wynik.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "text/polish_format.h"
#include "widgets/ui/value_label.h"

namespace orbik {
namespace {

// Must differ from QDialog's own codes, Rejected (0) and Accepted (1), or Run could not tell the
// review from an ordinary close.
constexpr int kReview = 2;  // the dialog's code for "Przegląd pytań"

}  // namespace

To_wynik::To_wynik(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_wynik"));
  setWindowTitle(QStringLiteral("WYNIK TESTU"));
  setModal(true);
  auto* layout = new QGridLayout(this);
  user_ = ValueLabel("user", this);
  scored_ = ValueLabel("scored", this);
  possible_ = ValueLabel("possible", this);
  grade_ = ValueLabel("grade", this);
  const std::pair<const char*, QLabel*> rows[] = {{"Użytkownik:", user_},
                                                  {"Uzyskanych punktów:", scored_},
                                                  {"Punktów ogółem:", possible_},
                                                  {"Proponowana ocena:", grade_}};
  int row = 0;
  // The caption is placed before `row++` moves on, so both cells share a line; after the four
  // pairs `row` is 4, the line the buttons take.
  for (const auto& [caption, value] : rows) {
    layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
    layout->addWidget(value, row++, 1);
  }
  auto* buttons = new QHBoxLayout;
  review_ = new QPushButton(QStringLiteral("Przegląd pytań"), this);
  review_->setObjectName(QStringLiteral("review"));
  end_ = new QPushButton(QStringLiteral("Koniec"), this);
  end_->setObjectName(QStringLiteral("end"));
  // With auto-default off, the review button does not become the default when it gets the focus;
  // "Koniec" keeps that role.
  end_->setDefault(true);
  review_->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(review_);
  buttons->addWidget(end_);
  layout->addLayout(buttons, row, 0, 1, 2);
  layout->setColumnMinimumWidth(1, 160);
  connect(review_, &QPushButton::clicked, this, [this] { done(kReview); });
  connect(end_, &QPushButton::clicked, this, &QDialog::reject);
}

void To_wynik::Fill(const QString& user, double scored, double possible, const QString& grade) {
  user_->setText(user);
  scored_->setText(FormatGeneral(scored, 10));
  possible_->setText(FormatGeneral(possible, 10));
  grade_->setText(grade);
}

// The end button, Escape and the close box all reject the dialog with 0, so testing for the one
// review code covers them together.
To_wynik::Choice To_wynik::Run() { return exec() == kReview ? Choice::Review : Choice::Close; }

}  // namespace orbik
