#include "authoring/ui/wire_authoring.h"

#include "app/ui/to_main.h"
#include "authoring/definition.h"
#include "authoring/ui/editors.h"
#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "authoring/ui/to_newtest.h"
#include "base/dialogs.h"
#include "choice/ui/to_checktestone.h"
#include "store/rows.h"
#include "store/tdm.h"

namespace orbik {

QString RunNewTest(To_main& main) {
  Tdm& tdm = main.tdm();
  Dialogs& dialogs = main.dialogs();
  TestDefinition d;
  {
    To_NewTest window(tdm, dialogs, &main);
    if (window.exec() != QDialog::Accepted) return {};
    d = window.Definition();
  }
  // A test that was not stored gets no editor.
  if (StoreNewTest(tdm, dialogs, d) == 0) return {};
  OpenTestEditor(tdm, dialogs, d.kind, d.name, &main);
  return d.name;
}

void RunEditTest(To_main& main) {
  Tdm& tdm = main.tdm();
  Dialogs& dialogs = main.dialogs();
  if (tdm.CountTests(kind::kAll) == 0) {
    dialogs.Inform(QStringLiteral("Do bazy nie wprowadzono testów."));
    return;
  }
  // Editing asks the password of every protected test (threshold 0).
  const int filter = HasCrosswordEditor() ? kind::kAll : kind::kAllButCrosswords;
  const QString name = To_CheckTestOne::Choose(tdm, main.session(), filter, 0, &main);
  if (name.isEmpty()) return;
  OpenTestEditor(tdm, dialogs, tdm.GetTestKind(name), name, &main);
}

void WireAuthoringCommands(To_main& main) {
  main.Wire(QStringLiteral("M2_1"), [&main] { RunNewTest(main); });
  main.Wire(QStringLiteral("M2_2"), [&main] { RunEditTest(main); });
  main.Wire(QStringLiteral("M2_40"), [&main] { To_dzial(main.tdm(), main.dialogs(), &main).exec(); });
  main.Wire(QStringLiteral("M2_41"), [&main] { To_autor(main.tdm(), main.dialogs(), &main).exec(); });
  main.Wire(QStringLiteral("M2_42"), [&main] { To_kryt(main.tdm(), main.dialogs(), &main).exec(); });
}

}  // namespace orbik
