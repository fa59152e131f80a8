#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QWheelEvent>

#include "app/ui/command_table.h"
#include "app/ui/commands.h"
#include "app/ui/to_konfiguracja.h"
#include "app/ui/to_main.h"
#include "base/locations.h"
#include "base/settings.h"
#include "base/variabs.h"
#include "store/tdm.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/screen_fit.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class MainWindow : public ProgramFolderFixture {
 protected:
  // The order matters: the template store is put into the data folder before OpenStore looks for
  // it there, and the commands are wired once the store is open. A fatal failure here makes
  // GoogleTest skip the test body.
  void SetUp() override {
    ProgramFolderFixture::SetUp();
    Tdm::InstallTemplate(data());
    tdm.DataDir = data();
    ASSERT_TRUE(tdm.OpenStore());
    WireCommands(frame);
  }
  // The name must belong to an existing entry, since the result is used without a null check.
  bool Enabled(const char* name) const { return MenuEntry(frame, QString::fromLatin1(name))->isEnabled(); }
  // frame is built from the three members above it, so it stays last: it is then created after
  // them and destroyed before them.
  RecordingDialogs dialogs;
  Tdm tdm{dialogs};
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

// sendEvent delivers at once and does not take ownership, so both events can live on the stack and
// their effects are visible when Key returns. A line edit inserts the text, not the key code,
// which is why the text is passed separately.
void Key(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Replaces a field's text by typing, as the keyboard would.
void Retype(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  Key(field, Qt::Key_Delete);
  // Typing letter by letter goes through the field's own input handling, which setText would
  // partly pass by.
  for (QChar c : text) Key(field, Qt::Key_unknown, QString(c));
}

// Lists one level only: a submenu appears as its caption, without its entries.
QStringList Captions(const QMenu* menu) {
  QStringList out;
  for (const QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

}  // namespace

TEST_F(MainWindow, MenuTreeHasTheCaptionsAndCommandNames) {
  QStringList menus;
  for (const QAction* a : frame.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"Test - Rozwiązywanie", "Test - zarządzanie", "Wydruki", "Wyniki", "Pomoc"}));
  // Three of the five menus are compared whole, so the order of the entries and the places of the
  // separators count as well as the captions.
  const QList<QAction*> top = frame.menuBar()->actions();
  EXPECT_EQ(Captions(top[0]->menu()), (QStringList{"Jednokrotnego wyboru", "Wielokrotnego wyboru", "Krzyżówka",
                                                   "Mini krzyżówka", "Milionerzy", "Gra", "-", "Zakończ"}));
  EXPECT_EQ(Captions(top[1]->menu()),
            (QStringList{"Nowy test", "Edytuj test", "Usuń test", "Konwertuj test", "Reguły", "-", "Organizuj",
                         "Użytkownicy", "-", "Importuj test", "Eksportuj test", "-", "Działy", "Autorzy",
                         "Kryteria ocen", "-", "Administrator", "Archiwum"}));
  EXPECT_EQ(Captions(top[4]->menu()), (QStringList{"O programie", "Filmy instruktażowe", "Konfiguracja", "Pomoc"}));
  // This entry lies in a submenu, so Captions did not list it under "Pomoc" and it is looked up by
  // name.
  EXPECT_EQ(MenuEntry(frame, QStringLiteral("M5_22"))->text(), QStringLiteral("Tworzenie testu typu \"Krzyżówka\""));
  EXPECT_EQ(MenuEntry(frame, QStringLiteral("M4_20"))->text(), QStringLiteral("Wprowadzanie ręczne"));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("ORBIK"));
}

TEST_F(MainWindow, EveryCommandHasOneRowOfTheTableAndOneMenuEntry) {
  const std::vector<CommandEntry>& table = CommandTable();
  // Holds only while Help is the last Command and the values run from 0 without gaps. A command
  // added after Help would break the count.
  ASSERT_EQ(table.size(), static_cast<std::size_t>(Command::Help) + 1);
  QStringList names, disabledByTest;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CommandEntry& e = table[i];
    EXPECT_EQ(static_cast<std::size_t>(e.command), i) << e.name;  // EntryOf reads the table by position
    const QString name = QString::fromLatin1(e.name);
    EXPECT_FALSE(names.contains(name)) << e.name;
    names << name;
    const QAction* a = MenuEntry(frame, name);
    // Fatal, because the entry is dereferenced on the next line.
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
    // Names are collected in table order, which is also Command order, so moving a command changes
    // the list below even if its flag stays the same. That is why M2_40 to M2_42 stand before
    // M2_30.
    if (e.disabledByTest) disabledByTest << name;
  }
  // A running test disables the test, printing and results commands and "Konfiguracja".
  EXPECT_EQ(disabledByTest, (QStringList{"M1_1",  "M1_2",  "M1_3",  "M1_4",  "M1_5",  "M1_6",  "M2_1",  "M2_2",
                                         "M2_3",  "M2_4",  "M2_5",  "M2_10", "M2_11", "M2_20", "M2_21", "M2_40",
                                         "M2_41", "M2_42", "M2_30", "M2_31", "M3_1",  "M3_2",  "M3_3",  "M3_4",
                                         "M4_1",  "M4_2",  "M4_3",  "M4_4",  "M4_10", "M4_11", "M4_20",
                                         "Konfiguracja1"}));
  const QMenu* films = frame.findChild<QMenu*>(QStringLiteral("M5_2"));
  ASSERT_NE(films, nullptr);
  EXPECT_EQ(films->actions().size(), 7);
  EXPECT_EQ(films->actions().first()->objectName(), QStringLiteral("M5_21"));
}

// The fixture's WireCommands gives the first three a handler, and they are enabled; "M5_21" is
// not. Wiring a handler by hand enables its command and makes its menu entry run it, here exactly
// once.
TEST_F(MainWindow, CommandsWithoutTheirWindowsStayDisabled) {
  EXPECT_TRUE(Enabled("M1_10"));
  EXPECT_TRUE(Enabled("Konfiguracja1"));
  EXPECT_TRUE(Enabled("M5_1"));
  EXPECT_FALSE(Enabled("M5_21"));
  int runs = 0;
  frame.Wire(Command::TestResults, [&] { ++runs; });
  EXPECT_TRUE(Enabled("M4_1"));
  MenuEntry(frame, QStringLiteral("M4_1"))->trigger();
  EXPECT_EQ(runs, 1);
}

TEST_F(MainWindow, ASolvingWindowDisablesTheFrameCommandsUntilItCloses) {
  // Empty handlers are enough to enable these commands. Otherwise they could be disabled from the
  // start, and neither the switching off nor the return would show.
  for (Command c : {Command::SolveSingle, Command::Users, Command::PrintSingle, Command::TestResults,
                    Command::ManualEntry})
    frame.Wire(c, [] {});
  frame.show();
  QMdiSubWindow* sub = frame.OpenSolvingWindow(new QWidget);
  for (const char* c : {"M1_1", "M2_11", "M3_1", "M4_1", "M4_20", "Konfiguracja1"}) EXPECT_FALSE(Enabled(c)) << c;
  EXPECT_TRUE(Enabled("M1_10"));
  EXPECT_TRUE(Enabled("M5_1"));
  sub->close();
  // Closing may only schedule the window's deletion. Qt does not carry out deferred deletions in a
  // plain processEvents call outside a running event loop, so the next line flushes them by hand.
  // sub must not be used after that.
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const char* c : {"M1_1", "M2_11", "M3_1", "M4_1", "M4_20", "Konfiguracja1"}) EXPECT_TRUE(Enabled(c)) << c;
}

TEST_F(MainWindow, TakesTheSizeRuleWithinTheScreenTitleBarIncluded) {
  // The test screen is 1024 × 600: the rule gives 800 × 600 inside the frame,
  // more than the screen holds with a title bar.
  frame.PlaceOnScreen();
  frame.show();
  const QRect area = frame.screen()->availableGeometry();
  // geometry() leaves out the title bar and borders, so they are added back before the comparison
  // with the screen.
  const QRect outer = frame.geometry().marginsAdded(FrameAllowance(&frame));
  EXPECT_TRUE(area.contains(outer));
  EXPECT_EQ(frame.width(), 800);
  EXPECT_EQ(outer.top(), area.top()) << "as tall as the screen allows";
  EXPECT_EQ(outer.bottom(), area.bottom());
  // QRect::center rounds to whole pixels: an area 1024 wide starting at 0 centres on 511. One
  // pixel of tolerance absorbs that.
  EXPECT_NEAR(outer.center().x(), area.center().x(), 1) << "centred";
}

// Changing the flag does not touch the title by itself here; UpdateCaption is called after each
// change to rebuild it.
TEST_F(MainWindow, CaptionFollowsAdministratorMode) {
  frame.session().AdminMode = true;
  frame.UpdateCaption();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("ORBIK - UPRAWNIENIA ADMINISTRATORSKIE"));
  frame.session().AdminMode = false;
  frame.UpdateCaption();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("ORBIK"));
}

TEST_F(MainWindow, ClosingAsksAndAnuljKeepsTheWindowOpen) {
  frame.show();
  // false stands for the cancel button, so the close request has to be refused and the window
  // stays.
  dialogs.answer = false;
  frame.close();
  EXPECT_TRUE(frame.isVisible());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Czy na pewno opuścić program ?|"));
  EXPECT_TRUE(dialogs.messages.back().withCancel);

  MenuEntry(frame, QStringLiteral("M1_10"))->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Czy na pewno zakończyć pracę programu?|"));
  EXPECT_TRUE(frame.isVisible());

  // Two questions have been asked so far, one by close() and one by the refused "Zakończ".
  // Accepting adds a third; a fourth would mean that closing the window asked again.
  dialogs.answer = true;
  MenuEntry(frame, QStringLiteral("M1_10"))->trigger();
  EXPECT_FALSE(frame.isVisible());
  EXPECT_EQ(dialogs.messages.size(), 3u);  // "Zakończ" asks its own question only
}

TEST_F(MainWindow, WheelOverAGridMovesOneRowANotch) {
  auto* grid = new QTableWidget(10, 2);
  frame.OpenSolvingWindow(grid);
  frame.show();
  grid->setCurrentCell(3, 0);
  const QPointF at(5, 5);
  // An angle of 120 is one notch, and a negative one turns the wheel towards the user. The current
  // row moves, not just the view: from 3 to 4 here, then two notches away bring it to 2.
  QWheelEvent towards(at, grid->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &towards);
  EXPECT_EQ(grid->currentRow(), 4);
  QWheelEvent away(at, grid->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &away);
  QApplication::sendEvent(grid->viewport(), &away);
  EXPECT_EQ(grid->currentRow(), 2);
}

TEST_F(MainWindow, ConfigurationTakesOnlyFullFoldersThatFitAndChosenOnesWhole) {
  TO_Konfiguracja dialog(dialogs, data(), settings(), &frame);
  // Answers for the two clicks on the browse button, in order: a folder over the limit, then one
  // that fits. takeFirst needs an entry for each click, so a third click would need a third
  // folder.
  QStringList chosen{root() + QString(60, u'x'), root() + QStringLiteral("ns")};
  dialog.setDirectoryChooser([&chosen](QWidget*, const QString&) { return chosen.takeFirst(); });
  dialog.show();
  auto* dataField = dialog.findChild<QLineEdit*>(QStringLiteral("data"));
  auto* settingsField = dialog.findChild<QLineEdit*>(QStringLiteral("settings"));
  ASSERT_TRUE(dataField && settingsField);

  // A relative folder would depend on where the program was started.
  Retype(dataField, QStringLiteral("dane"));
  Key(dataField, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Podaj pełną ścieżkę folderu, od znaku „/”.|"));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("KONFIGURACJA"));

  // A chosen folder too long for the field is refused whole, never cut into another.
  auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("settingsBrowse"));
  browse->click();
  // The field still holds the folder the dialog was opened with.
  EXPECT_EQ(settingsField->text(), settings());
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Ścieżka jest za długa: najwyżej 58 znaków.|"));
  browse->click();
  EXPECT_EQ(settingsField->text(), root() + QStringLiteral("ns/"));

  // Typed without a final separator, which DataDir adds. The fixture's root must be short enough
  // for the whole path to stay within 58 characters.
  Retype(dataField, root() + QStringLiteral("nd"));
  Key(dataField, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.DataDir(), root() + QStringLiteral("nd/"));
  // Only the two refusals spoke; accepting the folders shows no message.
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(MainWindow, AConfigurationMoveThatCannotBeRecordedLeavesTheOldStoreCurrent) {
  if (!IsAdministrator()) GTEST_SKIP() << "only an administrator moves the configuration";
  // A program folder where config.ini cannot be written (a folder in its place).
  ASSERT_TRUE(QDir().mkpath(program() + QStringLiteral("config.ini")));
  // A row to recognise the old store by: if the program had switched to another one, the lists at
  // the end would not show it.
  ASSERT_NE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).value, 0);
  // Has to be set up before the command is triggered, because the modal dialog holds up that call
  // until it closes. The Return sent to the data field is what accepts the dialog.
  test::WhenModal<TO_Konfiguracja>([this](TO_Konfiguracja* d) {
    Retype(Find<QLineEdit>(d, QStringLiteral("settings")), root() + QStringLiteral("ns/"));
    Retype(Find<QLineEdit>(d, QStringLiteral("data")), root() + QStringLiteral("nd/"));
    Key(Find<QLineEdit>(d, QStringLiteral("data")), Qt::Key_Return);
  });
  MenuEntry(frame, QStringLiteral("Konfiguracja1"))->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Błąd zapisu pliku.|"));
  EXPECT_EQ(tdm.DataDir, data());
  EXPECT_EQ(SettingsDir(), settings());
  ASSERT_EQ(tdm.dictionaries().ListSections().size(), 1);  // the old store, open
  EXPECT_EQ(tdm.dictionaries().ListSections().first().Nazwa, QStringLiteral("Historia"));
}
