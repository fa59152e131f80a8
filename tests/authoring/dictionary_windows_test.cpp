// "DZIAŁY", "AUTORZY" and "KRYTERIA OCEN" driven through their buttons and
// sub-windows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "drive.h"
#include "widgets/to_updautor.h"

using namespace orbik;
using namespace orbik::test;

namespace {

class DictionaryWindows : public StoreFixture {};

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
  for (const char* name : {"geografia", "Biologia", "geografia"}) {
    WhenModal<To_NewDzial>([name](To_NewDzial* n) {
      EXPECT_TRUE(n->nameField()->text().isEmpty());
      EXPECT_FALSE(n->okButton()->isEnabled());
      Type(n->nameField(), QString::fromLatin1(name) + QStringLiteral("[]"));
      n->descriptionField()->setPlainText(QStringLiteral("o ") + QString::fromLatin1(name));
      n->okButton()->click();
    });
    w.newButton()->click();
  }
  EXPECT_EQ(Column(w.grid(), 0), (QStringList{"Biologia", "Geografia"}));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Dział: Geografia jest już wprowadzony|"));
  EXPECT_TRUE(w.changeButton()->isEnabled());

  w.grid()->setCurrentCell(1, 0);
  EXPECT_EQ(w.descriptionView()->toPlainText(), QStringLiteral("o geografia"));
  WhenModal<To_upddzial>([](To_upddzial* u) {
    EXPECT_EQ(u->currentField()->text(), QStringLiteral("Geografia"));
    EXPECT_TRUE(u->currentField()->isReadOnly());
    u->nameField()->end(false);
    Type(u->nameField(), QStringLiteral("[x]"));
    EXPECT_EQ(u->nameField()->text(), QStringLiteral("Geografiax")) << "brackets refused in a rename too";
    u->nameField()->setText(QStringLiteral("Geografia"));
    u->descriptionField()->setPlainText(QStringLiteral("mapy"));
    u->okButton()->click();
  });
  w.changeButton()->click();
  EXPECT_EQ(w.Current().Nazwa, QStringLiteral("Geografia"));
  EXPECT_EQ(w.descriptionView()->toPlainText(), QStringLiteral("mapy")) << "only the description changed";

  dialogs.answer = true;
  w.deleteButton()->click();
  EXPECT_EQ(Column(w.grid(), 0), (QStringList{"Biologia"}));
}

TEST_F(DictionaryWindows, AuthorsChangeWhatTheCurrentColumnHolds) {
  To_autor w(tdm, dialogs);
  WhenModal<To_NewAutor>([](To_NewAutor* n) {
    n->titleField()->setEditText(QStringLiteral("dr"));
    Type(n->surnameField(), QStringLiteral("żak"));
    EXPECT_FALSE(n->okButton()->isEnabled());
    n->surnameField()->setFocus();
    Key(n->surnameField(), Qt::Key_Return);
    EXPECT_EQ(n->focusWidget(), n->firstNameField()) << "Enter moves on";
    Type(n->firstNameField(), QStringLiteral("ola"));
    Type(n->emailField(), QStringLiteral("ola@szkola.pl"));
    EXPECT_TRUE(n->okButton()->isEnabled());
    n->okButton()->click();
  });
  w.newButton()->click();
  EXPECT_EQ(Column(w.grid(), To_autor::kName), (QStringList{"Żak Ola"}));
  EXPECT_EQ(Column(w.grid(), To_autor::kTitle), (QStringList{"dr"}));
  EXPECT_EQ(Column(w.grid(), To_autor::kEmail), (QStringList{"Ola@szkola.pl"}));

  w.grid()->setCurrentCell(0, To_autor::kTitle);
  dialogs.inputs = QStringList{QStringLiteral("prof ")};
  w.changeButton()->click();
  EXPECT_EQ(Column(w.grid(), To_autor::kTitle), (QStringList{"prof"}));
  w.grid()->setCurrentCell(0, To_autor::kEmail);
  dialogs.inputs = QStringList{QString()};  // cancelled
  w.changeButton()->click();
  EXPECT_EQ(Column(w.grid(), To_autor::kEmail), (QStringList{"Ola@szkola.pl"}));
  w.grid()->setCurrentCell(0, To_autor::kName);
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
    EXPECT_EQ(n->list()->rowCount(), 1);
    EXPECT_FALSE(n->okButton()->isEnabled());
    Type(n->nameField(), QStringLiteral("próbne"));
    Type(n->valueField(), QStringLiteral("9a0.5,1"));
    EXPECT_EQ(n->valueField()->text(), QStringLiteral("90,51")) << "digits and one comma";
    n->addButton()->click();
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
    EXPECT_EQ(p->gradeField()->count(), 16) << "the grades not used yet";
    EXPECT_EQ(p->gradeField()->currentText(), QStringLiteral("6")) << "the first free grade";
    p->valueField()->setText(QStringLiteral("62,5"));
    p->gradeField()->setCurrentText(QStringLiteral("4"));
    p->okButton()->click();
  });
  w.newRowButton()->click();
  EXPECT_EQ(Column(w.rows(), To_kryt::kPercent), (QStringList{"90,51 %", "62,5 %", "0 %"}));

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
