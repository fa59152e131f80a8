#pragma once
// Fields whose value is chosen with the mouse only: a list picked from its
// drop-down and a date picked from its calendar. Typed keys change nothing;
// Tab, Escape and Enter still do what they do in every window.
#include <QComboBox>
#include <QDateEdit>

namespace orbik {

class PickList : public QComboBox {
  Q_OBJECT
 public:
  explicit PickList(const char* name, QWidget* parent);

  // Chooses `text` when the list holds it, else the first entry; true when
  // `text` was there. Signals as a user's choice does.
  bool ChooseOrFirst(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

class DateField : public QDateEdit {
  Q_OBJECT
 public:
  explicit DateField(const char* name, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Tab leaves the field at once instead of stepping through its day, month
  // and year, which no key changes.
  bool focusNextPrevChild(bool next) override;
};

}  // namespace orbik
