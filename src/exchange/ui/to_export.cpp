/*
 * Asks for the path of a package and lets the user accept only while its folder exists and a name
 * follows it. Typing and the file chooser both end in the text of the path field, whose change
 * signal drives the OK button and the stored setting. The caller reads Path after acceptance; no
 * package is written here.
 */
#include "exchange/ui/to_export.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/dialogs.h"
#include "base/locations.h"
#include "base/settings.h"
#include "exchange/ui/file_filters.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

To_Export::To_Export(Dialogs& dialogs, const QString& testName, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      test_(new QLabel(QStringLiteral("Test: ") + testName, this)),
      path_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("..."), this)),
      ok_(nullptr) {
  setObjectName(QStringLiteral("To_Export"));
  test_->setObjectName(QStringLiteral("test"));
  path_->setObjectName(QStringLiteral("path"));
  browse_->setObjectName(QStringLiteral("browse"));
  setWindowTitle(QStringLiteral("EXPORT"));
  test_->setTextFormat(Qt::PlainText);
  path_->setMinimumWidth(360);
  path_->setValidator(new KeptCharsValidator(path_));
  auto* grid = new QGridLayout(this);
  grid->addWidget(test_, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Eksportuj do:"), this), 1, 0, 1, 2);
  grid->addWidget(path_, 2, 0);
  grid->addWidget(browse_, 2, 1);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("ok"));
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 3, 0, 1, 2);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(path_, &QLineEdit::textChanged, this, &To_Export::PathChanged);
  connect(browse_, &QPushButton::clicked, this, &To_Export::Browse);
  // The path starts empty and textChanged reports only later changes, so the first state of OK is
  // set by hand.
  ok_->setEnabled(false);
  ok_->setDefault(true);
}

QString To_Export::Path() const { return path_->text(); }

bool To_Export::IsUsablePath(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0 || slash == path.size() - 1) return false;
  // The slash stays in the folder part, so "C:/a.tst" is tested as the root "C:/" and not as "C:".
  // A text without a slash, such as "a.tst", or one that ends in a slash was refused above.
  const QString folder = path.left(slash + 1);
  return QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir();
}

void To_Export::PathChanged(const QString& path) {
  ok_->setEnabled(IsUsablePath(path));
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("export"), path);
}

void To_Export::Browse() {
  const QString path =
      dialogs_.ChooseFileToSave(windowTitle(), ProgramFolder(), kTestFileFilter, QStringLiteral("tst"));
  // An empty result keeps the path already typed; a chosen one reaches PathChanged through
  // textChanged.
  if (!path.isEmpty()) path_->setText(path);
}

}  // namespace orbik
