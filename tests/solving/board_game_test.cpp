// The board game's rules without a screen: the setup check, the walk and
// the moves, the end of a turn, the rankings, typed answers and hints, the
// board's geometry and the pawn pictures, and the rows a game stores.
#include <gtest/gtest.h>

#include <set>

#include "solving/board_game.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::board;
using namespace orbik::test;

namespace {

// The ids and the numbers in the answers both run from 1, so a question's id matches its place in
// the game and no two answers are alike. The answers are in capitals because Answer compares them
// exactly, case included.
std::vector<BoardQuestion> Questions(int n, double weight = 1) {
  std::vector<BoardQuestion> qs;
  for (int i = 1; i <= n; ++i) qs.push_back({i, QStringLiteral("ODPOWIEDŹ %1").arg(i), weight});
  return qs;
}

// The entries fill the slots from the first one on, so an empty slot before a player has to be
// written out as {"", kNoColour}. The slots after the last entry keep their defaults, and the list
// must not be longer than Slots.
Slots Players(std::initializer_list<std::pair<const char*, int>> players) {
  Slots setup;
  std::size_t k = 0;
  for (const auto& [name, colour] : players) setup[k++] = {QString::fromUtf8(name), false, colour};
  return setup;
}

// One whole turn of the current seat: the throw, the walk, the answer (right
// or wrong, with or without a hint), the move and the end of the turn. The
// positions the pawn stood on after each step.
std::vector<int> Turn(BoardGame& game, int die, bool right, bool hint = false) {
  std::vector<int> steps;
  const int seat = game.current();
  // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function returning a
  // vector cannot do.
  EXPECT_TRUE(game.StartTurn());
  game.Throw(die);
  // The call that returns false may still have moved the pawn, or may have moved nothing.
  // Comparing the position before and after records just the real steps, so a refused step leaves
  // no entry.
  for (bool more = true; more;) {
    const int before = game.player(seat).position;
    more = game.Advance();
    if (game.player(seat).position != before) steps.push_back(game.player(seat).position);
  }
  // The wrong text matches none of the answers that Questions makes, so a turn played with right
  // == false always counts as wrong there.
  game.Answer(right ? game.question().answer : QStringLiteral("ZŁA"), hint);
  // The answer decides this second walk: two squares forward when right, two back when wrong, and
  // only one either way when a hint was used. A throw of 6 with a right answer and no hint
  // therefore gains 8 squares.
  for (bool more = true; more;) {
    const int before = game.player(seat).position;
    more = game.Move();
    if (game.player(seat).position != before) steps.push_back(game.player(seat).position);
  }
  game.EndTurn();
  return steps;
}

}  // namespace

// The checks run in a fixed order: no slot with a colour, then a colour taken twice, then a name
// taken twice. Rows that break two rules at once pin that order, so {"Ala", red} twice must report
// the colour. Repeated kNoColour and repeated empty names are no clash, as the last row shows.
TEST(BoardSetup, TheStatusLineNamesTheFirstRuleBroken) {
  const struct {
    const char* what;
    Slots setup;
    QString message;
  } cases[] = {
      {"nobody", Players({}), kNoPlayerMessage},
      {"names without colours", Players({{"Ala", kNoColour}, {"Ola", kNoColour}}), kNoPlayerMessage},
      {"a colour without a name still blocks it", Players({{"Ala", kRed}, {"", kRed}}), kSameColourMessage},
      {"colour before name", Players({{"Ala", kRed}, {"Ala", kRed}}), kSameColourMessage},
      {"two anonymous players", Players({{"Anonim", kRed}, {"Anonim", kBlue}}), kSameNameMessage},
      {"a name without a colour still counts", Players({{"Ala", kRed}, {"Ala", kNoColour}}), kSameNameMessage},
      {"two players", Players({{"Ala", kRed}, {"Ola", kBlue}}), QString()},
      {"only slot 3", Players({{"", kNoColour}, {"", kNoColour}, {"Ela", kGreen}}), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckSlots(c.setup), c.message) << c.what;
}

// Only slots with a colour get a seat, and seats are numbered from 1 without gaps: slots 2 and 3
// of the array become seats 1 and 2, while Ola, who has no colour, is left out.
TEST(BoardPlay, SeatsFollowTheSlotsAndAGuestIsNeverStored) {
  Slots setup = Players({{"", kNoColour}, {"Ola", kNoColour}, {"Ela", kGreen}, {"Jan", kYellow}});
  setup[2].stored = true;
  setup[3].stored = true;  // a stored flag without a user found
  BoardGame game(Questions(4));
  // The second list gives a user id for each slot, not each seat, with 0 for no user. A player
  // stays stored only with both the flag and an id, so Jan's flag is dropped.
  game.Seat(setup, {0, 0, 7, 0});
  ASSERT_EQ(game.seats(), 2);
  EXPECT_EQ(game.player(1).name, QStringLiteral("Ela"));
  EXPECT_EQ(game.player(1).user, 7);
  EXPECT_TRUE(game.player(1).stored);
  EXPECT_EQ(game.player(2).name, QStringLiteral("Jan"));
  EXPECT_FALSE(game.player(2).stored);
  EXPECT_EQ(game.current(), 1);
  EXPECT_EQ(game.questionIndex(), 1);
  EXPECT_EQ(PawnPoint(game, 1), StartPoint(1));
  EXPECT_EQ(PawnPoint(game, 2), StartPoint(2));
}

TEST(BoardPlay, APawnPassingTheLastSquareStopsAtTheFinishAndAWrongAnswerBringsItBack) {
  // Both passes reach 49 in the same way and differ only in the hint on the last wrong answer,
  // which sets how far the pawn goes back.
  for (const bool hint : {false, true}) {
    BoardGame game(Questions(20));
    game.Seat(Players({{"Ala", kRed}, {"Ola", kBlue}}));
    // Ala to square 49, Ola following on.
    for (const int die : {6, 6, 6, 6, 6}) {
      // Five turns of 6 + 2 bring Ala to 40. Ola's throw of 1 with a wrong answer puts her back at
      // the start each time, so she never nears the finish.
      Turn(game, die, true);
      Turn(game, 1, false);
    }
    // With a hint a right answer is worth one square: 40 + 6 + 1 = 47, and the next throw of 1
    // makes 47 + 1 + 1 = 49.
    Turn(game, 6, true, true);
    Turn(game, 1, false);
    Turn(game, 1, true, true);
    Turn(game, 1, false);
    ASSERT_EQ(game.player(1).position, 49);
    ASSERT_EQ(game.current(), 1);

    const std::vector<int> steps = Turn(game, 6, false, hint);
    // Two steps to the finish, then back one square a step.
    EXPECT_EQ(steps, hint ? (std::vector<int>{50, 51, 50}) : (std::vector<int>{50, 51, 50, 49}));
    // Touching the finish during the walk does not end a pawn's game. That is settled only after
    // the answer, so Ala is still active and the turn passes on as usual.
    EXPECT_TRUE(game.player(1).active);
    EXPECT_FALSE(game.over());
    EXPECT_EQ(game.current(), 2);

    // A right answer on the way to the finish: the step beyond is not taken.
    Turn(game, 1, false);
    // With the hint Ala starts from 50 and needs one step, without it from 49 and needs two. The
    // rest of the throw and the squares won by the answer are dropped.
    EXPECT_EQ(Turn(game, 6, true), hint ? std::vector<int>{51} : (std::vector<int>{50, 51}));
    EXPECT_EQ(game.player(1).position, kFinished);
    EXPECT_FALSE(game.player(1).active);
    EXPECT_EQ(PawnPoint(game, 1), FinishPoint(1));
  }
}

TEST(BoardPlay, APawnAtTheStartAnsweringWrongStaysThere) {
  BoardGame game(Questions(10));
  game.Seat(Players({{"Ala", kRed}}));
  EXPECT_EQ(Turn(game, 1, false), (std::vector<int>{1, 0}));  // the step below the start is not taken
  EXPECT_EQ(game.player(1).position, 0);
  // The answer counts in full as wrong although the pawn went back one square and not two.
  EXPECT_EQ(game.player(1).wrong, 1);
  EXPECT_EQ(PawnPoint(game, 1), StartPoint(1));
}

TEST(BoardPlay, CountsPointsAndMovesOfAnswers) {
  BoardGame game({{1, QStringLiteral("ALA MA"), 2.5}, {2, QStringLiteral("KOT"), 1}, {3, QStringLiteral("X"), 4},
                  {4, QStringLiteral("Y"), 1}, {5, QStringLiteral("Z"), 1}});
  game.Seat(Players({{"Ala", kRed}}));
  ASSERT_TRUE(game.StartTurn());
  game.Throw(3);
  while (game.Advance()) {}
  // A hint shortens the move but not the points: the full weight of 2.5 is credited below.
  EXPECT_TRUE(game.Answer(QStringLiteral("ALA MA"), true));
  EXPECT_EQ(game.pending(), 1);
  while (game.Move()) {}
  game.EndTurn();
  ASSERT_TRUE(game.StartTurn());
  game.Throw(2);
  while (game.Advance()) {}
  EXPECT_FALSE(game.Answer(QStringLiteral("kot"), false));  // the cells hold upper case only
  EXPECT_EQ(game.pending(), -2);
  // The second turn is left without its Move and EndTurn, so these values also show that the
  // counts are already up to date once Answer returns.
  const Player& p = game.player(1);
  EXPECT_EQ(p.right, 1);
  EXPECT_EQ(p.wrong, 1);
  EXPECT_DOUBLE_EQ(p.rightPoints, 2.5);
  EXPECT_DOUBLE_EQ(p.wrongPoints, 1);
  EXPECT_EQ(p.throws, 2);
  // Percent goes by weight, 2.5 of 3.5 points or about 71.4, while Share goes by the number of
  // answers, 1 of 2, and is a fraction and not a percentage.
  EXPECT_DOUBLE_EQ(p.Percent(), 2.5 / 3.5 * 100);
  EXPECT_DOUBLE_EQ(p.Share(), 0.5);
  EXPECT_DOUBLE_EQ(Player{}.Percent(), 0);  // never answered: graded for 0 percent
  EXPECT_DOUBLE_EQ(Player{}.Share(), 0);
}

TEST(BoardPlay, TwoPlayersOverTenQuestionsRunOutAfterTheEighth) {
  BoardGame game(Questions(10));
  game.Seat(Players({{"Ala", kRed}, {"Ola", kBlue}}));
  // Each turn gains three squares, so after four turns a pawn is on square 12 at most and only the
  // questions can end this game. After question 7 the sum is 10 - 7 - 1 = 2, which is not below
  // the two players. Questions 9 and 10 are never asked.
  for (int q = 1; q <= 7; ++q) {
    ASSERT_EQ(game.questionIndex(), q);
    ASSERT_EQ(game.current(), (q - 1) % 2 + 1);
    Turn(game, 1, true);
    ASSERT_FALSE(game.over()) << "after question " << q;
  }
  Turn(game, 1, true);  // seat 2 with question 8: 10 - 8 - 1 < 2
  EXPECT_TRUE(game.over());
  EXPECT_EQ(game.reason(), EndReason::OutOfQuestions);
  EXPECT_FALSE(game.StartTurn());
}

TEST(BoardPlay, AnEmptyListEndsTheGameAtTheFirstThrow) {
  BoardGame game;
  game.Seat(Players({{"Ala", kRed}}));
  // Seating players starts the game even without questions. The end comes from StartTurn, which
  // refuses before a throw is counted.
  EXPECT_TRUE(game.running());
  EXPECT_FALSE(game.StartTurn());
  EXPECT_EQ(game.reason(), EndReason::OutOfQuestions);
  EXPECT_EQ(game.player(1).throws, 0);
}

TEST(BoardPlay, WhenAllFinishFewestThrowsWinThenTheShareThenTheLaterSeat) {
  BoardGame game(Questions(40));
  game.Seat(Players({{"A", kRed}, {"B", kBlue}, {"C", kGreen}, {"D", kYellow}}));
  // Seven throws each, all but B's first answer right; D needs an eighth.
  for (int round = 1; round <= 7; ++round) {
    // A and C gain 8 a turn, stand on 48 after six and finish with the seventh. B's wrong start
    // leaves 4, then five turns make 44, and the seventh throw reaches 50 and the answer 51.
    Turn(game, 6, true);
    Turn(game, 6, round != 1);
    Turn(game, 6, true);
    // D is on 48 after six turns. A throw of 1 and a right answer with a hint make 50, one short
    // of the finish.
    Turn(game, round == 7 ? 1 : 6, true, round == 7);
  }
  ASSERT_FALSE(game.over());
  // The three finished seats are passed over, so D plays on alone.
  ASSERT_EQ(game.current(), 4);
  while (!game.over()) Turn(game, 6, true);
  EXPECT_EQ(game.reason(), EndReason::AllFinished);
  EXPECT_EQ(game.player(4).throws, 8);
  // A, B and C have seven throws each. B falls behind with a share of 6/7, and A and C are equal
  // in both, so the later seat, C, wins. D is last with eight throws in spite of a full share.
  EXPECT_EQ(game.Ranking(), (std::vector<int>{3, 1, 2, 4}));
  // The four at the finish stand on its four spots in the order they came.
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(PawnPoint(game, s), FinishPoint(s));
}

TEST(BoardPlay, WhenQuestionsRunOutTheFurthestWinsThenTheShareThenTheLaterSeat) {
  BoardGame game(Questions(4));
  game.Seat(Players({{"A", kRed}, {"B", kBlue}, {"C", kGreen}}));
  // After this turn 4 - 1 - 1 = 2 is already below three players, yet B and C still play: the
  // questions are weighed only once the last seat has had its turn, so that all get the same
  // number.
  Turn(game, 3, true);          // 5, all right
  Turn(game, 6, false, true);   // 5, all wrong
  Turn(game, 3, true);          // 5, all right
  ASSERT_TRUE(game.over());     // 4 - 3 - 1 < 3
  EXPECT_EQ(game.Ranking(), (std::vector<int>{3, 1, 2}));

  BoardGame further(Questions(4));
  further.Seat(Players({{"A", kRed}, {"B", kBlue}, {"C", kGreen}}));
  Turn(further, 2, false);  // 0
  Turn(further, 6, false);  // 4
  Turn(further, 1, true);   // 3
  // Distance comes before the share: B is first on square 4 without one right answer, ahead of C
  // on 3 with all right.
  EXPECT_EQ(further.Ranking(), (std::vector<int>{2, 3, 1}));
}

TEST(BoardAnswers, TypedCellsReadAsWordsWithSpacesBetween) {
  const auto cells = [](std::initializer_list<std::pair<int, char16_t>> filled) {
    // The braces make every cell a null character, which stands for a cell nobody typed in.
    std::array<QChar, kAnswerCells> c{};
    for (const auto& [at, ch] : filled) c[static_cast<std::size_t>(at)] = QChar(ch);
    return c;
  };
  EXPECT_EQ(TypedAnswer(cells({{0, u'A'}, {1, u'L'}, {2, u'A'}, {4, u'M'}, {5, u'A'}})), QStringLiteral("ALA MA"));
  // Empty cells before the first letter are dropped, but each one between letters counts: cells 4
  // to 17 give 14 spaces.
  EXPECT_EQ(TypedAnswer(cells({{3, u'K'}, {18, u'Ż'}})), QStringLiteral("K") + QString(14, u' ') + QStringLiteral("Ż"));
  // A typed space is treated like an empty cell, so it does not start the answer.
  EXPECT_EQ(TypedAnswer(cells({{5, u' '}, {33, u'Ó'}})), QStringLiteral("Ó"));
  EXPECT_EQ(TypedAnswer(cells({})), QString());
  EXPECT_EQ(UpperAnswer(QStringLiteral("ąćęłńóśźż Zebra")), QStringLiteral("ĄĆĘŁŃÓŚŹŻ ZEBRA"));
}

TEST(BoardAnswers, AHintShowsAQuarterOfTheAnswerAtLeastOneLetter) {
  // The quarter is rounded to the nearest whole number and a half goes to the even one: 6 / 4 =
  // 1.5 gives 2, 10 / 4 = 2.5 also gives 2, 14 / 4 = 3.5 gives 4 and 34 / 4 = 8.5 gives 8. The
  // minimum of one letter applies from length 1 on, not to an empty answer.
  const std::pair<int, int> counts[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 2}, {10, 2}, {14, 4}, {34, 8}};
  for (const auto& [length, hint] : counts) EXPECT_EQ(HintCount(length), hint) << length;
  Random rng(7);
  for (const QString& answer : {QStringLiteral("A"), QStringLiteral("ABCD"), QStringLiteral("ŻÓŁTA KACZKA")}) {
    for (int round = 0; round < 20; ++round) {
      const std::vector<int> at = HintPositions(answer, rng);
      // The set drops repeats, so equal sizes below mean that no position was drawn twice.
      const std::set<int> distinct(at.begin(), at.end());
      EXPECT_EQ(static_cast<int>(at.size()), HintCount(static_cast<int>(answer.size())));
      EXPECT_EQ(distinct.size(), at.size());
      for (int i : at) EXPECT_TRUE(i >= 0 && i < answer.size());
    }
  }
}

TEST(BoardGeometry, PointsScaleWithThePictureWidth) {
  const PawnPicture square1{QStringLiteral("pionek_red"), SquarePoint(1), {kRed}};
  // Points are given for a picture 1000 wide. The pawn's rectangle is centred on the point across
  // and stands on it with its lower edge.
  EXPECT_EQ(PawnRect(square1, 1000), QRect(654 - 25, 744 - 67, 51, 67));
  // At half the width 51 x 67 becomes 25.5 x 33.5 and is rounded up to 26 x 34. The origin is
  // added afterwards and is not scaled.
  EXPECT_EQ(PawnRect(square1, 500, {10, 20}), QRect(10 + 327 - 13, 20 + 372 - 34, 26, 34));
  const PawnPicture four{QStringLiteral("pionek_rbgy"), SquarePoint(50), {kRed, kBlue, kGreen, kYellow}};
  // The picture for four pawns is taller but no wider. Near the edge the rectangle may start left
  // of the board, here at -2.
  EXPECT_EQ(PawnRect(four, 1000), QRect(23 - 25, 294 - 100, 51, 100));
  EXPECT_EQ(SquarePoint(25), QPoint(408, 396));
  EXPECT_EQ(StartPoint(4), QPoint(714, 674));
  EXPECT_EQ(FinishPoint(3), QPoint(22, 521));
  // The pairs sit on both sides of a limit: 800 still gives 1 and 801 gives 2, 1152 gives 3 and
  // 1153 gives 4.
  const std::pair<int, int> digits[] = {{640, 1}, {800, 1}, {801, 2}, {1024, 2}, {1152, 3}, {1153, 4}};
  for (const auto& [width, digit] : digits) EXPECT_EQ(PictureSizeDigit(width), digit) << width;
  EXPECT_EQ(BoardPictureFile(0), QStringLiteral("pl_architektura.bmp"));
  EXPECT_EQ(BoardThumbnailFile(7), QStringLiteral("pl_swiatm.bmp"));
  EXPECT_EQ(BoardCaption(2), QStringLiteral("Baśń"));
}

TEST(BoardGeometry, PawnsSharingASquareShowOneCombinedPicture) {
  const auto names = [](const BoardGame& game) {
    QStringList out;
    for (const PawnPicture& p : PawnPictures(game)) out << p.name + u'@' + QString::number(p.point.x());
    return out;
  };
  // Slots in another order than the colours: the letters go r, b, g, y.
  const Slots four = Players({{"A", kYellow}, {"B", kRed}, {"C", kGreen}, {"D", kBlue}});
  BoardGame game(Questions(20));
  game.Seat(four);
  // Pawns at the start are not combined, since each seat has a start point of its own.
  EXPECT_EQ(names(game), (QStringList{"pionek_yellow@552", "pionek_red@606", "pionek_green@660", "pionek_blue@714"}));
  for (int s = 0; s < 4; ++s) Turn(game, 3, true);
  EXPECT_EQ(names(game), QStringList{QStringLiteral("pionek_rbgy@352")});

  // Seating again puts the pawns back at the start, so the throws below count from 0.
  game.Seat(four);
  // Yellow and red land on 3 + 2 = 5, green and blue on 4 + 2 = 6, which gives one picture for
  // each pair.
  for (const int die : {3, 3, 4, 4}) Turn(game, die, true);
  EXPECT_EQ(names(game), (QStringList{"pionek_ry@352", "pionek_bg@278"}));

  game.Seat(four);
  for (const int die : {3, 3, 3, 1}) Turn(game, die, true);
  EXPECT_EQ(names(game), (QStringList{"pionek_blue@501", "pionek_rgy@352"}));
  // The colours follow the letters of the name, not the seats: yellow sits first but comes last.
  EXPECT_EQ(PawnPictures(game).back().colours, (std::vector<int>{kRed, kGreen, kYellow}));
}

namespace {

// TEST_F needs a class named like the suite, so the empty class only gives these tests their own
// suite over the store fixture.
class BoardStore : public StoreFixture {};

}  // namespace

TEST_F(BoardStore, QuestionsKeepTheirRightAnswersInCapitals) {
  const qint64 t = AddTest(QStringLiteral("Gra"), kind::kBoardGame);
  const qint64 a = AddQuestion(t, 1, {QStringLiteral("źrebię łaciate"), QStringLiteral("nie")}, 2);
  // The first answer given is the right one. When its text is empty the question is left out, and
  // the wrong answer is not taken in its place.
  const qint64 empty = AddQuestion(t, 2, {QString(), QStringLiteral("nie")});
  const qint64 none = tdm.questions().InsertQuestion(t, 1, QStringLiteral("Bez odpowiedzi"), 1, 3).value;
  const std::vector<BoardQuestion> qs = LoadBoardQuestions(tdm, {{a, 0, 1, 1}, {empty, 0, 2, 1}, {none, 0, 3, 1}});
  // ASSERT, because the lines below read qs[0], which must exist.
  ASSERT_EQ(qs.size(), 1u);
  EXPECT_EQ(qs[0].id, a);
  EXPECT_EQ(qs[0].answer, QStringLiteral("ŹREBIĘ ŁACIATE"));
  EXPECT_DOUBLE_EQ(qs[0].weight, 2);
}

TEST_F(BoardStore, OnlyStoredPlayersGetRowsAndAnInterruptedGameLosesItsOwn) {
  const qint64 t = AddTest(QStringLiteral("Gra"), kind::kBoardGame);
  const qint64 q1 = AddQuestion(t, 1), q2 = AddQuestion(t, 2);
  const qint64 ola = AddUser(QStringLiteral("ola"));
  const qint64 jan = AddUser(QStringLiteral("jan"));
  ASSERT_TRUE(tdm.results().WriteAttempt(ola, 0, true, QDate(2024, 1, 2), {{q1, true}}).ok());  // an earlier attempt

  BoardGame game(Questions(4));
  Slots setup = Players({{"ola", kRed}, {"Gość", kBlue}, {"jan", kGreen}});
  setup[0].stored = setup[2].stored = true;
  game.Seat(setup, {ola, 0, jan, 0});
  // One number, the next after the earlier attempt's 1, is shared by all players of the game and
  // marks its rows for the deletion.
  game.SetAttemptNr(NewGameAttemptNr(tdm));
  EXPECT_EQ(game.attemptNr(), 2);
  const QDate today(2024, 5, 6);
  EXPECT_TRUE(StoreAnswer(tdm, game.player(1), game.attemptNr(), q1, true, false, today).ok());
  // Storing for a guest reports success but writes nothing, so the caller need not tell guests
  // apart. Four calls leave three rows.
  EXPECT_TRUE(StoreAnswer(tdm, game.player(2), game.attemptNr(), q1, true, false, today).ok());
  EXPECT_TRUE(StoreAnswer(tdm, game.player(3), game.attemptNr(), q2, false, false, today).ok());
  EXPECT_TRUE(StoreAnswer(tdm, game.player(1), game.attemptNr(), q2, false, false, today).ok());
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 2"), 3);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 2 AND Uzytk = 0"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 2 AND TR = 0 AND Cross = -1 AND Data = '2024-05-06'"), 3);

  EXPECT_TRUE(DeleteGameRows(tdm, game).ok());
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 2"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki"), 1);  // the earlier attempt stays

  // One unit: a refused deletion leaves every row of the game.
  EXPECT_TRUE(StoreAnswer(tdm, game.player(1), game.attemptNr(), q1, true, false, today).ok());
  EXPECT_TRUE(StoreAnswer(tdm, game.player(3), game.attemptNr(), q1, true, false, today).ok());
  // The trigger refuses only jan's rows, so ola's could be deleted on their own. That both rows
  // remain shows that the deletion is undone as a whole.
  ASSERT_TRUE(tdm.db().Exec(QStringLiteral("CREATE TRIGGER keep_jan BEFORE DELETE ON Wyniki WHEN old.Uzytk = %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(jan)));
  EXPECT_FALSE(DeleteGameRows(tdm, game).ok());
  EXPECT_EQ(Count("SELECT count(*) FROM Wyniki WHERE Nr = 2"), 2);
}
