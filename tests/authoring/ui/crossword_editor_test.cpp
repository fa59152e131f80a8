// The crossword editor driven as a teacher drives it: clicks on the grid and
// the key-word slots, typing into the answer cells and the clue, its buttons
// and choices; the store read back through the crossword model.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/ui/to_main.h"
#include "authoring/ui/editor_grid.h"
#include "authoring/ui/to_lista.h"
#include "authoring/ui/to_newquestcross.h"
#include "authoring/ui/to_newtest.h"
#include "authoring/ui/wire_authoring.h"
#include "base/variabs.h"
#include "crossword/editing.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"

using namespace orbik;
using namespace orbik::crossword;
using namespace orbik::test;

namespace {

const QColor kKeyColour(192, 220, 192);
const QColor kLinkColour(166, 202, 240);

Cell At(const char* position) { return ParsePosition(QString::fromUtf8(position)); }

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
void Click(To_NewQuestCross& e, const char* name) { Click(Find<QWidget>(e, QString::fromLatin1(name))); }
bool Enabled(To_NewQuestCross& e, const char* name) {
  return Find<QWidget>(e, QString::fromLatin1(name))->isEnabled();
}
void ClickCell(To_NewQuestCross& e, const char* at) {
  QTest::mouseClick(e.grid(), Qt::LeftButton, {}, e.grid()->CellRect(At(at)).center());
}
void HoverCell(To_NewQuestCross& e, const char* at) {
  const QPoint p = e.grid()->CellRect(At(at)).center();
  QMouseEvent move(QEvent::MouseMove, p, e.grid()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(e.grid(), &move);
}
Qt::CursorShape PointerOver(To_NewQuestCross& e, const char* at) {
  HoverCell(e, at);
  return e.grid()->cursor().shape();
}
// The fill of a cell as painted, read off its corner away from the letter.
QColor FillOf(To_NewQuestCross& e, const char* at) {
  const QImage image = e.grid()->grab().toImage();
  return image.pixelColor(e.grid()->CellRect(At(at)).topLeft() + QPoint(3, 3));
}
// The answer row: "#" a closed cell, "." an empty open one, a letter typed
// (upper case) or locked (lower case).
QString Row(To_NewQuestCross& e) {
  QString out;
  for (int k = 1; k <= kAnswerCells; ++k) {
    const QLineEdit* c = Find<QLineEdit>(e, QStringLiteral("cell%1").arg(k));
    if (!c->isEnabled())
      out += u'#';
    else if (c->text().isEmpty())
      out += u'.';
    else
      out += c->isReadOnly() ? c->text().toLower() : c->text();
  }
  return out;
}
QString Position(To_NewQuestCross& e) {
  return Find<QComboBox>(e, "column")->currentText() + Find<QComboBox>(e, "row")->currentText();
}
QString Counter(To_NewQuestCross& e) { return Find<QLabel>(e, "counter")->text(); }
QString Clue(To_NewQuestCross& e) { return Find<QPlainTextEdit>(e, "clue")->toPlainText(); }
int FocusedCell(To_NewQuestCross& e) {
  const QWidget* f = e.focusWidget();
  for (int k = 1; k <= kAnswerCells; ++k)
    if (f == Find<QLineEdit>(e, QStringLiteral("cell%1").arg(k))) return k;
  return 0;
}
void TypeClue(To_NewQuestCross& e, const QString& text) {
  auto* clue = Find<QPlainTextEdit>(e, "clue");
  clue->setFocus();
  clue->selectAll();
  Press(&e, Qt::Key_Delete);
  TypeHere(&e, text);
}
// A new word: its start clicked, its answer typed from the first cell, its clue typed, "Wstaw".
void Place(To_NewQuestCross& e, const char* at, const QString& answer, const QString& clue) {
  ClickCell(e, at);
  ASSERT_EQ(FocusedCell(e), 1) << at;
  TypeHere(&e, answer);
  TypeClue(e, clue);
  ASSERT_TRUE(Enabled(e, "insert")) << at;
  Click(e, "insert");
}

class CrosswordEditor : public AuthoringFixture {
 protected:
  CrosswordTest Make(const QString& name, int kind = kind::kCrossword) {
    return {AddTest(name, kind, QStringLiteral("Szkolne")), name, kind};
  }
  void Add(const CrosswordTest& t, const char* clue, const char* at, int direction, const char* answer) {
    ASSERT_NE(InsertWord(tdm, dialogs, t, {QString::fromUtf8(clue), At(at), direction, QString::fromUtf8(answer)}, 0),
              0)
        << clue;
  }
  // "Zwierzę" KOT across from B2, "Rok" ROK down from C1 through its O.
  CrosswordTest TwoWords(const QString& name = QStringLiteral("K")) {
    const CrosswordTest t = Make(name);
    Add(t, "Zwierzę", "B2", kAcross, "KOT");
    Add(t, "Rok", "C1", kDown, "ROK");
    return t;
  }
  // "Nr:Pozycja" of the test's key rows.
  QStringList Keys(const CrosswordTest& t) {
    QStringList out;
    for (const KeywordCell& k : tdm.questions().ListKeywordCells(t.id)) out << QString::number(k.Nr) + u':' + k.Pozycja;
    return out;
  }

};

}  // namespace

TEST_F(CrosswordEditor, OpensOnTheFirstWordAndMovesThroughTheWords) {
  const CrosswordTest t = TwoWords();
  Add(t, "Rzeka", "F4", kDown, "ODRA");
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  ShowActive(&e);
  EXPECT_EQ(e.windowTitle(), QStringLiteral("TEST: K"));
  EXPECT_EQ(Counter(e), QStringLiteral("1/3"));
  EXPECT_EQ(Clue(e), QStringLiteral("Zwierzę"));
  EXPECT_TRUE(Find<QRadioButton>(e, "across")->isChecked());
  EXPECT_EQ(Position(e), QStringLiteral("B2"));
  // Its own letters editable, the crossing word's O locked.
  EXPECT_EQ(Row(e), QStringLiteral("KoT") + QString(16, u'.') + u'#');
  // The shown word's run highlighted; the other letters white, empty cells the button face.
  const QColor highlight = e.palette().color(QPalette::ToolTipBase);
  EXPECT_EQ(FillOf(e, "B2"), highlight);
  EXPECT_EQ(FillOf(e, "D2"), highlight);
  EXPECT_EQ(FillOf(e, "E2"), e.palette().color(QPalette::Button));
  EXPECT_EQ(FillOf(e, "C3"), QColor(Qt::white));
  EXPECT_EQ(Find<QPlainTextEdit>(e, "clue")->palette().color(QPalette::Base), QColor(255, 255, 225));
  EXPECT_FALSE(Enabled(e, "insert")) << "a stored word is shown";
  EXPECT_TRUE(Enabled(e, "save"));
  EXPECT_TRUE(Enabled(e, "delete"));
  for (const char* b : {"first", "previous", "spinDown"}) EXPECT_FALSE(Enabled(e, b)) << b;
  for (const char* b : {"next", "last", "spinUp", "list"}) EXPECT_TRUE(Enabled(e, b)) << b;
  // A changed clue or answer cell allows "Wstaw" again.
  TypeClue(e, QStringLiteral("Kot"));
  EXPECT_TRUE(Enabled(e, "insert"));

  Click(e, "next");
  EXPECT_EQ(Counter(e), QStringLiteral("2/3"));
  EXPECT_EQ(Clue(e), QStringLiteral("Rok"));
  EXPECT_TRUE(Find<QRadioButton>(e, "down")->isChecked());
  EXPECT_EQ(Position(e), QStringLiteral("C1"));
  EXPECT_EQ(Row(e), QStringLiteral("RoK") + QString(12, u'.') + QString(5, u'#'));
  EXPECT_FALSE(Enabled(e, "insert"));
  Click(e, "last");
  EXPECT_EQ(Counter(e), QStringLiteral("3/3"));
  EXPECT_EQ(Position(e), QStringLiteral("F4"));
  for (const char* b : {"next", "last", "spinUp"}) EXPECT_FALSE(Enabled(e, b)) << b;
  Click(e, "spinDown");
  EXPECT_EQ(Counter(e), QStringLiteral("2/3"));
  Click(e, "first");
  EXPECT_EQ(Counter(e), QStringLiteral("1/3"));

  // The whole window on the smallest screen.
  EXPECT_LE(e.frameGeometry().width(), 1024);
  EXPECT_LE(e.frameGeometry().height(), 600);
  EXPECT_LE(e.sizeHint().width(), 1024);
  EXPECT_LE(e.sizeHint().height(), 560);
  e.grab().save(QStringLiteral("/tmp/orbik_crossword_editor.png"));
}

TEST_F(CrosswordEditor, TheAnswerRowOpensAsFarAsTheLayoutAllows) {
  const struct Case {
    const char* name;
    QList<Word> words;  // clue, start, direction, answer
    const char* click;
    int direction;
    const char* row;
  } cases[] = {
      // A down word ending just above the row stops the word before its column.
      {"above", {{0, "Pion", At("G1"), kDown, "DOMY"}}, "B5", kAcross, ".....###############"},
      // An across word further along the row: one empty cell stays between.
      {"along", {{0, "Dalej", At("J3"), kAcross, "KOT"}}, "C3", kAcross, "......##############"},
      // A crossing down word's letter is locked in place.
      {"crossing", {{0, "Pion", At("D1"), kDown, "ABC"}}, "B2", kAcross, "..b................#"},
      // Down: an across word whose first letter lies right of the column.
      {"down", {{0, "Poziom", At("D6"), kAcross, "LAS"}}, "C2", kDown, "....###########"
                                                                         "#####"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CrosswordTest t = Make(QString::fromLatin1(c.name));
    for (const Word& w : c.words)
      ASSERT_NE(InsertWord(tdm, dialogs, t, {w.clue, w.start, w.direction, w.answer}, 0), 0);
    To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
    Click(e, c.direction == kAcross ? "across" : "down");
    ClickCell(e, c.click);
    EXPECT_EQ(Position(e), QString::fromLatin1(c.click));
    EXPECT_EQ(Row(e), QString::fromLatin1(c.row));
    EXPECT_EQ(Counter(e), QStringLiteral("1/1")) << "a new start leaves the shown word where it is";
    EXPECT_TRUE(Clue(e).isEmpty());
  }
}

TEST_F(CrosswordEditor, AnswerCellsTakeOneCharacterAndMoveTheFocus) {
  const CrosswordTest t = Make(QStringLiteral("K"));
  Add(t, "Pion", "E1", kDown, "XYZ");
  Add(t, "Krótki", "A7", kDown, "KOT");
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  ShowActive(&e);
  Click(e, "across");
  ClickCell(e, "A2");
  ASSERT_EQ(Row(e).left(6), QStringLiteral("....y."));
  ASSERT_EQ(FocusedCell(e), 1);
  // Space and other signs are refused where the focus is; a Polish letter is taken upper case.
  TypeHere(&e, QStringLiteral("a b!ć"));
  EXPECT_EQ(Row(e).left(6), QStringLiteral("ABĆ.y."));
  EXPECT_EQ(FocusedCell(e), 4);
  // Three letters, the fourth cell empty and a crossing letter in the fifth: a three-letter answer.
  EXPECT_EQ(e.Draft().answer, QStringLiteral("ABĆ"));
  for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Delete}) Press(&e, key);
  EXPECT_EQ(FocusedCell(e), 4) << "arrows and Delete do nothing";
  EXPECT_EQ(Row(e).left(6), QStringLiteral("ABĆ.y."));
  // Backspace empties the cell and goes back.
  Press(&e, Qt::Key_Backspace);
  EXPECT_EQ(FocusedCell(e), 3);
  Press(&e, Qt::Key_Backspace);
  EXPECT_EQ(FocusedCell(e), 2);
  EXPECT_EQ(Row(e).left(6), QStringLiteral("AB..y."));
  // Enter moves on; a locked cell keeps its letter and passes the typing on.
  Press(&e, Qt::Key_Return);
  TypeHere(&e, QStringLiteral("c7q"));
  EXPECT_EQ(Row(e).left(7), QStringLiteral("ABC7y.."));
  EXPECT_EQ(FocusedCell(e), 6);
  TypeHere(&e, QStringLiteral("1"));
  EXPECT_EQ(e.Draft().answer, QStringLiteral("ABC7Y1"));

  // In the last open cell typing stays there and Tab leaves the row.
  Click(e, "down");
  ClickCell(e, "A1");
  ASSERT_EQ(Row(e), QStringLiteral(".....##########"
                                   "#####"));
  Find<QLineEdit>(e, "cell5")->setFocus();
  TypeHere(&e, QStringLiteral("ab"));
  EXPECT_EQ(FocusedCell(e), 5);
  EXPECT_EQ(Row(e).left(5), QStringLiteral("....B"));
  Press(&e, Qt::Key_Tab);
  EXPECT_EQ(FocusedCell(e), 0);
}

TEST_F(CrosswordEditor, ThePointerAndAClickShowWhereAWordCanGo) {
  const CrosswordTest t = TwoWords();
  Add(t, "Pełna", "S1", kDown, "ABCDEFGHIJKLMNO");
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  ShowActive(&e);
  const struct {
    const char* at;
    int direction;
    Qt::CursorShape shape;
  } pointers[] = {
      {"A5", kAcross, Qt::PointingHandCursor},  // a legal start
      {"B2", kAcross, Qt::PointingHandCursor},  // a stored word's start
      {"C2", kAcross, Qt::ForbiddenCursor},     // inside a word
      {"E2", kAcross, Qt::ForbiddenCursor},     // right after an across word's last letter
      {"C1", kDown, Qt::PointingHandCursor},    // a stored down word's start
      {"C4", kDown, Qt::ForbiddenCursor},       // right below a down word's last letter
      {"B2", kDown, Qt::PointingHandCursor},    // a legal down start on a letter
  };
  for (const auto& p : pointers) {
    Click(e, p.direction == kAcross ? "across" : "down");
    EXPECT_EQ(PointerOver(e, p.at), p.shape) << p.at << " " << p.direction;
  }

  // A click where nothing can go changes nothing.
  Click(e, "across");
  ClickCell(e, "B2");
  EXPECT_EQ(Clue(e), QStringLiteral("Zwierzę"));
  ClickCell(e, "C2");
  EXPECT_EQ(Clue(e), QStringLiteral("Zwierzę"));
  EXPECT_EQ(Position(e), QStringLiteral("B2"));
  // The start of a stored word in the chosen direction shows it.
  Click(e, "down");
  ClickCell(e, "C1");
  EXPECT_EQ(Counter(e), QStringLiteral("2/3"));
  EXPECT_EQ(Clue(e), QStringLiteral("Rok"));
  EXPECT_FALSE(Enabled(e, "insert"));
  // A column filled from top to bottom is left out of the choices, yet a
  // start clicked in it is chosen.
  Click(e, "across");
  QComboBox* columns = Find<QComboBox>(e, "column");
  ClickCell(e, "A5");
  EXPECT_EQ(columns->findText(QStringLiteral("S")), -1);
  ClickCell(e, "S3");
  EXPECT_EQ(Position(e), QStringLiteral("S3"));
  EXPECT_EQ(Row(e), QStringLiteral("c###################"));

  // Choosing another column asks for the row last clicked, clears the clue
  // and prepares the answer row.
  ClickCell(e, "A4");
  TypeClue(e, QStringLiteral("Coś"));
  ClickChoice(columns, columns->findText(QStringLiteral("H")));
  EXPECT_EQ(Position(e), QStringLiteral("H4"));
  EXPECT_TRUE(Clue(e).isEmpty());
  EXPECT_EQ(Row(e), QString(12, u'.') + u'd' + QString(7, u'#'));
  ClickChoice(columns, columns->findText(QStringLiteral("C")));
  EXPECT_EQ(Position(e), QStringLiteral("C")) << "C4 lies right below the end of the down word in C: no row";
  EXPECT_EQ(Row(e), QString(20, u'#'));
  EXPECT_FALSE(Enabled(e, "insert"));
}

TEST_F(CrosswordEditor, InsertSaveAndDeleteCheckFirstAndShowTheStoredWord) {
  const CrosswordTest t = Make(QStringLiteral("K"));
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  ShowActive(&e);
  EXPECT_EQ(Counter(e), QStringLiteral("0/0"));
  for (const char* b : {"insert", "save", "delete", "list", "first", "next"}) EXPECT_FALSE(Enabled(e, b)) << b;
  EXPECT_EQ(Position(e), QStringLiteral("A1")) << "the first column and row offered";

  Place(e, "B2", QStringLiteral("kot"), QStringLiteral("Zwierzę"));
  EXPECT_EQ(Counter(e), QStringLiteral("1/1"));
  EXPECT_FALSE(Enabled(e, "insert"));
  EXPECT_EQ(LoadCrossword(tdm, t).GridLines()[1], QStringLiteral(".KOT................"));

  // A clue the test has is refused; so is a taken start.
  Click(e, "down");
  ClickCell(e, "C1");
  TypeHere(&e, QStringLiteral("rok"));
  EXPECT_EQ(Row(e).left(3), QStringLiteral("RoK"));
  TypeClue(e, QStringLiteral("Zwierzę  "));
  Click(e, "insert");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Pytanie o podanej treści |jest już zawarte w teście|"));
  EXPECT_EQ(LoadCrossword(tdm, t).words().size(), 1);
  TypeClue(e, QStringLiteral("Rok"));
  Click(e, "insert");
  EXPECT_EQ(Counter(e), QStringLiteral("2/2"));
  Click(e, "first");
  TypeClue(e, QStringLiteral("Mruczek"));
  Click(e, "insert");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Pozycja jest już zajęta.|"));
  EXPECT_EQ(LoadCrossword(tdm, t).words().size(), 2);

  // "Zapisz" takes its own clue back, refuses another word's.
  Click(e, "last");
  Find<QLineEdit>(e, "cell3")->setFocus();
  TypeHere(&e, QStringLiteral("d"));
  dialogs.messages.clear();
  Click(e, "save");
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Last().toStdString();
  EXPECT_EQ(Counter(e), QStringLiteral("2/2"));
  EXPECT_EQ(LoadCrossword(tdm, t).words()[1].answer, QStringLiteral("ROD"));
  TypeClue(e, QStringLiteral("Zwierzę"));
  Click(e, "save");
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Pytanie o podanej treści |jest już zawarte w teście|"));
  EXPECT_EQ(LoadCrossword(tdm, t).words()[1].clue, QStringLiteral("Rok"));

  // "Usuń" asks under the test's name; the last word gone, the one before is shown.
  TypeClue(e, QStringLiteral("Rok"));
  dialogs.answer = false;
  Click(e, "delete");
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("K"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć pytanie: |Rok ?|"));
  EXPECT_EQ(LoadCrossword(tdm, t).words().size(), 2);
  dialogs.answer = true;
  Click(e, "delete");
  EXPECT_EQ(LoadCrossword(tdm, t).words().size(), 1);
  EXPECT_EQ(Counter(e), QStringLiteral("1/1"));
  EXPECT_EQ(Clue(e), QStringLiteral("Zwierzę"));
  EXPECT_EQ(FillOf(e, "C1"), e.palette().color(QPalette::Button));
  Click(e, "delete");
  EXPECT_EQ(Counter(e), QStringLiteral("0/0"));
  EXPECT_TRUE(Clue(e).isEmpty());
}

TEST_F(CrosswordEditor, KeyWordSlotsLinkToFreeLetterCells) {
  const CrosswordTest t = TwoWords();
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  ShowActive(&e);
  Click(e, "keyLink3");
  EXPECT_EQ(e.Linking(), 3);
  EXPECT_FALSE(Enabled(e, "keyLink1"));
  EXPECT_TRUE(Enabled(e, "keyLink3"));
  HoverCell(e, "D2");
  EXPECT_EQ(FillOf(e, "D2"), kLinkColour);
  HoverCell(e, "H8");  // no letter: the highlight stays
  EXPECT_EQ(FillOf(e, "D2"), kLinkColour);
  ClickCell(e, "H8");
  EXPECT_EQ(e.Linking(), 3) << "an empty cell links nothing";
  HoverCell(e, "C2");
  EXPECT_NE(FillOf(e, "D2"), kLinkColour);
  ClickCell(e, "C2");
  EXPECT_EQ(e.Linking(), 0);
  EXPECT_EQ(Keys(t), QStringList{"3:C2"});
  EXPECT_EQ(Find<QLabel>(e, "keyPosition3")->text(), QStringLiteral("C2"));
  EXPECT_EQ(Find<QToolButton>(e, "keyLetter3")->text(), QStringLiteral("O"));
  EXPECT_EQ(FillOf(e, "C2"), kKeyColour);
  EXPECT_TRUE(Enabled(e, "keyLink1"));

  // A linked cell takes no other slot; the slot's button again cancels.
  Click(e, "keyLink1");
  HoverCell(e, "C2");
  ClickCell(e, "C2");
  EXPECT_EQ(e.Linking(), 1);
  Click(e, "keyLink1");
  EXPECT_EQ(e.Linking(), 0);
  EXPECT_EQ(Keys(t), QStringList{"3:C2"});
  // Slot 1 to K, slot 2 to T; then the letter cell of slot 3, clicked while
  // linking it, unlinks it.
  Click(e, "keyLink1");
  ClickCell(e, "B2");
  Click(e, "keyLink2");
  ClickCell(e, "D2");
  Click(e, "keyLink3");
  Click(e, "keyLetter3");
  EXPECT_EQ(Keys(t), (QStringList{"1:B2", "2:D2"}));
  EXPECT_TRUE(Find<QLabel>(e, "keyPosition3")->text().isEmpty());
  EXPECT_EQ(FillOf(e, "C2"), e.palette().color(QPalette::ToolTipBase)) << "back in the shown word's run";

  // Deleting a word unlinks every key letter in its cells.
  Click(e, "first");
  Click(e, "delete");
  EXPECT_TRUE(Keys(t).isEmpty());
  EXPECT_TRUE(Find<QLabel>(e, "keyPosition1")->text().isEmpty());
  EXPECT_TRUE(Find<QToolButton>(e, "keyLetter2")->text().isEmpty());
}

TEST_F(CrosswordEditor, MiniCrosswordRunsAcrossOneWordARowWithItsKeyColumn) {
  const CrosswordTest t = Make(QStringLiteral("M"), kind::kMiniCrossword);
  Add(t, "Pora roku", "A1", kAcross, "LATO");
  Add(t, "Zwierzę", "B2", kAcross, "KOT");
  To_NewQuestCross e(tdm, dialogs, kind::kMiniCrossword, t.name);
  ShowActive(&e);
  EXPECT_FALSE(Find<QRadioButton>(e, "down")->isVisibleTo(&e));
  EXPECT_EQ(e.findChild<QWidget*>(QStringLiteral("keyword")), nullptr);
  QComboBox* key = Find<QComboBox>(e, "keyColumn");
  EXPECT_EQ(key->currentIndex(), -1) << "no key column yet";
  // A row with a word offers no start.
  ClickCell(e, "A5");
  QComboBox* rows = Find<QComboBox>(e, "row");
  EXPECT_EQ(rows->findText(QStringLiteral("1")), -1);
  EXPECT_EQ(rows->findText(QStringLiteral("2")), -1);
  EXPECT_NE(rows->findText(QStringLiteral("3")), -1);
  ClickCell(e, "A2");
  EXPECT_EQ(Position(e), QStringLiteral("A5")) << "the row is taken";

  ClickChoice(key, key->findText(QStringLiteral("C")));
  EXPECT_EQ(Keys(t), (QStringList{"1:C1", "2:C2"}));
  EXPECT_EQ(FillOf(e, "C1"), kKeyColour);
  // A word crossing the key column gets its row's key letter.
  Place(e, "A3", QStringLiteral("rak"), QStringLiteral("Skorupiak"));
  EXPECT_EQ(Keys(t), (QStringList{"1:C1", "2:C2", "3:C3"}));
  EXPECT_EQ(tdm.questions().GetQuestionData(LoadCrossword(tdm, t).words()[2].id).Nr, 3);
  // Another key column replaces the rows; its empty cells have no key letter.
  ClickChoice(key, key->findText(QStringLiteral("D")));
  EXPECT_EQ(Keys(t), (QStringList{"1:D1", "2:D2"}));
  EXPECT_EQ(FillOf(e, "C1"), QColor(Qt::white));
  ClickChoice(key, key->findText(QStringLiteral("E")));
  EXPECT_TRUE(Keys(t).isEmpty());
  ClickChoice(key, key->findText(QStringLiteral("B")));
  EXPECT_EQ(Keys(t), (QStringList{"1:B1", "2:B2", "3:B3"}));
  To_NewQuestCross again(tdm, dialogs, kind::kMiniCrossword, t.name);
  EXPECT_EQ(Find<QComboBox>(again, "keyColumn")->currentText(), QStringLiteral("B"));
}

TEST_F(CrosswordEditor, TheQuestionListShowsTheCluesAndAChosenWord) {
  const CrosswordTest t = Make(QStringLiteral("K"));
  Add(t, "Zwierzę", "B2", kAcross, "KOT");
  Add(t, "Pion dziesiąty", "C10", kDown, "ABC");
  Add(t, "Rok", "C1", kDown, "ROK");
  Add(t, "Ptak", "Ł5", kAcross, "SOWA");
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  ShowActive(&e);
  QStringList shown;
  WhenModal<To_lista>([&](To_lista* list) {
    QListWidget* lines = Find<QListWidget>(list, "list");
    for (int i = 0; i < lines->count(); ++i) shown << lines->item(i)->text();
    EXPECT_FALSE(Find<QPushButton>(list, "up")->isVisibleTo(list));
    EXPECT_EQ(lines->currentItem()->text(), QStringLiteral("B2 - Zwierzę")) << "the shown word";
    QListWidgetItem* item = lines->item(static_cast<int>(shown.indexOf(QStringLiteral("C10 - Pion dziesiąty"))));
    const QPoint at = lines->visualItemRect(item).center();
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, at);
    Click(Find<QPushButton>(list, "close"));
  });
  Click(e, "list");
  EXPECT_EQ(shown, (QStringList{"   POZIOMO", "B2 - Zwierzę", "Ł5 - Ptak", "   PIONOWO", "C1 - Rok",
                                "C10 - Pion dziesiąty"}));
  EXPECT_EQ(Clue(e), QStringLiteral("Pion dziesiąty"));
  EXPECT_EQ(Position(e), QStringLiteral("C10"));
}

TEST_F(CrosswordEditor, ClosingAsksFirstWhenTheShownWordChanged) {
  const CrosswordTest t = TwoWords();
  {
    To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
    ShowActive(&e);
    Press(&e, Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
  }
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  ShowActive(&e);
  TypeClue(e, QStringLiteral("Inny"));
  dialogs.answer = false;
  Press(&e, Qt::Key_Escape);
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("TEST: K"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Pytanie nie zostało zapisane.|Czy zamknąć okno bez zapisu?|"));
  e.close();  // the close box
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(dialogs.messages.size(), 2u);
  // A typed answer counts as well.
  ClickCell(e, "B2");
  Find<QLineEdit>(e, "cell1")->setFocus();
  TypeHere(&e, QStringLiteral("m"));
  Click(e, "close");
  EXPECT_TRUE(e.isVisible());
  dialogs.answer = true;
  Click(e, "close");
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(LoadCrossword(tdm, t).words()[0].answer, QStringLiteral("KOT"));
}

TEST_F(CrosswordEditor, GeneralDataRenameTheTest) {
  const CrosswordTest t = TwoWords(QStringLiteral("Stary"));
  To_NewQuestCross e(tdm, dialogs, kind::kCrossword, t.name);
  WhenModal<To_TestDane>([](To_TestDane* d) {
    Find<QLineEdit>(d, "name")->setText(QStringLiteral("Nowy"));
    Find<QLineEdit>(d, "level")->setText(QStringLiteral("Klasa 3"));
    Click(Find<QPushButton>(d, "ok"));
  });
  Click(e, "general");
  EXPECT_EQ(e.windowTitle(), QStringLiteral("NOWY TEST - PYTANIA - Nowy"));
  EXPECT_EQ(tdm.tests().GetTestId(QStringLiteral("Nowy")), t.id);
  // The editor goes on with the renamed test.
  Click(e, "delete");
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("Nowy"));
  EXPECT_EQ(LoadCrossword(tdm, FindCrosswordTest(tdm, QStringLiteral("Nowy"))).words().size(), 1);
}

namespace {

// "Nowy test" through the main window's menu, for a crossword kind: the
// definition filled in, then `edit` in the crossword editor it opens.
class CrosswordFlow : public CrosswordEditor {
 protected:
  void SetUp() override {
    CrosswordEditor::SetUp();
    WireAuthoringCommands(frame);
  }
  void NewTest(const QString& name, int kind, std::function<void(To_NewQuestCross*)> edit) {
    WhenModal<To_NewTest>([=](To_NewTest* w) {
      Type(Find<QLineEdit>(w, "name"), name);
      Leave(Find<QLineEdit>(w, "name"));
      Find<QComboBox>(w, "section")->setCurrentIndex(0);
      Type(Find<QLineEdit>(w, "level"), QStringLiteral("klasa 2"));
      Leave(Find<QLineEdit>(w, "level"));
      Find<QComboBox>(w, "author")->setCurrentIndex(0);
      QTest::mouseClick(Find<QRadioButton>(w, QStringLiteral("kind%1").arg(kind)), Qt::LeftButton);
      Find<QComboBox>(w, "criterion")->setCurrentIndex(0);
      QTest::mouseClick(Find<QRadioButton>(w, "security0"), Qt::LeftButton);
      ASSERT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
      WhenModal<To_NewQuestCross>(edit);
      QTest::mouseClick(Find<QPushButton>(w, "ok"), Qt::LeftButton);
    });
    MenuEntry(frame, QStringLiteral("M2_1"))->trigger();
  }
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};


}  // namespace

TEST_F(CrosswordFlow, ACrosswordAndAMiniCrosswordBuiltByClicksAndTyping) {
  NewTest(QStringLiteral("Domy"), kind::kCrossword, [](To_NewQuestCross* e) {
    EXPECT_EQ(e->windowTitle(), QStringLiteral("TEST: Domy"));
    Place(*e, "B2", QStringLiteral("domek"), QStringLiteral("Mały dom"));
    Click(*e, "down");
    // Crossing letters are in place already: typing runs over them.
    Place(*e, "C1", QStringLiteral("kot"), QStringLiteral("Mruczy"));
    Place(*e, "E2", QStringLiteral("ekran"), QStringLiteral("Na nim obraz"));
    Click(*e, "across");
    ClickCell(*e, "B5");
    EXPECT_EQ(Row(*e).left(5), QStringLiteral("...a."));
    Place(*e, "B5", QStringLiteral("lama"), QStringLiteral("Zwierzę z Andów"));
    // The key word KREM: K of KOT, R and E of EKRAN, M of DOMEK.
    for (const auto& [slot, at] : {std::pair{"keyLink1", "C1"}, {"keyLink2", "E4"}, {"keyLink3", "E2"},
                                   {"keyLink4", "D2"}}) {
      Click(*e, slot);
      ClickCell(*e, at);
    }
    EXPECT_EQ(Find<QLabel>(e, "counter")->text(), QStringLiteral("2/4")) << "the last stored word, second by position";
    e->grab().save(QStringLiteral("/tmp/orbik_crossword_editor_built.png"));
    Click(*e, "close");
  });
  const Model cross = LoadCrossword(tdm, FindCrosswordTest(tdm, QStringLiteral("Domy")));
  EXPECT_EQ(cross.GridLines().mid(0, 7), (QStringList{"..K.................",  //
                                                       ".DOMEK..............",  //
                                                       "..T.K...............",  //
                                                       "....R...............",  //
                                                       ".LAMA...............",  //
                                                       "....N...............",  //
                                                       "...................."}));
  EXPECT_EQ(cross.KeywordSolution(), QStringLiteral("KREM") + QString(11, u' '));
  ASSERT_EQ(cross.words().size(), 4);
  EXPECT_EQ(cross.words()[0].clue, QStringLiteral("Mały dom"));

  NewTest(QStringLiteral("Mini"), kind::kMiniCrossword, [](To_NewQuestCross* e) {
    QComboBox* key = Find<QComboBox>(e, "keyColumn");
    ClickChoice(key, key->findText(QStringLiteral("C")));
    Place(*e, "A1", QStringLiteral("lato"), QStringLiteral("Pora roku"));
    Place(*e, "B2", QStringLiteral("kot"), QStringLiteral("Mruczy"));
    Place(*e, "C3", QStringLiteral("rak"), QStringLiteral("Skorupiak"));
    Place(*e, "D4", QStringLiteral("las"), QStringLiteral("Drzewa"));
    e->grab().save(QStringLiteral("/tmp/orbik_crossword_editor_mini.png"));
    Click(*e, "close");
  });
  const CrosswordTest mini = FindCrosswordTest(tdm, QStringLiteral("Mini"));
  const Model m = LoadCrossword(tdm, mini);
  EXPECT_EQ(m.GridLines().mid(0, 5), (QStringList{"LATO................",  //
                                                   ".KOT................",  //
                                                   "..RAK...............",  //
                                                   "...LAS..............",  //
                                                   "...................."}));
  EXPECT_EQ(Keys(mini), (QStringList{"1:C1", "2:C2", "3:C3"})) << "row 4 leaves the key column empty";
  QList<int> numbers;
  for (const QuestionRow& q : tdm.questions().OpenQuestionList(mini.id)) numbers << q.Nr;
  EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4}));
}
