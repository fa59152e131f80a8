#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;

namespace orbik {

class Dialogs;

// The configuration dialog: new directories for the store and the settings.
// OK closes it only when both are folders the program can keep.
class TO_Konfiguracja : public QDialog {
  Q_OBJECT
 public:
  TO_Konfiguracja(Dialogs& dialogs, const QString& dataDir, const QString& settingsDir, QWidget* parent = nullptr);
  // Both with a trailing separator; empty when the field is empty.
  QString DataDir() const;
  QString SettingsDir() const;

  // The folder chooser behind the browse buttons; empty when cancelled.
  // Replaceable, so that tests choose without a modal chooser.
  using DirectoryChooser = std::function<QString(QWidget* parent, const QString& start)>;
  void setDirectoryChooser(DirectoryChooser chooser) { chooser_ = std::move(chooser); }

  void accept() override;

 private:
  // Tells the problem and returns false when `path` cannot be kept.
  bool Acceptable(const QString& path, QLineEdit* field);

  Dialogs& dialogs_;
  QLineEdit* data_;
  QLineEdit* settings_;
  DirectoryChooser chooser_;
};

}  // namespace orbik
