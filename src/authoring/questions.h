#pragma once
// The rules of the standard question editor that need no screen: when a
// question may be stored, which answers it stores, the board-game word, and
// the store actions "Wstaw"/"Dopisz", "Zapisz", "Usuń" and moving a question,
// each kept whole or not at all, a failure told once.
#include <QList>
#include <QString>
#include <QStringList>

namespace orbik {

class Dialogs;
class Tdm;

inline constexpr int kMaxAnswers = 10;
inline constexpr int kQuizAnswers = 4;
inline constexpr int kBoardBoxes = 34;
inline constexpr int kBoardRow = 17;
inline constexpr int kMinBoardLetters = 5;
inline constexpr int kQuestionChars = 255;
inline constexpr int kPointsChars = 5;

// The answer fields a kind offers: 10, 4 for the quiz show, none for the
// board game (its word is the answer).
int AnswerFieldsOf(int kind);

// What the editor's fields hold.
struct QuestionDraft {
  QString text;
  QString points;  // as typed
  int level = 1;
  QStringList answers;  // the answer fields in order
  QList<bool> marks;    // their correct-answer marks
  QString word;         // the board-game word (see WordFromBoxes)

  bool operator==(const QuestionDraft&) const = default;
};

// A text with every space and control character removed: texts are compared
// so when deciding whether a question may be stored.
QString Squeezed(const QString& text);

// "Wstaw", "Dopisz" and "Zapisz" are enabled: a question text; for the board
// game a word of at least five letters; for the choice kinds a correct mark
// on a filled answer, two different answers and points above 0.001; for the
// quiz show a correct mark and all four answers, not all alike. A board-game
// question needs points above zero too.
bool CanStoreQuestion(int kind, const QuestionDraft& d);

// The points stored with the question; 1 when the field holds no number.
double PointsOf(const QuestionDraft& d);

struct AnswerToStore {
  QString text;
  bool correct = false;
};
// The answers stored, numbered 1, 2 ... in this order: the filled fields
// without their trailing control characters; a text met again is one answer,
// correct when either field was marked. The board game stores its word.
QList<AnswerToStore> AnswersToStore(int kind, const QuestionDraft& d);

// The board-game word: the boxes joined, a space for each empty box, leading
// and trailing spaces removed.
QString WordFromBoxes(const QStringList& boxes);
// The word back into `boxes` boxes, one character each.
QStringList BoxesFromWord(const QString& word, int boxes = kBoardBoxes);

// The question text as stored: trailing spaces and control characters removed.
QString StoredQuestionText(const QString& text);

// "Wstaw" (`shift`: the questions from `nr` on move one down) and "Dopisz"
// (`nr` = count + 1): refuses a text the test already has, with its message.
// The new question's identifier, 0 when nothing was stored.
qint64 StoreNewQuestion(Tdm& tdm, Dialogs& dialogs, qint64 testId, int kind, int nr, bool shift,
                        const QuestionDraft& d);
// "Zapisz": the question's text, points and level, and its answers written
// anew. When the level changes, the drawing rule of the old level is capped
// to the questions left on it. False when nothing was changed.
bool SaveQuestion(Tdm& tdm, Dialogs& dialogs, qint64 testId, int kind, qint64 questionId, const QuestionDraft& d);
// "Usuń": asks under the test's name, then deletes the question at `nr` with
// its answers, caps its level's drawing rule and closes the gap in the
// numbering. False when nothing was deleted.
bool DeleteQuestionAsked(Tdm& tdm, Dialogs& dialogs, const QString& testName, qint64 testId, int nr);
// Swaps the questions numbered `nr` and `other` (neighbours). False when
// nothing changed.
bool SwapQuestions(Tdm& tdm, Dialogs& dialogs, qint64 testId, int nr, int other);

}  // namespace orbik
