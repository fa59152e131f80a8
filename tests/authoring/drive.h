#pragma once
// Driving the authoring windows from a test: an action runs on the next
// modal window of a class once it is on screen, and whatever it leaves open
// is cancelled, so a failing test never hangs; keys sent as the keyboard
// sends them; a store with a section, an author and a criterion.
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

namespace orbik::test {

template <class W>
void OnModal(std::function<void(W*)> act) {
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
      poll->stop();
      ADD_FAILURE() << "no modal window of the expected class appeared";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
    }
    poll->deleteLater();
  });
  poll->start(5);
}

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

// The focus leaves a field.
inline void Leave(QWidget* field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

class AuthoringFixture : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    section = tdm.InsertSection(QStringLiteral("Historia"), QString());
    author = tdm.InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString());
    AddSchoolCriterion(QStringLiteral("Szkolne"));
  }
  qint64 section = 0;
  qint64 author = 0;
};

}  // namespace orbik::test
