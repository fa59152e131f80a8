// The clue list: its entries' keys and order, its headings, and its lines
// wrapped to the list's width.
#include <gtest/gtest.h>

#include "words.h"

using namespace orbik;
using namespace orbik::crossword;
using namespace orbik::test;

namespace {

QStringList Texts(const QList<ClueLine>& lines) {
  QStringList out;
  for (const ClueLine& l : lines) out << l.text;
  return out;
}

// One pixel a character.
int Chars(const QString& s) { return static_cast<int>(s.size()); }

}  // namespace

TEST(CrosswordClueList, AcrossByRowThenColumnDownByColumnThenRow) {
  const Model m = Grid({W("Ł5", kAcross, "A", "a"), W("L5", kAcross, "B", "b"), W("M5", kAcross, "C", "c"),
                        W("A10", kAcross, "D", "d"), W("A2", kAcross, "E", "e"), W("D10", kDown, "F", "f"),
                        W("D2", kDown, "G", "g"), W("Ł1", kDown, "H", "h"), W("A3", kDown, "I", "i")});
  EXPECT_EQ(Texts(m.ClueLines()), (QStringList{"   POZIOMO", "A2 - e", "L5 - b", "Ł5 - a", "M5 - c", "A10 - d",
                                               "   PIONOWO", "A3 - i", "D2 - g", "D10 - f", "Ł1 - h"}));
  QStringList keys;
  for (const ClueEntry& e : m.ClueEntries()) keys << e.key + e.position;
  EXPECT_EQ(keys, (QStringList{"102A2", "105L5", "105Ł5", "105M5", "110A10", "201A3", "204D2", "204D10", "213Ł1"}));
  // The first entry starting at a cell; none for a cell where none starts.
  EXPECT_EQ(m.EntryAt(At("D10")), 7);
  EXPECT_EQ(m.EntryAt(At("D11")), -1);
}

TEST(CrosswordClueList, HeadingsAndEntriesAsTheListShowsThem) {
  // A mini crossword has no down block; a crossword has it even when empty.
  EXPECT_EQ(Texts(Mini({W("B2", kAcross, "KOT", "Łapie\r\nmyszy")}).ClueLines()),
            (QStringList{"   POZIOMO", "B2 - Łapie  myszy"}));
  EXPECT_EQ(Texts(Grid({}).ClueLines()), (QStringList{"   POZIOMO", "   PIONOWO"}));
  const QList<ClueLine> lines = Grid({W("D2", kDown, "KOT", "Zwierzę")}).ClueLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].entry, -1);
  EXPECT_EQ(lines[1].entry, -1);
  EXPECT_EQ(lines[2].entry, 0);
}

TEST(CrosswordClueList, EntriesWrapBeforeTheWordThatWouldOverflow) {
  const Model m = Grid({W("D11", kAcross, "WARSZAWA", "Stolica Polski nad  Wisłą"),
                        W("Ł5", kAcross, "X", "Konstantynopolitańczykowianeczka"),
                        W("A1", kDown, "Y", "Bardzo długie_słowo_na_początku i krótkie")});
  const QList<ClueLine> lines = m.ClueLines(Chars, 12);
  EXPECT_EQ(Texts(lines), (QStringList{"   POZIOMO",
                                       "Ł5 - Konstantynopolitańczykowianeczka",  // no space: one line
                                       "D11 - Stolica",                          // a line holds a word at least
                                       "      Polski", "      nad", "      Wisłą", "   PIONOWO", "A1 - Bardzo",
                                       "     długie_słowo_na_początku", "     i", "     krótkie"}));
  QList<int> entries;
  QList<bool> continuations;
  for (const ClueLine& l : lines) {
    entries << l.entry;
    continuations << l.continuation;
  }
  EXPECT_EQ(entries, (QList<int>{-1, 0, 1, 1, 1, 1, -1, 2, 2, 2, 2}));
  EXPECT_EQ(continuations, (QList<bool>{false, false, false, true, true, true, false, false, true, true, true}));
  // Wide enough, the words stay together on one line.
  EXPECT_EQ(Texts(m.ClueLines(Chars, 60))[2], QStringLiteral("D11 - Stolica Polski nad Wisłą"));
}

TEST(CrosswordClueList, TheWrapWidthIsRoundedDownInWholeNumbers) {
  EXPECT_EQ(WrapWidth(1000, kSolvingWrap), 693);
  EXPECT_EQ(WrapWidth(1000, kReviewWrap), 770);
  EXPECT_EQ(WrapWidth(333, kSolvingWrap), 230);
  EXPECT_EQ(WrapWidth(333, kReviewWrap), 256);
  EXPECT_EQ(WrapWidth(0, kSolvingWrap), 0);
}
