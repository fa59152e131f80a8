// The crossword window driven as a student drives it: clicks on the grid and
// the clue list, typing along the words, the key word mirrored, the colours
// window, the end with its stored row and result window, the review's
// colours, the records, and the menu commands that open it in the frame.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/setting_keys.h"
#include "base/variabs.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_log.h"
#include "choice/ui/typing_pause.h"
#include "crossword/editing.h"
#include "crossword/solving_layout.h"
#include "solving/ui/solving_grid.h"
#include "solving/ui/to_cross.h"
#include "solving/ui/to_crosscolor.h"
#include "solving/ui/to_record.h"
#include "solving/ui/to_wynik.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/fonts.h"

namespace orbik::test {
namespace {

using crossword::Cell;
using crossword::kAcross;
using crossword::kDown;

Cell At(const char* position) { return crossword::ParsePosition(QString::fromUtf8(position)); }

class CrosswordWindow : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    AddSchoolCriterion(QStringLiteral("Szkolna"));
  }
  crossword::CrosswordTest NewCrossword(const QString& name, int kind) {
    return {AddTest(name, kind, QStringLiteral("Szkolna")), name, kind};
  }
  void Word(const crossword::CrosswordTest& t, const char* clue, const char* at, int direction, const char* answer,
            int keyColumn = 0) {
    EXPECT_NE(crossword::InsertWord(tdm, dialogs, t,
                                    {QString::fromUtf8(clue), At(at), direction, QString::fromUtf8(answer)}, keyColumn),
              0)
        << clue << ": " << dialogs.Last().toStdString();
  }
  // WISŁA across and WARTA down from A1, RABA across from A3 through the R
  // of WARTA; key-word letters 1 (C1), 2 (A1, in both words), 4 (A5) and
  // 5 (D3), the third missing.
  crossword::CrosswordTest Rivers() {
    const crossword::CrosswordTest t = NewCrossword(QStringLiteral("Rzeki"), kind::kCrossword);
    Word(t, "Królowa polskich rzek", "A1", kAcross, "WISŁA");
    Word(t, "Płynie przez Poznań", "A1", kDown, "WARTA");
    Word(t, "Dopływ Wisły spod Tatr", "A3", kAcross, "RABA");
    const std::pair<int, const char*> keys[] = {{1, "C1"}, {2, "A1"}, {4, "A5"}, {5, "D3"}};
    for (const auto& [slot, at] : keys) EXPECT_TRUE(crossword::LinkKeyLetter(tdm, dialogs, t, slot, At(at)));
    return t;
  }
  void Select(const QString& test, const QString& nick, int kind) {
    variabs = {};
    variabs.NTest = {{test, true}};
    session.CurrentNick = nick;
    session.CurrentKind = kind;
  }
  static SolvingGrid* GridOf(const To_cross& w) { return Find<SolvingGrid>(w, "grid"); }
  static void ClickCell(const To_cross& w, const char* at) {
    SolvingGrid* grid = GridOf(w);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(At(at)).center());
  }
  static void ClickLine(const To_cross& w, int row) {
    auto* list = Find<QListWidget>(w, "clues");
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  // The typed letters of cells from `from` along `direction`, "." for none.
  static QString Typed(const To_cross& w, const char* from, int direction, int length) {
    QString out;
    for (int k = 0; k < length; ++k) {
      const QChar c = w.grid().typed().At(At(from).Step(direction, k));
      out += c.isNull() ? QChar(u'.') : c;
    }
    return out;
  }
  static QString Key(const To_cross& w, int k) { return Find<QLabel>(w, QStringLiteral("key%1").arg(k))->text(); }
  static QStringList Lines(const To_cross& w) {
    QStringList out;
    auto* list = Find<QListWidget>(w, "clues");
    for (int r = 0; r < list->count(); ++r) out << list->item(r)->text();
    return out;
  }
  // The list lines' text colours as R (255, 0, 0), B (0, 0, 255), G (0,
  // 146, 64), K (black) and their backgrounds marked * when yellow.
  static QString LineColours(const To_cross& w) {
    QString out;
    auto* list = Find<QListWidget>(w, "clues");
    for (int r = 0; r < list->count(); ++r) {
      const QColor c = list->item(r)->foreground().color();
      out += c == QColor(255, 0, 0) ? u'R' : c == QColor(0, 0, 255) ? u'B' : c == QColor(0, 146, 64) ? u'G'
             : c == QColor(0, 0, 0)  ? u'K'
                                     : u'?';
      if (list->item(r)->background().color() == QColor(255, 255, 0)) out += u'*';
    }
    return out;
  }
  // Ends with "Zakończ"; the result window's four values as "user|scored|possible|grade".
  static QString End(To_cross& w, bool review) {
    auto shown = std::make_shared<QString>();
    WhenModal<To_wynik>([shown, review](To_wynik* r) {
      EXPECT_EQ(r->windowTitle(), QStringLiteral("WYNIK TESTU"));
      *shown = Find<QLabel>(r, "user")->text() + u'|' + Find<QLabel>(r, "scored")->text() + u'|' +
               Find<QLabel>(r, "possible")->text() + u'|' + Find<QLabel>(r, "grade")->text();
      QTest::mouseClick(Find<QPushButton>(r, review ? "review" : "end"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(w, "end"), Qt::LeftButton);
    return *shown;
  }
  QStringList StoredRows() {
    QStringList rows;
    Stmt& s = tdm.db().Query("SELECT Nr, Uzytk, Pytanie, Odpowiedz, Data, Cross, TR FROM Wyniki ORDER BY ID");
    while (s.Next()) {
      QStringList r;
      for (int c = 0; c < 7; ++c) r << s.Text(c);
      rows << r.join(u'|');
    }
    s.Reset();
    return rows;
  }

  TO_Variabs variabs;
};

TEST_F(CrosswordWindow, AStudentSolvesACrosswordIsScoredByTheKeyWordAndReviewsTheWords) {
  const crossword::CrosswordTest t = Rivers();
  const qint64 ala = AddUserWithPassword(QStringLiteral("ala"), QString(), QStringLiteral("2b"), QStringLiteral("Nowak"),
                                         QStringLiteral("Alicja"));
  Select(t.name, QStringLiteral("ala"), kind::kCrossword);
  To_cross w(tdm, session, variabs);
  w.resize(1000, 700);
  ASSERT_TRUE(ShowActive(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("KRZYŻÓWKA"));
  EXPECT_EQ(Find<QLabel>(w, "user")->text(), QStringLiteral("ala (Alicja Nowak)"));
  EXPECT_EQ(Find<QLabel>(w, "test")->text(), QStringLiteral("Rzeki"));

  // The key-word row: boxes 1, 2, 4 and 5 under their cells' positions, at
  // equal steps from the grid's left edge to its right, a gap for the third.
  SolvingGrid* grid = GridOf(w);
  const QString shown[] = {"C1", "A1", "", "A5", "D3"};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(Find<QLabel>(w, QStringLiteral("key%1").arg(k))->isVisible(), k != 3) << k;
    if (k != 3) {
      EXPECT_EQ(Find<QLabel>(w, QStringLiteral("keyPosition%1").arg(k))->text(), shown[k - 1]) << k;
    }
  }
  for (int k = 6; k <= 15; ++k) EXPECT_FALSE(Find<QLabel>(w, QStringLiteral("key%1").arg(k))->isVisible()) << k;
  // Boxes and grid stand side by side in the grid's panel.
  const auto left = [&w, grid](int k) { return Find<QLabel>(w, QStringLiteral("key%1").arg(k))->x() - grid->x(); };
  EXPECT_EQ(left(1), grid->CellsLeft());
  EXPECT_EQ(left(5) + Find<QLabel>(w, "key5")->width(), grid->CellsRight());
  EXPECT_NEAR(left(4) - left(2), 2 * (left(2) - left(1)), 1);
  EXPECT_NEAR(left(5) - left(4), left(2) - left(1), 1);

  // The cells by kind, the clue list with its headings, nothing filled in.
  const CrosswordColours colours = CrosswordColoursOf(session.palette);
  EXPECT_EQ(grid->CellColour(At("B1")), QColor(255, 255, 255));
  EXPECT_EQ(grid->CellColour(At("C1")), QColor(192, 220, 192));
  EXPECT_EQ(grid->CellColour(At("B2")), ToQColor(colours.blank, grid->palette()));
  EXPECT_EQ(Lines(w), (QStringList{"   POZIOMO", "A1 - Królowa polskich rzek", "A3 - Dopływ Wisły spod Tatr",
                                   "   PIONOWO", "A1 - Płynie przez Poznań"}));
  EXPECT_EQ(LineColours(w), QStringLiteral("KRRKR"));

  // A1 starts words both ways: its right neighbour is a word cell, its left
  // is off the grid, so across. The focus stays on the last cell of a word.
  ClickCell(w, "A1");
  EXPECT_EQ(grid->direction(), kAcross);
  EXPECT_EQ(grid->highlighted(), (QList<Cell>{At("A1"), At("B1"), At("C1"), At("D1"), At("E1")}));
  EXPECT_EQ(Find<QPlainTextEdit>(w, "clue")->toPlainText(), QStringLiteral("Królowa polskich rzek"));
  EXPECT_EQ(LineColours(w), QStringLiteral("KR*RKR"));
  EXPECT_EQ(grid->CellColour(At("B1")), QColor(255, 255, 225));
  EXPECT_EQ(grid->CellColour(At("C1")), QColor(192, 220, 192));  // the key word keeps its colour
  TypeHere(&w, QStringLiteral("wisłax"));
  EXPECT_EQ(Typed(w, "A1", kAcross, 5), QStringLiteral("WISŁX"));
  EXPECT_EQ(grid->current(), At("E1"));
  Press(&w, Qt::Key_Backspace);  // clears the cell and goes back
  EXPECT_EQ(grid->current(), At("D1"));
  Press(&w, Qt::Key_Delete);  // D1 holds a letter: only cleared
  EXPECT_EQ(grid->current(), At("D1"));
  Press(&w, Qt::Key_Delete);  // now empty: back to C1
  EXPECT_EQ(grid->current(), At("C1"));
  TypeHere(&w, QStringLiteral("SŁA"));
  EXPECT_EQ(Typed(w, "A1", kAcross, 5), QStringLiteral("WISŁA"));
  EXPECT_EQ(Key(w, 1), QStringLiteral("S"));
  EXPECT_EQ(Key(w, 2), QStringLiteral("W"));
  EXPECT_EQ(LineColours(w), QStringLiteral("KB*RKR"));  // WISŁA is filled in

  // The down entry from the list; then A2, whose right neighbour is blank:
  // down, with no clue and no entry of its own.
  ClickLine(w, 4);
  EXPECT_EQ(grid->direction(), kDown);
  EXPECT_EQ(grid->highlighted(), (QList<Cell>{At("A1"), At("A2"), At("A3"), At("A4"), At("A5")}));
  EXPECT_EQ(Find<QPlainTextEdit>(w, "clue")->toPlainText(), QStringLiteral("Płynie przez Poznań"));
  EXPECT_EQ(LineColours(w), QStringLiteral("KBRKR*"));
  ClickLine(w, 3);  // the heading changes nothing
  EXPECT_EQ(LineColours(w), QStringLiteral("KBRKR*"));
  ClickCell(w, "A2");
  EXPECT_EQ(grid->direction(), kDown);
  EXPECT_EQ(Find<QPlainTextEdit>(w, "clue")->toPlainText(), QString());
  EXPECT_EQ(w.selectedEntry(), -1);
  TypeHere(&w, QStringLiteral("arka"));  // WARKA: a wrong word, its A5 key letter right
  EXPECT_EQ(Typed(w, "A1", kDown, 5), QStringLiteral("WARKA"));
  EXPECT_EQ(Key(w, 4), QStringLiteral("A"));
  // E1: a one-letter run down, since its right neighbour is blank.
  ClickCell(w, "E1");
  EXPECT_EQ(grid->direction(), kDown);
  EXPECT_EQ(grid->highlighted(), QList<Cell>{At("E1")});
  // A3, the R both words share: across, RABA's clue; typed RABO.
  ClickCell(w, "A3");
  EXPECT_EQ(grid->direction(), kAcross);
  EXPECT_EQ(Find<QPlainTextEdit>(w, "clue")->toPlainText(), QStringLiteral("Dopływ Wisły spod Tatr"));
  TypeHere(&w, QStringLiteral("rabo"));
  EXPECT_EQ(Key(w, 5), QStringLiteral("O"));
  EXPECT_EQ(LineColours(w), QStringLiteral("KBB*KB"));

  // Colours: "Anuluj" keeps the palette; OK stores the five at once and
  // recolours the grid, every typed letter kept.
  w.setColourChooser([](QWidget*, const QColor&) { return std::optional<QColor>(QColor(10, 20, 30)); });
  WhenModal<TO_CrossColor>([](TO_CrossColor* c) {
    EXPECT_EQ(c->windowTitle(), QStringLiteral("KOLORY"));
    QTest::mouseClick(Find<QPushButton>(c, "change3"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(c, "cancel"), Qt::LeftButton);
  });
  QTest::mouseClick(Find<QPushButton>(w, "colours"), Qt::LeftButton);
  EXPECT_EQ(grid->CellColour(At("C1")), QColor(192, 220, 192));
  EXPECT_EQ(ReadSetting(QStringLiteral("KOLORY"), QStringLiteral("KolorHaslo"), 0), 0);
  WhenModal<TO_CrossColor>([](TO_CrossColor* c) {
    QTest::mouseClick(Find<QPushButton>(c, "change3"), Qt::LeftButton);  // "Kolor pola z hasłem:"
    EXPECT_EQ(Find<QLabel>(c, "sample3")->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(Find<QLabel>(c, "letterB")->palette().color(QPalette::Window), QColor(10, 20, 30));
    QTest::mouseClick(Find<QPushButton>(c, "ok"), Qt::LeftButton);
  });
  QTest::mouseClick(Find<QPushButton>(w, "colours"), Qt::LeftButton);
  EXPECT_EQ(grid->CellColour(At("C1")), QColor(10, 20, 30));
  EXPECT_EQ(Find<QLabel>(w, "key1")->palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_EQ(Read(keys::kKolorHaslo), Rgb(10, 20, 30));
  EXPECT_EQ(Read(keys::kKolorBrak), kButtonFace);  // written too, as the system colour it is
  EXPECT_EQ(ReadSetting(QStringLiteral("KOLORY"), QStringLiteral("KolorBrak"), 0), kButtonFace);
  EXPECT_EQ(session.palette[19], Rgb(10, 20, 30));
  EXPECT_EQ(Typed(w, "A1", kAcross, 5), QStringLiteral("WISŁA"));
  EXPECT_EQ(Typed(w, "A3", kAcross, 4), QStringLiteral("RABO"));

  // Three of the four key-word letters: 75 %, grade 4; one row under the test.
  Find<QPushButton>(w, "records")->click();
  EXPECT_TRUE(Find<To_record>(w, "To_record")->isVisible());
  EXPECT_EQ(Find<QLabel>(Find<To_record>(w, "To_record"), "heading")->text(), QStringLiteral("Krzyżówki"));
  EXPECT_EQ(End(w, true), QStringLiteral("ala (Alicja Nowak)|3|4|4"));
  EXPECT_EQ(w.storedAttempt(), 1);
  EXPECT_EQ(StoredRows(), QStringList{QStringLiteral("1|%1|%2|1|%3|75.0|1")
                                          .arg(ala)
                                          .arg(t.id)
                                          .arg(QDate::currentDate().toString(Qt::ISODate))});

  // The review: WISŁA right, WARKA and RABO wrong; the solution shown.
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.reviewing());
  EXPECT_EQ(LineColours(w), QStringLiteral("KGR*KR"));
  EXPECT_EQ(Key(w, 5), QStringLiteral("A"));
  EXPECT_TRUE(grid->showsSolution());
  ClickCell(w, "D3");
  TypeHere(&w, QStringLiteral("x"));  // no typing in the review
  EXPECT_EQ(Typed(w, "A3", kAcross, 4), QStringLiteral("RABO"));

  // The records list the attempt.
  Find<QPushButton>(w, "records")->click();
  auto* testGrid = Find<QTableWidget>(Find<To_record>(w, "To_record"), "testGrid");
  ASSERT_GE(testGrid->rowCount(), 1);
  EXPECT_EQ(testGrid->item(0, 1)->text(), QStringLiteral("ala"));
  EXPECT_EQ(testGrid->item(0, 2)->text().trimmed(), QStringLiteral("75,00"));

  // "Zakończ" in the review closes, the records window with it.
  QTest::mouseClick(Find<QPushButton>(w, "end"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(Find<To_record>(w, "To_record")->isVisible());
  EXPECT_EQ(StoredRows().size(), 1);
}

TEST_F(CrosswordWindow, AnAnonymousMiniCrosswordIsScoredByItsKeyColumnAndNotStored) {
  const crossword::CrosswordTest t = NewCrossword(QStringLiteral("Pory"), kind::kMiniCrossword);
  Word(t, "Pora roku z upałami", "A1", kAcross, "LATO", 3);
  Word(t, "Pora roku ze śniegiem", "A2", kAcross, "ZIMA", 3);
  Word(t, "Pora roku z kwiatami", "A3", kAcross, "WIOSNA", 3);
  Select(t.name, kAnonymousNick, kind::kMiniCrossword);
  To_cross w(tdm, session, variabs);
  w.resize(1000, 700);
  ASSERT_TRUE(ShowActive(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("MINI KRZYŻÓWKA"));
  EXPECT_EQ(Find<QLabel>(w, "user")->text(), QStringLiteral("Anonim"));
  for (int k = 1; k <= 15; ++k) EXPECT_FALSE(Find<QLabel>(w, QStringLiteral("key%1").arg(k))->isVisible()) << k;
  EXPECT_EQ(Lines(w), (QStringList{"   POZIOMO", "A1 - Pora roku z upałami", "A2 - Pora roku ze śniegiem",
                                   "A3 - Pora roku z kwiatami"}));
  SolvingGrid* grid = GridOf(w);
  EXPECT_EQ(grid->CellColour(At("C2")), QColor(192, 220, 192));  // the key column
  // Always across, also where a crossword would go down.
  ClickCell(w, "D1");
  EXPECT_EQ(grid->direction(), kAcross);
  ClickCell(w, "A1");
  TypeHere(&w, QStringLiteral("LATA"));  // C1 right
  ClickCell(w, "A2");
  TypeHere(&w, QStringLiteral("ZIŁA"));  // C2 wrong
  ClickCell(w, "A3");
  TypeHere(&w, QStringLiteral("WIOSNA"));  // C3 right
  EXPECT_EQ(End(w, true), QStringLiteral("Anonim|2|3|3"));
  EXPECT_EQ(w.storedAttempt(), 0);
  EXPECT_TRUE(StoredRows().isEmpty());
  // LATA and ZIŁA wrong, WIOSNA right; Escape in the review closes.
  EXPECT_EQ(LineColours(w), QStringLiteral("KRRG*"));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(CrosswordWindow, LongCluesWrapUnderTheirEntryNarrowerWhileSolvingThanInTheReview) {
  const crossword::CrosswordTest t = NewCrossword(QStringLiteral("Długie"), kind::kCrossword);
  QString clue;
  for (int i = 1; i <= 40; ++i) clue += QStringLiteral("słowo%1 ").arg(i);
  Word(t, clue.toUtf8().constData(), "B2", kAcross, "KOT");
  Word(t, "Krótka", "B4", kAcross, "PIES");
  Select(t.name, kAnonymousNick, kind::kCrossword);
  To_cross w(tdm, session, variabs);
  w.resize(1000, 700);
  ASSERT_TRUE(ShowActive(&w));
  auto* list = Find<QListWidget>(w, "clues");
  const QFontMetrics fm = list->fontMetrics();
  const auto widest = [list, &fm] {
    int most = 0;
    for (int r = 0; r < list->count(); ++r) most = std::max(most, fm.horizontalAdvance(list->item(r)->text()));
    return most;
  };
  const QStringList solving = Lines(w);
  ASSERT_GE(solving.size(), 6);
  EXPECT_TRUE(solving[1].startsWith(QStringLiteral("B2 - słowo1 ")));
  EXPECT_TRUE(solving[2].startsWith(QStringLiteral("     słowo")));  // under the clue, as wide as "B2 - "
  EXPECT_LE(widest(), crossword::WrapWidth(list->viewport()->width(), crossword::kSolvingWrap));
  EXPECT_GT(widest(), crossword::WrapWidth(list->viewport()->width(), crossword::kSolvingWrap) * 3 / 4);
  // The entry's lines are selected together, up to the next entry.
  ClickCell(w, "B2");
  const QString colours = LineColours(w);
  EXPECT_TRUE(colours.startsWith(QStringLiteral("KR*R*"))) << colours.toStdString();
  EXPECT_EQ(colours.count(u'*'), solving.size() - 3);  // all but the headings and "B4 - Krótka"
  EXPECT_TRUE(colours.endsWith(QStringLiteral("*RK"))) << colours.toStdString();
  EXPECT_EQ(End(w, true), QStringLiteral("Anonim|0|0|1"));  // no key word: 0 of 0, the grade of 0 %
  const QStringList review = Lines(w);
  EXPECT_LT(review.size(), solving.size());
  EXPECT_LE(widest(), crossword::WrapWidth(list->viewport()->width(), crossword::kReviewWrap));
  EXPECT_GT(widest(), crossword::WrapWidth(list->viewport()->width(), crossword::kSolvingWrap));
}

TEST_F(CrosswordWindow, AFailedResultWriteIsToldAndTheResultStillShown) {
  Rivers();
  AddUserWithPassword(QStringLiteral("ala"), QString());
  FailInserts("Wyniki", "1");
  Select(QStringLiteral("Rzeki"), QStringLiteral("ala"), kind::kCrossword);
  To_cross w(tdm, session, variabs);
  w.show();
  EXPECT_EQ(End(w, false), QStringLiteral("ala (Adam Kowalski)|0|4|1"));
  EXPECT_EQ(w.storedAttempt(), 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].first, QStringLiteral("Błąd zapisu do tablicy WYNIKÓW"));
  EXPECT_EQ(dialogs.messages[0].second, kWriteFailureSecond);
  EXPECT_TRUE(StoredRows().isEmpty());
  EXPECT_FALSE(w.isVisible());
}

TEST_F(CrosswordWindow, TheGridFollowsTheWindowOnlyWhileTheFrameIsLargeEnough) {
  Rivers();
  Select(QStringLiteral("Rzeki"), kAnonymousNick, kind::kCrossword);
  To_cross w(tdm, session, variabs);
  w.show();
  Wait(10);
  const SolvingGrid* grid = GridOf(w);
  const QWidget* panel = Find<QWidget>(w, "gridPanel");
  // The grid and below it the key-word row fill the panel.
  const auto fits = [grid, panel, &w] {
    const QRect label = Find<QLabel>(w, "keyPosition5")->geometry();
    const int room = panel->height() - (label.bottom() - grid->geometry().top());
    return panel->rect().contains(grid->geometry()) && panel->rect().contains(label) &&
           grid->geometry().bottom() < Find<QLabel>(w, "key1")->geometry().top() &&
           // one cell more would not fit either way
           (panel->width() - grid->width() < 20 || room < 15);
  };
  w.resize(1000, 700);
  Wait(10);
  const int before = grid->cellSize();
  EXPECT_TRUE(fits()) << before;
  EXPECT_EQ(grid->letterPoints(), crossword::LetterPointSize(before));
  w.resize(1280, 1000);
  Wait(10);
  const int larger = grid->cellSize();
  EXPECT_GT(larger, before);
  EXPECT_TRUE(fits()) << larger;
  EXPECT_EQ(grid->letterPoints(), crossword::LetterPointSize(larger));
  EXPECT_EQ(grid->width(), crossword::kGridFrameWidth + 20 * larger);
  w.resize(1100, 590);  // below 600 high: the grid keeps its size
  Wait(10);
  EXPECT_EQ(grid->cellSize(), larger);
  w.resize(1000, 700);
  Wait(10);
  EXPECT_EQ(grid->cellSize(), before);
}

TEST_F(CrosswordWindow, PointerShapesAndTabFollowTheCells) {
  Rivers();
  Select(QStringLiteral("Rzeki"), kAnonymousNick, kind::kCrossword);
  To_cross w(tdm, session, variabs);
  w.resize(1000, 700);
  ASSERT_TRUE(ShowActive(&w));
  SolvingGrid* grid = GridOf(w);
  QTest::mouseMove(grid, grid->CellRect(At("B2")).center());
  EXPECT_EQ(grid->cursor().shape(), Qt::ForbiddenCursor);
  QTest::mouseMove(grid, grid->CellRect(At("B1")).center());
  EXPECT_EQ(grid->cursor().shape(), Qt::PointingHandCursor);
  // A blank cell takes no click.
  ClickCell(w, "B2");
  EXPECT_FALSE(grid->current().InGrid());
  ClickCell(w, "B1");  // inside WISŁA: the rest of it, and no entry starts there
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(grid->highlighted().size(), 4);
  EXPECT_EQ(w.selectedEntry(), -1);
  Press(&w, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find<QListWidget>(w, "clues"));
  // The arrow keys in the list choose the entries they reach.
  Press(&w, Qt::Key_Down);
  EXPECT_EQ(w.selectedEntry(), 0);
  EXPECT_EQ(grid->highlighted().size(), 5);
  Press(&w, Qt::Key_Down);
  EXPECT_EQ(w.selectedEntry(), 1);
  EXPECT_EQ(grid->highlighted(), (QList<Cell>{At("A3"), At("B3"), At("C3"), At("D3")}));
  Press(&w, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(w, "records"));
  Press(&w, Qt::Key_Escape);  // while solving Escape ends nothing
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.reviewing());
  End(w, false);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(CrosswordWindow, KrzyzowkaOpensTheWindowInTheFrameUntilItClosesAndItFitsASmallScreen) {
  TypingPause::SetInterval(5);
  Rivers();
  TO_Variabs frameVariabs;
  To_main frame(tdm, dialogs, frameVariabs);
  StartSession(frame.session());  // the palette, as the program's start reads it
  WireCommands(frame);
  frame.PlaceOnScreen();
  frame.show();
  ASSERT_LE(frame.width(), 800);
  WhenModal<To_CheckTestOne>([](To_CheckTestOne* c) {
    QTest::mouseClick(Find<QPushButton>(c, "ok"), Qt::LeftButton);
    WhenModal<To_log>([](To_log* l) {
      QTest::mouseClick(Find<QCheckBox>(l, "anonymous"), Qt::LeftButton);
      QTest::mouseClick(Find<QPushButton>(l, "ok"), Qt::LeftButton);
    });
  });
  ASSERT_TRUE(MenuEntry(frame, QStringLiteral("M1_3"))->isEnabled());
  MenuEntry(frame, QStringLiteral("M1_3"))->trigger();
  auto* mdi = Find<QMdiArea>(frame, "mdi");
  ASSERT_EQ(mdi->subWindowList().size(), 1);
  QPointer<QMdiSubWindow> sub(mdi->subWindowList().first());
  auto* w = qobject_cast<To_cross*>(sub->widget());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("KRZYŻÓWKA"));
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(frame.session().CurrentKind, kind::kCrossword);
  for (const char* c : {"M1_1", "M1_3", "M1_4", "M2_1", "M3_1"})
    EXPECT_FALSE(MenuEntry(frame, QString::fromLatin1(c))->isEnabled()) << c;
  QApplication::processEvents();
  const QRect area = mdi->viewport()->rect();
  EXPECT_TRUE(area.contains(QRect(w->mapTo(mdi->viewport(), QPoint(0, 0)), w->size())))
      << w->width() << " x " << w->height() << " in " << area.width() << " x " << area.height();
  const QWidget* panel = Find<QWidget>(*w, "gridPanel");
  // Measured as it opened, maximised: larger than the least cell size.
  EXPECT_TRUE(panel->rect().contains(Find<SolvingGrid>(*w, "grid")->geometry()));
  EXPECT_GE(Find<SolvingGrid>(*w, "grid")->cellSize(), 18);
  for (int k : {1, 2, 4, 5})
    EXPECT_TRUE(panel->rect().contains(Find<QLabel>(*w, QStringLiteral("keyPosition%1").arg(k))->geometry())) << k;

  sub->close();  // no way out while solving
  QApplication::processEvents();
  ASSERT_FALSE(sub.isNull());
  End(*w, false);  // "Koniec"
  for (int i = 0; i < 200 && !sub.isNull(); ++i) {
    Wait(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(sub.isNull());
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_3"))->isEnabled());
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_4"))->isEnabled());
}

}  // namespace
}  // namespace orbik::test
