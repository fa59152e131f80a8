/*
 * Joins the game's rules to the store. LoadLadder draws from the named tests, passes each drawn
 * question through ReadQuestion and lets FormLadder choose among those that can be played.
 * QuizRecorder settles the user, the test and the attempt number when it is made, and Record then
 * writes each judgement under those same three values.
 */
#include "solving/quiz_show.h"

#include "base/dialogs.h"
#include "base/store_result.h"
#include "solving/attempt.h"
#include "store/tdm.h"

namespace orbik::quiz {

std::optional<Question> ReadQuestion(Tdm& tdm, qint64 id) {
  const QList<AnswerRow> answers = tdm.questions().GetAnswers(id);
  // Answers after the fourth are ignored, so a correct one in fifth place neither counts below nor
  // reaches the game.
  if (answers.size() < kAnswers) return std::nullopt;
  Question q;
  q.id = id;
  int correct = 0;
  for (int a = 0; a < kAnswers; ++a) {
    q.answers[static_cast<std::size_t>(a)] = answers[a].Tresc;
    if (answers[a].Poprawna) {
      q.correct = a;
      ++correct;
    }
  }
  if (correct != 1) return std::nullopt;
  q.text = tdm.questions().GetQuestionData(id).Tresc;
  q.picture = tdm.questions().HasPicture(id);
  return q;
}

std::vector<Question> LoadLadder(Tdm& tdm, const QStringList& tests, bool byRules, Random& rng) {
  const DrawnList drawn = DrawQuestions(LoadDrawTests(tdm, tests), byRules, false, rng);
  // What the game cannot play leaves its level block before the ladder is formed.
  DrawnList playable;
  // Grows in step with playable, so a place FormLadder returns for one list is valid in the other.
  std::vector<Question> read;
  for (const DrawnQuestion& d : drawn) {
    if (std::optional<Question> q = ReadQuestion(tdm, d.id)) {
      playable.push_back(d);
      read.push_back(std::move(*q));
    }
  }
  std::vector<Question> ladder;
  for (std::size_t i : FormLadder(playable.size(), CountLevels(playable))) ladder.push_back(std::move(read[i]));
  return ladder;
}

void TellTooFewQuestions(Dialogs& dialogs) {
  dialogs.Inform2(QStringLiteral("Wybrane testy"),
                  QStringLiteral("nie zawierają w sumie ") + QString::number(kRungs) + QStringLiteral(" pytań"));
}

QuizRecorder::QuizRecorder(Tdm& tdm, Dialogs& dialogs, const QStringList& tests, const QString& nick, bool wholeTest)
    : tdm_(tdm), dialogs_(dialogs), wholeTest_(wholeTest), attempt_(tdm.results().GetMaxAttemptNr() + 1) {
  // Leaving here keeps both identifiers 0, which makes stores() false and Record do nothing.
  if (!StoresAttempt(tests, nick)) return;
  user_ = tdm.users().GetUserId(nick);
  test_ = tdm.tests().GetTestId(tests.first());
}

void QuizRecorder::Record(const Judgement& judgement, const QDate& date) {
  if (!stores()) return;
  const StoreValue<int> written = tdm_.results().WriteAttempt(user_, attempt_, wholeTest_, date, RowsOf(judgement, test_));
  // told_ is set when ReportStoreFailure returns false; after a true result the next failure is
  // reported again.
  if (!written.ok() && !told_) told_ = !ReportStoreFailure(dialogs_, written.result);
}

}  // namespace orbik::quiz
