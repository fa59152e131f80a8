#pragma once

namespace orbik {

class To_main;

// Gives the frame's commands their work.
void WireCommands(To_main& main);
// "Konfiguracja": moves the settings and the store to other directories.
void RunConfiguration(To_main& main);

}  // namespace orbik
