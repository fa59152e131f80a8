#pragma once
// The general data of a test as the definition windows ("NOWY TEST",
// "DANE OGÓLNE") collect them, their completeness rule, and storing them.
#include <QString>

namespace orbik {

class Dialogs;
class Tdm;

struct TestDefinition {
  QString name;
  qint64 sectionId = 0;  // 0: no section chosen
  QString level;         // a class or school level, free text
  qint64 authorId = 0;   // 0: no author chosen
  int kind = 0;          // 0: no kind chosen
  QString criterion;
  int security = -1;     // -1: no security level chosen
  // The typed password and its repetition. Never a stored form: a test that
  // already has a password shows a placeholder, and `passwordChanged` stays
  // false until the user types into either field.
  QString password, repeat;
  bool passwordChanged = true;
  QString description;
  int time = 0;  // minutes, 0 = no limit

  bool operator==(const TestDefinition&) const = default;
};

inline constexpr int kMaxTime = 1440;
inline constexpr int kTestNameChars = 20;
inline constexpr int kTestLevelChars = 12;
inline constexpr int kPasswordChars = 15;
inline constexpr int kDescriptionChars = 190;

// The kind of the i-th item of "Rodzaj:" (0..5): 1, 2, 4, 8, 16, 32.
constexpr int KindOfItem(int index) { return 1 << index; }
// The time limit applies to the two choice kinds only.
constexpr bool KindHasTime(int kind) { return kind == 1 || kind == 2; }
// The quiz show has no grading criterion.
constexpr bool KindHasCriterion(int kind) { return kind != 16; }

// Whether OK may be pressed: name, section, level and author given; a kind
// when `needKind`; a criterion unless the kind has none; a security level;
// above level 0 a non-empty password typed twice alike.
bool DefinitionComplete(const TestDefinition& d, bool needKind);

// The stored form to keep for the test: none at level 0, the current one
// while the password fields were not touched, else that of the typed text.
QString PasswordToStore(const TestDefinition& d, const QString& storedNow);

// "Nowy test": refuses a name already used (with its message) and inserts the
// test. The new test's identifier, 0 when nothing was stored.
qint64 StoreNewTest(Tdm& tdm, Dialogs& dialogs, const TestDefinition& d);

// Saves the general data of test `id`, now named `currentName`. A new name
// that another test has is refused with its message. False when nothing was
// saved.
bool SaveGeneralData(Tdm& tdm, Dialogs& dialogs, qint64 id, const QString& currentName, const TestDefinition& d);

}  // namespace orbik
