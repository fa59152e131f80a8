/*
 * Two SingleInstance objects with one key stand for two running copies: the second fails to
 * acquire it, and its NotifyRunning makes the first emit raiseRequested.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include "app/ui/single_instance.h"

using namespace orbik;

TEST(SingleInstance, ASecondCopyIsKeptOutAndBringsTheFirstToTheFront) {
  // The random part keeps test runs from sharing a key.
  const QString key = QStringLiteral("orbik-test-") + QUuid::createUuid().toString(QUuid::Id128);
  SingleInstance first(key);
  ASSERT_TRUE(first.Acquire());
  int raised = 0;
  QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });

  SingleInstance second(key);
  EXPECT_FALSE(second.Acquire());
  second.NotifyRunning();
  // The signal needs the event loop, so events are pumped for up to 5 seconds.
  QElapsedTimer t;
  t.start();
  while (raised == 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(raised, 1);
}
