// The login window in solving and teacher mode.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/admin_fixture.h"
#include "admin/drive.h"
#include "admin/ui/to_newuser.h"
#include "admin/ui/wire_admin.h"
#include "app/ui/to_main.h"
#include "base/settings.h"
#include "base/variabs.h"
#include "choice/ui/to_log.h"
#include "choice/ui/typing_pause.h"

namespace orbik::test {
namespace {

// Opens the login window over three stored users and checks who may press OK and who then becomes
// the current user. Two values are watched apart: the session's CurrentNick, which changes only on
// an accepted login, and the remembered nick in the settings, which changes as soon as a nick is
// picked. Password checks run after a pause in typing, so tests wait before they look at OK.
class LoginTest : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    TypingPause::SetInterval(5);
    // The users differ on purpose: ola has neither a password nor a first name, ala has a
    // password, and pani is a teacher.
    AddUserWithPassword(QStringLiteral("ola"), QString(), QStringLiteral("2b"), QStringLiteral("Nowak"), QString());
    AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"));
    AddUserWithPassword(QStringLiteral("pani"), QStringLiteral("p1"), kTeacherClass);
    WireAdminCommands(frame);  // the new-user window behind "+"
    // A nick that belongs to no stored user, so an unchanged session is easy to tell from a login.
    frame.session().CurrentNick = QStringLiteral("poprzedni");
  }
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
  // Reads the remembered nick from the settings; it is empty until one has been stored.
  static QString User() { return ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), QString()); }
};

TEST_F(LoginTest, ARememberedNickStillNeedsAPickOrItsPassword) {
  // Stored before the window is built, so that the window can start on this nick.
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), "ola");
  To_log w(frame, To_log::Mode::Solving);
  // The window has to be shown, because isVisible() is false for every child of a hidden window.
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ORBIK"));
  // Solving mode lists all three users, the teacher included, with ala first although ola was
  // added before her.
  EXPECT_EQ(w.nickList()->count(), 3);
  EXPECT_EQ(w.nickList()->itemText(0), QStringLiteral("ala"));
  EXPECT_EQ(w.nickList()->currentText(), QStringLiteral("ola"));
  EXPECT_EQ(w.surnameValue()->text(), QStringLiteral("Nowak"));
  EXPECT_FALSE(w.firstNameLabel()->isVisible());  // her first name is empty
  EXPECT_TRUE(w.classLabel()->isVisible());
  EXPECT_FALSE(w.okButton()->isEnabled());  // even without a password
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("poprzedni"));

  w.ChooseNick(QStringLiteral("ola"));  // picking her in the list lets her in
  EXPECT_TRUE(w.okButton()->isEnabled());
  w.okButton()->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("ola"));
}

TEST_F(LoginTest, TheNickBecomesTheCurrentUserOnlyWithTheRightPasswordOnOk) {
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  EXPECT_EQ(w.nickList()->currentIndex(), -1);  // nothing remembered yet
  EXPECT_FALSE(w.passwordField()->isEnabled());
  w.ChooseNick(QStringLiteral("ala"));
  // The nick is remembered at the pick, before any password is given.
  EXPECT_EQ(User(), QStringLiteral("ala"));
  EXPECT_TRUE(w.passwordField()->isEnabled());
  EXPECT_EQ(w.passwordField()->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(w.okButton()->isEnabled());
  Type(w.passwordField(), QStringLiteral("zle"));
  // 30 outlasts the typing pause of 5, so the wrong password has been checked by now and OK is off
  // for that reason.
  Wait(30);
  EXPECT_FALSE(w.okButton()->isEnabled());
  w.passwordField()->clear();
  Type(w.passwordField(), QStringLiteral("a1"));
  EXPECT_FALSE(w.okButton()->isEnabled());  // the check waits for a pause
  Wait(30);
  EXPECT_TRUE(w.okButton()->isEnabled());

  w.ChooseNick(QStringLiteral("ola"));  // another nick empties the password
  EXPECT_TRUE(w.passwordField()->text().isEmpty());
  w.ChooseNick(QStringLiteral("ala"));
  Type(w.passwordField(), QStringLiteral("a1"));
  w.reject();  // a cancel changes no current user
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("poprzedni"));

  // The cancelled window still left ala as the remembered nick, so this one starts on her.
  To_log again(frame, To_log::Mode::Solving);
  again.show();
  EXPECT_EQ(again.nickList()->currentText(), QStringLiteral("ala"));
  Type(again.passwordField(), QStringLiteral("a1"));
  // There is no Wait before this, so the login succeeds only if Enter does not depend on the
  // typing pause.
  emit again.passwordField()->returnPressed();  // Enter checks at once
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("ala"));
}

TEST_F(LoginTest, AnAnonymousLoginMakesAnonimTheCurrentUserAndKeepsTheRememberedNick) {
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), "ala");
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  w.anonymousBox()->click();
  // The tick clears the choice in the list, and the surname line shows "Anonim" in its place.
  EXPECT_EQ(w.nickList()->currentIndex(), -1);
  EXPECT_EQ(w.surnameValue()->text(), QStringLiteral("Anonim"));
  EXPECT_FALSE(w.firstNameLabel()->isVisible());
  EXPECT_FALSE(w.classLabel()->isVisible());
  EXPECT_FALSE(w.passwordField()->isEnabled());
  EXPECT_TRUE(w.okButton()->isEnabled());
  w.anonymousBox()->click();  // unticked: back on the remembered nick
  EXPECT_EQ(w.nickList()->currentText(), QStringLiteral("ala"));
  // ala has a password that has not been typed, so OK goes off again.
  EXPECT_FALSE(w.okButton()->isEnabled());
  w.anonymousBox()->click();
  w.okButton()->click();
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("Anonim"));
  // The anonymous login must not overwrite the nick offered next time.
  EXPECT_EQ(User(), QStringLiteral("ala"));
}

TEST_F(LoginTest, TypingGoesToThePasswordOfTheRememberedNickAndAnonymousLeavesNoGaps) {
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("user"), "ala");
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  // Keyboard focus needs an active window; without one focusWidget() could be null and the keys
  // below would have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The lines one under another, as they stand with every field shown.
  const int line = w.firstNameValue()->y() - w.surnameValue()->y();
  // Measured while every row is shown, to compare with the layout after rows are hidden and shown
  // again.
  const int toPassword = w.passwordField()->y() - w.classValue()->y();
  EXPECT_EQ(w.classValue()->y() - w.firstNameValue()->y(), line);

  // The keys go to whichever widget has the focus, not to a named field. Typing that landed in the
  // nick list would change the nick and leave the password empty.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a1"));
  EXPECT_EQ(w.passwordField()->text(), QStringLiteral("a1"));
  EXPECT_EQ(w.nickList()->currentText(), QStringLiteral("ala"));
  Wait(30);
  EXPECT_TRUE(w.okButton()->isEnabled());

  // Anonymous: the password follows the surname line with nothing between.
  QTest::mouseClick(w.anonymousBox(), Qt::LeftButton);
  // Gives the event loop time to lay the window out again before positions are read.
  Wait(10);
  EXPECT_FALSE(w.classValue()->isVisible());
  // With the first name and class rows hidden, the password sits as far below the surname as it
  // used to sit below the class.
  EXPECT_EQ(w.passwordField()->y() - w.surnameValue()->y(), toPassword);
  QTest::mouseClick(w.anonymousBox(), Qt::LeftButton);
  Wait(10);
  EXPECT_EQ(w.passwordField()->y() - w.classValue()->y(), toPassword);
  // Surname, first name and class are back in three rows, so the class is two lines below the
  // surname.
  EXPECT_EQ(w.classValue()->y() - w.surnameValue()->y(), 2 * line);
  // Escape rejects the dialog, so the session keeps its nick although the right password was
  // typed.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(frame.session().CurrentNick, QStringLiteral("poprzedni"));
}

TEST_F(LoginTest, TeacherModeListsOnlyTeachersWithoutAnonymousLogin) {
  To_log w(frame, To_log::Mode::Teacher);
  // The list is filled on construction, without show(); of the three users only pani has the
  // teacher class.
  ASSERT_EQ(w.nickList()->count(), 1);
  EXPECT_EQ(w.nickList()->itemText(0), QStringLiteral("pani"));
  EXPECT_FALSE(w.anonymousBox()->isEnabled());
}

TEST_F(LoginTest, PlusAddsAUserAndKeepsTheCurrentChoice) {
  To_log w(frame, To_log::Mode::Solving);
  w.show();
  w.ChooseNick(QStringLiteral("ola"));
  const auto add = [&](const char* nick) {
    // Set up before the click on "+", which returns only when the new-user window has closed.
    WhenModal<To_NewUser>([nick](To_NewUser* n) {
      // The password and its repeat get the same text, so only the nick can decide whether the
      // user is accepted.
      const std::pair<QLineEdit*, const char*> fields[] = {
          {n->nickField(), nick},      {n->surnameField(), "Nowy"},  {n->firstNameField(), "Jan"},
          {n->classField(), "3c"},     {n->passwordField(), "n1"},   {n->repeatField(), "n1"}};
      for (const auto& [field, text] : fields) Type(field, QString::fromUtf8(text));
      n->okButton()->click();
    });
    w.plusButton()->click();
  };
  add("Bolek");
  // Three users from SetUp and the new one make 4, while the choice stays on ola and does not jump
  // to Bolek.
  EXPECT_EQ(w.nickList()->count(), 4);
  EXPECT_EQ(w.nickList()->currentText(), QStringLiteral("ola"));
  // The password is kept in a derived form, so it is checked with CheckStoredForm and not compared
  // as text.
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("n1"), tdm.users().GetUserPassword(QStringLiteral("Bolek"))));
  // The same nick a second time is refused with a message, and the list stays at 4.
  add("Bolek");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Użytkownik o podanej nazwie jest już wprowadzony.|"));
  EXPECT_EQ(w.nickList()->count(), 4);
}

}  // namespace
}  // namespace orbik::test
