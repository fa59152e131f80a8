#pragma once
// Driving the windows of a command from a test: typing, leaving a field, and
// waiting for the typing pause; modal windows through WhenModal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "support/modal.h"

namespace orbik::test {

// Types into a field as the keyboard would: through its validator and length.
inline void Type(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->end(false);
  field->insert(text);
}

// The focus leaves a field.
inline void Leave(QLineEdit* field) {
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
