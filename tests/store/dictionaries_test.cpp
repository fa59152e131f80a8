// Sections, authors, grading criteria and users in the store.
#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

using DictionaryTest = StoreFixture;

TEST_F(DictionaryTest, SectionsAndAuthorsListInPolishOrderAndAreFoundByName) {
  // The names go in unsorted, and the ASSERT_NE relies on zero never being the identifier of a
  // stored section: zero is what an insert gives when it fails.
  for (const char* n : {"Żywienie", "Łacina", "Ćwiczenia", "Chemia", "Lekcje", "Zoologia"})
    ASSERT_NE(tdm.dictionaries().InsertSection(QString::fromUtf8(n), QStringLiteral("opis")).value, 0);
  // In the Polish alphabet Ć follows C, Ł follows L and Ż follows Z. Ordering by character code
  // would instead put Chemia, Lekcje and Zoologia first and the three accented names after them,
  // so this list fails as soon as the collation is lost.
  EXPECT_EQ(SectionNames(), (QStringList{"Chemia", "Ćwiczenia", "Lekcje", "Łacina", "Zoologia", "Żywienie"}));
  EXPECT_FALSE(tdm.dictionaries().IsSectionNameFree(QStringLiteral("Łacina")));
  EXPECT_TRUE(tdm.dictionaries().IsSectionNameFree(QStringLiteral("łacina")));  // the store compares exactly
  EXPECT_EQ(tdm.dictionaries().GetSectionDescription(QStringLiteral("Chemia")), QStringLiteral("opis"));

  const qint64 id = tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Łuczak"), QStringLiteral("Ewa"), QStringLiteral("e@x.pl")).value;
  EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("Lis"), QStringLiteral("Jan"), QString()).ok());
  EXPECT_EQ(AuthorNames(), (QStringList{"Lis Jan", "Łuczak Ewa"}));
  // GetAuthorId takes the same "surname first-name" text that AuthorNames lists, while the email
  // and free-name calls take the two parts separately. A change to the listed form must therefore
  // be matched in the lookup by name.
  EXPECT_EQ(tdm.dictionaries().GetAuthorId(QStringLiteral("Łuczak Ewa")), id);
  EXPECT_EQ(tdm.dictionaries().GetAuthorEmail(QStringLiteral("Łuczak"), QStringLiteral("Ewa")), QStringLiteral("e@x.pl"));
  EXPECT_FALSE(tdm.dictionaries().IsAuthorFree(QStringLiteral("Łuczak"), QStringLiteral("Ewa")));
  // The same surname with another first name is still free, so an author is told apart by both
  // parts together.
  EXPECT_TRUE(tdm.dictionaries().IsAuthorFree(QStringLiteral("Łuczak"), QStringLiteral("Anna")));
}

TEST_F(DictionaryTest, UpdatesCutTextsToTheirFieldsAndEveryAuthorFieldIsReachable) {
  const qint64 id = tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("A"), QStringLiteral("B"), QString()).value;
  // Thirteen characters go into a field of ten and the update still succeeds: cutting is no
  // failure, and the caller learns of it only by reading the row back.
  ASSERT_TRUE(tdm.dictionaries().UpdateAuthorField(id, DictionaryStore::AuthorField::Tytul, QStringLiteral("prof. dr hab.")));
  ASSERT_TRUE(tdm.dictionaries().UpdateAuthorField(id, DictionaryStore::AuthorField::Nazwisko, QStringLiteral("Nowak")));
  ASSERT_TRUE(tdm.dictionaries().UpdateAuthorField(id, DictionaryStore::AuthorField::Imie, QStringLiteral("Zofia")));
  ASSERT_TRUE(tdm.dictionaries().UpdateAuthorField(id, DictionaryStore::AuthorField::Email, QStringLiteral("z@x.pl")));
  // The author is read back through a test that refers to it, because GetTestAuthor gives the
  // whole row at once. InsertTestByIds takes the author's identifier, so the link holds although
  // the name was changed after the insert.
  TestRow t;
  t.Nazwa = QStringLiteral("T");
  t.Autor = id;
  EXPECT_TRUE(tdm.tests().InsertTestByIds(t).ok());
  const AuthorRow a = tdm.tests().GetTestAuthor(QStringLiteral("T"));
  EXPECT_EQ(a.Tytul, QStringLiteral("prof. dr h"));  // Tytul holds 10 characters
  EXPECT_EQ(a.Nazwisko + a.Imie + a.Email, QStringLiteral("NowakZofiaz@x.pl"));

  // Inserting cuts as updating does: 60 characters become the first 25, and the insert still gives
  // a usable identifier.
  const qint64 s = tdm.dictionaries().InsertSection(QString(60, u'x'), QString()).value;
  EXPECT_EQ(SectionNames(), QStringList{QString(25, u'x')});
  EXPECT_TRUE(tdm.dictionaries().UpdateSection(s, QStringLiteral("Fizyka"), QStringLiteral("ruch")));
  // The new name leads to the old identifier, so the update changed the row in place and tests
  // that point at it would keep their section.
  EXPECT_EQ(tdm.dictionaries().GetSectionId(QStringLiteral("Fizyka")), s);
}

TEST_F(DictionaryTest, DictionaryEntriesThatATestUsesAreNotDeleted) {
  AddSchoolCriterion(QStringLiteral("Szkolne"));
  AddTest(QStringLiteral("T"), kind::kSingle, QStringLiteral("Szkolne"));
  // AddTest has placed the test under this section and this author, and the counts of 1 below
  // depend on those two names. If the fixture's defaults change, both lookups must change with
  // them.
  const qint64 section = tdm.dictionaries().GetSectionId(QStringLiteral("Historia"));
  const qint64 author = tdm.dictionaries().GetAuthorId(QStringLiteral("Nowak Jan"));
  EXPECT_EQ(tdm.dictionaries().CountTestsOfSection(section), 1);
  EXPECT_EQ(tdm.dictionaries().CountTestsOfAuthor(author), 1);
  EXPECT_EQ(tdm.dictionaries().CountTestsOfCriterion(QStringLiteral("Szkolne")), 1);
  // Each refusal goes with a count of 1 above. The identifiers stay valid after it and are used
  // again once the test is gone.
  EXPECT_FALSE(tdm.dictionaries().DeleteSection(section));
  EXPECT_FALSE(tdm.dictionaries().DeleteAuthor(author));
  EXPECT_FALSE(tdm.dictionaries().DeleteCriterion(QStringLiteral("Szkolne")));
  EXPECT_TRUE(tdm.dictionaries().DeleteCriterion(QStringLiteral("Szkolne"), QStringLiteral("5")));  // one grade may go
  // The school criterion starts with grades 1 to 5. Deleting by name and grade removes one row
  // even while a test uses the criterion; deleting by name alone is what the use blocks.
  EXPECT_EQ(tdm.dictionaries().ListGrades(QStringLiteral("Szkolne")), (QStringList{"1", "2", "3", "4"}));

  // The test has to go first. The same three deletions that were refused then succeed, so nothing
  // but the test was holding the entries.
  ASSERT_TRUE(tdm.tests().DeleteTest(QStringLiteral("T")));
  EXPECT_TRUE(tdm.dictionaries().DeleteSection(section));
  EXPECT_TRUE(tdm.dictionaries().DeleteAuthor(author));
  EXPECT_TRUE(tdm.dictionaries().DeleteCriterion(QStringLiteral("Szkolne")));
  EXPECT_TRUE(tdm.dictionaries().ListCriterionNames().isEmpty());
}

// Percents are compared in whole hundredths, cut toward zero.
TEST_F(DictionaryTest, GradeAndPercentChecksCompareWholeHundredths) {
  ASSERT_TRUE(tdm.dictionaries().InsertCriterionRow(QStringLiteral("K"), 59.99, QStringLiteral("3")));
  ASSERT_TRUE(tdm.dictionaries().InsertCriterionRow(QStringLiteral("K"), 69.99, QStringLiteral("4")));
  struct Case {
    double percent;
    bool free;
  } cases[] = {{59.996, false}, {59.99, false}, {59.98, true}, {60.0, true},
               {69.99, false},  {69.98, true},  {69.999, false}, {70.0, true}};
  // 59.996 is cut to 5999 hundredths, the same as the stored 59.99, so it is taken. Rounding would
  // make it 60.00 and wrongly free. 59.98 gives 5998 and 60.0 gives 6000, neither of which is
  // stored, so both are free.
  for (const Case& c : cases) {
    EXPECT_EQ(tdm.dictionaries().IsPercentFree(QStringLiteral("K"), c.percent), c.free) << c.percent;
    // Grade "6" is not in the criterion, so this answer depends on the percent alone and must
    // agree with IsPercentFree for each case.
    EXPECT_EQ(tdm.dictionaries().IsGradeFree(QStringLiteral("K"), QStringLiteral("6"), c.percent), c.free) << c.percent;
  }
  // Here it is the other way round: 10.0 is a free percent, but grade "4" already stands at 69.99.
  // Both the grade and the percent must be unused for the answer to be true.
  EXPECT_FALSE(tdm.dictionaries().IsGradeFree(QStringLiteral("K"), QStringLiteral("4"), 10.0));  // the grade is taken
  // Only rows of the named criterion count: "4" and 69.99 are both taken in "K", yet free under
  // another name.
  EXPECT_TRUE(tdm.dictionaries().IsGradeFree(QStringLiteral("Inne"), QStringLiteral("4"), 69.99));
}

TEST_F(DictionaryTest, InsertCriterionIsAllOrNothing) {
  // The first row passed to InsertCriterion is a heading and is not stored. Data starts at the
  // second row, so in the first call one good row comes before the bad percent and has to be
  // undone.
  const QStringList header{"Procent", "Ocena"};
  // A non-numeric percent in the third row: nothing of the criterion stays.
  EXPECT_EQ(tdm.dictionaries().InsertCriterion(QStringLiteral("Zła"), {header, {"0", "1"}, {"x", "2"}, {"50", "3"}}),
            Refused(store_table::kKryterium));
  EXPECT_TRUE(tdm.dictionaries().IsCriterionNameFree(QStringLiteral("Zła")));

  // A percent twice breaks the key: the earlier rows go too.
  EXPECT_EQ(tdm.dictionaries().InsertCriterion(QStringLiteral("Dwa"), {header, {"0", "1"}, {"0", "2"}}),
            Refused(store_table::kKryterium));
  EXPECT_TRUE(tdm.dictionaries().GetCriterionRows(QStringLiteral("Dwa")).isEmpty());

  // A decimal comma is accepted: "50,5" is stored as 50.5. Two data rows after the heading give
  // the two rows counted below.
  ASSERT_TRUE(tdm.dictionaries().InsertCriterion(QStringLiteral("Dobra"), {header, {"50,5", "3"}, {"0", "1"}}));
  // The editor's reading puts 50.5 before 0, whereas GetCriterionRows ends with the highest
  // percent, as the test of criterion edits shows. Code that goes by position must not swap the
  // two calls.
  const auto rows = tdm.dictionaries().GetCriterionRowsForEditor(QStringLiteral("Dobra"));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].Procent, 50.5);
  EXPECT_EQ(rows[1].Ocena, QStringLiteral("1"));

  // Rows under a name in use would join that criterion.
  EXPECT_EQ(tdm.dictionaries().InsertCriterion(QStringLiteral("Dobra"), {header, {"10", "2"}}),
            Refused(store_table::kKryterium));
  EXPECT_EQ(tdm.dictionaries().GetCriterionRows(QStringLiteral("Dobra")).size(), 2);
  EXPECT_TRUE(dialogs.messages.empty());  // the store tells nothing itself
}

TEST_F(DictionaryTest, CriterionEditsRenameRegradeAndMovePercents) {
  AddSchoolCriterion(QStringLiteral("A"));
  // A row is addressed by its criterion and its current percent, so each step depends on the one
  // before: after 90 becomes 95 the grade must be set at 95, and after the rename the rows are
  // found only under "B".
  ASSERT_TRUE(tdm.dictionaries().SetPercentAt(QStringLiteral("A"), 90, 95));
  ASSERT_TRUE(tdm.dictionaries().SetGradeAt(QStringLiteral("A"), 95, QStringLiteral("6")));
  ASSERT_TRUE(tdm.dictionaries().RenameCriterion(QStringLiteral("A"), QStringLiteral("B")));
  const auto rows = tdm.dictionaries().GetCriterionRows(QStringLiteral("B"));
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows.last().Procent, 95.0);
  EXPECT_EQ(rows.last().Ocena, QStringLiteral("6"));
  // Moving a percent onto another row's percent breaks the key: the message, nothing changed.
  EXPECT_EQ(tdm.dictionaries().SetPercentAt(QStringLiteral("B"), 95, 70), Refused(store_table::kKryterium));
  // 70 belongs to another row of the school criterion, so the move was refused and the highest row
  // still stands at 95.
  EXPECT_EQ(tdm.dictionaries().GetCriterionRows(QStringLiteral("B")).last().Procent, 95.0);
}

TEST_F(DictionaryTest, UsersAreFoundByNickAndAnonymityIsIdentifierZero) {
  const qint64 id = tdm.users().InsertUser(QStringLiteral("ala"), QStringLiteral("Kot"), false, QStringLiteral("1stored"),
                                   QStringLiteral("2b"), QStringLiteral("Alicja")).value;
  // The class "2b" is passed for the teacher too, but the true flag wins: the class read back is
  // kTeacherClass.
  const qint64 teacher = tdm.users().InsertUser(QStringLiteral("pani"), QStringLiteral("Żak"), true, QString(),
                                        QStringLiteral("2b"), QStringLiteral("Ewa")).value;
  ASSERT_NE(id, 0);
  EXPECT_EQ(tdm.users().GetUserClass(QStringLiteral("pani")), kTeacherClass);
  EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("ala")), id);
  // An unknown nick gives zero, the anonymous identifier, so a caller must test for zero before
  // taking the result for a stored user.
  EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("nikt")), 0);
  EXPECT_EQ(tdm.users().GetUserName(QStringLiteral("ala")), QStringLiteral("Alicja Kot"));  // first name first
  EXPECT_EQ(tdm.users().GetUserName(QStringLiteral("nikt")), QString());
  // Here and in the display names the surname comes first, unlike in GetUserName. The brackets
  // hold the class in one and the nick in the other.
  EXPECT_EQ(tdm.users().GetUserInfo(id), QStringLiteral("Kot Alicja (2b)"));
  EXPECT_EQ(tdm.users().ListUserDisplayNames(), (QStringList{"Kot Alicja (ala)", "Żak Ewa (pani)"}));
  EXPECT_EQ(tdm.users().GetUserPassword(QStringLiteral("ala")), QStringLiteral("1stored"));
  EXPECT_EQ(tdm.users().GetUserData(QStringLiteral("ala")).Imie, QStringLiteral("Alicja"));
  EXPECT_TRUE(tdm.users().IsSameUser(QStringLiteral("ala"), QStringLiteral("Kot"), QStringLiteral("2b"), QStringLiteral("Alicja")));
  // Only the class differs from the call above, and that alone makes it another user.
  EXPECT_FALSE(tdm.users().IsSameUser(QStringLiteral("ala"), QStringLiteral("Kot"), QStringLiteral("3b"), QStringLiteral("Alicja")));
  EXPECT_EQ(tdm.users().FindNick(QStringLiteral("ala")), QStringLiteral("ala"));
  EXPECT_EQ(tdm.users().FindNick(QStringLiteral("ola")), QString());

  // Neither "Anonim" nor a nick in use can be given to a user.
  for (const char* nick : {"Anonim", "ala", ""}) {
    // A refused insert reports itself twice, as identifier zero and as a refusal that names the
    // users' table. The empty nick is refused in the same way as the other two.
    const StoreValue<qint64> added = tdm.users().InsertUser(QString::fromUtf8(nick), QStringLiteral("X"), false, QString(),
                                                            QStringLiteral("1a"), QStringLiteral("Y"));
    EXPECT_EQ(added.value, 0) << nick;
    EXPECT_EQ(added.result, Refused(store_table::kUzytk)) << nick;
    EXPECT_EQ(tdm.users().UpdateUserField(teacher, UserStore::UserField::Nick, QString::fromUtf8(nick)),
              Refused(store_table::kUzytk))
        << nick;
  }
  EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("pani")), teacher);
  // The check for a nick in use has to leave out the row being updated, or saving a user with an
  // unchanged nick would be refused.
  EXPECT_TRUE(tdm.users().UpdateUserField(teacher, UserStore::UserField::Nick, QStringLiteral("pani")));  // its own nick
  EXPECT_TRUE(tdm.users().UpdateUserField(id, UserStore::UserField::Klasa, QStringLiteral("3c")));
  EXPECT_TRUE(tdm.users().UpdateUserField(id, UserStore::UserField::Haslo, QStringLiteral("1other")));
  EXPECT_EQ(tdm.users().GetUserData(QStringLiteral("ala")).Klasa + tdm.users().GetUserPassword(QStringLiteral("ala")),
            QStringLiteral("3c1other"));
}

TEST_F(DictionaryTest, ClassListsKeepTeachersApartUnlessAskedFor) {
  AddUser(QStringLiteral("b"), QStringLiteral("2a"));
  AddUser(QStringLiteral("a"), QStringLiteral("1a"));
  AddUser(QStringLiteral("c"), QStringLiteral("1a"));
  // The teacher is given no class, yet is listed under "Nauczyciel" when teachers are asked for,
  // and the nick "n" stays out of the students' list.
  EXPECT_TRUE(tdm.users().InsertUser(QStringLiteral("n"), QStringLiteral("N"), true, QString(), QString(), QStringLiteral("N")).ok());
  EXPECT_EQ(tdm.users().ListClasses(false), (QStringList{"1a", "2a"}));
  EXPECT_EQ(tdm.users().ListClasses(true), (QStringList{"1a", "2a", "Nauczyciel"}));
  EXPECT_EQ(tdm.users().ListStudentNicks(), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(tdm.users().ListNicksOfClass(QStringLiteral("1a")), (QStringList{"a", "c"}));
  EXPECT_EQ(tdm.users().ListUserIdsOfClass(QStringLiteral("1a")).size(), 2);
  EXPECT_EQ(tdm.users().ListUsersOfClass(QStringLiteral("2a")).first().Nazwisko, QStringLiteral("Kowalski"));
}

TEST_F(DictionaryTest, UsersWithResultsOfATestComeFromBothRowShapes) {
  const qint64 standard = AddTest(QStringLiteral("Standard"));
  const qint64 q = AddQuestion(standard, 1);
  const qint64 q2 = AddQuestion(standard, 2);
  const qint64 cross = AddTest(QStringLiteral("Krzyżówka"), kind::kCrossword);
  // Tests and questions are numbered separately, so the second test and the second question get
  // the same number. This assertion guards the setup: without the clash the checks below would
  // pass even if the row shapes were mixed up.
  ASSERT_EQ(cross, q2);  // the crossword's rows carry a number that is also a question's
  const qint64 a = AddUser(QStringLiteral("a"), QStringLiteral("1a"));
  const qint64 b = AddUser(QStringLiteral("b"), QStringLiteral("2a"));
  const QDate today = QDate::currentDate();
  EXPECT_TRUE(tdm.results().WriteAttempt(a, 1, true, today, {{q, true}}).ok());
  // The third value, 80, marks a whole-attempt row whose first value is a test's identifier. Read
  // as a question row it would point at q2 and put user b among the results of "Standard".
  EXPECT_TRUE(tdm.results().WriteAttempt(b, 2, true, today, {{cross, true, 80}}).ok());

  const auto users = tdm.users().ListUsersWithResults(QStringLiteral("Standard"));
  ASSERT_EQ(users.size(), 1);
  EXPECT_EQ(users[0].Nick, QStringLiteral("a"));
  EXPECT_EQ(users[0].Nr, 1);
  EXPECT_EQ(tdm.users().ListUsersWithResults(QStringLiteral("Krzyżówka")).size(), 1);
  // User a is in class 1a, so asking for 2a finds nobody, while the next call with the matching
  // class and nick finds that one user.
  EXPECT_TRUE(tdm.users().ListUsersWithResults(QStringLiteral("Standard"), QStringLiteral("2a"), QString(), 1).isEmpty());
  EXPECT_EQ(tdm.users().ListUsersWithResults(QStringLiteral("Standard"), QStringLiteral("1a"), QStringLiteral("a"), 1).size(), 1);
  EXPECT_EQ(tdm.users().ListClassesWithResults(cross), QStringList{"2a"});
  EXPECT_EQ(tdm.users().ListUserNamesWithResults(cross, QStringLiteral("2a")), QStringList{"Kowalski Adam (b)"});
  EXPECT_TRUE(tdm.users().ListUserNamesWithResults(cross, QStringLiteral("1a")).isEmpty());

  ASSERT_TRUE(tdm.results().DeleteResultsOfUser(b));
  EXPECT_TRUE(tdm.users().ListUsersWithResults(QStringLiteral("Krzyżówka")).isEmpty());
  // This user still has a stored result, and that does not block the deletion, unlike a dictionary
  // entry that a test uses.
  ASSERT_TRUE(tdm.users().DeleteUser(a));
  EXPECT_EQ(tdm.users().GetUserId(QStringLiteral("a")), 0);
}

}  // namespace
}  // namespace orbik::test
