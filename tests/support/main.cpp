// Every test program runs with an application object set up as the
// program's, so window tests and core tests share one main.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui/application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orbik::PrepareApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
