/*
 * Lets the user type or browse for two directories and checks them before the dialog may close.
 * Browsed folders are checked when chosen, and both fields are checked again on OK, since their
 * text may have been typed. The caller reads the results through DataDir and SettingsDir after the
 * dialog is accepted.
 */
#include "app/ui/to_konfiguracja.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/dialogs.h"
#include "base/locations.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {
namespace {

const QString kCaption = QStringLiteral("KONFIGURACJA");

}  // namespace

TO_Konfiguracja::TO_Konfiguracja(Dialogs& dialogs, const QString& dataDir, const QString& settingsDir, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      data_(new QLineEdit(this)),
      settings_(new QLineEdit(this)),
      chooser_([](QWidget* parent, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, kCaption, start);
      }) {
  setObjectName(QStringLiteral("TO_Konfiguracja"));
  setWindowTitle(kCaption);
  auto* grid = new QGridLayout(this);
  int row = 0;
  // Each pass fills two grid rows, the label above and the field with its button below: rows 0 and
  // 1, then 2 and 3. The OK row follows at 4.
  for (auto [label, edit, value, name] :
       {std::tuple{"Ścieżka do bazy danych:", data_, dataDir, "data"},
        std::tuple{"Ścieżka do konfiguracji:", settings_, settingsDir, "settings"}}) {
    edit->setObjectName(QString::fromLatin1(name));
    // The limit and the validator are in place before the text, so the initial path is held to
    // them too.
    edit->setMaxLength(kMaxPathLength);
    edit->setValidator(new KeptCharsValidator(edit));
    edit->setText(value);
    edit->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
    // A plain variable for the lambda to capture, as not every compiler allows capturing a
    // structured binding.
    QLineEdit* target = edit;
    // A chosen folder too long for the field is refused whole: cut to the
    // field's length it would name another folder.
    connect(browse, &QPushButton::clicked, this, [this, target] {
      const QString dir = chooser_(this, target->text());
      // An empty result means the chooser was cancelled, and the field keeps its text.
      if (!dir.isEmpty() && Acceptable(dir, target)) target->setText(WithSeparator(dir));
    });
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row++, 0, 1, 2);
    grid->addWidget(edit, row, 0);
    grid->addWidget(browse, row++, 1);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, row, 0, 1, 2);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Trimmed before the separator is added, so a field holding only spaces counts as empty.
QString TO_Konfiguracja::DataDir() const { return WithSeparator(data_->text().trimmed()); }
QString TO_Konfiguracja::SettingsDir() const { return WithSeparator(settings_->text().trimmed()); }

// An empty problem text means the path can be kept. Otherwise the user is told why and the focus
// goes to the field at fault.
bool TO_Konfiguracja::Acceptable(const QString& path, QLineEdit* field) {
  const QString problem = ConfigurationPathProblem(path);
  if (problem.isEmpty()) return true;
  dialogs_.Inform(problem, kCaption);
  field->setFocus();
  return false;
}

// A relative folder would be taken from whatever folder the program was
// started in, and so differ from one start to the next.
void TO_Konfiguracja::accept() {
  // The data directory is checked first, and a problem there skips the second check, so the user
  // gets one message at a time. On failure the base accept is not called and the dialog stays
  // open.
  if (Acceptable(DataDir(), data_) && Acceptable(SettingsDir(), settings_)) QDialog::accept();
}

}  // namespace orbik
