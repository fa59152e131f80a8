// The board game driven as its players drive it: the setup window, a whole
// game from the menu to its end window with the rows it stored, and a game
// closed half-way.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/setting_keys.h"
#include "base/timing.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "choice/ui/typing_pause.h"
#include "solving/records.h"
#include "solving/ui/game_die.h"
#include "solving/ui/to_game.h"
#include "solving/ui/to_gamedialogs.h"
#include "solving/ui/to_newgame.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/to_rys.h"

namespace orbik::test {
namespace {

// Drives the board game through the main window and checks the pictures, the messages and the rows
// left in the store. Open goes through the menu and the test chooser, NewGame through the setup
// and its login, Turn through one throw with its hint and question, in that order, and
// WireCommands must have been called on the frame before Open. A modal window holds up the click
// that opens it, so its steps are queued with WhenModal beforehand, those of an inner window
// inside the handler of the outer one. Rows reads back what the game stored, and the messages
// shown are collected in dialogs.
class BoardGameWindow : public AdminFixture {
 protected:
  // The die and the pawn move on timers, so their intervals are cut to a few milliseconds to keep
  // a turn short. "Szkolna" is the criterion GameTest gives its tests, and "ola" is the stored
  // user NewGame logs in.
  void SetUp() override {
    AdminFixture::SetUp();
    TypingPause::SetInterval(5);
    SetIntervalMs(Interval::DieTurn, 1);
    SetIntervalMs(Interval::DieRoll, 8);
    SetIntervalMs(Interval::PawnStep, 1);
    AddSchoolCriterion(QStringLiteral("Szkolna"));
    AddUserWithPassword(QStringLiteral("ola"), QString(), QStringLiteral("3a"), QStringLiteral("Nowak"),
                        QStringLiteral("Ola"));
  }
  // The intervals are set by a free function, not on a window, so they outlive the test. All three
  // are set to 0 here, which also undoes the long roll one of the tests sets. An interval newly
  // changed in this fixture belongs in this list.
  void TearDown() override {
    for (Interval i : {Interval::DieTurn, Interval::DieRoll, Interval::PawnStep}) SetIntervalMs(i, 0);
  }
  // A test of the board game whose questions have these right answers.
  qint64 GameTest(const QString& name, const QStringList& answers) {
    const qint64 t = AddTest(name, kind::kBoardGame, QStringLiteral("Szkolna"));
    // Questions are numbered from 1 in the order of the list, which is why GetQuestionIdByNr(t, 1)
    // finds the first one later. The right answer goes in first and "inna" is the other choice.
    for (int i = 0; i < answers.size(); ++i) AddQuestion(t, i + 1, {answers[i], QStringLiteral("inna")});
    return t;
  }
  // "Gra" from the menu with the one test ticked; the game window.
  To_game* Open() {
    WhenModal<To_CheckTestRozw>([](To_CheckTestRozw* c) {
      c->SetTicked(0, true);
      Find<QPushButton>(c, "ok")->click();
    });
    MenuEntry(frame, QStringLiteral("M1_6"))->trigger();
    const QList<QMdiSubWindow*> subs = Find<QMdiArea>(frame, "mdi")->subWindowList();
    // Anything but exactly one open subwindow holding a To_game gives null, so callers assert the
    // result before using it.
    return subs.size() == 1 ? qobject_cast<To_game*>(subs.first()->widget()) : nullptr;
  }
  // "Nowa gra": the stored user "ola" in slot 1 through the login, blue,
  // and the guest "Gość" typed into slot 3, red.
  void NewGame(To_game* w) {
    // The login opens from within the setup window, so its handler is queued inside this one, just
    // before the click on "fromStore1". The pawn labels are named by slot and then colour.
    WhenModal<To_NewGame>([](To_NewGame* s) {
      WhenModal<To_log>([](To_log* l) {
        l->ChooseNick(QStringLiteral("ola"));
        Find<QPushButton>(l, "ok")->click();
      });
      Find<QPushButton>(s, "fromStore1")->click();
      EXPECT_EQ(Find<QLabel>(s, "surname1")->text(), QStringLiteral("Ola Nowak"));
      QTest::mouseClick(Find<QLabel>(s, "pawn1_2"), Qt::LeftButton);
      Find<QLineEdit>(s, "name3")->setFocus();
      TypeHere(s, QStringLiteral("Gość"));
      QTest::mouseClick(Find<QLabel>(s, "pawn3_1"), Qt::LeftButton);
      // A failed ASSERT leaves this lambda only, not the test. The status text is printed because
      // it names the rule that refused the players.
      ASSERT_TRUE(Find<QPushButton>(s, "ok")->isEnabled()) << Find<QLabel>(s, "status")->text().toStdString();
      Find<QPushButton>(s, "ok")->click();
    });
    Find<QPushButton>(w, "newGame")->click();
  }
  // One turn: "Rzut", then the hint choice and the typed answer, right or
  // wrong; the turn is over when "Rzut" or the end window comes back.
  void Turn(To_game* w, bool right, bool hint, const std::function<void(To_gamequestion*)>& look = {}) {
    // The window can be deleted while the turn is being waited for. The guarded pointer then turns
    // null, where w would dangle.
    QPointer<To_game> game(w);
    WhenModal<To_gamehint>([game, right, hint, look](To_gamehint* h) {
      EXPECT_TRUE(Find<QRadioButton>(h, "noHint")->isChecked());
      if (hint) Find<QRadioButton>(h, "hint")->click();
      WhenModal<To_gamequestion>([game, right, look](To_gamequestion* q) {
        if (look) look(q);
        // The answer is read from the running game when the question window is open, so Turn needs
        // no knowledge of which question came up.
        const QString answer = game->game().question().answer;
        q->cell(0)->setFocus();
        // Two words with one cell left empty between them.
        const QStringList words = right ? answer.split(u' ') : QStringList{QStringLiteral("ZŁA")};
        // Each letter moves the focus one cell on, and Key_Right skips a cell that then reads as a
        // space. "ŻÓŁTA KACZKA" fills cells 1 to 5, leaves 6 empty and goes on from 7. The letters
        // are typed small to show that the cells make capitals of them.
        for (int i = 0; i < words.size(); ++i) {
          if (i > 0) Press(q, Qt::Key_Right);
          TypeHere(q, words[i].toLower());
        }
        Find<QPushButton>(q, "ok")->click();
      });
      Find<QPushButton>(h, "ok")->click();
    });
    ASSERT_TRUE(Find<QPushButton>(w, "throw")->isEnabled());
    Find<QPushButton>(w, "throw")->click();
    EXPECT_FALSE(Find<QPushButton>(w, "end")->isEnabled());  // not while the die and the pawn move
    // The click on "throw" returns while the die still tumbles, so the hint and question windows
    // open inside this wait and their handlers run there. A window that is gone also ends the
    // wait.
    WaitFor([game] { return !game || Find<QPushButton>(game.data(), "end")->isEnabled(); });
  }
  // Polls for up to 2000 rounds of 2 ms and asks done() once more at the end, so a timeout returns
  // false. done() is called many times and must have no side effects.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      Wait(2);
      // Qt holds back deleteLater() until control returns to an outer event loop, which a test
      // body lacks. Without this call a closed window would stay alive and waits for its pointer
      // to turn null would time out.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
  }
  // Pictures of the windows for a look by eye, when a folder is named.
  static void Shot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("ORBIK_SHOTS");
    // window() is the top-level window, so a game inside the frame is pictured together with the
    // frame.
    if (!dir.isEmpty()) w->window()->grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
  }
  // Whether the board shows a blue pawn standing on `point` of the board's frame.
  static bool BluePawnAt(To_game* w, QPoint point) {
    BoardView* view = Find<BoardView>(w, "board");
    const QImage shown = view->grab().toImage();
    const QRect area = view->BoardRect();
    // Asks the board's own layout function where a blue pawn on this point would be drawn at the
    // present width, so the check follows the scaling of the board.
    const QRect pawn = board::PawnRect({QString(), point, {board::kBlue}}, area.width(), area.topLeft());
    // The pawn's body, a little above its foot.
    const QColor c = shown.pixelColor(pawn.center().x(), pawn.top() + pawn.height() * 2 / 3);
    // Blue has to lead by a margin instead of matching one exact colour. The blue used for the
    // seat, (0, 147, 221), leads red by 221 and green by 74, enough for both limits.
    return c.blue() > c.red() + 80 && c.blue() > c.green() + 40;
  }
  QList<QStringList> Rows() {
    QList<QStringList> rows;
    // Ordering by ID keeps the row indexes the tests use stable. The columns become texts in this
    // order, so index 3 is Odpowiedz, 4 Cross and 5 TR.
    Stmt& s = tdm.db().Query("SELECT Nr, Uzytk, Pytanie, Odpowiedz, CAST(Cross AS INTEGER), TR FROM Wyniki ORDER BY ID");
    while (s.Next()) {
      QStringList r;
      for (int c = 0; c < 6; ++c) r << s.Text(c);
      rows << r;
    }
    // The statement is held by the database object and only lent here by reference, so the
    // finished read is reset before anyone else runs it.
    s.Reset();
    return rows;
  }

  // Declared before the frame because the frame is constructed with a reference to it. Members are
  // built in this order and destroyed in reverse, so it also outlives the frame.
  TO_Variabs frameVariabs;
  To_main frame{tdm, dialogs, frameVariabs};
};

// The setup window is shown without its own modal loop, so the test can check the status line and
// the "ok" button after each step. To be accepted, the players need at least one complete slot,
// different names and different colours.
TEST_F(BoardGameWindow, TheSetupChecksThePlayersAndRemembersTheBoard) {
  AddUserWithPassword(QStringLiteral("ewa"), QString(), QStringLiteral("3a"), QStringLiteral("Lis"), QStringLiteral("Ewa"));
  // Written before the window is built, since the window opens with the board found in this
  // setting.
  ASSERT_TRUE(Write(keys::kPlansza, 4));
  To_NewGame s(frame);
  ASSERT_TRUE(ShowActive(&s));
  const auto status = [&s] { return Find<QLabel>(&s, "status")->text(); };
  const auto ok = [&s] { return Find<QPushButton>(&s, "ok")->isEnabled(); };
  // One helper for three ways through the login: an empty nick cancels it, the anonymous nick
  // ticks the box, and another nick is chosen from the stored users.
  const auto login = [&s](int slot, const QString& nick) {
    WhenModal<To_log>([nick](To_log* l) {
      if (nick.isEmpty()) {
        l->reject();
      } else if (nick == kAnonymousNick) {
        Find<QCheckBox>(l, "anonymous")->click();
        Find<QPushButton>(l, "ok")->click();
      } else {
        l->ChooseNick(nick);
        Find<QPushButton>(l, "ok")->click();
      }
    });
    Find<QPushButton>(&s, QStringLiteral("fromStore%1").arg(slot))->click();
  };
  EXPECT_EQ(s.board(), 4);
  EXPECT_EQ(Find<QLabel>(&s, "boardCaption4")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(&s, "name1"));
  EXPECT_EQ(status(), QStringLiteral("Nie zdefiniowano żadnego gracza"));
  EXPECT_FALSE(ok());

  TypeHere(&s, QStringLiteral("ola"));
  QTest::mouseClick(Find<QLabel>(&s, "pawn1_1"), Qt::LeftButton);
  EXPECT_EQ(status(), QString());
  EXPECT_TRUE(ok());
  // The panel turns this grey once the slot has both a name and a pawn. Slot 2 below has a pawn
  // and no name and keeps its other colour.
  EXPECT_EQ(Find<QWidget>(&s, "player1")->palette().color(QPalette::Window), QColor(175, 175, 179));
  // A colour without a name blocks it for the others.
  QTest::mouseClick(Find<QLabel>(&s, "pawn2_1"), Qt::LeftButton);
  EXPECT_EQ(status(), QStringLiteral("Pionki nie mogą być w tych samych kolorach."));
  EXPECT_FALSE(ok());
  EXPECT_NE(Find<QWidget>(&s, "player2")->palette().color(QPalette::Window), QColor(175, 175, 179));
  QTest::mouseClick(Find<QLabel>(&s, "pawn2_2"), Qt::LeftButton);
  EXPECT_TRUE(ok());

  // Two anonymous logins are both "Anonim".
  login(2, kAnonymousNick);
  login(3, kAnonymousNick);
  EXPECT_EQ(Find<QLineEdit>(&s, "name3")->text(), kAnonymousNick);
  QTest::mouseClick(Find<QLabel>(&s, "pawn3_3"), Qt::LeftButton);
  EXPECT_EQ(status(), QStringLiteral("Gracze nie mogą miec takich samych nazw."));
  EXPECT_FALSE(ok());
  login(3, QString());  // a cancelled login empties the slot
  EXPECT_EQ(Find<QLineEdit>(&s, "name3")->text(), QString());
  EXPECT_TRUE(ok());

  // A nick another slot's field holds is refused.
  login(4, QStringLiteral("ola"));
  // Slot 1 got "ola" by typing, not by a login, and the nick is still refused. The comparison is
  // with the text in the name fields, not with the logged-in users.
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("UŻYTKOWNIK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Wybrany użytkownik|bierze już udział w grze|"));
  EXPECT_EQ(Find<QLineEdit>(&s, "name4")->text(), QString());
  login(4, QStringLiteral("ewa"));
  EXPECT_EQ(Find<QLabel>(&s, "surname4")->text(), QStringLiteral("Ewa Lis"));
  QTest::mouseClick(Find<QLabel>(&s, "pawn4_4"), Qt::LeftButton);
  // players() counts from 0, so slot 4 is index 3.
  EXPECT_TRUE(s.players()[3].stored);
  // Typing over a stored nick makes a guest.
  Find<QLineEdit>(&s, "name4")->setFocus();
  TypeHere(&s, QStringLiteral("x"));
  EXPECT_FALSE(s.players()[3].stored);
  EXPECT_EQ(Find<QLabel>(&s, "surname4")->text(), QStringLiteral("<brak>"));

  Shot(&s, "setup");
  QTest::mouseClick(Find<QLabel>(&s, "boardCaption7"), Qt::LeftButton);
  // The click on the caption stores the board at once, without waiting for "ok".
  EXPECT_EQ(Read(keys::kPlansza), 7);
  EXPECT_EQ(Find<QLabel>(&s, "board7")->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(Find<QLabel>(&s, "boardCaption4")->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// One whole game with a stored user and a guest. The die is random, so positions are checked
// against what the game reports, and the final order is worked out from its ranking.
TEST_F(BoardGameWindow, TwoPlayersPlayToTheEndAndOnlyTheStoredOneHasRows) {
  frame.resize(1024, 700);
  frame.show();
  WireCommands(frame);
  GameTest(QStringLiteral("Zwierzęta"), {"żółta kaczka", "koń", "słoń morski", "lis", "wilk", "ryś"});
  To_game* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("GRA"));
  // The menu entry is off while a game window is open and comes back when it closes.
  EXPECT_FALSE(MenuEntry(frame, QStringLiteral("M1_6"))->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(w, "throw")->isEnabled());
  EXPECT_EQ(Find<QLabel>(w, "seat1")->text(), QStringLiteral("<brak gracza>"));
  EXPECT_TRUE(Find<QPushButton>(w, "records")->isEnabled());
  // The highest attempt number before the game. The new game has to take the next one, and its
  // rows are looked up under that number at the end.
  const int before = tdm.results().GetMaxAttemptNr();

  NewGame(w);
  // Seats are filled without gaps: the guest from setup slot 3 sits in seat 2, and seat 3 stays
  // grey.
  ASSERT_EQ(w->game().seats(), 2);
  EXPECT_EQ(Find<QLabel>(w, "seat1")->text(), QStringLiteral("ola"));
  EXPECT_EQ(Find<QLabel>(w, "seat1")->palette().color(QPalette::Window), QColor(0, 147, 221));
  EXPECT_EQ(Find<QLabel>(w, "seat2")->text(), QStringLiteral("Gość"));
  EXPECT_EQ(Find<QLabel>(w, "seat3")->palette().color(QPalette::Window), QColor(192, 192, 192));
  // This yellow marks the seat whose turn it is, and it moves to marker2 after the first turn.
  EXPECT_EQ(Find<QLabel>(w, "marker1")->palette().color(QPalette::Window), QColor(255, 204, 0));
  EXPECT_EQ(w->game().attemptNr(), before + 1);
  // The pawns stand on their start spots, as the board is scaled.
  EXPECT_TRUE(BluePawnAt(w, board::StartPoint(1)));
  EXPECT_FALSE(BluePawnAt(w, board::StartPoint(2)));
  Shot(w, "board-start");

  // ola right (the two words with an empty cell between), the guest right
  // with a hint, ola wrong, the guest wrong: 6 - 4 - 1 < 2 ends it.
  Turn(w, true, false, [](To_gamequestion* q) {
    EXPECT_EQ(q->windowTitle(), QStringLiteral("PYTANIE"));
    EXPECT_FALSE(Find<QPushButton>(q, "picture")->isEnabled());
    Shot(q, "question");
  });
  EXPECT_EQ(w->game().player(1).right, 1);
  // The die shows the face it stopped on; the pawn went that far and two more.
  EXPECT_EQ(Find<GameDie>(w, "die")->face(), w->game().die());
  // A right answer without a hint moves the pawn two squares beyond the die: a throw of 4 from the
  // start ends on square 6.
  EXPECT_EQ(w->game().player(1).position, w->game().die() + 2);
  EXPECT_TRUE(BluePawnAt(w, board::SquarePoint(w->game().player(1).position)));
  EXPECT_EQ(w->game().current(), 2);
  EXPECT_EQ(Find<QLabel>(w, "marker2")->palette().color(QPalette::Window), QColor(255, 204, 0));
  Shot(w, "board-after-turn");
  Turn(w, true, true, [](To_gamequestion* q) {
    int shown = 0;
    for (int i = 0; i < board::kAnswerCells; ++i) shown += q->cell(i)->text().isEmpty() ? 0 : 1;
    EXPECT_EQ(shown, 1);  // "KOŃ": a quarter of three letters is one
  });
  EXPECT_EQ(w->game().player(2).right, 1);
  // Emptied so that the last message read below must come from this turn.
  dialogs.messages.clear();
  Turn(w, false, false);
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("ODPOWIEDŹ"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Poprawna odpowiedź brzmi:|\"SŁOŃ MORSKI\"|"));

  // The handler fills this list while Turn waits, when the end window opens. It is shared so that
  // the handler's copy and the test look at the same list.
  auto ended = std::make_shared<QStringList>();
  WhenModal<To_gameend>([ended](To_gameend* e) {
    *ended << e->windowTitle() << Find<QLabel>(e, "heading")->text() << Find<QLabel>(e, "reason")->text();
    for (int r = 1; r <= 2; ++r)
      for (const char* field : {"place", "answers", "points", "grade"})
        *ended << Find<QLabel>(e, QString::fromLatin1(field) + QString::number(r))->text();
    *ended << Find<QWidget>(e, "row1")->palette().color(QPalette::Window).name();
    Shot(e, "end");
    Find<QPushButton>(e, "ok")->click();
  });
  Turn(w, false, false);
  ASSERT_TRUE(w->game().over());
  // Three heading texts, four fields for each of two rows and one row colour make 12. Row 1 is at
  // 3 to 6, row 2 at 7 to 10, and the colour at 11.
  ASSERT_EQ(ended->size(), 12);
  EXPECT_EQ(ended->mid(0, 3), (QStringList{"KONIEC GRY", "Koniec Gry", "Zabrakło pytań."}));
  // The further pawn first; both answered one of two, 50 % is a 3.
  const bool olaFirst = w->game().Ranking().front() == 1;
  // Both players have the same answers, points and grade, so only the name tells the rows apart.
  // The place and the name share one label, as in "1.ola".
  const QStringList ola{"ola", "1/1", "1/1", "3"}, guest{"Gość", "1/1", "1/1", "3"};
  const QStringList firstRow = ended->mid(3, 4), secondRow = ended->mid(7, 4);
  EXPECT_EQ(firstRow.mid(1), (olaFirst ? ola : guest).mid(1));
  EXPECT_EQ(firstRow[0], QStringLiteral("1.") + (olaFirst ? ola : guest)[0]);
  EXPECT_EQ(secondRow[0], QStringLiteral("2.") + (olaFirst ? guest : ola)[0]);
  // The first row has the colour of the leading player: #0093dd is (0, 147, 221), the blue of
  // ola's seat above.
  EXPECT_EQ(ended->at(11), olaFirst ? QStringLiteral("#0093dd") : QStringLiteral("#e77919"));
  EXPECT_FALSE(Find<QPushButton>(w, "throw")->isEnabled());

  // ola's two answers under the game's number, as a whole test; nothing for the guest.
  const QString nr = QString::number(before + 1);
  const QString user = QString::number(tdm.users().GetUserId(QStringLiteral("ola")));
  const QList<QStringList> rows = Rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].mid(0, 2), (QStringList{nr, user}));
  EXPECT_EQ(rows[1].mid(0, 2), (QStringList{nr, user}));
  // From index 3 on come Odpowiedz, Cross and TR. Only Odpowiedz differs, 1 for ola's right answer
  // and 0 for her wrong one.
  EXPECT_EQ(rows[0].mid(3), (QStringList{"1", "-1", "1"}));
  EXPECT_EQ(rows[1].mid(3), (QStringList{"0", "-1", "1"}));
  const RecordGrid records = ReadRecordGrid(tdm, kind::kBoardGame, QStringLiteral("Zwierzęta"));
  ASSERT_EQ(records.rows.size(), 1);
  EXPECT_TRUE(records.rows[0].contains(QStringLiteral("ola")));

  // Over: the window closes without a word and the menu comes back.
  dialogs.messages.clear();
  // Guarded, because "end" leads to the deletion of the window and w must not be used after it.
  QPointer<To_game> watched(w);
  Find<QPushButton>(w, "end")->click();
  EXPECT_TRUE(WaitFor([&watched] { return watched.isNull(); }));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_6"))->isEnabled());
  // Closing a finished game leaves its rows alone, unlike closing one that is still running.
  EXPECT_EQ(Rows().size(), 2);
}

// The rows are written turn by turn, so breaking off a game has to take them out again, and only
// them.
TEST_F(BoardGameWindow, AGameClosedHalfWayLosesItsRows) {
  frame.resize(1024, 700);
  frame.show();
  WireCommands(frame);
  const qint64 t = GameTest(QStringLiteral("Zwierzęta"), {"kot", "pies", "mysz", "kura"});
  const qint64 ola = tdm.users().GetUserId(QStringLiteral("ola"));
  // Gives the store a row from before the game. It takes attempt number 1, and finding it alone at
  // the end shows that the removal goes by attempt and not by user.
  ASSERT_TRUE(tdm.results().WriteAttempt(ola, 0, true, QDate(2024, 1, 1), {{tdm.questions().GetQuestionIdByNr(t, 1), true}}).ok());  // an earlier attempt
  To_game* w = Open();
  ASSERT_TRUE(w);
  NewGame(w);
  Turn(w, true, false);
  ASSERT_EQ(Rows().size(), 2);

  // The close box while the die tumbles: the timers stop and the game's rows go.
  SetIntervalMs(Interval::DieRoll, 10000);
  // A roll of 10 seconds far outlasts the 20 ms wait, so the die is sure to be moving when the
  // window is closed.
  Find<QPushButton>(w, "throw")->click();
  Wait(20);
  Shot(w, "die");
  EXPECT_FALSE(Find<GameDie>(w, "die")->idle());
  QPointer<To_game> watched(w);
  dialogs.messages.clear();
  Find<QMdiArea>(frame, "mdi")->subWindowList().first()->close();
  EXPECT_TRUE(WaitFor([&watched] { return watched.isNull(); }));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("GRA"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Gra przerwana.|Wynik nie będzie rejestrowany.|"));
  const QList<QStringList> rows = Rows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0], QStringLiteral("1"));
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M1_6"))->isEnabled());
}

// Closing the frame has to go through the game's own closing, or the rows of the unfinished game
// would stay in the store.
TEST_F(BoardGameWindow, TheProgramEndingMidGameEndsTheGameFirst) {
  frame.resize(1024, 700);
  frame.show();
  WireCommands(frame);
  GameTest(QStringLiteral("Zwierzęta"), {"kot", "pies", "mysz", "kura"});
  To_game* w = Open();
  ASSERT_TRUE(w);
  NewGame(w);
  Turn(w, true, false);
  ASSERT_EQ(Rows().size(), 1);
  dialogs.messages.clear();
  dialogs.answer = true;  // "Czy na pewno opuścić program ?"
  frame.close();
  // The first message is the question about leaving the program, answered with yes by
  // dialogs.answer. The second comes from the game being broken off.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("GRA"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Gra przerwana.|Wynik nie będzie rejestrowany.|"));
  EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(BoardGameWindow, TheWindowsFitTheFrameOfTheSmallScreen) {
  WireCommands(frame);
  frame.PlaceOnScreen();
  frame.show();
  // The fit below says something about a small screen only if the frame was really placed on one,
  // so a wider frame stops the test.
  ASSERT_LE(frame.width(), 800);
  GameTest(QStringLiteral("Zwierzęta"), {"kot"});
  To_game* w = Open();
  ASSERT_TRUE(w);
  // Lets the pending layout events run, as the sizes compared below are not final before that.
  QApplication::processEvents();
  const QWidget* viewport = Find<QMdiArea>(frame, "mdi")->viewport();
  // The game's rectangle is moved into the coordinates of the MDI viewport and has to lie wholly
  // inside it, so no part needs scrolling. On failure the sizes and the least size of the window
  // are printed.
  EXPECT_TRUE(viewport->rect().contains(QRect(w->mapTo(viewport, QPoint(0, 0)), w->size())))
      << w->width() << " x " << w->height() << " in " << viewport->width() << " x " << viewport->height()
      << "; the least it takes: " << w->minimumSizeHint().width() << " x " << w->minimumSizeHint().height();
  To_NewGame setup(frame);
  // The setup window is never shown here. Its size hint tells what it would ask for.
  EXPECT_LE(setup.sizeHint().width(), 1024);
  EXPECT_LE(setup.sizeHint().height(), 600);
  Shot(w, "small-screen");
}

// The 34 cells form two rows, 1 to 17 and 18 to 34. Left and right wrap within a row, so left of 1
// is 17, while up and down move by 17, so below 5 is 22. Typing ignores the rows and runs through
// all cells as one ring.
TEST_F(BoardGameWindow, AnswerCellsTakeOneCapitalEachAndTheArrowsWrapInTheirRow) {
  const qint64 t = GameTest(QStringLiteral("Klawisze"), {"abc"});
  const qint64 q = tdm.questions().GetQuestionIdByNr(t, 1);
  To_gamequestion w(tdm, q, QStringLiteral("ABC"), {}, nullptr);
  ASSERT_TRUE(ShowActive(&w));
  // Gives the number of the focused cell from 1, or 0 when the focus is elsewhere. cell() itself
  // counts from 0.
  const auto at = [&w] {
    for (int i = 0; i < board::kAnswerCells; ++i)
      if (QApplication::focusWidget() == w.cell(i)) return i + 1;
    return 0;
  };
  EXPECT_EQ(at(), 1);
  TypeHere(&w, QStringLiteral("ż1"));
  EXPECT_EQ(w.cell(0)->text(), QStringLiteral("Ż"));
  EXPECT_EQ(w.cell(1)->text(), QStringLiteral("1"));
  EXPECT_EQ(at(), 3);
  Press(&w, Qt::Key_F2);  // not a key for a cell: nothing moves
  EXPECT_EQ(at(), 3);
  // Backspace empties the focused cell and steps back. The first press leaves cell 3, which was
  // empty, and keeps the "1" in cell 2; the second removes it.
  Press(&w, Qt::Key_Backspace);
  EXPECT_EQ(at(), 2);
  Press(&w, Qt::Key_Backspace);  // empties the cell it leaves
  EXPECT_EQ(w.cell(1)->text(), QString());
  const struct {
    int from, key, to;
  } moves[] = {
      {1, Qt::Key_Left, 17},  {17, Qt::Key_Right, 1}, {18, Qt::Key_Left, 34}, {34, Qt::Key_Right, 18},
      {5, Qt::Key_Down, 22},  {22, Qt::Key_Up, 5},    {30, Qt::Key_Up, 13},
  };
  for (const auto& m : moves) {
    w.cell(m.from - 1)->setFocus();
    Press(&w, m.key);
    EXPECT_EQ(at(), m.to) << m.from << " " << m.key;
  }
  // Typing goes on into the second row and from the last cell to the first.
  w.cell(16)->setFocus();
  TypeHere(&w, QStringLiteral("x"));
  EXPECT_EQ(at(), 18);
  w.cell(33)->setFocus();
  TypeHere(&w, QStringLiteral("?"));
  EXPECT_EQ(at(), 1);
  // Empty cells between letters read as spaces, so each character keeps its place: 1 + 15 + 1 + 16
  // + 1 = 34. Empty cells after the last letter are left out, as "ABC" in the picture test shows.
  EXPECT_EQ(w.Typed(), QStringLiteral("Ż") + QString(15, u' ') + QStringLiteral("X") + QString(16, u' ') +
                           QStringLiteral("?"));
  w.reject();
}

TEST_F(BoardGameWindow, AfterThePictureTheKeysGoOnIntoTheCells) {
  const qint64 t = GameTest(QStringLiteral("Obrazek"), {"abc"});
  const qint64 q = tdm.questions().GetQuestionIdByNr(t, 1);
  // The picture is stored before the question window is built, because the button for it is on
  // only for a question that has one.
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "BMP"));
  ASSERT_TRUE(tdm.questions().SetPicture(q, bmp).ok());
  To_gamequestion w(tdm, q, QStringLiteral("ABC"), {}, nullptr);
  ASSERT_TRUE(ShowActive(&w));
  TypeHere(&w, QStringLiteral("a"));
  auto* picture = Find<QPushButton>(&w, "picture");
  ASSERT_TRUE(picture->isEnabled());
  picture->setFocus(Qt::MouseFocusReason);  // as the click on it does
  WhenModal<To_rys>([](To_rys* r) { r->accept(); });
  picture->click();
  // The "a" went into cell 1 and the focus then left the cells. If it did not return to cell 2
  // after the picture closes, "bc" would be lost on the button.
  TypeHere(&w, QStringLiteral("bc"));
  EXPECT_EQ(w.Typed(), QStringLiteral("ABC"));
  w.reject();
}

}  // namespace
}  // namespace orbik::test
