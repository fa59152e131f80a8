#pragma once
// Driving windows from a test as a user does: keys sent as the keyboard
// sends them (through QTest, so any character goes, Polish letters too),
// typing, leaving a field, letting timers run, making a window the active
// one. Modal windows: modal.h; mouse input beyond a plain click: input.h.
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QTest>
#include <QWidget>

namespace orbik::test {

// The key that carries `c` on the keyboard: its own code for printable ASCII,
// no particular key for the rest.
inline Qt::Key KeyFor(QChar c) {
  return c.unicode() >= 32 && c.unicode() < 127 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown;
}

// A key pressed and released on `w`, with the text it carries.
inline void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(key), text, mods);
}

// Types each character as a key press on `w`.
inline void Type(QWidget* w, const QString& text) {
  for (QChar c : text) Key(w, KeyFor(c), QString(c));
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

// Types where the window's focus is, moving with it.
inline void TypeHere(QWidget* window, const QString& text) {
  for (QChar c : text) Press(window, KeyFor(c), QString(c));
}

// The focus leaves a field.
inline void Leave(QWidget* field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

// Lets timers run for a while (the typing pause).
inline void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace orbik::test
