// Conversion between kinds: which questions each target takes (the counts
// shown are the ones copied), the new test's fields and its questions, and
// the conversion kept whole.
#include <gtest/gtest.h>

#include "authoring/conversion.h"
#include "base/password.h"
#include "store/sqlite.h"
#include "support/core/bitmaps.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

struct Answer {
  const char* text;
  bool correct;
};

// Builds small source tests and reads the results back as lists of strings, so that a whole test
// can be compared in one check and a failure prints all of it.
class Conversion : public AuthoringFixture {
 protected:
  // The quiz-show sources pass an empty criterion, since tests of that kind carry none.
  qint64 Source(const QString& name, int kind, const QString& criterion = QStringLiteral("Szkolne")) {
    return AddTest(name, kind, criterion);
  }
  // The text comes from the number, "Pytanie 3" for 3, and answers are numbered from 1 in the
  // order given. Returns the new question's id, needed to attach a picture.
  qint64 Question(qint64 test, int nr, const std::vector<Answer>& answers, int level = 1, double weight = 1) {
    const qint64 q =
        tdm.questions().InsertQuestion(test, level, QStringLiteral("Pytanie %1").arg(nr), weight, nr).value;
    int a = 0;
    for (const Answer& answer : answers)
      EXPECT_TRUE(tdm.questions().InsertAnswer(++a, q, answer.correct, QString::fromUtf8(answer.text)).ok());
    return q;
  }
  // "kind copied/total" of the four items.
  QStringList Items(const QString& source) {
    QStringList out;
    for (const ConversionItem& i : ConversionItems(tdm, source))
      out << QStringLiteral("%1 %2/%3").arg(i.kind).arg(i.copied).arg(i.total);
    return out;
  }
  QStringList Numbers(const QString& test) {
    QStringList out;
    // Keeps the order in which the store lists the questions, so the checks cover order as well as
    // numbers.
    for (const QuestionRow& q : tdm.questions().OpenQuestionList(tdm.tests().GetTestId(test)))
      out << QString::number(q.Nr);
    return out;
  }
};

// Fits all four targets: one correct answer, four answers in total, and a correct one of 8
// characters, long enough for the board game.
const std::vector<Answer> kOneOfFour = {{"Warszawa", true}, {"Kraków", false}, {"Gdańsk", false}, {"Poznań", false}};
// With two correct answers it fits only the multiple-choice target.
const std::vector<Answer> kTwoOfFour = {{"Wisła", true}, {"Odra", true}, {"Tamiza", false}, {"Sekwana", false}};
// Three answers keep it out of the quiz show, which takes only questions with four.
const std::vector<Answer> kOneOfThree = {{"Mieszko", true}, {"Bolesław", false}, {"Kazimierz", false}};

}  // namespace

TEST_F(Conversion, ItemsCountWhatEachKindCopiesForEverySourceKind) {
  // A multiple-choice test of 10 questions, 3 of them with two correct answers.
  const qint64 multiple = Source(QStringLiteral("Wielo"), kind::kMultiple);
  // Questions 3, 6 and 9 get two correct answers, so the targets that need a single one take 7 of
  // 10.
  for (int nr = 1; nr <= 10; ++nr) Question(multiple, nr, nr % 3 == 0 ? kTwoOfFour : kOneOfFour);
  // Single choice: one of four, one of three (no quiz show), a board-game word.
  const qint64 single = Source(QStringLiteral("Jedno"), kind::kSingle);
  Question(single, 1, kOneOfFour);
  Question(single, 2, kOneOfThree);
  // Two answers are too few for the quiz show, but the 8 letters of "Kopernik" fit the game.
  Question(single, 3, {{"Kopernik", true}, {"Galileusz", false}});
  // The quiz show: four answers each; one of the correct ones is too short for the game.
  const qint64 quiz = Source(QStringLiteral("Quiz"), kind::kQuizShow, QString());
  Question(quiz, 1, kOneOfFour);
  // "Ren" has 3 characters and the game needs at least 5, so this question is the one missing from
  // "32 1/2".
  Question(quiz, 2, {{"Ren", true}, {"Łaba", false}, {"Dunaj", false}, {"Wisła", false}});
  // The game: one answer each, of 34, 35 characters; 4 and 5 marks besides spaces.
  const qint64 game = Source(QStringLiteral("Gra"), kind::kBoardGame);
  // The limit lies between this answer and the next: 34 characters are taken and 35 are not.
  Question(game, 1, {{"abcdefghijklmnopqrstuvwxyzabcdefgh", true}});
  Question(game, 2, {{"abcdefghijklmnopqrstuvwxyzabcdefghi", true}});
  // Tabs and line breaks count as spaces here. K, O, T and E make 4 marks, one too few; the next
  // answer has a further K after the line break and reaches 5.
  Question(game, 3, {{"K O T\tE", true}});
  Question(game, 4, {{"K O T\tE\r\nK", true}});
  Source(QStringLiteral("Pusty"), kind::kSingle);
  // Lengths in characters, whatever their bytes: 34 Polish letters fit the game, and 5 of them count.
  const qint64 polish = Source(QStringLiteral("Polskie"), kind::kSingle);
  // Answer keeps only a pointer, so the bytes need a variable that outlives the call. In UTF-8
  // these 34 letters take 68 bytes, and counting bytes would refuse them.
  const QByteArray long34 = QString(34, u'ż').toUtf8();
  Question(polish, 1, {{long34.constData(), true}, {"b", false}});
  Question(polish, 2, {{"ąęółń", true}, {"x", false}});
  // Four characters in 8 bytes: counted in bytes it would pass the minimum of 5, so the expected
  // "32 2/3" depends on counting characters.
  Question(polish, 3, {{"ąęół", true}, {"x", false}});

  // Each string reads kind, copied and total, in the fixed order single choice, multiple choice,
  // quiz show, board game. The same order is used by the indexes [0] and [3] below.
  const struct {
    const char* source;
    QStringList items;
  } cases[] = {
      {"Wielo", {"1 7/10", "2 10/10", "16 7/10", "32 7/10"}},
      {"Jedno", {"1 3/3", "2 3/3", "16 1/3", "32 3/3"}},
      {"Quiz", {"1 2/2", "2 2/2", "16 2/2", "32 1/2"}},
      {"Gra", {"1 4/4", "2 4/4", "16 0/4", "32 2/4"}},
      {"Pusty", {"1 0/0", "2 0/0", "16 0/0", "32 0/0"}},
      {"Polskie", {"1 3/3", "2 3/3", "16 0/3", "32 2/3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(QString::fromLatin1(c.source)), c.items) << c.source;
  EXPECT_EQ(ConversionItems(tdm, QStringLiteral("Wielo"))[0].Text(), QStringLiteral("Jednokrotnego wyboru (7/10)"));
  EXPECT_EQ(ConversionItems(tdm, QStringLiteral("Wielo"))[3].Text(), QStringLiteral("Gra (7/10)"));

  // The 7 copied keep their numbers, with gaps where the others were.
  ASSERT_TRUE(ConvertTest(tdm, dialogs, QStringLiteral("Wielo"), QStringLiteral("Jedno z wielo"), kind::kSingle).created);
  EXPECT_EQ(Numbers(QStringLiteral("Jedno z wielo")), (QStringList{"1", "2", "4", "5", "7", "8", "10"}));
  // What the items of the new test show is what the conversion copied.
  const ConversionResult game2 = ConvertTest(tdm, dialogs, QStringLiteral("Gra"), QStringLiteral("Gra 2"), kind::kBoardGame);
  EXPECT_EQ(game2.copied, 2);
  EXPECT_EQ(Numbers(QStringLiteral("Gra 2")), (QStringList{"1", "4"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Conversion, QuestionsKeepTheirDataAndTheGameKeepsOnlyItsCorrectAnswer) {
  const qint64 single = Source(QStringLiteral("Źródło"), kind::kSingle);
  // Number 3, level 4 and weight 2.5 all differ from the defaults, so a value lost on the way
  // shows up. The correct answer stands second, between two wrong ones, to tell its kept number
  // from a fresh count.
  const qint64 q = Question(single, 3, {{"Zły", false}, {"Mikołaj\r\n\tKopernik", true}, {"Inny", false}}, 4, 2.5);
  const QByteArray picture = MakeBitmap(8, 6);
  ASSERT_TRUE(tdm.questions().SetPicture(q, picture));

  ASSERT_TRUE(ConvertTest(tdm, dialogs, QStringLiteral("Źródło"), QStringLiteral("Wielo"), kind::kMultiple).created);
  const QList<QuestionRow> copied = tdm.questions().OpenQuestionList(tdm.tests().GetTestId(QStringLiteral("Wielo")));
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(copied[0].Tresc, QStringLiteral("Pytanie 3"));
  EXPECT_EQ(copied[0].Nr, 3);
  EXPECT_EQ(copied[0].Poziom, 4);
  EXPECT_DOUBLE_EQ(copied[0].Waga, 2.5);
  EXPECT_EQ(copied[0].Rys, picture);
  QStringList answers;
  for (const AnswerRow& a : tdm.questions().GetAnswers(copied[0].ID_Pytania))
    answers << QStringLiteral("%1 %2 %3").arg(a.Nr).arg(a.Poprawna).arg(a.Tresc);
  // Number, correct flag and text. Between the choice kinds the control characters inside an
  // answer are kept as they are.
  EXPECT_EQ(answers, (QStringList{"1 0 Zły", "2 1 Mikołaj\r\n\tKopernik", "3 0 Inny"}));

  ASSERT_TRUE(ConvertTest(tdm, dialogs, QStringLiteral("Źródło"), QStringLiteral("Gra"), kind::kBoardGame).created);
  const QList<QuestionRow> game = tdm.questions().OpenQuestionList(tdm.tests().GetTestId(QStringLiteral("Gra")));
  ASSERT_EQ(game.size(), 1);
  const QList<AnswerRow> word = tdm.questions().GetAnswers(game[0].ID_Pytania);
  ASSERT_EQ(word.size(), 1);
  EXPECT_EQ(word[0].Tresc, QStringLiteral("Mikołaj Kopernik")) << "a run of control characters is one space";
  // The word keeps its number from the source, 2, although it is now the question's only answer.
  // Code that reads a game's word must not expect number 1.
  EXPECT_EQ(word[0].Nr, 2);
  EXPECT_TRUE(word[0].Poprawna);
}

TEST_F(Conversion, TheNewTestKeepsTheSourcesProtectionAndGetsNoRules) {
  TestRow t = TestRowOf(QStringLiteral("Zamknięty"), kind::kSingle, 2, QStringLiteral("tajne"), true);
  t.Poziom = QStringLiteral("Klasa 3");
  t.KryteriumOc = QStringLiteral("Szkolne");
  // The line break at the end is there to be lost: the copy is expected to hold just "Opis".
  t.Opis = QStringLiteral("Opis\r\n");
  t.Czas = 25;
  const qint64 source = AddTest(t);
  Question(source, 1, kOneOfFour);
  // The source needs a rule of its own; otherwise the copy's empty list would prove nothing.
  ASSERT_TRUE(tdm.questions().InsertRule(source, 1, 1));

  ASSERT_TRUE(ConvertTest(tdm, dialogs, QStringLiteral("Zamknięty"), QStringLiteral("Kopia"), kind::kMultiple).created);
  // The copy is compared with the source as the store returns it, not with the row built above.
  const TestRow from = tdm.tests().GetTestRow(QStringLiteral("Zamknięty"));
  const TestRow copy = tdm.tests().GetTestRow(QStringLiteral("Kopia"));
  EXPECT_EQ(copy.Rodzaj, kind::kMultiple);
  EXPECT_EQ(copy.Dzial, from.Dzial);
  EXPECT_EQ(copy.Autor, from.Autor);
  EXPECT_EQ(copy.Poziom, QStringLiteral("Klasa 3"));
  EXPECT_EQ(copy.Autoryzacja, 2);
  EXPECT_EQ(copy.Haslo, from.Haslo) << "the stored form unchanged: the same password opens both";
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), copy.Haslo));
  EXPECT_TRUE(copy.Import);
  EXPECT_EQ(copy.Opis, QStringLiteral("Opis"));
  EXPECT_EQ(copy.Czas, 25);
  EXPECT_EQ(copy.KryteriumOc, QStringLiteral("Szkolne"));
  EXPECT_TRUE(tdm.questions().GetRules(QStringLiteral("Kopia")).isEmpty());

  // The quiz show has no criterion; nothing is asked for it.
  ASSERT_TRUE(ConvertTest(tdm, dialogs, QStringLiteral("Zamknięty"), QStringLiteral("Quiz"), kind::kQuizShow).created);
  EXPECT_TRUE(tdm.tests().GetTestRow(QStringLiteral("Quiz")).KryteriumOc.isEmpty());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Conversion, AQuizShowSourceGetsTheCriterionChosenAndACancelCreatesNothing) {
  // A second criterion, different from the usual "Szkolne", so that the new test shows the user's
  // choice and not a default.
  AddSchoolCriterion(QStringLiteral("Ostre kryterium"));
  const qint64 quiz = Source(QStringLiteral("Quiz"), kind::kQuizShow, QString());
  Question(quiz, 1, kOneOfFour);

  // "inputs" holds the scripted answers that the dialogs give in turn; a null string plays the
  // cancel.
  dialogs.inputs = {QString()};  // the choice cancelled
  EXPECT_FALSE(ConvertTest(tdm, dialogs, QStringLiteral("Quiz"), QStringLiteral("Jedno"), kind::kSingle).created);
  // The name stays free, so the cancel came before anything was kept, and the same name can be
  // used again below.
  EXPECT_TRUE(tdm.tests().IsTestNameFree(QStringLiteral("Jedno")));
  EXPECT_TRUE(dialogs.messages.empty());

  dialogs.inputs = {QStringLiteral("Ostre kryterium")};
  ASSERT_TRUE(ConvertTest(tdm, dialogs, QStringLiteral("Quiz"), QStringLiteral("Jedno"), kind::kSingle).created);
  EXPECT_EQ(tdm.tests().GetTestRow(QStringLiteral("Jedno")).KryteriumOc, QStringLiteral("Ostre kryterium"));
  // Quiz show to quiz show asks nothing.
  dialogs.inputs = {QStringLiteral("Szkolne")};
  ASSERT_TRUE(ConvertTest(tdm, dialogs, QStringLiteral("Quiz"), QStringLiteral("Quiz 2"), kind::kQuizShow).created);
  // The scripted answer is still waiting, which shows that no question was put.
  EXPECT_EQ(dialogs.inputs.size(), 1);
  EXPECT_TRUE(tdm.tests().GetTestRow(QStringLiteral("Quiz 2")).KryteriumOc.isEmpty());
}

TEST_F(Conversion, ATakenNameOrAFailedWriteLeavesNothing) {
  const qint64 source = Source(QStringLiteral("Źródło"), kind::kSingle);
  for (int nr = 1; nr <= 3; ++nr) Question(source, nr, kOneOfFour);
  Source(QStringLiteral("Zajęta"), kind::kSingle);

  EXPECT_FALSE(ConvertTest(tdm, dialogs, QStringLiteral("Źródło"), QStringLiteral("Zajęta"), kind::kSingle).created);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("KONWERSJA"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Istnieje już|Test o nazwie: Zajęta|"));

  // Counted after the refused conversion and before the failing ones, so each failure must bring
  // all three tables back to exactly these numbers.
  const qint64 tests = Count("SELECT count(*) FROM Test");
  const qint64 questions = Count("SELECT count(*) FROM Pytania");
  const qint64 answers = Count("SELECT count(*) FROM Odpowiedzi");
  // The two turns fail at different depths. In "Pytania" the second question is refused, after the
  // first was written with its answers; in "Odpowiedzi" it is "Poznań", the last of the first
  // question's four answers. Both times rows already written have to be undone. The conditions
  // name the test 'Nowy', so rows of other tests are unaffected.
  for (const char* table : {"Pytania", "Odpowiedzi"}) {
    dialogs.messages.clear();
    // An answer's or the second question's row of the new test cannot be written.
    if (QString::fromLatin1(table) == QStringLiteral("Odpowiedzi"))
      FailInserts("Odpowiedzi",
                  "NEW.Tresc = 'Poznań' AND NEW.Pytanie IN (SELECT ID_Pytania FROM Pytania P JOIN Test T "
                  "ON T.ID_Test = P.Test WHERE T.Nazwa = 'Nowy')");
    else
      FailInserts("Pytania", "NEW.Nr = 2 AND NEW.Test IN (SELECT ID_Test FROM Test WHERE Nazwa = 'Nowy')");
    EXPECT_FALSE(ConvertTest(tdm, dialogs, QStringLiteral("Źródło"), QStringLiteral("Nowy"), kind::kMultiple).created);
    ASSERT_EQ(dialogs.messages.size(), 1u) << table;
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("BŁĄD"));
    EXPECT_EQ(Count("SELECT count(*) FROM Test"), tests) << table;
    EXPECT_EQ(Count("SELECT count(*) FROM Pytania"), questions) << table;
    EXPECT_EQ(Count("SELECT count(*) FROM Odpowiedzi"), answers) << table;
    // Without this the first turn's trigger would still be active, and the second turn would not
    // show which table made it fail.
    ASSERT_TRUE(tdm.db().Exec(QStringLiteral("DROP TRIGGER fail_%1").arg(QString::fromLatin1(table))));
  }
}

TEST_F(Conversion, MoreThan255FittingQuestionsAreCountedWhole) {
  const qint64 single = Source(QStringLiteral("Duży"), kind::kSingle);
  {
    // One transaction around the 300 questions and 1200 answers avoids a commit for every row. The
    // block ends it before the items are counted.
    Transaction unit(tdm.db());
    for (int nr = 1; nr <= 300; ++nr) Question(single, nr, kOneOfFour);
    ASSERT_TRUE(unit.Commit());
  }
  // 300 does not fit in one byte: a count kept in 8 bits would wrap to 44.
  EXPECT_EQ(ConversionItems(tdm, QStringLiteral("Duży"))[2].Text(), QStringLiteral("Milionerzy (300/300)"));
}

TEST_F(Conversion, CrosswordsAreNeitherConvertedNorMade) {
  Source(QStringLiteral("Krzyżówka"), kind::kCrossword);
  Source(QStringLiteral("Jedno"), kind::kSingle);
  // The kind is refused on both sides, first as the source and then as the target. Both attempts
  // use the same new name, so the one check at the end covers them together.
  EXPECT_FALSE(ConvertTest(tdm, dialogs, QStringLiteral("Krzyżówka"), QStringLiteral("Nowy"), kind::kSingle).created);
  EXPECT_FALSE(ConvertTest(tdm, dialogs, QStringLiteral("Jedno"), QStringLiteral("Nowy"), kind::kCrossword).created);
  EXPECT_TRUE(tdm.tests().IsTestNameFree(QStringLiteral("Nowy")));
}
