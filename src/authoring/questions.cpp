#include "authoring/questions.h"

#include <algorithm>

#include "base/dialogs.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "text/textrules.h"
#include "text/trailing.h"

namespace orbik {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c.unicode() < 0x20 || c.unicode() == 0x7F; }

// The answer fields whose squeezed text is not empty, squeezed.
QStringList FilledAnswers(int kind, const QuestionDraft& d) {
  QStringList out;
  const qsizetype n = qMin<qsizetype>(AnswerFieldsOf(kind), d.answers.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QString s = Squeezed(d.answers[i]);
    if (!s.isEmpty()) out << s;
  }
  return out;
}

bool HasMarkedAnswer(int kind, const QuestionDraft& d) {
  const qsizetype n = std::min({static_cast<qsizetype>(AnswerFieldsOf(kind)), d.answers.size(), d.marks.size()});
  for (qsizetype i = 0; i < n; ++i)
    if (d.marks[i] && !Squeezed(d.answers[i]).isEmpty()) return true;
  return false;
}

// At least two answers, and not all of them alike.
bool HasDifferentAnswers(const QStringList& filled) {
  if (filled.size() < 2) return false;
  for (const QString& a : filled)
    if (a != filled.first()) return true;
  return false;
}

bool PointsAbove(const QuestionDraft& d, double floor) {
  double v = 0;
  return ParseDecimal(d.points, &v) && v > floor;
}

QString Shown(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c.unicode() < 0x20) c = u' ';
  return out;
}

void QuestionTaken(Dialogs& dialogs) {
  dialogs.Inform2(QStringLiteral("Pytanie o podanej treści "), QStringLiteral("jest już zawarte w teście"));
}

bool StoreAnswers(Tdm& tdm, qint64 questionId, int kind, const QuestionDraft& d) {
  int nr = 0;
  for (const AnswerToStore& a : AnswersToStore(kind, d))
    if (tdm.questions().InsertAnswer(++nr, questionId, a.correct, a.text) == 0) return false;
  return true;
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
  if (kind == 32) return Squeezed(d.word).size() >= kMinBoardLetters && PointsAbove(d, 0.0);
  const QStringList filled = FilledAnswers(kind, d);
  if (!HasMarkedAnswer(kind, d) || !HasDifferentAnswers(filled)) return false;
  // The quiz show puts exactly four answers to the player.
  if (kind == 16) return filled.size() == kQuizAnswers;
  return PointsAbove(d, 0.001);
}

double PointsOf(const QuestionDraft& d) {
  double v = 0;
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
  for (const QString& b : boxes) word += b.isEmpty() ? QStringLiteral(" ") : b.left(1);
  qsizetype start = 0;
  while (start < word.size() && word[start] == u' ') ++start;
  qsizetype end = word.size();
  while (end > start && word[end - 1] == u' ') --end;
  return word.mid(start, end - start);
}

QStringList BoxesFromWord(const QString& word, int boxes) {
  QStringList out;
  for (int i = 0; i < boxes; ++i) out << (i < word.size() ? QString(word[i]) : QString());
  return out;
}

QString StoredQuestionText(const QString& text) { return FitWidth(Trim(text), kQuestionChars); }

qint64 StoreNewQuestion(Tdm& tdm, Dialogs& dialogs, qint64 testId, int kind, int nr, bool shift,
                        const QuestionDraft& d) {
  if (testId == 0 || !CanStoreQuestion(kind, d)) return 0;
  const QString text = StoredQuestionText(d.text);
  if (!tdm.questions().IsQuestionTextFree(testId, text)) {
    QuestionTaken(dialogs);
    return 0;
  }
  if (nr < 1) nr = 1;
  Transaction unit(tdm.db());
  if (!unit.ok() || (shift && !tdm.questions().ShiftQuestionNumbers(testId, nr, 1))) {
    tdm.WriteFailure(QStringLiteral("PYTANIA"));
    return 0;
  }
  // Each insert shows its own message when it fails; the unit then undoes
  // whatever was written before it.
  const qint64 id = tdm.questions().InsertQuestion(testId, d.level, text, PointsOf(d), nr);
  if (id == 0 || !StoreAnswers(tdm, id, kind, d)) return 0;
  if (!unit.Commit()) {
    tdm.WriteFailure(QStringLiteral("PYTANIA"));
    return 0;
  }
  return id;
}

bool SaveQuestion(Tdm& tdm, Dialogs& dialogs, qint64 testId, int kind, qint64 questionId, const QuestionDraft& d) {
  if (questionId == 0 || !CanStoreQuestion(kind, d)) return false;
  const QString text = StoredQuestionText(d.text);
  if (text != tdm.questions().GetQuestionText(questionId)) {
    const qint64 holder = tdm.questions().GetQuestionId(testId, text);
    if (holder != 0 && holder != questionId) {
      QuestionTaken(dialogs);
      return false;
    }
  }
  Transaction unit(tdm.db());
  if (!unit.ok()) {
    tdm.WriteFailure(QStringLiteral("PYTANIA"));
    return false;
  }
  const int oldLevel = tdm.questions().GetQuestionLevel(questionId);
  if (oldLevel != d.level && !CapRuleForLeavingQuestion(tdm, testId, oldLevel)) return false;
  if (!tdm.questions().UpdateQuestion(questionId, text, PointsOf(d), d.level)) {
    tdm.WriteFailure(QStringLiteral("PYTANIA"));
    return false;
  }
  if (!tdm.questions().DeleteAnswers(questionId)) {
    tdm.WriteFailure(QStringLiteral("ODPOWIEDZI"));
    return false;
  }
  if (!StoreAnswers(tdm, questionId, kind, d)) return false;
  if (!unit.Commit()) {
    tdm.WriteFailure(QStringLiteral("PYTANIA"));
    return false;
  }
  return true;
}

bool DeleteQuestionAsked(Tdm& tdm, Dialogs& dialogs, const QString& testName, qint64 testId, int nr) {
  const qint64 id = tdm.questions().GetQuestionIdByNr(testId, nr);
  if (id == 0) return false;
  if (!dialogs.Ask(testName, QStringLiteral("Czy na pewno usunąć pytanie: "), Shown(tdm.questions().GetQuestionText(id)) + QStringLiteral(" ?"),
                   QString(), true))
    return false;
  Transaction unit(tdm.db());
  if (!unit.ok() || !tdm.questions().DeleteAnswers(id)) {
    tdm.WriteFailure(QStringLiteral("ODPOWIEDZI"));
    return false;
  }
  if (!CapRuleForLeavingQuestion(tdm, testId, tdm.questions().GetQuestionLevel(id))) return false;
  if (!tdm.questions().DeleteQuestion(id) || !tdm.questions().ShiftQuestionNumbers(testId, nr + 1, -1) || !unit.Commit()) {
    tdm.WriteFailure(QStringLiteral("PYTANIA"));
    return false;
  }
  return true;
}

bool SwapQuestions(Tdm& tdm, qint64 testId, int nr, int other) {
  if (nr == other || tdm.questions().GetQuestionIdByNr(testId, nr) == 0 || tdm.questions().GetQuestionIdByNr(testId, other) == 0)
    return false;
  // Through -1, so that no two questions share a number on the way.
  Transaction unit(tdm.db());
  const bool done = unit.ok() && tdm.questions().SetQuestionNumber(testId, nr, -1) && tdm.questions().SetQuestionNumber(testId, other, nr) &&
                    tdm.questions().SetQuestionNumber(testId, -1, other) && unit.Commit();
  if (!done) tdm.WriteFailure(QStringLiteral("PYTANIA"));
  return done;
}

bool CapRuleForLeavingQuestion(Tdm& tdm, qint64 testId, int level) {
  const int left = qMax(0, tdm.questions().CountQuestionsOfLevel(testId, level) - 1);
  if (tdm.questions().CapRuleCount(testId, level, left)) return true;
  tdm.WriteFailure(QStringLiteral("REGUŁ"));
  return false;
}

}  // namespace orbik
