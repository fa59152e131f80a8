// The test printouts: options, copies, answers, pictures, the page rule, and
// the crossword's grid block and clue rows, as the report models hold them.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

#include "base/password.h"
#include "printing/crossword_printout.h"
#include "printing/page_selection.h"
#include "printing/test_printout.h"
#include "support/core/bitmaps.h"
#include "support/core/store_fixture.h"

namespace orbik::printing {
namespace {

using test::MakeBitmap;

// The texts of a band's text items, in order.
QStringList Texts(const Band& band) {
  QStringList out;
  // Boxes and pictures are skipped, but a text item with empty text is kept, so positions in the
  // list stay meaningful.
  for (const Item& i : band.items)
    if (i.kind == Item::Kind::Text) out << i.text;
  return out;
}

// A match needs the whole text of an item; a part of it is not enough.
bool HasText(const Band& band, const QString& text) { return Texts(band).contains(text); }

// The answer lines of a report as "letter text" with " X" when marked.
QStringList AnswerLines(const Report& report) {
  QStringList out;
  for (const Band& b : report.bands) {
    // Answer lines are known by their form alone: no frame and a height of 23. Question blocks are
    // framed and copy headers have another height, so a change of the line height in the report
    // would leave this list empty.
    if (b.framed || b.height != 23) continue;
    const QStringList t = Texts(b);
    // The items come as letter, then text; a third text item is taken as the mark of a correct
    // answer, whatever it says.
    out << t[0] + u' ' + t[1] + (t.size() > 2 ? QStringLiteral(" X") : QString());
  }
  return out;
}

TEST(PrintOptions, PointsLevelAndKeepingAnswersAreOnlyForChoiceTests) {
  const struct {
    int kind;
    bool choice;
  } kinds[] = {{kind::kSingle, true}, {kind::kMultiple, true}, {kind::kCrossword, false}, {kind::kMiniCrossword, false}};
  for (const auto& k : kinds) {
    // Doubling the bit visits the flags one at a time up to the highest in kAll, so a new option
    // is tested without a change here and is expected to be enabled for every kind.
    for (int bit = 1; bit <= option::kAll; bit <<= 1) {
      const bool kindBound = bit == option::kPoints || bit == option::kLevel || bit == option::kKeepWithAnswers;
      // An option not bound to the kind is enabled everywhere; a bound one needs a choice test.
      // Points are thus expected on for kSingle and off for kCrossword.
      EXPECT_EQ(OptionEnabled(bit, k.kind), !kindBound || k.choice) << "kind " << k.kind << " bit " << bit;
    }
  }
}

TEST(PrintOptions, ACopyIsPersonalOnlyWithSolverDataAndATarget) {
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_FALSE((PrintOptions{option::kSolverData, true, QString()}.Target().Personal()));
  EXPECT_FALSE((PrintOptions{0, true, QStringLiteral("ala")}.Target().Personal()));
  // The flag in the middle is false here and the copy is still personal: solver data and a
  // non-empty target decide.
  EXPECT_TRUE((PrintOptions{option::kSolverData, false, QStringLiteral("3c")}.Target().Personal()));
}

TEST(PrintedPicture, IsReducedToTheBoxKeepingItsProportions) {
  const struct {
    int w, h;
    // The box is 185 by 200 and the tighter side sets the scale. 400 × 100 shrinks by 185/400 to a
    // height of 46.25, printed as 46; 370 × 500 would be 250 high at full width, so 200/500
    // applies and gives 148 × 200. Smaller pictures are not enlarged, and one that fits exactly
    // stays as it is.
    PictureSize printed;
  } cases[] = {
      {400, 100, {185, 46}}, {150, 300, {100, 200}}, {370, 500, {148, 200}}, {120, 80, {120, 80}}, {185, 200, {185, 200}},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintedPictureSize(c.w, c.h), c.printed) << c.w << "x" << c.h;
  EXPECT_EQ(BitmapSize(MakeBitmap(400, 100)), (PictureSize{400, 100}));
  // Bytes that are no bitmap give an empty size. The text is long on purpose, so it has to be
  // refused for its content and not for its length.
  EXPECT_EQ(BitmapSize(QByteArray("not a bitmap at all, but long enough")), PictureSize{});
}

TEST(AnswerLetters, FollowTheNumberAndLeaveOthersBlank) {
  EXPECT_EQ(AnswerLetter(1), QStringLiteral("a)"));
  EXPECT_EQ(AnswerLetter(4), QStringLiteral("d)"));
  EXPECT_EQ(AnswerLetter(10), QStringLiteral("j)"));
  // Numbers outside 1 to 10 give one space, not an empty string.
  EXPECT_EQ(AnswerLetter(0), QStringLiteral(" "));
  EXPECT_EQ(AnswerLetter(11), QStringLiteral(" "));
}

TEST(KeepWithAnswers, MovesABlockWhoseAnswersWouldPassTheBottom) {
  // Six questions of 27 with 4 answers (119 each) after the page header's 78 make 792.
  const auto after = [](int block, int answers) {
    // The flag tells whether a copy header takes room on the first page. Place returns true when
    // the block has to start a new page, and it adds the block and its answers to the running
    // height either way.
    KeepWithAnswers keep(false);
    EXPECT_EQ(keep.height(), 78);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(keep.Place(27, 4));
    EXPECT_FALSE(keep.Place(block, answers));
    // The object is returned with its height, so each case goes on from its own filled page.
    return keep;
  };
  // The block of 47 with two answer lines of 23 adds 93 to 792 and gives 885. The next question
  // ends at 1004, one below the limit, and stays.
  KeepWithAnswers fits = after(47, 2);  // U = 885: 92 + 885 + 27 < 1005
  EXPECT_FALSE(fits.Place(27, 4));
  EXPECT_EQ(fits.height(), 885 + 92 + 27);
  // One unit more brings the next question to exactly 1005, which no longer fits, so the limit
  // itself is excluded.
  KeepWithAnswers moves = after(48, 2);  // U = 886
  EXPECT_TRUE(moves.Place(27, 4));
  // After a move the height starts again with the page header and includes the moved question: 78
  // + 27 + 4 × 23 = 197.
  EXPECT_EQ(moves.height(), 197);
  // A copy header adds 40 to the start of the first page.
  EXPECT_EQ(KeepWithAnswers(true).height(), 78 + 40);
}

TEST(PageSelection, RangesAndTickedPagesGiveTheirJobs) {
  PageSelection s;
  s.Reset(5);
  EXPECT_TRUE(s.allPages());
  // All pages together make a single job, while a partial choice gives a job for each page. Jobs
  // count pages from 0.
  EXPECT_EQ(s.Jobs(), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}}));
  // Ranges count from 1 and include both ends, so 2 to 3 becomes the pages 1 and 2.
  s.ChooseRange(2, 3);
  EXPECT_FALSE(s.allPages());
  EXPECT_EQ(s.Jobs(), (std::vector<std::vector<int>>{{1}, {2}}));
  // A range that covers everything is the same as choosing all pages and falls back to one job,
  // not five.
  s.ChooseRange(1, 5);
  EXPECT_TRUE(s.allPages());
  EXPECT_EQ(s.Jobs().size(), 1u);
  // Nothing ticked is a state of its own and must not be taken for all pages, or an empty choice
  // would print everything.
  s.ChooseTicked({false, false, false, false, false});
  EXPECT_TRUE(s.nothingChosen());
  EXPECT_TRUE(s.Jobs().empty());
  s.ChooseTicked({true, false, false, false, true});
  EXPECT_EQ(s.Jobs(), (std::vector<std::vector<int>>{{0}, {4}}));
  s.ChooseTicked({true, true, true, true, true});
  EXPECT_TRUE(s.allPages());
  // A range clears what ticking left.
  s.ChooseTicked({false, false, false, false, false});
  s.ChooseRange(4, 4);
  EXPECT_FALSE(s.nothingChosen());
  EXPECT_EQ(s.Pages(), std::vector<int>{3});
}

class TestPrintouts : public test::StoreFixture {
 protected:
  // The generator is made anew for every call, so the same request and seed repeat the same draw,
  // and a test that wants other orders has to pass other seeds.
  TestPrintout Build(const TestPrintRequest& request, unsigned seed = 7) {
    Random rng(seed);
    return BuildTestPrintout(tdm, request, rng);
  }
};

TEST_F(TestPrintouts, AClassGetsOneCopyPerStudentEachDrawnByTheRulesWithSharedAnswers) {
  const qint64 t = AddTest(QStringLiteral("Ułamki"));
  for (int nr = 1; nr <= 12; ++nr)
    AddQuestion(t, nr, {QStringLiteral("tak"), QStringLiteral("nie"), QStringLiteral("może"), QStringLiteral("nigdy")});
  // The rule draws five of the twelve questions, which gives the five in each copy below.
  ASSERT_TRUE(tdm.questions().InsertRule(t, 5, 1).ok());
  // The students are added out of alphabetical order, so the order of the copies below has to come
  // from sorting by surname. The user in 3d must get no copy.
  AddUserWithPassword(QStringLiteral("zosia"), QString(), QStringLiteral("3c"), QStringLiteral("Zalewska"), QStringLiteral("Zofia"));
  AddUserWithPassword(QStringLiteral("adam"), QString(), QStringLiteral("3c"), QStringLiteral("Adamski"), QStringLiteral("Piotr"));
  AddUserWithPassword(QStringLiteral("ola"), QString(), QStringLiteral("3c"), QStringLiteral("Adamska"), QStringLiteral("Ola"));
  AddUserWithPassword(QStringLiteral("inny"), QString(), QStringLiteral("3d"));

  TestPrintRequest request{{QStringLiteral("Ułamki")}, true, true, true, option::kSolverData | option::kCorrect,
                           {true, false, QStringLiteral("3c")}};
  const TestPrintout p = Build(request);
  ASSERT_EQ(p.copies.size(), 3u);
  QStringList infos;
  for (const PrintCopy& c : p.copies) {
    infos << c.userInfo;
    EXPECT_EQ(c.questions.size(), 5u);
    // A set drops duplicates, so a size of five shows that no question was drawn twice for one
    // copy.
    EXPECT_EQ(QSet<qint64>(c.questions.begin(), c.questions.end()).size(), 5);
  }
  EXPECT_EQ(infos, (QStringList{QStringLiteral("Adamska Ola (3c)"), QStringLiteral("Adamski Piotr (3c)"),
                                QStringLiteral("Zalewska Zofia (3c)")}));
  // This fails only if all three copies have the same questions in the same order; two equal
  // copies are allowed.
  EXPECT_FALSE(p.copies[0].questions == p.copies[1].questions && p.copies[1].questions == p.copies[2].questions);
  // Every drawn question's answers were read once and are what every copy prints.
  QSet<qint64> drawn;
  for (const PrintCopy& c : p.copies) drawn.unite(QSet<qint64>(c.questions.begin(), c.questions.end()));
  // The answers are held once per question id and shared by the copies, so the map has one entry
  // for each distinct drawn question, fewer than 15 when copies overlap.
  EXPECT_EQ(p.answers.size(), static_cast<std::size_t>(drawn.size()));

  const Report report = StandardTestReport(p, QDate(2024, 3, 5));
  // Per copy: a header on a new page, then each question with the lines of its shared answers.
  std::vector<QStringList> copyLines;
  std::vector<std::vector<qint64>> copyQuestions;
  for (const Band& b : report.bands) {
    // The unframed band of height 40 is the copy header. It has to come before any answer line,
    // because the lines below are added to the last list and there is none until a header opens
    // it.
    if (!b.framed && b.height == 40) {
      EXPECT_TRUE(b.newPage);
      copyLines.emplace_back();
      continue;
    }
    if (b.framed) continue;
    const QStringList t = Texts(b);
    // The mark of a correct answer is left out of the line, since only letters and texts are
    // compared here.
    copyLines.back() << t[0] + t[1];
  }
  // An ASSERT, because the loop below indexes three lists.
  ASSERT_EQ(copyLines.size(), 3u);
  for (std::size_t c = 0; c < 3; ++c) {
    QStringList expected;
    // The expected lines follow the copy's own order of questions but take the answers from the
    // shared map, so a copy that shuffled answers for itself would fail.
    for (qint64 id : p.copies[c].questions)
      for (const PrintedAnswer& a : p.answers.at(id)) expected << AnswerLetter(a.nr) + a.text;
    EXPECT_EQ(copyLines[c], expected);
  }
  EXPECT_TRUE(HasText(report.bands[0], QStringLiteral("Adamska Ola (3c)")));
  EXPECT_TRUE(HasText(report.bands[1], QStringLiteral("1.")));
}

TEST_F(TestPrintouts, ShuffledAnswersTakeTheirLettersAndMarksToTheirNewPlaces) {
  const qint64 t = AddTest(QStringLiteral("Kolory"));
  AddQuestion(t, 1, {QStringLiteral("czerwony"), QStringLiteral("zielony"), QStringLiteral("niebieski"), QStringLiteral("żółty")});
  // Several seeds are tried because a single shuffle may leave the answers in their stored order
  // and prove nothing.
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    const TestPrintout p =
        Build({{QStringLiteral("Kolory")}, false, true, true, option::kCorrect, {}}, seed);
    // The test has one question, so the first entry of the map is that question's answers. The
    // reference stays valid as long as p does.
    const std::vector<PrintedAnswer>& answers = p.answers.begin()->second;
    ASSERT_EQ(answers.size(), 4u);
    QStringList lines = AnswerLines(StandardTestReport(p, QDate(2024, 3, 5)));
    QStringList expected;
    for (std::size_t i = 0; i < 4; ++i) {
      // Numbers are given again after the shuffle: the answer in place i is number i + 1, and its
      // letter follows from that.
      EXPECT_EQ(answers[i].nr, static_cast<int>(i) + 1);
      // AddQuestion stores the first answer as the correct one, so the mark has to travel with
      // that text and not stay with the first place.
      EXPECT_EQ(answers[i].correct, answers[i].text == QStringLiteral("czerwony"));
      expected << AnswerLetter(answers[i].nr) + u' ' + answers[i].text +
                      (answers[i].correct ? QStringLiteral(" X") : QString());
    }
    EXPECT_EQ(lines, expected);
    // The letters differ, so sorting puts the lines in letter order, and the first and last must
    // be a) and d).
    std::sort(lines.begin(), lines.end());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("a) ")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("d) ")));
  }
}

TEST_F(TestPrintouts, StoredNumbersGiveTheLettersAndNoMarkWithoutTheOption) {
  const qint64 t = AddTest(QStringLiteral("Luki"));
  const qint64 q = tdm.questions().InsertQuestion(t, 1, QStringLiteral("Pytanie"), 1, 1).value;
  ASSERT_TRUE(tdm.questions().InsertAnswer(1, q, true, QStringLiteral("jeden")).ok());
  ASSERT_TRUE(tdm.questions().InsertAnswer(2, q, false, QStringLiteral("dwa")).ok());
  // The number 3 is skipped on purpose: the letter has to come from the stored number, giving d),
  // and not from the third place, which would give c).
  ASSERT_TRUE(tdm.questions().InsertAnswer(4, q, false, QStringLiteral("cztery")).ok());
  // Unlike in the shuffling test the third switch is off, so the answers keep their stored
  // numbers. No option is set either, so the correct answer gets no mark.
  const TestPrintout p = Build({{QStringLiteral("Luki")}, false, true, false, 0, {}});
  EXPECT_EQ(AnswerLines(StandardTestReport(p, QDate(2024, 3, 5))),
            (QStringList{QStringLiteral("a) jeden"), QStringLiteral("b) dwa"), QStringLiteral("d) cztery")}));
}

TEST_F(TestPrintouts, TheHeaderNamesEachTestOnItsOwnLineOnlyWithTheOption) {
  AddTest(TestRowOf(QStringLiteral("Pierwszy"), kind::kSingle), 2);
  AddTest(TestRowOf(QStringLiteral("Drugi"), kind::kSingle), 2);
  const QStringList both{QStringLiteral("Pierwszy"), QStringLiteral("Drugi")};
  const TestPrintout named = Build({both, false, true, false, option::kNameInHeader, {}});
  // The names are joined by a single carriage return in the order of the request, so they stay one
  // text item.
  EXPECT_EQ(named.header, QStringLiteral("Pierwszy\rDrugi"));
  const Report report = StandardTestReport(named, QDate(2024, 3, 5));
  EXPECT_EQ(Texts(report.pageHeader),
            (QStringList{QStringLiteral("Pierwszy\rDrugi"), QStringLiteral("5.03.2024"), QStringLiteral("Strona: ")}));
  // The item holds just the label; its flag tells the printing side to add the page number.
  EXPECT_TRUE(report.pageHeader.items.back().pageCounter);
  const TestPrintout plain = Build({both, false, true, false, 0, {}});
  // Without the option the name's item is still there with empty text, so the date and the page
  // label keep their places in the list.
  EXPECT_EQ(Texts(StandardTestReport(plain, QDate(2024, 3, 5)).pageHeader).first(), QString());
  // No target means one copy, and it holds the questions of both tests, two from each.
  EXPECT_EQ(plain.copies.size(), 1u);
  EXPECT_EQ(plain.copies[0].questions.size(), 4u);
}

TEST_F(TestPrintouts, APictureStandsBelowPointsAndLevelAndSetsTheBlockHeight) {
  const qint64 t = AddTest(QStringLiteral("Obrazki"));
  const qint64 wide = AddQuestion(t, 1);
  const qint64 tall = AddQuestion(t, 2);
  AddQuestion(t, 3);
  ASSERT_TRUE(tdm.questions().SetPicture(wide, MakeBitmap(400, 100)).ok());
  ASSERT_TRUE(tdm.questions().SetPicture(tall, MakeBitmap(150, 300)).ok());
  // Collects the framed blocks alone, as the answer lines are of no interest here; a block without
  // a picture gives -1 for y.
  const auto blocks = [&](int options) {
    std::vector<std::pair<int, int>> out;  // picture y and block height
    const Report r = StandardTestReport(Build({{QStringLiteral("Obrazki")}, false, true, false, options, {}}), {});
    for (const Band& b : r.bands) {
      if (!b.framed) continue;
      int y = -1;
      for (const Item& i : b.items)
        if (i.kind == Item::Kind::Picture) y = i.y;
      out.emplace_back(y, b.height);
    }
    return out;
  };
  // A line with points pushes the picture from 5 down to 23, and the block ends 2 below it. The
  // wide picture is printed 46 high and the tall one 200, so the blocks are 71 and 225 high with
  // points, 53 and 207 without. The block without a picture stays at 27 in both cases.
  EXPECT_EQ(blocks(option::kPoints), (std::vector<std::pair<int, int>>{{23, 23 + 46 + 2}, {23, 23 + 200 + 2}, {-1, 27}}));
  EXPECT_EQ(blocks(0), (std::vector<std::pair<int, int>>{{5, 5 + 46 + 2}, {5, 5 + 200 + 2}, {-1, 27}}));
  const Report r = StandardTestReport(
      Build({{QStringLiteral("Obrazki")}, false, true, false, option::kPoints | option::kLevel, {}}), {});
  // Both values are those AddQuestion stores when none are given.
  EXPECT_TRUE(HasText(r.bands[0], QStringLiteral("Punkty: 1")));
  EXPECT_TRUE(HasText(r.bands[0], QStringLiteral("Poziom: 1")));
}

TEST_F(TestPrintouts, KeepingAnswersMovesTheBlocksTheRunningHeightSendsOn) {
  const qint64 t = AddTest(QStringLiteral("Długi"));
  for (int nr = 1; nr <= 16; ++nr)
    AddQuestion(t, nr, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
  const auto moved = [&](int options) {
    std::vector<int> out;
    int number = 0;
    // The comma raises the number for every framed block before its page flag is looked at, so the
    // list holds question numbers from 1 and not band positions.
    for (const Band& b : StandardTestReport(Build({{QStringLiteral("Długi")}, false, true, false, options, {}}), {}).bands)
      if (b.framed && (++number, b.newPage)) out.push_back(number);
    return out;
  };
  // Each question adds 27 + 4 × 23 = 119: before the 8th U = 78 + 7 × 119 = 911 ≥ 886, so it
  // moves and U = 197 with it; before the 15th U = 197 + 6 × 119 = 911 again.
  EXPECT_EQ(moved(option::kKeepWithAnswers), (std::vector<int>{8, 15}));
  // Without the option the blocks are not sent on by the report, whatever their height.
  EXPECT_TRUE(moved(0).empty());
}

TEST_F(TestPrintouts, AClassWithoutUsersGivesNoCopyAndIsTold) {
  AddTest(TestRowOf(QStringLiteral("Pusty"), kind::kSingle), 1);
  const PrintTarget target{true, false, QStringLiteral("4z")};
  const TestPrintout p = Build({{QStringLiteral("Pusty")}, false, true, false, option::kSolverData, target});
  EXPECT_TRUE(p.copies.empty());
  // The message belongs to this call and not to the building of the copies: an empty class just
  // gives an empty list there.
  EXPECT_TRUE(TellEmptyClass(dialogs, target, p.copies.size()));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Klasa: 4z|nie ma uczniów.|"));
  // The second flag makes the target a single user, and then no message about a class is due, even
  // with zero copies.
  EXPECT_FALSE(TellEmptyClass(dialogs, {true, true, QStringLiteral("ala")}, 0));
}

TEST_F(TestPrintouts, AProtectedTestsAnswersNeedItsPassword) {
  AddTest(TestRowOf(QStringLiteral("Tajny"), kind::kSingle, 1, QStringLiteral("klucz")), 1);
  AddTest(TestRowOf(QStringLiteral("Jawny"), kind::kSingle), 1);
  const QStringList tests{QStringLiteral("Jawny"), QStringLiteral("Tajny")};
  // Printing the name gives nothing away, so no password is asked although one of the tests is
  // protected.
  EXPECT_TRUE(MayPrintAnswers(tdm, session, dialogs, tests, option::kNameInHeader));
  EXPECT_TRUE(dialogs.messages.empty());
  dialogs.inputs = {QStringLiteral("zły")};
  // One protected test among those chosen is enough to ask. The refusal is not remembered, so the
  // next call asks again and can succeed.
  EXPECT_FALSE(MayPrintAnswers(tdm, session, dialogs, tests, option::kCorrect));
  dialogs.inputs = {QStringLiteral("klucz")};
  EXPECT_TRUE(MayPrintAnswers(tdm, session, dialogs, tests, option::kCorrect));
  // The used up input shows that the password was really asked for, and that the test without one
  // did not ask.
  EXPECT_TRUE(dialogs.inputs.isEmpty());
}

class CrosswordPrintouts : public test::StoreFixture {
 protected:
  // A crossword: KOT across from A1, KURA down from A1, with key letters 1
  // and 2 linked to A1 and A3.
  void SetUp() override {
    // The base class must run first, because everything below writes into its store.
    StoreFixture::SetUp();
    test = AddTest(QStringLiteral("Zwierzęta"), kind::kCrossword);
    Word(101, 1, QStringLiteral("Miauczy"), QStringLiteral("KOT"));
    // Both words start in A1 and share the K. KURA runs down through A2, A3 and A4, so the key
    // cell A3 below stands on its R.
    Word(101, 2, QStringLiteral("Gdacze"), QStringLiteral("KURA"));
    ASSERT_TRUE(tdm.questions().InsertKeywordCell(test, 1, QStringLiteral("A1")).ok());
    ASSERT_TRUE(tdm.questions().InsertKeywordCell(test, 2, QStringLiteral("A3")).ok());
    mini = AddTest(QStringLiteral("Mała"), kind::kMiniCrossword);
    // The start 201 is cell B1, so PIES fills B1 to E1 and the key cell C1 falls on its second
    // letter.
    const qint64 q = tdm.questions().InsertQuestion(mini, 1, QStringLiteral("Szczeka"), 201, 1).value;
    ASSERT_TRUE(tdm.questions().InsertAnswer(1, q, true, QStringLiteral("PIES")).ok());
    ASSERT_TRUE(tdm.questions().InsertKeywordCell(mini, 1, QStringLiteral("C1")).ok());
  }
  // The ASSERT leaves this helper only, so a test that calls it goes on after a failed insert.
  void Word(int at, int direction, const QString& clue, const QString& answer) {
    const qint64 q = tdm.questions().InsertQuestion(test, direction, clue, at, 1).value;
    ASSERT_TRUE(tdm.questions().InsertAnswer(1, q, true, answer).ok());
  }
  // The pointers lead into the band's own items, so the band has to outlive the result and must
  // not change meanwhile.
  static std::vector<const Item*> Boxes(const Band& b) {
    std::vector<const Item*> out;
    for (const Item& i : b.items)
      if (i.kind == Item::Kind::Box) out.push_back(&i);
    return out;
  }
  // The width of 25 tells cells from the frame and other boxes. Without such a cell at that spot
  // the result is null, which callers have to check before using it.
  static const Item* BoxAt(const Band& b, int x, int y) {
    for (const Item* i : Boxes(b))
      if (i->x == x && i->y == y && i->width == 25) return i;
    return nullptr;
  }
  qint64 test = 0;
  qint64 mini = 0;
};

TEST_F(CrosswordPrintouts, TheGridBlockShowsWordsKeyWordAndSamples) {
  const CrosswordPrintout p = BuildCrosswordPrintout(tdm, QStringLiteral("Zwierzęta"), option::kCorrect, {});
  // With no target there is still one copy, under an empty name.
  ASSERT_EQ(p.copies, QStringList{QString()});
  const Band block = GridBlock(p.model, true);
  EXPECT_EQ(block.height, 635);
  int hatched = 0, plain = 0;
  for (const Item* i : Boxes(block)) {
    if (i->width != 25) continue;
    if (i->fill == Fill::ForwardHatch) ++hatched;
    if (i->fill == Fill::None) ++plain;
  }
  // 300 cells (6 of the two words), 15 key slotTop (2 linked), 3 hatched samples.
  EXPECT_EQ(plain, 6 + 2);
  // The words cover 3 + 4 cells less the shared K, so 6 of 300 stay plain and 294 are hatched. Of
  // the 15 key slots 2 are linked and 13 hatched, and the samples add 3.
  EXPECT_EQ(hatched, 294 + 13 + 3);
  // Cells repeat every 32 units from (48, 24), with columns going right and rows going down. C5 is
  // therefore at 48 + 2 × 32 and 24 + 4 × 32.
  const Item* a1 = BoxAt(block, 48, 24);
  const Item* a3 = BoxAt(block, 48, 24 + 64);
  const Item* b1 = BoxAt(block, 48 + 32, 24);
  const Item* c5 = BoxAt(block, 48 + 64, 24 + 128);
  ASSERT_TRUE(a1 && a3 && b1 && c5);
  // The thick border marks cells that give a letter to the key word. B1 belongs to KOT but not to
  // the key word, so it keeps a border of 1.
  EXPECT_EQ(a1->border, 2);
  EXPECT_EQ(a3->border, 2);
  EXPECT_EQ(b1->border, 1);
  EXPECT_EQ(b1->fill, Fill::None);
  EXPECT_EQ(c5->fill, Fill::ForwardHatch);
  const QStringList texts = Texts(block);
  EXPECT_TRUE(texts.contains(QStringLiteral("Hasło:")));
  // No word here contains Ł, so this text has to come from the labels around the grid; the same
  // goes for 15.
  EXPECT_TRUE(texts.contains(QStringLiteral("Ł")));
  EXPECT_TRUE(texts.contains(QStringLiteral("15")));
  EXPECT_TRUE(texts.contains(QStringLiteral("A3")));  // the second slot's label
  // A letter is a text of cell width placed 4 below the top of its box. A cell without one gives
  // an empty string, the same as a letter that is empty.
  const auto letterIn = [](const Band& b, int x, int y) {
    for (const Item& i : b.items)
      if (i.kind == Item::Kind::Text && i.x == x && i.y == y + 4 && i.width == 25) return i.text;
    return QString();
  };
  // The last row starts at 24 + 448 = 472 and is 25 high; 27 more gives 524, the top of the key
  // slots.
  const int slotTop = 24 + 14 * 32 + 25 + 27;
  const struct {
    int x, y;
    const char* letter;
  } letters[] = {{48, 24, "K"}, {80, 24, "O"}, {112, 24, "T"}, {48, 56, "U"}, {48, 120, "A"}, {48, slotTop, "K"},
                 {80, slotTop, "R"}, {112, slotTop, ""}};
  // The key slots repeat the letters of their linked cells, K from A1 and R from A3, and the third
  // slot is not linked and stays empty. Without answers all of these places have to be empty, the
  // key slots included, or the sheet would give the solution away.
  for (const auto& l : letters) {
    EXPECT_EQ(letterIn(block, l.x, l.y), QString::fromLatin1(l.letter)) << l.x << "," << l.y;
    EXPECT_EQ(letterIn(GridBlock(p.model, false), l.x, l.y), QString()) << l.x << "," << l.y;
  }
  // The samples: three hatched, three cross-hatched (borders 1, 2, 3), three grey.
  std::vector<std::pair<Fill, int>> samples;
  std::vector<std::uint32_t> greys;
  for (const Item* i : Boxes(block))
    if (i->y > 24 + 15 * 32 + 40) {
      samples.emplace_back(i->fill, i->border);
      if (i->fill == Fill::Solid) greys.push_back(i->rgb);
    }
  EXPECT_EQ(samples, (std::vector<std::pair<Fill, int>>{{Fill::ForwardHatch, 1}, {Fill::ForwardHatch, 2},
                                                        {Fill::ForwardHatch, 3}, {Fill::CrossHatch, 1},
                                                        {Fill::CrossHatch, 2}, {Fill::CrossHatch, 3},
                                                        {Fill::Solid, 1}, {Fill::Solid, 1}, {Fill::Solid, 1}}));
  EXPECT_EQ(greys, (std::vector<std::uint32_t>{0xC0C0C0, 0xA0A0A4, 0x808080}));

}

TEST_F(CrosswordPrintouts, AMiniCrosswordShowsItsKeyColumnOnlyByBorders) {
  const CrosswordPrintout p = BuildCrosswordPrintout(tdm, QStringLiteral("Mała"), option::kCorrect, {});
  const Band block = GridBlock(p.model, true);
  // The block is 125 lower than a full crossword's, as the key slots and the samples are missing.
  EXPECT_EQ(block.height, 510);
  const QStringList texts = Texts(block);
  EXPECT_FALSE(texts.contains(QStringLiteral("Hasło:")));
  for (const Item* i : Boxes(block)) EXPECT_NE(i->fill, Fill::CrossHatch);
  EXPECT_EQ(BoxAt(block, 48 + 64, 24)->border, 2);  // C1 in the key column
  // B1 is the first letter of PIES, yet it has the thin border, so a word's start is not marked as
  // a key cell.
  EXPECT_EQ(BoxAt(block, 48 + 32, 24)->border, 1);
  // The count is 300 cells and one frame, so any extra box fails here.
  EXPECT_EQ(Boxes(block).size(), 301u);  // the frame and the cells: no slotTop, no samples
}

TEST_F(CrosswordPrintouts, CluesFollowTheirHeadingsAndAllRowsGrowForOneWideEntry) {
  // A fixed width for each character keeps the heights independent of the fonts on the machine.
  const TextWidth sevenEach = [](const QString& text, const FontStyle&) { return 7 * static_cast<int>(text.size()); };
  CrosswordPrintout p = BuildCrosswordPrintout(tdm, QStringLiteral("Zwierzęta"), 0, {});
  EXPECT_EQ(ClueRowHeight(p.model, sevenEach), 20);
  const Report report = CrosswordReport(p, QDate(2024, 3, 5), sevenEach);
  // The first two bands are the copy header and the grid; headings and clues start at index 2.
  QStringList rows;
  for (std::size_t i = 2; i < report.bands.size(); ++i) rows << Texts(report.bands[i]).join(u'|');
  EXPECT_EQ(rows, (QStringList{QStringLiteral("POZIOMO:"), QStringLiteral("A1 - Miauczy"), QStringLiteral("PIONOWO:"),
                               QStringLiteral("A1 - Gdacze")}));
  EXPECT_EQ(report.bands[0].height, 1);  // no solver data: an empty copy header
  EXPECT_TRUE(report.pageFooter.items.front().pageCounter);

  // 100 characters of clue: 3 + 5 + 100 characters × 7 > 718.
  Word(505, 1, QStringLiteral("x").repeated(100), QStringLiteral("OSA"));
  // The printout is a snapshot of the store, so it has to be built again to take in the word just
  // added.
  p = BuildCrosswordPrintout(tdm, QStringLiteral("Zwierzęta"), 0, {});
  // The long clue measures 108 × 7 = 756, which passes 718 and needs the taller row.
  EXPECT_EQ(ClueRowHeight(p.model, sevenEach), 35);
  const Report tall = CrosswordReport(p, QDate(2024, 3, 5), sevenEach);
  // Band 3 is the short clue for KOT. It gets 35 as well, because one height is worked out for all
  // rows and not row by row.
  EXPECT_EQ(tall.bands[3].height, 35);
  EXPECT_EQ(tall.bands.back().height, 35);
}

TEST_F(CrosswordPrintouts, EachStudentOfAClassGetsACopyUnderTheirName) {
  AddUserWithPassword(QStringLiteral("ola"), QString(), QStringLiteral("2b"), QStringLiteral("Nowak"), QStringLiteral("Ola"));
  AddUserWithPassword(QStringLiteral("jan"), QString(), QStringLiteral("2b"), QStringLiteral("Bąk"), QStringLiteral("Jan"));
  const CrosswordPrintout p =
      BuildCrosswordPrintout(tdm, QStringLiteral("Zwierzęta"), option::kSolverData, {true, false, QStringLiteral("2b")});
  // The copies are sorted by surname, although ola was added first.
  EXPECT_EQ(p.copies, (QStringList{QStringLiteral("Bąk Jan (2b)"), QStringLiteral("Nowak Ola (2b)")}));
  const Report report = CrosswordReport(p, QDate(2024, 3, 5), [](const QString&, const FontStyle&) { return 10; });
  int copies = 0;
  for (const Band& b : report.bands)
    if (b.newPage) {
      ++copies;
      // With solver data the copy header is 40 high, against 1 without it, and it is the band that
      // starts each copy's page.
      EXPECT_EQ(b.height, 40);
    }
  EXPECT_EQ(copies, 2);
  // An unknown user gives no copy at all, unlike an empty target, which gives one without a name.
  EXPECT_TRUE(BuildCrosswordPrintout(tdm, QStringLiteral("Zwierzęta"), option::kSolverData,
                                     {true, true, QStringLiteral("nikt")})
                  .copies.isEmpty());
}

}  // namespace
}  // namespace orbik::printing
