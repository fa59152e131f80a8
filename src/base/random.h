#pragma once
// The one process-wide random generator, seeded once from the clock. Core
// functions take a generator as a parameter; tests pass one of their own.
#include <random>

namespace orbik {

using Random = std::mt19937;
Random& ProcessRandom();
// A uniform whole number in [low, high].
int RandomInt(Random& rng, int low, int high);

}  // namespace orbik
