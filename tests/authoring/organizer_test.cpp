// The drawing rules as "REGUŁA" stores them, and the organizer's list: its
// seven orders and the row a reload highlights.
#include <gtest/gtest.h>

#include "authoring/drawing_rules.h"
#include "authoring/organizer.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Covers two things read from the store: how many questions of each level a test draws, and the
// organizer's sorted list of tests. Rules are saved, then read back both through ReadDrawingRules
// and as raw rows, so that a zero row can be told from a missing one. For the list, four tests are
// stored whose fields rank them differently, and the names are compared for each order. In
// LevelCounts the first place belongs to level 1.
class DrawingRulesStore : public AuthoringFixture {};

// Gives the stored rows as "level:count", past ReadDrawingRules, which reports 0 for a level that
// has no row.
QStringList Rules(Tdm& tdm, const QString& test) {
  QStringList out;
  for (const RuleRow& r : tdm.questions().GetRules(test)) out << QStringLiteral("%1:%2").arg(r.Poziom).arg(r.Ilosc);
  return out;
}

}  // namespace

TEST_F(DrawingRulesStore, FiveRowsAreStoredZerosIncludedAndReplaceTheOldOnes) {
  const qint64 t = AddTest(QStringLiteral("Test"), kind::kSingle, QStringLiteral("Szkolne"));
  // Questions 1 to 3 get level 1, questions 4 and 5 level 4, hence the counts {3, 0, 0, 2, 0}
  // below.
  for (int nr = 1; nr <= 5; ++nr) AddQuestion(t, nr, {QStringLiteral("a"), QStringLiteral("b")}, 1, nr <= 3 ? 1 : 4);
  // The count comes before the level: two questions from level 1.
  ASSERT_TRUE(tdm.questions().InsertRule(t, 2, 1));

  const DrawingRules read = ReadDrawingRules(tdm, QStringLiteral("Test"));
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.questions, (LevelCounts{3, 0, 0, 2, 0}));
  EXPECT_EQ(read.counts, (LevelCounts{2, 0, 0, 0, 0}));
  // Each level is compared with its own number of questions: 3 of 3 fits, 4 of 3 does not, and a
  // surplus at one level does not help another.
  EXPECT_TRUE(CountsFit(read, {3, 0, 0, 2, 0}));
  EXPECT_FALSE(CountsFit(read, {0, 1, 0, 0, 0})) << "a level without questions";
  EXPECT_FALSE(CountsFit(read, {4, 0, 0, 0, 0}));

  ASSERT_TRUE(SaveDrawingRules(tdm, QStringLiteral("Test"), {0, 0, 0, 0, 0}));
  EXPECT_EQ(Rules(tdm, QStringLiteral("Test")), (QStringList{"1:0", "2:0", "3:0", "4:0", "5:0"}))
      << "all zeros still make five rows: the test keeps counting as one with rules";
  ASSERT_TRUE(SaveDrawingRules(tdm, QStringLiteral("Test"), {3, 0, 0, 1, 0}));
  EXPECT_EQ(Rules(tdm, QStringLiteral("Test")), (QStringList{"1:3", "2:0", "3:0", "4:1", "5:0"}));

  // A row that cannot be written keeps the old rules whole.
  FailInserts("Reguly", "NEW.Poziom = 4");
  // Level 1 would go from 3 to 1, so "1:3" afterwards shows that the refused level 4 row undid the
  // whole save, removal of the old rows included.
  EXPECT_EQ(SaveDrawingRules(tdm, QStringLiteral("Test"), {1, 0, 0, 2, 0}), Refused(store_table::kReguly));
  EXPECT_EQ(Rules(tdm, QStringLiteral("Test")), (QStringList{"1:3", "2:0", "3:0", "4:1", "5:0"}));

  EXPECT_FALSE(KindTakesRules(kind::kCrossword));
  EXPECT_FALSE(KindTakesRules(kind::kMiniCrossword));
  EXPECT_TRUE(KindTakesRules(kind::kQuizShow));
}

namespace {

// Stores four tests in an order that none of the seven expected lists repeats, so a listing that
// merely kept the order of entry would fail each case.
class OrganizerListing : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    const auto section = [this](const char* name) {
      return tdm.dictionaries().InsertSection(QString::fromUtf8(name), QString()).value;
    };
    const auto author = [this](const char* title, const char* surname) {
      return tdm.dictionaries().InsertAuthor(QString::fromUtf8(title), QString::fromUtf8(surname), QStringLiteral("Jan"), QString())
          .value;
    };
    // "Historia" is entered first and so has the earlier row, yet "Biologia" must lead: the
    // section order goes by name and not by id.
    const qint64 historia = section("Historia"), biologia = section("Biologia");
    // By surname Adamski would come first; the expected order starts with "dr", so the title leads
    // the text that is sorted.
    const qint64 mgr = author("mgr", "Adamski"), dr = author("dr", "Zieliński");
    for (const AddedTest& a : std::initializer_list<AddedTest>{
             {"Ćwiczenia", historia, "Klasa 2", mgr, kind::kBoardGame, "Szkolne", 0},
             {"Zadania", biologia, "Klasa 1", dr, kind::kSingle, "Łagodne", 2},
             {"Arkusz", historia, "Klasa 3", mgr, kind::kQuizShow, "", 1},
             {"Dyktando", biologia, "Klasa 2", dr, kind::kMultiple, "Szkolne", 0}}) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(a.name);
      t.Dzial = a.section;
      t.Poziom = QString::fromUtf8(a.level);
      t.Autor = a.author;
      t.Rodzaj = a.kind;
      t.KryteriumOc = QString::fromUtf8(a.criterion);
      t.Autoryzacja = a.security;
      // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
      ASSERT_TRUE(tdm.tests().InsertTestByIds(t).ok());
    }
  }
  // Filled by position in SetUp, so the order of the fields must match the braces there.
  struct AddedTest {
    const char* name;
    qint64 section;
    const char* level;
    qint64 author;
    int kind;
    const char* criterion;
    int security;
  };
  QStringList Names(int item) {
    QStringList out;
    for (const OrganizerRow& r : ReadOrganizerList(tdm, item).rows) out << r.Nazwa;
    return out;
  }
};

}  // namespace

// Ties show the second key: at item 3 both "Klasa 2" tests sit in the middle, "Ćwiczenia" before
// "Dyktando".
TEST_F(OrganizerListing, SevenOrdersEachThenByName) {
  const struct {
    int item;
    QStringList names;
  } cases[] = {
      {0, {"Arkusz", "Ćwiczenia", "Dyktando", "Zadania"}},  // Polish order: Ć after C
      {1, {"Zadania", "Dyktando", "Arkusz", "Ćwiczenia"}},  // kinds 1, 2, 16, 32
      {2, {"Dyktando", "Zadania", "Arkusz", "Ćwiczenia"}},  // Biologia, Historia
      {3, {"Zadania", "Ćwiczenia", "Dyktando", "Arkusz"}},  // Klasa 1, 2, 3
      {4, {"Dyktando", "Zadania", "Arkusz", "Ćwiczenia"}},  // "dr ..." before "mgr ..."
      {5, {"Arkusz", "Zadania", "Ćwiczenia", "Dyktando"}},  // none, Łagodne, Szkolne
      {6, {"Ćwiczenia", "Dyktando", "Arkusz", "Zadania"}},  // security 0, 0, 1, 2
  };
  for (const auto& c : cases) EXPECT_EQ(Names(c.item), c.names) << "item " << c.item;

  const OrganizerList list = ReadOrganizerList(tdm, 0);
  // The cells run parallel to the rows: row 3 by name is "Zadania", with kind, section, author and
  // security turned into display text.
  EXPECT_EQ(list.cells[3], (QStringList{"Zadania", "Jednokrotnego wyboru", "Biologia", "Klasa 1", "dr Zieliński Jan",
                                        "Łagodne", "Zablokowany"}));
  EXPECT_EQ(list.cells[0][1], QStringLiteral("Milionerzy"));
  EXPECT_EQ(list.cells[0][6], QStringLiteral("Tylko do odczytu"));
}

TEST_F(OrganizerListing, AReloadHighlightsTheNamedTestElseTheFirstRow) {
  const QList<OrganizerRow> rows = ReadOrganizerList(tdm, 0).rows;
  // Index 2 is the place of "Dyktando" in the order by name. An unknown or empty name falls back
  // to row 0, and an empty list gives -1, as it has no row.
  EXPECT_EQ(OrganizerHighlight(rows, QStringLiteral("Dyktando")), 2);
  EXPECT_EQ(OrganizerHighlight(rows, QStringLiteral("Usunięty")), 0);
  EXPECT_EQ(OrganizerHighlight(rows, QString()), 0);
  EXPECT_EQ(OrganizerHighlight({}, QStringLiteral("Dyktando")), -1);
}
