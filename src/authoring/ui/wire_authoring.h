#pragma once
#include <QString>

namespace orbik {

class Frame;

// "Nowy test", "Edytuj test", "Konwertuj test", "Reguły", "Organizuj",
// "Działy", "Autorzy" and "Kryteria ocen".
void WireAuthoringCommands(Frame& frame);

// "Nowy test" (also the organizer's "Nowy"): the definition window, the test
// stored, its question editor. The new test's name, empty when none was stored.
QString RunNewTest(Frame& frame);
// "Edytuj test": the one-test chooser (every kind the editors take, tests
// without questions too, passwords of protected tests asked), then the editor.
void RunEditTest(Frame& frame);
// "Konwertuj test": the conversion window, the conversion and its closing
// message.
void RunConvertTest(Frame& frame);
// "Reguły": the one-test chooser (no crosswords, passwords of protected tests
// asked), then the rules window and the rules stored.
void RunRules(Frame& frame);

}  // namespace orbik
