// The key word and its score, and the solving window's rules: the direction
// a click chooses, where typing moves, and when a word is complete or right.
#include <gtest/gtest.h>

#include "words.h"

using namespace orbik;
using namespace orbik::crossword;
using namespace orbik::test;

namespace {

void Type(Letters& typed, const char* from, int direction, const QString& text) {
  for (int k = 0; k < text.size(); ++k)
    if (text[k] != u' ') typed.Set(At(from).Step(direction, k), text[k]);
}

}  // namespace

TEST(CrosswordKeyWord, EachLetterIsTheLetterOfItsLinkedCell) {
  // KOT across from B2; ŁOŚ down from Ł1 (column 13).
  const QList<Word> words{W("B2", kAcross, "KOT"), W("Ł1", kDown, "ŁOŚ")};
  const Model m = Grid(words, {{0, "C2"},     // no such letter of the key word
                               {1, "D2"},     // T of KOT
                               {2, "Ł3"},     // Ś of ŁOŚ
                               {4, "B2"},     // K of KOT
                               {5, "A9"},     // no word there
                               {6, "Z1"},     // no such cell
                               {16, "C2"}});  // beyond the key word's 15 letters
  EXPECT_EQ(m.KeywordSolution(), QStringLiteral("TŚ K") + QString(11, u' '));
  EXPECT_EQ(m.KeyCell(2), At("Ł3"));
  EXPECT_FALSE(m.KeyCell(3).InGrid());
  EXPECT_FALSE(m.KeyCell(16).InGrid());
  EXPECT_EQ(m.KeyLetterAt(At("B2")), 4);
  EXPECT_EQ(m.KeyLetterAt(At("C2")), 0);
  // A mini crossword's key column is the column of its first key row.
  EXPECT_EQ(Mini({W("A1", kAcross, "LATO"), W("B2", kAcross, "ZIMA")}, {{1, "D1"}, {2, "D2"}}).KeyColumn(), 4);
  EXPECT_EQ(Mini({W("A1", kAcross, "LATO")}, {{0, "A1"}, {1, "C1"}}).KeyColumn(), 3);
  EXPECT_EQ(Mini({W("A1", kAcross, "LATO")}).KeyColumn(), 0);
}

TEST(CrosswordKeyWord, SevenOfTenLettersRightScoreSeventyPercent) {
  // ABCDEFGHIJ across from A1, its letters linked to key letters 1, 2, 3, 5,
  // 6, 7, 8, 10, 12 and 15; OKO down from A1 shares the A, no other letter
  // of it is in the key word.
  QList<KeywordCell> key;
  const int letterNumbers[] = {1, 2, 3, 5, 6, 7, 8, 10, 12, 15};
  for (int i = 0; i < 10; ++i) key.append({letterNumbers[i], PositionString({i + 1, 1})});
  const Model m = Grid({W("A1", kAcross, "ABCDEFGHIJ"), W("A1", kDown, "AKO")}, key);
  EXPECT_EQ(m.KeywordSolution(), QStringLiteral("ABC DEFG H I  J"));
  Letters typed;
  Type(typed, "A1", kAcross, QStringLiteral("abcdefgX Q"));  // H wrong, I empty, J wrong
  Type(typed, "A2", kDown, QStringLiteral("ZZ"));            // no key letter there
  const QString keyword = m.TypedKeyword(typed);
  EXPECT_EQ(keyword, QStringLiteral("ABC DEFG X    Q"));
  const KeywordScore score = m.Score(keyword);
  EXPECT_EQ(score.points, 7);
  EXPECT_EQ(score.total, 10);
  EXPECT_DOUBLE_EQ(score.percent(), 70.0);
  // A test without key-word letters scores 0 of 0, 0 percent.
  const KeywordScore none = Grid({W("A1", kAcross, "KOT")}).Score(QString(15, u'K'));
  EXPECT_EQ(none.total, 0);
  EXPECT_EQ(none.percent(), 0.0);
}

TEST(CrosswordKeyWord, AMiniCrosswordScoresItsKeyColumn) {
  // Key column D: rows 1 and 2 have letters there, row 3 has none.
  const Model m =
      Mini({W("A1", kAcross, "LATO"), W("B2", kAcross, "ZIMA"), W("F3", kAcross, "KOT")}, {{1, "D1"}, {2, "D2"}});
  EXPECT_EQ(m.KeywordSolution().left(3), QStringLiteral("OM "));
  Letters typed;
  Type(typed, "A1", kAcross, QStringLiteral("LATO"));
  Type(typed, "B2", kAcross, QStringLiteral("ZIKA"));
  const KeywordScore score = m.Score(m.TypedKeyword(typed));
  EXPECT_EQ(score.points, 1);
  EXPECT_EQ(score.total, 2);
  EXPECT_DOUBLE_EQ(score.percent(), 50.0);
}

TEST(CrosswordSolving, AClickChoosesTheDirectionByTheNeighbours) {
  // KOT across and KURA down from B2; OKA down from C2; ŻUK across from E6;
  // a one-letter run down at F8 under nothing.
  const Model m = Grid({W("B2", kAcross, "KOT"), W("B2", kDown, "KURA"), W("C2", kDown, "OKA"), W("E6", kAcross, "ŻUK"),
                        W("F8", kDown, "A")});
  struct Case {
    const char* at;
    int direction;
    const char* why;
  } cases[] = {
      {"B2", kAcross, "a word to the right and nothing to the left"},
      {"C2", kDown, "words left, right and below, none above"},
      {"D2", kDown, "the right neighbour is blank"},
      {"B3", kAcross, "a word to the right, a blank to the left"},
      {"F6", kAcross, "words left and right, a blank below"},
      {"E6", kAcross, "a word to the right and nothing to the left"},
      {"G6", kDown, "the right neighbour is blank, the word across notwithstanding"},
      {"F8", kDown, "a one-letter run with a blank right neighbour"},
  };
  for (const Case& c : cases) EXPECT_EQ(m.ClickDirection(At(c.at)), c.direction) << c.at << ": " << c.why;
  // A cell that starts both: the clue of the chosen direction's word.
  EXPECT_EQ(m.words()[m.WordStartingAt(At("B2"), m.ClickDirection(At("B2")))].answer, QStringLiteral("KOT"));
  EXPECT_EQ(Mini({W("B2", kAcross, "K")}).ClickDirection(At("B2")), kAcross);
}

TEST(CrosswordSolving, TypingMovesAlongTheWordAndStopsAtItsEnd) {
  const Model m = Grid({W("B2", kAcross, "KOT"), W("R5", kAcross, "ALA")});
  EXPECT_EQ(m.Neighbour(At("B2"), kAcross, 1), At("C2"));
  EXPECT_EQ(m.Neighbour(At("C2"), kAcross, -1), At("B2"));
  EXPECT_FALSE(m.Neighbour(At("D2"), kAcross, 1).InGrid());  // the last cell keeps the focus
  EXPECT_FALSE(m.Neighbour(At("B2"), kAcross, -1).InGrid());
  EXPECT_FALSE(m.Neighbour(At("C2"), kDown, 1).InGrid());
  EXPECT_FALSE(m.Neighbour(At("S5"), kAcross, 1).InGrid());  // the grid's edge
  EXPECT_EQ(m.LetterRun(At("C2"), kAcross), (QList<Cell>{At("C2"), At("D2")}));
}

TEST(CrosswordSolving, AWordIsCompleteWhenFilledAndRightWhenItReadsItsAnswer) {
  // ŁOŚ down from C1 crosses KOT across from B2 at its O.
  const Model m = Grid({W("B2", kAcross, "KOT"), W("C1", kDown, "ŁOŚ")});
  Letters typed;
  EXPECT_FALSE(m.WordComplete(0, typed));
  Type(typed, "B2", kAcross, QStringLiteral("k t"));
  EXPECT_FALSE(m.WordComplete(0, typed));
  EXPECT_FALSE(m.WordRight(0, typed));
  typed.Set(At("C2"), u'o');  // the shared cell, typed once, counts for both
  EXPECT_TRUE(m.WordComplete(0, typed));
  EXPECT_TRUE(m.WordRight(0, typed));
  EXPECT_FALSE(m.WordComplete(1, typed));
  Type(typed, "C1", kDown, QStringLiteral("ŁOS"));
  EXPECT_TRUE(m.WordComplete(1, typed));
  EXPECT_FALSE(m.WordRight(1, typed));
  typed.Set(At("C3"), u'ś');
  EXPECT_TRUE(m.WordRight(1, typed));
}
