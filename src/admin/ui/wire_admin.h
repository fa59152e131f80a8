#pragma once

namespace orbik {

class Frame;

// "Administrator" and "Użytkownicy", and the new-user window as the frame's
// service for the login's "+".
void WireAdminCommands(Frame& frame);

}  // namespace orbik
