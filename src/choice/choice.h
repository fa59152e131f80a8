#pragma once
// Choosing what to solve: kind names, the security rules of the choosers, the
// solving parameters a chooser starts from, and the quiz show's question sum.
#include <QString>
#include <QStringList>

namespace orbik {

class Dialogs;
class Tdm;
struct Session;

inline constexpr int kQuizShowQuestions = 15;

// "Jednokrotnego wyboru" ... "Gra"; empty for a value that is no kind.
QString KindName(int kind);
// The second line of "Do bazy nie wprowadzono testów" for a solving command.
QString NoTestsOfKindLine(int kind);
// "Bez ograniczeń", "Tylko do odczytu", "Zablokowany".
QString SecurityName(int level);

// A test whose stored password is empty has none: no chooser asks for it.
bool TestHasPassword(Tdm& tdm, const QString& testName);
// The multi-test chooser asks for the password of a "Zablokowany" test,
// except in administrator mode.
bool SolvingTickNeedsPassword(bool adminMode, int level, bool hasPassword);
// The deletion chooser asks for the password of every protected test outside
// administrator mode, imported or not; in administrator mode of none.
bool DeletionTickNeedsPassword(bool adminMode, int level, bool hasPassword);
// The typed text against a test's stored password.
bool TestPasswordMatches(Tdm& tdm, const QString& testName, const QString& typed);
// The test access check before a test is chosen, edited or exported: a
// security level above `threshold` (the highest that needs no password)
// wants the test's password, except in administrator mode, where only an
// imported protected test keeps its protection. The one-test chooser's
// password field is usable exactly when it is wanted.
bool TestAccessWantsPassword(Tdm& tdm, const Session& session, const QString& name, int threshold);
// The check with the password typed into a chooser's field ...
bool CheckTestAccess(Tdm& tdm, const Session& session, const QString& name, const QString& typed, int threshold);
// ... and here the one the password prompt gets, "Niepoprawne hasło" when
// wrong; a cancelled prompt refuses.
bool AskTestAccess(Tdm& tdm, const Session& session, Dialogs& dialogs, const QString& name, int threshold);

// What the choosers show of a test.
struct TestDetails {
  QString section, level, author, criterion, kind, access, description;
  int questions = 0;
};
TestDetails ReadTestDetails(Tdm& tdm, const QString& name);

// The solving parameters a multi-test chooser of `kind` starts from, from
// "PARAMETRY". Single- and multiple-choice tests start from the
// administrator's fixed choices unless "Automat" is 1; the other kinds from
// the last choices, and the quiz show always goes by question level.
struct ChooserStart {
  bool byRules = false;        // "Test z regułami"
  bool byLevel = false;        // "wg poziomu pytań"
  bool orderEnabled = true;    // "Kolejność:" can be changed
  bool shuffle = false;        // "Losowa kolejność odpowiedzi"
  bool shuffleEnabled = false;
  bool operator==(const ChooserStart&) const = default;
};
ChooserStart ReadChooserStart(int kind);

// The questions the quiz show would get from the ticked tests: their question
// counts for the whole tests; with rules, per test and level the smaller of
// the rule and the questions the level holds (what the drawing can give).
int QuizShowQuestionSum(Tdm& tdm, const QStringList& tests, bool byRules);

}  // namespace orbik
