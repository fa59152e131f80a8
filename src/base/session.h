#pragma once
// Who works at the program and how its solving windows look: written by one
// window (the login, the administrator's), read by others. The frame owns
// one for the whole run; orbik-cli one per command.
#include <QString>

#include "base/settings.h"

namespace orbik {

struct Session {
  bool AdminMode = false;
  QString CurrentNick;  // the user of the last login; "Anonim" for an anonymous one
  int CurrentKind = 0;  // the kind of the solving window being opened
  Palette palette{};
};

// A store (re)opened: administrator mode off, nobody logged in, the palette
// read again from the settings.
void StartSession(Session& session);

}  // namespace orbik
