// The authoring rules that need no store: names, numbers, when a question may
// be stored and what it stores, the board-game word, the definition's
// completeness and the password kept.
#include <gtest/gtest.h>

#include "authoring/definition.h"
#include "authoring/questions.h"
#include "base/password.h"
#include "text/polish_format.h"
#include "text/textrules.h"

using namespace orbik;

// Checks pure functions of the authoring code with tables of inputs and expected results; nothing
// here opens a store or a window. A QuestionDraft holds the fields as typed: CanStoreQuestion
// decides whether it may be stored, and AnswersToStore turns it into the answers that are written.
// The test definition and its password follow the same split between a check for completeness and
// the value to keep. Each table streams its input or a label, so a failure names the case.
TEST(AuthoringRules, CapitaliseKeepsPolishLettersAndDropsTrailingBlanks) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"ćwiczenia 1 ", "Ćwiczenia 1"}, {"żółw\r\n", "Żółw"}, {"łódź", "Łódź"},
               {"ąę", "Ąę"},                   {"  x", "  x"},          {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(Capitalise(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(AuthoringRules, DecimalInputTakesOneCommaAfterADigit) {
  // The check has to allow text that is still being typed, so the empty field and "5," pass. The
  // point counts as a separator like the comma.
  for (const char* ok : {"", "5", "5,", "12,5", "0,001", "3.5"}) EXPECT_TRUE(IsDecimalInput(QString::fromLatin1(ok))) << ok;
  // A separator needs a digit before it and may occur once: ",5" breaks the first rule, "1,2,3"
  // and "1,5." the second.
  for (const char* bad : {",5", "1,2,3", "1a", "-1", " 1", "1,5."}) EXPECT_FALSE(IsDecimalInput(QString::fromLatin1(bad))) << bad;
  double v = 0;
  ASSERT_TRUE(ParseDecimal(QStringLiteral("12,5"), &v));
  EXPECT_DOUBLE_EQ(v, 12.5);
  ASSERT_TRUE(ParseDecimal(QStringLiteral("5,"), &v));
  EXPECT_DOUBLE_EQ(v, 5.0);
  // Stricter than the typing check: an empty field is allowed while typing but has no value.
  EXPECT_FALSE(ParseDecimal(QString(), &v));
  EXPECT_FALSE(ParseDecimal(QStringLiteral("abc"), &v));
  EXPECT_EQ(FormatGeneral(2.5, 5), QStringLiteral("2,5"));
  // The 5 counts significant digits and not decimal places: two before the comma leave three after
  // it.
  EXPECT_EQ(FormatGeneral(33.333333, 5), QStringLiteral("33,333"));
  EXPECT_EQ(FormatGeneral(1, 5), QStringLiteral("1"));
  // The digits are cut and not rounded; rounding would give 33,34. A point in the input comes out
  // as a comma.
  EXPECT_EQ(CutToHundredths(QStringLiteral("33,339")), QStringLiteral("33,33"));
  EXPECT_EQ(CutToHundredths(QStringLiteral("33.3")), QStringLiteral("33,3"));
  EXPECT_EQ(CutToHundredths(QStringLiteral("50")), QStringLiteral("50"));
}

namespace {

// Pairs answers and marks by position; the marks may be shorter than the answers, as a later test
// does. The default of one point is enough to be stored.
QuestionDraft Draft(const QStringList& answers, const QList<bool>& marks, const QString& points = QStringLiteral("1")) {
  QuestionDraft d;
  d.text = QStringLiteral("Stolica Polski?");
  d.points = points;
  d.level = 1;
  d.answers = answers;
  d.marks = marks;
  return d;
}

}  // namespace

TEST(AuthoringRules, WhenAQuestionMayBeStored) {
  // Most cases spoil one condition of a storable question. Blanks do not make answers different,
  // so "War szawa" and "Warszawa " count as one answer and a choice is missing. A mark on an empty
  // field is no correct answer. The points must exceed 0,001, and the quiz show (16) needs its
  // four fields filled.
  const struct {
    const char* what;
    int kind;
    QuestionDraft d;
    bool storable;
  } cases[] = {
      {"two identical answers", 1, Draft({"Warszawa", "Warszawa"}, {true, false}), false},
      {"answers alike but for spaces", 1, Draft({"War szawa", "Warszawa "}, {true, false}), false},
      {"one answer changed", 1, Draft({"Warszawa", "Kraków"}, {true, false}), true},
      {"the mark on an empty field", 1, Draft({"Warszawa", "Kraków", ""}, {false, false, true}), false},
      {"a single answer", 1, Draft({"Warszawa"}, {true}), false},
      {"no box ticked", 2, Draft({"Warszawa", "Kraków"}, {false, false}), false},
      {"one ticked box", 2, Draft({"Warszawa", "Kraków"}, {false, true}), true},
      {"points of 0,001", 1, Draft({"Warszawa", "Kraków"}, {true, false}, QStringLiteral("0,001")), false},
      {"points of 0,002", 1, Draft({"Warszawa", "Kraków"}, {true, false}, QStringLiteral("0,002")), true},
      {"no points", 2, Draft({"Warszawa", "Kraków"}, {true, false}, QString()), false},
      {"quiz show with two answers", 16, Draft({"Warszawa", "Kraków", "", ""}, {true, false, false, false}), false},
      {"quiz show with three answers", 16, Draft({"A", "B", "C", ""}, {true, false, false, false}), false},
      {"quiz show with four answers", 16, Draft({"A", "B", "C", "D"}, {false, false, true, false}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(CanStoreQuestion(c.kind, c.d), c.storable) << c.what;

  QuestionDraft empty = Draft({"Warszawa", "Kraków"}, {true, false});
  // Blanks and line breaks alone count as no text.
  empty.text = QStringLiteral(" \r\n ");
  EXPECT_FALSE(CanStoreQuestion(1, empty));
}

TEST(AuthoringRules, BoardGameWordNeedsFiveLettersAndPoints) {
  QuestionDraft d = Draft({}, {});
  // An empty word still gives a full row of boxes, which is what allows setting them by index
  // below.
  QStringList boxes = BoxesFromWord(QString());
  boxes[0] = QStringLiteral("K");
  boxes[1] = QStringLiteral("O");
  boxes[3] = QStringLiteral("T");
  boxes[4] = QStringLiteral("E");
  // Box 2 stays empty between filled ones and becomes a space. "KO TE" has five characters but
  // four letters, and letters are what is counted.
  d.word = WordFromBoxes(boxes);
  EXPECT_EQ(d.word, QStringLiteral("KO TE"));
  EXPECT_FALSE(CanStoreQuestion(32, d)) << "four letters";
  boxes[5] = QStringLiteral("K");
  d.word = WordFromBoxes(boxes);
  EXPECT_EQ(d.word, QStringLiteral("KO TEK")) << "box 3 empty: one space after the second letter";
  EXPECT_TRUE(CanStoreQuestion(32, d));
  // The same word is refused without points, and "0,0" is a zero like "0".
  for (const char* points : {"", "0", "0,0"}) {
    d.points = QString::fromLatin1(points);
    EXPECT_FALSE(CanStoreQuestion(32, d)) << "points '" << points << "'";
  }
  // Leading empty boxes do not count; the word loads back box by box.
  EXPECT_EQ(WordFromBoxes({"", "", "A", "B", ""}), QStringLiteral("AB"));
  // Loading puts the inner space back into its box as a blank, so the letters after it keep their
  // places, and the boxes past the word are empty.
  EXPECT_EQ(BoxesFromWord(QStringLiteral("KO TEK")).mid(0, 7), (QStringList{"K", "O", " ", "T", "E", "K", ""}));
}

TEST(AuthoringRules, AnswersStoredSkipGapsAndMergeRepeatedTexts) {
  // Fields 2 and 4 are skipped, the latter holding just a blank. Marks stay with their fields, so
  // the mark of field 5 ends up on the third stored answer.
  const QuestionDraft gaps = Draft({"a", "", "b", " ", "c\r\n"}, {false, true, false, false, true});
  const QList<AnswerToStore> stored = AnswersToStore(2, gaps);
  ASSERT_EQ(stored.size(), 3);
  EXPECT_EQ(stored[0].text, QStringLiteral("a"));
  EXPECT_EQ(stored[1].text, QStringLiteral("b"));
  EXPECT_EQ(stored[2].text, QStringLiteral("c")) << "trailing line break removed";
  EXPECT_EQ((QList<bool>{stored[0].correct, stored[1].correct, stored[2].correct}), (QList<bool>{false, false, true}))
      << "the mark on the empty field 2 marks nothing";

  // A text written twice is one answer, correct when either field was marked.
  const QList<AnswerToStore> merged = AnswersToStore(2, Draft({"x", "y", "x"}, {false, false, true}));
  ASSERT_EQ(merged.size(), 2);
  EXPECT_EQ(merged[0].text, QStringLiteral("x"));
  EXPECT_TRUE(merged[0].correct);
  EXPECT_FALSE(merged[1].correct);

  // The quiz show stores its four fields only; the board game its word.
  EXPECT_EQ(AnswersToStore(16, Draft({"a", "b", "c", "d", "e"}, {true})).size(), 4);
  // The answer fields are filled on purpose, to show that a board game (32) stores its word and
  // marks it correct.
  QuestionDraft board = Draft({"ignored"}, {true});
  board.word = QStringLiteral("KOTEK");
  const QList<AnswerToStore> word = AnswersToStore(32, board);
  ASSERT_EQ(word.size(), 1);
  EXPECT_EQ(word[0].text, QStringLiteral("KOTEK"));
  EXPECT_TRUE(word[0].correct);
}

TEST(AuthoringRules, DefinitionCompleteness) {
  // Complete as it stands, so each case below fails or passes through its own change alone.
  TestDefinition base;
  base.name = QStringLiteral("Test");
  base.sectionId = 1;
  base.level = QStringLiteral("Klasa 1");
  base.authorId = 1;
  base.kind = 1;
  base.criterion = QStringLiteral("Szkolne");
  base.security = 0;
  EXPECT_TRUE(DefinitionComplete(base, true));

  const struct {
    const char* what;
    // A change and not a whole definition, which keeps the cases short and lets them share one
    // base.
    std::function<void(TestDefinition&)> change;
    bool complete;
  } cases[] = {
      {"no name", [](TestDefinition& d) { d.name.clear(); }, false},
      {"no section", [](TestDefinition& d) { d.sectionId = 0; }, false},
      {"no level", [](TestDefinition& d) { d.level.clear(); }, false},
      {"no author", [](TestDefinition& d) { d.authorId = 0; }, false},
      {"no kind", [](TestDefinition& d) { d.kind = 0; }, false},
      {"no criterion", [](TestDefinition& d) { d.criterion.clear(); }, false},
      {"quiz show without criterion", [](TestDefinition& d) { d.kind = 16; d.criterion.clear(); }, true},
      {"no security level", [](TestDefinition& d) { d.security = -1; }, false},
      {"read only, passwords differ",
       [](TestDefinition& d) { d.security = 1; d.password = QStringLiteral("abc"); d.repeat = QStringLiteral("abd"); },
       false},
      {"read only, passwords alike",
       [](TestDefinition& d) { d.security = 1; d.password = d.repeat = QStringLiteral("abc"); }, true},
      {"locked, empty passwords", [](TestDefinition& d) { d.security = 2; }, false},
      {"level 0 ignores the password fields", [](TestDefinition& d) { d.password = QStringLiteral("x"); }, true},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that the changes do not add up.
    TestDefinition d = base;
    c.change(d);
    // The second argument says whether a kind is required; with false, kind 0 is accepted, as the
    // last check shows.
    EXPECT_EQ(DefinitionComplete(d, true), c.complete) << c.what;
  }
  TestDefinition dane = base;
  dane.kind = 0;  // "DANE OGÓLNE" chooses no kind
  EXPECT_TRUE(DefinitionComplete(dane, false));
}

TEST(AuthoringRules, PasswordKeptOnlyAboveLevelZeroAndOnlyInStoredForm) {
  TestDefinition d;
  d.password = d.repeat = QStringLiteral("tajne");
  d.security = 0;
  // Even an earlier stored password is dropped at level 0, although the fields hold text.
  EXPECT_TRUE(PasswordToStore(d, QStringLiteral("1stored")).isEmpty()) << "level 0 stores no password";
  d.security = 1;
  d.passwordChanged = false;
  // With passwordChanged false the stored value comes back as it is and the text in the fields is
  // not used.
  EXPECT_EQ(PasswordToStore(d, QStringLiteral("1stored")), QStringLiteral("1stored")) << "untouched fields keep it";
  d.passwordChanged = true;
  const QString stored = PasswordToStore(d, QStringLiteral("1stored"));
  EXPECT_EQ(stored.size(), kStoredFormLength);
  EXPECT_FALSE(stored.contains(QStringLiteral("tajne")));
  // The stored form is checked through CheckStoredForm and not against a fixed string; it must
  // accept the password it was made from.
  EXPECT_TRUE(CheckStoredForm(QStringLiteral("tajne"), stored));
}
