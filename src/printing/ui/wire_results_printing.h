#pragma once
// "Drukuj" of the results windows: the options window of the list's
// layout, then the preview of its printout.
namespace orbik {

class Frame;

// Offers the frame's results printing service.
void WireResultsPrinting(Frame& frame);

}  // namespace orbik
