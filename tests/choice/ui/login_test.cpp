// The login window in solving and teacher mode.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/ui/to_newuser.h"
#include "admin/ui/wire_admin.h"
#include "app/ui/to_main.h"
#include "base/settings.h"
#include "base/variabs.h"
#include "choice/ui/to_log.h"
#include "choice/ui/typing_pause.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/modal.h"

namespace orbik::test {
namespace {

// The fixture gives every test three users: ola with an empty password, ala with a1, and pani, who
// has the teacher class and p1. Tests build a To_log on the shared frame and then look at two
// separate places: the session's CurrentNick, which changes when a login is accepted, and the
// stored user setting, which ChooseNick writes at once.
class LoginTest : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    // The interval of 5 is well below the Wait(30) used after typing, so the password check has
    // run by then, while an expectation placed straight after Type still sees the state before the
    // check. Raising it towards 30 would make those tests unreliable.
    TypingPause::SetInterval(5);
    AddUserWithPassword(QStringLiteral("ola"), QString(), QStringLiteral("2b"), QStringLiteral("Nowak"), QString());
    AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"));
    AddUserWithPassword(QStringLiteral("pani"), QStringLiteral("p1"), kTeacherClass);
    WireAdminCommands(frame);  // the new-user window behind "+"
    // None of the added users has this nick, so a test that still finds it in the session knows
    // that the window left the current user alone.
    frame.session().CurrentNick = QStringLiteral("poprzedni");
  }
  // Must stay above frame, which is constructed from it: members are initialised in the order of
  // declaration and destroyed in reverse.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
  // Reads the remembered nick back from the settings, with an empty string when none has been
  // written.
  static QString User() { return ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), QString()); }
};

// Preselecting a nick from the settings is not the same as choosing it. The window shows ola's
// data but keeps OK disabled and the session unchanged until ChooseNick is called, and only the
// click on OK moves her into the session.
TEST_F(LoginTest, ARememberedNickStillNeedsAPickOrItsPassword) {
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), "ola");
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ORBIK"));
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->count(), 3);
  // The fixture adds ola before ala, so ala in first place shows that the list does not follow the
  // order of adding. The count of 3 includes the teacher, who is listed in solving mode too.
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->itemText(0), QStringLiteral("ala"));
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->currentText(), QStringLiteral("ola"));
  EXPECT_EQ(Find<QLabel>(w, "surname")->text(), QStringLiteral("Nowak"));
  EXPECT_FALSE(Find<QLabel>(w, "firstNameCaption")->isVisible());  // her first name is empty
  EXPECT_TRUE(Find<QLabel>(w, "klasaCaption")->isVisible());
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());  // even without a password
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("poprzedni"));

  w.ChooseNick(QStringLiteral("ola"));  // picking her in the list lets her in
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
  Find<QPushButton>(w, "ok")->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("ola"));
}

// Follows one nick through a wrong password, the right one, a change of nick, a cancel and a
// second window. Each step checks OK or the session, because a correct password alone must not
// change the current user.
TEST_F(LoginTest, TheNickBecomesTheCurrentUserOnlyWithTheRightPasswordOnOk) {
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->currentIndex(), -1);  // nothing remembered yet
  EXPECT_FALSE(Find<QLineEdit>(w, "password")->isEnabled());
  w.ChooseNick(QStringLiteral("ala"));
  // Choosing the nick already stores it as the remembered one, before any password is typed. The
  // second window below relies on this, since the first one ends in a cancel.
  EXPECT_EQ(User(), QStringLiteral("ala"));
  EXPECT_TRUE(Find<QLineEdit>(w, "password")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(w, "password")->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  Type(Find<QLineEdit>(w, "password"), QStringLiteral("zle"));
  Wait(30);
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  // Without emptying the field first, the right password would be typed next to the wrong text and
  // the check would fail for the wrong reason.
  Find<QLineEdit>(w, "password")->clear();
  Type(Find<QLineEdit>(w, "password"), QStringLiteral("a1"));
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());  // the check waits for a pause
  Wait(30);
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());

  w.ChooseNick(QStringLiteral("ola"));  // another nick empties the password
  EXPECT_TRUE(Find<QLineEdit>(w, "password")->text().isEmpty());
  w.ChooseNick(QStringLiteral("ala"));
  Type(Find<QLineEdit>(w, "password"), QStringLiteral("a1"));
  w.reject();  // a cancel changes no current user
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("poprzedni"));

  To_log again(frame, To_log::Mode::Solving);
  again.show();
  EXPECT_EQ(Find<QComboBox>(again, "nicks")->currentText(), QStringLiteral("ala"));
  Type(Find<QLineEdit>(again, "password"), QStringLiteral("a1"));
  // There is no Wait between typing and this signal, so the login can succeed only if Enter runs
  // the check itself instead of waiting for the typing pause.
  emit Find<QLineEdit>(again, "password")->returnPressed();  // Enter checks at once
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("ala"));
}

// The session and the settings part ways here: after OK the session holds Anonim, while the
// setting still holds ala, so the next window can offer her again.
TEST_F(LoginTest, AnAnonymousLoginMakesAnonimTheCurrentUserAndKeepsTheRememberedNick) {
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), "ala");
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  Find<QCheckBox>(w, "anonymous")->click();
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->currentIndex(), -1);
  EXPECT_EQ(Find<QLabel>(w, "surname")->text(), QStringLiteral("Anonim"));
  EXPECT_FALSE(Find<QLabel>(w, "firstNameCaption")->isVisible());
  EXPECT_FALSE(Find<QLabel>(w, "klasaCaption")->isVisible());
  EXPECT_FALSE(Find<QLineEdit>(w, "password")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
  Find<QCheckBox>(w, "anonymous")->click();  // unticked: back on the remembered nick
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->currentText(), QStringLiteral("ala"));
  // Ticking the box had enabled OK without a password. Unticking must take that back, because ala
  // has a password and nothing has been typed.
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  Find<QCheckBox>(w, "anonymous")->click();
  Find<QPushButton>(w, "ok")->click();
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("Anonim"));
  EXPECT_EQ(User(), QStringLiteral("ala"));
}

// Checks the keyboard focus and the layout together. Distances between lines are measured with all
// fields shown and compared again after the anonymous box hides the first name and class.
TEST_F(LoginTest, TypingGoesToThePasswordOfTheRememberedNickAndAnonymousLeavesNoGaps) {
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), "ala");
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  // Needs to be an ASSERT: QApplication::focusWidget() is null while no widget of the program has
  // the focus, and the key events below are sent to whatever it returns.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The lines one under another, as they stand with every field shown.
  const int line = Find<QLabel>(w, "firstName")->y() - Find<QLabel>(w, "surname")->y();
  // The gap from the class line to the password. When the lines between are hidden, the same gap
  // must appear between the surname and the password.
  const int toPassword = Find<QLineEdit>(w, "password")->y() - Find<QLabel>(w, "klasa")->y();
  EXPECT_EQ(Find<QLabel>(w, "klasa")->y() - Find<QLabel>(w, "firstName")->y(), line);

  // The keys go to the focused widget and not to the password field by name, so the text arrives
  // there only if the window itself put the focus on it.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a1"));
  EXPECT_EQ(Find<QLineEdit>(w, "password")->text(), QStringLiteral("a1"));
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->currentText(), QStringLiteral("ala"));
  Wait(30);
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());

  // Anonymous: the password follows the surname line with nothing between.
  QTest::mouseClick(Find<QCheckBox>(w, "anonymous"), Qt::LeftButton);
  // Qt recalculates a layout through posted events, so the event loop has to run before positions
  // are read.
  Wait(10);
  EXPECT_FALSE(Find<QLabel>(w, "klasa")->isVisible());
  EXPECT_EQ(Find<QLineEdit>(w, "password")->y() - Find<QLabel>(w, "surname")->y(), toPassword);
  QTest::mouseClick(Find<QCheckBox>(w, "anonymous"), Qt::LeftButton);
  Wait(10);
  EXPECT_EQ(Find<QLineEdit>(w, "password")->y() - Find<QLabel>(w, "klasa")->y(), toPassword);
  // Surname to first name is one line and first name to class another, hence twice the distance
  // measured at the start.
  EXPECT_EQ(Find<QLabel>(w, "klasa")->y() - Find<QLabel>(w, "surname")->y(), 2 * line);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("poprzedni"));
}

// Of the fixture's three users only pani has kTeacherClass, so the list shrinks from 3 to 1.
TEST_F(LoginTest, TeacherModeListsOnlyTeachersWithoutAnonymousLogin) {
  To_log w(frame, To_log::Mode::Teacher);
  ASSERT_EQ(Find<QComboBox>(w, "nicks")->count(), 1);
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->itemText(0), QStringLiteral("pani"));
  EXPECT_FALSE(Find<QCheckBox>(w, "anonymous")->isEnabled());
}

TEST_F(LoginTest, PlusAddsAUserAndKeepsTheCurrentChoice) {
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  w.ChooseNick(QStringLiteral("ola"));
  // Fills in and confirms the new-user window. The handler is registered before the click on plus,
  // because the modal window runs inside that click and the test could not reach it afterwards.
  const auto add = [&](const char* nick) {
    WhenModal<To_NewUser>([nick](To_NewUser* n) {
      const std::pair<QLineEdit*, const char*> fields[] = {
          {Find<QLineEdit>(n, "nick"), nick},       {Find<QLineEdit>(n, "surname"), "Nowy"},
          {Find<QLineEdit>(n, "firstName"), "Jan"}, {Find<QLineEdit>(n, "klasa"), "3c"},
          {Find<QLineEdit>(n, "password"), "n1"},   {Find<QLineEdit>(n, "repeat"), "n1"}};
      for (const auto& [field, text] : fields) Type(field, QString::fromUtf8(text));
      Find<QPushButton>(n, "ok")->click();
    });
    Find<QPushButton>(w, "plus")->click();
  };
  add("Bolek");
  // Three users from the fixture and the new one make 4. The refused second attempt below must
  // leave this number as it is.
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->count(), 4);
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->currentText(), QStringLiteral("ola"));
  // The stored password is tested with CheckStoredForm and not compared as text, which also proves
  // that the password typed in the window is the one that reached the store.
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("n1"), tdm.users().GetUserPassword(QStringLiteral("Bolek"))));
  add("Bolek");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Użytkownik o podanej nazwie jest już wprowadzony.|"));
  EXPECT_EQ(Find<QComboBox>(w, "nicks")->count(), 4);
}

}  // namespace
}  // namespace orbik::test
