/*
 * Reads one test's drawing counts per level into a snapshot, judges new counts against it and
 * writes them back. CountsFit looks only at the snapshot and touches no store. SaveDrawingRules
 * does not check the counts itself, so CountsFit has to come first.
 */
#include "authoring/drawing_rules.h"

#include "store/tdm.h"

namespace orbik {

bool KindTakesRules(int kind) { return kind != kind::kCrossword && kind != kind::kMiniCrossword; }

DrawingRules ReadDrawingRules(Tdm& tdm, const QString& testName) {
  DrawingRules r;
  r.found = tdm.tests().GetTestId(testName) != 0;
  if (!r.found) return r;
  r.kind = tdm.tests().GetTestKind(testName);
  // The level less one is the array index, so level 3 fills questions[2]. Rows outside 1 to 5 are
  // skipped to stay inside the arrays.
  for (const LevelCount& c : tdm.questions().CountQuestionsPerLevel(testName))
    if (c.Poziom >= 1 && c.Poziom <= kRuleLevels) r.questions[c.Poziom - 1] = c.ILP;
  for (const RuleRow& rule : tdm.questions().GetRules(testName))
    if (rule.Poziom >= 1 && rule.Poziom <= kRuleLevels) r.counts[rule.Poziom - 1] = rule.Ilosc;
  return r;
}

bool CountsFit(const DrawingRules& rules, const LevelCounts& counts) {
  for (int i = 0; i < kRuleLevels; ++i)
    if (counts[i] < 0 || counts[i] > rules.questions[i]) return false;
  return true;
}

StoreResult SaveDrawingRules(Tdm& tdm, const QString& testName, const LevelCounts& counts) {
  const qint64 id = tdm.tests().GetTestId(testName);
  if (id == 0) return StoreResult::WriteFailed(store_table::kReguly);
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kReguly);
  // The old rows go inside the same unit as the new ones.
  if (result.ok()) result = tdm.questions().DeleteRules(id);
  for (int level = 1; level <= kRuleLevels && result.ok(); ++level)
    result = tdm.questions().InsertRule(id, counts[level - 1], level);
  if (result.ok()) result = unit.Committed(store_table::kReguly);
  return result;
}

}  // namespace orbik
