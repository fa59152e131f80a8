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
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Exercises the windows that create and edit a test's general data, together with the small
// windows reached from them. Each case finds widgets by object name, types into them key by key,
// then reads the outcome back from the widgets, from `tdm` or from the messages that `dialogs`
// recorded. A handler for a modal window is set with `WhenModal` before the click that opens it,
// because the click returns only after that window has closed. The cases lean on the section and
// author that the fixture provides, and `FillCommon` leaves kind, criterion and security to the
// case.
class DefinitionWindows : public AuthoringFixture {
 protected:
  // Name, section, level and author filled in.
  void FillCommon(TestDataWindow& w) {
    Type(Find<QLineEdit>(w, "name"), QStringLiteral("Test 1"));
    // Index 0 needs at least one section in the store, as it needs one author below; on an empty
    // `QComboBox` the index would stay at -1.
    Find<QComboBox>(w, "section")->setCurrentIndex(0);
    Type(Find<QLineEdit>(w, "level"), QStringLiteral("Klasa 1"));
    Find<QComboBox>(w, "author")->setCurrentIndex(0);
  }
};

}  // namespace

// Walks one window through a chain of choices, so the order of steps matters: each check of "ok"
// relies on everything else being filled in already, which leaves one cause for its state.
TEST_F(DefinitionWindows, NewTestEnablingFollowsKindCriterionAndPasswords) {
  To_NewTest w(tdm, dialogs, false);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("NOWY TEST"));
  EXPECT_EQ(Find<QComboBox>(w, "section")->currentIndex(), -1) << "opens with nothing chosen";
  EXPECT_EQ(Find<QSpinBox>(w, "time")->value(), 0);
  // The crossword kinds wait for their editor.
  EXPECT_TRUE(Find<QRadioButton>(w, "kind4")->isHidden());
  EXPECT_TRUE(Find<QRadioButton>(w, "kind8")->isHidden());
  // `isHidden()` tells whether the widget itself was hidden and does not need the window on
  // screen. `isVisible()` would be false for kind1 too, since this window is never shown.
  EXPECT_FALSE(Find<QRadioButton>(w, "kind1")->isHidden());

  FillCommon(w);
  // Level 0 asks for no password, so the missing kind is what holds "ok" back in the next check.
  Find<QRadioButton>(w, "security0")->click();
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled()) << "no kind yet";
  // Chosen before the kind so that the click on kind16 has a criterion to empty.
  Find<QComboBox>(w, "criterion")->setCurrentIndex(0);
  Find<QRadioButton>(w, "kind16")->click();
  EXPECT_EQ(Find<QComboBox>(w, "criterion")->currentIndex(), -1) << "the quiz show empties the criterion";
  EXPECT_FALSE(Find<QComboBox>(w, "criterion")->isEnabled());
  EXPECT_FALSE(Find<QSpinBox>(w, "time")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled()) << "the quiz show needs no criterion";
  // Going back to kind1 enables the time again but does not bring back the criterion that kind16
  // emptied, so it has to be chosen anew before "ok" comes on.
  Find<QRadioButton>(w, "kind1")->click();
  EXPECT_TRUE(Find<QSpinBox>(w, "time")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled()) << "a criterion is needed again";
  Find<QComboBox>(w, "criterion")->setCurrentIndex(0);
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());

  EXPECT_FALSE(Find<QGroupBox>(w, "passwordGroup")->isEnabled());
  // "ok" was enabled a moment ago; raising the level with both password fields empty is enough to
  // disable it.
  Find<QRadioButton>(w, "security1")->click();
  EXPECT_TRUE(Find<QGroupBox>(w, "passwordGroup")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
  Type(Find<QLineEdit>(w, "password"), QStringLiteral("abc"));
  Type(Find<QLineEdit>(w, "repeat"), QStringLiteral("abd"));
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled()) << "different passwords";
  // Backspace turns "abd" into "ab" and the "c" completes "abc", so "ok" comes on through key
  // events alone, with the first field left untouched.
  Key(Find<QLineEdit>(w, "repeat"), Qt::Key_Backspace);
  Type(Find<QLineEdit>(w, "repeat"), QStringLiteral("c"));
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());

  // Typed keys choose nothing in the pick-only lists and change no spin field.
  Key(Find<QComboBox>(w, "section"), Qt::Key_H, QStringLiteral("h"));
  // The digit is ignored and the value stays 0, while the Up key further down still steps it from
  // 0 to 1.
  Key(Find<QSpinBox>(w, "time"), Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(Find<QSpinBox>(w, "time")->value(), 0);
  Key(Find<QSpinBox>(w, "time"), Qt::Key_Up);
  EXPECT_EQ(Find<QSpinBox>(w, "time")->value(), 1);
}

// The name rules act at two moments. Refused characters are dropped while typing; trailing spaces
// and the small first letter stay until the field is left and are corrected then.
TEST_F(DefinitionWindows, NamesRefuseBracketsAndAreCapitalisedOnLeaving) {
  To_NewTest w(tdm, dialogs, false);
  Type(Find<QLineEdit>(w, "name"), QStringLiteral("ćw[icz]enia 1 "));
  // Both brackets are gone already, but the small "ć" and the space at the end are still there
  // because the field has not been left.
  EXPECT_EQ(Find<QLineEdit>(w, "name")->text(), QStringLiteral("ćwiczenia 1 "));
  Leave(Find<QLineEdit>(w, "name"));
  // Capitalising has to cope with letters outside ASCII: "ć" becomes "Ć", and "ł" becomes "Ł" in
  // the level below.
  EXPECT_EQ(Find<QLineEdit>(w, "name")->text(), QStringLiteral("Ćwiczenia 1"));
  Type(Find<QLineEdit>(w, "level"), QStringLiteral("łatwy  "));
  Leave(Find<QLineEdit>(w, "level"));
  EXPECT_EQ(Find<QLineEdit>(w, "level")->text(), QStringLiteral("Łatwy"));
  // Characters code page 1250 cannot hold never get in.
  Find<QLineEdit>(w, "name")->clear();
  // The euro sign belongs to code page 1250 and stays, while U+4E2D does not and is dropped, which
  // leaves "A€b". A filter that let only ASCII through would fail here as well.
  Type(Find<QLineEdit>(w, "name"), QStringLiteral("A€b\u4e2d"));
  EXPECT_EQ(Find<QLineEdit>(w, "name")->text(), QStringLiteral("A€b"));
}

TEST_F(DefinitionWindows, PlusWindowsReloadTheListsAndKeepTheChoice) {
  // A second author beside the fixture's own, so that deleting this one later leaves exactly one
  // entry in the list.
  EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QString(), QStringLiteral("Zielińska"), QStringLiteral("Ewa"), QString()).ok());
  To_NewTest w(tdm, dialogs, false);
  Find<QComboBox>(w, "section")->setCurrentIndex(0);  // Historia
  // The handlers are nested because the windows are: the inner one must be set before "new" is
  // clicked, as that click does not return until To_NewDzial has closed.
  WhenModal<To_dzial>([](To_dzial* d) {
    WhenModal<To_NewDzial>([](To_NewDzial* n) {
      Type(Find<QLineEdit>(n, "name"), QStringLiteral("algebra"));
      Find<QPushButton>(n, "ok")->click();
    });
    Find<QPushButton>(d, "new")->click();
    Find<QPushButton>(d, "close")->click();
  });
  Find<QPushButton>(w, "sectionPlus")->click();
  EXPECT_EQ(Find<QComboBox>(w, "section")->count(), 2);
  // The reloaded list is sorted, so "Algebra" takes index 0 and moves "Historia" to index 1.
  // Keeping the old index instead of the old entry would silently switch the section.
  EXPECT_EQ(Find<QComboBox>(w, "section")->itemText(0), QStringLiteral("Algebra"));
  EXPECT_EQ(Find<QComboBox>(w, "section")->currentText(), QStringLiteral("Historia")) << "the new entry is not chosen";

  // An author deleted in "AUTORZY" leaves the field empty.
  Find<QComboBox>(w, "author")
      ->setCurrentIndex(Find<QComboBox>(w, "author")->findText(QStringLiteral("Zielińska Ewa")));
  WhenModal<To_autor>([](To_autor* a) {
    // The row is looked up by its text, so the case does not depend on how the grid sorts its
    // authors.
    for (int row = 0; row < Find<QTableWidget>(a, "grid")->rowCount(); ++row)
      if (Find<QTableWidget>(a, "grid")->item(row, To_autor::kName)->text() == QStringLiteral("Zielińska Ewa"))
        Find<QTableWidget>(a, "grid")->setCurrentCell(row, To_autor::kName);
    Find<QPushButton>(a, "delete")->click();
    Find<QPushButton>(a, "close")->click();
  });
  Find<QPushButton>(w, "authorPlus")->click();
  // The one author left is not put in the place of the deleted one; the user has to choose again.
  EXPECT_EQ(Find<QComboBox>(w, "author")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>(w, "author")->count(), 1);
  EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled());
}

// Three windows in turn load the same test, each starting from what the one before it saved: the
// password is first kept, then replaced, then removed.
TEST_F(DefinitionWindows, StoredPasswordShowsAsPlaceholderAndIsKeptOrReplaced) {
  TestDefinition d;
  d.name = QStringLiteral("Zamknięty");
  d.sectionId = section;
  d.level = QStringLiteral("1");
  d.authorId = author;
  d.kind = 1;
  d.criterion = QStringLiteral("Szkolne");
  d.security = 1;
  d.password = d.repeat = QStringLiteral("sekret");
  // An id of 0 is taken as a failed save, and the case stops there because all later steps need
  // the id.
  const qint64 id = StoreNewTest(tdm, dialogs, d);
  ASSERT_NE(id, 0);
  // Kept as the reference for the first window. Comparing this exact text after a save shows that
  // the placeholder was not itself turned into a new password.
  const QString stored = tdm.tests().GetTestPassword(d.name);
  ASSERT_TRUE(CheckStoredForm(QStringLiteral("sekret"), stored));

  {
    To_TestDane w(tdm, dialogs);
    w.Load(d.name, 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DANE OGÓLNE"));
    EXPECT_EQ(Find<QLineEdit>(w, "password")->text(), TestDataWindow::PasswordPlaceholder());
    EXPECT_NE(Find<QLineEdit>(w, "password")->text(), stored);
    EXPECT_EQ(Find<QLineEdit>(w, "password")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
    // `isVisibleTo(&w)` answers as if the window were shown, so it also works on one that never
    // is.
    EXPECT_FALSE(Find<QRadioButton>(w, "kind1")->isVisibleTo(&w)) << "the kind is chosen once, in NOWY TEST";
    // Untouched fields keep the stored password, whatever else changes.
    Find<QPlainTextEdit>(w, "description")->setPlainText(QStringLiteral("Opis\r\n"));
    ASSERT_TRUE(SaveGeneralData(tdm, dialogs, id, d.name, w.Definition()));
    EXPECT_EQ(tdm.tests().GetTestPassword(d.name), stored);
    // The line break at the end of "Opis\r\n" does not reach the store.
    EXPECT_EQ(tdm.tests().GetTestRow(d.name).Opis, QStringLiteral("Opis"));
  }
  {
    To_TestDane w(tdm, dialogs);
    w.Load(d.name, 1);
    // The first key into a placeholder field starts a new password there.
    Type(Find<QLineEdit>(w, "password"), QStringLiteral("nowe"));
    // The placeholder disappears as a whole with the first key; the typed text is not appended to
    // it.
    EXPECT_EQ(Find<QLineEdit>(w, "password")->text(), QStringLiteral("nowe"));
    // "repeat" still holds its own placeholder, which does not match "nowe", so each of the two
    // fields has to be typed anew.
    EXPECT_FALSE(Find<QPushButton>(w, "ok")->isEnabled()) << "the repetition still stands for the old one";
    Type(Find<QLineEdit>(w, "repeat"), QStringLiteral("nowe"));
    EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
    ASSERT_TRUE(SaveGeneralData(tdm, dialogs, id, d.name, w.Definition()));
    // The new password is compared through `CheckStoredForm`, since the store does not hold it as
    // typed.
    EXPECT_TRUE(CheckStoredForm(QStringLiteral("nowe"), tdm.tests().GetTestPassword(d.name)));
  }
  {
    To_TestDane w(tdm, dialogs);
    w.Load(d.name, 1);
    // The password fields still hold placeholders here, which would otherwise mean "keep the
    // stored one"; choosing level 0 overrides that and clears it.
    Find<QRadioButton>(w, "security0")->click();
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
  Type(Find<QLineEdit>(w, "level"), QStringLiteral("a"));
  Find<QRadioButton>(w, "security0")->click();
  // Saving under the unchanged name must not count as a duplicate. The id and the old name passed
  // in identify the test that is being saved.
  ASSERT_TRUE(SaveGeneralData(tdm, dialogs, id, QStringLiteral("Pierwszy"), w.Definition())) << "its own name";
  EXPECT_TRUE(dialogs.messages.empty());
  Find<QLineEdit>(w, "name")->setText(QStringLiteral("Drugi"));
  EXPECT_FALSE(SaveGeneralData(tdm, dialogs, id, QStringLiteral("Pierwszy"), w.Definition()));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Test o nazwie: Drugi| jest już wprowadzony.|"));
  // The refused save left the row alone: the old name still leads to the same id.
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
  // The menu entry stays enabled with no tests in the store; the command itself finds that out and
  // reports it.
  EXPECT_TRUE(MenuEntry(frame, QStringLiteral("M2_2"))->isEnabled());
  // No `WhenModal` handler is set, so nothing here would close a chooser if one opened.
  RunEditTest(frame);
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Do bazy nie wprowadzono testów.|"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A `QPlainTextEdit` takes Tab as a character by default, which would trap keyboard users in the
// description; each window with such a field has to turn that off.
TEST_F(DefinitionWindows, TabLeavesEveryDescription) {
  const TestRow stored = [&] {
    TestRow t;
    t.Nazwa = QStringLiteral("Opisany");
    t.Rodzaj = 1;
    t.KryteriumOc = QStringLiteral("Szkolne");
    return t;
  }();
  AddTest(stored);
  To_NewTest newTest(tdm, dialogs, false);
  To_TestDane general(tdm, dialogs);
  general.Load(stored.Nazwa, 1);
  To_NewDzial newSection(dialogs);
  To_upddzial changeSection(dialogs);
  changeSection.Prepare(tdm.dictionaries().ListSections().first());
  const std::pair<QDialog*, QPlainTextEdit*> memos[] = {
      {&newTest, Find<QPlainTextEdit>(newTest, "description")},
      {&general, Find<QPlainTextEdit>(general, "description")},
      {&newSection, Find<QPlainTextEdit>(newSection, "description")},
      {&changeSection, Find<QPlainTextEdit>(changeSection, "description")}};
  for (const auto& [window, memo] : memos) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    window->show();
    memo->setFocus();
    // Cleared first, so that the text compared after Tab is exactly what was typed, even in a
    // window that came prefilled.
    memo->clear();
    TypeHere(window, QStringLiteral("Powtórka"));
    Press(window, Qt::Key_Tab);
    EXPECT_NE(window->focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Powtórka")) << "no tab typed";
    // Qt reports Shift+Tab as a key of its own, `Key_Backtab`, so that is what gets sent.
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
  // Pairs each window with a field whose change must count as unsaved data. A new data window of
  // this sort belongs in this list.
  const std::pair<QDialog*, QWidget*> windows[] = {{&newTest, Find<QLineEdit>(newTest, "name")},
                                                   {&general, Find<QLineEdit>(general, "level")},
                                                   {&newSection, Find<QLineEdit>(newSection, "name")},
                                                   {&changeSection, Find<QPlainTextEdit>(changeSection, "description")},
                                                   {&newAuthor, Find<QLineEdit>(newAuthor, "surname")},
                                                   {&newCriterion, Find<QLineEdit>(newCriterion, "name")},
                                                   {&criterionRow, Find<QLineEdit>(criterionRow, "value")}};
  for (const auto& [window, field] : windows) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    // Messages from the previous window are dropped so that the count of three below covers this
    // window alone.
    dialogs.messages.clear();
    // As filled: Escape closes at once.
    window->show();
    Press(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    // Changed: Escape, the close box and "Anuluj" ask; "Anuluj" in the
    // question keeps the window open.
    window->show();
    field->setFocus();
    // A digit, so that one key suits the name fields, the description and the percentage value
    // alike.
    TypeHere(window, QStringLiteral("7"));
    const std::function<void()> ways[] = {[&] { Press(window, Qt::Key_Escape); }, [&] { window->close(); },
                                          [&] { window->findChild<QPushButton*>(QStringLiteral("cancel"))->click(); }};
    for (const auto& way : ways) {
      dialogs.answer = false;
      way();
      EXPECT_TRUE(window->isVisible());
      // Has to stop the case here, because `back()` on an empty list is undefined.
      ASSERT_FALSE(dialogs.messages.empty());
      EXPECT_EQ(dialogs.messages.back().caption, window->windowTitle());
      EXPECT_EQ(dialogs.Last(), QStringLiteral("Dane nie zostały zapisane.|Czy zamknąć okno bez zapisu?|"));
      EXPECT_TRUE(dialogs.messages.back().withCancel);
    }
    // Three ways of closing give three questions, so no way asks twice, for example once for the
    // button and again for the close event.
    EXPECT_EQ(dialogs.messages.size(), 3u);
    dialogs.answer = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Confirming the question still ends in `Rejected`, so a caller does not take the closed
    // window for a saved one.
    EXPECT_EQ(window->result(), QDialog::Rejected);
  }
}

TEST_F(DefinitionWindows, GeneralDataOfAnImportedCopyAreShownWholeAndKeptAsStored) {
  // An import named its copy beside the original up to the store's 25
  // characters, with a description longer than a typed one may be and a
  // level as the other installation wrote it.
  AddTest(QStringLiteral("Sprawdzian historia1"), 1, QStringLiteral("Szkolne"));
  TestRow copy;
  // 23 characters: the 20 of the original and "[1]". Typing could not produce this name, as the
  // brackets are refused.
  copy.Nazwa = QStringLiteral("Sprawdzian historia1[1]");
  copy.Rodzaj = 1;
  copy.KryteriumOc = QStringLiteral("Szkolne");
  copy.Poziom = QStringLiteral("klasa 3");
  // 39 times the five characters of "Opis " make 195, and "Opis." brings the length to 200, which
  // is checked below.
  copy.Opis = QStringLiteral("Opis ").repeated(39) + QStringLiteral("Opis.");
  copy.Import = true;
  ASSERT_EQ(copy.Opis.size(), 200);
  const qint64 id = AddTest(copy);
  AddQuestion(id, 1);

  To_NewQuestStand e(tdm, dialogs, 1, copy.Nazwa);
  WhenModal<To_TestDane>([&](To_TestDane* d) {
    EXPECT_EQ(Find<QLineEdit>(d, "name")->text(), copy.Nazwa);
    EXPECT_EQ(Find<QLineEdit>(d, "level")->text(), copy.Poziom);
    EXPECT_EQ(Find<QPlainTextEdit>(d, "description")->toPlainText(), copy.Opis);
    // Through every field by Tab, changing only the time.
    Find<QLineEdit>(d, "name")->setFocus();
    // Tab passes through the fields on the way, so the rules applied on leaving a field run over
    // the unusual stored values. The limit of 40 ends the loop if the time is never reached.
    for (int i = 0; i < 40 && d->focusWidget() != Find<QSpinBox>(d, "time"); ++i) Press(d, Qt::Key_Tab);
    ASSERT_EQ(d->focusWidget(), Find<QSpinBox>(d, "time"));
    Press(d, Qt::Key_Up);
    // A longer text is not typed into it.
    Find<QPlainTextEdit>(d, "description")->setFocus();
    Press(d, Qt::Key_End, QString(), Qt::ControlModifier);
    // Refused because the text is already longer than a typed one may be. The refusal must not cut
    // the 200 characters already there.
    TypeHere(d, QStringLiteral("!"));
    EXPECT_EQ(Find<QPlainTextEdit>(d, "description")->toPlainText(), copy.Opis);
    Find<QPushButton>(d, "ok")->click();
  });
  Find<QPushButton>(e, "general")->click();
  // An empty list shows that the save raised neither a name clash nor any other objection.
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Last().toStdString();
  const TestRow row = tdm.tests().GetTestRow(copy.Nazwa);
  EXPECT_EQ(row.ID_Test, id) << "the copy keeps its name";
  // Still "klasa 3" with a small "k": the capital is for changed text, not for a stored value that
  // was merely passed through.
  EXPECT_EQ(row.Poziom, copy.Poziom);
  EXPECT_EQ(row.Opis, copy.Opis);
  EXPECT_EQ(row.Czas, 1);
  EXPECT_EQ(e.TestName(), copy.Nazwa);
}
