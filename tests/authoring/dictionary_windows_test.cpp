// "DZIAŁY", "AUTORZY" and "KRYTERIA OCEN" driven through their buttons and
// sub-windows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/ui/window_dialogs.h"
#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "drive.h"
#include "widgets/input_windows.h"
#include "widgets/to_updautor.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Opens the dictionary windows over the fixture's store, works them through their own buttons and
// checks the outcome in their grids or in the store itself. A modal sub-window holds up the click
// that opens it, so a WhenModal callback is registered before that click; it fills the fields and
// presses OK while the click waits. Questions and one-line inputs go to the fixture's dialogs
// object, which is given its answer or inputs before the click and asked for its last message
// afterwards. Steps within a test build on the rows left by earlier steps, so their order matters.
class DictionaryWindows : public StoreFixture {};

// Returns the column's texts from top to bottom, so one comparison checks the number of rows and
// their order as well as the texts. Each cell read must hold an item: QTableWidget gives null for
// a cell that was never set.
QStringList Column(QTableWidget* grid, int column) {
  QStringList out;
  for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, column)->text();
  return out;
}

}  // namespace

TEST_F(DictionaryWindows, Sections) {
  To_dzial w(tdm, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("DZIAŁY"));
  EXPECT_FALSE(w.deleteButton()->isEnabled()) << "no rows";
  EXPECT_FALSE(w.changeButton()->isEnabled());
  // The third round repeats the first name to provoke the refusal. "Biologia" comes second but is
  // expected in row 0, which shows that the grid sorts by name and not by entry.
  for (const char* name : {"geografia", "Biologia", "geografia"}) {
    WhenModal<To_NewDzial>([name](To_NewDzial* n) {
      EXPECT_TRUE(n->nameField()->text().isEmpty());
      EXPECT_FALSE(n->okButton()->isEnabled());
      // Sent as key presses because setText would go past the field's handling of typed keys. The
      // brackets must be dropped: the stored name is expected to be plain "Geografia".
      Type(n->nameField(), QString::fromLatin1(name) + QStringLiteral("[]"));
      n->descriptionField()->setPlainText(QStringLiteral("o ") + QString::fromLatin1(name));
      n->okButton()->click();
    });
    w.newButton()->click();
  }
  EXPECT_EQ(Column(w.grid(), 0), (QStringList{"Biologia", "Geografia"}));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Dział: Geografia jest już wprowadzony|"));
  EXPECT_TRUE(w.changeButton()->isEnabled());

  // Row 1 is "Geografia", as "Biologia" sorts before it. Its description still has the small
  // letter: the name is capitalised, the description is kept as written.
  w.grid()->setCurrentCell(1, 0);
  EXPECT_EQ(w.descriptionView()->toPlainText(), QStringLiteral("o geografia"));
  WhenModal<To_upddzial>([](To_upddzial* u) {
    EXPECT_EQ(u->currentField()->text(), QStringLiteral("Geografia"));
    EXPECT_TRUE(u->currentField()->isReadOnly());
    // Puts the cursor at the end without selecting, so the typed characters are added to the name
    // and do not replace it.
    u->nameField()->end(false);
    Type(u->nameField(), QStringLiteral("[x]"));
    EXPECT_EQ(u->nameField()->text(), QStringLiteral("Geografiax")) << "brackets refused in a rename too";
    // Takes the typed "x" away again, so that OK saves a new description under the old name.
    u->nameField()->setText(QStringLiteral("Geografia"));
    u->descriptionField()->setPlainText(QStringLiteral("mapy"));
    u->okButton()->click();
  });
  w.changeButton()->click();
  EXPECT_EQ(w.Current().Nazwa, QStringLiteral("Geografia"));
  EXPECT_EQ(w.descriptionView()->toPlainText(), QStringLiteral("mapy")) << "only the description changed";

  // Answers yes to the question the delete asks. The current row is still "Geografia", so
  // "Biologia" is what remains.
  dialogs.answer = true;
  w.deleteButton()->click();
  EXPECT_EQ(Column(w.grid(), 0), (QStringList{"Biologia"}));
}

// One change button serves three columns: title and e-mail are asked for as a single line through
// dialogs.inputs, while the name column opens To_UpdAutor. The current cell must therefore be set
// before the click.
TEST_F(DictionaryWindows, AuthorsChangeWhatTheCurrentColumnHolds) {
  To_autor w(tdm, dialogs);
  WhenModal<To_NewAutor>([](To_NewAutor* n) {
    n->titleField()->setEditText(QStringLiteral("dr"));
    Type(n->surnameField(), QStringLiteral("żak"));
    EXPECT_FALSE(n->okButton()->isEnabled());
    // Key sends the event straight to the given widget, wherever the focus is, so the focus is set
    // first to give focusWidget() a known starting point.
    n->surnameField()->setFocus();
    Key(n->surnameField(), Qt::Key_Return);
    EXPECT_EQ(n->focusWidget(), n->firstNameField()) << "Enter moves on";
    Type(n->firstNameField(), QStringLiteral("ola"));
    Type(n->emailField(), QStringLiteral("ola@szkola.pl"));
    EXPECT_TRUE(n->okButton()->isEnabled());
    n->okButton()->click();
  });
  w.newButton()->click();
  // The name column joins surname and first name, each capitalised: "żak" and "ola" give "Żak
  // Ola". The e-mail gets a capital too, the title does not.
  EXPECT_EQ(Column(w.grid(), To_autor::kName), (QStringList{"Żak Ola"}));
  EXPECT_EQ(Column(w.grid(), To_autor::kTitle), (QStringList{"dr"}));
  EXPECT_EQ(Column(w.grid(), To_autor::kEmail), (QStringList{"Ola@szkola.pl"}));

  w.grid()->setCurrentCell(0, To_autor::kTitle);
  // The trailing blank has to go: "prof " is expected back as "prof".
  dialogs.inputs = QStringList{QStringLiteral("prof ")};
  w.changeButton()->click();
  EXPECT_EQ(Column(w.grid(), To_autor::kTitle), (QStringList{"prof"}));
  w.grid()->setCurrentCell(0, To_autor::kEmail);
  dialogs.inputs = QStringList{QString()};  // cancelled
  w.changeButton()->click();
  EXPECT_EQ(Column(w.grid(), To_autor::kEmail), (QStringList{"Ola@szkola.pl"}));
  w.grid()->setCurrentCell(0, To_autor::kName);
  // OK without a change meets the author's own row and is answered with the "already entered"
  // message; the next round, with a new surname, goes through.
  WhenModal<To_UpdAutor>([](To_UpdAutor* u) { u->okButton()->click(); });
  w.changeButton()->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Autor: Żak Ola|jest już wprowadzony do bazy.|"));
  WhenModal<To_UpdAutor>([](To_UpdAutor* u) {
    u->surnameField()->setText(QStringLiteral("Żakowska"));
    u->okButton()->click();
  });
  w.changeButton()->click();
  EXPECT_EQ(Column(w.grid(), To_autor::kName), (QStringList{"Żakowska Ola"}));
}

TEST_F(DictionaryWindows, CriteriaBuiltRowByRow) {
  To_kryt w(tdm, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("KRYTERIA OCEN"));
  EXPECT_FALSE(w.renameCriterionButton()->isEnabled());
  EXPECT_FALSE(w.newRowButton()->isEnabled()) << "no criterion to add a row to";
  WhenModal<To_NewKryt>([](To_NewKryt* n) {
    EXPECT_EQ(n->gradeField()->currentText(), QStringLiteral("6+"));
    // The list has a row before anything is added, and two adds later it has two, so the row shown
    // at the start does not count as an entry.
    EXPECT_EQ(n->list()->rowCount(), 1);
    EXPECT_FALSE(n->okButton()->isEnabled());
    Type(n->nameField(), QStringLiteral("próbne"));
    // Traced key by key: 9 stays, "a" is refused, 0 stays, the point is refused, then 5, the comma
    // and 1 stay, which gives "90,51".
    Type(n->valueField(), QStringLiteral("9a0.5,1"));
    EXPECT_EQ(n->valueField()->text(), QStringLiteral("90,51")) << "digits and one comma";
    n->addButton()->click();
    // Zero is a valid percentage: it makes the row for the lowest grade here and shows up later as
    // "0 %".
    n->valueField()->setText(QStringLiteral("0"));
    n->gradeField()->setCurrentText(QStringLiteral("1"));
    n->addButton()->click();
    EXPECT_EQ(n->list()->rowCount(), 2);
    EXPECT_EQ(n->list()->item(0, 0)->text(), QStringLiteral("90,51"));
    EXPECT_TRUE(n->okButton()->isEnabled());
    n->okButton()->click();
  });
  w.newCriterionButton()->click();
  EXPECT_EQ(w.CurrentName(), QStringLiteral("Próbne"));
  EXPECT_EQ(Column(w.rows(), To_kryt::kPercent), (QStringList{"90,51 %", "0 %"}));

  WhenModal<To_KrytPoz>([](To_KrytPoz* p) {
    // The criterion already uses "6+" and "1", so 16 free grades mean 18 in all, and "6" is the
    // first one left after "6+".
    EXPECT_EQ(p->gradeField()->count(), 16) << "the grades not used yet";
    EXPECT_EQ(p->gradeField()->currentText(), QStringLiteral("6")) << "the first free grade";
    p->valueField()->setText(QStringLiteral("62,5"));
    p->gradeField()->setCurrentText(QStringLiteral("4"));
    p->okButton()->click();
  });
  w.newRowButton()->click();
  // The new row lands between the other two because the rows run from the highest percentage to
  // the lowest: 90,51, then 62,5, then 0.
  EXPECT_EQ(Column(w.rows(), To_kryt::kPercent), (QStringList{"90,51 %", "62,5 %", "0 %"}));

  // As with the authors, the current column decides what the change button edits: the grade here,
  // the percentage of the same row below.
  w.rows()->setCurrentCell(1, To_kryt::kGrade);
  dialogs.inputs = QStringList{QStringLiteral("4+")};
  w.changeRowButton()->click();
  EXPECT_EQ(Column(w.rows(), To_kryt::kGrade), (QStringList{"6+", "4+", "1"}));
  w.rows()->setCurrentCell(1, To_kryt::kPercent);
  dialogs.inputs = QStringList{QStringLiteral("60")};
  w.changeRowButton()->click();
  EXPECT_EQ(Column(w.rows(), To_kryt::kPercent), (QStringList{"90,51 %", "60 %", "0 %"}));

  dialogs.inputs = QStringList{QStringLiteral("egzamin")};
  w.renameCriterionButton()->click();
  EXPECT_EQ(Column(w.names(), 0), (QStringList{"Egzamin"}));
  EXPECT_EQ(w.CurrentName(), QStringLiteral("Egzamin"));
}

TEST_F(DictionaryWindows, EnterInNewAuthorMovesFromTitleToSurnameToFirstNameToEmail) {
  To_autor w(tdm, dialogs);
  WhenModal<To_NewAutor>([](To_NewAutor* n) {
    // The keyboard alone, from the field the window opens in.
    TypeHere(n, QStringLiteral("in"));
    // Press looks up the focus widget anew for each key, so a wrong move of the focus would also
    // send the following text to the wrong field. The test sets no focus itself, which makes the
    // opening field part of the check.
    Press(n, Qt::Key_Return);
    EXPECT_EQ(n->focusWidget(), n->surnameField());
    TypeHere(n, QStringLiteral("kowalska"));
    Press(n, Qt::Key_Return);
    EXPECT_EQ(n->focusWidget(), n->firstNameField());
    TypeHere(n, QStringLiteral("anna"));
    // The keypad's Enter is a key code of its own and must move the focus just as Return does.
    Press(n, Qt::Key_Enter);
    EXPECT_EQ(n->focusWidget(), n->emailField());
    TypeHere(n, QStringLiteral("ak@szkola.pl"));
    Press(n, Qt::Key_Return);  // OK
  });
  w.newButton()->click();
  // An ASSERT, since first() on an empty list is not allowed.
  ASSERT_EQ(tdm.dictionaries().ListAuthors().size(), 1);
  const AuthorRow a = tdm.dictionaries().ListAuthors().first();
  EXPECT_EQ(a.Tytul, QStringLiteral("in")) << "a typed title is taken as typed";
  EXPECT_EQ(a.Nazwisko, QStringLiteral("Kowalska"));
  EXPECT_EQ(a.Imie, QStringLiteral("Anna"));
  EXPECT_EQ(a.Email, QStringLiteral("Ak@szkola.pl"));
}

TEST_F(DictionaryWindows, TypedGradesAreTakenAsTyped) {
  To_NewKryt n(dialogs);
  To_KrytPoz row(dialogs);
  // "1+" stands before "1", so a completion of the typed "1" would have "1+" to jump to.
  row.Prepare({QStringLiteral("1+"), QStringLiteral("1"), QStringLiteral("1-")});
  for (QDialog* w : {static_cast<QDialog*>(&n), static_cast<QDialog*>(&row)}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    // Both windows are searched by object name, so their grade boxes must keep the name "grade".
    QComboBox* grade = w->findChild<QComboBox*>(QStringLiteral("grade"));
    ASSERT_TRUE(ShowActive(w));
    grade->setFocus();
    // With the shown grade selected, the first typed character replaces it.
    grade->lineEdit()->selectAll();
    TypeHere(w, QStringLiteral("1"));
    EXPECT_EQ(grade->currentText(), QStringLiteral("1")) << "no completion to 1+";
    TypeHere(w, QStringLiteral("-"));
    EXPECT_EQ(grade->currentText(), QStringLiteral("1-"));
    w->hide();
  }
}

TEST_F(DictionaryWindows, StoredNamesLongerThanATypedOneStayWholeWhenNotChanged) {
  // Names as imports make them: a copy's "[1]" and up to the store's width.
  const QString section = QStringLiteral("Historia starożytna[1]");
  // Written straight to the store, because the windows refuse typed brackets and could not make
  // such a name.
  const qint64 sectionId = tdm.dictionaries().InsertSection(section, QStringLiteral("stary opis")).value;
  const QString surname = QStringLiteral("Wielkopolska-Brzęczyszczykiewicz[1]");
  EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), surname, QStringLiteral("Ewa"), QString()).ok());
  const QString criterion = QStringLiteral("Kryterium szkolne 1[1]");
  AddSchoolCriterion(criterion);
  ASSERT_EQ(tdm.dictionaries().ListSections().first().Nazwa, section);
  ASSERT_EQ(tdm.dictionaries().ListCriterionNames(), QStringList{criterion});

  {  // "ZMIEŃ DZIAŁ": only the description changed.
    To_dzial w(tdm, dialogs);
    WhenModal<To_upddzial>([&](To_upddzial* u) {
      EXPECT_EQ(u->nameField()->text(), section);
      u->descriptionField()->setFocus();
      // Ctrl+End goes to the end of the whole description, so the typed words are appended to
      // "stary opis".
      Press(u, Qt::Key_End, QString(), Qt::ControlModifier);
      TypeHere(u, QStringLiteral(" i nowy"));
      Press(u, Qt::Key_Backtab, QString(), Qt::ShiftModifier);  // through the name field
      u->okButton()->click();
    });
    w.changeButton()->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Last().toStdString();
    // The same id shows that the row was updated in place and not replaced by a new one.
    EXPECT_EQ(tdm.dictionaries().ListSections().first().ID_Dzial, sectionId);
    EXPECT_EQ(tdm.dictionaries().ListSections().first().Nazwa, section);
    EXPECT_EQ(tdm.dictionaries().ListSections().first().Opis, QStringLiteral("stary opis i nowy"));
  }
  {  // "ZMIEŃ DANE": only the first name changed.
    To_autor w(tdm, dialogs);
    w.grid()->setCurrentCell(0, To_autor::kName);
    WhenModal<To_UpdAutor>([&](To_UpdAutor* u) {
      EXPECT_EQ(u->surnameField()->text(), surname);
      u->firstNameField()->setFocus();
      u->firstNameField()->selectAll();
      TypeHere(u, QStringLiteral("anna"));
      // Leaves the first name backwards and comes back, so the neighbouring field gains and loses
      // the focus without being edited; the long surname must survive that.
      Press(u, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
      Press(u, Qt::Key_Tab);
      u->okButton()->click();
    });
    w.changeButton()->click();
    const AuthorRow a = tdm.dictionaries().ListAuthors().first();
    EXPECT_EQ(a.Nazwisko, surname);
    EXPECT_EQ(a.Imie, QStringLiteral("Anna"));
  }
  {  // The criterion's rename, in the program's own input window: OK on the
     // name as shown renames nothing; a new name renames it.
    WindowDialogs windows;
    // Uses the real dialogs in place of the fixture's, so that the rename opens a TEd2E window
    // whose field can hold or spoil the long name.
    To_kryt w(tdm, windows);
    WhenModal<TEd2E>([&](TEd2E* ed) {
      EXPECT_EQ(ed->field()->text(), criterion);
      ed->okButton()->click();
    });
    w.renameCriterionButton()->click();
    EXPECT_EQ(tdm.dictionaries().ListCriterionNames(), QStringList{criterion});
    WhenModal<TEd2E>([](TEd2E* ed) {
      ed->field()->selectAll();
      TypeHere(ed, QStringLiteral("próbne"));
      ed->okButton()->click();
    });
    w.renameCriterionButton()->click();
    EXPECT_EQ(tdm.dictionaries().ListCriterionNames(), QStringList{QStringLiteral("Próbne")});
  }
}
