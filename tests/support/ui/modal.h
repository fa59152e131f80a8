#pragma once
// Driving a modal window from a test: an action runs on the next modal window
// of a class once it is on screen; whatever the action leaves open is
// cancelled, so a failing test never hangs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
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
        static_cast<QDialog*>(modal)->done(QDialog::Rejected);  // no question asked about unsaved work
      }
    } else if (started->elapsed() < 5000) {
      return;
    } else {
      poll->stop();
      ADD_FAILURE() << "no modal window of the expected class appeared";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->done(QDialog::Rejected);
    }
    poll->deleteLater();
  });
  poll->start(5);
}

// The same on whatever modal window comes next.
inline void WhenModal(std::function<void(QDialog*)> act) { WhenModal<QDialog>(std::move(act)); }

}  // namespace orbik::test
