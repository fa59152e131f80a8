#pragma once
// Driving the modal windows of a command from a test: an action runs on the
// next modal window of a given class once it is on screen; whatever the action
// leaves open is cancelled, so a failing test never hangs.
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

namespace orbik::test {

template <class W>
void WhenModal(std::function<void(W*)> act) {
  auto* poll = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(poll, &QTimer::timeout, [poll, started, act] {
    auto* modal = qobject_cast<W*>(QApplication::activeModalWidget());
    if (modal && modal->isVisible()) {
      poll->stop();
      act(modal);
      if (modal->isVisible()) {
        ADD_FAILURE() << "the window stayed open: " << modal->objectName().toStdString();
        modal->reject();
      }
    } else if (started->elapsed() < 5000) {
      return;
    } else {
      ADD_FAILURE() << "no modal window of the expected class appeared";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
    }
    poll->stop();
    poll->deleteLater();
  });
  poll->start(5);
}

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
