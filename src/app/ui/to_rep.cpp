/*
 * Tells the user that the store could not be opened and offers two ways on: the archive copies or
 * closing. The answer travels in a flag that Run returns, not in the dialog's result code.
 */
#include "app/ui/to_rep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbik {

// These window flags leave a title bar without a close button.
To_rep::To_rep(std::function<void()> openArchive, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      archive_(new QPushButton(QStringLiteral("Kopia zapasowa"), this)),
      close_(new QPushButton(QStringLiteral("Zamknij"), this)) {
  setObjectName(QStringLiteral("To_rep"));
  archive_->setObjectName(QStringLiteral("archive"));
  close_->setObjectName(QStringLiteral("close"));
  setWindowTitle(QStringLiteral("BŁĄD OTWARCIA BAZY"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  for (const char* line : {"Podczas inicjacji bazy danych wystąpił zewnętrzny błąd. Być może baza jest",
                           "uszkodzona. Kliknij przycisk \"Zamknij\" i uruchom program jeszcze raz.",
                           "Jeżeli błąd będzie się powtarzał otwórz kopię zapasową, jeżeli jej nie posiadasz",
                           "zainstaluj ponownie aplikację."})
    layout->addWidget(new QLabel(QString::fromUtf8(line), this));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(archive_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  // Calling an empty std::function throws, so the button works only when there is something to
  // call.
  archive_->setEnabled(static_cast<bool>(openArchive));
  connect(archive_, &QPushButton::clicked, this, [this, openArchive] {
    // The archive window runs while this one is still open. The flag is set once it returns,
    // whether or not a copy was restored; the caller learns that by opening the store again.
    openArchive();
    used_ = true;
    accept();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  close_->setDefault(true);
}

bool To_rep::Run(QWidget* parent, std::function<void()> openArchive) {
  To_rep window(std::move(openArchive), parent);
  window.exec();
  return window.used();
}

}  // namespace orbik
