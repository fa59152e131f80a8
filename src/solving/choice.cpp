/*
 * Supplies what the choice of tests shows and decides: Polish names for kinds and protection
 * levels, whether a test's password has to be asked for, a test's details and the chooser's
 * starting ticks. The password rules are plain functions of flags; TestHasPassword can supply the
 * hasPassword they take, and TestPasswordMatches then judges what was typed. Nothing is kept
 * between calls.
 */
#include "solving/choice.h"

#include <algorithm>

#include "admin/options.h"
#include "admin/users.h"
#include "app/password.h"
#include "app/settings.h"
#include "store/tdm.h"

namespace orbik {

// The parameter shares its name with the namespace kind, but lookup before :: ignores variables,
// so the case labels still find the constants. An unknown kind gives a null string.
QString KindName(int kind) {
  switch (kind) {
    case kind::kSingle: return QStringLiteral("Jednokrotnego wyboru");
    case kind::kMultiple: return QStringLiteral("Wielokrotnego wyboru");
    case kind::kCrossword: return QStringLiteral("Krzyżówka");
    case kind::kMiniCrossword: return QStringLiteral("Mini krzyżówka");
    case kind::kQuizShow: return QStringLiteral("Milionerzy");
    case kind::kBoardGame: return QStringLiteral("Gra");
    default: return {};
  }
}

// Worded to continue a sentence, unlike KindName; a new kind needs a case in both.
QString NoTestsOfKindLine(int kind) {
  switch (kind) {
    case kind::kSingle: return QStringLiteral("jednokrotnego wyboru");
    case kind::kMultiple: return QStringLiteral("wielokrotnego wyboru");
    case kind::kCrossword: return QStringLiteral("typu \"Krzyżówka\"");
    case kind::kMiniCrossword: return QStringLiteral("typu \"Mini krzyżówka\"");
    case kind::kQuizShow: return QStringLiteral("typu \"Milionerzy\"");
    case kind::kBoardGame: return QStringLiteral("typu \"Gra\"");
    default: return {};
  }
}

QString SecurityName(int level) {
  switch (level) {
    case 0: return QStringLiteral("Bez ograniczeń");
    case 1: return QStringLiteral("Tylko do odczytu");
    case 2: return QStringLiteral("Zablokowany");
    default: return {};
  }
}

bool TestHasPassword(Tdm& tdm, const QString& testName) { return !tdm.GetTestPassword(testName).isEmpty(); }

// Level 2 is the locked one in SecurityName, so a read-only test (level 1) is ticked for solving
// without a password, while ticking it for deletion asks for one.
bool SolvingTickNeedsPassword(bool adminMode, int level, bool hasPassword) {
  return hasPassword && !adminMode && level >= 2;
}

bool DeletionTickNeedsPassword(bool adminMode, int level, bool hasPassword) {
  return hasPassword && !adminMode && level >= 1;
}

// The threshold itself still passes: with threshold 1, level 1 asks for nothing and level 2 asks.
// A protected import takes away the administrator's exemption.
bool OneTestPasswordWanted(bool adminMode, int level, int threshold, bool protectedImport, bool hasPassword) {
  return hasPassword && level > threshold && (!adminMode || protectedImport);
}

// An empty entry fails before the stored password is even read.
bool TestPasswordMatches(Tdm& tdm, const QString& testName, const QString& typed) {
  return !typed.isEmpty() && CheckStoredForm(typed, tdm.GetTestPassword(testName));
}

TestDetails ReadTestDetails(Tdm& tdm, const QString& name) {
  TestDetails d;
  TestGeneral g = tdm.GetTestGeneralJoined(name);
  if (!g.found) g = tdm.GetTestGeneral(name);  // a test whose section or author is gone
  d.section = g.NazwaD;
  d.level = g.Poziom;
  d.author = g.NazIm;
  d.criterion = g.KryteriumOc;
  d.kind = KindName(g.Rodzaj);
  d.access = SecurityName(g.Autoryzacja);
  d.description = g.Opis;
  d.questions = tdm.CountQuestions(name);
  return d;
}

ChooserStart ReadChooserStart(int kind) {
  const bool last = ReadSetting(params::kSection, params::kAutomat, 0) == 1;
  // With kAutomat at 1 the last choices count, otherwise the fixed ones; any value but 1 leaves
  // the option off.
  const auto pick = [last](const QString& lastKey, const QString& fixedKey) {
    return ReadSetting(params::kSection, last ? lastKey : fixedKey, 0) == 1;
  };
  // The administrator's fixed choices are those of single- and multiple-choice
  // tests; the other kinds start from the last choices.
  const bool standard = kind == kind::kSingle || kind == kind::kMultiple;
  ChooserStart s;
  s.byRules = standard ? pick(params::kTestReg, params::kAutoTestReg)
                       : ReadSetting(params::kSection, params::kTestReg, 0) == 1;
  // The quiz show goes by level whatever the settings hold, so the order is disabled instead of
  // read.
  if (kind == kind::kQuizShow) {
    s.byLevel = true;
    s.orderEnabled = false;
  } else if (standard) {
    s.byLevel = pick(params::kKolejnosc, params::kAutoKolejnosc);
  } else {
    s.byLevel = ReadSetting(params::kSection, params::kKolejnosc, 0) == 1;
  }
  s.shuffleEnabled = standard;
  s.shuffle = standard && pick(params::kLosOdp, params::kAutoLosOdp);
  return s;
}

int QuizShowQuestionSum(Tdm& tdm, const QStringList& tests, bool byRules) {
  int sum = 0;
  for (const QString& name : tests) {
    if (!byRules) {
      sum += tdm.CountQuestions(name);
      continue;
    }
    // Index 0 stays unused so that levels 1..5 index directly.
    int atLevel[6] = {0, 0, 0, 0, 0, 0};
    for (const LevelCount& c : tdm.CountQuestionsPerLevel(name))
      if (c.Poziom >= 1 && c.Poziom <= 5) atLevel[c.Poziom] = c.ILP;
    // A rule adds no more than its level holds: 5 wanted of 3 adds 3, and a negative count adds 0.
    for (const RuleRow& r : tdm.GetRules(name))
      if (r.Poziom >= 1 && r.Poziom <= 5) sum += std::clamp(r.Ilosc, 0, atLevel[r.Poziom]);
  }
  return sum;
}

}  // namespace orbik
