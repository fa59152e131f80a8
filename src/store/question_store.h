#pragma once
// Questions (`Pytania`) and answers (`Odpowiedzi`), with the drawing rules
// (`Reguly`) and the crossword keyword cells (`Rozw`) that belong to them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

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
  QList<qint64> ListSingleCorrect(const QString& testName);
  QList<qint64> ListFourAnswers(const QString& testName);
  QList<AnswerRow> ListCorrectTexts(const QString& testName);  // Pytanie, Tresc
  int CountForQuizShow(const QString& testName);
  int CountForBoardGame(const QString& testName);
  int CountSingleCorrect(const QString& testName);
  qint64 InsertQuestion(qint64 testId, int level, const QString& text, double weight, int nr);
  bool UpdateQuestion(qint64 id, const QString& text, double weight, int level);
  bool ShiftQuestionNumbers(qint64 testId, int fromNr, int by);
  bool SetQuestionNumber(qint64 testId, int oldNr, int newNr);
  bool DeleteQuestion(qint64 id);
  bool HasPicture(qint64 id);
  QByteArray GetPicture(qint64 id);
  bool SetPicture(qint64 id, const QByteArray& picture);  // an empty picture clears it
  bool CopyPicture(qint64 sourceTestId, qint64 targetTestId, const QString& questionText);

  // Answers (`Odpowiedzi`).
  QList<AnswerRow> GetAnswers(qint64 questionId);  // by Nr
  QString GetCorrectAnswerText(qint64 questionId);
  qint64 InsertAnswer(int nr, qint64 questionId, bool correct, const QString& text);
  bool DeleteAnswers(qint64 questionId);

  // Drawing rules (`Reguly`).
  QList<RuleRow> GetRules(const QString& testName);
  int GetRuleCount(qint64 testId, int level);
  int SumRuleCounts(const QString& testName);
  bool InsertRule(qint64 testId, int count, int level);
  bool CapRuleCount(qint64 testId, int level, int count);
  bool DeleteRules(qint64 testId);

  // Crossword keyword cells (`Rozw`).
  QList<KeywordCell> ListKeywordCells(qint64 testId);
  int GetKeywordLetterNr(qint64 testId, const QString& cell);
  // 15 characters, spaces where no keyword letter is known.
  QString BuildKeyword(qint64 testId);
  bool InsertKeywordCell(qint64 testId, int nr, const QString& cell);
  bool DeleteKeywordCells(qint64 testId, int nr = 0);
  bool DeleteCellsUnderWord(qint64 testId, int column, bool across, const QString& word, int row);

 private:
  Tdm& tdm_;
  Db& db_;
};

}  // namespace orbik
