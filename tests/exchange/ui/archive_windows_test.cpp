// "KOPIE ZAPASOWE", "KOPIA" and "LOKALIZACJA", from the menu and from the
// repair window, driven offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "app/ui/to_rep.h"
#include "base/locations.h"
#include "base/variabs.h"
#include "exchange/archive_copies.h"
#include "exchange/ui/to_kopiaadd.h"
#include "exchange/ui/to_kopialokalizacja.h"
#include "exchange/ui/to_kopie.h"
#include "support/core/store_fixture.h"
#include "text/polish_format.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/text_grid.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Works on a store holding one test with a question and the user "ala". The tests take a Users()
// snapshot when a copy is made, change the users afterwards, and compare again to see whether a
// window replaced the store's data.
class ArchiveWindows : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    WireCommands(frame);
    location = root() + QStringLiteral("kopie");
    ASSERT_TRUE(QDir().mkpath(location));
    AddQuestion(AddTest(QStringLiteral("Ułamki")), 1);
    AddUser(QStringLiteral("ala"));
  }
  // Joins the id and the nick, so a restore has to bring back the same ids and not just the same
  // names: a user "ala" with id 7 gives "7:ala".
  QStringList Users() {
    QStringList nicks;
    for (const UserRow& u : tdm.users().ListUsers()) nicks << QString::number(u.ID_User) + u':' + u.Nick;
    return nicks;
  }
  // Cell() counts data rows from 1, while currentRow() counts them from 0: the first copy is
  // Cell(1, …) and currentRow() 0. Mixing the two reads the wrong copy.
  static QStringList Row(TextGrid* grid, int row) {
    return {grid->Cell(row, 0), grid->Cell(row, 1), grid->Cell(row, 2)};
  }
  // Holds the five flags in the order new, delete, open, import, close. The defaulted comparison
  // lets one EXPECT_EQ check the whole row of buttons.
  struct Buttons {
    bool nowy, usun, otworz, importuj, zamknij;
    bool operator==(const Buttons&) const = default;
  };
  static Buttons Enabled(QDialog* w) {
    return {Find<QPushButton>(w, "new")->isEnabled(), Find<QPushButton>(w, "delete")->isEnabled(),
            Find<QPushButton>(w, "open")->isEnabled(), Find<QPushButton>(w, "import")->isEnabled(),
            Find<QPushButton>(w, "close")->isEnabled()};
  }

  QString location;
  // Must stay declared before frame: members are constructed in declaration order, and frame's
  // initializer uses this one.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

}  // namespace

TEST_F(ArchiveWindows, NewThenOpenWithThePasswordPutsTheCopyBack) {
  const QStringList atCopy = Users();
  QAction* command = MenuEntry(frame, QStringLiteral("M2_31"));
  ASSERT_TRUE(command->isEnabled());
  // Prepared before command->trigger() below, because the window opens inside that call. The
  // lambda runs while the window is open and ends by clicking "close", so that trigger() can
  // return.
  WhenModal<To_kopie>([&](To_kopie* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KOPIE ZAPASOWE"));
    auto* list = Find<TextGrid>(w, "list");
    EXPECT_EQ(list->Titles(), (QStringList{"Data", "Nazwa", "Lokalizacja"}));
    EXPECT_FALSE(list->HasData());
    EXPECT_EQ(Enabled(w), (Buttons{true, false, false, true, true}));

    WhenModal<TO_KopiaAdd>([&](TO_KopiaAdd* add) {
      EXPECT_EQ(add->windowTitle(), QStringLiteral("KOPIA"));
      auto* ok = Find<QPushButton>(add, "ok");
      EXPECT_FALSE(ok->isEnabled());
      QTest::keyClicks(Find<QLineEdit>(add, "name"), QStringLiteral("ko*pi/a?1\\"));
      EXPECT_EQ(Find<QLineEdit>(add, "name")->text(), QStringLiteral("kopia1"));
      EXPECT_FALSE(ok->isEnabled());  // no location yet
      auto* where = Find<QLineEdit>(add, "location");
      where->setFocus();
      // Here slashes are kept, since this is a path, and just "*" and "?" are dropped. The
      // remaining "x" makes the path name a folder that does not exist.
      QTest::keyClicks(where, location + QStringLiteral("x*?"));
      EXPECT_EQ(where->text(), location + u'x');
      EXPECT_FALSE(ok->isEnabled());  // no such folder
      // Removing the "x" leaves the folder that SetUp made, so name and location are now both
      // usable.
      QTest::keyClick(where, Qt::Key_Backspace);
      EXPECT_TRUE(ok->isEnabled());
      // Tab moves the focus away, and leaving the field adds the closing slash. Without the focus
      // set above there would be nothing to leave.
      QTest::keyClick(where, Qt::Key_Tab);
      EXPECT_EQ(where->text(), location + u'/');
      ok->click();
    });
    Find<QPushButton>(w, "new")->click();
    ASSERT_EQ(list->DataRows(), 1);
    EXPECT_EQ(Row(list, 1), (QStringList{FormatShortDate(QDate::currentDate()), "kopia1", location + "/kopia1"}));
    EXPECT_EQ(Enabled(w), (Buttons{true, true, true, true, true}));

    // A second copy of the same name and location is refused; the dialog
    // keeps what was typed.
    WhenModal<TO_KopiaAdd>([&](TO_KopiaAdd* add) {
      EXPECT_EQ(add->Name(), QStringLiteral("kopia1"));
      Find<QPushButton>(add, "ok")->click();
    });
    Find<QPushButton>(w, "new")->click();
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Archiwum o podanej nazwie już istnieje.|"));
    EXPECT_EQ(list->DataRows(), 1);

    // Added after the copy was made, so the store now differs from it. Without this change a
    // restore that did nothing would go unnoticed.
    AddUser(QStringLiteral("ewa"));
    ASSERT_NE(Users(), atCopy);
    // A wrong password changes nothing; the right one asks, then restores.
    dialogs.messages.clear();
    // Answers for the password prompt are queued here and used up as prompts appear. The check for
    // an empty queue after the window closes shows that the password was really asked for.
    dialogs.inputs = {QStringLiteral("zgadnij")};
    Find<QPushButton>(w, "open")->click();
    // One message means that the wrong password stopped the command before its question about
    // overwriting the data.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("ADMINISTRATOR"));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło.|"));
    EXPECT_NE(Users(), atCopy);
    dialogs.inputs = {kAdminPassword};
    Find<QPushButton>(w, "open")->click();
    EXPECT_EQ(dialogs.messages.back().caption, kArchiveCaption);
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Otwarcie archiwum spowoduje nakrycie |bieżących danych.|Czy kontynuować ?"));
    EXPECT_EQ(dialogs.progressCaption, kArchiveCaption);
    EXPECT_EQ(list->DataRows(), 1);
    Find<QPushButton>(w, "close")->click();
  });
  command->trigger();
  // "ewa" is gone again, which shows that the copy replaced the current data and was not merged
  // into it.
  EXPECT_EQ(Users(), atCopy);
  EXPECT_TRUE(dialogs.inputs.isEmpty());

  // In administrator mode "Usuń" asks only whether to.
  frame.session().AdminMode = true;
  WhenModal<To_kopie>([&](To_kopie* w) {
    Find<QPushButton>(w, "delete")->click();
    EXPECT_EQ(Find<TextGrid>(w, "list")->DataRows(), 0);
    EXPECT_EQ(Enabled(w), (Buttons{true, false, false, true, true}));
    QTest::keyClick(w, Qt::Key_Escape);
  });
  command->trigger();
  // Deleting takes the copy's folder off the disk as well as its row off the list.
  EXPECT_FALSE(QFileInfo::exists(location + QStringLiteral("/kopia1")));
  EXPECT_TRUE(dialogs.inputs.isEmpty());
}

TEST_F(ArchiveWindows, TheListShowsTheRowThatOpenAndDeleteActOn) {
  frame.session().AdminMode = true;
  // The two copies hold different users: "pierwsza" has no "ewa", "druga" has her, and "ola" is
  // added after both. Users() therefore tells which copy was opened.
  ASSERT_TRUE(NewArchive(tdm, dialogs, QStringLiteral("pierwsza"), location, {}));
  AddUser(QStringLiteral("ewa"));
  ASSERT_TRUE(NewArchive(tdm, dialogs, QStringLiteral("druga"), location, {}));
  const QStringList atSecond = Users();
  AddUser(QStringLiteral("ola"));
  WhenModal<To_kopie>([&](To_kopie* w) {
    auto* list = Find<TextGrid>(w, "list");
    ASSERT_EQ(list->DataRows(), 2);
    // The cursor is on a row from the start, so the row acted on is the one shown.
    EXPECT_EQ(list->currentRow(), 0);
    // Both copies carry today's date, so the test does not assume their order. If the first data
    // row is "druga" the index is 0, otherwise it is 1.
    const int second = list->Cell(1, 1) == QStringLiteral("druga") ? 0 : 1;
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the grid itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(second, 1)).center());
    ASSERT_EQ(list->currentRow(), second);
    Find<QPushButton>(w, "open")->click();
    EXPECT_EQ(Users(), atSecond);
    EXPECT_EQ(list->currentRow(), 0);  // the list reopened, the cursor on its first row again
    // "Usuń" names the row it would delete: the one shown.
    const QString shown = list->Cell(1, 1);
    Find<QPushButton>(w, "delete")->click();
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć archiwum |") + shown + " z dnia: " +
                                  FormatShortDate(QDate::currentDate()) + QStringLiteral(" ?|"));
    ASSERT_EQ(list->DataRows(), 1);
    EXPECT_EQ(list->currentRow(), 0);
    Find<QPushButton>(w, "close")->click();
  });
  MenuEntry(frame, QStringLiteral("M2_31"))->trigger();
}

TEST_F(ArchiveWindows, TheRepairWindowOffersOnlyRestoringAndThenTheStoreOpens) {
  ASSERT_TRUE(NewArchive(tdm, dialogs, QStringLiteral("kopia"), location, {}));
  const QStringList atCopy = Users();
  const QString incomplete = location + QStringLiteral("/pusta");
  ASSERT_TRUE(QDir().mkpath(incomplete));
  // The store is closed before its file is overwritten, so the damage is done to a file that is
  // not in use and is met at the next opening.
  tdm.CloseStore();
  WriteBytes(data() + kStoreFile, QByteArray("zniszczona\n").repeated(400));

  // Two answers are queued, for the attempted import and for the restore; the last check of the
  // test finds both used.
  dialogs.inputs = {kAdminPassword, kAdminPassword};
  const auto archive = frame.services().archiveWindow;
  ASSERT_TRUE(archive);
  // The handlers are nested in the order in which the windows open. Each one is prepared just
  // before the click that opens its window, since that click does not return until the window
  // closes.
  WhenModal<To_rep>([&](To_rep* rep) {
    WhenModal<To_kopie>([&](To_kopie* w) {
      // With a damaged store a new copy cannot be made and an old one cannot be deleted, but
      // opening, importing and closing stay possible.
      EXPECT_EQ(Enabled(w), (Buttons{false, false, true, true, true}));
      EXPECT_EQ(Find<TextGrid>(w, "list")->Cell(1, 1), QStringLiteral("kopia"));
      // "Importuj" of a folder without a store touches nothing.
      WhenModal<TO_KopiaLokalizacja>([&](TO_KopiaLokalizacja* folder) {
        auto* tree = Find<QTreeView>(folder, "tree");
        tree->setCurrentIndex(static_cast<QFileSystemModel*>(tree->model())->index(incomplete));
        EXPECT_EQ(Find<QLabel>(folder, "chosen")->text(), incomplete + u'/');
        Find<QPushButton>(folder, "ok")->click();
      });
      Find<QPushButton>(w, "import")->click();
      EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wskazane archiwum jest niekompletne.|"));
      // The incomplete folder is refused before the file kBeforeRestoreFile is made, so a failed
      // import leaves the data folder as it was.
      EXPECT_FALSE(QFileInfo::exists(data() + kBeforeRestoreFile));
      Find<QPushButton>(w, "open")->click();
      Find<QPushButton>(w, "close")->click();
    });
    Find<QPushButton>(rep, "archive")->click();
  });
  EXPECT_TRUE(To_rep::Run(nullptr, [&] { archive(true, nullptr); }));
  // Opening succeeds just because the restore put a whole store in place of the damaged text.
  ASSERT_TRUE(tdm.OpenStore());
  EXPECT_EQ(Users(), atCopy);
  EXPECT_TRUE(dialogs.inputs.isEmpty());
}

TEST_F(ArchiveWindows, TheFolderWindowStartsInTheArchiveFolderItMakes) {
  const QString folder = ArchiveFolder();
  // Checked first, so that finding the folder after the constructor proves that the constructor
  // made it.
  ASSERT_FALSE(QFileInfo::exists(folder));
  TO_KopiaLokalizacja window(kCopyLocationLength);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("LOKALIZACJA"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(window.Chosen(), folder);
  EXPECT_EQ(Find<QLabel>(window, "chosen")->text(), folder);
  // The length of the folder depends on the machine running the test, so the expected state is
  // computed. A path of exactly kCopyLocationLength characters is still accepted, and one
  // character more disables OK.
  EXPECT_EQ(Find<QPushButton>(window, "ok")->isEnabled(), folder.size() <= kCopyLocationLength);

  // Shown, the tree brings the folder into view once it has read the folders on the way.
  ASSERT_TRUE(ShowActive(&window));
  auto* tree = Find<QTreeView>(window, "tree");
  const auto inView = [tree] {
    return tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()).center());
  };
  // QFileSystemModel reads folders in the background, so the position settles while events are
  // processed. Polling every 50 ms ends as soon as the folder is in view and gives up after 100
  // waits, or 5 seconds.
  for (int waited = 0; waited < 5000 && !inView(); waited += 50) QTest::qWait(50);
  EXPECT_TRUE(inView()) << folder.toStdString();
}
