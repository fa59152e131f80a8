// The program: one copy per user, a splash while it starts, then the frame.
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include "app/startup.h"
#include "app/ui/application.h"
#include "app/ui/commands.h"
#include "app/ui/single_instance.h"
#include "app/ui/to_intro.h"
#include "app/ui/to_main.h"
#include "app/ui/to_rep.h"
#include "app/ui/window_dialogs.h"
#include "base/locations.h"
#include "base/settings.h"
#include "base/store_result.h"
#include "base/variabs.h"
#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/screen_fit.h"

using namespace orbik;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ORBIK"));
  QApplication::setApplicationVersion(QStringLiteral(ORBIK_VERSION));
  FitWindowsToScreen();
  PrepareApplication();
  PressFocusedButtonOnEnter();

  SingleInstance instance(SingleInstance::DefaultKey());
  if (!instance.Acquire()) {
    instance.NotifyRunning();
    QMessageBox::information(nullptr, QStringLiteral("ORBIK"), QStringLiteral("Aplikacja jest już uruchomiona"));
    return 0;
  }

  auto* splash = new To_intro;
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  SetProgramFolder(QCoreApplication::applicationDirPath());
  // The main window's creation step: the size, the system, the locations.
  const QString refusal = ProductRefusal(ProductCode());
  if (!refusal.isEmpty()) {
    delete splash;
    QMessageBox::critical(nullptr, QStringLiteral("ORBIK"), refusal);
    return 1;
  }
  const Locations locations = ResolveLocations();
  SetSettingsDir(locations.settingsDir);

  WindowDialogs dialogs(nullptr);
  Tdm tdm(dialogs);
  TO_Variabs variabs;
  To_main frame(tdm, dialogs, variabs);
  dialogs.setParentWidget(&frame);
  // "Kopia zapasowa" opens the archive window in its repair mode once it is there.
  dialogs.repair = [&frame] {
    const auto& archive = frame.services().archiveWindow;
    return To_rep::Run(&frame, archive ? std::function<void()>([&frame, &archive] { archive(true, &frame); })
                                       : std::function<void()>());
  };
  // A store found damaged while in use: the repair window as soon as the
  // operation that found it is over, then the end of the program, or the
  // store opened again once a copy has been restored.
  tdm.onDamaged = [&frame, &tdm, &dialogs] {
    QTimer::singleShot(0, &frame, [&tdm, &dialogs] {
      if (!dialogs.Repair()) {
        QCoreApplication::exit(1);
        return;
      }
      ReportStoreFailure(dialogs, tdm.OpenStore());
      if (!tdm.IsOpen()) QCoreApplication::exit(1);
    });
  };
  // Told after the event that wrote, never from inside it; no longer once
  // the frame goes.
  SetSettingsWriteFailureHandler([&frame, &dialogs] {
    QTimer::singleShot(0, &frame, [&dialogs] { dialogs.Inform(QStringLiteral("Błąd zapisu pliku.")); });
  });
  const auto forgetFrame = qScopeGuard([] { SetSettingsWriteFailureHandler(nullptr); });
  frame.PlaceOnScreen();
  WireCommands(frame);
  QObject::connect(&instance, &SingleInstance::raiseRequested, &frame, [&frame] {
    if (frame.isMinimized()) frame.showNormal();
    frame.raise();
    frame.activateWindow();
  });

  frame.show();
  const bool opened = FirstShowStep(tdm, frame.session(), dialogs, locations.dataDir);
  delete splash;
  if (!opened) return 1;
  QTimer::singleShot(100, &frame, [&frame, &dialogs] {
    if (!ResourceCheck(dialogs)) frame.EndProgram();
  });
  return app.exec();
}
