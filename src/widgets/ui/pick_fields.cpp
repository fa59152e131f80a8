/*
 * Narrows Qt's list and date fields to picking with the mouse. Both key handlers ask PassedOn:
 * navigation keys go to the base class, and the rest are accepted, so they neither change the
 * value nor travel on to the parent. Wheel events are ignored, which hands them to the parent, so
 * scrolling over a field leaves its value alone.
 */
#include "widgets/ui/pick_fields.h"

#include <QKeyEvent>

namespace orbik {
namespace {

// The keys a field passes on to its window: moving on, and the window's
// own Escape and Enter.
bool PassedOn(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

}  // namespace

PickList::PickList(const char* name, QWidget* parent) : QComboBox(parent) {
  setObjectName(QString::fromLatin1(name));
  setEditable(false);
}

bool PickList::ChooseOrFirst(const QString& text) {
  const int found = findText(text, Qt::MatchExactly);
  // An empty list gets -1. No change signal comes when the index was already the current one.
  setCurrentIndex(found >= 0 ? found : (count() > 0 ? 0 : -1));
  return found >= 0;
}

void PickList::keyPressEvent(QKeyEvent* event) {
  if (PassedOn(event)) {
    QComboBox::keyPressEvent(event);
    return;
  }
  event->accept();
}

void PickList::wheelEvent(QWheelEvent* event) { event->ignore(); }

DateField::DateField(const char* name, QWidget* parent) : QDateEdit(parent) {
  setObjectName(QString::fromLatin1(name));
  setCalendarPopup(true);
  setDisplayFormat(QStringLiteral("d.MM.yyyy"));
  setMinimumDate(QDate(1900, 1, 1));
}

void DateField::keyPressEvent(QKeyEvent* event) {
  if (PassedOn(event)) {
    QDateEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

void DateField::wheelEvent(QWheelEvent* event) { event->ignore(); }

// Calls QWidget's version directly, past the QDateEdit one that steps through the sections.
bool DateField::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace orbik
