// Sections, authors, grading criteria and users in the store.
#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

using DictionaryTest = StoreFixture;

TEST_F(DictionaryTest, SectionsAndAuthorsListInPolishOrderAndAreFoundByName) {
  for (const char* n : {"Żywienie", "Łacina", "Ćwiczenia", "Chemia", "Lekcje", "Zoologia"})
    ASSERT_NE(tdm.InsertSection(QString::fromUtf8(n), QStringLiteral("opis")), 0);
  EXPECT_EQ(tdm.ListSectionNames(), (QStringList{"Chemia", "Ćwiczenia", "Lekcje", "Łacina", "Zoologia", "Żywienie"}));
  EXPECT_FALSE(tdm.IsSectionNameFree(QStringLiteral("Łacina")));
  EXPECT_TRUE(tdm.IsSectionNameFree(QStringLiteral("łacina")));  // the store compares exactly
  EXPECT_EQ(tdm.GetSectionDescription(QStringLiteral("Chemia")), QStringLiteral("opis"));

  const qint64 id = tdm.InsertAuthor(QStringLiteral("dr"), QStringLiteral("Łuczak"), QStringLiteral("Ewa"), QStringLiteral("e@x.pl"));
  tdm.InsertAuthor(QString(), QStringLiteral("Lis"), QStringLiteral("Jan"), QString());
  EXPECT_EQ(tdm.ListAuthorNames(), (QStringList{"Lis Jan", "Łuczak Ewa"}));
  EXPECT_EQ(tdm.GetAuthorId(QStringLiteral("Łuczak Ewa")), id);
  EXPECT_EQ(tdm.GetAuthorEmail(QStringLiteral("Łuczak"), QStringLiteral("Ewa")), QStringLiteral("e@x.pl"));
  EXPECT_FALSE(tdm.IsAuthorFree(QStringLiteral("Łuczak"), QStringLiteral("Ewa")));
  EXPECT_TRUE(tdm.IsAuthorFree(QStringLiteral("Łuczak"), QStringLiteral("Anna")));
}

TEST_F(DictionaryTest, UpdatesCutTextsToTheirFieldsAndEveryAuthorFieldIsReachable) {
  const qint64 id = tdm.InsertAuthor(QString(), QStringLiteral("A"), QStringLiteral("B"), QString());
  ASSERT_TRUE(tdm.UpdateAuthorField(id, Tdm::AuthorField::Tytul, QStringLiteral("prof. dr hab.")));
  ASSERT_TRUE(tdm.UpdateAuthorField(id, Tdm::AuthorField::Nazwisko, QStringLiteral("Nowak")));
  ASSERT_TRUE(tdm.UpdateAuthorField(id, Tdm::AuthorField::Imie, QStringLiteral("Zofia")));
  ASSERT_TRUE(tdm.UpdateAuthorField(id, Tdm::AuthorField::Email, QStringLiteral("z@x.pl")));
  TestRow t;
  t.Nazwa = QStringLiteral("T");
  t.Autor = id;
  tdm.InsertTestByIds(t);
  const AuthorRow a = tdm.GetTestAuthor(QStringLiteral("T"));
  EXPECT_EQ(a.Tytul, QStringLiteral("prof. dr h"));  // Tytul holds 10 characters
  EXPECT_EQ(a.Nazwisko + a.Imie + a.Email, QStringLiteral("NowakZofiaz@x.pl"));

  const qint64 s = tdm.InsertSection(QString(60, u'x'), QString());
  EXPECT_EQ(tdm.ListSectionNames(), QStringList{QString(25, u'x')});
  EXPECT_TRUE(tdm.UpdateSection(s, QStringLiteral("Fizyka"), QStringLiteral("ruch")));
  EXPECT_EQ(tdm.GetSectionId(QStringLiteral("Fizyka")), s);
}

TEST_F(DictionaryTest, DictionaryEntriesThatATestUsesAreNotDeleted) {
  AddSchoolCriterion(QStringLiteral("Szkolne"));
  AddTest(QStringLiteral("T"), kind::kSingle, QStringLiteral("Szkolne"));
  const qint64 section = tdm.GetSectionId(QStringLiteral("Historia"));
  const qint64 author = tdm.GetAuthorId(QStringLiteral("Nowak Jan"));
  EXPECT_EQ(tdm.CountTestsOfSection(section), 1);
  EXPECT_EQ(tdm.CountTestsOfAuthor(author), 1);
  EXPECT_EQ(tdm.CountTestsOfCriterion(QStringLiteral("Szkolne")), 1);
  EXPECT_FALSE(tdm.DeleteSection(section));
  EXPECT_FALSE(tdm.DeleteAuthor(author));
  EXPECT_FALSE(tdm.DeleteCriterion(QStringLiteral("Szkolne")));
  EXPECT_TRUE(tdm.DeleteCriterion(QStringLiteral("Szkolne"), QStringLiteral("5")));  // one grade may go
  EXPECT_EQ(tdm.ListGrades(QStringLiteral("Szkolne")), (QStringList{"1", "2", "3", "4"}));

  ASSERT_TRUE(tdm.DeleteTest(QStringLiteral("T")));
  EXPECT_TRUE(tdm.DeleteSection(section));
  EXPECT_TRUE(tdm.DeleteAuthor(author));
  EXPECT_TRUE(tdm.DeleteCriterion(QStringLiteral("Szkolne")));
  EXPECT_TRUE(tdm.ListCriterionNames().isEmpty());
}

// Percents are compared in whole hundredths, cut toward zero.
TEST_F(DictionaryTest, GradeAndPercentChecksCompareWholeHundredths) {
  ASSERT_TRUE(tdm.InsertCriterionRow(QStringLiteral("K"), 59.99, QStringLiteral("3")));
  ASSERT_TRUE(tdm.InsertCriterionRow(QStringLiteral("K"), 69.99, QStringLiteral("4")));
  struct Case {
    double percent;
    bool free;
  } cases[] = {{59.996, false}, {59.99, false}, {59.98, true}, {60.0, true},
               {69.99, false},  {69.98, true},  {69.999, false}, {70.0, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(tdm.IsPercentFree(QStringLiteral("K"), c.percent), c.free) << c.percent;
    EXPECT_EQ(tdm.IsGradeFree(QStringLiteral("K"), QStringLiteral("6"), c.percent), c.free) << c.percent;
  }
  EXPECT_FALSE(tdm.IsGradeFree(QStringLiteral("K"), QStringLiteral("4"), 10.0));  // the grade is taken
  EXPECT_TRUE(tdm.IsGradeFree(QStringLiteral("Inne"), QStringLiteral("4"), 69.99));
}

TEST_F(DictionaryTest, InsertCriterionIsAllOrNothing) {
  const QStringList header{"Procent", "Ocena"};
  // A non-numeric percent in the third row: nothing of the criterion stays.
  EXPECT_FALSE(tdm.InsertCriterion(QStringLiteral("Zła"), {header, {"0", "1"}, {"x", "2"}, {"50", "3"}}));
  EXPECT_TRUE(tdm.IsCriterionNameFree(QStringLiteral("Zła")));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd zapisu do tablicy KRYTERIUM|") + kWriteFailureSecond + u'|');

  // A percent twice breaks the key: the earlier rows go too.
  EXPECT_FALSE(tdm.InsertCriterion(QStringLiteral("Dwa"), {header, {"0", "1"}, {"0", "2"}}));
  EXPECT_TRUE(tdm.GetCriterionRows(QStringLiteral("Dwa")).isEmpty());

  ASSERT_TRUE(tdm.InsertCriterion(QStringLiteral("Dobra"), {header, {"50,5", "3"}, {"0", "1"}}));
  const auto rows = tdm.GetCriterionRowsForEditor(QStringLiteral("Dobra"));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].Procent, 50.5);
  EXPECT_EQ(rows[1].Ocena, QStringLiteral("1"));

  dialogs.messages.clear();
  EXPECT_FALSE(tdm.InsertCriterion(QStringLiteral("Dobra"), {header, {"10", "2"}}));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Podana nazwa kryterium jest już wprowadzona.|"));
  EXPECT_EQ(tdm.GetCriterionRows(QStringLiteral("Dobra")).size(), 2);
}

TEST_F(DictionaryTest, CriterionEditsRenameRegradeAndMovePercents) {
  AddSchoolCriterion(QStringLiteral("A"));
  ASSERT_TRUE(tdm.SetPercent(QStringLiteral("A"), QStringLiteral("5"), 95));
  ASSERT_TRUE(tdm.SetGrade(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("6")));
  ASSERT_TRUE(tdm.RenameCriterion(QStringLiteral("A"), QStringLiteral("B")));
  const auto rows = tdm.GetCriterionRows(QStringLiteral("B"));
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows.last().Procent, 95.0);
  EXPECT_EQ(rows.last().Ocena, QStringLiteral("6"));
  // Moving a percent onto another row's percent breaks the key: the message, nothing changed.
  EXPECT_FALSE(tdm.SetPercent(QStringLiteral("B"), QStringLiteral("6"), 70));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd zapisu do tablicy KRYTERIUM|") + kWriteFailureSecond + u'|');
  EXPECT_EQ(tdm.GetCriterionRows(QStringLiteral("B")).last().Procent, 95.0);
}

TEST_F(DictionaryTest, UsersAreFoundByNickAndAnonymityIsIdentifierZero) {
  const qint64 id = tdm.InsertUser(QStringLiteral("ala"), QStringLiteral("Kot"), false, QStringLiteral("1stored"),
                                   QStringLiteral("2b"), QStringLiteral("Alicja"));
  const qint64 teacher = tdm.InsertUser(QStringLiteral("pani"), QStringLiteral("Żak"), true, QString(),
                                        QStringLiteral("2b"), QStringLiteral("Ewa"));
  ASSERT_NE(id, 0);
  EXPECT_EQ(tdm.GetUserClass(QStringLiteral("pani")), kTeacherClass);
  EXPECT_EQ(tdm.GetUserId(QStringLiteral("ala")), id);
  EXPECT_EQ(tdm.GetUserId(QStringLiteral("nikt")), 0);
  EXPECT_EQ(tdm.GetNick(0), QStringLiteral("Anonim"));
  EXPECT_EQ(tdm.GetNick(teacher), QStringLiteral("pani"));
  EXPECT_EQ(tdm.GetNick(999), QString());
  EXPECT_EQ(tdm.GetUserName(QStringLiteral("ala")), QStringLiteral("Alicja Kot"));  // first name first
  EXPECT_EQ(tdm.GetUserName(QStringLiteral("nikt")), QString());
  EXPECT_EQ(tdm.GetUserInfo(id), QStringLiteral("Kot Alicja (2b)"));
  EXPECT_EQ(tdm.ListUserDisplayNames(), (QStringList{"Kot Alicja (ala)", "Żak Ewa (pani)"}));
  EXPECT_EQ(tdm.GetUserPassword(QStringLiteral("ala")), QStringLiteral("1stored"));
  EXPECT_EQ(tdm.GetUserData(QStringLiteral("ala")).Imie, QStringLiteral("Alicja"));
  EXPECT_TRUE(tdm.IsSameUser(QStringLiteral("ala"), QStringLiteral("Kot"), QStringLiteral("2b"), QStringLiteral("Alicja")));
  EXPECT_FALSE(tdm.IsSameUser(QStringLiteral("ala"), QStringLiteral("Kot"), QStringLiteral("3b"), QStringLiteral("Alicja")));
  EXPECT_EQ(tdm.FindNick(QStringLiteral("ala")), QStringLiteral("ala"));
  EXPECT_EQ(tdm.FindNick(QStringLiteral("ola")), QString());

  // Neither "Anonim" nor a nick in use can be given to a user.
  for (const char* nick : {"Anonim", "ala", ""}) {
    dialogs.messages.clear();
    EXPECT_EQ(tdm.InsertUser(QString::fromUtf8(nick), QStringLiteral("X"), false, QString(), QStringLiteral("1a"),
                             QStringLiteral("Y")),
              0)
        << nick;
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd zapisu do tablicy UŻYTKOWNIKÓW|") + kWriteFailureSecond + u'|');
    EXPECT_FALSE(tdm.UpdateUserField(teacher, Tdm::UserField::Nick, QString::fromUtf8(nick)));
  }
  EXPECT_EQ(tdm.GetNick(teacher), QStringLiteral("pani"));
  EXPECT_TRUE(tdm.UpdateUserField(teacher, Tdm::UserField::Nick, QStringLiteral("pani")));  // its own nick
  EXPECT_TRUE(tdm.UpdateUserField(id, Tdm::UserField::Klasa, QStringLiteral("3c")));
  EXPECT_TRUE(tdm.UpdateUserField(id, Tdm::UserField::Haslo, QStringLiteral("1other")));
  EXPECT_EQ(tdm.GetUserData(QStringLiteral("ala")).Klasa + tdm.GetUserPassword(QStringLiteral("ala")),
            QStringLiteral("3c1other"));
}

TEST_F(DictionaryTest, ClassListsKeepTeachersApartUnlessAskedFor) {
  AddUser(QStringLiteral("b"), QStringLiteral("2a"));
  AddUser(QStringLiteral("a"), QStringLiteral("1a"));
  AddUser(QStringLiteral("c"), QStringLiteral("1a"));
  tdm.InsertUser(QStringLiteral("n"), QStringLiteral("N"), true, QString(), QString(), QStringLiteral("N"));
  EXPECT_EQ(tdm.ListClasses(false), (QStringList{"1a", "2a"}));
  EXPECT_EQ(tdm.ListClasses(true), (QStringList{"1a", "2a", "Nauczyciel"}));
  EXPECT_EQ(tdm.ListStudentNicks(), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(tdm.ListNicksOfClass(QStringLiteral("1a")), (QStringList{"a", "c"}));
  EXPECT_EQ(tdm.ListUserIdsOfClass(QStringLiteral("1a")).size(), 2);
  EXPECT_EQ(tdm.ListUsersOfClass(QStringLiteral("2a")).first().Nazwisko, QStringLiteral("Kowalski"));
}

TEST_F(DictionaryTest, UsersWithResultsOfATestComeFromBothRowShapes) {
  const qint64 standard = AddTest(QStringLiteral("Standard"));
  const qint64 q = AddQuestion(standard, 1);
  const qint64 q2 = AddQuestion(standard, 2);
  const qint64 cross = AddTest(QStringLiteral("Krzyżówka"), kind::kCrossword);
  ASSERT_EQ(cross, q2);  // the crossword's rows carry a number that is also a question's
  const qint64 a = AddUser(QStringLiteral("a"), QStringLiteral("1a"));
  const qint64 b = AddUser(QStringLiteral("b"), QStringLiteral("2a"));
  const QDate today = QDate::currentDate();
  tdm.WriteQuestionResult(a, q, true, true, today, 1);
  tdm.WriteAttemptResult(b, 2, true, 80, today, cross);

  const auto users = tdm.ListUsersWithResults(QStringLiteral("Standard"));
  ASSERT_EQ(users.size(), 1);
  EXPECT_EQ(users[0].Nick, QStringLiteral("a"));
  EXPECT_EQ(users[0].Nr, 1);
  EXPECT_EQ(tdm.ListUsersWithResults(QStringLiteral("Krzyżówka")).size(), 1);
  EXPECT_TRUE(tdm.ListUsersWithResults(QStringLiteral("Standard"), QStringLiteral("2a"), QString(), 1).isEmpty());
  EXPECT_EQ(tdm.ListUsersWithResults(QStringLiteral("Standard"), QStringLiteral("1a"), QStringLiteral("a"), 1).size(), 1);
  EXPECT_EQ(tdm.ListClassesWithResults(cross), QStringList{"2a"});
  EXPECT_EQ(tdm.ListUserNamesWithResults(cross, QStringLiteral("2a")), QStringList{"Kowalski Adam (b)"});
  EXPECT_TRUE(tdm.ListUserNamesWithResults(cross, QStringLiteral("1a")).isEmpty());

  ASSERT_TRUE(tdm.DeleteResultsOfUser(b));
  EXPECT_TRUE(tdm.ListUsersWithResults(QStringLiteral("Krzyżówka")).isEmpty());
  ASSERT_TRUE(tdm.DeleteUser(a));
  EXPECT_EQ(tdm.GetUserId(QStringLiteral("a")), 0);
}

}  // namespace
}  // namespace orbik::test
