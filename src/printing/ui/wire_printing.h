#pragma once
namespace orbik {

class Frame;

// "Wydruki": the printouts of single- and multiple-choice tests, crosswords
// and mini crosswords.
void WirePrintingCommands(Frame& frame);

}  // namespace orbik
