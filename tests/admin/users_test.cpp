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

#include "admin/admin_fixture.h"
#include "admin/drive.h"
#include "admin/ui/to_newuser.h"
#include "admin/ui/to_updhaslo.h"
#include "admin/ui/to_user.h"
#include "admin/users.h"
#include "widgets/to_updautor.h"

namespace orbik::test {
namespace {

using NewUserTest = AdminFixture;

// The texts for one filling of the new-user window. Rows are written by position, so a member
// moved here would put the texts of the cases into the wrong fields.
struct Typed {
  const char* nick;
  const char* surname;
  const char* firstName;
  const char* klasa;
  const char* password;
  const char* repeat;
};

// Empties, types into and leaves each field in turn. The emptying matters because Type appends,
// and the leaving because some of the tidying waits for the focus to go.
void Fill(To_NewUser& w, const Typed& t) {
  const std::pair<QLineEdit*, const char*> fields[] = {
      {w.nickField(), t.nick},         {w.surnameField(), t.surname},   {w.firstNameField(), t.firstName},
      {w.classField(), t.klasa},       {w.passwordField(), t.password}, {w.repeatField(), t.repeat}};
  for (const auto& [field, text] : fields) {
    field->clear();
    // Read as UTF-8, because the texts hold Polish letters such as "ł" that Latin-1 lacks.
    Type(field, QString::fromUtf8(text));
    Leave(field);
  }
}

TEST_F(NewUserTest, OkNeedsEveryFieldAgreeingPasswordsAndAClassThatIsNotNauczyciel) {
  To_NewUser w(session, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("NOWY UŻYTKOWNIK"));
  EXPECT_FALSE(w.okButton()->isEnabled());
  EXPECT_EQ(w.passwordField()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w.repeatField()->echoMode(), QLineEdit::Password);
  // Pairs a filling with the state OK must end in. A false row differs from the accepted first row
  // in one respect, so a failure points at the rule that broke.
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
  // The same window serves all the rows, so the button is also seen going from enabled to disabled
  // and, in the last row, back.
  for (const Case& c : cases) {
    Fill(w, c.typed);
    EXPECT_EQ(w.okButton()->isEnabled(), c.ok) << c.typed.nick << "/" << c.typed.klasa << "/" << c.typed.password;
  }
}

TEST_F(NewUserTest, FieldsDropBracketsAndBarsAndAreTidiedOnLeaving) {
  To_NewUser w(session, dialogs);
  // The brackets and the bar are dropped from the text; leaving then cuts the space at the end of
  // the nick and capitalises the names, so "żaneta" becomes "Żaneta".
  Fill(w, {" ala (1) ", "łukasiewicz|", "żaneta", "1b)", "p", "p"});
  EXPECT_EQ(w.nickField()->text(), QStringLiteral(" ala 1"));  // the leading space stays, the trailing goes
  EXPECT_EQ(w.surnameField()->text(), QStringLiteral("Łukasiewicz"));
  EXPECT_EQ(w.firstNameField()->text(), QStringLiteral("Żaneta"));
  EXPECT_EQ(w.classField()->text(), QStringLiteral("1b"));
  // A pasted text loses them too, and the field keeps its width.
  w.nickField()->clear();
  // There is no Leave here, so the characters must be dropped as the text goes in.
  Type(w.nickField(), QStringLiteral("(ab|c)"));
  EXPECT_EQ(w.nickField()->text(), QStringLiteral("abc"));
  w.nickField()->clear();
  Type(w.nickField(), QString(30, u'n'));
  EXPECT_EQ(w.nickField()->text(), QString(20, u'n'));
}

TEST_F(NewUserTest, PastedControlCharactersNeverReachANameField) {
  To_NewUser w(session, dialogs);
  // A field in a hidden window cannot hold the focus.
  w.show();
  for (QLineEdit* field : {w.nickField(), w.surnameField()}) {
    // The line feeds, the carriage return, the tab and \x1C must go, while the square brackets and
    // "=" stay. The 9 is a literal of its own because it is a hex digit and would otherwise become
    // part of the \x1C escape.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\n[SIZE]\r\nW\t=\x1C" "9"));
    field->setFocus();
    // A real key press makes the field paste by itself, which Type would bypass.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &paste);
    EXPECT_EQ(field->text(), QStringLiteral("a[SIZE]W=9")) << field->objectName().toStdString();
  }
}

TEST_F(NewUserTest, TheTeacherBoxNeedsTheAdministratorPasswordOutsideAdministratorMode) {
  To_NewUser w(session, dialogs);
  Fill(w, {"pani", "Nowak", "Ewa", "", "x", "x"});
  EXPECT_FALSE(w.okButton()->isEnabled());
  // The three answers serve the three clicks on the box in order; only the last one lets it stay
  // ticked.
  dialogs.inputs = {QStringLiteral("zle"), QString(), kAdminPassword};
  for (int i = 0; i < 2; ++i) {  // a wrong and an empty answer
    w.teacherBox()->click();
    EXPECT_FALSE(w.teacherBox()->isChecked());
    EXPECT_TRUE(w.classField()->isEnabled());
    ASSERT_EQ(dialogs.messages.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("NAUCZYCIEL"));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Nauczycieli może wprowadzać jedynie administrator|"));
  }
  w.teacherBox()->click();
  EXPECT_TRUE(w.teacherBox()->isChecked());
  // A teacher needs no typed class: the field is disabled, and OK is enabled though the class was
  // left empty.
  EXPECT_FALSE(w.classField()->isEnabled());
  EXPECT_TRUE(w.okButton()->isEnabled());
  EXPECT_EQ(dialogs.messages.size(), 2u);

  // In administrator mode nothing is asked.
  session.AdminMode = true;
  // Brings the window back to its starting state with the box unticked; without that the next
  // click would clear the box instead of ticking it.
  w.Prepare();
  EXPECT_FALSE(w.teacherBox()->isChecked());
  w.teacherBox()->click();
  EXPECT_TRUE(w.teacherBox()->isChecked());
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

// Common steps for the users window: make the wanted cell current, call a command, and compare the
// store with what was expected.
class UsersWindowTest : public AdminFixture {
 protected:
  // Looks the nick up in column 0 and makes the given column of that row current, which decides
  // what Change() edits. An unknown nick changes nothing, so a command after it would act on the
  // earlier selection.
  void Select(To_user& w, const QString& nick, int column) {
    for (int r = 0; r < w.grid()->rowCount(); ++r)
      if (w.grid()->item(r, 0)->text() == nick) w.grid()->setCurrentCell(r, column);
  }
  // Reads the user from the store, so the checks see what was saved and not only what the grid
  // shows.
  UserRow User(const QString& nick) { return tdm.users().GetUserData(nick); }
};

TEST_F(UsersWindowTest, DodajStoresTheUserWithAStoredPasswordAndRefusesATakenNick) {
  AddUserWithPassword(QStringLiteral("Zosia"), QStringLiteral("z"));
  To_user w(tdm, session, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("UŻYTKOWNICY"));
  // Adds one user through the modal window. What to do in it is arranged before Add() is called,
  // because Add() does not return while the window is open.
  const auto add = [&](const Typed& t, bool teacher) {
    WhenModal<To_NewUser>([t, teacher](To_NewUser* n) {
      Fill(*n, t);
      // The class field must be filled before this, since ticking the box disables it.
      if (teacher) n->teacherBox()->click();
      n->okButton()->click();
    });
    w.Add();
  };
  // One answer is enough: only the first of the users added ticks the teacher box.
  dialogs.inputs = {kAdminPassword};
  add({"pani", "Nowak", "Ewa", "", "tajne", "tajne"}, true);
  add({"bartek", "Kowalczyk", "Bartłomiej Andrzej", "2c", "hasło", "hasło"}, false);
  EXPECT_TRUE(dialogs.messages.empty());
  const UserRow pani = User(QStringLiteral("Pani"));  // nicks are capitalised
  EXPECT_EQ(pani.Klasa, QStringLiteral("Nauczyciel"));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), pani.Haslo));
  EXPECT_NE(pani.Haslo, QStringLiteral("tajne"));
  EXPECT_EQ(User(QStringLiteral("Bartek")).Imie, QStringLiteral("Bartłomiej Andr"));  // the store keeps 15
  // The grid is sorted by nick, not by time of entry: Bartek, Pani, Zosia.
  ASSERT_EQ(w.grid()->rowCount(), 3);
  EXPECT_EQ(w.grid()->item(0, 0)->text(), QStringLiteral("Bartek"));
  EXPECT_EQ(w.grid()->item(0, 1)->text(), QStringLiteral("Kowalczyk Bartłomiej Andr"));
  EXPECT_EQ(w.grid()->item(1, 2)->text(), QStringLiteral("Nauczyciel"));
  EXPECT_EQ(w.grid()->currentRow(), 0);  // the new user is the current one

  add({"zosia", "Inna", "Zofia", "3a", "x", "x"}, false);  // capitalised into a taken nick
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("UŻYTKOWNIK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Użytkownik o podanej nazwie jest już wprowadzony.|"));
  // Reads the surname back to show that the refused entry left the earlier Zosia as she was.
  EXPECT_EQ(User(QStringLiteral("Zosia")).Nazwisko, QStringLiteral("Kowalski"));
}

TEST_F(UsersWindowTest, ZmienAsksTheUsersPasswordThenChangesTheSelectedColumn) {
  AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"));
  AddUserWithPassword(QStringLiteral("ola"), QStringLiteral("o1"));
  To_user w(tdm, session, dialogs);
  EXPECT_TRUE(w.changeButton()->isEnabled());

  Select(w, QStringLiteral("ala"), To_user::kNickColumn);
  dialogs.inputs = {QStringLiteral("zle")};
  w.Change();
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("HASŁO"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło.|"));
  dialogs.inputs = {QString()};  // a cancelled prompt stops silently
  w.Change();
  EXPECT_EQ(dialogs.messages.size(), 1u);

  // One rename: the text entered, the nick that must exist afterwards, and the message or null for
  // none. "ala" must last until the third row, as each pass selects it; that row turns it into
  // "ala2" and so has to be the last.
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
    // Messages pile up across calls, so they are emptied to let Last() speak for this row alone.
    dialogs.messages.clear();
    Select(w, QStringLiteral("ala"), To_user::kNickColumn);
    // The first answer is the user's password, the second the new nick.
    dialogs.inputs = {QStringLiteral("a1"), QString::fromUtf8(c.answer)};
    w.Change();
    EXPECT_FALSE(tdm.users().FindNick(QString::fromUtf8(c.nickAfter)).isEmpty()) << c.answer;
    EXPECT_EQ(dialogs.Last(), c.message ? QString::fromUtf8(c.message) : QString()) << c.answer;
  }

  Select(w, QStringLiteral("ala2"), To_user::kClassColumn);
  // With the right password the teachers' class is still refused outside administrator mode, and
  // "1a" is kept.
  dialogs.inputs = {QStringLiteral("a1"), QStringLiteral("Nauczyciel")};
  w.Change();
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("NAUCZYCIEL"));
  EXPECT_EQ(User(QStringLiteral("ala2")).Klasa, QStringLiteral("1a"));
  dialogs.inputs = {QStringLiteral("a1"), QStringLiteral("2b ")};
  w.Change();
  EXPECT_EQ(User(QStringLiteral("ala2")).Klasa, QStringLiteral("2b"));
  EXPECT_EQ(w.grid()->item(w.grid()->currentRow(), 2)->text(), QStringLiteral("2b"));

  Select(w, QStringLiteral("ala2"), To_user::kNameColumn);
  // One answer only: after the password the name is changed in the window handled below.
  dialogs.inputs = {QStringLiteral("a1")};
  WhenModal<To_UpdAutor>([](To_UpdAutor* n) {
    EXPECT_EQ(n->authorField()->text(), QStringLiteral("Kowalski Adam"));
    n->surnameField()->clear();
    // Becomes "Wiśniewska z d." once the brackets are dropped and the field is left.
    Type(n->surnameField(), QStringLiteral("wiśniewska (z d.)"));
    Leave(n->surnameField());
    n->firstNameField()->clear();
    Type(n->firstNameField(), QStringLiteral("alicja"));
    Leave(n->firstNameField());
    n->okButton()->click();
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
  // A single answer, the new class: in administrator mode no password is asked for before it.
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
  // ala gets two results and ola one, so the two users can be told apart by their counts after the
  // deletion.
  for (qint64 u : {ala, ala, ola}) ASSERT_TRUE(tdm.results().WriteAttempt(u, 0, true, QDate(2024, 5, 6), {{q, true}}).value > 0);
  To_user w(tdm, session, dialogs);

  Select(w, QStringLiteral("ala"), 0);
  // Refusing the question must stop Delete() before anything is removed.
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
  // Grouping by user shows both halves of the rule: no row for ala, and the count of 1 for ola
  // untouched.
  Stmt& s = tdm.db().Query("SELECT Uzytk, count(*) FROM Wyniki GROUP BY Uzytk");
  QList<std::pair<qint64, qint64>> left;
  while (s.Next()) left.append({s.Int(0), s.Int(1)});
  // Query returns a reference, so the statement is not destroyed with this test's variables and is
  // reset after reading.
  s.Reset();
  EXPECT_EQ(left, (QList<std::pair<qint64, qint64>>{{ola, 1}}));
  ASSERT_EQ(w.grid()->rowCount(), 1);

  // The mode is switched while the window is open, and Delete() must follow it. The question still
  // comes and gets the true answer set earlier.
  session.AdminMode = true;  // no password asked
  Select(w, QStringLiteral("ola"), 0);
  w.Delete();
  EXPECT_EQ(w.grid()->rowCount(), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 0);
  // With the last user gone there is no row left for these commands to act on.
  for (QPushButton* b : {w.changeButton(), w.deleteButton(), w.passwordButton()}) EXPECT_FALSE(b->isEnabled());
}

TEST_F(UsersWindowTest, ZmienHasloNeedsTheOldPasswordEvenInAdministratorMode) {
  AddUserWithPassword(QStringLiteral("ala"), QStringLiteral("a1"), QStringLiteral("1a"), QStringLiteral("Nowak"),
                      QStringLiteral("Ala"));
  session.AdminMode = true;
  To_user w(tdm, session, dialogs);
  // Fills the password window and presses OK, which is enabled only when the third field has text
  // too. Unlike the new-user window, it lets differing new passwords reach the click and refuses
  // them afterwards.
  const auto change = [&](const char* old, const char* fresh, const char* repeat) {
    WhenModal<To_UpdHaslo>([=](To_UpdHaslo* p) {
      EXPECT_EQ(p->userLine()->text(), QStringLiteral("ala (Nowak Ala)"));
      EXPECT_TRUE(p->oldField()->text().isEmpty());  // emptied each time it is shown
      EXPECT_FALSE(p->okButton()->isEnabled());
      Type(p->oldField(), QString::fromUtf8(old));
      Type(p->newField(), QString::fromUtf8(fresh));
      EXPECT_FALSE(p->okButton()->isEnabled());
      Type(p->repeatField(), QString::fromUtf8(repeat));
      p->okButton()->click();
    });
    w.ChangePassword();
  };
  change("zle", "b2", "b2");
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("HASŁO"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło.|"));
  change("a1", "b2", "b3");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Nowe hasła nie są identyczne.|"));
  // Both refused attempts must leave the old password working.
  EXPECT_TRUE(PasswordMatches(QStringLiteral("a1"), tdm.users().GetUserPassword(QStringLiteral("ala"))));
  // A change that succeeds shows nothing, so the count stays at the two refusals.
  change("a1", "b2", "b2");
  EXPECT_EQ(dialogs.messages.size(), 2u);
  const QString stored = tdm.users().GetUserPassword(QStringLiteral("ala"));
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("b2"), stored));
  EXPECT_FALSE(stored.contains(QStringLiteral("b2")));
}

}  // namespace
}  // namespace orbik::test
