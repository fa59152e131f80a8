// The quiz show's rules without its window: the ladder, the final levels and
// the rows they store, the three helps, the host's confirmation and the
// comments file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <bit>
#include <map>
#include <set>

#include "solving/quiz_comments.h"
#include "solving/quiz_game.h"
#include "text/cp1250.h"

using namespace orbik;
using namespace orbik::quiz;

namespace {

// Fifteen questions whose correct answers run A, B, C, D, A ... and whose
// identifiers are 101..115.
std::vector<Question> Ladder() {
  std::vector<Question> ladder;
  for (int i = 0; i < kRungs; ++i) {
    Question q;
    // The question at level n carries the identifier 100 + n, so level 8 has 108; the summary-row
    // checks below compute the stored question number from the level this way.
    q.id = 101 + i;
    q.text = QStringLiteral("Pytanie %1").arg(i + 1);
    q.correct = i % kAnswers;
    ladder.push_back(q);
  }
  return ladder;
}

// Answers right until `level` is reached.
void Climb(QuizGame& game, int level) {
  while (game.level() < level) ASSERT_EQ(game.Answer(game.current().correct).kind, Judgement::Kind::Right);
}

// Rows as "Pytanie|Odpowiedz|Cross", one after another.
QString Text(const QList<AttemptRow>& rows) {
  QStringList out;
  // A right answer to question 101 reads "101|1|-1". Rows are joined with a space, so a string of
  // two rows also checks how many rows there are and in which order.
  for (const AttemptRow& r : rows) out << QStringLiteral("%1|%2|%3").arg(r.Pytanie).arg(r.Odpowiedz).arg(r.Cross);
  return out.join(u' ');
}

// The modulo wraps D back to A: for a correct index of 3 the result is 0. It ignores which answers
// are shown, so it fits only a game where 50:50 has not removed any.
int Wrong(const QuizGame& game) { return (game.current().correct + 1) % kAnswers; }

// A kom.mln record.
QByteArray Record(int kind, const QString& text) {
  QByteArray r(kCommentRecord, '\0');
  // The length byte counts bytes of the code page, one per character, so the text is converted
  // first: "Źle" gives 3, where UTF-8 would give 4.
  const QByteArray bytes = ToCp1250(text);
  r[0] = static_cast<char>(kind);
  r[1] = static_cast<char>(bytes.size());
  // It replaces exactly as many bytes as it inserts, so a text that fits leaves the record at
  // kCommentRecord bytes, zero-padded. The parser steps by whole records, and a changed size would
  // shift the ones after it.
  r.replace(2, bytes.size(), bytes);
  return r;
}

}  // namespace

TEST(QuizLadder, LevelsShortOfThreeHandTheirPlacesToTheNearestLevels) {
  struct Case {
    LevelCounts available, ladder;
  };
  const Case cases[] = {
      {{16, 0, 0, 0, 0}, {15, 0, 0, 0, 0}},   // one level fills the ladder
      {{5, 0, 10, 0, 0}, {5, 0, 10, 0, 0}},
      {{2, 2, 2, 2, 20}, {2, 2, 2, 2, 7}},
      {{4, 4, 4, 4, 4}, {3, 3, 3, 3, 3}},      // three a level is enough
      {{0, 0, 20, 0, 0}, {0, 0, 15, 0, 0}},
      {{0, 20, 20, 0, 0}, {0, 9, 9, 0, 0}},    // a pass may go past fifteen
      {{3, 3, 3, 3, 2}, {3, 3, 3, 3, 2}},      // too few: the loop ends short
      {{1, 0, 0, 0, 2}, {1, 0, 0, 0, 2}},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The counts may add up to more or less than fifteen: {0, 20, 20, 0, 0} gives 9 + 9 = 18, and
    // {3, 3, 3, 3, 2} gives 14. Cutting the surplus is left to FormLadder.
    EXPECT_EQ(LadderCounts(c.available), c.ladder)
        << c.available[0] << c.available[1] << c.available[2] << c.available[3] << c.available[4];
  }
}

TEST(QuizLadder, TheLadderTakesTheFirstQuestionsOfEachLevelBlockOnce) {
  // Builds the half-open run from..to-1, so places(0, 15) is 0 to 14. FormLadder returns places in
  // the list of available questions, not identifiers.
  const auto places = [](std::size_t from, std::size_t to) {
    std::vector<std::size_t> v;
    for (std::size_t i = from; i < to; ++i) v.push_back(i);
    return v;
  };
  // Two tests of 10 and 6 questions of level 1 only: the first fifteen.
  EXPECT_EQ(FormLadder(16, {16, 0, 0, 0, 0}), places(0, 15));
  // The five of level 1, then the first ten of the level-3 block.
  EXPECT_EQ(FormLadder(15, {5, 0, 10, 0, 0}), places(0, 15));
  std::vector<std::size_t> mixed = {0, 1, 2, 3, 4, 5, 6, 7, 8};  // level 2: 9 of 20
  for (std::size_t i = 20; i < 26; ++i) mixed.push_back(i);       // level 3: 6 of its 9, cut at fifteen
  // The level-2 block covers places 0 to 19 and level 3 starts at 20, whatever number was taken
  // from the first block. The counts are 9 and 9, but after nine places only six remain, hence 20
  // to 25.
  EXPECT_EQ(FormLadder(40, {0, 20, 20, 0, 0}), mixed);
  std::vector<std::size_t> five = {0, 1, 2, 3, 4, 5, 6, 7};  // levels 1-4, two each
  for (std::size_t i = 8; i < 15; ++i) five.push_back(i);    // level 5: the first 7 of 20
  // The four small blocks are used up entirely, so level 5 follows directly at place 8 and the
  // result is 0 to 14 without a gap: 4 * 2 + 7 = 15.
  EXPECT_EQ(FormLadder(28, {2, 2, 2, 2, 20}), five);
  EXPECT_EQ(FormLadder(14, {3, 3, 3, 3, 2}).size(), 14u);
}

TEST(QuizLadder, RungsAndFinalGrades) {
  EXPECT_EQ(RungCaption(1), QStringLiteral("+niedostateczny"));
  EXPECT_EQ(RungCaption(3), QStringLiteral("dopuszczajacy"));
  EXPECT_EQ(RungCaption(4), QStringLiteral("+dopuszczajacy"));
  EXPECT_EQ(RungCaption(15), QStringLiteral("celujący"));
  std::vector<int> guaranteed;
  for (int r = 1; r <= kRungs; ++r)
    if (IsGuaranteedRung(r)) guaranteed.push_back(r);
  EXPECT_EQ(guaranteed, (std::vector<int>{3, 6, 9, 12, 15}));
  EXPECT_EQ(GradeWord(0), QStringLiteral("niedostateczny"));
  EXPECT_EQ(GradeWord(4), QStringLiteral("+dopuszczający"));
  EXPECT_EQ(GradeWord(15), QStringLiteral("celujący"));
  // Level 16 is the final level of a won game, one past the last rung, so it needs a word as well
  // and shares the one of rung 15.
  EXPECT_EQ(GradeWord(16), QStringLiteral("celujący"));
  // A wrong answer falls back to the highest guaranteed rung strictly below the current level. At
  // level 3 that rung is not yet passed, so the result is 0; at 4 it is 3, and at 15 it is 12.
  const std::pair<int, int> wrongAt[] = {{1, 0}, {3, 0}, {4, 3}, {6, 3}, {7, 6}, {10, 9}, {12, 9}, {13, 12}, {15, 12}};
  for (const auto& [level, final] : wrongAt) EXPECT_EQ(GuaranteedLevel(level), final) << level;
  EXPECT_DOUBLE_EQ(KnowingChance(1), 90);
  EXPECT_DOUBLE_EQ(KnowingChance(15), 30);
}

TEST(QuizLadder, PicturesBySizeAndTheAnswersFontByTheBoxHeight) {
  // Each limit belongs to the smaller size: 800 still gives 1 and 801 gives 2. The digit ends the
  // picture's file name, as the existence check below builds it.
  const std::pair<int, int> digits[] = {{640, 1}, {800, 1}, {801, 2}, {1024, 2}, {1025, 3}, {1152, 3}, {1153, 4}, {1920, 4}};
  for (const auto& [width, digit] : digits) EXPECT_EQ(PictureSizeDigit(width), digit) << width;
  // Sizes grow by a point for every ten units of height from 75 on, so 75 to 84 gives 11 and 85
  // gives 12. Below that 10 is the floor, and from 125 on 16 is the ceiling.
  const std::pair<int, int> sizes[] = {{40, 10}, {74, 10}, {75, 11}, {84, 11}, {85, 12}, {95, 13},
                                       {105, 14}, {114, 14}, {115, 15}, {124, 15}, {125, 16}, {300, 16}};
  for (const auto& [height, points] : sizes) EXPECT_EQ(AnswerPointSize(height), points) << height;
  // The program folder holds the nineteen pictures in every size.
  const QStringList names = PictureNames();
  EXPECT_EQ(names.size(), 19);
  // Nineteen names in four sizes make 76 files. They are looked up in the built program folder, so
  // that folder must be filled before this test runs.
  for (int d = 1; d <= 4; ++d)
    for (const QString& name : names)
      EXPECT_TRUE(QFile::exists(QStringLiteral(ORBIK_BUILD_PROGRAM_DIR "/images/%1%2.bmp").arg(name).arg(d))) << name.toStdString() << d;
}

TEST(QuizGameplay, TheGameEndsOnItsFinalLevelAndStoresItsSummaryRow) {
  struct Case {
    const char* how;
    int level;  // where it ends
    bool resign;
    Judgement::Kind kind;
    int final;
    const char* word;
  };
  const Case cases[] = {
      {"wrong at 4", 4, false, Judgement::Kind::Wrong, 3, "dopuszczający"},
      {"wrong at 3", 3, false, Judgement::Kind::Wrong, 0, "niedostateczny"},
      {"wrong at 15", 15, false, Judgement::Kind::Wrong, 12, "bardzo dobry"},
      {"resigned at 8", 8, true, Judgement::Kind::Resigned, 7, "+dostateczny"},
      {"resigned at 1", 1, true, Judgement::Kind::Resigned, 0, "niedostateczny"},
  };
  for (const Case& c : cases) {
    QuizGame game(Ladder());
    Climb(game, c.level);
    // Resigning at level 8 keeps the 7 levels already passed, while a wrong answer drops to the
    // guaranteed level, for example from 4 to 3.
    const Judgement j = c.resign ? game.Resign() : game.Answer(Wrong(game));
    EXPECT_EQ(j.kind, c.kind) << c.how;
    EXPECT_TRUE(game.over()) << c.how;
    // A missing final level has to stop the test here, because the following lines dereference it.
    ASSERT_TRUE(j.finalLevel) << c.how;
    EXPECT_EQ(*j.finalLevel, c.final) << c.how;
    EXPECT_EQ(GradeWord(*j.finalLevel), QString::fromUtf8(c.word)) << c.how;
    // The question on screen as wrong, and the summary under the test.
    EXPECT_EQ(Text(RowsOf(j, 7)), QStringLiteral("%1|0|-1 7|1|%2").arg(100 + c.level).arg(-(c.final + 10))) << c.how;
  }

  // A right answer stores its row only; the fifteenth wins.
  QuizGame game(Ladder());
  const Judgement first = game.Answer(game.current().correct);
  EXPECT_EQ(Text(RowsOf(first, 7)), QStringLiteral("101|1|-1"));
  Climb(game, kRungs);
  const Judgement last = game.Answer(game.current().correct);
  EXPECT_EQ(last.kind, Judgement::Kind::Won);
  EXPECT_EQ(game.level(), kWonLevel);
  EXPECT_TRUE(game.over());
  EXPECT_EQ(GradeWord(*last.finalLevel), QStringLiteral("celujący"));
  // The winning answer stores its own row as right and then the summary, where -26 is -(16 + 10).
  EXPECT_EQ(Text(RowsOf(last, 7)), QStringLiteral("115|1|-1 7|1|-26"));
  EXPECT_FALSE(game.Available(QuizGame::Help::Audience));  // nothing reacts after the end
}

TEST(QuizHelps, TheAudienceGivesAHundredPercentAndNothingToRemovedAnswers) {
  Random rng(11);
  for (int level = 1; level <= kRungs; ++level) {
    for (int correct = 0; correct < kAnswers; ++correct) {
      // Besides all four answers, the correct one is paired with its next and its previous
      // neighbour; adding 3 modulo 4 steps back by one, so A is paired with B and with D.
      for (AnswerMask shown : {kAllAnswers, Bit(correct) | Bit((correct + 1) % 4), Bit(correct) | Bit((correct + 3) % 4)}) {
        for (int n = 0; n < 200; ++n) {
          const AudienceVotes v = AskAudience(level, correct, shown, rng);
          // The sum must be exactly 100 on every draw, so whatever rounding leaves over has to
          // land on a shown answer.
          EXPECT_EQ(v.percent[0] + v.percent[1] + v.percent[2] + v.percent[3], 100);
          for (int a = 0; a < kAnswers; ++a) {
            EXPECT_GE(v.percent[a], 0);
            if ((shown & Bit(a)) == 0) {
              EXPECT_EQ(v.percent[a], 0) << level << " " << a;
            }
          }
          if (v.knew) {
            EXPECT_GE(v.percent[correct], 26);  // the near draw never falls below 26
          }
        }
      }
    }
  }
}

TEST(QuizHelps, TheAudienceAndTheFriendKnowLessHigherUp) {
  Random rng(5);
  // The generator is captured by reference, so each call continues the same seeded sequence
  // instead of repeating its draws.
  const auto rate = [&rng](int level, bool audience) {
    int knew = 0;
    for (int n = 0; n < 20000; ++n)
      knew += audience ? AskAudience(level, 0, kAllAnswers, rng).knew : PhoneFriend(level, 0, kAllAnswers, rng).knew;
    return knew / 20000.0;
  };
  // With 20000 draws the standard deviation is about 0.002 at a rate of 0.9 and 0.003 at 0.3, so
  // 0.015 leaves more than four deviations. The expected rates are KnowingChance as a fraction.
  EXPECT_NEAR(rate(1, true), 0.9, 0.015);
  EXPECT_NEAR(rate(15, true), 0.3, 0.015);
  EXPECT_NEAR(rate(1, false), 0.9, 0.015);
  EXPECT_NEAR(rate(15, false), 0.3, 0.015);
}

TEST(QuizHelps, TheFriendNamesAShownAnswerInAPhraseOfHisDraw) {
  Random rng(3);
  std::set<int> portraits, wrongNamed;
  for (int n = 0; n < 3000; ++n) {
    const int correct = n % kAnswers;
    const AnswerMask shown = Bit(correct) | Bit((correct + 2) % kAnswers);
    // The top rung is used because the friend knows only about 30 % of the time there, which gives
    // plenty of draws of both outcomes.
    const FriendAdvice f = PhoneFriend(kRungs, correct, shown, rng);
    EXPECT_NE(shown & Bit(f.answer), 0);
    // A friend who does not know never hits the correct answer by luck: with a pair shown he must
    // name the other one.
    EXPECT_EQ(f.knew, f.answer == correct);
    portraits.insert(f.portrait);
    // Without 50:50 a friend who does not know names any wrong answer.
    const FriendAdvice any = PhoneFriend(kRungs, 0, kAllAnswers, rng);
    if (!any.knew) wrongNamed.insert(any.answer);
  }
  // Nine portraits can appear and number 6 is never drawn; the set fails both on an extra number
  // and on a missing one.
  EXPECT_EQ(portraits, (std::set<int>{0, 1, 2, 3, 4, 5, 7, 8, 9}));
  EXPECT_EQ(wrongNamed, (std::set<int>{1, 2, 3}));
  const std::pair<int, const char*> phrases[] = {
      {26, "Nie wiem, postaw na"}, {39, "Nie wiem, postaw na"}, {40, "Być może"},         {54, "Być może"},
      {55, "Wydaje mi się że"},    {69, "Wydaje mi się że"},    {70, "Niewykluczone że"}, {84, "Niewykluczone że"},
      {85, "Na pewno"},            {99, "Na pewno"}};
  for (const auto& [t, phrase] : phrases) EXPECT_EQ(FriendPhrase(t), QString::fromUtf8(phrase)) << t;
}

TEST(QuizHelps, FiftyFiftySlowsDownAndEndsOnAPairWithTheCorrectAnswer) {
  Random rng(17);
  std::map<int, int> remaining;  // the wrong answer left, over many games
  for (int n = 0; n < 3000; ++n) {
    QuizGame game(Ladder());
    Climb(game, 2);  // the correct answer is B
    ASSERT_TRUE(game.StartHalving());
    // A second start is refused while the first halving is still running.
    EXPECT_FALSE(game.StartHalving());
    int interval = kHalvingFirstMs, ticks = 0;
    HalvingTick tick;
    // Each tick shows a pair and gives the delay until the next, which must grow every time. The
    // limit of 100 ticks keeps the loop finite if the last tick never comes.
    do {
      tick = game.Halve(rng);
      ++ticks;
      EXPECT_EQ(std::popcount(static_cast<unsigned>(tick.pair)), 2);
      EXPECT_GT(tick.nextMs, interval);
      interval = tick.nextMs;
    } while (!tick.last && ticks < 100);
    ASSERT_TRUE(tick.last);
    EXPECT_GE(interval, kHalvingLastMs);
    // The last delay may overshoot kHalvingLastMs by a tenth at most, with 1 ms spare for
    // rounding.
    EXPECT_LT(interval, kHalvingLastMs * 1.1 + 1);
    EXPECT_FALSE(game.halving());
    EXPECT_EQ(game.shown(), tick.pair);
    ASSERT_TRUE(game.Shown(1));
    // Clearing the bit of B leaves the bit of the one wrong answer, so the map's keys are masks
    // and not answer indexes.
    ++remaining[tick.pair & ~Bit(1)];
    EXPECT_EQ(game.HelpsLeft(), 2);
    // The next question shows all four answers again.
    game.Answer(1);
    EXPECT_EQ(game.shown(), kAllAnswers);
  }
  ASSERT_EQ(remaining.size(), 3u);
  // Each of the three wrong answers should survive in a third of 3000 games, about 1000; the
  // standard deviation is near 26, so 100 is almost four of them.
  for (const auto& [answer, count] : remaining) EXPECT_NEAR(count, 1000, 100) << answer;
}

TEST(QuizHost, TheConfirmationTellsTheHelpsLeftOrAsksInTheHostsWords) {
  // The first record is the file's header and is skipped. The kind-5 text is the only one a
  // confirmation may use; the kind-2 text must never turn up.
  const HostComments comments = HostComments::Parse(Record(0, QStringLiteral("nagłówek")) +
                                                    Record(5, QStringLiteral("Na pewno ?")) +
                                                    Record(2, QStringLiteral("Brawo")));
  Random rng(2);
  const HostLines own{QStringLiteral("Na pewno ?"), QString()};
  const QString decision = QStringLiteral("To na pewno Twoja ostateczna decyzja ?");
  // Indexed by the number of helps left. With none left there is nothing to count, so only the
  // host's own words remain.
  const HostLines left[] = {own,
                            {QStringLiteral("Masz jeszcze jedną podpowiedź."), decision},
                            {QStringLiteral("Masz jeszcze dwie podpowiedzi."), decision},
                            {QStringLiteral("Masz jeszcze trzy podpowiedzi."), decision}};
  for (int h = 0; h <= 3; ++h) {
    int asOwn = 0;
    for (int n = 0; n < 400; ++n) {
      const HostLines l = Confirmation(h, comments, rng);
      if (l == own) {
        ++asOwn;
      } else {
        EXPECT_EQ(l, left[h]) << h;
      }
    }
    if (h == 0) {
      EXPECT_EQ(asOwn, 400);
    } else {
      // With helps left either form comes up half the time: 200 of 400, with a standard deviation
      // of 10.
      EXPECT_NEAR(asOwn, 200, 40) << h;
    }
  }
}

TEST(QuizHost, CommentsAreReadByKindUpToTheLastWholeRecord) {
  // The header is given a kind that is in use, so it would show up under Grade if it were not
  // skipped. The record of kind 9 must be ignored without disturbing the ones after it.
  const QByteArray bytes = Record(4, QStringLiteral("nagłówek")) + Record(1, QStringLiteral("Źle")) +
                           Record(2, QStringLiteral("Dobrze")) + Record(1, QStringLiteral("Niestety")) +
                           Record(9, QStringLiteral("nieznany")) + Record(2, QStringLiteral("ucięty"));
  const HostComments whole = HostComments::Parse(bytes);
  EXPECT_EQ(whole.Of(Comment::Wrong), (QStringList{"Źle", "Niestety"}));
  EXPECT_EQ(whole.Of(Comment::Right), (QStringList{"Dobrze", "ucięty"}));
  EXPECT_TRUE(whole.Of(Comment::Grade).isEmpty());  // the header is never used
  Random rng(1);
  // Picking from a kind without texts gives an empty string, so a missing comments file does not
  // stop a game.
  EXPECT_EQ(whole.Pick(Comment::Grade, rng), QString());
  std::set<QString> picked;
  for (int n = 0; n < 50; ++n) picked.insert(whole.Pick(Comment::Wrong, rng));
  EXPECT_EQ(picked, (std::set<QString>{"Źle", "Niestety"}));

  // Cut inside the last record, inside the header, and nothing at all.
  EXPECT_EQ(HostComments::Parse(bytes.left(bytes.size() - 1)).Of(Comment::Right), QStringList{"Dobrze"});
  EXPECT_TRUE(HostComments::Parse(bytes.left(100)).Of(Comment::Wrong).isEmpty());
  EXPECT_TRUE(HostComments::Read(QDir::tempPath() + QStringLiteral("/no-such-folder/kom.mln")).Of(Comment::Wrong).isEmpty());
  // A text of the record's whole room, at the very end of the file.
  const QByteArray wide = Record(0, QString()) + Record(3, QString(255, u'x'));
  // The length byte is 255 here, which a signed char would turn into -1, so the parser has to read
  // it as unsigned.
  EXPECT_EQ(HostComments::Parse(wide).Of(Comment::Resigned), QStringList{QString(255, u'x')});
}

TEST(QuizHost, TheProgramsOwnCommentsHoldEightOfEachKind) {
  const HostComments built = HostComments::Read(QStringLiteral(ORBIK_BUILD_PROGRAM_DIR) + QStringLiteral("/kom.mln"));
  for (Comment kind : {Comment::Wrong, Comment::Right, Comment::Resigned, Comment::Grade, Comment::Confirm}) {
    EXPECT_GE(built.Of(kind).size(), 8) << static_cast<int>(kind);
    for (const QString& text : built.Of(kind)) EXPECT_FALSE(text.isEmpty());
  }
  // A confirmation can consist of this text alone, so it must read as a question.
  for (const QString& question : built.Of(Comment::Confirm)) EXPECT_TRUE(question.endsWith(u'?')) << question.toStdString();
}
