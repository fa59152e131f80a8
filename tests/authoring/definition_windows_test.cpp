// "NOWY TEST" and "DANE OGÓLNE": their enabling rules, the name rules, the
// "+" windows and the password fields that never hold a stored form.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "app/ui/to_main.h"
#include "authoring/definition.h"
#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "authoring/ui/to_newqueststand.h"
#include "authoring/ui/to_newtest.h"
#include "authoring/ui/wire_authoring.h"
#include "base/password.h"
#include "base/variabs.h"
#include "drive.h"
#include "support/menu.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Drives the windows that define a test and its dictionary entries with simulated keys and clicks,
// then checks the widgets, the recorded messages and the rows in the store. A window only collects
// a definition here; StoreNewTest and SaveGeneralData write it, so tests on storage pass
// w.Definition() on and read the row back through tdm. Where a click opens a modal window, its
// WhenModal handler has to be set before the click, because the click returns only after that
// window has closed. FillCommon leaves kind, criterion and security open, so their effect on the
// OK button can be tested one at a time.
class DefinitionWindows : public AuthoringFixture {
 protected:
  // Name, section, level and author filled in.
  void FillCommon(TestDataWindow& w) {
    Type(w.nameField(), QStringLiteral("Test 1"));
    // The lists open at index -1, so a choice has to be made. Index 0 relies on the fixture having
    // stored at least one section and one author.
    w.sectionList()->setCurrentIndex(0);
    Type(w.levelField(), QStringLiteral("Klasa 1"));
    w.authorList()->setCurrentIndex(0);
  }
};

}  // namespace

TEST_F(DefinitionWindows, NewTestEnablingFollowsKindCriterionAndPasswords) {
  To_NewTest w(tdm, dialogs, false);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("NOWY TEST"));
  EXPECT_EQ(w.sectionList()->currentIndex(), -1) << "opens with nothing chosen";
  EXPECT_EQ(w.timeField()->value(), 0);
  // The crossword kinds wait for their editor.
  EXPECT_TRUE(w.kindButton(4)->isHidden());
  // isHidden rather than isVisible: the window is never shown in this test, so isVisible would be
  // false for every button, including the ones on offer.
  EXPECT_TRUE(w.kindButton(8)->isHidden());
  EXPECT_FALSE(w.kindButton(1)->isHidden());

  FillCommon(w);
  w.securityButton(0)->click();
  EXPECT_FALSE(w.okButton()->isEnabled()) << "no kind yet";
  // Chosen before the kind on purpose, so that clicking kind 16 has a criterion to clear.
  w.criterionList()->setCurrentIndex(0);
  w.kindButton(16)->click();
  EXPECT_EQ(w.criterionList()->currentIndex(), -1) << "the quiz show empties the criterion";
  EXPECT_FALSE(w.criterionList()->isEnabled());
  EXPECT_FALSE(w.timeField()->isEnabled());
  EXPECT_TRUE(w.okButton()->isEnabled()) << "the quiz show needs no criterion";
  // Going back to kind 1 enables the fields again but does not bring the cleared criterion back,
  // so OK stays off until one is chosen anew.
  w.kindButton(1)->click();
  EXPECT_TRUE(w.timeField()->isEnabled());
  EXPECT_FALSE(w.okButton()->isEnabled()) << "a criterion is needed again";
  w.criterionList()->setCurrentIndex(0);
  EXPECT_TRUE(w.okButton()->isEnabled());

  EXPECT_FALSE(w.passwordGroup()->isEnabled());
  // Level 1 turns the password group on, and OK goes off at once because both password fields are
  // still empty.
  w.securityButton(1)->click();
  EXPECT_TRUE(w.passwordGroup()->isEnabled());
  EXPECT_FALSE(w.okButton()->isEnabled());
  Type(w.passwordField(), QStringLiteral("abc"));
  Type(w.repeatField(), QStringLiteral("abd"));
  EXPECT_FALSE(w.okButton()->isEnabled()) << "different passwords";
  // Type adds to what the field holds: "abd" loses its last letter to become "ab", and the "c"
  // typed next makes it "abc", equal to the first field.
  Key(w.repeatField(), Qt::Key_Backspace);
  Type(w.repeatField(), QStringLiteral("c"));
  EXPECT_TRUE(w.okButton()->isEnabled());

  // Typed keys choose nothing in the pick-only lists and change no spin field.
  Key(w.sectionList(), Qt::Key_H, QStringLiteral("h"));
  // The digit is ignored and the value stays 0, while the Up arrow below still steps it to 1. Only
  // the typing is blocked, not the field.
  Key(w.timeField(), Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(w.timeField()->value(), 0);
  Key(w.timeField(), Qt::Key_Up);
  EXPECT_EQ(w.timeField()->value(), 1);
}

TEST_F(DefinitionWindows, NamesRefuseBracketsAndAreCapitalisedOnLeaving) {
  To_NewTest w(tdm, dialogs, false);
  Type(w.nameField(), QStringLiteral("ćw[icz]enia 1 "));
  // Just the two brackets are dropped; the letters between them and the trailing space stay while
  // the field is being edited.
  EXPECT_EQ(w.nameField()->text(), QStringLiteral("ćwiczenia 1 "));
  // Tidying waits for the field to be left: the trailing space goes and the first letter becomes a
  // capital, Polish letters included (ć to Ć).
  Leave(w.nameField());
  EXPECT_EQ(w.nameField()->text(), QStringLiteral("Ćwiczenia 1"));
  Type(w.levelField(), QStringLiteral("łatwy  "));
  Leave(w.levelField());
  EXPECT_EQ(w.levelField()->text(), QStringLiteral("Łatwy"));
  // Characters code page 1250 cannot hold never get in.
  w.nameField()->clear();
  // The euro sign exists in code page 1250 and passes; the Chinese character does not and is
  // dropped, without ending the input, since "A€b" remains.
  Type(w.nameField(), QStringLiteral("A€b\u4e2d"));
  EXPECT_EQ(w.nameField()->text(), QStringLiteral("A€b"));
}

TEST_F(DefinitionWindows, PlusWindowsReloadTheListsAndKeepTheChoice) {
  EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("Zielińska"), QStringLiteral("Ewa"), QString()).ok());
  To_NewTest w(tdm, dialogs, false);
  w.sectionList()->setCurrentIndex(0);  // Historia
  // The handlers are nested because the windows are: the inner one is set while "To_dzial" is
  // already running, just before the click that opens "To_NewDzial".
  WhenModal<To_dzial>([](To_dzial* d) {
    WhenModal<To_NewDzial>([](To_NewDzial* n) {
      Type(n->nameField(), QStringLiteral("algebra"));
      n->okButton()->click();
    });
    d->newButton()->click();
    d->closeButton()->click();
  });
  w.sectionPlus()->click();
  EXPECT_EQ(w.sectionList()->count(), 2);
  // "Algebra" sorts before "Historia", so the chosen section moves from index 0 to 1 during the
  // reload. Keeping the old index would silently switch the choice to Algebra.
  EXPECT_EQ(w.sectionList()->itemText(0), QStringLiteral("Algebra"));
  EXPECT_EQ(w.sectionList()->currentText(), QStringLiteral("Historia")) << "the new entry is not chosen";

  // An author deleted in "AUTORZY" leaves the field empty.
  w.authorList()->setCurrentIndex(w.authorList()->findText(QStringLiteral("Zielińska Ewa")));
  WhenModal<To_autor>([](To_autor* a) {
    // The row is looked up by the displayed name, so the test does not depend on how the grid is
    // sorted.
    for (int row = 0; row < a->grid()->rowCount(); ++row)
      if (a->grid()->item(row, To_autor::kName)->text() == QStringLiteral("Zielińska Ewa"))
        a->grid()->setCurrentCell(row, To_autor::kName);
    a->deleteButton()->click();
    a->closeButton()->click();
  });
  w.authorPlus()->click();
  EXPECT_EQ(w.authorList()->currentIndex(), -1);
  // Only the fixture's own author is left. It must not be chosen in place of the deleted one,
  // which is why the index above is -1 and not 0.
  EXPECT_EQ(w.authorList()->count(), 1);
  EXPECT_FALSE(w.okButton()->isEnabled());
}

TEST_F(DefinitionWindows, StoredPasswordShowsAsPlaceholderAndIsKeptOrReplaced) {
  TestDefinition d;
  d.name = QStringLiteral("Zamknięty");
  d.sectionId = section;
  d.level = QStringLiteral("1");
  d.authorId = author;
  d.kind = 1;
  d.criterion = QStringLiteral("Szkolne");
  d.security = 1;
  // The definition carries the password twice, as the window does, and in plain form; the stored
  // form comes into being on the way to the store.
  d.password = d.repeat = QStringLiteral("sekret");
  const qint64 id = StoreNewTest(tdm, dialogs, d);
  ASSERT_NE(id, 0);
  const QString stored = tdm.tests().GetTestPassword(d.name);
  // The stored form is tested with CheckStoredForm, not by comparing strings, as it is not the
  // typed text. The blocks below rely on this value to tell whether a save has touched the
  // password.
  ASSERT_TRUE(CheckStoredForm(QStringLiteral("sekret"), stored));

  {
    To_TestDane w(tdm, dialogs);
    w.Load(d.name, 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DANE OGÓLNE"));
    EXPECT_EQ(w.passwordField()->text(), TestDataWindow::PasswordPlaceholder());
    EXPECT_NE(w.passwordField()->text(), stored);
    EXPECT_EQ(w.passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.okButton()->isEnabled());
    EXPECT_FALSE(w.kindButton(1)->isVisibleTo(&w)) << "the kind is chosen once, in NOWY TEST";
    // Untouched fields keep the stored password, whatever else changes.
    w.descriptionField()->setPlainText(QStringLiteral("Opis\r\n"));
    // The definition is saved with the placeholder still in its password fields. SaveGeneralData
    // has to take that as "keep the old one"; storing it as typed would replace the password with
    // the placeholder.
    ASSERT_TRUE(SaveGeneralData(tdm, dialogs, id, d.name, w.Definition()));
    EXPECT_EQ(tdm.tests().GetTestPassword(d.name), stored);
    // The line end set above is cut off before storing, so the row holds "Opis" alone.
    EXPECT_EQ(tdm.tests().GetTestRow(d.name).Opis, QStringLiteral("Opis"));
  }
  {
    To_TestDane w(tdm, dialogs);
    w.Load(d.name, 1);
    // The first key into a placeholder field starts a new password there.
    Type(w.passwordField(), QStringLiteral("nowe"));
    // The placeholder goes as a whole with the first key; otherwise the new password would be
    // glued to it.
    EXPECT_EQ(w.passwordField()->text(), QStringLiteral("nowe"));
    EXPECT_FALSE(w.okButton()->isEnabled()) << "the repetition still stands for the old one";
    Type(w.repeatField(), QStringLiteral("nowe"));
    EXPECT_TRUE(w.okButton()->isEnabled());
    ASSERT_TRUE(SaveGeneralData(tdm, dialogs, id, d.name, w.Definition()));
    EXPECT_TRUE(CheckStoredForm(QStringLiteral("nowe"), tdm.tests().GetTestPassword(d.name)));
  }
  {
    To_TestDane w(tdm, dialogs);
    w.Load(d.name, 1);
    // The password fields are left as loaded here. Choosing level 0 is enough for the save to
    // empty the stored password.
    w.securityButton(0)->click();
    ASSERT_TRUE(SaveGeneralData(tdm, dialogs, id, d.name, w.Definition()));
    EXPECT_TRUE(tdm.tests().GetTestPassword(d.name).isEmpty()) << "level 0 stores no password";
    EXPECT_EQ(tdm.tests().GetTestSecurity(d.name), 0);
  }
}

TEST_F(DefinitionWindows, RenamingInGeneralData) {
  const qint64 id = AddTest(QStringLiteral("Pierwszy"), 1, QStringLiteral("Szkolne"));
  AddTest(QStringLiteral("Drugi"), 1, QStringLiteral("Szkolne"));
  To_TestDane w(tdm, dialogs);
  w.Load(QStringLiteral("Pierwszy"), 1);
  Type(w.levelField(), QStringLiteral("a"));
  w.securityButton(0)->click();
  // The name "Pierwszy" is already in the store, but it belongs to the test with this id, so it
  // does not count as taken.
  ASSERT_TRUE(SaveGeneralData(tdm, dialogs, id, QStringLiteral("Pierwszy"), w.Definition())) << "its own name";
  EXPECT_TRUE(dialogs.messages.empty());
  // setText puts the name in directly, without the key handling that Type goes through; the check
  // under test is the one made on saving.
  w.nameField()->setText(QStringLiteral("Drugi"));
  EXPECT_FALSE(SaveGeneralData(tdm, dialogs, id, QStringLiteral("Pierwszy"), w.Definition()));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Test o nazwie: Drugi| jest już wprowadzony.|"));
  // The old name still leads to the same id, so the refused save has not renamed the test.
  EXPECT_EQ(tdm.tests().GetTestId(QStringLiteral("Pierwszy")), id);
  // The section and author stay those chosen, by identifier.
  const TestRow row = tdm.tests().GetTestRow(QStringLiteral("Pierwszy"));
  EXPECT_EQ(row.Dzial, section);
  EXPECT_EQ(row.Autor, author);
}

TEST_F(DefinitionWindows, EditTestOnAnEmptyStoreOpensNoChooser) {
  TO_Variabs variabs;
  To_main frame(tdm, dialogs, variabs);
  WireAuthoringCommands(frame);
  // The menu entry is enabled even with no tests in the store; the refusal comes from the command
  // itself when it runs.
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M2_2"))->isEnabled());
  RunEditTest(frame);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Do bazy nie wprowadzono testów.|"));
  // No modal window is left open once the command has returned, so the message was its whole
  // effect.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DefinitionWindows, TabLeavesEveryDescription) {
  // The row is built in a lambda called on the spot, so that it can be const for the rest of the
  // test.
  const TestRow stored = [&] {
    TestRow t;
    t.Nazwa = QStringLiteral("Opisany");
    t.Rodzaj = 1;
    t.KryteriumOc = QStringLiteral("Szkolne");
    return t;
  }();
  InsertHistoriaTest(stored);
  To_NewTest newTest(tdm, dialogs, false);
  To_TestDane general(tdm, dialogs);
  general.Load(stored.Nazwa, 1);
  To_NewDzial newSection(dialogs);
  To_upddzial changeSection(dialogs);
  changeSection.Prepare(tdm.dictionaries().ListSections().first());
  // Each window is paired with its own description field, so one loop holds all four to the same
  // behaviour. A new window with a description belongs in this list.
  const std::pair<QDialog*, QPlainTextEdit*> memos[] = {{&newTest, newTest.descriptionField()},
                                                        {&general, general.descriptionField()},
                                                        {&newSection, newSection.descriptionField()},
                                                        {&changeSection, changeSection.descriptionField()}};
  for (const auto& [window, memo] : memos) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    window->show();
    memo->setFocus();
    memo->clear();
    TypeHere(window, QStringLiteral("Powtórka"));
    // A QPlainTextEdit types a tab character by default and keeps the focus, so each of these
    // windows has to switch that off for its description.
    Press(window, Qt::Key_Tab);
    EXPECT_NE(window->focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Powtórka")) << "no tab typed";
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so sending Key_Tab with the Shift
    // modifier would not be the same event.
    Press(window, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), memo) << "and Shift+Tab comes back";
    window->hide();
  }
}

TEST_F(DefinitionWindows, ClosingAChangedWindowAsksFirstEveryWayItCloses) {
  AddTest(QStringLiteral("Zmieniany"), 1, QStringLiteral("Szkolne"));
  To_NewTest newTest(tdm, dialogs, false);
  To_TestDane general(tdm, dialogs);
  general.Load(QStringLiteral("Zmieniany"), 1);
  To_NewDzial newSection(dialogs);
  To_upddzial changeSection(dialogs);
  changeSection.Prepare(tdm.dictionaries().ListSections().first());
  To_NewAutor newAuthor(dialogs);
  To_NewKryt newCriterion(dialogs);
  To_KrytPoz criterionRow(dialogs);
  criterionRow.Prepare({QStringLiteral("6"), QStringLiteral("5")});
  // Each window comes with a field that accepts the digit 7, since one changed field has to be
  // enough to bring up the question.
  const std::pair<QDialog*, QWidget*> windows[] = {
      {&newTest, newTest.nameField()},          {&general, general.levelField()},
      {&newSection, newSection.nameField()},    {&changeSection, changeSection.descriptionField()},
      {&newAuthor, newAuthor.surnameField()},   {&newCriterion, newCriterion.nameField()},
      {&criterionRow, criterionRow.valueField()}};
  for (const auto& [window, field] : windows) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    dialogs.messages.clear();
    // As filled: Escape closes at once.
    window->show();
    // This round also shows that filling a window by Load or Prepare does not count as a change.
    Press(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    // Changed: Escape, the close box and "Anuluj" ask; "Anuluj" in the
    // question keeps the window open.
    window->show();
    field->setFocus();
    TypeHere(window, QStringLiteral("7"));
    // All three ways must lead to the same question. The button is found by its object name
    // "cancel", so renaming it in one of the windows would break this lookup.
    const std::function<void()> ways[] = {[&] { Press(window, Qt::Key_Escape); }, [&] { window->close(); },
                                          [&] { window->findChild<QPushButton*>(QStringLiteral("cancel"))->click(); }};
    for (const auto& way : ways) {
      // With "no" as the answer the window stays open and stays changed, so the next way is tried
      // on the same edit without typing again.
      dialogs.answer = false;
      way();
      EXPECT_TRUE(window->isVisible());
      ASSERT_FALSE(dialogs.messages.empty());
      EXPECT_EQ(dialogs.messages.back().caption, window->windowTitle());
      EXPECT_EQ(dialogs.Last(), QStringLiteral("Dane nie zostały zapisane.|Czy zamknąć okno bez zapisu?|"));
      EXPECT_TRUE(dialogs.messages.back().withCancel);
    }
    // Three ways, one question each: a count of 6 would mean that one close request asks twice.
    EXPECT_EQ(dialogs.messages.size(), 3u);
    dialogs.answer = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
    // A confirmed close still ends as Rejected, so the caller does not take the edited data as
    // accepted.
    EXPECT_EQ(window->result(), QDialog::Rejected);
  }
}

TEST_F(DefinitionWindows, GeneralDataOfAnImportedCopyAreShownWholeAndKeptAsStored) {
  // An import named its copy beside the original up to the store's 25
  // characters, with a description longer than a typed one may be and a
  // level as the other installation wrote it.
  AddTest(QStringLiteral("Sprawdzian historia1"), 1, QStringLiteral("Szkolne"));
  TestRow copy;
  // Twenty characters and the three of "[1]" make 23. Brackets cannot be typed into the name
  // field, so loading must not pass the name through the typing filter.
  copy.Nazwa = QStringLiteral("Sprawdzian historia1[1]");
  copy.Rodzaj = 1;
  copy.KryteriumOc = QStringLiteral("Szkolne");
  // Lower case on purpose: leaving an edited level field would turn this into "Klasa 3", while an
  // untouched one has to keep it.
  copy.Poziom = QStringLiteral("klasa 3");
  // 39 times five characters is 195, and the closing five make exactly 200.
  copy.Opis = QStringLiteral("Opis ").repeated(39) + QStringLiteral("Opis.");
  copy.Import = true;
  ASSERT_EQ(copy.Opis.size(), 200);
  const qint64 id = InsertHistoriaTest(copy);
  AddQuestion(id, 1);

  To_NewQuestStand e(tdm, dialogs, 1, copy.Nazwa);
  WhenModal<To_TestDane>([&](To_TestDane* d) {
    EXPECT_EQ(d->nameField()->text(), copy.Nazwa);
    EXPECT_EQ(d->levelField()->text(), copy.Poziom);
    EXPECT_EQ(d->descriptionField()->toPlainText(), copy.Opis);
    // Through every field by Tab, changing only the time.
    d->nameField()->setFocus();
    // The limit of 40 ends the loop if the time field cannot be reached by Tab; the assertion
    // after it then reports that instead of the test hanging.
    for (int i = 0; i < 40 && d->focusWidget() != d->timeField(); ++i) Press(d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), d->timeField());
    // Steps the time from 0 to 1, the only value expected to differ in the stored row.
    Press(d, Qt::Key_Up);
    // A longer text is not typed into it.
    d->descriptionField()->setFocus();
    // Ctrl+End puts the cursor behind the last character with nothing selected, so a "!" let
    // through would lengthen the text and not replace part of it.
    Press(d, Qt::Key_End, QString(), Qt::ControlModifier);
    TypeHere(d, QStringLiteral("!"));
    EXPECT_EQ(d->descriptionField()->toPlainText(), copy.Opis);
    d->okButton()->click();
  });
  e.button(QStringLiteral("general"))->click();
  // An empty list shows that the bracketed name and the long description were not refused on OK.
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Last().toStdString();
  const TestRow row = tdm.tests().GetTestRow(copy.Nazwa);
  EXPECT_EQ(row.ID_Test, id) << "the copy keeps its name";
  EXPECT_EQ(row.Poziom, copy.Poziom);
  EXPECT_EQ(row.Opis, copy.Opis);
  EXPECT_EQ(row.Czas, 1);
  EXPECT_EQ(e.TestName(), copy.Nazwa);
}
