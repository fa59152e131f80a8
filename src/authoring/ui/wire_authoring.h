#pragma once
#include <QString>

namespace orbik {

class To_main;

// "Nowy test", "Edytuj test", "Działy", "Autorzy" and "Kryteria ocen".
void WireAuthoringCommands(To_main& main);

// "Nowy test" (also the organizer's "Nowy"): the definition window, the test
// stored, its question editor. The new test's name, empty when none was stored.
QString RunNewTest(To_main& main);
// "Edytuj test": the one-test chooser (every kind the editors take, tests
// without questions too, passwords of protected tests asked), then the editor.
void RunEditTest(To_main& main);

}  // namespace orbik
