// Sections, authors and grading criteria: their checks, messages and the
// in-use refusals.
#include <gtest/gtest.h>

#include "authoring/dictionaries.h"
#include "support/core/store_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Calls the dictionary functions directly, with no window open, and checks their result, their
// message and what the store then holds. The functions get the store through tdm and put messages
// and questions to dialogs, which records them and replies with dialogs.answer. Most changes take
// a row as read earlier, so the tests fetch it first and read it again afterwards to see the
// effect. A draft of a new criterion lives in memory alone until StoreNewCriterion writes it.
class Dictionaries : public AuthoringFixture {
 protected:
  // Reads the list anew on each call, so it shows the stored state and not a cached one. An
  // unknown name gives an empty row, so a comparison on it fails instead of crashing.
  SectionRow Section(const QString& name) {
    for (const SectionRow& s : tdm.dictionaries().ListSections())
      if (s.Nazwa == name) return s;
    return {};
  }
  // Compares the surname alone and returns the first match; a number added to a repeated surname
  // is part of it, as in "Kowalski[1]".
  AuthorRow Author(const QString& surname) {
    for (const AuthorRow& a : tdm.dictionaries().ListAuthors())
      if (a.Nazwisko == surname) return a;
    return {};
  }
  // Puts each row into one string, such as "62,5 %=4+", in the order the store returns them, so a
  // comparison checks values, grades and order together.
  QStringList Rows(const QString& criterion) {
    QStringList out;
    for (const CriterionRow& r : tdm.dictionaries().GetCriterionRowsForEditor(criterion)) out << PercentText(r.Procent) + u'=' + r.Ocena;
    return out;
  }
};

}  // namespace

TEST_F(Dictionaries, SectionsRefuseRepeatedNamesAndDeletionWhileUsed) {
  // The name is tidied before it is stored: the trailing space goes and the first letter is
  // capitalised, so the row is found as "Ćwiczenia 1".
  EXPECT_TRUE(AddSection(tdm, dialogs, QStringLiteral("ćwiczenia 1 "), QStringLiteral("opis")));
  EXPECT_EQ(Section(QStringLiteral("Ćwiczenia 1")).Opis, QStringLiteral("opis"));
  // The comparison uses the tidied name: "historia" becomes "Historia", which the fixture already
  // holds, and the message shows that form.
  EXPECT_FALSE(AddSection(tdm, dialogs, QStringLiteral("historia"), QString()));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Dział: Historia jest już wprowadzony|"));

  // A rename to the section's own name stores the new description; to another
  // section's name it is refused; brackets never get in.
  const SectionRow s = Section(QStringLiteral("Ćwiczenia 1"));
  EXPECT_TRUE(ChangeSection(tdm, dialogs, s, QStringLiteral("Ćwiczenia 1"), QStringLiteral("nowy opis")));
  EXPECT_EQ(Section(QStringLiteral("Ćwiczenia 1")).Opis, QStringLiteral("nowy opis"));
  EXPECT_FALSE(ChangeSection(tdm, dialogs, s, QStringLiteral("historia "), QString()));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Dział: Historia jest już wprowadzony|"));
  EXPECT_FALSE(ChangeSection(tdm, dialogs, s, QStringLiteral("Dział[1]"), QString()));
  EXPECT_TRUE(ChangeSection(tdm, dialogs, s, QStringLiteral("zadania"), QString()));
  // The same identifier under the new name proves that the row was renamed in place; tests refer
  // to their section by identifier and would lose it otherwise.
  EXPECT_EQ(Section(QStringLiteral("Zadania")).ID_Dzial, s.ID_Dzial);

  AddTest(QStringLiteral("Test 1"));
  // Emptied so that the size of 1 below proves a refusal without a question: a section in use gets
  // just the one message.
  dialogs.messages.clear();
  EXPECT_FALSE(DeleteSectionAsked(tdm, dialogs, Section(QStringLiteral("Historia"))));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("DZIAŁ"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Dział: Historia|jest przypisane do któregoś z testów|"
                                           "Zmień to przypisanie jeżeli chcesz go usunąć"));
  // Answering no must leave the section in place; the second call with the same name can succeed
  // only because it is still there.
  dialogs.answer = false;
  EXPECT_FALSE(DeleteSectionAsked(tdm, dialogs, Section(QStringLiteral("Zadania"))));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("USUŃ"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć Dział: |Zadania ?|"));
  dialogs.answer = true;
  EXPECT_TRUE(DeleteSectionAsked(tdm, dialogs, Section(QStringLiteral("Zadania"))));
  EXPECT_EQ(SectionNames(), (QStringList{"Historia"}));
}

TEST_F(Dictionaries, AuthorsOfTheSameNameAreNumberedSilently) {
  // The same person is added three times. Each call returns a new non-zero identifier, and the
  // surname takes the next number: none, [1], [2].
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(AddAuthor(tdm, dialogs, QStringLiteral("dr"), QStringLiteral("kowalski"), QStringLiteral("adam"), QString()), 0);
  EXPECT_TRUE(dialogs.messages.empty());
  QStringList names;
  // Filtering by first name leaves out the fixture's own author, Nowak Jan.
  for (const AuthorRow& a : tdm.dictionaries().ListAuthors())
    if (a.Imie == QStringLiteral("Adam")) names << a.Nazwisko;
  EXPECT_EQ(names, (QStringList{"Kowalski", "Kowalski[1]", "Kowalski[2]"}));
}

TEST_F(Dictionaries, AuthorChanges) {
  const AuthorRow nowak = Author(QStringLiteral("Nowak"));
  // Unchanged names count as taken: this author has them.
  EXPECT_FALSE(ChangeAuthorNames(tdm, dialogs, nowak, QStringLiteral("Nowak"), QStringLiteral("Jan")));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("AUTOR"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Autor: Nowak Jan|jest już wprowadzony do bazy.|"));
  EXPECT_TRUE(ChangeAuthorNames(tdm, dialogs, nowak, QStringLiteral("nowakowski"), QStringLiteral("jan")));
  // The identifier is unchanged, so tests assigned to this author follow the new names.
  EXPECT_EQ(Author(QStringLiteral("Nowakowski")).ID_Autor, nowak.ID_Autor);

  // Read again because the older row still carries the surname Nowak.
  const AuthorRow a = Author(QStringLiteral("Nowakowski"));
  EXPECT_FALSE(ChangeAuthorEmail(tdm, dialogs, a, QString())) << "a cancelled e-mail window";
  // Trailing spaces are cut before storing, as the next line shows.
  EXPECT_TRUE(ChangeAuthorEmail(tdm, dialogs, a, QStringLiteral("jan@szkola.pl  ")));
  EXPECT_EQ(Author(QStringLiteral("Nowakowski")).Email, QStringLiteral("jan@szkola.pl"));
  EXPECT_TRUE(ChangeAuthorTitle(tdm, dialogs, a, QStringLiteral("docent")));
  EXPECT_EQ(Author(QStringLiteral("Nowakowski")).Tytul, QStringLiteral("docent")) << "a title not in the list";

  // The author of an imported test cannot be changed at all.
  TestRow imported;
  imported.Nazwa = QStringLiteral("Obcy");
  imported.Dzial = section;
  imported.Autor = a.ID_Autor;
  imported.Rodzaj = 1;
  imported.Import = true;
  // Goes straight to the store with identifiers for section and author. The Import mark on this
  // row is what blocks the author below.
  ASSERT_NE(tdm.tests().InsertTestByIds(imported).value, 0);
  EXPECT_FALSE(MayChangeAuthor(tdm, dialogs, Author(QStringLiteral("Nowakowski"))));
  // This message starts with the title, so the row is read again after the title change; the row
  // in a would not show "docent".
  EXPECT_EQ(dialogs.Last(), QStringLiteral("docent Nowakowski Jan|Jest autorem przynajmniej jednego z zaimportowanych "
                                           "testów.|Nie można zmieniać jego danych"));
  // Deletion is refused for the plainer reason that a test uses the author; its message says
  // nothing of the import.
  EXPECT_FALSE(DeleteAuthorAsked(tdm, dialogs, Author(QStringLiteral("Nowakowski"))));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Autor: Nowakowski Jan|jest przypisany do któregoś z testów|"
                                           "Zmień to przypisanie jeżeli chcesz go usunąć"));
}

TEST_F(Dictionaries, NewCriterionListChecks) {
  CriterionDraft draft;
  EXPECT_FALSE(draft.Complete(QStringLiteral("Nowe"))) << "the first row holds no value yet";
  // 100,01 is the first hundredth above the limit; the next add shows that 100 itself is still
  // allowed.
  EXPECT_FALSE(draft.Add(dialogs, QStringLiteral("100,01"), QStringLiteral("6")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Wartość uzyskanych punktów|nie może przekroczyć 100%|"));
  EXPECT_TRUE(draft.Add(dialogs, QStringLiteral("100"), QStringLiteral("6")));
  // Lands at index 1, so the 100 before it filled the empty first row and did not go in after it.
  EXPECT_TRUE(draft.Add(dialogs, QStringLiteral("33,339"), QStringLiteral("3")));
  EXPECT_EQ(draft.rows()[1].value, QStringLiteral("33,33")) << "cut, not rounded";
  EXPECT_TRUE(draft.Complete(QStringLiteral("Nowe")));
  // 50 and 50,0 are one threshold to the store's key: refused here already,
  // before the whole list would be thrown away on OK.
  EXPECT_TRUE(draft.Add(dialogs, QStringLiteral("50"), QStringLiteral("4")));
  EXPECT_FALSE(draft.Add(dialogs, QStringLiteral("50,0"), QStringLiteral("5")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wartość: 50,0 jest już wprowadzona.|"));
  // Cut to two places, 33,334 becomes 33,33, which the draft already holds from 33,339.
  EXPECT_FALSE(draft.Add(dialogs, QStringLiteral("33,334"), QStringLiteral("2"))) << "the same hundredth";
  // The value 70 is free, but grade 6 belongs to the 100 row. Values and grades must each be
  // unique within the draft.
  EXPECT_FALSE(draft.Add(dialogs, QStringLiteral("70"), QStringLiteral("6")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Ocena: 6 jest już wprowadzona.|"));
  // The refused adds have left nothing behind: the rows are 100, 33,33 and 50.
  EXPECT_EQ(draft.rows().size(), 3);

  // Removal goes by position and the later rows move up, which is why index 0 serves for all three
  // calls.
  draft.Remove(0);
  EXPECT_EQ(draft.rows().first().value, QStringLiteral("33,33"));
  draft.Remove(0);
  draft.Remove(0);
  ASSERT_EQ(draft.rows().size(), 1) << "the last row is emptied, not removed";
  EXPECT_TRUE(draft.rows().first().value.isEmpty());

  // Fills the emptied row again, so the finished draft holds two rows and no blank one.
  ASSERT_TRUE(draft.Add(dialogs, QStringLiteral("0"), QStringLiteral("1")));
  ASSERT_TRUE(draft.Add(dialogs, QStringLiteral("62,5"), QStringLiteral("4+")));
  ASSERT_TRUE(StoreNewCriterion(tdm, dialogs, QStringLiteral("nowe "), draft));
  // Entered as 0 and then 62,5, but returned with the highest threshold first; the order of entry
  // does not matter.
  EXPECT_EQ(Rows(QStringLiteral("Nowe")), (QStringList{"62,5 %=4+", "0 %=1"}));
  dialogs.messages.clear();
  EXPECT_FALSE(StoreNewCriterion(tdm, dialogs, QStringLiteral("Nowe"), draft));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Podana nazwa kryterium jest już wprowadzona.|"));
}

TEST_F(Dictionaries, CriterionRenameReachesEveryTest) {
  for (const char* name : {"A", "B", "C"}) AddTest(QString::fromLatin1(name), 1, QStringLiteral("Szkolne"));
  AddSchoolCriterion(QStringLiteral("Inne"));
  // "inne" is tidied to "Inne" before the comparison, so it meets the criterion added above.
  EXPECT_FALSE(RenameCriterionAnswered(tdm, dialogs, QStringLiteral("Szkolne"), QStringLiteral("inne")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Kryterium o nazwie: Inne|jest już wprowadzone.|"));
  EXPECT_FALSE(RenameCriterionAnswered(tdm, dialogs, QStringLiteral("Szkolne"), QString())) << "cancelled";
  ASSERT_TRUE(RenameCriterionAnswered(tdm, dialogs, QStringLiteral("Szkolne"), QStringLiteral("ocenianie ")));
  // All three tests moved with the name. Tests hold their criterion by name, so a rename that
  // missed one would leave it pointing at a criterion that no longer exists.
  EXPECT_EQ(tdm.dictionaries().CountTestsOfCriterion(QStringLiteral("Ocenianie")), 3);
  EXPECT_EQ(tdm.dictionaries().CountTestsOfCriterion(QStringLiteral("Szkolne")), 0);
  EXPECT_TRUE(tdm.dictionaries().IsCriterionNameFree(QStringLiteral("Szkolne")));

  EXPECT_FALSE(DeleteCriterionAsked(tdm, dialogs, QStringLiteral("Ocenianie")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Kryterium: Ocenianie|jest przypisane do któregoś z testów|"
                                           "Zmień to przypisanie jeżeli chcesz je usunąć"));
  // No test uses this criterion, so the question is asked; dialogs.answer is not set in this test
  // and counts as yes from the start.
  EXPECT_TRUE(DeleteCriterionAsked(tdm, dialogs, QStringLiteral("Inne")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć kryterium: |Inne ?|"));
  EXPECT_EQ(tdm.dictionaries().ListCriterionNames(), (QStringList{"Ocenianie"}));
}

TEST_F(Dictionaries, CriterionRowsByTheirKey) {
  const QString k = QStringLiteral("Szkolne");  // 0 1, 30 2, 50 3, 70 4, 90 5
  // A new row: the same hundredth, a used grade and above 100 are refused.
  EXPECT_FALSE(AddCriterionRow(tdm, dialogs, k, QStringLiteral("30,004"), QStringLiteral("6")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Wartość jest już wprowadzona.|"));
  // The value 95 is free, but grade 5 already belongs to the 90 row.
  EXPECT_FALSE(AddCriterionRow(tdm, dialogs, k, QStringLiteral("95"), QStringLiteral("5")));
  EXPECT_FALSE(AddCriterionRow(tdm, dialogs, k, QStringLiteral("100,01"), QStringLiteral("6")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Wartość uzyskanych punktów|nie może przekroczyć 100%|"));
  // Below the limit of 100 and in a hundredth of its own, so it is accepted. Unlike
  // CriterionDraft, which cuts on entry, this path keeps all the decimals.
  EXPECT_TRUE(AddCriterionRow(tdm, dialogs, k, QStringLiteral("99,999"), QStringLiteral("6")));
  EXPECT_EQ(Rows(k).first(), QStringLiteral("99,999 %=6")) << "stored as typed, not cut";

  // Built by hand: criterion name, percentage and grade are enough for the change functions to
  // find the stored row.
  CriterionRow thirty{k, 30, QStringLiteral("2")};
  // 50,001 falls into the same hundredth as the existing 50 row, so the two would share one key.
  EXPECT_FALSE(ChangeRowPercent(tdm, dialogs, thirty, QStringLiteral("50,001")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Kryterium jest już wprowadzone.|"));
  // Text that is not a number is refused and the row stays at 30, which the next call relies on.
  EXPECT_FALSE(ChangeRowPercent(tdm, dialogs, thirty, QStringLiteral("abc")));
  EXPECT_TRUE(ChangeRowPercent(tdm, dialogs, thirty, QStringLiteral("35")));
  // The percentage is part of what identifies a row, so after the change from 30 to 35 the old
  // value no longer fits and a new one is needed.
  CriterionRow thirtyFive{k, 35, QStringLiteral("2")};
  EXPECT_FALSE(ChangeRowGrade(tdm, dialogs, thirtyFive, QStringLiteral("3"))) << "grade 3 is used";
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Ocena: 3 jest już wprowadzona.|"));
  EXPECT_TRUE(ChangeRowGrade(tdm, dialogs, thirtyFive, QStringLiteral("2+")));
  EXPECT_EQ(Rows(k), (QStringList{"99,999 %=6", "90 %=5", "70 %=4", "50 %=3", "35 %=2+", "0 %=1"}));

  EXPECT_TRUE(DeleteCriterionRowAsked(tdm, dialogs, {k, 35, QStringLiteral("2+")}));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("USUŃ"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Czy na pewno usunąć pozycję: |35 % - 2+ ?|"));
  // Six rows less the deleted one.
  EXPECT_EQ(Rows(k).size(), 5);
}

TEST_F(Dictionaries, TheLastRowOfAUsedCriterionStays) {
  // Three pairs go in, but only two become rows: the leading "h" pair is not stored, as the single
  // row left after one deletion shows.
  ASSERT_TRUE(tdm.dictionaries().InsertCriterion(QStringLiteral("Jedno"), {{"h", "h"}, {"0", "1"}, {"50", "3"}}));
  AddTest(QStringLiteral("T"), 1, QStringLiteral("Jedno"));
  // Allowed although a test uses the criterion, because the 0 row still remains.
  EXPECT_TRUE(DeleteCriterionRowAsked(tdm, dialogs, {QStringLiteral("Jedno"), 50, QStringLiteral("3")}));
  dialogs.messages.clear();
  EXPECT_FALSE(DeleteCriterionRowAsked(tdm, dialogs, {QStringLiteral("Jedno"), 0, QStringLiteral("1")}));
  ASSERT_EQ(dialogs.messages.size(), 1u) << "refused without asking";
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("KRYTERIUM"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Kryterium: Jedno|jest przypisane do któregoś z testów|"
                                           "Zmień to przypisanie jeżeli chcesz je usunąć"));
  // The refused deletion has left the last row in the store, so the test still has a threshold to
  // be graded by.
  EXPECT_EQ(tdm.dictionaries().GetCriterionRows(QStringLiteral("Jedno")).size(), 1);
}

TEST(DictionaryLists, GradeSymbols) {
  // One grade fewer than in AllGrades: the list for a new criterion ends at "1", the full list at
  // "1-".
  EXPECT_EQ(NewCriterionGrades().size(), 17);
  EXPECT_EQ(NewCriterionGrades().first(), QStringLiteral("6+"));
  EXPECT_EQ(NewCriterionGrades().last(), QStringLiteral("1"));
  EXPECT_EQ(AllGrades().size(), 18);
  EXPECT_EQ(AllGrades().last(), QStringLiteral("1-"));
  // 18 grades less the three used ones; the order in which the used grades are given does not
  // matter here.
  EXPECT_EQ(FreeGrades({"6+", "1-", "3"}).size(), 15);
  // With every grade used, the result is an empty list and not an error.
  EXPECT_TRUE(FreeGrades(AllGrades()).isEmpty());
  EXPECT_EQ(AuthorTitles(), (QStringList{"mgr", "inż.", "mgr inż.", "dr", "dr. hab", "prof"}));
}
