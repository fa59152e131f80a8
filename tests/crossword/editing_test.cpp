// The editor's store actions: "Wstaw", "Zapisz" and "Usuń" for a word and the
// key word's links, each with its checks and messages, each whole or not at
// all.
#include "crossword/editing.h"

#include <gtest/gtest.h>

#include "support/core/store_fixture.h"
#include "words.h"

using namespace orbik;
using namespace orbik::crossword;
using namespace orbik::test;

namespace {

class CrosswordEditing : public StoreFixture {
 protected:
  CrosswordTest Make(const QString& name, int kind) { return {AddTest(name, kind), name, kind}; }
  static WordDraft Draft(const char* clue, const char* at, int direction, const char* answer) {
    return {QString::fromUtf8(clue), ParsePosition(QString::fromUtf8(at)), direction, QString::fromUtf8(answer)};
  }
  qint64 Insert(const CrosswordTest& t, const char* clue, const char* at, int direction, const char* answer,
                int keyColumn = 0) {
    const qint64 id = InsertWord(tdm, dialogs, t, Draft(clue, at, direction, answer), keyColumn);
    EXPECT_NE(id, 0) << clue << ": " << dialogs.Last().toStdString();
    return id;
  }
  // "Nr:Pozycja" of the key rows.
  QStringList Keys(const CrosswordTest& t) {
    QStringList out;
    for (const KeywordCell& k : tdm.questions().ListKeywordCells(t.id)) out << QString::number(k.Nr) + u':' + k.Pozycja;
    return out;
  }
  // What the store holds of the test: questions, answers and key rows.
  QString Rows() {
    return QStringLiteral("%1/%2/%3")
        .arg(Count("SELECT count(*) FROM Pytania"))
        .arg(Count("SELECT count(*) FROM Odpowiedzi"))
        .arg(Count("SELECT count(*) FROM Rozw"));
  }
};

}  // namespace

TEST_F(CrosswordEditing, InsertStoresTheQuestionAndItsAnswerAsTheTablesKeepThem) {
  const CrosswordTest t = Make(QStringLiteral("K"), kind::kCrossword);
  const qint64 id = Insert(t, "Król puszczy  \r\n", "Ł5", kDown, "łoś");
  const QuestionRow q = tdm.questions().GetQuestionData(id);
  EXPECT_EQ(q.Tresc, QStringLiteral("Król puszczy"));
  EXPECT_EQ(q.Waga, 1305);
  EXPECT_EQ(q.Poziom, kDown);
  EXPECT_EQ(q.Nr, 1);
  const QList<AnswerRow> answers = tdm.questions().GetAnswers(id);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0].Tresc, QStringLiteral("ŁOŚ"));
  EXPECT_TRUE(answers[0].Poprawna);
  EXPECT_EQ(answers[0].Nr, 0);
  // A mini crossword's word is numbered by its row.
  const CrosswordTest mini = Make(QStringLiteral("M"), kind::kMiniCrossword);
  EXPECT_EQ(tdm.questions().GetQuestionData(Insert(mini, "Zwierzę", "C7", kAcross, "KOT")).Nr, 7);
  EXPECT_TRUE(dialogs.messages.empty());
  const Model m = LoadCrossword(tdm, t);
  ASSERT_EQ(m.words().size(), 1);
  EXPECT_EQ(m.LetterAt(At("Ł7")), u'Ś');
}

TEST_F(CrosswordEditing, EveryRefusalTellsWhyAndStoresNothing) {
  const CrosswordTest t = Make(QStringLiteral("K"), kind::kCrossword);
  Insert(t, "Zwierzę", "B2", kAcross, "KOT");
  Insert(t, "Dom", "F4", kDown, "DOM");
  const CrosswordTest mini = Make(QStringLiteral("M"), kind::kMiniCrossword);
  Insert(mini, "Pora roku", "A1", kAcross, "LATO");
  const QString before = Rows();
  struct Case {
    const CrosswordTest& test;
    WordDraft draft;
    const char* message;  // the message's lines joined by "|"
  } cases[] = {
      {t, Draft("Zwierzę ", "A5", kAcross, "PIES"), "Pytanie o podanej treści |jest już zawarte w teście|"},
      {t, Draft("Inne", "B2", kAcross, "KOT"), "|Pozycja jest już zajęta.|"},
      {t, Draft("Inne", "E2", kAcross, "PIES"), "|Wyraz poziomy nie może zaczynać się w polu E2.|"},
      {t, Draft("Inne", "F7", kDown, "PIES"), "|Wyraz pionowy nie może zaczynać się w polu F7.|"},
      {t, Draft("Inne", "A3", kAcross, "ABCDEF"), "|Wyraz zaczynający się w polu A3 może mieć najwyżej 5 liter.|"},
      {t, Draft("Inne", "B7", kAcross, "ABCDE"), "|Wyraz zaczynający się w polu B7 może mieć najwyżej 4 litery.|"},
      {t, Draft("Inne", "E1", kDown, "AB"), "|Wyraz zaczynający się w polu E1 może mieć najwyżej 1 literę.|"},
      {t, Draft("Inne", "A5", kAcross, "ABCDEF"), "|W polu F5 wyraz musi mieć literę O.|"},
      {t, Draft("Inne", "A5", kAcross, "AL A"), "|Odpowiedź może zawierać tylko litery i cyfry.|"},
      {mini, Draft("Inne", "B3", kDown, "KOT"), "|W mini krzyżówce wyrazy biegną tylko poziomo.|"},
      {mini, Draft("Inne", "F1", kAcross, "KOT"), "|W wierszu 1 jest już wyraz.|"},
  };
  for (const Case& c : cases) {
    dialogs.messages.clear();
    EXPECT_EQ(InsertWord(tdm, dialogs, c.test, c.draft, 0), 0) << c.message;
    EXPECT_EQ(dialogs.Last().toStdString(), c.message);
    EXPECT_EQ(dialogs.messages.size(), 1u) << c.message;
    EXPECT_EQ(Rows(), before) << c.message;
  }
  // Nothing typed, nothing stored and nothing told: the buttons are off.
  dialogs.messages.clear();
  EXPECT_EQ(InsertWord(tdm, dialogs, t, Draft(" \r\n", "A5", kAcross, "PIES"), 0), 0);
  EXPECT_EQ(InsertWord(tdm, dialogs, t, Draft("Pies", "A5", kAcross, ""), 0), 0);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CrosswordEditing, AFailedWriteLeavesTheStoreAsItWas) {
  const CrosswordTest mini = Make(QStringLiteral("M"), kind::kMiniCrossword);
  Insert(mini, "Pora roku", "A1", kAcross, "LATO", 3);
  const QString before = Rows();
  FailInserts("Rozw", "1");
  // The key letter of the new word cannot be stored: its question and
  // answer go too.
  EXPECT_EQ(InsertWord(tdm, dialogs, mini, Draft("Zima", "B2", kAcross, "ZIMA"), 3), 0);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Błąd zapisu do tablicy ODPOWIEDZI|") + kWriteFailureSecond + u'|');
  EXPECT_EQ(Rows(), before);
  // Saving puts the word back where it was.
  const qint64 lato = LoadCrossword(tdm, mini).words().first().id;
  EXPECT_EQ(SaveWord(tdm, dialogs, mini, lato, Draft("Pora roku", "A1", kAcross, "LATA"), 3), 0);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(LoadCrossword(tdm, mini).words().first().answer, QStringLiteral("LATO"));
}

TEST_F(CrosswordEditing, SavingReplacesTheShownWordAgainstTheOthers) {
  const CrosswordTest t = Make(QStringLiteral("K"), kind::kCrossword);
  const qint64 kot = Insert(t, "Zwierzę", "B2", kAcross, "KOT");
  Insert(t, "Ptak", "C1", kDown, "SOWA");  // crosses KOT at its O
  ASSERT_TRUE(LinkKeyLetter(tdm, dialogs, t, 1, At("D2")));
  // In place, under its own clue: its start and cells are its own.
  const qint64 kos = SaveWord(tdm, dialogs, t, kot, Draft("Zwierzę", "B2", kAcross, "KOS"), 0);
  ASSERT_NE(kos, 0) << dialogs.Last().toStdString();
  EXPECT_EQ(LoadCrossword(tdm, t).GridLines()[1].left(4), QStringLiteral(".KOS"));
  // Under another word's clue, onto another word's start, or against a
  // crossing letter it is refused.
  dialogs.messages.clear();
  EXPECT_EQ(SaveWord(tdm, dialogs, t, kos, Draft("Ptak", "B2", kAcross, "KOS"), 0), 0);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Pytanie o podanej treści |jest już zawarte w teście|"));
  EXPECT_EQ(SaveWord(tdm, dialogs, t, kos, Draft("Zwierzę", "C1", kDown, "SOWA"), 0), 0);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Pozycja jest już zajęta.|"));
  EXPECT_EQ(SaveWord(tdm, dialogs, t, kos, Draft("Zwierzę", "B2", kAcross, "KIT"), 0), 0);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|W polu C2 wyraz musi mieć literę O.|"));
  // Moved, the crossword's key link stays where it was, now on no letter.
  const qint64 moved = SaveWord(tdm, dialogs, t, kos, Draft("Zwierzę domowe", "E5", kAcross, "PIES"), 0);
  ASSERT_NE(moved, 0);
  const Model m = LoadCrossword(tdm, t);
  EXPECT_EQ(m.words().size(), 2);
  EXPECT_EQ(m.words()[m.IndexOf(moved)].clue, QStringLiteral("Zwierzę domowe"));
  EXPECT_EQ(Keys(t), QStringList{"1:D2"});
  EXPECT_EQ(m.KeywordSolution(), QString(15, u' '));
}

TEST_F(CrosswordEditing, AMiniCrosswordsWordKeepsItsRowsKeyLetter) {
  // Key column C. A key row left over for row 6, where no word is yet.
  const CrosswordTest mini = Make(QStringLiteral("M"), kind::kMiniCrossword);
  const qint64 kotek = Insert(mini, "Mały kot", "A2", kAcross, "KOTEK", 3);
  Insert(mini, "Zwierzę", "A4", kAcross, "PIES", 3);
  Insert(mini, "Dom", "F5", kAcross, "DOM", 3);  // does not reach column C
  EXPECT_EQ(Keys(mini), (QStringList{"2:C2", "4:C4"}));
  ASSERT_TRUE(tdm.questions().InsertKeywordCell(mini.id, 6, QStringLiteral("C6")).ok());
  // Moved to row 6 beyond the key column: the old row's and the new row's
  // key letters both go, so none points at an empty row.
  const qint64 moved = SaveWord(tdm, dialogs, mini, kotek, Draft("Mały kot", "F6", kAcross, "KOTEK"), 3);
  ASSERT_NE(moved, 0) << dialogs.Last().toStdString();
  EXPECT_EQ(Keys(mini), QStringList{"4:C4"});
  // Back across the key column: the row gets its key letter again.
  ASSERT_NE(SaveWord(tdm, dialogs, mini, moved, Draft("Mały kot", "A6", kAcross, "KOTEK"), 3), 0);
  EXPECT_EQ(Keys(mini), (QStringList{"4:C4", "6:C6"}));
  EXPECT_EQ(LoadCrossword(tdm, mini).KeywordSolution().left(6), QStringLiteral("   E T"));
  // A new word in a row with a stale key row replaces it.
  ASSERT_TRUE(tdm.questions().InsertKeywordCell(mini.id, 9, QStringLiteral("Ł9")).ok());
  Insert(mini, "Kwiat", "A9", kAcross, "RÓŻA", 3);
  EXPECT_EQ(Keys(mini), (QStringList{"4:C4", "6:C6", "9:C9"}));
}

TEST_F(CrosswordEditing, DeletingAWordUnlinksTheKeyLettersInItsCells) {
  const CrosswordTest t = Make(QStringLiteral("K"), kind::kCrossword);
  const qint64 kot = Insert(t, "Zwierzę\r\ndomowe", "B2", kAcross, "KOT");
  Insert(t, "Ptak", "C1", kDown, "SOWA");  // shares KOT's O at C2
  Insert(t, "Dom", "F4", kDown, "DOM");
  for (const auto& [slot, at] : {std::pair{1, "B2"}, {2, "C2"}, {3, "C4"}, {4, "F5"}})
    ASSERT_TRUE(LinkKeyLetter(tdm, dialogs, t, slot, At(at)));
  // Rows of imported data under the word: number 0 must not take the others with it.
  ASSERT_TRUE(tdm.questions().InsertKeywordCell(t.id, 0, QStringLiteral("D2")).ok());
  EXPECT_EQ(LoadCrossword(tdm, t).KeywordSolution().left(4), QStringLiteral("KOAO"));
  // Asked first, under the test's name; cancelled, nothing goes.
  dialogs.answer = false;
  EXPECT_FALSE(DeleteWordAsked(tdm, dialogs, t, kot));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("K"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć pytanie: |Zwierzę  domowe ?|"));
  EXPECT_TRUE(dialogs.messages[0].withCancel);
  EXPECT_EQ(LoadCrossword(tdm, t).words().size(), 3);
  dialogs.answer = true;
  ASSERT_TRUE(DeleteWordAsked(tdm, dialogs, t, kot));
  const Model m = LoadCrossword(tdm, t);
  EXPECT_EQ(m.words().size(), 2);
  // The shared cell C2 was KOT's too: its link goes with KOT, though SOWA
  // still holds the letter.
  EXPECT_EQ(Keys(t), (QStringList{"0:D2", "3:C4", "4:F5"}));
  EXPECT_EQ(m.KeywordSolution().left(4), QStringLiteral("  AO"));
  EXPECT_EQ(Count("SELECT count(*) FROM Odpowiedzi"), 2);
}

TEST_F(CrosswordEditing, KeyLettersLinkOnlyToFreeLetterCells) {
  const CrosswordTest t = Make(QStringLiteral("K"), kind::kCrossword);
  Insert(t, "Zwierzę", "B2", kAcross, "KOT");
  ASSERT_TRUE(LinkKeyLetter(tdm, dialogs, t, 1, At("B2")));
  ASSERT_TRUE(LinkKeyLetter(tdm, dialogs, t, 15, At("C2")));
  dialogs.messages.clear();
  EXPECT_FALSE(LinkKeyLetter(tdm, dialogs, t, 2, At("B2")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Pole B2 należy już do hasła.|"));
  EXPECT_FALSE(LinkKeyLetter(tdm, dialogs, t, 2, At("E2")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|W polu E2 nie ma litery.|"));
  EXPECT_FALSE(LinkKeyLetter(tdm, dialogs, t, 16, At("D2")));
  // Linked again, a letter moves to its new cell.
  ASSERT_TRUE(LinkKeyLetter(tdm, dialogs, t, 1, At("D2")));
  EXPECT_EQ(Keys(t), (QStringList{"1:D2", "15:C2"}));
  EXPECT_EQ(LoadCrossword(tdm, t).KeywordSolution(), QStringLiteral("T") + QString(13, u' ') + u'O');
  ASSERT_TRUE(UnlinkKeyLetter(tdm, dialogs, t, 15));
  EXPECT_EQ(Keys(t), QStringList{"1:D2"});
  // A mini crossword has a key column instead.
  const CrosswordTest mini = Make(QStringLiteral("M"), kind::kMiniCrossword);
  Insert(mini, "Zwierzę", "B2", kAcross, "KOT");
  EXPECT_FALSE(LinkKeyLetter(tdm, dialogs, mini, 1, At("B2")));
  EXPECT_FALSE(SetKeyColumn(tdm, dialogs, t, 2));
}

TEST_F(CrosswordEditing, ChoosingAMiniCrosswordsKeyColumnReplacesItsKeyRows) {
  const CrosswordTest mini = Make(QStringLiteral("M"), kind::kMiniCrossword);
  Insert(mini, "Lato", "A1", kAcross, "LATO");
  Insert(mini, "Zima", "B2", kAcross, "ZIMA");
  Insert(mini, "Kot", "F3", kAcross, "KOT");
  ASSERT_TRUE(SetKeyColumn(tdm, dialogs, mini, 2));
  EXPECT_EQ(Keys(mini), (QStringList{"1:B1", "2:B2"}));
  // Rows whose cell in the key column is empty have no key letter.
  ASSERT_TRUE(SetKeyColumn(tdm, dialogs, mini, 4));
  EXPECT_EQ(Keys(mini), (QStringList{"1:D1", "2:D2"}));
  const Model m = LoadCrossword(tdm, mini);
  EXPECT_EQ(m.KeyColumn(), 4);
  EXPECT_EQ(m.KeywordSolution().left(3), QStringLiteral("OM "));
  ASSERT_TRUE(SetKeyColumn(tdm, dialogs, mini, 20));
  EXPECT_TRUE(Keys(mini).isEmpty());
  EXPECT_TRUE(dialogs.messages.empty());
}
