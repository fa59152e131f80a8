// The windows behind the core's questions: every input, the file choosers,
// the progress window, and the message windows' parents.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/ui/window_dialogs.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/input.h"
#include "support/ui/modal.h"
#include "widgets/ui/input_windows.h"
#include "widgets/ui/to_kom.h"
#include "widgets/ui/to_prog.h"

namespace orbik {
namespace {

using test::ClickChoice;
using test::Find;
using test::Key;
using test::Type;
using test::WhenModal;

// Five inputs are each ended in three ways, fifteen windows in all. The text is filled in before
// every ending, so an empty answer after "Anuluj" or the close box shows that typed text is
// dropped, not that nothing was typed.
TEST(WindowDialogs, EveryInputAnswersTheTextOnOkAndEmptyOnCancel) {
  QWidget frame;
  frame.show();
  WindowDialogs dialogs(&frame);
  const QStringList choices = {QStringLiteral("Alfa"), QStringLiteral("Beta")};
  // "show" opens the window and returns only when it is closed; "fill" works on it meanwhile.
  // "typed" is the answer expected on OK, which for the lists is the text of the item clicked.
  struct Case {
    const char* name;
    std::function<QString()> show;
    std::function<void(QDialog*)> fill;
    QString typed;
  } cases[] = {
      {"Password", [&] { return dialogs.Password(); },
       [](QDialog* d) { Type(d->findChild<QLineEdit*>(), QStringLiteral("pw")); }, QStringLiteral("pw")},
      {"InputValue", [&] { return dialogs.InputValue(QStringLiteral("NOWY"), QStringLiteral("Nick:"), 10); },
       [](QDialog* d) { Type(Find<QLineEdit>(d, "field"), QStringLiteral("Ola")); }, QStringLiteral("Ola")},
      {"ChangeValue", [&] { return dialogs.ChangeValue(QStringLiteral("ZMIEŃ"), QStringLiteral("Ola"), 10); },
       [](QDialog* d) {
         // End puts the cursor behind the text already there and drops any selection, so the "f"
         // is added to "Ola" and does not replace it.
         Key(Find<QLineEdit>(d, "field"), Qt::Key_End);
         Type(Find<QLineEdit>(d, "field"), QStringLiteral("f"));
       },
       QStringLiteral("Olaf")},
      {"PickFromList",
       [&] { return dialogs.PickFromList(QStringLiteral("WYBÓR"), QStringLiteral("Test:"), choices, 10); },
       [](QDialog* d) { ClickChoice(Find<QComboBox>(d, "list"), 1); }, QStringLiteral("Beta")},
      {"ChangeByChoosing",
       [&] { return dialogs.ChangeByChoosing(QStringLiteral("ZMIEŃ"), QStringLiteral("Al"), choices, false, 10); },
       [](QDialog* d) { ClickChoice(Find<QComboBox>(d, "list"), 0); }, QStringLiteral("Alfa")},
  };
  const std::pair<const char*, std::function<void(QDialog*)>> endings[] = {
      {"OK", [](QDialog* d) { Find<QPushButton>(d, "ok")->click(); }},
      {"Anuluj", [](QDialog* d) { Find<QPushButton>(d, "cancel")->click(); }},
      {"close box", [](QDialog* d) { d->close(); }},
  };
  for (const Case& c : cases) {
    for (const auto& [ending, end] : endings) {
      // Armed before c.show(), which blocks until "end" has closed the window. The references it
      // captures stay valid because the handler runs within this turn of the loop.
      WhenModal([&](QDialog* d) {
        EXPECT_EQ(d->parentWidget(), &frame) << c.name;
        c.fill(d);
        end(d);
      });
      // Made a std::string so that the characters are compared, not the addresses of two literals.
      const bool ok = std::string(ending) == "OK";
      EXPECT_EQ(c.show(), ok ? c.typed : QString()) << c.name << " / " << ending;
    }
  }
}

TEST(WindowDialogs, FileChoosersAreQtsOwnAndTheProgressWindowFollowsTheWork) {
  QTemporaryDir dir;
  const QString existing = dir.path() + QStringLiteral("/a.tst");
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QWidget frame;
  frame.show();
  WindowDialogs dialogs(&frame);
  const QString filter = QStringLiteral("Test (*.tst)");
  // Arms a handler for the next file chooser; an empty name stands for cancelling. The arguments
  // are captured by value because the handler runs after this lambda has returned.
  const auto choose = [](const QString& name, bool save) {
    WhenModal<QFileDialog>([name, save](QFileDialog* f) {
      EXPECT_TRUE(f->testOption(QFileDialog::DontUseNativeDialog));
      EXPECT_EQ(f->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
      EXPECT_EQ(f->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
      if (name.isEmpty()) {
        f->reject();
        return;
      }
      f->selectFile(name);
      // QFileDialog::accept is a protected slot, so it is called by name through the meta-object.
      QMetaObject::invokeMethod(f, "accept");
    });
  };
  choose(existing, false);
  EXPECT_EQ(dialogs.ChooseFileToOpen(QStringLiteral("IMPORT"), dir.path(), filter), existing);
  choose(QString(), false);
  EXPECT_TRUE(dialogs.ChooseFileToOpen(QStringLiteral("IMPORT"), dir.path(), filter).isEmpty());
  // The name has no extension, and the suffix passed to the chooser completes it: "nowy" becomes
  // "nowy.tst".
  choose(dir.path() + QStringLiteral("/nowy"), true);
  EXPECT_EQ(dialogs.ChooseFileToSave(QStringLiteral("EXPORT"), dir.path(), filter, QStringLiteral("tst")),
            dir.path() + QStringLiteral("/nowy.tst"));

  // An empty title falls back to "POSTĘP"; the 7 becomes the gauge's maximum.
  dialogs.StartProgress(QString(), 7);
  auto* progress = frame.findChild<To_prog*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->windowTitle(), QStringLiteral("POSTĘP"));
  EXPECT_EQ(Find<QProgressBar>(progress, "gauge")->maximum(), 7);
  EXPECT_EQ(Find<QProgressBar>(progress, "gauge")->value(), 0);
  dialogs.StepProgress(3);
  EXPECT_EQ(Find<QProgressBar>(progress, "gauge")->value(), 3);
  dialogs.EndProgress();
  // No events are processed in between, so the window must be gone as soon as EndProgress returns;
  // hiding it or deleting it later would leave it to be found here.
  EXPECT_EQ(frame.findChild<To_prog*>(), nullptr);
  dialogs.StartProgress(QStringLiteral("KOPIOWANIE"), 2);
  ASSERT_NE(frame.findChild<To_prog*>(), nullptr);
  EXPECT_EQ(frame.findChild<To_prog*>()->windowTitle(), QStringLiteral("KOPIOWANIE"));
  dialogs.EndProgress();
  dialogs.StepProgress(1);  // after the end: nothing to move
}

TEST(WindowDialogs, AskRepairAndParents) {
  // Held by pointer so that the frame can be destroyed further down while "dialogs" is still in
  // use.
  auto frame = std::make_unique<QWidget>();
  WindowDialogs dialogs(nullptr);
  EXPECT_FALSE(dialogs.Repair());
  int repairs = 0;
  // True on the first call and false on the second, so the two checks show that the callback is
  // asked each time and its answer passed on. Without a callback, as above, the answer is false.
  dialogs.repair = [&] { return ++repairs == 1; };
  EXPECT_TRUE(dialogs.Repair());
  EXPECT_FALSE(dialogs.Repair());

  dialogs.setParentWidget(frame.get());
  EXPECT_EQ(dialogs.kom().parentWidget(), frame.get());
  EXPECT_EQ(dialogs.edCbE().parentWidget(), frame.get());
  frame->show();
  WhenModal([](QDialog* d) { Find<QPushButton>(d, "cancel")->click(); });
  EXPECT_FALSE(dialogs.Ask(QStringLiteral("USUŃ"), {}, QStringLiteral("Usunąć?"), {}, true));

  // A message asked while a message is open gets a window of its own.
  WhenModal([&](QDialog* outer) {
    // Armed from inside the outer window's handler, so it catches the second message. The inner
    // Ask has to return before the outer OK is clicked, which makes the two windows close in the
    // reverse order of their opening.
    WhenModal([&](QDialog* inner) {
      EXPECT_NE(inner, outer);
      Find<QPushButton>(inner, "ok")->click();
    });
    EXPECT_TRUE(dialogs.Ask({}, {}, QStringLiteral("Druga"), {}, false));
    Find<QPushButton>(outer, "ok")->click();
  });
  EXPECT_TRUE(dialogs.Ask({}, {}, QStringLiteral("Pierwsza"), {}, false));

  // The main window frees the windows first; later questions still get one.
  frame.reset();
  // Qt deletes child widgets with their parent, so the windows moved under the frame above are
  // already destroyed here. Neither this call nor the next question may touch the old pointers.
  dialogs.setParentWidget(nullptr);
  WhenModal([](QDialog* d) { Find<QPushButton>(d, "ok")->click(); });
  EXPECT_TRUE(dialogs.Ask({}, {}, QStringLiteral("Koniec"), {}, false));
}
}  // namespace
}  // namespace orbik
