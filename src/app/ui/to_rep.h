#pragma once
#include <QDialog>
#include <functional>

class QPushButton;

namespace orbik {

// Shown when the store cannot be opened: the user may restore an archive
// copy ("Kopia zapasowa") or end the program ("Zamknij").
class To_rep : public QDialog {
  Q_OBJECT
 public:
  // `openArchive` opens the archive copies window in its repair mode; without
  // it the "Kopia zapasowa" button is disabled.
  explicit To_rep(std::function<void()> openArchive = {}, QWidget* parent = nullptr);
  // True once "Kopia zapasowa" was used: opening the store is tried again.
  bool used() const { return used_; }
  // Shows the window modally; true when the store should be opened again.
  static bool Run(QWidget* parent, std::function<void()> openArchive = {});

 private:
  QPushButton* archive_;
  QPushButton* close_;
  bool used_ = false;
};

}  // namespace orbik
