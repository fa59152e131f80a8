#include "app/ui/to_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>

#include "app/startup.h"
#include "app/ui/command_table.h"
#include "base/dialogs.h"
#include "base/store_result.h"
#include "store/tdm.h"
#include "widgets/ui/screen_fit.h"

namespace orbik {

To_main::To_main(Tdm& tdm, Dialogs& dialogs, TO_Variabs& variabs, QWidget* parent)
    : QMainWindow(parent), tdm_(tdm), dialogs_(dialogs), variabs_(variabs), mdi_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("To_main"));
  setCentralWidget(mdi_);
  mdi_->setObjectName(QStringLiteral("mdi"));
  BuildMenu();
  UpdateCaption();
  Wire(Command::Exit, [this] {
    if (dialogs_.Ask(kDefaultCaption, QString(), QStringLiteral("Czy na pewno zakończyć pracę programu?"), QString(),
                     true))
      EndProgram();
  });
  qApp->installEventFilter(this);
  // A read that outwaits another program's lock gives what it got; the lock
  // is told once for the action that met it, however many reads it stopped.
  tdm_.onLocked = [this] {
    if (lockTold_) return;
    lockTold_ = true;
    ReportStoreFailure(dialogs_, StoreResult::Locked());
    QTimer::singleShot(0, this, [this] { lockTold_ = false; });
  };
}

// The wheel rule watches the whole application only while the frame lives.
// Solving windows still open go with the frame's children, after its own
// members: they must no longer call back into it.
To_main::~To_main() {
  qApp->removeEventFilter(this);
  tdm_.onLocked = nullptr;
  // Closed ones not yet deleted are not in the area's list, so take every child.
  for (QMdiSubWindow* sub : mdi_->findChildren<QMdiSubWindow*>()) disconnect(sub, nullptr, this, nullptr);
}

void To_main::BuildMenu() {
  std::map<Menu, QMenu*> menus;
  for (Menu m : {Menu::Solving, Menu::Management, Menu::Printing, Menu::Results, Menu::Help})
    menus[m] = menuBar()->addMenu(QString::fromUtf8(MenuCaption(m)));
  const Submenu* openSubmenu = nullptr;
  QMenu* sub = nullptr;
  for (const CommandEntry& e : CommandTable()) {
    QMenu* menu = menus.at(e.menu);
    if (e.separatorBefore) menu->addSeparator();
    if (e.submenu && e.submenu != openSubmenu) {
      const QString name = QString::fromUtf8(e.submenu->name);
      sub = menu->addMenu(QString::fromUtf8(e.submenu->caption));
      sub->setObjectName(name);
      sub->menuAction()->setObjectName(name);
    }
    openSubmenu = e.submenu;
    QAction* a = (e.submenu ? sub : menu)->addAction(QString::fromUtf8(e.caption));
    a->setObjectName(QString::fromUtf8(e.name));
    a->setEnabled(false);
    const Command command = e.command;
    connect(a, &QAction::triggered, this, [this, command] {
      if (const auto it = wired_.find(command); it != wired_.end()) {
        const std::function<void()> run = it->second;  // the work may wire again
        run();
      }
    });
    actions_[command] = a;
  }
}

void To_main::Wire(Command command, std::function<void()> run) {
  wired_[command] = std::move(run);
  RefreshEnabled();
}

void To_main::RefreshEnabled() {
  for (const CommandEntry& e : CommandTable())
    actions_.at(e.command)->setEnabled(wired_.contains(e.command) && (!e.disabledByTest || solving_ == 0));
}

QMdiSubWindow* To_main::OpenSolvingWindow(QWidget* window) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  ++solving_;
  RefreshEnabled();
  connect(sub, &QObject::destroyed, this, [this] {
    if (solving_ > 0) --solving_;
    RefreshEnabled();
  });
  window->show();
  return sub;
}

void To_main::PlaceOnScreen() {
  const QScreen* screen = this->screen();
  resize(MainWindowSize(screen ? screen->size() : QSize(1024, 768)));
  CentreOnScreen(this);
}

void To_main::UpdateCaption() {
  setWindowTitle(session_.AdminMode ? QStringLiteral("ORBIK - UPRAWNIENIA ADMINISTRATORSKIE")
                                    : QStringLiteral("ORBIK"));
}

void To_main::EndProgram() {
  ending_ = true;
  close();
  qApp->quit();
}

void To_main::closeEvent(QCloseEvent* event) {
  if (!ending_ && !updateFlag &&
      !dialogs_.Ask(kDefaultCaption, QString(), QStringLiteral("Czy na pewno opuścić program ?"), QString(), true)) {
    event->ignore();
    return;
  }
  ending_ = true;
  event->accept();
}

// A wheel turn over a data grid moves it one row a notch, as the arrow keys do.
bool To_main::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QMainWindow::eventFilter(watched, event);
  QWidget* w = qobject_cast<QWidget*>(watched);
  auto* grid = w ? qobject_cast<QTableView*>(w->parentWidget()) : nullptr;
  if (!grid || grid->viewport() != w) return QMainWindow::eventFilter(watched, event);
  const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
  if (dy == 0) return true;
  QKeyEvent key(QEvent::KeyPress, dy > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(grid, &key);
  return true;
}

}  // namespace orbik
