#pragma once
// What every run of the windows sets up before its first window.

namespace orbik {

// Qt's own dialogs (files, fonts, colours, printers) in Polish, and the fonts
// the settings name (Arial, Courier New, MS Sans Serif) drawn with the free
// fonts of the same measures. Needs the application object.
void PrepareApplication();

}  // namespace orbik
