#pragma once
// "ORGANIZUJ": every test of the store in a grid, sortable by any column,
// with the whole-test actions on the highlighted one.
#include <QDialog>
#include <QList>
#include <array>

#include "authoring/organizer.h"

class QButtonGroup;
class QPushButton;
class QTableWidget;

namespace orbik {

class Frame;

class To_organize : public QDialog {
  Q_OBJECT
 public:
  explicit To_organize(Frame& frame, QWidget* parent = nullptr);

  // Rebuilds the list in the chosen order and highlights the first test
  // named `name`, else the first row.
  void Reload(const QString& name);
  // The highlighted test's name; empty when the list is empty.
  QString Current() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitColumns();
  void FillLastColumn();
  void UpdateButtons();
  void New();
  void Edit();
  void Delete();
  void Convert();
  void Import();
  void Export();
  void Rules();

  Frame& frame_;
  QTableWidget* grid_;
  int lastColumnWidth_ = 0;  // the last column's width fitted to its texts
  QButtonGroup* sort_;
  QList<OrganizerRow> rows_;
  QPushButton* new_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* convert_;
  QPushButton* import_;
  QPushButton* export_;
  QPushButton* rules_;
  QPushButton* close_;
};

}  // namespace orbik
