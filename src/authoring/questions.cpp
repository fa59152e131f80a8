/*
 * Decides whether a question draft may be stored and carries out storing, changing, deleting and
 * swapping questions. The store actions check first and open a Transaction only when the change
 * may go ahead; each later step runs only while the result is still ok, and the commit comes last.
 * New and saved questions both pass CanStoreQuestion, StoredQuestionText and StoreAnswers. Changes
 * that take a question off a level also lower that level's drawing rule, which has to happen while
 * the question is still counted there.
 */
#include "authoring/questions.h"

#include <algorithm>

#include "base/dialogs.h"
#include "base/store_result.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "text/textrules.h"
#include "text/trailing.h"

namespace orbik {

namespace {

// Blank means the space, the codes below 0x20 and 0x7F; a no-break space counts as text.
bool IsBlank(QChar c) { return c == u' ' || c.unicode() < 0x20 || c.unicode() == 0x7F; }

// The answer fields whose squeezed text is not empty, squeezed.
QStringList FilledAnswers(int kind, const QuestionDraft& d) {
  QStringList out;
  // The draft may hold fewer answers than the kind offers; extra ones are ignored.
  const qsizetype n = qMin<qsizetype>(AnswerFieldsOf(kind), d.answers.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QString s = Squeezed(d.answers[i]);
    if (!s.isEmpty()) out << s;
  }
  return out;
}

bool HasMarkedAnswer(int kind, const QuestionDraft& d) {
  // The shortest of the three lengths bounds the loop, so a missing mark counts as unmarked. A
  // mark on a blank field does not count.
  const qsizetype n = std::min({static_cast<qsizetype>(AnswerFieldsOf(kind)), d.answers.size(), d.marks.size()});
  for (qsizetype i = 0; i < n; ++i)
    if (d.marks[i] && !Squeezed(d.answers[i]).isEmpty()) return true;
  return false;
}

// At least two answers, and not all of them alike.
bool HasDifferentAnswers(const QStringList& filled) {
  if (filled.size() < 2) return false;
  // The texts arrive squeezed, so "a b" and "ab" are alike. One answer differing from the first is
  // enough: A, A, B passes and A, A, A does not.
  for (const QString& a : filled)
    if (a != filled.first()) return true;
  return false;
}

bool PointsAbove(const QuestionDraft& d, double floor) {
  double v = 0;
  return ParseDecimal(d.points, &v) && v > floor;
}

// Line breaks and tabs become spaces for the dialog only; the stored text is untouched.
QString Shown(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c.unicode() < 0x20) c = u' ';
  return out;
}

void QuestionTaken(Dialogs& dialogs) {
  dialogs.Inform2(QStringLiteral("Pytanie o podanej treści "), QStringLiteral("jest już zawarte w teście"));
}

StoreResult StoreAnswers(Tdm& tdm, qint64 questionId, int kind, const QuestionDraft& d) {
  int nr = 0;
  // Numbers run from 1 without gaps because AnswersToStore has already dropped blank and repeated
  // fields. The first failed insert ends the loop and is handed to the caller, whose unit it
  // belongs to.
  for (const AnswerToStore& a : AnswersToStore(kind, d))
    if (const StoreResult r = tdm.questions().InsertAnswer(++nr, questionId, a.correct, a.text).result; !r.ok())
      return r;
  return {};
}

// The drawing rule of `level` asks for no more questions than the test has
// there once one of them leaves the level.
StoreResult CapRuleForLeavingQuestion(Tdm& tdm, qint64 testId, int level) {
  // The question is still on the level when this counts, hence the minus one: with 5 questions
  // there the cap is 4. Called after the move or deletion, it would cap one too low.
  const int left = qMax(0, tdm.questions().CountQuestionsOfLevel(testId, level) - 1);
  return tdm.questions().CapRuleCount(testId, level, left);
}

}  // namespace

int AnswerFieldsOf(int kind) {
  if (kind == 16) return kQuizAnswers;
  if (kind == 32) return 0;
  return kMaxAnswers;
}

QString Squeezed(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (!IsBlank(c)) out += c;
  return out;
}

bool CanStoreQuestion(int kind, const QuestionDraft& d) {
  if (Squeezed(d.text).isEmpty() || d.level < 1 || d.level > 5) return false;
  // The word is measured without blanks, so "AB CD" has four letters and is refused.
  if (kind == 32) return Squeezed(d.word).size() >= kMinBoardLetters && PointsAbove(d, 0.0);
  const QStringList filled = FilledAnswers(kind, d);
  if (!HasMarkedAnswer(kind, d) || !HasDifferentAnswers(filled)) return false;
  // The quiz show puts exactly four answers to the player.
  if (kind == 16) return filled.size() == kQuizAnswers;
  return PointsAbove(d, 0.001);
}

double PointsOf(const QuestionDraft& d) {
  double v = 0;
  // A number that can be read is returned as it is, 0 included; only unreadable text gives 1.
  return ParseDecimal(d.points, &v) ? v : 1.0;
}

QList<AnswerToStore> AnswersToStore(int kind, const QuestionDraft& d) {
  QList<AnswerToStore> out;
  if (kind == 32) {
    const QString word = ChopTrailingControls(d.word);
    if (!Squeezed(word).isEmpty()) out.append({FitWidth(word, kQuestionChars), true});
    return out;
  }
  const qsizetype n = qMin<qsizetype>(AnswerFieldsOf(kind), d.answers.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (Squeezed(d.answers[i]).isEmpty()) continue;
    const QString text = FitWidth(ChopTrailingControls(d.answers[i]), kQuestionChars);
    const bool correct = i < d.marks.size() && d.marks[i];
    // Repeats are found by the text as it will be stored, not squeezed, so "a b" and "ab" stay two
    // answers here. "Tak" unmarked and "Tak" marked become one correct answer at the place of the
    // first.
    auto same = std::find_if(out.begin(), out.end(), [&](const AnswerToStore& a) { return a.text == text; });
    if (same != out.end())
      same->correct = same->correct || correct;
    else
      out.append({text, correct});
  }
  return out;
}

QString WordFromBoxes(const QStringList& boxes) {
  QString word;
  // Boxes "", "K", "O", "", "T", "" join to " KO T " and trim to "KO T". The inner gap survives,
  // but the position of the first letter is lost.
  for (const QString& b : boxes) word += b.isEmpty() ? QStringLiteral(" ") : b.left(1);
  qsizetype start = 0;
  while (start < word.size() && word[start] == u' ') ++start;
  qsizetype end = word.size();
  while (end > start && word[end - 1] == u' ') --end;
  return word.mid(start, end - start);
}

QStringList BoxesFromWord(const QString& word, int boxes) {
  QStringList out;
  // Characters beyond the last box are dropped and boxes beyond the word stay empty. A gap inside
  // the word returns as a box holding a space.
  for (int i = 0; i < boxes; ++i) out << (i < word.size() ? QString(word[i]) : QString());
  return out;
}

QString StoredQuestionText(const QString& text) { return FitWidth(Trim(text), kQuestionChars); }

qint64 StoreNewQuestion(Tdm& tdm, Dialogs& dialogs, qint64 testId, int kind, int nr, bool shift,
                        const QuestionDraft& d) {
  if (testId == 0 || !CanStoreQuestion(kind, d)) return 0;
  // The text is brought to its stored form before the lookup, so the duplicate check compares what
  // would really be written.
  const QString text = StoredQuestionText(d.text);
  if (!tdm.questions().IsQuestionTextFree(testId, text)) {
    QuestionTaken(dialogs);
    return 0;
  }
  if (nr < 1) nr = 1;
  // A write that fails undoes the unit's others, and is told once.
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kPytania);
  // Room is made before the insert: with nr 3, questions 3, 4 and 5 become 4, 5 and 6, and the new
  // one takes 3.
  if (result.ok() && shift) result = tdm.questions().ShiftQuestionNumbers(testId, nr, 1);
  StoreValue<qint64> question;
  if (result.ok()) result = (question = tdm.questions().InsertQuestion(testId, d.level, text, PointsOf(d), nr)).result;
  // The answers need the identifier that the insert has just returned.
  if (result.ok()) result = StoreAnswers(tdm, question.value, kind, d);
  if (result.ok()) result = unit.Committed(store_table::kPytania);
  return ReportStoreFailure(dialogs, result) ? question.value : 0;
}

bool SaveQuestion(Tdm& tdm, Dialogs& dialogs, qint64 testId, int kind, qint64 questionId, const QuestionDraft& d) {
  if (questionId == 0 || !CanStoreQuestion(kind, d)) return false;
  const QString text = StoredQuestionText(d.text);
  // An unchanged text skips the duplicate search. A changed one is refused only when another
  // question holds it.
  if (text != tdm.questions().GetQuestionText(questionId)) {
    const qint64 holder = tdm.questions().GetQuestionId(testId, text);
    if (holder != 0 && holder != questionId) {
      QuestionTaken(dialogs);
      return false;
    }
  }
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kPytania);
  const int oldLevel = tdm.questions().GetQuestionLevel(questionId);
  // Must precede UpdateQuestion, which takes the question off its old level. The rule of the new
  // level is left alone.
  if (result.ok() && oldLevel != d.level) result = CapRuleForLeavingQuestion(tdm, testId, oldLevel);
  if (result.ok()) result = tdm.questions().UpdateQuestion(questionId, text, PointsOf(d), d.level);
  // The old answers are removed first, so the new set can be numbered from 1 again.
  if (result.ok()) result = tdm.questions().DeleteAnswers(questionId);
  if (result.ok()) result = StoreAnswers(tdm, questionId, kind, d);
  if (result.ok()) result = unit.Committed(store_table::kPytania);
  return ReportStoreFailure(dialogs, result);
}

bool DeleteQuestionAsked(Tdm& tdm, Dialogs& dialogs, const QString& testName, qint64 testId, int nr) {
  const qint64 id = tdm.questions().GetQuestionIdByNr(testId, nr);
  if (id == 0) return false;
  if (!dialogs.Ask(testName, QStringLiteral("Czy na pewno usunąć pytanie: "),
                   Shown(tdm.questions().GetQuestionText(id)) + QStringLiteral(" ?"), QString(), true))
    return false;
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kOdpowiedzi);
  if (result.ok()) result = tdm.questions().DeleteAnswers(id);
  // The level is read and its rule capped before DeleteQuestion, while the question can still be
  // found and counted.
  if (result.ok()) result = CapRuleForLeavingQuestion(tdm, testId, tdm.questions().GetQuestionLevel(id));
  if (result.ok()) result = tdm.questions().DeleteQuestion(id);
  // Deleting number 3 of 5 turns 4 and 5 into 3 and 4.
  if (result.ok()) result = tdm.questions().ShiftQuestionNumbers(testId, nr + 1, -1);
  if (result.ok()) result = unit.Committed(store_table::kPytania);
  return ReportStoreFailure(dialogs, result);
}

bool SwapQuestions(Tdm& tdm, Dialogs& dialogs, qint64 testId, int nr, int other) {
  if (nr == other || tdm.questions().GetQuestionIdByNr(testId, nr) == 0 ||
      tdm.questions().GetQuestionIdByNr(testId, other) == 0)
    return false;
  // Through -1, so that no two questions share a number on the way.
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kPytania);
  // With nr 2 and other 3, the question at 2 waits at -1, 3 becomes 2, then -1 becomes 3. Another
  // order would mix the two up.
  if (result.ok()) result = tdm.questions().SetQuestionNumber(testId, nr, -1);
  if (result.ok()) result = tdm.questions().SetQuestionNumber(testId, other, nr);
  if (result.ok()) result = tdm.questions().SetQuestionNumber(testId, -1, other);
  if (result.ok()) result = unit.Committed(store_table::kPytania);
  return ReportStoreFailure(dialogs, result);
}

}  // namespace orbik
