#pragma once
// The quiz show over the store: the ladder read from the ticked tests, and
// the rows of the game written as it is judged.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "base/random.h"
#include "solving/quiz_game.h"

namespace orbik {
class Dialogs;
class Tdm;
}  // namespace orbik

namespace orbik::quiz {

// A stored question as the game plays it; none when its first four answers
// (in `Nr` order) do not hold exactly one correct answer.
std::optional<Question> ReadQuestion(Tdm& tdm, qint64 id);

// The ladder of the ticked tests: drawn level by level (by the drawing
// rules, or the whole tests), the questions the game cannot play left out,
// and formed by the ladder rule. Fewer than fifteen questions when the tests
// do not hold enough.
std::vector<Question> LoadLadder(Tdm& tdm, const QStringList& tests, bool byRules, Random& rng);

// "Wybrane testy" / "nie zawierają w sumie 15 pytań": the ticked tests cannot
// fill the ladder.
void TellTooFewQuestions(Dialogs& dialogs);

// Writes a game's rows under the attempt number taken when it was made, each
// judgement's rows as one unit. Only a game at one test by a stored user
// stores anything. A failed write is told once a game; the game goes on.
class QuizRecorder {
 public:
  QuizRecorder(Tdm& tdm, Dialogs& dialogs, const QStringList& tests, const QString& nick, bool wholeTest);

  bool stores() const { return user_ != 0 && test_ != 0; }
  int attempt() const { return attempt_; }
  void Record(const Judgement& judgement, const QDate& date);

 private:
  Tdm& tdm_;
  Dialogs& dialogs_;
  qint64 user_ = 0;
  qint64 test_ = 0;
  bool wholeTest_;
  int attempt_;
  bool told_ = false;
};

}  // namespace orbik::quiz
