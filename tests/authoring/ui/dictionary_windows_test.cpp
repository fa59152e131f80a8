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
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/modal.h"
#include "widgets/ui/input_windows.h"
#include "widgets/ui/to_updautor.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Drives the windows that maintain sections, authors and grading criteria, from adding an entry to
// renaming or deleting it. Each main window shows its entries in a grid, its buttons open a
// smaller window or ask `dialogs` for a line of text, and the grid is compared again after the
// change. Answers and inputs for `dialogs` have to be set before the click that uses them, and so
// do the `WhenModal` handlers. Cases near the end work by keyboard focus alone, or check that long
// stored names survive windows that limit typing.
class DictionaryWindows : public StoreFixture {};

// Reads one grid column from top to bottom, so comparing the result checks the order as well as
// the texts. Each cell in the column must have an item, since a null one would be dereferenced.
QStringList Column(QTableWidget* grid, int column) {
  QStringList out;
  for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, column)->text();
  return out;
}

}  // namespace

TEST_F(DictionaryWindows, Sections) {
  To_dzial w(tdm, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("DZIAŁY"));
  EXPECT_FALSE(Find<QPushButton>(w, "delete")->isEnabled()) << "no rows";
  EXPECT_FALSE(Find<QPushButton>(w, "change")->isEnabled());
  // The third name repeats the first, so the last round runs into the duplicate check while the
  // other two add a row each.
  for (const char* name : {"geografia", "Biologia", "geografia"}) {
    WhenModal<To_NewDzial>([name](To_NewDzial* n) {
      EXPECT_TRUE(Find<QLineEdit>(n, "name")->text().isEmpty());
      EXPECT_FALSE(Find<QPushButton>(n, "ok")->isEnabled());
      // The brackets are dropped as they are typed, so "geografia[]" arrives as "geografia" and is
      // stored as "Geografia".
      Type(Find<QLineEdit>(n, "name"), QString::fromLatin1(name) + QStringLiteral("[]"));
      Find<QPlainTextEdit>(n, "description")->setPlainText(QStringLiteral("o ") + QString::fromLatin1(name));
      Find<QPushButton>(n, "ok")->click();
    });
    Find<QPushButton>(w, "new")->click();
  }
  // Two rows after three attempts, sorted by name rather than by the order of entry.
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), 0), (QStringList{"Biologia", "Geografia"}));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Dział: Geografia jest już wprowadzony|"));
  EXPECT_TRUE(Find<QPushButton>(w, "change")->isEnabled());

  Find<QTableWidget>(w, "grid")->setCurrentCell(1, 0);
  // The view follows the current row. The description keeps its small first letter, as the capital
  // is given to names only.
  EXPECT_EQ(Find<QPlainTextEdit>(w, "descriptionView")->toPlainText(), QStringLiteral("o geografia"));
  WhenModal<To_upddzial>([](To_upddzial* u) {
    EXPECT_EQ(Find<QLineEdit>(u, "current")->text(), QStringLiteral("Geografia"));
    EXPECT_TRUE(Find<QLineEdit>(u, "current")->isReadOnly());
    // Moves the cursor to the end without selecting, so the next keys are added to the name
    // instead of replacing it.
    Find<QLineEdit>(u, "name")->end(false);
    Type(Find<QLineEdit>(u, "name"), QStringLiteral("[x]"));
    EXPECT_EQ(Find<QLineEdit>(u, "name")->text(), QStringLiteral("Geografiax")) << "brackets refused in a rename too";
    // The old name is put back so that the save changes the description alone; a section's own
    // name must not be refused as a duplicate.
    Find<QLineEdit>(u, "name")->setText(QStringLiteral("Geografia"));
    Find<QPlainTextEdit>(u, "description")->setPlainText(QStringLiteral("mapy"));
    Find<QPushButton>(u, "ok")->click();
  });
  Find<QPushButton>(w, "change")->click();
  EXPECT_EQ(w.Current().Nazwa, QStringLiteral("Geografia"));
  EXPECT_EQ(Find<QPlainTextEdit>(w, "descriptionView")->toPlainText(), QStringLiteral("mapy"))
      << "only the description changed";

  // Deleting asks first, so the answer has to be in place before the click.
  dialogs.answer = true;
  Find<QPushButton>(w, "delete")->click();
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), 0), (QStringList{"Biologia"}));
}

// One "change" button does different things depending on the current column: title and email are
// asked for as a line of text, while the name opens To_UpdAutor. Each step therefore sets the
// current cell first.
TEST_F(DictionaryWindows, AuthorsChangeWhatTheCurrentColumnHolds) {
  To_autor w(tdm, dialogs);
  WhenModal<To_NewAutor>([](To_NewAutor* n) {
    Find<QComboBox>(n, "title")->setEditText(QStringLiteral("dr"));
    Type(Find<QLineEdit>(n, "surname"), QStringLiteral("żak"));
    // A surname alone is not enough; "ok" comes on only once the first name is there.
    EXPECT_FALSE(Find<QPushButton>(n, "ok")->isEnabled());
    Find<QLineEdit>(n, "surname")->setFocus();
    Key(Find<QLineEdit>(n, "surname"), Qt::Key_Return);
    EXPECT_EQ(n->focusWidget(), Find<QLineEdit>(n, "firstName")) << "Enter moves on";
    Type(Find<QLineEdit>(n, "firstName"), QStringLiteral("ola"));
    Type(Find<QLineEdit>(n, "email"), QStringLiteral("ola@szkola.pl"));
    EXPECT_TRUE(Find<QPushButton>(n, "ok")->isEnabled());
    Find<QPushButton>(n, "ok")->click();
  });
  Find<QPushButton>(w, "new")->click();
  // The grid joins surname and first name in one column, each with its capital: "żak" and "ola"
  // become "Żak Ola".
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), To_autor::kName), (QStringList{"Żak Ola"}));
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), To_autor::kTitle), (QStringList{"dr"}));
  // The capital is applied to the email as well, so "ola@" turns into "Ola@".
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), To_autor::kEmail), (QStringList{"Ola@szkola.pl"}));

  Find<QTableWidget>(w, "grid")->setCurrentCell(0, To_autor::kTitle);
  // The space at the end is cut before saving, which leaves "prof".
  dialogs.inputs = QStringList{QStringLiteral("prof ")};
  Find<QPushButton>(w, "change")->click();
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), To_autor::kTitle), (QStringList{"prof"}));
  Find<QTableWidget>(w, "grid")->setCurrentCell(0, To_autor::kEmail);
  dialogs.inputs = QStringList{QString()};  // cancelled
  Find<QPushButton>(w, "change")->click();
  // A cancelled input changes nothing; the address is not emptied.
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), To_autor::kEmail), (QStringList{"Ola@szkola.pl"}));
  Find<QTableWidget>(w, "grid")->setCurrentCell(0, To_autor::kName);
  // Pressing "ok" with the name unchanged brings the duplicate message for authors, where a
  // section accepts its own name without a word.
  WhenModal<To_UpdAutor>([](To_UpdAutor* u) { Find<QPushButton>(u, "ok")->click(); });
  Find<QPushButton>(w, "change")->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Autor: Żak Ola|jest już wprowadzony do bazy.|"));
  WhenModal<To_UpdAutor>([](To_UpdAutor* u) {
    Find<QLineEdit>(u, "surname")->setText(QStringLiteral("Żakowska"));
    Find<QPushButton>(u, "ok")->click();
  });
  Find<QPushButton>(w, "change")->click();
  EXPECT_EQ(Column(Find<QTableWidget>(w, "grid"), To_autor::kName), (QStringList{"Żakowska Ola"}));
}

TEST_F(DictionaryWindows, CriteriaBuiltRowByRow) {
  To_kryt w(tdm, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("KRYTERIA OCEN"));
  EXPECT_FALSE(Find<QPushButton>(w, "renameCriterion")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(w, "newRow")->isEnabled()) << "no criterion to add a row to";
  WhenModal<To_NewKryt>([](To_NewKryt* n) {
    EXPECT_EQ(Find<QComboBox>(n, "grade")->currentText(), QStringLiteral("6+"));
    // One row is there before anything is added. The first "add" fills it, so two additions end
    // with two rows and not three.
    EXPECT_EQ(Find<QTableWidget>(n, "list")->rowCount(), 1);
    EXPECT_FALSE(Find<QPushButton>(n, "ok")->isEnabled());
    Type(Find<QLineEdit>(n, "name"), QStringLiteral("próbne"));
    // The "a" is dropped, the dot is turned into the decimal comma, and the real comma after it is
    // refused as a second one: "9a0.5,1" ends as "90,51".
    Type(Find<QLineEdit>(n, "value"), QStringLiteral("9a0.5,1"));
    EXPECT_EQ(Find<QLineEdit>(n, "value")->text(), QStringLiteral("90,51")) << "digits and one comma";
    Find<QPushButton>(n, "add")->click();
    Find<QLineEdit>(n, "value")->setText(QStringLiteral("0"));
    Find<QComboBox>(n, "grade")->setCurrentText(QStringLiteral("1"));
    Find<QPushButton>(n, "add")->click();
    EXPECT_EQ(Find<QTableWidget>(n, "list")->rowCount(), 2);
    EXPECT_EQ(Find<QTableWidget>(n, "list")->item(0, 0)->text(), QStringLiteral("90,51"));
    EXPECT_TRUE(Find<QPushButton>(n, "ok")->isEnabled());
    Find<QPushButton>(n, "ok")->click();
  });
  Find<QPushButton>(w, "newCriterion")->click();
  EXPECT_EQ(w.CurrentName(), QStringLiteral("Próbne"));
  // The stored value gets " %" for display, so comparisons with this column need the sign.
  EXPECT_EQ(Column(Find<QTableWidget>(w, "rows"), To_kryt::kPercent), (QStringList{"90,51 %", "0 %"}));

  WhenModal<To_KrytPoz>([](To_KrytPoz* p) {
    // The grades "6+" and "1" are taken by the two existing rows and are left out, which also
    // makes "6" the first one on offer.
    EXPECT_EQ(Find<QComboBox>(p, "grade")->count(), 16) << "the grades not used yet";
    EXPECT_EQ(Find<QComboBox>(p, "grade")->currentText(), QStringLiteral("6")) << "the first free grade";
    Find<QLineEdit>(p, "value")->setText(QStringLiteral("62,5"));
    Find<QComboBox>(p, "grade")->setCurrentText(QStringLiteral("4"));
    Find<QPushButton>(p, "ok")->click();
  });
  Find<QPushButton>(w, "newRow")->click();
  // The new row lands between the others because rows are ordered by falling percentage, not by
  // when they were added.
  EXPECT_EQ(Column(Find<QTableWidget>(w, "rows"), To_kryt::kPercent), (QStringList{"90,51 %", "62,5 %", "0 %"}));

  // As with authors, the current column decides what "changeRow" asks for: here the grade, further
  // down the percentage.
  Find<QTableWidget>(w, "rows")->setCurrentCell(1, To_kryt::kGrade);
  dialogs.inputs = QStringList{QStringLiteral("4+")};
  Find<QPushButton>(w, "changeRow")->click();
  EXPECT_EQ(Column(Find<QTableWidget>(w, "rows"), To_kryt::kGrade), (QStringList{"6+", "4+", "1"}));
  Find<QTableWidget>(w, "rows")->setCurrentCell(1, To_kryt::kPercent);
  dialogs.inputs = QStringList{QStringLiteral("60")};
  Find<QPushButton>(w, "changeRow")->click();
  EXPECT_EQ(Column(Find<QTableWidget>(w, "rows"), To_kryt::kPercent), (QStringList{"90,51 %", "60 %", "0 %"}));

  dialogs.inputs = QStringList{QStringLiteral("egzamin")};
  Find<QPushButton>(w, "renameCriterion")->click();
  EXPECT_EQ(Column(Find<QTableWidget>(w, "names"), 0), (QStringList{"Egzamin"}));
  // The renamed criterion stays the current one although the list was filled again under its new
  // name.
  EXPECT_EQ(w.CurrentName(), QStringLiteral("Egzamin"));
}

TEST_F(DictionaryWindows, EnterInNewAuthorMovesFromTitleToSurnameToFirstNameToEmail) {
  To_autor w(tdm, dialogs);
  WhenModal<To_NewAutor>([](To_NewAutor* n) {
    // The keyboard alone, from the field the window opens in.
    TypeHere(n, QStringLiteral("in"));
    // No field was given the focus beforehand, so this also shows that the window opens in the
    // title.
    Press(n, Qt::Key_Return);
    EXPECT_EQ(n->focusWidget(), Find<QLineEdit>(n, "surname"));
    TypeHere(n, QStringLiteral("kowalska"));
    Press(n, Qt::Key_Return);
    EXPECT_EQ(n->focusWidget(), Find<QLineEdit>(n, "firstName"));
    TypeHere(n, QStringLiteral("anna"));
    // `Key_Enter` is the key on the number pad and `Key_Return` the main one; both have to move
    // on.
    Press(n, Qt::Key_Enter);
    EXPECT_EQ(n->focusWidget(), Find<QLineEdit>(n, "email"));
    TypeHere(n, QStringLiteral("ak@szkola.pl"));
    Press(n, Qt::Key_Return);  // OK
  });
  Find<QPushButton>(w, "new")->click();
  // Stops the case when nothing was stored, because `first()` needs a non-empty list.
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
  // "1+" stands before "1" on purpose. An editable `QComboBox` completes inline by default and
  // would turn a typed "1" into "1+".
  row.Prepare({QStringLiteral("1+"), QStringLiteral("1"), QStringLiteral("1-")});
  for (QDialog* w : {static_cast<QDialog*>(&n), static_cast<QDialog*>(&row)}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    QComboBox* grade = w->findChild<QComboBox*>(QStringLiteral("grade"));
    ASSERT_TRUE(ShowActive(w));
    grade->setFocus();
    // Selecting the whole text makes the first key replace the grade that the window opened with.
    grade->lineEdit()->selectAll();
    TypeHere(w, QStringLiteral("1"));
    EXPECT_EQ(grade->currentText(), QStringLiteral("1")) << "no completion to 1+";
    TypeHere(w, QStringLiteral("-"));
    EXPECT_EQ(grade->currentText(), QStringLiteral("1-"));
    w->hide();
  }
}

// The input limits and name rules are meant for typing. A stored name that breaks them must come
// through a window unharmed as long as nobody edits it, even when the focus passes over it.
TEST_F(DictionaryWindows, StoredNamesLongerThanATypedOneStayWholeWhenNotChanged) {
  // Names as imports make them: a copy's "[1]" and up to the store's width.
  const QString section = QStringLiteral("Historia starożytna[1]");
  const qint64 sectionId = tdm.dictionaries().InsertSection(section, QStringLiteral("stary opis")).value;
  const QString surname = QStringLiteral("Wielkopolska-Brzęczyszczykiewicz[1]");
  EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), surname, QStringLiteral("Ewa"), QString()).ok());
  const QString criterion = QStringLiteral("Kryterium szkolne 1[1]");
  AddSchoolCriterion(criterion);
  // Makes sure the store itself kept the names whole; otherwise the comparisons below would blame
  // the windows for a loss that happened earlier.
  ASSERT_EQ(tdm.dictionaries().ListSections().first().Nazwa, section);
  ASSERT_EQ(tdm.dictionaries().ListCriterionNames(), QStringList{criterion});

  {  // "ZMIEŃ DZIAŁ": only the description changed.
    To_dzial w(tdm, dialogs);
    // Capturing by reference is fine here, as the handler runs during the click below, while the
    // locals still exist.
    WhenModal<To_upddzial>([&](To_upddzial* u) {
      EXPECT_EQ(Find<QLineEdit>(u, "name")->text(), section);
      Find<QPlainTextEdit>(u, "description")->setFocus();
      // Ctrl+End puts the cursor behind "stary opis", so the typed text is added to it.
      Press(u, Qt::Key_End, QString(), Qt::ControlModifier);
      TypeHere(u, QStringLiteral(" i nowy"));
      Press(u, Qt::Key_Backtab, QString(), Qt::ShiftModifier);  // through the name field
      Find<QPushButton>(u, "ok")->click();
    });
    Find<QPushButton>(w, "change")->click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Last().toStdString();
    // The same id shows that the entry was updated in place, so tests pointing to the section keep
    // it.
    EXPECT_EQ(tdm.dictionaries().ListSections().first().ID_Dzial, sectionId);
    EXPECT_EQ(tdm.dictionaries().ListSections().first().Nazwa, section);
    EXPECT_EQ(tdm.dictionaries().ListSections().first().Opis, QStringLiteral("stary opis i nowy"));
  }
  {  // "ZMIEŃ DANE": only the first name changed.
    To_autor w(tdm, dialogs);
    Find<QTableWidget>(w, "grid")->setCurrentCell(0, To_autor::kName);
    WhenModal<To_UpdAutor>([&](To_UpdAutor* u) {
      EXPECT_EQ(Find<QLineEdit>(u, "surname")->text(), surname);
      Find<QLineEdit>(u, "firstName")->setFocus();
      Find<QLineEdit>(u, "firstName")->selectAll();
      TypeHere(u, QStringLiteral("anna"));
      // Steps back into the surname and out again, so whatever runs on leaving a field runs on the
      // long surname with its brackets.
      Press(u, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
      Press(u, Qt::Key_Tab);
      Find<QPushButton>(u, "ok")->click();
    });
    Find<QPushButton>(w, "change")->click();
    const AuthorRow a = tdm.dictionaries().ListAuthors().first();
    EXPECT_EQ(a.Nazwisko, surname);
    EXPECT_EQ(a.Imie, QStringLiteral("Anna"));
  }
  {  // The criterion's rename, in the program's own input window: OK on the
     // name as shown renames nothing; a new name renames it.
    WindowDialogs windows;
    // Uses the real `WindowDialogs` instead of the recording `dialogs`, so the input appears as an
    // actual TEd2E window for the handler to work on.
    To_kryt w(tdm, windows);
    WhenModal<TEd2E>([&](TEd2E* ed) {
      EXPECT_EQ(Find<QLineEdit>(ed, "field")->text(), criterion);
      Find<QPushButton>(ed, "ok")->click();
    });
    Find<QPushButton>(w, "renameCriterion")->click();
    // Confirming the name as shown must neither shorten it nor strip its "[1]".
    EXPECT_EQ(tdm.dictionaries().ListCriterionNames(), QStringList{criterion});
    WhenModal<TEd2E>([](TEd2E* ed) {
      Find<QLineEdit>(ed, "field")->selectAll();
      // The selected old name is replaced as a whole, and from then on the name counts as typed
      // and gets its capital.
      TypeHere(ed, QStringLiteral("próbne"));
      Find<QPushButton>(ed, "ok")->click();
    });
    Find<QPushButton>(w, "renameCriterion")->click();
    EXPECT_EQ(tdm.dictionaries().ListCriterionNames(), QStringList{QStringLiteral("Próbne")});
  }
}
