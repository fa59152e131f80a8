#pragma once
// "LOKALIZACJA": a folder chosen in a tree, starting in the archive folder
// (made first when it is not there).
#include <QDialog>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace orbik {

class TO_KopiaLokalizacja : public QDialog {
  Q_OBJECT
 public:
  // `longest`: the most characters the chosen folder may have with its
  // separator (0: any), so that it fits the field it goes to.
  explicit TO_KopiaLokalizacja(int longest = 0, QWidget* parent = nullptr);

  // The folder chosen in the tree, with a trailing separator.
  QString Chosen() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ShowDrive(int index);
  void ShowCurrentFolder();
  void FolderChanged();

  int longest_;
  std::vector<QMetaObject::Connection> following_;
  QComboBox* drives_;
  QTreeView* tree_;
  QFileSystemModel* model_;
  QLabel* chosen_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
