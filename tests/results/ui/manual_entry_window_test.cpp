// "WPROWADZANIE RĘCZNE WYNIKÓW" driven as a teacher drives it: the lists,
// the marks, "Zapisz" pressed again and again, a locked test, and
// "Wprowadzanie ręczne" up to the window.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/variabs.h"
#include "choice/ui/test_details.h"
#include "choice/ui/to_log.h"
#include "results/ui/to_resadd.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/pick_fields.h"

namespace orbik::test {
namespace {

class ManualEntryWindow : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    TestRow fractions = TestRowOf(QStringLiteral("Ułamki"), kind::kSingle);
    fractions.Opis = QStringLiteral("Dodawanie ułamków");
    const qint64 t = AddTest(fractions);
    q = {AddQuestion(t, 1), tdm.questions().InsertQuestion(t, 1, QStringLiteral("Ile to\r\njest?"), 1, 2).value,
         AddQuestion(t, 3)};
    const qint64 locked = AddTest(TestRowOf(QStringLiteral("Zamek"), kind::kMultiple, 2, QStringLiteral("tajne")));
    AddQuestion(locked, 1);
    AddTest(QStringLiteral("Krzyżówka"), kind::kCrossword, QString());
    AddUserWithPassword(QStringLiteral("ola"), QString(), QStringLiteral("1a"), QStringLiteral("Zając"), QStringLiteral("Ola"));
    ala = AddUserWithPassword(QStringLiteral("ala"), QString(), QStringLiteral("1a"), QStringLiteral("Kot"), QStringLiteral("Alicja"));
  }
  // The marks of the question list as "+" ticked, "-" not ticked, "?" greyed.
  static QString Marks(QListWidget* list) {
    QString out;
    for (int i = 0; i < list->count(); ++i) {
      const Qt::CheckState s = list->item(i)->checkState();
      out += s == Qt::Checked ? u'+' : s == Qt::Unchecked ? u'-' : u'?';
    }
    return out;
  }
  static bool OffersGrey(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i)
      if (!list->item(i)->flags().testFlag(Qt::ItemIsUserTristate)) return false;
    return list->count() > 0;
  }
  // The rows of attempt `nr` as "question index:Odpowiedz:TR", by question, all of user `user`.
  QStringList RowsOf(int nr, qint64 user, const QDate& day) {
    Stmt& s = tdm.db().Query("SELECT Pytanie, Odpowiedz, TR, Uzytk, Data, Cross FROM Wyniki WHERE Nr = :n ORDER BY Pytanie");
    s.Bind(":n", nr);
    QStringList out;
    while (s.Next()) {
      EXPECT_EQ(s.Int(3), user);
      EXPECT_EQ(s.Text(4), day.toString(Qt::ISODate));
      EXPECT_EQ(s.Double(5), -1);
      out << QStringLiteral("%1:%2:%3").arg(q.indexOf(s.Int(0)) + 1).arg(s.Int(1)).arg(s.Int(2));
    }
    s.Reset();
    return out;
  }
  QList<qint64> q;
  qint64 ala = 0;
};

TEST_F(ManualEntryWindow, EachSaveRecordsTheMarksAsTheNextAttempt) {
  To_ResAdd window(tdm, session, dialogs);
  ASSERT_TRUE(ShowActive(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("WPROWADZANIE RĘCZNE WYNIKÓW"));
  auto* tests = Find<PickList>(window, "test");
  auto* users = Find<PickList>(window, "user");
  auto* list = Find<QListWidget>(window, "questions");
  auto* save = Find<QPushButton>(window, "save");
  const auto* details = Find<TestDetailsPanel>(window, "details");
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.frameGeometry().width() << "x" << window.frameGeometry().height();

  // Opened: no test, the first user, today, the whole test.
  QStringList offered;
  for (int i = 0; i < tests->count(); ++i) offered << tests->itemText(i);
  EXPECT_EQ(offered, (QStringList{"", "Ułamki", "Zamek"}));
  EXPECT_EQ(tests->currentIndex(), 0);
  EXPECT_EQ(users->count(), 2);
  EXPECT_EQ(users->currentText(), QStringLiteral("Kot Alicja (ala)"));
  EXPECT_EQ(Find<DateField>(window, "date")->date(), QDate::currentDate());
  EXPECT_TRUE(Find<QRadioButton>(window, "wholeTest")->isChecked());
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(details->text(TestDetailsPanel::kKind), QString());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(Find<QLabel>(window, "note")->text(), QStringLiteral("Dotyczy testów jednokrotnego i wielokrotnego wyboru."));
  for (const auto& [name, text, state] :
       {std::tuple{"legendRight", "Odpowiedź prawidłowa", Qt::Checked},
        {"legendWrong", "Odpowiedź błędna", Qt::Unchecked},
        {"legendAbsent", "Pytanie nie brało udziału w rozwiązywaniu", Qt::PartiallyChecked}}) {
    const auto* box = Find<QCheckBox>(window, name);
    EXPECT_EQ(box->text(), QString::fromUtf8(text));
    EXPECT_EQ(box->checkState(), state) << name;
    EXPECT_FALSE(box->isEnabled()) << name;
  }
  // Tab moves on through the fields.
  tests->setFocus();
  QStringList visited;
  for (int i = 0; i < 3; ++i) {
    Press(&window, Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited, (QStringList{"user", "date", "wholeTest"}));

  ClickChoice(tests, 1);
  EXPECT_EQ(details->text(TestDetailsPanel::kKind), QStringLiteral("Jednokrotnego wyboru"));
  EXPECT_EQ(details->text(TestDetailsPanel::kAuthor), QStringLiteral("mgr Jan Nowak"));
  EXPECT_EQ(details->text(TestDetailsPanel::kSection), QStringLiteral("Historia"));
  EXPECT_EQ(details->text(TestDetailsPanel::kDescription), QStringLiteral("Dodawanie ułamków"));
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("Ile to jest?"));
  EXPECT_EQ(Marks(list), QStringLiteral("---"));
  EXPECT_FALSE(OffersGrey(list));
  EXPECT_TRUE(save->isEnabled());

  // "Cały test" with the first two ticked, for the second user: attempt 1.
  ClickCheckBox(list, 0);
  ClickCheckBox(list, 1);
  ClickChoice(users, 1);
  const qint64 ola = tdm.users().GetUserId(QStringLiteral("ola"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("WYNIKI"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały wprowadzone|"));
  EXPECT_EQ(RowsOf(1, ola, QDate::currentDate()), (QStringList{"1:1:1", "2:1:1", "3:0:1"}));
  // The marks stay: pressed again, the same is attempt 2.
  EXPECT_EQ(Marks(list), QStringLiteral("++-"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(RowsOf(2, ola, QDate::currentDate()), (QStringList{"1:1:1", "2:1:1", "3:0:1"}));

  // "Test z regułami" offers the grey mark; the third not put: two rows.
  QTest::mouseClick(Find<QRadioButton>(window, "byRules"), Qt::LeftButton);
  EXPECT_TRUE(OffersGrey(list));
  EXPECT_EQ(Marks(list), QStringLiteral("++-"));
  ClickCheckBox(list, 2);
  EXPECT_EQ(Marks(list), QStringLiteral("+++"));  // one click ticks, the next greys
  ClickCheckBox(list, 2);
  EXPECT_EQ(Marks(list), QStringLiteral("++?"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(RowsOf(3, ola, QDate::currentDate()), (QStringList{"1:1:0", "2:1:0"}));

  // Every question greyed: nothing is written, the message is shown all the same.
  for (int row : {0, 1}) ClickCheckBox(list, row);  // ticked, then greyed
  EXPECT_EQ(Marks(list), QStringLiteral("???"));
  dialogs.messages.clear();
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wyniki zostały wprowadzone|"));
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 8);

  // Back to the whole test: the marks stay, greyed ones are written as not ticked.
  QTest::mouseClick(Find<QRadioButton>(window, "wholeTest"), Qt::LeftButton);
  EXPECT_FALSE(OffersGrey(list));
  EXPECT_EQ(Marks(list), QStringLiteral("???"));
  ClickCheckBox(list, 0);
  EXPECT_EQ(Marks(list), QStringLiteral("+??"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(RowsOf(4, ola, QDate::currentDate()), (QStringList{"1:1:1", "2:0:1", "3:0:1"}));

  // A row the store refuses: its message, never the success text, and no row of the attempt.
  FailInserts("Wyniki", qPrintable(QStringLiteral("NEW.Pytanie = %1").arg(q[2])));
  dialogs.messages.clear();
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.messages[0].second, kWriteFailureSecond);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 11);

  // The empty entry again: nothing shown, nothing to save.
  ClickChoice(tests, 0);
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(details->text(TestDetailsPanel::kDescription), QString());
  EXPECT_FALSE(save->isEnabled());
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ManualEntryWindow, ALockedTestWantsItsPasswordOutsideAdministratorMode) {
  To_ResAdd window(tdm, session, dialogs);
  ASSERT_TRUE(ShowActive(&window));
  auto* tests = Find<PickList>(window, "test");
  auto* list = Find<QListWidget>(window, "questions");
  ClickChoice(tests, 1);
  ClickCheckBox(list, 0);
  // A wrong password and a cancel: the previous choice stays, marks and all.
  for (const char* typed : {"zle", ""}) {
    dialogs.inputs = {QString::fromUtf8(typed)};
    ClickChoice(tests, 2);
    EXPECT_TRUE(dialogs.inputs.isEmpty()) << typed;
    EXPECT_EQ(tests->currentText(), QStringLiteral("Ułamki")) << typed;
    EXPECT_EQ(Marks(list), QStringLiteral("+--")) << typed;
  }
  dialogs.inputs = {QStringLiteral("tajne")};
  ClickChoice(tests, 2);
  EXPECT_EQ(tests->currentText(), QStringLiteral("Zamek"));
  EXPECT_EQ(Find<TestDetailsPanel>(window, "details")->text(TestDetailsPanel::kKind), QStringLiteral("Wielokrotnego wyboru"));
  EXPECT_EQ(Find<TestDetailsPanel>(window, "details")->text(TestDetailsPanel::kDescription), QStringLiteral("<brak>"));
  EXPECT_EQ(list->count(), 1);
  EXPECT_TRUE(dialogs.messages.empty());  // a refused password is not told

  // In administrator mode no password is asked.
  session.AdminMode = true;
  To_ResAdd admin(tdm, session, dialogs);
  ASSERT_TRUE(ShowActive(&admin));
  ClickChoice(Find<PickList>(admin, "test"), 2);
  EXPECT_EQ(Find<PickList>(admin, "test")->currentText(), QStringLiteral("Zamek"));
  EXPECT_EQ(Find<QListWidget>(admin, "questions")->count(), 1);
}

TEST_F(ManualEntryWindow, LongTextsScrollInsteadOfGrowingTheWindow) {
  TestRow row = TestRowOf(QStringLiteral("Długie"), kind::kSingle);
  row.Opis = QStringLiteral("Opis testu, który zajmuje wiele wierszy. ").repeated(40);
  const qint64 t = AddTest(row);
  const QString text = QStringLiteral("Bardzo długie pytanie ").repeated(11).trimmed();  // 241 characters
  ASSERT_TRUE(tdm.questions().InsertQuestion(t, 1, text, 1, 1).ok());
  To_ResAdd window(tdm, session, dialogs);
  ASSERT_TRUE(ShowActive(&window));
  ClickChoice(Find<PickList>(window, "test"), 1);
  auto* list = Find<QListWidget>(window, "questions");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), text);
  EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
  EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
}

TEST_F(ManualEntryWindow, TheCommandOpensTheWindowForTeachersOnly) {
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
  WireCommands(frame);
  QAction* command = MenuEntry(frame, QStringLiteral("M4_20"));
  ASSERT_TRUE(command->isEnabled());
  // Outside administrator mode a teacher logs in; one who is no teacher by
  // the time the login ends is refused.
  AddUserWithPassword(QStringLiteral("pani"), QString(), kTeacherClass);
  WhenModal<To_log>([this](To_log* login) {
    login->ChooseNick(QStringLiteral("pani"));
    ASSERT_TRUE(tdm.users().UpdateUserField(tdm.users().GetUserId(QStringLiteral("pani")), UserStore::UserField::Klasa,
                                            QStringLiteral("3a")));
    Find<QPushButton>(login, "ok")->click();
  });
  command->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Wyniki wprowadzać mogą tylko:|Administrator or nauczyciele.|"));

  frame.session().AdminMode = true;
  bool opened = false;
  WhenModal<To_ResAdd>([&opened](To_ResAdd* window) {
    opened = true;
    Find<QPushButton>(window, "close")->click();
  });
  command->trigger();
  EXPECT_TRUE(opened);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 0);
}

}  // namespace
}  // namespace orbik::test
