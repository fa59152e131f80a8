// Window test programs run with a QApplication on the offscreen platform,
// its one screen the smallest the program must fit, 1024 × 600.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryFile>

#include "app/ui/application.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/screen_fit.h"

int main(int argc, char** argv) {
  QTemporaryFile screens;
  if (!screens.open()) return 1;
  screens.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 600, "logicalDpi": 96}]})");
  screens.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
  QApplication app(argc, argv);
  // The rules the program sets for every window at its start.
  orbik::FitWindowsToScreen();
  orbik::PressFocusedButtonOnEnter();
  orbik::PrepareApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
