#pragma once
#include <QDialog>

class QLineEdit;

namespace orbik {

// The configuration dialog: new directories for the store and the settings.
class TO_Konfiguracja : public QDialog {
  Q_OBJECT
 public:
  TO_Konfiguracja(const QString& dataDir, const QString& settingsDir, QWidget* parent = nullptr);
  // Both with a trailing separator; empty when the field is empty.
  QString DataDir() const;
  QString SettingsDir() const;

 private:
  QLineEdit* data_;
  QLineEdit* settings_;
};

}  // namespace orbik
