#include "app/ui/to_konfiguracja.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/locations.h"
#include "widgets/field_tidy.h"

namespace orbik {
namespace {

// The longest directory the program keeps (longer ones fall back at start-up).
constexpr int kMaxPath = 58;

}  // namespace

TO_Konfiguracja::TO_Konfiguracja(const QString& dataDir, const QString& settingsDir, QWidget* parent)
    : QDialog(parent), data_(new QLineEdit(this)), settings_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("TO_Konfiguracja"));
  setWindowTitle(QStringLiteral("KONFIGURACJA"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (auto [label, edit, value] : {std::tuple{"Ścieżka do bazy danych:", data_, dataDir},
                                    std::tuple{"Ścieżka do konfiguracji:", settings_, settingsDir}}) {
    edit->setMaxLength(kMaxPath);
    edit->setValidator(new KeptCharsValidator(edit));
    edit->setText(value);
    edit->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    QLineEdit* target = edit;
    connect(browse, &QPushButton::clicked, this, [this, target] {
      const QString dir = QFileDialog::getExistingDirectory(this, windowTitle(), target->text());
      if (!dir.isEmpty()) target->setText(WithSeparator(dir));
    });
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row++, 0, 1, 2);
    grid->addWidget(edit, row, 0);
    grid->addWidget(browse, row++, 1);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, row, 0, 1, 2);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString TO_Konfiguracja::DataDir() const { return WithSeparator(data_->text().trimmed()); }
QString TO_Konfiguracja::SettingsDir() const { return WithSeparator(settings_->text().trimmed()); }

}  // namespace orbik
