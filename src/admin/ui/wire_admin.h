#pragma once

namespace orbik {

class To_main;

// "Administrator" and "Użytkownicy".
void WireAdminCommands(To_main& main);

}  // namespace orbik
