#pragma once
// The frame's one table of commands: what the menu shows, in its order, and
// which commands a running test disables. The menu, the disabling and the
// wiring all go by it.
#include <vector>

#include "widgets/ui/frame.h"

namespace orbik {

// The menu bar's menus, in their order.
enum class Menu { Solving, Management, Printing, Results, Help };
const char* MenuCaption(Menu menu);

// A submenu that holds the commands following its first one.
struct Submenu {
  const char* name;  // object name of the submenu and its entry
  const char* caption;
};

struct CommandEntry {
  Command command;
  const char* name;  // object name of the menu entry ("M1_1", "Konfiguracja1" ...)
  const char* caption;
  Menu menu;
  // Disabled while a solving window is open. "Konfiguracja" is one: moving
  // the store under an open attempt would lose the attempt's results.
  bool disabledByTest;
  bool separatorBefore = false;
  const Submenu* submenu = nullptr;
};

// Every command once, in menu order.
const std::vector<CommandEntry>& CommandTable();
const CommandEntry& EntryOf(Command command);

}  // namespace orbik
