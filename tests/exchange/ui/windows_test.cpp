// "EXPORT", "IMPORT" and the two menu commands, driven offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/settings.h"
#include "base/variabs.h"
#include "choice/ui/to_checktestone.h"
#include "exchange/test_transfer.h"
#include "exchange/ui/to_export.h"
#include "exchange/ui/to_import.h"
#include "support/core/store_fixture.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Gives each test a store and a wired main window. Packages are built in memory with Package(),
// then either written to disk as files to import or compared with what the export wrote.
class ExchangeWindows : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    WireCommands(frame);
  }
  QString File(const QString& name) const { return root() + name; }
  // Uses AppendTestRecords on the current store and adds no pictures. Its result follows the
  // store, so it must be called while the test has the content that is to be compared or imported.
  QByteArray Package(const QString& test) {
    PackageWriter w;
    AppendTestRecords(tdm, test, w);
    return w.bytes();
  }
  // Must stay declared before frame, whose initializer uses it.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

}  // namespace

TEST_F(ExchangeWindows, ExportWindowTakesOnlyAPathWhoseFolderExistsAndRemembersEveryChange) {
  // The name holds tags on purpose: as rich text the label would show a bold "A" and lose the
  // characters.
  To_Export window(dialogs, QStringLiteral("Test <b>A</b>"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("EXPORT"));
  EXPECT_EQ(Find<QLabel>(window, "test")->text(), QStringLiteral("Test: Test <b>A</b>"));
  EXPECT_EQ(Find<QLabel>(window, "test")->textFormat(), Qt::PlainText);
  EXPECT_TRUE(Find<QLineEdit>(window, "path")->text().isEmpty());
  EXPECT_FALSE(Find<QPushButton>(window, "ok")->isEnabled());
  // A name without an extension is accepted. A missing folder, a folder with no file name, a bare
  // name without a folder and an empty path are refused.
  const std::pair<QString, bool> paths[] = {
      {root() + QStringLiteral("a.tst"), true},  {root() + QStringLiteral("abc"), true},
      {root() + QStringLiteral("missing/a"), false}, {root(), false},
      {QStringLiteral("a.tst"), false},           {QString(), false},
  };
  for (const auto& [path, ok] : paths) {
    Find<QLineEdit>(window, "path")->setText(path);
    EXPECT_EQ(Find<QPushButton>(window, "ok")->isEnabled(), ok) << path.toStdString();
    // Refused paths are remembered too. The "?" is none of the paths in the table, so an absent
    // setting cannot be taken for the empty path in the last row.
    EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("export"), "?"), path);
  }
  // "..." asks for a file to write, a package by default; a cancel keeps the path.
  dialogs.files = {root() + QStringLiteral("wybrany.tst")};
  Find<QPushButton>(window, "browse")->click();
  EXPECT_EQ(Find<QLineEdit>(window, "path")->text(), root() + QStringLiteral("wybrany.tst"));
  ASSERT_EQ(dialogs.fileChoices.size(), 1u);
  EXPECT_TRUE(dialogs.fileChoices[0].save);
  EXPECT_EQ(dialogs.fileChoices[0].caption, QStringLiteral("EXPORT"));
  EXPECT_EQ(dialogs.fileChoices[0].filter, QStringLiteral("Test (*.tst *.TST)"));
  EXPECT_EQ(dialogs.fileChoices[0].suffix, QStringLiteral("tst"));
  // The single queued name was used by the first click, so this one gets no file, which acts as a
  // cancel.
  Find<QPushButton>(window, "browse")->click();
  EXPECT_EQ(Find<QLineEdit>(window, "path")->text(), root() + QStringLiteral("wybrany.tst"));
}

TEST_F(ExchangeWindows, ImportWindowPreviewsThePackageAndCaptionsOnlyWhatIsThere) {
  // The criterion is added first, because the test below refers to it by name.
  AddSchoolCriterion(QStringLiteral("Szkolne"));
  const qint64 id = AddTest(QStringLiteral("<i>Ważny</i>"), kind::kSingle, QStringLiteral("Szkolne"));
  TestRow t = tdm.tests().GetTestRow(QStringLiteral("<i>Ważny</i>"));
  t.Opis = QStringLiteral("Opis testu");
  ASSERT_TRUE(tdm.tests().UpdateTestByIds(id, t));
  AddTest(QStringLiteral("Bez kryterium"));
  WriteBytes(File(QStringLiteral("a.tst")), Package(QStringLiteral("<i>Ważny</i>")));
  WriteBytes(File(QStringLiteral("b.tst")), Package(QStringLiteral("Bez kryterium")));

  To_Import window(dialogs);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("IMPORT"));
  // Asks isHidden() and not isVisible(): the window is not shown in this test, and a child of a
  // window that is not shown is not visible even when its own caption is switched on.
  auto visible = [&](To_Import::Line line) {
    return !Find<QLabel>(window, QStringLiteral("caption%1").arg(line))->isHidden();
  };
  EXPECT_FALSE(Find<QPushButton>(window, "ok")->isEnabled());
  for (int l = 0; l < To_Import::kLines; ++l) EXPECT_FALSE(visible(To_Import::Line(l)));

  // Setting the text is enough to load the preview; no button is pressed.
  Find<QLineEdit>(window, "path")->setText(File(QStringLiteral("a.tst")));
  EXPECT_TRUE(Find<QPushButton>(window, "ok")->isEnabled());
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kNazwa))->text(),
            QStringLiteral("<i>Ważny</i>"));
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kNazwa))->textFormat(), Qt::PlainText);
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kDzial))->text(), QStringLiteral("Historia"));
  // The level is a single space and not empty, so its caption still appears in the loop below,
  // which expects every line to be captioned.
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kPoziom))->text(), QStringLiteral(" "));
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kKryterium))->text(),
            QStringLiteral("Szkolne"));
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kAutor))->text(),
            QStringLiteral("mgr Nowak Jan"));
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("caption%1").arg(To_Import::kKryterium))->text(),
            QStringLiteral("Kryterium \noceny:"));
  EXPECT_EQ(Find<QPlainTextEdit>(window, "description")->toPlainText(), QStringLiteral("Opis testu"));
  for (int l = 0; l < To_Import::kLines; ++l) EXPECT_TRUE(visible(To_Import::Line(l))) << l;

  Find<QLineEdit>(window, "path")->setText(File(QStringLiteral("b.tst")));
  // A test without a criterion shows "<brak>" in place of a name, which also proves that "Szkolne"
  // from the previous file was replaced.
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kKryterium))->text(),
            QStringLiteral("<brak>"));
  WriteBytes(File(QStringLiteral("c.tst")), QByteArray(280, '\0'));  // no test, no section
  Find<QLineEdit>(window, "path")->setText(File(QStringLiteral("c.tst")));
  // OK depends on the file being there, not on what it holds: this file of zeros enables it, while
  // the missing one further down disables it.
  EXPECT_TRUE(Find<QPushButton>(window, "ok")->isEnabled());
  EXPECT_FALSE(visible(To_Import::kNazwa));
  EXPECT_FALSE(visible(To_Import::kDzial));
  EXPECT_FALSE(visible(To_Import::kPoziom));
  // The captions of the criterion and the author stay, although the name, section and level have
  // nothing to show and lose theirs.
  EXPECT_TRUE(visible(To_Import::kKryterium));
  EXPECT_TRUE(visible(To_Import::kAutor));

  Find<QLineEdit>(window, "path")->setText(File(QStringLiteral("none.tst")));
  EXPECT_FALSE(Find<QPushButton>(window, "ok")->isEnabled());
  // A path without a file has to clear the old preview, or the window would go on describing a
  // package that is no longer chosen.
  EXPECT_TRUE(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kNazwa))->text().isEmpty());
  EXPECT_TRUE(Find<QPlainTextEdit>(window, "description")->toPlainText().isEmpty());
  EXPECT_FALSE(visible(To_Import::kAutor));

  // "..." asks for an existing package and previews it.
  dialogs.files = {File(QStringLiteral("a.tst"))};
  Find<QPushButton>(window, "browse")->click();
  ASSERT_EQ(dialogs.fileChoices.size(), 1u);
  EXPECT_FALSE(dialogs.fileChoices[0].save);
  EXPECT_EQ(dialogs.fileChoices[0].filter, QStringLiteral("Test (*.tst *.TST)"));
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("value%1").arg(To_Import::kNazwa))->text(),
            QStringLiteral("<i>Ważny</i>"));
  EXPECT_TRUE(Find<QPushButton>(window, "ok")->isEnabled());
}

TEST_F(ExchangeWindows, ImportCommandImportsTheFileOrSaysItIsGone) {
  AddTest(QStringLiteral("Test A"));
  const QString path = File(QStringLiteral("a.tst"));
  WriteBytes(path, Package(QStringLiteral("Test A")));
  QAction* command = MenuEntry(frame, QStringLiteral("M2_20"));
  ASSERT_TRUE(command->isEnabled());

  WhenModal([&](QDialog* d) {
    auto* w = qobject_cast<To_Import*>(d);
    // A fatal assertion here leaves just the lambda, not the test. It is needed because
    // qobject_cast gives null when another dialog has opened.
    ASSERT_NE(w, nullptr);
    Find<QLineEdit>(w, "path")->setText(path);
    Find<QPushButton>(w, "ok")->click();
  });
  command->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("ORBIK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test został zaimportowany|"));
  // "Test A" is still in the store, so the imported test gets the name "Test A[1]" and is marked
  // as imported.
  EXPECT_TRUE(tdm.tests().GetTestRow(QStringLiteral("Test A[1]")).Import);

  // Gone between choosing and OK; a broken file says so and adds nothing.
  WhenModal([&](QDialog* d) {
    auto* w = qobject_cast<To_Import*>(d);
    Find<QLineEdit>(w, "path")->setText(path);
    // Removed after the path is set: OK was enabled while the file existed. Removing it earlier
    // would leave OK disabled, and the click would do nothing.
    QFile::remove(path);
    Find<QPushButton>(w, "ok")->click();
  });
  command->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Brak wskazanego pliku.|"));
  WriteBytes(path, QByteArray(281, '\x05'));
  WhenModal([&](QDialog* d) {
    Find<QLineEdit>(d, "path")->setText(path);
    Find<QPushButton>(d, "ok")->click();
  });
  command->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Plik nie jest poprawnym plikiem testu.|Test nie został zaimportowany.|"));
  // These two are "Test A" and "Test A[1]" from the first import; neither the missing file nor the
  // broken one added a test.
  EXPECT_EQ(tdm.tests().CountTests(kind::kAll), 2);
}

TEST_F(ExchangeWindows, ImportCommandSaysHowManyPicturesItLeftOut) {
  AddQuestion(AddTest(QStringLiteral("Test A")), 1);
  // Built by hand instead of with Package(), because pictures have to be appended after the test's
  // records.
  PackageWriter w;
  AppendTestRecords(tdm, QStringLiteral("Test A"), w);
  // Question 1 exists but the bytes are not a bitmap; the next picture names question 2, which the
  // test does not have. Each is left out for its own reason, which makes the count of 2 in the
  // message.
  w.AppendPicture(1, QByteArray("not a bitmap"));
  w.AppendPicture(2, QByteArray("no question 2 either"));
  const QString path = File(QStringLiteral("a.tst"));
  WriteBytes(path, w.bytes());
  WhenModal([&](QDialog* d) {
    Find<QLineEdit>(d, "path")->setText(path);
    Find<QPushButton>(d, "ok")->click();
  });
  MenuEntry(frame, QStringLiteral("M2_20"))->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("ORBIK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Test został zaimportowany|Pominięto rysunków: 2|"));
  // Pictures that cannot be used do not stop the import: the test itself is in the store.
  EXPECT_TRUE(tdm.tests().GetTestRow(QStringLiteral("Test A[1]")).Import);
}

TEST_F(ExchangeWindows, PathFieldsRefusePastedControlCharacters) {
  To_Import import(dialogs);
  To_Export exporting(dialogs, QStringLiteral("Test A"));
  // Both windows are taken as QDialog pointers, so one loop can put the import and the export
  // field through the same check.
  for (auto [window, field] : {std::pair<QDialog*, QLineEdit*>{&import, Find<QLineEdit>(import, "path")},
                               std::pair<QDialog*, QLineEdit*>{&exporting, Find<QLineEdit>(exporting, "path")}}) {
    window->show();
    // The two line breaks and the \x01 character must vanish while the brackets stay, giving
    // "a[SIZE]b.tst". The pasted text would otherwise put a line of its own into a stored path.
    QGuiApplication::clipboard()->setText(root() + QStringLiteral("a\n[SIZE]\nb\x01.tst"));
    field->setFocus();
    // A real Ctrl+V goes through the field's own paste handling, which setText() would bypass.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &paste);
    EXPECT_EQ(field->text(), root() + QStringLiteral("a[SIZE]b.tst")) << window->objectName().toStdString();
  }
}

TEST_F(ExchangeWindows, ExportCommandChoosesTheTestAndWritesThePackage) {
  QAction* command = MenuEntry(frame, QStringLiteral("M2_21"));
  ASSERT_TRUE(command->isEnabled());
  // No window handler is prepared: without tests the command gives a message and does not open the
  // chooser.
  command->trigger();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|W programie nie ma wprowadzonych testów.|"));

  AddTest(QStringLiteral("Test A"));
  AddQuestion(tdm.tests().GetTestId(QStringLiteral("Test A")), 1);
  // Runs the command through both windows: the chooser, which already has "Test A" selected, and
  // then the export window opened by its OK. The inner handler is therefore prepared before that
  // click. The path is captured by value, so the handlers hold their own copy of it.
  auto exportTo = [&](const QString& typed) {
    WhenModal([&, typed](QDialog* d) {
      auto* chooser = qobject_cast<To_CheckTestOne*>(d);
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->Chosen(), QStringLiteral("Test A"));
      WhenModal([typed](QDialog* e) {
        auto* w = qobject_cast<To_Export*>(e);
        ASSERT_NE(w, nullptr);
        Find<QLineEdit>(w, "path")->setText(typed);
        Find<QPushButton>(w, "ok")->click();
      });
      Find<QPushButton>(chooser, "ok")->click();
    });
    command->trigger();
  };
  exportTo(File(QStringLiteral("abc")));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("EXPORT"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Test został wyeksportowany.|"));
  // The file gets the missing ".tst" and must match, byte for byte, a package built from the same
  // store.
  EXPECT_EQ(ReadBytes(File(QStringLiteral("abc.tst"))), Package(QStringLiteral("Test A")));
  // The setting keeps the path as it was typed, without the suffix added for the file.
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("export"), "?"), File(QStringLiteral("abc")));

  // The window lets this name through, and the command is what refuses it: the folder exists, but
  // ">" is not accepted in a file name. No file may be left behind.
  exportTo(File(QStringLiteral("a>b.TST")));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("BŁĄD"));
  EXPECT_EQ(dialogs.messages.back().first, QStringLiteral("Niepoprawna nazwa"));
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("a>b.TST"))));
}
