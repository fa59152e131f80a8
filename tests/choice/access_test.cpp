// The test access check and what the drawing can give a quiz show: the
// rules behind the choosers.
#include "base/password.h"
#include "choice/choice.h"
#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

using TestChoice = StoreFixture;

struct AccessCase {
  int level;
  bool import;
  bool admin;
  int threshold;
  const char* typed;  // nullptr: the prompt is cancelled
  bool granted;
};

TEST_F(TestChoice, TheAccessCheckAcrossLevelsThresholdsAdministratorModeAndImports) {
  const AccessCase cases[] = {
      {0, false, false, 0, nullptr, true},    // no restriction
      {1, false, false, 1, nullptr, true},    // threshold 1 reaches level 1
      {1, false, false, 0, "tajne", true},    // threshold 0: the password decides
      {1, false, false, 0, "zle", false},
      {1, false, false, 0, nullptr, false},   // cancelled
      {2, false, false, 1, "tajne", true},
      {2, false, true, 1, nullptr, true},     // administrator mode opens own tests
      {2, true, true, 1, nullptr, false},     // ... but not protected imported ones
      {2, true, true, 1, "tajne", true},
      {2, true, false, 2, nullptr, true},     // an import within the threshold
      {0, true, true, 0, nullptr, true},      // an unprotected import
  };
  const QString stored = MakeStoredForm(QStringLiteral("tajne"));
  int n = 0;
  for (const AccessCase& c : cases) {
    TestRow t;
    t.Nazwa = QStringLiteral("T%1").arg(++n);
    t.Autoryzacja = c.level;
    t.Import = c.import;
    t.Haslo = stored;
    ASSERT_NE(tdm.tests().InsertTestByIds(t).value, 0);
    session.AdminMode = c.admin;
    dialogs.messages.clear();
    dialogs.inputs = c.typed ? QStringList{QString::fromUtf8(c.typed)} : QStringList{};
    EXPECT_EQ(AskTestAccess(tdm, session, dialogs, t.Nazwa, c.threshold), c.granted) << n;
    const bool wrong = c.typed && !c.granted;
    EXPECT_EQ(dialogs.messages.size(), wrong ? 1u : 0u) << n;
    if (wrong) {
      EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło|"));
    }
    // A typed password decides in the same way, and the chooser's password
    // field is usable exactly when one is wanted.
    if (c.typed) {
      EXPECT_EQ(CheckTestAccess(tdm, session, t.Nazwa, QString::fromUtf8(c.typed), c.threshold), c.granted) << n;
      EXPECT_EQ(TestAccessWantsPassword(tdm, session, t.Nazwa, c.threshold), c.threshold < c.level) << n;
    }
  }
  // A locked test without a password has none to ask for or check: it opens
  // without a prompt (a prompt would be cancelled here), whatever is typed.
  TestRow open;
  open.Nazwa = QStringLiteral("Bez hasła");
  open.Autoryzacja = 2;
  ASSERT_TRUE(tdm.tests().InsertTestByIds(open).ok());
  session.AdminMode = false;
  dialogs.inputs.clear();
  dialogs.messages.clear();
  EXPECT_FALSE(TestAccessWantsPassword(tdm, session, open.Nazwa, 0));
  EXPECT_TRUE(AskTestAccess(tdm, session, dialogs, open.Nazwa, 0));
  EXPECT_TRUE(CheckTestAccess(tdm, session, open.Nazwa, QString(), 0));
  EXPECT_TRUE(CheckTestAccess(tdm, session, open.Nazwa, QStringLiteral("x"), 0));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(tdm.tests().IsProtectedImport(QStringLiteral("T8")));
  EXPECT_FALSE(tdm.tests().IsProtectedImport(QStringLiteral("T11")));
}

TEST_F(TestChoice, TheQuizShowSumTakesWhatTheDrawingCanGive) {
  const qint64 seven = AddTest(TestRowOf(QStringLiteral("Siedem"), kind::kQuizShow), 7);
  AddTest(TestRowOf(QStringLiteral("Osiem"), kind::kQuizShow), 8);
  AddTest(TestRowOf(QStringLiteral("Drugie siedem"), kind::kQuizShow), 7);
  ASSERT_TRUE(tdm.questions().InsertRule(seven, 10, 1).ok());  // asks for more than its 7 level-1 questions
  ASSERT_TRUE(tdm.questions().InsertRule(seven, 4, 2).ok());  // a level it has no questions on
  struct Case {
    QStringList tests;
    bool byRules;
    int sum;
  } cases[] = {
      {{"Siedem", "Osiem"}, false, 15},
      {{"Siedem", "Drugie siedem"}, false, 14},
      {{"Siedem"}, true, 7},
      {{"Siedem", "Osiem"}, true, 7},  // a test without rules gives nothing by rules
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuizShowQuestionSum(tdm, c.tests, c.byRules), c.sum) << c.tests.join(u'+').toStdString() << c.byRules;
}
}  // namespace
}  // namespace orbik::test
