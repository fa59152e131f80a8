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
#include <QWheelEvent>

#include "app/dialogs.h"
#include "app/startup.h"
#include "app/ui/screen_fit.h"
#include "store/tdm.h"

namespace orbik {
namespace {

struct MenuItem {
  const char* name;     // null for a separator
  const char* caption;
  std::vector<MenuItem> submenu = {};
};

struct Menu {
  const char* caption;
  std::vector<MenuItem> items;
};

const std::vector<Menu>& MenuTree() {
  static const std::vector<Menu> tree = {
      {"Test - Rozwiązywanie",
       {{"M1_1", "Jednokrotnego wyboru"},
        {"M1_2", "Wielokrotnego wyboru"},
        {"M1_3", "Krzyżówka"},
        {"M1_4", "Mini krzyżówka"},
        {"M1_5", "Milionerzy"},
        {"M1_6", "Gra"},
        {nullptr, nullptr},
        {"M1_10", "Zakończ"}}},
      {"Test - zarządzanie",
       {{"M2_1", "Nowy test"},
        {"M2_2", "Edytuj test"},
        {"M2_3", "Usuń test"},
        {"M2_4", "Konwertuj test"},
        {"M2_5", "Reguły"},
        {nullptr, nullptr},
        {"M2_10", "Organizuj"},
        {"M2_11", "Użytkownicy"},
        {nullptr, nullptr},
        {"M2_20", "Importuj test"},
        {"M2_21", "Eksportuj test"},
        {nullptr, nullptr},
        {"M2_40", "Działy"},
        {"M2_41", "Autorzy"},
        {"M2_42", "Kryteria ocen"},
        {nullptr, nullptr},
        {"M2_30", "Administrator"},
        {"M2_31", "Archiwum"}}},
      {"Wydruki",
       {{"M3_1", "Test jednokrotnego wyboru"},
        {"M3_2", "Test wielokrotnego wyboru"},
        {"M3_3", "Krzyżówka"},
        {"M3_4", "Mini krzyżówka"}}},
      {"Wyniki",
       {{"M4_1", "Wyniki testu"},
        {"M4_2", "Wyniki klasy"},
        {"M4_3", "Wyniki ucznia"},
        {"M4_4", "Wyniki szczegółowe"},
        {nullptr, nullptr},
        {"M4_10", "Importuj wyniki"},
        {"M4_11", "Eksportuj wyniki"},
        {nullptr, nullptr},
        {"M4_20", "Wprowadzanie ręczne"}}},
      {"Pomoc",
       {{"M5_1", "O programie"},
        {"M5_2",
         "Filmy instruktażowe",
         {{"M5_21", "Tworzenie testu jednokrotnego wyboru"},
          {"M5_22", "Tworzenie testu typu \"Krzyżówka\""},
          {"M5_23", "Tworzenie testu typu \"Gra\""},
          {"M5_24", "Definiowanie kryterium oceny"},
          {"M5_25", "Rozwiązywanie testu wielokrotnego wyboru"},
          {"M5_26", "Rozwiązywanie testu typu \"Krzyżówka\""},
          {"M5_27", "Rozwiązywanie testu typu \"Gra\""}}},
        {"Konfiguracja1", "Konfiguracja"},
        {"M5_5", "Pomoc"}}},
  };
  return tree;
}

}  // namespace

const QStringList& To_main::FrameCommands() {
  // "Konfiguracja" is among them: moving the store under an open attempt
  // would lose the attempt's results.
  static const QStringList list = {
      QStringLiteral("M1_1"),  QStringLiteral("M1_2"),  QStringLiteral("M1_3"),  QStringLiteral("M1_4"),
      QStringLiteral("M1_5"),  QStringLiteral("M1_6"),  QStringLiteral("M2_1"),  QStringLiteral("M2_2"),
      QStringLiteral("M2_3"),  QStringLiteral("M2_4"),  QStringLiteral("M2_5"),  QStringLiteral("M2_10"),
      QStringLiteral("M2_11"), QStringLiteral("M2_20"), QStringLiteral("M2_21"), QStringLiteral("M2_30"),
      QStringLiteral("M2_31"), QStringLiteral("M2_40"), QStringLiteral("M2_41"), QStringLiteral("M2_42"),
      QStringLiteral("M3_1"),  QStringLiteral("M3_2"),  QStringLiteral("M3_3"),  QStringLiteral("M3_4"),
      QStringLiteral("M4_1"),  QStringLiteral("M4_2"),  QStringLiteral("M4_3"),  QStringLiteral("M4_4"),
      QStringLiteral("M4_10"), QStringLiteral("M4_11"), QStringLiteral("M4_20"), QStringLiteral("Konfiguracja1")};
  return list;
}

To_main::To_main(Tdm& tdm, Dialogs& dialogs, TO_Variabs& variabs, QWidget* parent)
    : QMainWindow(parent), tdm_(tdm), dialogs_(dialogs), variabs_(variabs), mdi_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("To_main"));
  setCentralWidget(mdi_);
  BuildMenu();
  UpdateCaption();
  Wire(QStringLiteral("M1_10"), [this] {
    if (dialogs_.Ask(kDefaultCaption, QString(), QStringLiteral("Czy na pewno zakończyć pracę programu?"), QString(),
                     true))
      EndProgram();
  });
  qApp->installEventFilter(this);
}

// The wheel rule watches the whole application only while the frame lives.
// Solving windows still open go with the frame's children, after its own
// members: they must no longer call back into it.
To_main::~To_main() {
  qApp->removeEventFilter(this);
  // Closed ones not yet deleted are not in the area's list, so take every child.
  for (QMdiSubWindow* sub : mdi_->findChildren<QMdiSubWindow*>()) disconnect(sub, nullptr, this, nullptr);
}

void To_main::BuildMenu() {
  const std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* menu,
                                                                             const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      if (!item.name) {
        menu->addSeparator();
        continue;
      }
      const QString name = QString::fromUtf8(item.name);
      if (!item.submenu.empty()) {
        QMenu* sub = menu->addMenu(QString::fromUtf8(item.caption));
        sub->setObjectName(name);
        sub->menuAction()->setObjectName(name);
        commands_.insert(name, sub->menuAction());
        fill(sub, item.submenu);
        continue;
      }
      QAction* a = menu->addAction(QString::fromUtf8(item.caption));
      a->setObjectName(name);
      a->setEnabled(false);
      connect(a, &QAction::triggered, this, [this, name] {
        if (const auto it = wired_.constFind(name); it != wired_.constEnd()) (*it)();
      });
      commands_.insert(name, a);
    }
  };
  for (const Menu& m : MenuTree()) fill(menuBar()->addMenu(QString::fromUtf8(m.caption)), m.items);
}

QAction* To_main::Command(const QString& name) const { return commands_.value(name); }

void To_main::Wire(const QString& name, std::function<void()> run) {
  wired_.insert(name, std::move(run));
  RefreshEnabled();
}

void To_main::RefreshEnabled() {
  for (auto it = commands_.begin(); it != commands_.end(); ++it) {
    if (it.value()->menu()) continue;
    const bool frame = FrameCommands().contains(it.key());
    it.value()->setEnabled(wired_.contains(it.key()) && (!frame || solving_ == 0));
  }
}

void To_main::SetFrameCommandsEnabled(bool enabled) {
  solving_ = enabled ? 0 : 1;
  RefreshEnabled();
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
  setWindowTitle(tdm_.AdminMode ? QStringLiteral("ORBIK - UPRAWNIENIA ADMINISTRATORSKIE") : QStringLiteral("ORBIK"));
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
