#pragma once
// Driving the authoring windows from a test: keys sent as the keyboard sends
// them, and a store with a section, an author and a criterion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "store/store_fixture.h"
#include "support/modal.h"

namespace orbik::test {

inline void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

// Types each character as a key press.
inline void Type(QWidget* w, const QString& text) {
  for (QChar c : text) Key(w, c.isLetter() ? Qt::Key_A : Qt::Key_unknown, QString(c));
}

// Shows a window and makes it the active one, as a click on it would: focus
// events (and what hangs on them, like a list's completion) reach its fields.
inline bool ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!window->isActiveWindow() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return window->isActiveWindow();
}

// A key pressed where the window's focus is, as the keyboard sends it (Tab
// and Enter with their characters); what the key posted (a new layout ...)
// is done before the next key comes.
inline void Press(QWidget* window, int key, QString text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  if (text.isEmpty()) {
    switch (key) {
      case Qt::Key_Tab: text = QStringLiteral("\t"); break;
      case Qt::Key_Return:
      case Qt::Key_Enter: text = QStringLiteral("\r"); break;
      case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
      case Qt::Key_Space: text = QStringLiteral(" "); break;
      default: break;
    }
  }
  QWidget* at = window->focusWidget();
  Key(at ? at : window, key, text, mods);
  QApplication::processEvents();
}

// Types where the window's focus is, moving with it: each character with the
// key that carries it (its own code for ASCII).
inline void TypeHere(QWidget* window, const QString& text) {
  for (QChar c : text) Press(window, c.unicode() < 128 ? c.toUpper().unicode() : Qt::Key_unknown, QString(c));
}

// The focus leaves a field.
inline void Leave(QWidget* field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

class AuthoringFixture : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    section = tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).value;
    author = tdm.dictionaries().InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).value;
    AddSchoolCriterion(QStringLiteral("Szkolne"));
  }
  qint64 section = 0;
  qint64 author = 0;
};

}  // namespace orbik::test
