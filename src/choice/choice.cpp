/*
 * Turns kind and security numbers into Polish labels, decides when a test's password is needed,
 * and gathers what a chooser shows and starts from. The access functions share one predicate,
 * TestAccessWantsPassword, so a typed field and a prompt follow the same rule about when to ask.
 * The tick rules take plain values instead, which lets a caller work them out once per row. Test
 * data comes from the Tdm passed in, remembered choices from the settings.
 */
#include "choice/choice.h"

#include <algorithm>

#include "base/dialogs.h"
#include "base/password.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "store/tdm.h"

namespace orbik {
namespace {

// A remembered choice counts as made when its key holds exactly 1.
template <typename Key>
bool IsOne(const Key& key) {
  // The default of 0 makes a missing key count as not chosen.
  return ReadSetting(QString::fromLatin1(key.section), QString::fromLatin1(key.name), 0) == 1;
}

}  // namespace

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

bool TestHasPassword(Tdm& tdm, const QString& testName) { return !tdm.tests().GetTestPassword(testName).isEmpty(); }

// Level 1 can be ticked for solving without a password, while the deletion rule below starts at
// level 1: reading is allowed there, removing is not.
bool SolvingTickNeedsPassword(bool adminMode, int level, bool hasPassword) {
  return hasPassword && !adminMode && level >= 2;
}

bool DeletionTickNeedsPassword(bool adminMode, int level, bool hasPassword) {
  return hasPassword && !adminMode && level >= 1;
}

bool TestPasswordMatches(Tdm& tdm, const QString& testName, const QString& typed) {
  // Empty input is refused before the comparison, so a cancelled prompt cannot match.
  return !typed.isEmpty() && CheckStoredForm(typed, tdm.tests().GetTestPassword(testName));
}

// With threshold 1 a level 1 test opens freely and a level 2 test wants its password. With
// threshold 0 both want it, provided one is stored.
bool TestAccessWantsPassword(Tdm& tdm, const Session& session, const QString& name, int threshold) {
  return TestHasPassword(tdm, name) && tdm.tests().GetTestSecurity(name) > threshold &&
         (!session.AdminMode || tdm.tests().IsProtectedImport(name));
}

// When no password is wanted, the typed text is ignored, whatever it holds.
bool CheckTestAccess(Tdm& tdm, const Session& session, const QString& name, const QString& typed, int threshold) {
  return !TestAccessWantsPassword(tdm, session, name, threshold) || PasswordMatches(typed, tdm.tests().GetTestPassword(name));
}

bool AskTestAccess(Tdm& tdm, const Session& session, Dialogs& dialogs, const QString& name, int threshold) {
  // The prompt comes up only after the rule says it is needed; otherwise access is granted without
  // a dialog.
  if (!TestAccessWantsPassword(tdm, session, name, threshold)) return true;
  const QString typed = dialogs.Password();
  if (typed.isEmpty()) return false;  // cancelled
  if (PasswordMatches(typed, tdm.tests().GetTestPassword(name))) return true;
  dialogs.Inform(QStringLiteral("Niepoprawne hasło"), QStringLiteral("ORBIK"));
  return false;
}

TestDetails ReadTestDetails(Tdm& tdm, const QString& name) {
  TestDetails d;
  TestGeneral g = tdm.tests().GetTestGeneralJoined(name);
  if (!g.found) g = tdm.tests().GetTestGeneral(name);  // a test whose section or author is gone
  d.section = g.NazwaD;
  d.level = g.Poziom;
  d.author = g.NazIm;
  d.criterion = g.KryteriumOc;
  d.kind = KindName(g.Rodzaj);
  d.access = SecurityName(g.Autoryzacja);
  d.description = g.Opis;
  // The count is looked up by name, apart from the general data, so it does not depend on which of
  // the two lookups above succeeded.
  d.questions = tdm.questions().CountQuestions(name);
  return d;
}

ChooserStart ReadChooserStart(int kind) {
  const bool last = IsOne(keys::kAutomat);
  // Each standard setting has two keys, the last choice and the fixed one; "Automat" picks the
  // same side for all of them, so the two sets are not mixed.
  const auto pick = [last](const auto& lastKey, const auto& fixedKey) { return IsOne(last ? lastKey : fixedKey); };
  // The administrator's fixed choices are those of single- and multiple-choice
  // tests; the other kinds start from the last choices.
  const bool standard = kind == kind::kSingle || kind == kind::kMultiple;
  ChooserStart s;
  s.byRules = standard ? pick(keys::kTestReg, keys::kAutoTestReg) : IsOne(keys::kTestReg);
  // The order is forced and locked here, but byRules still follows the last choice.
  if (kind == kind::kQuizShow) {
    s.byLevel = true;
    s.orderEnabled = false;
  } else if (standard) {
    s.byLevel = pick(keys::kKolejnosc, keys::kAutoKolejnosc);
  } else {
    s.byLevel = IsOne(keys::kKolejnosc);
  }
  s.shuffleEnabled = standard;
  // For the other kinds shuffling is off even if a remembered key says 1, matching the disabled
  // check box.
  s.shuffle = standard && pick(keys::kLosOdp, keys::kAutoLosOdp);
  return s;
}

// A test without rules adds nothing when byRules is set, however many questions it has. An empty
// list gives 0.
int QuizShowQuestionSum(Tdm& tdm, const QStringList& tests, bool byRules) {
  int sum = 0;
  for (const QString& name : tests) {
    if (!byRules) {
      sum += tdm.questions().CountQuestions(name);
      continue;
    }
    // Indexed directly by levels 1 to 5, with slot 0 unused. The array is made anew for each test,
    // so one test's questions cannot cover another's rule.
    int atLevel[6] = {0, 0, 0, 0, 0, 0};
    for (const LevelCount& c : tdm.questions().CountQuestionsPerLevel(name))
      if (c.Poziom >= 1 && c.Poziom <= 5) atLevel[c.Poziom] = c.ILP;
    // A rule for 4 questions on a level holding 3 adds 3, a rule for 2 adds 2, and a negative one
    // adds 0. The range check comes first because the level is an array index.
    for (const RuleRow& r : tdm.questions().GetRules(name))
      if (r.Poziom >= 1 && r.Poziom <= 5) sum += std::clamp(r.Ilosc, 0, atLevel[r.Poziom]);
  }
  return sum;
}

}  // namespace orbik
