// Where a new word may start, how far it may run, and what the editor's
// answer row, column choice and row choice offer.
#include <gtest/gtest.h>

#include "words.h"

using namespace orbik;
using namespace orbik::crossword;
using namespace orbik::test;

namespace {

// KOT across from B2 (B2..D2) and DOM down from F4 (F4..F6).
Model Small() { return Grid({W("B2", kAcross, "KOT"), W("F4", kDown, "DOM")}); }

QList<Cell> Cells(std::initializer_list<const char*> positions) {
  QList<Cell> out;
  for (const char* p : positions) out << At(p);
  return out;
}

}  // namespace

TEST(CrosswordLayout, LegalStartsInBothDirections) {
  const Model m = Small();
  struct Case {
    const char* at;
    int direction;
    bool legal;
    const char* why;
  } cases[] = {
      {"A1", kAcross, true, "the corner of a free grid"},
      {"B1", kAcross, true, "a word may lie along another"},
      {"B1", kDown, true, "and cross it"},
      {"C2", kDown, true, "a start may hold a crossing word's letter"},
      {"E2", kAcross, false, "directly right of an across word's last letter"},
      {"F2", kAcross, true, "one cell further on"},
      {"A2", kAcross, false, "directly left of an across word's start"},
      {"A2", kDown, false, "directly left of a word's start"},
      {"B2", kAcross, false, "on an across word"},
      {"C2", kAcross, false, "inside an across word"},
      {"E2", kDown, false, "directly right of an across word's last letter"},
      {"C3", kDown, false, "directly below an across word"},
      {"D3", kDown, false, "directly below an across word's last letter"},
      {"F3", kAcross, false, "directly above a down word's start"},
      {"F3", kDown, false, "directly above a down word's start"},
      {"E4", kDown, false, "directly left of a down word's start"},
      {"F4", kDown, false, "on a down word"},
      {"F5", kAcross, true, "an across word may cross a down word"},
      {"G5", kAcross, false, "directly right of a down word's letter"},
      {"G6", kAcross, false, "directly right of a down word's last letter"},
      {"F7", kDown, false, "directly below a down word's last letter"},
      {"F7", kAcross, false, "directly below a down word's last letter"},
      {"G4", kDown, true, "beside a down word"},
      {"S15", kAcross, true, "the last cell"},
      {"S15", kDown, true, "the last cell"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m.IsLegalStart(At(c.at), c.direction), c.legal) << c.at << " " << c.direction << ": " << c.why;
  EXPECT_FALSE(m.IsLegalStart({0, 1}, kAcross));
  EXPECT_FALSE(m.IsLegalStart(At("A1"), 3));
}

TEST(CrosswordLayout, EndLimitsStopAWordBesideTheWordsAhead) {
  struct Case {
    QList<Word> words;
    const char* at;
    int direction;
    int room;
    const char* why;
  } cases[] = {
      {{}, "A1", kAcross, 20, "a free row"},
      {{}, "C10", kDown, 6, "a free column from row 10"},
      {{W("G1", kDown, "LATO")}, "B5", kAcross, 5, "a down word ending just above the row: columns 2..6"},
      {{W("G6", kDown, "LATO")}, "B5", kAcross, 5, "a down word starting just below the row"},
      {{W("G3", kDown, "LATOS")}, "B5", kAcross, 19, "a down word crossing the row is no limit"},
      {{W("A1", kDown, "LATO")}, "B5", kAcross, 19, "a word behind the start is no limit"},
      {{W("J3", kAcross, "ABC")}, "C3", kAcross, 6, "an across word ahead in the row: one empty cell between"},
      {{W("J4", kAcross, "ABC")}, "C3", kAcross, 18, "an across word in another row"},
      {{W("C4", kDown, "A")}, "B3", kAcross, 1, "a one-letter down word just below"},
      {{W("C3", kAcross, "AB")}, "B3", kAcross, 0, "the limit before the start"},
      {{W("B9", kDown, "ABC")}, "B2", kDown, 6, "a down word ahead in the column"},
      {{W("B8", kAcross, "KOT")}, "E2", kDown, 6, "an across word ending just left of the column"},
      {{W("F8", kAcross, "KOT")}, "E2", kDown, 6, "an across word starting just right of the column"},
      {{W("C8", kAcross, "KOTEK")}, "E2", kDown, 14, "an across word crossing the column is no limit"},
      {{W("C8", kAcross, "KOTEK"), W("E12", kDown, "AB")}, "E2", kDown, 9, "the nearest limit counts"},
  };
  for (const Case& c : cases) {
    const Model m = Grid(c.words);
    EXPECT_EQ(m.MaxLength(At(c.at), c.direction), c.room) << c.at << ": " << c.why;
    EXPECT_EQ(m.AnswerRowFor(At(c.at), c.direction).open, c.room) << c.at << ": " << c.why;
  }
}

TEST(CrosswordLayout, TheAnswerRowLocksTheLettersOfCrossingWords) {
  // KOTEK down from E1 crosses row 3 at its T.
  const Model m = Grid({W("E1", kDown, "KOTEK")});
  const AnswerCells row = m.AnswerRowFor(At("B3"), kAcross);
  ASSERT_EQ(row.open, 19);
  EXPECT_EQ(row.cells.first(), At("B3"));
  EXPECT_EQ(row.cells.last(), At("S3"));
  for (int k = 0; k < row.open; ++k) {
    EXPECT_EQ(row.locked[k], k == 3) << k;
    EXPECT_EQ(row.letters[k], k == 3 ? QChar(u'T') : QChar()) << k;
  }
  // A start off the grid opens nothing.
  EXPECT_EQ(m.AnswerRowFor({0, 0}, kAcross).open, 0);
}

TEST(CrosswordLayout, AStoredWordIsShownAgainstTheOthers) {
  // KOT across from B2 crossed by OKO down from C1: shown, KOT keeps its own
  // start and cells; only the O it shares is locked.
  const Model m = Grid({W("B2", kAcross, "KOT"), W("C1", kDown, "OOO")});
  const int kot = 0;
  const AnswerCells row = m.AnswerRowOf(kot);
  ASSERT_EQ(row.open, 19);
  EXPECT_EQ(QString(row.letters.mid(0, 4).constData(), 3), QStringLiteral("KOT"));
  EXPECT_TRUE(row.letters[3].isNull());
  EXPECT_EQ(row.locked.mid(0, 3), (QList<bool>{false, true, false}));
  EXPECT_TRUE(m.Without(kot).RowChoices(2, kAcross).contains(2));
  EXPECT_FALSE(m.RowChoices(2, kAcross).contains(2));
  // The stretch shown for it: from its start up to the first empty cell.
  EXPECT_EQ(m.LetterRun(At("B2"), kAcross), Cells({"B2", "C2", "D2"}));
  EXPECT_TRUE(m.Clickable(At("B2"), kAcross));
  EXPECT_FALSE(m.Clickable(At("D3"), kDown));
  EXPECT_TRUE(m.Clickable(At("C1"), kDown));
  EXPECT_FALSE(m.Clickable(At("E2"), kAcross));
}

TEST(CrosswordLayout, ColumnAndRowChoices) {
  QList<int> all;
  for (int c = 1; c <= kColumns; ++c) all << c;
  EXPECT_EQ(Grid({}).ColumnChoices(), all);
  EXPECT_EQ(Grid({}).RowChoices(1, kDown).size(), kRows);
  // A column filled from top to bottom offers no cell by the rule; one
  // letter short of the bottom it still does, by its last letter.
  QList<int> withoutE = all;
  withoutE.removeOne(5);
  EXPECT_EQ(Grid({W("E1", kDown, "ABCDEFGHIJKLMNO")}).ColumnChoices(), withoutE);
  EXPECT_EQ(Grid({W("E1", kDown, "ABCDEFGHIJKLMN")}).ColumnChoices(), all);
  // Rows of column F where a down word may start beside DOM (F4..F6).
  EXPECT_EQ(Small().RowChoices(6, kDown), (QList<int>{1, 2, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(CrosswordLayout, AMiniCrosswordTakesOneAcrossWordARow) {
  const Model m = Mini({W("B3", kAcross, "KOT")});
  for (int c = 1; c <= kColumns; ++c) EXPECT_FALSE(m.IsLegalStart({c, 3}, kAcross)) << c;
  EXPECT_TRUE(m.IsLegalStart(At("H4"), kAcross));
  EXPECT_FALSE(m.IsLegalStart(At("H4"), kDown));
  EXPECT_TRUE(m.RowUsed(3));
  EXPECT_FALSE(m.RowUsed(4));
  EXPECT_FALSE(m.RowChoices(1, kAcross).contains(3));
  EXPECT_TRUE(m.Without(0).RowChoices(1, kAcross).contains(3));
  // A down word of imported data is not laid out in a mini crossword.
  EXPECT_FALSE(Mini({W("B3", kDown, "KOT")}).HasLetter(At("B3")));
}

TEST(CrosswordLayout, WordsThatCannotBeLaidOutAreLeftOffOrCut) {
  Word bad = W("A1", kAcross, "XYZ");
  bad.start = CellOfNumber(2500);  // column 25, row 0
  Word down3 = W("A5", 3, "XYZ");  // no such direction
  // ALA across from R1 runs past column 20: cut after its second letter.
  const Model m = Grid({bad, down3, W("R1", kAcross, "ALA"), W("A14", kDown, "OKO")});
  EXPECT_EQ(m.GridLines().first(), QString(18, u'.') + QStringLiteral("AL"));
  EXPECT_EQ(m.GridLines()[13], QStringLiteral("O") + QString(19, u'.'));
  EXPECT_EQ(m.GridLines()[14], QStringLiteral("K") + QString(19, u'.'));
  EXPECT_EQ(m.GridLines()[4], QString(kColumns, u'.'));
  EXPECT_EQ(m.GridLines().size(), kRows);
  EXPECT_EQ(m.ClueEntries().size(), 2);
  EXPECT_FALSE(m.EndsAt(At("S1"), kAcross));
  EXPECT_TRUE(m.Covered(At("S1"), kAcross));
}
