/*
 * Holds one generator for the process, built and seeded by the first call and advanced by every
 * draw.
 */
#include "base/random.h"

#include <chrono>

namespace orbik {

Random& ProcessRandom() {
  static Random rng(static_cast<Random::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  return rng;
}

// Needs low <= high.
int RandomInt(Random& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

}  // namespace orbik
