// Column letters, position strings and position numbers, and the answers'
// characters.
#include "crossword/grid.h"

#include <gtest/gtest.h>

using namespace orbik::crossword;

TEST(CrosswordGrid, EveryColumnHasItsLetterPositionAndNumber) {
  const QString letters = QStringLiteral("ABCDEFGHIJKLŁMNOPQRS");
  ASSERT_EQ(letters.size(), kColumns);
  for (int c = 1; c <= kColumns; ++c) {
    const QChar letter = letters[c - 1];
    SCOPED_TRACE(QString(letter).toStdString());
    EXPECT_EQ(ColumnLetter(c), letter);
    EXPECT_EQ(ColumnOfLetter(letter), c);
    EXPECT_EQ(ColumnOfLetter(letter.toLower()), c);
    for (int r : {1, 5, 10, kRows}) {
      const Cell cell{c, r};
      const QString position = PositionString(cell);
      EXPECT_EQ(position, letter + QString::number(r));
      EXPECT_LE(position.size(), 3);
      EXPECT_EQ(PositionNumber(cell), c * 100 + r);
      EXPECT_EQ(ParsePosition(position), cell);
      EXPECT_EQ(ParsePosition(position.toLower()), cell);
      EXPECT_EQ(CellOfNumber(PositionNumber(cell)), cell);
    }
  }
  EXPECT_EQ(PositionNumber(ParsePosition(QStringLiteral("D11"))), 411);
  EXPECT_EQ(PositionNumber(ParsePosition(QStringLiteral("Ł5"))), 1305);
  EXPECT_EQ(PositionNumber(ParsePosition(QStringLiteral("S15"))), 2015);
  EXPECT_TRUE(ColumnLetter(0).isNull());
  EXPECT_TRUE(ColumnLetter(21).isNull());
  EXPECT_EQ(ColumnOfLetter(u'T'), 0);
  EXPECT_EQ(ColumnOfLetter(u'Ż'), 0);
}

TEST(CrosswordGrid, StoredNumbersAreReadInWholeNumbers) {
  // The number as a float that is a hair off still names its cell; dividing
  // and taking the fraction would make some of these the row before.
  for (double w : {1305.0, 1304.9999999, 1305.0000001, 411.0, 2015.0, 101.0})
    EXPECT_EQ(PositionNumber(CellOfNumber(w)), static_cast<int>(std::llround(w))) << w;
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r) EXPECT_EQ(CellOfNumber((c * 100 + r) * 0.1 * 10), (Cell{c, r}));
  // Off the grid: the cell says so, whatever the number.
  for (double w : {0.0, 100.0, 116.0, 2101.0, -305.0, 1e300}) EXPECT_FALSE(CellOfNumber(w).InGrid()) << w;
}

TEST(CrosswordGrid, OnlyACellsOwnSpellingIsAPosition) {
  for (const char* text : {"", "A", "A0", "A16", "A01", "T1", "Ż3", " A1", "A1 ", "A+1", "AB", "1A", "A100"})
    EXPECT_FALSE(ParsePosition(QString::fromUtf8(text)).InGrid()) << text;
}

TEST(CrosswordGrid, AnswersAreDigitsLatinAndPolishLetters) {
  for (QChar c : QStringLiteral("09AZaząĄćĆęĘłŁńŃóÓśŚźŹżŻ")) EXPECT_TRUE(IsAnswerChar(c)) << int(c.unicode());
  for (QChar c : QStringLiteral(" -.ÄäéÉß\t")) EXPECT_FALSE(IsAnswerChar(c)) << int(c.unicode());
  EXPECT_EQ(StoredAnswer(QStringLiteral("źdźbło")), QStringLiteral("ŹDŹBŁO"));
  // Three letters typed, the fourth cell empty, a crossing letter in the
  // fifth: the answer has three letters.
  EXPECT_EQ(AnswerFromCells({"k", "o", "t", "", "A", "", ""}), QStringLiteral("KOT"));
  EXPECT_EQ(AnswerFromCells({"", "A"}), QString());
}
