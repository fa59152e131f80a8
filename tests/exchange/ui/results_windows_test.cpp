// "EXPORT WYNIKÓW", "NAUCZYCIEL" and the two results menu commands, driven
// offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/password.h"
#include "base/setting_keys.h"
#include "base/settings.h"
#include "base/variabs.h"
#include "exchange/package.h"
#include "exchange/results_file.h"
#include "exchange/ui/to_expw.h"
#include "exchange/ui/to_impnaucz.h"
#include "exchange/ui/to_import.h"
#include "results/ui/to_restest.h"
#include "support/core/store_fixture.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"

using namespace orbik;
using namespace orbik::test;

namespace {

const QDate kMarch5(2024, 3, 5);

// Sets up two tests with two questions each, two students in different classes and a teacher, but
// no results. Each test adds its own attempts through Solve(), so the lists it expects follow from
// the attempts at its start.
class ResultsWindows : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    WireCommands(frame);
    for (const char* name : {"Biologia", "Chemia"}) {
      const qint64 id = AddTest(QString::fromUtf8(name));
      // The question ids are kept under the test's name, because Solve() has to name questions
      // when it writes an attempt.
      questions[QString::fromUtf8(name)] = {AddQuestion(id, 1), AddQuestion(id, 2)};
    }
    ola = tdm.users().InsertUser(QStringLiteral("ola"), QStringLiteral("Nowak"), false, QString(), QStringLiteral("1a"),
                                 QStringLiteral("Ola")).value;
    ewa = tdm.users().InsertUser(QStringLiteral("ewa"), QStringLiteral("Adamska"), false, QString(), QStringLiteral("1b"),
                                 QStringLiteral("Ewa")).value;
    teacher = tdm.users().InsertUser(QStringLiteral("pani"), QStringLiteral("Kowal"), false, QString(), kTeacherClass,
                                     QStringLiteral("Anna")).value;
  }
  // Writes an attempt with one row for each of the two questions, the first marked true and the
  // second false, and returns its number. The test is not passed on: the attempt belongs to it
  // through the question ids. The name must be one from SetUp, since any other gives an empty list
  // and q[0] would be out of range.
  int Solve(qint64 user, const QString& test, const QDate& date) {
    const QList<qint64>& q = questions[test];
    return tdm.results().WriteAttempt(user, 0, true, date, {AttemptRow{q[0], true, -1}, AttemptRow{q[1], false, -1}}).value;
  }
  static QStringList Items(QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }
  static bool Checked(const QWidget& w, const char* name) { return Find<QRadioButton>(w, QString::fromLatin1(name))->isChecked(); }
  // root() already ends with a slash, so the name is simply appended.
  QString File(const QString& name) const { return root() + name; }

  QMap<QString, QList<qint64>> questions;
  qint64 ola = 0, ewa = 0, teacher = 0;
  // Must stay declared before frame, whose initializer uses it.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

}  // namespace

TEST_F(ResultsWindows, TheExportWindowCouplesItsChoicesAndEnablesOkOnlyForAWholeChoice) {
  // Biologia gets one attempt by ola. Chemia gets four: two by ola on 5 March, one by ewa on 6
  // March and one more by ola on 7 March. The lists expected below all follow from these five.
  Solve(ola, QStringLiteral("Biologia"), kMarch5);
  const int olaFirst = Solve(ola, QStringLiteral("Chemia"), kMarch5);
  const int olaSecond = Solve(ola, QStringLiteral("Chemia"), kMarch5);
  Solve(ewa, QStringLiteral("Chemia"), kMarch5.addDays(1));
  Solve(ola, QStringLiteral("Chemia"), kMarch5.addDays(2));
  // Written before the window is constructed, because the window fills its path from this setting
  // when it is made.
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("exportW"), File(QStringLiteral("zapamiętany.wnk")));

  To_ExpW w(tdm, dialogs, QStringLiteral("Chemia"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("EXPORT WYNIKÓW"));
  auto* test = Find<QComboBox>(w, "test");
  auto* classes = Find<QComboBox>(w, "classes");
  auto* users = Find<QComboBox>(w, "users");
  auto* attempts = Find<QComboBox>(w, "attempts");
  auto* ok = Find<QPushButton>(w, "ok");
  EXPECT_EQ(Items(test), (QStringList{"Biologia", "Chemia"}));
  EXPECT_EQ(test->currentText(), QStringLiteral("Chemia"));
  EXPECT_FALSE(test->isEditable());
  EXPECT_EQ(Items(classes), (QStringList{"", "1a", "1b"}));
  // Users are ordered by surname, so Adamska comes before Nowak although ola was added first. The
  // teacher has no attempts here and is not listed.
  EXPECT_EQ(Items(users), (QStringList{"", "Adamska Ewa (ewa)", "Nowak Ola (ola)"}));
  // Attempts of one date are told apart by their place among them.
  EXPECT_EQ(Items(attempts), (QStringList{"", "5.03.2024", "5.03.2024 [1]", "6.03.2024", "7.03.2024"}));
  EXPECT_TRUE(Checked(w, "allUsers"));
  EXPECT_TRUE(Checked(w, "allAttempts"));
  EXPECT_EQ(Find<QLineEdit>(w, "path")->text(), File(QStringLiteral("zapamiętany.wnk")));
  EXPECT_TRUE(ok->isEnabled());

  // "Klasa" takes the first class, and the users of that class.
  Find<QRadioButton>(w, "byClass")->click();
  EXPECT_EQ(classes->currentText(), QStringLiteral("1a"));
  EXPECT_EQ(Items(users), (QStringList{"", "Nowak Ola (ola)"}));
  EXPECT_EQ(users->currentIndex(), 0);
  // Class 1a leaves ola's three attempts, so ewa's entry of 6 March disappears.
  EXPECT_EQ(Items(attempts), (QStringList{"", "5.03.2024", "5.03.2024 [1]", "7.03.2024"}));
  // A user chosen with the keyboard sets "Użytkownik"; the empty entry falls back to "Klasa".
  users->setFocus();
  // One step down from the empty entry reaches ola, the sole user of class 1a, and one step up
  // returns to the empty entry.
  QTest::keyClick(users, Qt::Key_Down);
  EXPECT_TRUE(Checked(w, "byUser"));
  QTest::keyClick(users, Qt::Key_Up);
  EXPECT_TRUE(Checked(w, "byClass"));
  // Choosing an attempt sets "Pojedyncze", its empty entry "Wszystkie".
  ClickChoice(attempts, 2);
  EXPECT_TRUE(Checked(w, "single"));
  // Entry 2 is "5.03.2024 [1]", the second attempt of that date, so the selection must carry
  // olaSecond. This ties the place in the list to the attempt's number.
  EXPECT_EQ(w.Selection().attemptNr, olaSecond);
  EXPECT_EQ(w.Selection().klasa, QStringLiteral("1a"));
  ClickChoice(attempts, 0);
  EXPECT_TRUE(Checked(w, "allAttempts"));
  // Zero means that no single attempt is chosen.
  EXPECT_EQ(w.Selection().attemptNr, 0);
  Find<QRadioButton>(w, "single")->click();
  // Clicking "single" with no attempt chosen picks the first real entry, at index 1 after the
  // empty one, which is ola's first attempt.
  EXPECT_EQ(attempts->currentIndex(), 1);
  EXPECT_EQ(w.Selection().attemptNr, olaFirst);

  // The empty class is "Wszyscy" again, with every user and attempt.
  ClickChoice(classes, 0);
  EXPECT_TRUE(Checked(w, "allUsers"));
  EXPECT_EQ(users->count(), 3);
  EXPECT_EQ(attempts->count(), 5);
  Find<QRadioButton>(w, "byUser")->click();
  // With no class chosen, the first real user is Adamska Ewa, so "byUser" selects "ewa" and the
  // attempts shrink to her one date.
  EXPECT_EQ(w.Selection().nick, QStringLiteral("ewa"));
  EXPECT_EQ(Items(attempts), (QStringList{"", "6.03.2024"}));
  Find<QRadioButton>(w, "allUsers")->click();
  EXPECT_TRUE(w.Selection().nick.isEmpty());
  EXPECT_EQ(users->currentIndex(), 0);

  // OK: a folder that exists, a name without forbidden characters, and a
  // whole choice; every change of the path is remembered.
  const std::pair<QString, bool> paths[] = {
      {File(QStringLiteral("w")), true},
      {File(QStringLiteral("brak/w")), false},
      {File(QStringLiteral("w*")), false},
      {QString(), false},
  };
  for (const auto& [path, enabled] : paths) {
    Find<QLineEdit>(w, "path")->setText(path);
    EXPECT_EQ(ok->isEnabled(), enabled) << path.toStdString();
    // The path is stored even when it is refused. The "?" differs from every path in the table, so
    // a missing setting could not pass for a remembered empty path.
    EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("exportW"), "?"), path);
  }
  // The queued name is what the file dialog returns to "browse"; it lies in an existing folder, so
  // OK becomes enabled again.
  dialogs.files = {File(QStringLiteral("wybrany.wnk"))};
  Find<QPushButton>(w, "browse")->click();
  ASSERT_EQ(dialogs.fileChoices.size(), 1u);
  EXPECT_TRUE(dialogs.fileChoices[0].save);
  EXPECT_EQ(dialogs.fileChoices[0].filter, QStringLiteral("Wynik (*.wnk *.WNK)"));
  EXPECT_EQ(dialogs.fileChoices[0].suffix, QStringLiteral("wnk"));
  EXPECT_TRUE(ok->isEnabled());
  // Each choice is made and then taken back through its empty entry. That falls back to the wider
  // choice and leaves nothing half chosen, so OK stays enabled.
  Find<QRadioButton>(w, "byClass")->click();
  ClickChoice(classes, 0);
  Find<QRadioButton>(w, "single")->click();
  ClickChoice(attempts, 0);
  EXPECT_TRUE(Checked(w, "allAttempts"));
  EXPECT_TRUE(ok->isEnabled());

  // Another test has other classes, users and attempts.
  ClickChoice(test, 0);
  // Biologia was solved just by ola, so class 1b and the later dates are gone. Index 0 is a test
  // here because, unlike the other lists, this one has no empty entry.
  EXPECT_EQ(Items(classes), (QStringList{"", "1a"}));
  EXPECT_EQ(Items(attempts), (QStringList{"", "5.03.2024"}));
}

TEST_F(ResultsWindows, TheExportCommandWritesTheChosenResultsOrSaysThereAreNone) {
  QAction* command = MenuEntry(frame, QStringLiteral("M4_11"));
  ASSERT_TRUE(command->isEnabled());
  // No window handler is prepared: with no results the command reports that and opens no export
  // window.
  command->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Nie zarejestrowano jeszcze wyników.|"));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYNIKI"));

  Solve(ola, QStringLiteral("Chemia"), kMarch5);
  // Same date as ola's attempt, so the list shows "5.03.2024" and "5.03.2024 [1]". Choosing index
  // 2 below must export this attempt and not the first one.
  const int single = Solve(ewa, QStringLiteral("Chemia"), kMarch5);
  WhenModal<To_ExpW>([&](To_ExpW* w) {
    // Typed without an extension; the file is then read back as "chemia.wnk", so the export adds
    // the suffix.
    Find<QLineEdit>(w, "path")->setText(File(QStringLiteral("chemia")));
    ClickChoice(Find<QComboBox>(w, "attempts"), 2);
    Find<QPushButton>(w, "ok")->click();
  });
  command->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały wyeksportowane.|"));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("EXPORT"));
  ResultsFile file;
  ASSERT_EQ(LoadResultsFile(File(QStringLiteral("chemia.wnk")), &file), ResultsImportOutcome::Imported);
  ASSERT_EQ(file.attempts.size(), 1);
  EXPECT_EQ(file.attempts[0].user.Nick, QStringLiteral("ewa"));
  // The file carries the attempt's number from the store, which proves that the chosen attempt was
  // written and not just one by the same user.
  EXPECT_EQ(file.attempts[0].rows[0].fileNr, single);

  // The results windows' "Export" is the same window with their test chosen.
  WhenModal<To_ExpW>([&](To_ExpW* w) {
    EXPECT_EQ(Find<QComboBox>(w, "test")->currentText(), QStringLiteral("Chemia"));
    // A path in a missing folder comes first, then a usable one, so OK has to recover from the
    // disabled state before the click.
    Find<QLineEdit>(w, "path")->setText(File(QStringLiteral("brak/x")));
    Find<QLineEdit>(w, "path")->setText(File(QStringLiteral("x.wnk")));
    Find<QPushButton>(w, "ok")->click();
  });
  ASSERT_TRUE(frame.services().exportResults);
  frame.services().exportResults(QStringLiteral("Chemia"), &frame);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały wyeksportowane.|"));
  EXPECT_TRUE(QFile::exists(File(QStringLiteral("x.wnk"))));

  // The file carries the test: a protected one goes out only with its password.
  TestRow locked = tdm.tests().GetTestRow(QStringLiteral("Chemia"));
  locked.Autoryzacja = 1;
  // The store keeps the password in the form made by MakeStoredForm, while the user types the
  // plain one at the prompt.
  locked.Haslo = MakeStoredForm(QStringLiteral("tajne"));
  ASSERT_TRUE(tdm.tests().UpdateTestByIds(locked.ID_Test, locked).ok());
  // The wrong password has to come first: once the right one has written the file, checking that a
  // refused export leaves no file would fail.
  for (const char* typed : {"zle", "tajne"}) {
    WhenModal<To_ExpW>([&](To_ExpW* w) {
      Find<QLineEdit>(w, "path")->setText(File(QStringLiteral("zamkniety.wnk")));
      Find<QPushButton>(w, "ok")->click();
    });
    dialogs.inputs = {QString::fromUtf8(typed)};
    command->trigger();
    // Compared as std::string, because == on two const char pointers would compare addresses and
    // not text.
    const bool right = std::string(typed) == "tajne";
    EXPECT_EQ(dialogs.Last(), right ? QStringLiteral("|Wyniki zostały wyeksportowane.|") : QStringLiteral("|Niepoprawne hasło|"));
    EXPECT_EQ(QFile::exists(File(QStringLiteral("zamkniety.wnk"))), right);
  }
}

TEST_F(ResultsWindows, TheImportAsksAboutANewTeacherAndKeepsHimOnlyWithTheAdministratorsPassword) {
  // The exported file holds one attempt by a student and one by the teacher; it is the teacher's
  // that brings up the question on import.
  Solve(ola, QStringLiteral("Chemia"), kMarch5);
  Solve(teacher, QStringLiteral("Chemia"), kMarch5);
  const QString path = File(QStringLiteral("chemia.wnk"));
  ASSERT_EQ(ExportResultsToPath(tdm, {QStringLiteral("Chemia")}, path), ExportOutcome::Exported);
  // Here the teacher is someone else now: importing would create "pani[1]".
  ASSERT_TRUE(tdm.users().UpdateUserField(teacher, UserStore::UserField::Nazwisko, QStringLiteral("Inna")).ok());
  ASSERT_TRUE(CopyDefaultSettings(program(), settings()));
  // Later counts are given as multiples of this one, so the test does not depend on how many rows
  // an attempt takes.
  const qint64 before = Count("SELECT count(*) FROM Wyniki");
  QAction* command = MenuEntry(frame, QStringLiteral("M4_10"));

  // Cancelled at the question: nothing is imported, nothing said.
  WhenModal<To_Import>([&](To_Import* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("IMPORT"));
    dialogs.files = {path};
    Find<QPushButton>(w, "browse")->click();
    Find<QPushButton>(w, "ok")->click();
  });
  // Both handlers are prepared before trigger(), since the second window opens while the command
  // is still running, after OK in the import window.
  WhenModal<To_ImpNaucz>([&](To_ImpNaucz* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("NAUCZYCIEL"));
    EXPECT_TRUE(Checked(*w, "student"));
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // Cleared so that the check for no messages below covers this import alone.
  dialogs.messages.clear();
  command->trigger();
  ASSERT_FALSE(dialogs.fileChoices.empty());
  EXPECT_EQ(dialogs.fileChoices.back().filter, QStringLiteral("Wynik (*.wnk *.WNK)"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), before);

  // A wrong password sets the choice back; the right one keeps it.
  WhenModal<To_Import>([&](To_Import* w) {
    Find<QLineEdit>(w, "path")->setText(path);
    Find<QPushButton>(w, "ok")->click();
  });
  WhenModal<To_ImpNaucz>([&](To_ImpNaucz* w) {
    // The password is asked for as soon as "teacher" is clicked, not at OK, so the answer must be
    // queued before the click. After a refusal the choice is "student" again.
    dialogs.inputs = {QStringLiteral("zle")};
    Find<QRadioButton>(w, "teacher")->click();
    EXPECT_TRUE(Checked(*w, "student"));
    dialogs.inputs = {kAdminPassword};
    Find<QRadioButton>(w, "teacher")->click();
    EXPECT_TRUE(Checked(*w, "teacher"));
    Find<QPushButton>(w, "ok")->click();
  });
  command->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały zaimportowane.|"));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYNIKI"));
  // The new user has the teacher's class, so the choice made in the window reached the store and
  // the user was not imported as a student.
  EXPECT_EQ(tdm.users().GetUserClass(QStringLiteral("pani[1]")), kTeacherClass);
  // The same attempts are already in the store, yet importing them adds them once more: the count
  // goes from one time to two times before, and to three times after the next import.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 2 * before);

  // The results windows' "Import": now every user is found again, so no question.
  WhenModal<To_Import>([&](To_Import* w) {
    Find<QLineEdit>(w, "path")->setText(path);
    Find<QPushButton>(w, "ok")->click();
  });
  ASSERT_TRUE(frame.services().importResults);
  EXPECT_TRUE(frame.services().importResults(&frame));
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 3 * before);
}

TEST_F(ResultsWindows, TheResultsWindowsButtonsExportTheirTestAndImportIntoTheirList) {
  Solve(ola, QStringLiteral("Chemia"), kMarch5);
  const QString path = File(QStringLiteral("chemia.wnk"));
  // Written before To_ResTest is constructed, so that the window opens on Chemia. The export
  // window must then show the same test without being told it here.
  Write(keys::kResTest, QStringLiteral("Chemia"));
  To_ResTest view(frame);
  // Looked up by type, as the first table found in the window. The pointer is kept, so the final
  // row count is read from the same table after the import.
  auto* grid = view.findChild<QTableWidget*>();
  ASSERT_NE(grid, nullptr);
  const int rows = grid->rowCount();
  WhenModal<To_ExpW>([&](To_ExpW* w) {
    EXPECT_EQ(Find<QComboBox>(w, "test")->currentText(), QStringLiteral("Chemia"));
    Find<QLineEdit>(w, "path")->setText(path);
    Find<QPushButton>(w, "ok")->click();
  });
  Find<QPushButton>(view, "export")->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały wyeksportowane.|"));
  WhenModal<To_Import>([&](To_Import* w) {
    Find<QLineEdit>(w, "path")->setText(path);
    Find<QPushButton>(w, "ok")->click();
  });
  Find<QPushButton>(view, "import")->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały zaimportowane.|"));
  EXPECT_EQ(grid->rowCount(), rows + 1);  // the list filled again with the new attempt
}
