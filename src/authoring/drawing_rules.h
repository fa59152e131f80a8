#pragma once
// The drawing rules of one test as "REGUŁA" edits them: for each level 1..5
// how many of its questions "Test z regułami" draws. Saving always leaves five
// rows, zero counts included, so a test whose rules were saved once keeps
// counting as one with rules.
#include <QString>
#include <array>

#include "base/store_result.h"

namespace orbik {

class Tdm;

inline constexpr int kRuleLevels = 5;
using LevelCounts = std::array<int, kRuleLevels>;  // index 0 is level 1

struct DrawingRules {
  bool found = false;    // the test exists
  int kind = 0;
  LevelCounts questions{};  // questions of the test at each level
  LevelCounts counts{};     // the stored count of each level, 0 without a rule
};

// Crosswords are never drawn by rules.
bool KindTakesRules(int kind);

DrawingRules ReadDrawingRules(Tdm& tdm, const QString& testName);

// Whether `counts` may be stored: each level from 0 to its questions.
bool CountsFit(const DrawingRules& rules, const LevelCounts& counts);

// Replaces the test's rules by five rows, levels 1 to 5 in order, as one
// unit: the old rules stay when any row cannot be written.
StoreResult SaveDrawingRules(Tdm& tdm, const QString& testName, const LevelCounts& counts);

}  // namespace orbik
