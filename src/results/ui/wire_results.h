#pragma once
namespace orbik {

class Frame;

// "Wyniki testu", "Wyniki klasy", "Wyniki ucznia", "Wyniki szczegółowe" and
// "Wprowadzanie ręczne".
void WireResultsCommands(Frame& frame);

}  // namespace orbik
