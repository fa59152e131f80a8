#pragma once
// Questions (`Pytania`) and answers (`Odpowiedzi`), with the drawing rules
// (`Reguly`) and the crossword keyword cells (`Rozw`) that belong to them.
// Writes give their result (StoreResult): a failure names the table as
// PYTANIA, ODPOWIEDZI (keyword cells too) or REGUŁ.
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

#include "base/store_result.h"
#include "store/rows.h"

namespace orbik {

class Db;
class Tdm;

class QuestionStore {
 public:
  explicit QuestionStore(Tdm& tdm);

  // Questions (`Pytania`).
  bool IsQuestionTextFree(qint64 testId, const QString& text);
  bool IsQuestionSlotFree(qint64 testId, double weight, int level);
  int CountQuestionsAt(qint64 testId, double weight, int level1, int level2);
  int CountQuestionsOfLevel(qint64 testId, int level);
  int CountQuestions(const QString& testName);
  QList<LevelCount> CountQuestionsPerLevel(const QString& testName);
  qint64 GetQuestionId(qint64 testId, const QString& text);
  qint64 GetQuestionIdByNr(qint64 testId, int nr);
  QString GetQuestionText(qint64 id);
  QString GetQuestionTextByNr(qint64 testId, int nr);
  int GetQuestionLevel(qint64 id);
  double GetQuestionWeight(qint64 id);
  QuestionRow GetQuestionData(qint64 id);  // Tresc, Poziom, Waga
  bool HasWeight(qint64 testId, int value);
  QList<qint64> ListQuestionIds(qint64 testId);
  std::vector<QuestionNumber> ListQuestionNumbers(qint64 testId, int level = 0);  // by Nr
  QList<QuestionRow> ListQuestionsBrief(const QString& testName);       // Nr, Tresc
  QList<QuestionRow> OpenQuestionList(qint64 testId);                   // by Nr, Waga, with pictures
  QList<QuestionRow> ListClues(const QString& testName);                // Waga, Tresc, Poziom
  QList<ContentRow> GetTestContent(const QString& testName);
  // Crossword words: question with its answer; level 0 = every level.
  QList<ContentRow> GetQuestionsWithAnswers(qint64 testId, int level = 0);
  StoreValue<qint64> InsertQuestion(qint64 testId, int level, const QString& text, double weight, int nr);
  StoreResult UpdateQuestion(qint64 id, const QString& text, double weight, int level);
  StoreResult ShiftQuestionNumbers(qint64 testId, int fromNr, int by);
  StoreResult SetQuestionNumber(qint64 testId, int oldNr, int newNr);
  StoreResult DeleteQuestion(qint64 id);
  bool HasPicture(qint64 id);
  QByteArray GetPicture(qint64 id);
  StoreResult SetPicture(qint64 id, const QByteArray& picture);  // an empty picture clears it
  // From the first question of the source test with the text to the first of
  // the target test with it; a failure when either is not there.
  StoreResult CopyPicture(qint64 sourceTestId, qint64 targetTestId, const QString& questionText);

  // Answers (`Odpowiedzi`).
  QList<AnswerRow> GetAnswers(qint64 questionId);  // by Nr
  QString GetCorrectAnswerText(qint64 questionId);
  StoreValue<qint64> InsertAnswer(int nr, qint64 questionId, bool correct, const QString& text);
  StoreResult DeleteAnswers(qint64 questionId);

  // Drawing rules (`Reguly`).
  QList<RuleRow> GetRules(const QString& testName);
  int GetRuleCount(qint64 testId, int level);
  int SumRuleCounts(const QString& testName);
  StoreResult InsertRule(qint64 testId, int count, int level);
  StoreResult CapRuleCount(qint64 testId, int level, int count);
  StoreResult DeleteRules(qint64 testId);

  // Crossword keyword cells (`Rozw`).
  QList<KeywordCell> ListKeywordCells(qint64 testId);
  int GetKeywordLetterNr(qint64 testId, const QString& cell);
  StoreResult InsertKeywordCell(qint64 testId, int nr, const QString& cell);
  StoreResult DeleteKeywordCells(qint64 testId, int nr = 0);

 private:
  Db& db_;
};

}  // namespace orbik
