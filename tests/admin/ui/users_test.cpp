// Users and classes: the new-user window, the teacher question, and the users
// window's add, change, delete and password change.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QKeyEvent>

#include "admin/ui/to_newuser.h"
#include "admin/ui/to_updhaslo.h"
#include "admin/ui/to_user.h"
#include "admin/users.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/modal.h"
#include "widgets/ui/to_updautor.h"

namespace orbik::test {
namespace {

using NewUserTest = AdminFixture;

// What a test types into the new-user window, one member per field. The cases fill it by position,
// so the order nick, surname, first name, class, password, repeat must not change.
struct Typed {
  const char* nick;
  const char* surname;
  const char* firstName;
  const char* klasa;
  const char* password;
  const char* repeat;
};

// Goes through the six fields as a user would: text in, then focus out. Each is cleared first,
// because Type adds at the end of the text and some tests fill one window many times.
void Fill(To_NewUser& w, const Typed& t) {
  const std::pair<QLineEdit*, const char*> fields[] = {
      {Find<QLineEdit>(w, "nick"), t.nick},           {Find<QLineEdit>(w, "surname"), t.surname},
      {Find<QLineEdit>(w, "firstName"), t.firstName}, {Find<QLineEdit>(w, "klasa"), t.klasa},
      {Find<QLineEdit>(w, "password"), t.password},   {Find<QLineEdit>(w, "repeat"), t.repeat}};
  for (const auto& [field, text] : fields) {
    field->clear();
    Type(field, QString::fromUtf8(text));
    // Sends the focus-out event on which a field is tidied, as when "łukasiewicz" becomes
    // "Łukasiewicz".
    Leave(field);
  }
}

TEST_F(NewUserTest, OkNeedsEveryFieldAgreeingPasswordsAndAClassThatIsNotNauczyciel) {
  To_NewUser w(session, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("NOWY UŻYTKOWNIK"));
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(w, "password")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Find<QLineEdit>(w, "repeat")->echoMode(), QLineEdit::Password);
  // The first row is accepted, and each false row spoils one thing in it: a missing field,
  // passwords that differ, or the teachers' class.
  struct Case {
    Typed typed;
    bool ok;
  } cases[] = {
      {{"ala", "Nowak", "Ala", "1a", "x", "x"}, true},
      {{"", "Nowak", "Ala", "1a", "x", "x"}, false},
      {{"ala", "", "Ala", "1a", "x", "x"}, false},
      {{"ala", "Nowak", "", "1a", "x", "x"}, false},
      {{"ala", "Nowak", "Ala", "", "x", "x"}, false},
      {{"ala", "Nowak", "Ala", "1a", "", ""}, false},
      {{"ala", "Nowak", "Ala", "1a", "x", "y"}, false},
      {{"ala", "Nowak", "Ala", "Nauczyciel", "x", "x"}, false},
      {{"ala", "Nowak", "Ala", "nauczyciel", "x", "x"}, false},  // capitalised into the teachers' class
      {{"   ", "Nowak", "Ala", "1a", "x", "x"}, false},
      {{"ala", "Nowak", "Ala", "1a", "x ", "x"}, true},  // passwords are trimmed
  };
  for (const Case& c : cases) {
    Fill(w, c.typed);
    EXPECT_EQ(Find<QPushButton>(w, "ok")->isEnabled(), c.ok)
        << c.typed.nick << "/" << c.typed.klasa << "/" << c.typed.password;
  }
}

TEST_F(NewUserTest, FieldsDropBracketsAndBarsAndAreTidiedOnLeaving) {
  To_NewUser w(session, dialogs);
  // The nick goes from " ala (1) " to " ala 1 " as the brackets are dropped, then to " ala 1" when
  // the field is left. The surname loses its bar and gains a capital.
  Fill(w, {" ala (1) ", "łukasiewicz|", "żaneta", "1b)", "p", "p"});
  EXPECT_EQ(Find<QLineEdit>(w, "nick")->text(),
            QStringLiteral(" ala 1"));  // the leading space stays, the trailing goes
  EXPECT_EQ(Find<QLineEdit>(w, "surname")->text(), QStringLiteral("Łukasiewicz"));
  EXPECT_EQ(Find<QLineEdit>(w, "firstName")->text(), QStringLiteral("Żaneta"));
  EXPECT_EQ(Find<QLineEdit>(w, "klasa")->text(), QStringLiteral("1b"));
  // A pasted text loses them too, and the field keeps its width.
  Find<QLineEdit>(w, "nick")->clear();
  Type(Find<QLineEdit>(w, "nick"), QStringLiteral("(ab|c)"));
  EXPECT_EQ(Find<QLineEdit>(w, "nick")->text(), QStringLiteral("abc"));
  Find<QLineEdit>(w, "nick")->clear();
  // Thirty characters go in and twenty stay, the length limit of this field.
  Type(Find<QLineEdit>(w, "nick"), QString(30, u'n'));
  EXPECT_EQ(Find<QLineEdit>(w, "nick")->text(), QString(20, u'n'));
}

TEST_F(NewUserTest, PastedControlCharactersNeverReachANameField) {
  To_NewUser w(session, dialogs);
  w.show();
  for (QLineEdit* field : {Find<QLineEdit>(w, "nick"), Find<QLineEdit>(w, "surname")}) {
    // Five control characters are mixed in: two line feeds, a carriage return, a tab and \x1C.
    // What is left is "a[SIZE]W=9", square brackets included. The literal is split before the 9
    // because a hex escape takes in all the hex digits after it and would read \x1C9 as one
    // character.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\n[SIZE]\r\nW\t=\x1C" "9"));
    field->setFocus();
    // Ctrl+V is sent as a key press so that the text takes the field's own paste path instead of
    // going in through Type. sendEvent returns after the field has handled it, so the text can be
    // read at once.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &paste);
    EXPECT_EQ(field->text(), QStringLiteral("a[SIZE]W=9")) << field->objectName().toStdString();
  }
}

TEST_F(NewUserTest, TheTeacherBoxNeedsTheAdministratorPasswordOutsideAdministratorMode) {
  To_NewUser w(session, dialogs);
  // Everything but the class is filled in, which keeps OK disabled until the teacher box makes a
  // class needless.
  Fill(w, {"pani", "Nowak", "Ewa", "", "x", "x"});
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  // One answer is used per click on the box. After pass i there are i + 1 messages, since the
  // empty answer is refused as loudly as the wrong one.
  dialogs.inputs = {QStringLiteral("zle"), QString(), kAdminPassword};
  for (int i = 0; i < 2; ++i) {  // a wrong and an empty answer
    Find<QCheckBox>(w, "teacher")->click();
    EXPECT_FALSE(Find<QCheckBox>(w, "teacher")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(w, "klasa")->isEnabled());
    ASSERT_EQ(dialogs.messages.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("NAUCZYCIEL"));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Nauczycieli może wprowadzać jedynie administrator|"));
  }
  Find<QCheckBox>(w, "teacher")->click();
  EXPECT_TRUE(Find<QCheckBox>(w, "teacher")->isChecked());
  EXPECT_FALSE(Find<QLineEdit>(w, "klasa")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
  EXPECT_EQ(dialogs.messages.size(), 2u);

  // In administrator mode nothing is asked.
  session.AdminMode = true;
  // Prepare() clears the box, so that the next click ticks it instead of clearing it. The answers
  // set above are used up by now, and the message count must stay at 2.
  w.Prepare();
  EXPECT_FALSE(Find<QCheckBox>(w, "teacher")->isChecked());
  Find<QCheckBox>(w, "teacher")->click();
  EXPECT_TRUE(Find<QCheckBox>(w, "teacher")->isChecked());
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

class UsersWindowTest : public AdminFixture {
 protected:
  // Makes a cell in the row with this nick current; nicks are in column 0. The column counts,
  // because Change() edits the field whose column is current. With no match the current cell stays
  // as it was.
  void Select(To_user& w, const QString& nick, int column) {
    for (int r = 0; r < Find<QTableWidget>(w, "grid")->rowCount(); ++r)
      if (Find<QTableWidget>(w, "grid")->item(r, 0)->text() == nick)
        Find<QTableWidget>(w, "grid")->setCurrentCell(r, column);
  }
  UserRow User(const QString& nick) { return tdm.users().GetUserData(nick); }
};

TEST_F(UsersWindowTest, DodajStoresTheUserWithAStoredPasswordAndRefusesATakenNick) {
  AddUserWithPassword(QStringLiteral("Zosia"), QStringLiteral("z"));
  To_user w(tdm, session, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("UŻYTKOWNICY"));
  // Runs one pass of the new-user window. The handler is set before Add(), which stays inside the
  // modal window until it closes.
  const auto add = [&](const Typed& t, bool teacher) {
    WhenModal<To_NewUser>([t, teacher](To_NewUser* n) {
      Fill(*n, t);
      // Comes after Fill, because ticking the box disables the class field and asks for the
      // administrator password.
      if (teacher) Find<QCheckBox>(n, "teacher")->click();
      Find<QPushButton>(n, "ok")->click();
    });
    w.Add();
  };
  dialogs.inputs = {kAdminPassword};
  add({"pani", "Nowak", "Ewa", "", "tajne", "tajne"}, true);
  add({"bartek", "Kowalczyk", "Bartłomiej Andrzej", "2c", "hasło", "hasło"}, false);
  EXPECT_TRUE(dialogs.messages.empty());
  const UserRow pani = User(QStringLiteral("Pani"));  // nicks are capitalised
  EXPECT_EQ(pani.Klasa, QStringLiteral("Nauczyciel"));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), pani.Haslo));
  EXPECT_NE(pani.Haslo, QStringLiteral("tajne"));
  // "Bartłomiej" and the space take eleven places, which leaves four for "Andr"; "ł" counts as one
  // character.
  EXPECT_EQ(User(QStringLiteral("Bartek")).Imie, QStringLiteral("Bartłomiej Andr"));  // the store keeps 15
  // Zosia, Pani and Bartek are shown sorted by nick, so Bartek is row 0 and Pani row 1 though Pani
  // was added earlier.
  ASSERT_EQ(Find<QTableWidget>(w, "grid")->rowCount(), 3);
  EXPECT_EQ(Find<QTableWidget>(w, "grid")->item(0, 0)->text(), QStringLiteral("Bartek"));
  EXPECT_EQ(Find<QTableWidget>(w, "grid")->item(0, 1)->text(), QStringLiteral("Kowalczyk Bartłomiej Andr"));
  EXPECT_EQ(Find<QTableWidget>(w, "grid")->item(1, 2)->text(), QStringLiteral("Nauczyciel"));
  EXPECT_EQ(Find<QTableWidget>(w, "grid")->currentRow(), 0);  // the new user is the current one

  add({"zosia", "Inna", "Zofia", "3a", "x", "x"}, false);  // capitalised into a taken nick
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("UŻYTKOWNIK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Użytkownik o podanej nazwie jest już wprowadzony.|"));
  // The refused entry must not overwrite the user who has the nick: the surname is still the
  // fixture's default, not "Inna".
  EXPECT_EQ(User(QStringLiteral("Zosia")).Nazwisko, QStringLiteral("Kowalski"));
}

TEST_F(UsersWindowTest, ZmienAsksTheUsersPasswordThenChangesTheSelectedColumn) {
  AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"));
  AddUserWithPassword(QStringLiteral("ola"), QStringLiteral("o1"));
  To_user w(tdm, session, dialogs);
  EXPECT_TRUE(Find<QPushButton>(w, "change")->isEnabled());

  Select(w, QStringLiteral("ala"), To_user::kNickColumn);
  dialogs.inputs = {QStringLiteral("zle")};
  w.Change();
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("HASŁO"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło.|"));
  dialogs.inputs = {QString()};  // a cancelled prompt stops silently
  w.Change();
  EXPECT_EQ(dialogs.messages.size(), 1u);

  // nickAfter must exist after the attempt, and a null message means that none is shown. The rows
  // depend on their order: the first two leave "ala" in place for the next one, and the third
  // renames it to "ala2", which the rest of the test uses.
  struct Case {
    const char* answer;
    const char* nickAfter;
    const char* message;
  } renames[] = {
      {"ola", "ala", "|Użytkownik jest już wprowadzony.|"},  // another user's nick
      {"ala  ", "ala", nullptr},                               // his own nick: nothing changes
      {"(al|a)2 ", "ala2", nullptr},                           // brackets and bars never go into a nick
  };
  for (const Case& c : renames) {
    // Cleared so that an empty Last() means this row brought no message.
    dialogs.messages.clear();
    Select(w, QStringLiteral("ala"), To_user::kNickColumn);
    // Outside administrator mode Change() asks for the user's password first and then for the new
    // value.
    dialogs.inputs = {QStringLiteral("a1"), QString::fromUtf8(c.answer)};
    w.Change();
    EXPECT_FALSE(tdm.users().FindNick(QString::fromUtf8(c.nickAfter)).isEmpty()) << c.answer;
    EXPECT_EQ(dialogs.Last(), c.message ? QString::fromUtf8(c.message) : QString()) << c.answer;
  }

  Select(w, QStringLiteral("ala2"), To_user::kClassColumn);
  // The user's own password is not enough for the teachers' class; the refusal leaves the class at
  // the fixture's default, "1a".
  dialogs.inputs = {QStringLiteral("a1"), QStringLiteral("Nauczyciel")};
  w.Change();
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("NAUCZYCIEL"));
  EXPECT_EQ(User(QStringLiteral("ala2")).Klasa, QStringLiteral("1a"));
  dialogs.inputs = {QStringLiteral("a1"), QStringLiteral("2b ")};
  w.Change();
  EXPECT_EQ(User(QStringLiteral("ala2")).Klasa, QStringLiteral("2b"));
  EXPECT_EQ(Find<QTableWidget>(w, "grid")->item(Find<QTableWidget>(w, "grid")->currentRow(), 2)->text(),
            QStringLiteral("2b"));

  Select(w, QStringLiteral("ala2"), To_user::kNameColumn);
  // Only the password is prepared, since a name is edited in a window of its own and not in a
  // prompt.
  dialogs.inputs = {QStringLiteral("a1")};
  WhenModal<To_UpdAutor>([](To_UpdAutor* n) {
    EXPECT_EQ(Find<QLineEdit>(n, "author")->text(), QStringLiteral("Kowalski Adam"));
    Find<QLineEdit>(n, "surname")->clear();
    // The brackets are dropped and leaving the field adds the capital, which gives "Wiśniewska z
    // d.".
    Type(Find<QLineEdit>(n, "surname"), QStringLiteral("wiśniewska (z d.)"));
    Leave(Find<QLineEdit>(n, "surname"));
    Find<QLineEdit>(n, "firstName")->clear();
    Type(Find<QLineEdit>(n, "firstName"), QStringLiteral("alicja"));
    Leave(Find<QLineEdit>(n, "firstName"));
    Find<QPushButton>(n, "ok")->click();
  });
  w.Change();
  EXPECT_EQ(User(QStringLiteral("ala2")).Nazwisko, QStringLiteral("Wiśniewska z d."));
  EXPECT_EQ(User(QStringLiteral("ala2")).Imie, QStringLiteral("Alicja"));
}

TEST_F(UsersWindowTest, InAdministratorModeZmienAsksNoPasswordAndMayMakeATeacher) {
  AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"));
  session.AdminMode = true;
  To_user w(tdm, session, dialogs);
  Select(w, QStringLiteral("ala"), To_user::kClassColumn);
  // The only answer is the class itself; if a password were asked for, this would be taken for it.
  dialogs.inputs = {QStringLiteral("Nauczyciel")};
  w.Change();
  EXPECT_EQ(User(QStringLiteral("ala")).Klasa, QStringLiteral("Nauczyciel"));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(UsersWindowTest, UsunDeletesTheUserWithAllHisResultsOnlyWithHisPassword) {
  const qint64 ala = AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"));
  const qint64 ola = AddUserWithPassword(QStringLiteral("ola"), QStringLiteral("o1"));
  const qint64 test = AddTest(QStringLiteral("T"));
  const qint64 q = AddQuestion(test, 1);
  // Two attempts for ala and one for ola, so that the count afterwards shows whose results were
  // deleted.
  for (qint64 u : {ala, ala, ola}) ASSERT_TRUE(tdm.results().WriteAttempt(u, 0, true, QDate(2024, 5, 6), {{q, true}}).value > 0);
  To_user w(tdm, session, dialogs);

  Select(w, QStringLiteral("ala"), 0);
  // The question comes before the password, so a refusal ends the command there. The two messages
  // counted below are this question and the one of the next try.
  dialogs.answer = false;
  w.Delete();
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("UŻYTKOWNIK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć użytkownika: ala|wraz z jego wynikami ?|"));
  dialogs.answer = true;
  dialogs.inputs = {QStringLiteral("zle")};
  w.Delete();  // a wrong password stops without a message
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("ala")), ala);

  dialogs.inputs = {QStringLiteral("a1")};
  w.Delete();
  EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("ala")), 0);
  // Counts the rows left per user: both of ala's must be gone and the one of ola's kept.
  Stmt& s = tdm.db().Query("SELECT Uzytk, count(*) FROM Wyniki GROUP BY Uzytk");
  QList<std::pair<qint64, qint64>> left;
  while (s.Next()) left.append({s.Int(0), s.Int(1)});
  s.Reset();
  EXPECT_EQ(left, (QList<std::pair<qint64, qint64>>{{ola, 1}}));
  ASSERT_EQ(Find<QTableWidget>(w, "grid")->rowCount(), 1);

  session.AdminMode = true;  // no password asked
  Select(w, QStringLiteral("ola"), 0);
  w.Delete();
  EXPECT_EQ(Find<QTableWidget>(w, "grid")->rowCount(), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 0);
  for (QPushButton* b :
       {Find<QPushButton>(w, "change"), Find<QPushButton>(w, "delete"), Find<QPushButton>(w, "password")})
    EXPECT_FALSE(b->isEnabled());
}

TEST_F(UsersWindowTest, ZmienHasloNeedsTheOldPasswordEvenInAdministratorMode) {
  AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"), QStringLiteral("1a"), QStringLiteral("Nowak"),
                      QStringLiteral("Ala"));
  session.AdminMode = true;
  To_user w(tdm, session, dialogs);
  // Runs one pass of the password window and checks it on the way: OK stays disabled until the
  // third field has text. The button does not depend on the two new passwords agreeing; that is
  // checked after the click.
  const auto change = [&](const char* old, const char* fresh, const char* repeat) {
    WhenModal<To_UpdHaslo>([=](To_UpdHaslo* p) {
      EXPECT_EQ(Find<QLabel>(p, "user")->text(), QStringLiteral("ala (Nowak Ala)"));
      EXPECT_TRUE(Find<QLineEdit>(p, "old")->text().isEmpty());  // emptied each time it is shown
      EXPECT_FALSE(Find<QPushButton>(p, "ok")->isEnabled());
      Type(Find<QLineEdit>(p, "old"), QString::fromUtf8(old));
      Type(Find<QLineEdit>(p, "new"), QString::fromUtf8(fresh));
      EXPECT_FALSE(Find<QPushButton>(p, "ok")->isEnabled());
      Type(Find<QLineEdit>(p, "repeat"), QString::fromUtf8(repeat));
      Find<QPushButton>(p, "ok")->click();
    });
    w.ChangePassword();
  };
  change("zle", "b2", "b2");
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("HASŁO"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło.|"));
  change("a1", "b2", "b3");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Nowe hasła nie są identyczne.|"));
  EXPECT_TRUE(PasswordMatches(QStringLiteral("a1"), tdm.users().GetUserPassword(QStringLiteral("ala"))));
  // Success is silent, so the message count stays at the two refusals above.
  change("a1", "b2", "b2");
  EXPECT_EQ(dialogs.messages.size(), 2u);
  const QString stored = tdm.users().GetUserPassword(QStringLiteral("ala"));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("b2"), stored));
  EXPECT_FALSE(stored.contains(QStringLiteral("b2")));
}

}  // namespace
}  // namespace orbik::test
