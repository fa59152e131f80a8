/*
 * Connects the frame's authoring commands and services to the windows that carry them out. The
 * longer commands have a Run function each, which checks that there is something to work on, lets
 * the user choose or define a test, and passes it on to an editor or a store operation. Cancelling
 * at any window ends the command there. The remaining commands and the services just open one
 * window and wait for it to close.
 */
#include "authoring/ui/wire_authoring.h"

#include "authoring/definition.h"
#include "authoring/ui/editors.h"
#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_convert.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "authoring/ui/to_lista.h"
#include "authoring/ui/to_newquestcross.h"
#include "authoring/ui/to_newtest.h"
#include "authoring/ui/to_organize.h"
#include "authoring/ui/to_pyttresc.h"
#include "authoring/ui/to_reg.h"
#include "base/dialogs.h"
#include "choice/ui/to_checktestone.h"
#include "store/rows.h"
#include "store/tdm.h"
#include "widgets/ui/frame.h"

namespace orbik {

QString RunNewTest(Frame& frame) {
  Tdm& tdm = frame.tdm();
  Dialogs& dialogs = frame.dialogs();
  TestDefinition d;
  {
    // The window lives only in this block: the definition is copied out, and the window is gone
    // before the test is stored and its editor opens.
    To_NewTest window(tdm, dialogs, HasCrosswordEditor(frame), frame.dialogParent());
    if (window.exec() != QDialog::Accepted) return {};
    d = window.Definition();
  }
  // A test that was not stored gets no editor.
  if (StoreNewTest(tdm, dialogs, d) == 0) return {};
  // The name is returned whatever happens in the editor, because the test is already stored by
  // then.
  OpenTestEditor(frame, d.kind, d.name);
  return d.name;
}

void RunEditTest(Frame& frame) {
  Tdm& tdm = frame.tdm();
  // Every kind is counted, so a store holding only crosswords passes here even without a crossword
  // editor; the filter below then keeps them out of the chooser.
  if (tdm.tests().CountTests(kind::kAll) == 0) {
    frame.dialogs().Inform(QStringLiteral("Do bazy nie wprowadzono testów."));
    return;
  }
  // Editing asks the password of every protected test (threshold 0).
  const int filter = HasCrosswordEditor(frame) ? kind::kAll : kind::kAllButCrosswords;
  const QString name = To_CheckTestOne::Choose(tdm, frame.session(), filter, 0, frame.dialogParent());
  if (name.isEmpty()) return;
  // The chooser gives only a name, so the kind that selects the editor is read from the store.
  OpenTestEditor(frame, tdm.tests().GetTestKind(name), name);
}

namespace {

// Tells the user when there are no tests at all. Crosswords count too, so RunRules() can get past
// this and still have none to offer.
bool StoreHasTests(Frame& frame) {
  if (frame.tdm().tests().CountTests(kind::kAll) > 0) return true;
  frame.dialogs().Inform(QStringLiteral("Do bazy nie wprowadzono testów."));
  return false;
}

}  // namespace

void RunConvertTest(Frame& frame) {
  if (!StoreHasTests(frame)) return;
  // The closing message depends on `created`; a window that ends without a new test adds no
  // message here.
  if (RunConversionWindow(frame.tdm(), frame.session(), frame.dialogs(), QString(), frame.dialogParent()).created)
    frame.dialogs().Inform(QStringLiteral("Konwersja testu zakończona."), QStringLiteral("KONWERSJA"));
}

void RunRules(Frame& frame) {
  if (!StoreHasTests(frame)) return;
  // What a protected test delivers is changed with its password only (threshold 0).
  const QString name =
      To_CheckTestOne::Choose(frame.tdm(), frame.session(), kind::kAllButCrosswords, 0, frame.dialogParent());
  if (name.isEmpty()) return;
  // The result is not needed: a failed save has already been told, and nothing follows.
  EditDrawingRules(frame.tdm(), frame.dialogs(), name, frame.dialogParent());
}

// The lambdas keep a reference to the frame, so it must outlive every command and service set
// here. The windows and their parent are worked out when a command runs, not when it is wired.
void WireAuthoringCommands(Frame& frame) {
  frame.Wire(Command::NewTest, [&frame] { RunNewTest(frame); });
  frame.Wire(Command::EditTest, [&frame] { RunEditTest(frame); });
  frame.Wire(Command::ConvertTest, [&frame] { RunConvertTest(frame); });
  frame.Wire(Command::Rules, [&frame] { RunRules(frame); });
  frame.Wire(Command::Organize, [&frame] { To_organize(frame, frame.dialogParent()).exec(); });
  frame.Wire(Command::Sections, [&frame] { To_dzial(frame.tdm(), frame.dialogs(), frame.dialogParent()).exec(); });
  frame.Wire(Command::Authors, [&frame] { To_autor(frame.tdm(), frame.dialogs(), frame.dialogParent()).exec(); });
  frame.Wire(Command::Criteria, [&frame] { To_kryt(frame.tdm(), frame.dialogs(), frame.dialogParent()).exec(); });
  frame.services().crosswordEditor = [&frame](const QString& testName, int kind, QWidget* parent) {
    To_NewQuestCross(frame.tdm(), frame.dialogs(), kind, testName, parent).exec();
  };
  // The question windows, for the results.
  frame.services().questionText = [&frame](const QString& testName, const QString& questionText, QWidget* parent) {
    Tdm& tdm = frame.tdm();
    // The results know a test by its name, so its id and kind are looked up at each call; the
    // window then finds the question by its text.
    TO_PytTresc(tdm, frame.dialogs(), questionText, tdm.tests().GetTestId(testName), tdm.tests().GetTestKind(testName),
                parent)
        .exec();
  };
  frame.services().questionList = [&frame](const QString& testName, QWidget* parent) {
    To_lista(frame.tdm(), testName, To_lista::kReadOnly, parent).exec();
  };
}

}  // namespace orbik
