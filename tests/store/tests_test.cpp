// Tests, questions, answers, drawing rules and keyword cells in the store.
#include <QSet>

#include "base/password.h"
#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

using TestStoreTest = StoreFixture;

// Letters with diacritics are letters of their own, placed after the plain one: "cyfry" precedes
// "ćma", and "lód" precedes "Łąka". Case doesn't decide, so "ćma" comes before "Ćwiczenie" because
// m precedes w. A byte-wise sort would put "Zebra" first and the names starting with an accented
// letter last.
TEST_F(TestStoreTest, TestListsFollowPolishOrder) {
  // Each test gets one question because ListTestNames leaves out tests without questions unless
  // its second argument is true.
  for (const char* n : {"Żubry", "ćma", "cyfry", "Łąka", "las", "Ćwiczenie", "Zebra", "lód"})
    AddQuestion(AddTest(QString::fromUtf8(n)), 1);
  EXPECT_EQ(tdm.tests().ListTestNames(kind::kAll),
            (QStringList{"cyfry", "ćma", "Ćwiczenie", "las", "lód", "Łąka", "Zebra", "Żubry"}));
}

// Each kind gets two tests, one with a question and one without, so every filter is checked both
// for the kinds it lets through and for its treatment of empty tests. The number in a name is the
// kind's value, which lets the expected lists show directly which kinds passed.
TEST_F(TestStoreTest, KindFiltersAndTheHoldsQuestionsRule) {
  const int kinds[] = {kind::kSingle, kind::kMultiple, kind::kCrossword, kind::kMiniCrossword, kind::kQuizShow,
                       kind::kBoardGame};
  for (int k : kinds) {
    AddQuestion(AddTest(QStringLiteral("K%1").arg(k), k), 1);
    AddTest(QStringLiteral("Pusty%1").arg(k), k);  // holds no question
  }
  // Expected names are in text order, not numeric order, hence K16 before K2. The filter 3 is the
  // value of no test's kind and must list nothing: a filter isn't taken as a set of bits that
  // would bring in K1 and K2.
  struct Case {
    int filter;
    QStringList names;
  } cases[] = {
      {kind::kAll, {"K1", "K16", "K2", "K32", "K4", "K8"}},
      {kind::kAllButCrosswords, {"K1", "K16", "K2", "K32"}},
      {kind::kCrossword, {"K4"}},
      {kind::kMiniCrossword, {"K8"}},
      {kind::kQuizShow, {"K16"}},
      {3, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tdm.tests().ListTestNames(c.filter), c.names) << c.filter;
    // Passing true adds the empty tests, which doubles each list: kAll goes from 6 names to 12,
    // kCrossword from 1 to 2. CountTests takes no such flag and counts the empty ones too, so it
    // agrees with this longer list.
    const QStringList all = tdm.tests().ListTestNames(c.filter, true);
    EXPECT_EQ(all.size(), 2 * c.names.size()) << c.filter;
    EXPECT_EQ(tdm.tests().CountTests(c.filter), all.size()) << c.filter;
  }
}

// Writes one test with over-long and untrimmed fields, reads it back through each by-name getter,
// then tries to break the uniqueness of names by an insert and by a rename. The same TestRow `t`
// is reused for the later inserts, so fields not reassigned carry over.
TEST_F(TestStoreTest, TestRowsRoundTripWithLookupsByName) {
  TestRow t;
  t.Nazwa = QStringLiteral("Daty");
  t.Poziom = QStringLiteral("klasa 2");
  t.Rodzaj = kind::kMultiple;
  // Five characters more than the 25 that are kept, to show that the excess is cut off and the
  // insert still succeeds.
  t.KryteriumOc = QString(30, u'k');
  t.Autoryzacja = 1;
  t.Haslo = MakeStoredForm(QStringLiteral("tajne"));
  t.Opis = QStringLiteral("opis \r\n\t");
  t.Czas = 15;
  EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QStringLiteral("dzieje")).ok());
  EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("j@x.pl")).ok());
  // The section and the author are found by name, so both must be in the store first. The author's
  // key is "surname first name", without the title.
  const qint64 id = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
  ASSERT_NE(id, 0);
  EXPECT_EQ(tdm.tests().GetTestId(QStringLiteral("Daty")), id);
  // An unknown name gives 0, which therefore can't serve as a real test's identifier.
  EXPECT_EQ(tdm.tests().GetTestId(QStringLiteral("Brak")), 0);
  const TestRow r = tdm.tests().GetTestRow(QStringLiteral("Daty"));
  EXPECT_EQ(r.Opis, QStringLiteral("opis "));             // trailing control characters go, spaces stay
  EXPECT_EQ(r.KryteriumOc, QString(25, u'k'));             // as wide as a criterion's name
  EXPECT_EQ(tdm.tests().GetTestKind(QStringLiteral("Daty")), kind::kMultiple);
  EXPECT_EQ(tdm.tests().GetTestTime(QStringLiteral("Daty")), 15);
  EXPECT_EQ(tdm.tests().GetTestSecurity(QStringLiteral("Daty")), 1);
  EXPECT_EQ(tdm.tests().GetTestSection(QStringLiteral("Daty")).Opis, QStringLiteral("dzieje"));
  EXPECT_EQ(tdm.tests().GetTestAuthor(QStringLiteral("Daty")).Email, QStringLiteral("j@x.pl"));
  // The joined row writes the author as title, first name, surname ("dr Jan Nowak"). The
  // organizer's list puts the surname before the first name ("mgr Nowak Jan"), so the two texts
  // can't be compared with each other.
  const TestGeneral g = tdm.tests().GetTestGeneralJoined(QStringLiteral("Daty"));
  EXPECT_EQ(g.NazwaD, QStringLiteral("Historia"));
  EXPECT_EQ(g.NazIm, QStringLiteral("dr Jan Nowak"));
  // The description is given in its stored form, with the space but without the control
  // characters. The next call differs in the level alone, which is enough to make it another test.
  EXPECT_TRUE(tdm.tests().IsSameTest(QStringLiteral("Daty"), QStringLiteral("klasa 2"), kind::kMultiple, QStringLiteral("opis ")));
  EXPECT_FALSE(tdm.tests().IsSameTest(QStringLiteral("Daty"), QStringLiteral("klasa 3"), kind::kMultiple, QStringLiteral("opis ")));
  EXPECT_EQ(tdm.tests().GetNewestTestName(), QStringLiteral("Daty"));

  // A second test of one name is refused: tests are named by their name everywhere.
  EXPECT_EQ(tdm.tests().InsertTestByIds(t).result, Refused(store_table::kTest));
  // The refused insert must leave no second row behind.
  EXPECT_EQ(tdm.tests().CountTests(kind::kAll), 1);

  // A new name makes the row acceptable again. The description of a single space is there for the
  // IsSameTest call below, which must treat it as equal to an empty one.
  t.Nazwa = QStringLiteral("Inna");
  t.Opis = QStringLiteral(" ");
  EXPECT_TRUE(tdm.tests().InsertTestByIds(t).ok());
  EXPECT_TRUE(tdm.tests().IsSameTest(QStringLiteral("Inna"), QStringLiteral("klasa 2"), kind::kMultiple, QString()));
  // Renaming onto another test's name fails and leaves both as they were.
  TestRow u = tdm.tests().GetTestRow(QStringLiteral("Inna"));
  u.Nazwa = QStringLiteral("Daty");
  // The row keeps its own identifier and takes a name that belongs to `id`. Looking up "Daty"
  // afterwards must still lead to the first test.
  EXPECT_FALSE(tdm.tests().UpdateTestByIds(u.ID_Test, u));
  EXPECT_EQ(tdm.tests().GetTestRow(QStringLiteral("Daty")).ID_Test, id);
  u.Nazwa = QStringLiteral("Nowa");
  // Updating trims trailing control characters just as inserting does.
  u.Opis = QStringLiteral("zmieniony\n");
  ASSERT_TRUE(tdm.tests().UpdateTestByIds(u.ID_Test, u));
  EXPECT_EQ(tdm.tests().GetTestRow(QStringLiteral("Nowa")).Opis, QStringLiteral("zmieniony"));
}

// The section and author names come from other tables, so a test whose references lead nowhere
// must still be listed, with those cells empty. If the lookup dropped unmatched rows, such a test
// would vanish from the organizer and the size would be 2 instead of 3.
TEST_F(TestStoreTest, OrganizerListsTestsWithoutSectionOrAuthorToo) {
  AddTest(QStringLiteral("B"), kind::kQuizShow);
  AddTest(QStringLiteral("A"), kind::kBoardGame);
  TestRow orphan;
  orphan.Nazwa = QStringLiteral("Sierota");
  orphan.Rodzaj = kind::kSingle;
  orphan.Dzial = 999;  // a section removed since
  EXPECT_TRUE(tdm.tests().InsertTestByIds(orphan).ok());
  const auto byName = tdm.tests().ListTestsForOrganizer(OrganizerSort::Nazwa);
  ASSERT_EQ(byName.size(), 3);
  EXPECT_EQ(byName[0].Nazwa, QStringLiteral("A"));
  EXPECT_EQ(byName[0].NazIm, QStringLiteral("mgr Nowak Jan"));
  EXPECT_EQ(byName[0].NazwaD, QStringLiteral("Historia"));
  EXPECT_EQ(byName[2].Nazwa, QStringLiteral("Sierota"));
  EXPECT_TRUE(byName[2].NazwaD.isEmpty());
  EXPECT_TRUE(byName[2].NazIm.isEmpty());
  // Sorting by kind puts the kSingle test ahead of the kQuizShow and kBoardGame ones, although its
  // name is last in the alphabet.
  EXPECT_EQ(tdm.tests().ListTestsForOrganizer(OrganizerSort::Rodzaj)[0].Nazwa, QStringLiteral("Sierota"));
  // Empty cells come first.
  for (OrganizerSort s : {OrganizerSort::Dzial, OrganizerSort::Autor})
    EXPECT_EQ(tdm.tests().ListTestsForOrganizer(s)[0].Nazwa, QStringLiteral("Sierota"));
}

// Attempt rows can hold a question's identifier or a test's own, and the two number ranges
// overlap. The setup forces such a collision, so a deletion that matched on the identifier alone
// would also remove a row belonging to another test.
TEST_F(TestStoreTest, DeleteTestRemovesEverythingOfTheTestAndNothingElse) {
  const qint64 standard = AddTest(QStringLiteral("Standard"));
  const qint64 keep = AddTest(QStringLiteral("Zostaje"));
  const qint64 keptQuestion = AddQuestion(keep, 1);
  QList<qint64> questions;
  // Eight questions let the test identifiers, which lag behind, catch up with one of them in the
  // loop below.
  for (int nr = 1; nr <= 8; ++nr) questions << AddQuestion(standard, nr);
  EXPECT_TRUE(tdm.questions().InsertRule(standard, 2, 1).ok());
  EXPECT_TRUE(tdm.questions().InsertKeywordCell(standard, 1, QStringLiteral("A1")).ok());  // left over from a conversion
  // A crossword whose identifier equals one of the standard test's questions.
  qint64 cross = 0;
  while (cross < questions[6]) cross = AddTest(QStringLiteral("Krzyżówka%1").arg(cross), kind::kCrossword);
  // Stops the test if the identifiers jumped past the wanted value, since without the collision
  // the checks below would prove little. With both tables counting from 1, questions[6] is 8 and
  // the loop adds tests 3 to 8.
  ASSERT_EQ(cross, questions[6]);
  const qint64 user = AddUser(QStringLiteral("u"));
  const QDate today = QDate::currentDate();
  // One call per question under the same attempt number, so attempt 1 ends up with eight rows.
  // With the three attempts below, Wyniki holds 11 rows before the deletion.
  for (qint64 q : questions) EXPECT_TRUE(tdm.results().WriteAttempt(user, 1, true, today, {{q, true}}).ok());
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 2, true, today, {{keptQuestion, true}}).ok());
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 3, true, today, {{cross, true, 75}}).ok());        // crossword attempt row
  EXPECT_TRUE(tdm.results().WriteAttempt(user, 4, true, today, {{standard, true, -17}}).ok());    // a quiz-show-shaped row of the test

  // Of the 11 attempt rows, the eight of attempt 1 and the one of attempt 4 must go, leaving
  // attempts 2 and 3. The kept test still has its one question with the two default answers.
  ASSERT_TRUE(tdm.tests().DeleteTest(QStringLiteral("Standard")));
  EXPECT_EQ(tdm.tests().GetTestId(QStringLiteral("Standard")), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Pytania"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM Odpowiedzi"), 2);
  EXPECT_EQ(Count("SELECT count(*) FROM Reguly"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Rozw"), 0);
  // The other test's rows and the crossword's attempt row stay.
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 2);
  // Attempt 3 carries the same identifier as a deleted question, so its surviving value of 75
  // shows that the collision was told apart.
  EXPECT_EQ(tdm.results().GetAttemptCross(3, false), 75.0);
  EXPECT_EQ(tdm.results().GetAttemptAnswers(2, user).size(), 1);
  EXPECT_TRUE(tdm.tests().DeleteTest(QStringLiteral("Brak")));  // nothing to delete
}

// The deletion has to be all or nothing. RAISE(ABORT) undoes just the statement that hit it, so
// anything deleted earlier comes back only if the whole deletion runs in one transaction that is
// rolled back.
TEST_F(TestStoreTest, DeleteTestThatFailsHalfwayLeavesTheStoreAsItWas) {
  const qint64 t = AddTest(QStringLiteral("T"));
  for (int nr = 1; nr <= 3; ++nr) AddQuestion(t, nr);
  // The rule is needed for the failure: the trigger fires per deleted row, and with no row in
  // Reguly it would never run.
  EXPECT_TRUE(tdm.questions().InsertRule(t, 1, 1).ok());
  ASSERT_TRUE(tdm.db().Exec("CREATE TRIGGER keep_rules BEFORE DELETE ON Reguly BEGIN SELECT RAISE(ABORT, 'no'); END"));
  EXPECT_FALSE(tdm.tests().DeleteTest(QStringLiteral("T")));
  EXPECT_EQ(tdm.questions().CountQuestions(QStringLiteral("T")), 3);
  // Three questions with two default answers each.
  EXPECT_EQ(Count("SELECT count(*) FROM Odpowiedzi"), 6);
}

// Covers numbering first, then texts, then levels and weights, on one test whose questions build
// up. The later counts depend on what the earlier steps left in place.
TEST_F(TestStoreTest, QuestionNumbersTextsAndWeights) {
  const qint64 t = AddTest(QStringLiteral("T"));
  EXPECT_EQ(tdm.questions().GetQuestionData(tdm.questions().InsertQuestion(t, 1, QStringLiteral("zero"), 1, 0).value).Nr, 1);  // 0 means 1
  // Frees number 1 again, so that the loop below starts from an empty test.
  ASSERT_TRUE(tdm.questions().DeleteQuestion(tdm.questions().GetQuestionIdByNr(t, 1)));
  for (int nr = 1; nr <= 5; ++nr) AddQuestion(t, nr);
  // Moves every number from 3 upwards by 1: 3, 4, 5 become 4, 5, 6, which leaves 3 vacant.
  ASSERT_TRUE(tdm.questions().ShiftQuestionNumbers(t, 3, 1));
  QList<int> numbers;
  for (const QuestionNumber& q : tdm.questions().ListQuestionNumbers(t)) numbers << q.Nr;
  EXPECT_EQ(numbers, (QList<int>{1, 2, 4, 5, 6}));
  // Puts the question now numbered 6 into the gap. It was written as number 5 before the shift, so
  // its text is still "Pytanie 5".
  ASSERT_TRUE(tdm.questions().SetQuestionNumber(t, 6, 3));
  EXPECT_EQ(tdm.questions().GetQuestionTextByNr(t, 3), QStringLiteral("Pytanie 5"));

  // Texts lose trailing control characters when written and when looked up.
  const qint64 q = tdm.questions().InsertQuestion(t, 2, QStringLiteral("Ile?\r\n"), 2.5, 7).value;
  EXPECT_EQ(tdm.questions().GetQuestionText(q), QStringLiteral("Ile?"));
  // The lookup text is trimmed the same way as the stored one, so a trailing tab still finds the
  // question. A trailing space isn't trimmed, which is why "Ile? " counts as a different, free
  // text below.
  EXPECT_EQ(tdm.questions().GetQuestionId(t, QStringLiteral("Ile?\t")), q);
  EXPECT_FALSE(tdm.questions().IsQuestionTextFree(t, QStringLiteral("Ile?\n")));
  EXPECT_TRUE(tdm.questions().IsQuestionTextFree(t, QStringLiteral("Ile? ")));
  EXPECT_EQ(tdm.questions().GetQuestionLevel(q), 2);
  EXPECT_EQ(tdm.questions().GetQuestionWeight(q), 2.5);
  EXPECT_EQ(tdm.questions().CountQuestionsOfLevel(t, 2), 1);
  // One entry per level in use: the five questions of level 1 and this one of level 2.
  EXPECT_EQ(tdm.questions().CountQuestionsPerLevel(QStringLiteral("T")).size(), 2);
  // A text of 300 characters is cut to 255 and the update still succeeds.
  ASSERT_TRUE(tdm.questions().UpdateQuestion(q, QString(300, u'x'), 3, 4));
  EXPECT_EQ(tdm.questions().GetQuestionText(q).size(), 255);
  EXPECT_EQ(tdm.questions().ListQuestionNumbers(t, 4).size(), 1);

  // Crossword positions: column × 100 + row.
  const qint64 c = AddTest(QStringLiteral("K"), kind::kCrossword);
  // A crossword keeps the position in the weight field: 411 is column 4, row 11, and 1305 is
  // column 13, row 5.
  EXPECT_TRUE(tdm.questions().InsertQuestion(c, 1, QStringLiteral("a"), 411, 1).ok());
  EXPECT_TRUE(tdm.questions().InsertQuestion(c, 2, QStringLiteral("b"), 1305, 2).ok());
  // HasWeight compares the row part, the weight's last two digits: 11 matches 411 and 5 matches
  // 1305. 4 matches neither, although it is the column of 411.
  EXPECT_TRUE(tdm.questions().HasWeight(c, 11));
  EXPECT_TRUE(tdm.questions().HasWeight(c, 5));
  EXPECT_FALSE(tdm.questions().HasWeight(c, 4));
  // The position alone doesn't fill a slot: 411 is taken together with 1, yet still free together
  // with 2.
  EXPECT_FALSE(tdm.questions().IsQuestionSlotFree(c, 411, 1));
  EXPECT_TRUE(tdm.questions().IsQuestionSlotFree(c, 411, 2));
  EXPECT_EQ(tdm.questions().CountQuestionsAt(c, 411, 2, 1), 1);
}

// Both questions carry the text "Pytanie 1" from AddQuestion, and CopyPicture pairs the questions
// of the two tests by that text.
TEST_F(TestStoreTest, PicturesAreStoredReadAndCopiedBetweenTests) {
  const qint64 a = AddTest(QStringLiteral("A"));
  const qint64 b = AddTest(QStringLiteral("B"));
  const qint64 qa = AddQuestion(a, 1);
  const qint64 qb = AddQuestion(b, 1);
  // The length is given because the data holds a zero byte. Without it QByteArray would stop there
  // and keep just "BM", and the test would no longer show that binary data survives.
  const QByteArray bmp("BM\x00\x01picture", 11);
  ASSERT_TRUE(tdm.questions().SetPicture(qa, bmp));
  EXPECT_TRUE(tdm.questions().HasPicture(qa));
  EXPECT_FALSE(tdm.questions().HasPicture(qb));
  ASSERT_TRUE(tdm.questions().CopyPicture(a, b, QStringLiteral("Pytanie 1")));
  EXPECT_EQ(tdm.questions().GetPicture(qb), bmp);
  EXPECT_EQ(tdm.questions().OpenQuestionList(b)[0].Rys, bmp);
  // Storing an empty array is how a picture is removed: HasPicture is false afterwards.
  ASSERT_TRUE(tdm.questions().SetPicture(qb, QByteArray()));
  EXPECT_FALSE(tdm.questions().HasPicture(qb));
}

// The questions vary in number of answers, length and accented letters, and the last has two
// correct answers. Each answer must come back as one row whatever its text.
TEST_F(TestStoreTest, AnswersAreReadInTheirOrderWithTheCorrectOne) {
  const qint64 t = AddTest(QStringLiteral("T"));
  const QString long34 = QString(34, u'ż');  // 34 characters, 68 bytes
  AddQuestion(t, 1, {"Warszawa", "Kraków", "Gdańsk", "Łódź"});
  AddQuestion(t, 2, {long34, "b", "c", "d"});
  AddQuestion(t, 3, {long34 + u'x', "b"});
  AddQuestion(t, 4, {QStringLiteral("a b c d"), "x"});
  AddQuestion(t, 5, {QStringLiteral("ąęółń"), "x"});
  const qint64 two = AddQuestion(t, 6, {"a", "b", "c", "d"});
  // AddQuestion marks just the first answer as correct, so the second correct one is added by hand
  // at position 5.
  ASSERT_NE(tdm.questions().InsertAnswer(5, two, true, QStringLiteral("druga poprawna")).value, 0);  // two correct answers

  const qint64 q1 = tdm.questions().GetQuestionIdByNr(t, 1);
  EXPECT_EQ(tdm.questions().GetAnswers(q1).size(), 4);
  // AddQuestion stores the first text of the list as the correct answer, and `last()` below is the
  // fourth, so the order is the one given at writing.
  EXPECT_EQ(tdm.questions().GetCorrectAnswerText(q1), QStringLiteral("Warszawa"));
  EXPECT_EQ(tdm.questions().GetAnswers(q1).last().Tresc, QStringLiteral("Łódź"));
  // One row per answer over all six questions, 19 in total. The second correct answer adds one row
  // and doesn't repeat the question's others.
  EXPECT_EQ(tdm.questions().GetTestContent(QStringLiteral("T")).size(), 4 + 4 + 2 + 2 + 2 + 5);
  ASSERT_TRUE(tdm.questions().DeleteAnswers(q1));
  EXPECT_TRUE(tdm.questions().GetAnswers(q1).isEmpty());
}

TEST_F(TestStoreTest, RulesAreCappedAndSummed) {
  const qint64 t = AddTest(QStringLiteral("T"));
  // InsertRule takes the count before the level: 5 questions of level 1, then 2 of level 3.
  // CapRuleCount and GetRuleCount take the level first.
  ASSERT_TRUE(tdm.questions().InsertRule(t, 5, 1));
  ASSERT_TRUE(tdm.questions().InsertRule(t, 2, 3));
  EXPECT_EQ(tdm.questions().InsertRule(t, 1, 3), Refused(store_table::kReguly));  // one rule per level
  // Lowers level 1 from 5 to 3. A cap can only reduce a count, so the cap of 4 on level 3 leaves
  // its 2 alone.
  ASSERT_TRUE(tdm.questions().CapRuleCount(t, 1, 3));
  ASSERT_TRUE(tdm.questions().CapRuleCount(t, 3, 4));  // asks for fewer: unchanged
  EXPECT_EQ(tdm.questions().GetRuleCount(t, 1), 3);
  EXPECT_EQ(tdm.questions().GetRuleCount(t, 3), 2);
  // A level without a rule reads as 0.
  EXPECT_EQ(tdm.questions().GetRuleCount(t, 2), 0);
  // 3 for level 1 after the cap plus 2 for level 3.
  EXPECT_EQ(tdm.questions().SumRuleCounts(QStringLiteral("T")), 5);
  EXPECT_EQ(tdm.questions().GetRules(QStringLiteral("T")).size(), 2);
  ASSERT_TRUE(tdm.questions().DeleteRules(t));
  EXPECT_EQ(tdm.questions().SumRuleCounts(QStringLiteral("T")), 0);
}

TEST_F(TestStoreTest, KeywordCellsAreOnePerLetterNumber) {
  const qint64 t = AddTest(QStringLiteral("K"), kind::kCrossword);
  // Written in the order 2, 1, 16, 4, so the ascending list checked below can't be mere insertion
  // order.
  EXPECT_TRUE(tdm.questions().InsertKeywordCell(t, 2, QStringLiteral("Ł3")).ok());
  EXPECT_TRUE(tdm.questions().InsertKeywordCell(t, 1, QStringLiteral("D2")).ok());
  EXPECT_TRUE(tdm.questions().InsertKeywordCell(t, 16, QStringLiteral("C2")).ok());  // kept, though no letter has it
  EXPECT_TRUE(tdm.questions().InsertKeywordCell(t, 4, QStringLiteral("B2")).ok());
  // One cell per letter number; the failure names the answers' table, as
  // the keyword's cells always have.
  EXPECT_EQ(tdm.questions().InsertKeywordCell(t, 1, QStringLiteral("C2")), Refused(store_table::kOdpowiedzi));
  EXPECT_EQ(tdm.questions().GetKeywordLetterNr(t, QStringLiteral("Ł3")), 2);
  // 0 means that the cell holds no keyword letter, so letter numbers have to start at 1.
  EXPECT_EQ(tdm.questions().GetKeywordLetterNr(t, QStringLiteral("Ł2")), 0);
  QList<int> numbers;
  for (const KeywordCell& k : tdm.questions().ListKeywordCells(t)) numbers << k.Nr;
  EXPECT_EQ(numbers, (QList<int>{1, 2, 4, 16}));
  // With a number, only that letter's cell goes, 3 of the 4 remaining. Without one, the test's
  // whole keyword is removed.
  ASSERT_TRUE(tdm.questions().DeleteKeywordCells(t, 2));
  EXPECT_EQ(tdm.questions().ListKeywordCells(t).size(), 3);
  ASSERT_TRUE(tdm.questions().DeleteKeywordCells(t));
  EXPECT_TRUE(tdm.questions().ListKeywordCells(t).isEmpty());
}

// A free name is the base plus a number in brackets, starting at [1]. When the result would be too
// long, the base is shortened and the suffix kept whole, since the suffix is what makes the name
// unique.
TEST_F(TestStoreTest, ImportNamesTakeTheFirstFreeNumberAndFitTheirField) {
  AddTest(QStringLiteral("Test"));
  AddTest(QStringLiteral("Test[1]"));
  AddTest(QString(25, u'a'));
  // The suffix takes 3 of the 25 characters, so 22 letters remain. This row occupies [1] for the
  // shortened base and pushes the expected result to [2].
  AddTest(QString(22, u'a') + QStringLiteral("[1]"));
  EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Dział[1]"), QString()).ok());
  EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("Nowak[1]"), QStringLiteral("Jan"), QString()).ok());
  AddSchoolCriterion(QStringLiteral("Szkolne[1]"));
  AddUser(QStringLiteral("ala[1]"));
  // The bare name isn't offered even when nobody has it: no section is called plain "Dział", yet
  // the result is "Dział[2]". User names are limited to 20 characters, so twenty n's become
  // seventeen plus "[1]".
  struct Case {
    Tdm::NameKind kind;
    QString base, firstName, expected;
  } cases[] = {
      {Tdm::NameKind::Test, "Test", "", "Test[2]"},
      {Tdm::NameKind::Test, QString(25, u'a'), "", QString(22, u'a') + "[2]"},
      {Tdm::NameKind::Section, "Dział", "", "Dział[2]"},
      {Tdm::NameKind::Author, "Nowak", "Jan", "Nowak[2]"},
      {Tdm::NameKind::Author, "Nowak", "Ewa", "Nowak[1]"},  // surname and first name together
      {Tdm::NameKind::Criterion, "Szkolne", "", "Szkolne[2]"},
      {Tdm::NameKind::User, "ala", "", "ala[2]"},
      {Tdm::NameKind::User, QString(20, u'n'), "", QString(17, u'n') + "[1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(tdm.FreeImportName(c.kind, c.base, c.firstName), c.expected) << c.base.toStdString();
}

}  // namespace
}  // namespace orbik::test
