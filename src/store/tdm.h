#pragma once
// The data module: the one owner of the store. Every other part of the
// program reaches the tables only through its operations.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/records_rows.h"
#include "store/rows.h"
#include "store/schema.h"
#include "store/sqlite.h"

namespace orbik {

class Dialogs;

inline const QString kStoreFile = QStringLiteral("orbik.sqlite");
inline const QString kArchiveFile = QStringLiteral("archiwum.sqlite");

class Tdm {
 public:
  explicit Tdm(Dialogs& dialogs);
  ~Tdm();
  Tdm(const Tdm&) = delete;
  Tdm& operator=(const Tdm&) = delete;

  // Directory of the open store, with a trailing separator.
  QString DataDir;

  // The files that make up a complete store, checked and copied as a set.
  static QStringList StoreFiles();
  static bool IsCompleteStore(const QString& dir);
  static bool IsCompleteCopy(const QString& dir);
  // Copies the template store from the program folder's "data" into
  // `dataDir` when that has no store. A store file that holds anything is
  // never replaced. A journal left beside a store that is not there is
  // first set aside (SetAsideJournals), never rolled into the template.
  static bool InstallTemplate(const QString& dataDir);

  // Opens the store in DataDir with its checks: every page on the first
  // opening of a day and after an end without CloseStore (the marker file
  // kStoreFile + ".open" beside the store), then the tables, their fields
  // and the indexes. Shows the repair window while the store is damaged; a
  // lock held elsewhere beyond the wait is told, never called damage. False
  // when the store cannot be opened (the program ends).
  bool OpenStore();
  void CloseStore();
  bool IsOpen() const { return db_.IsOpen(); }
  // The store was found damaged while open: every statement now fails
  // until it is opened again.
  bool Damaged() const { return damaged_; }
  // Called once when the open store is found damaged, from inside the store
  // operation that found it: it only arranges the repair path, which must
  // wait until that operation is over.
  std::function<void()> onDamaged;
  // How long a statement waits for another program's lock on the store
  // before it fails with "Baza danych jest używana przez inny program.".
  int busyTimeoutMs = Db::kBusyTimeoutMs;

  // Creates the register of archive copies and registers every complete copy
  // found in the archive folder.
  bool CreateArchiveTable();
  bool RegisterArchive(const QString& name, const QString& directory, const QDate& date);
  // base + the first k = 1, 2, ... that names no table of the store.
  QString FreeTableName(const QString& base);

  // Row counts of the ten data tables and Archiwum, by table name.
  QMap<QString, qint64> RowCounts();

  // The store write failure message for a table; nothing when the failure
  // was a lock held elsewhere (told already) or a damaged store (the repair
  // path follows).
  void WriteFailure(const QString& table);

  // ---- Store operations. Reads give 0 or empty results when nothing is
  // found; a read that fails is no such result: it is recorded on the
  // connection (Db::readFailures), a lock held elsewhere is told, anything
  // else takes the store out of use (Damaged, onDamaged). Inserts show the
  // store write failure message and return 0/false when the row cannot be
  // stored; updates and deletes return false on an engine error. Every
  // multi-row write is kept whole or not at all.

  // Sections (`Dzial`).
  bool IsSectionNameFree(const QString& name);
  QString GetSectionDescription(const QString& name);
  qint64 GetSectionId(const QString& name);
  QStringList ListSectionNames();
  int CountTestsOfSection(qint64 id);
  qint64 InsertSection(const QString& name, const QString& description);
  bool UpdateSection(qint64 id, const QString& name, const QString& description);
  // Refused (false) while a test uses the section.
  bool DeleteSection(qint64 id);

  // Authors (`Autor`), named in lists as surname, space, first name.
  enum class AuthorField { Tytul, Nazwisko, Imie, Email };
  bool IsAuthorFree(const QString& surname, const QString& firstName);
  QString GetAuthorEmail(const QString& surname, const QString& firstName);
  qint64 GetAuthorId(const QString& displayName);
  QStringList ListAuthorNames();
  int CountTestsOfAuthor(qint64 id);
  qint64 InsertAuthor(const QString& title, const QString& surname, const QString& firstName, const QString& email);
  bool UpdateAuthorField(qint64 id, AuthorField field, const QString& value);
  // Refused (false) while a test uses the author.
  bool DeleteAuthor(qint64 id);

  // Grading criteria (`Kryterium`): the rows sharing one name.
  bool IsCriterionNameFree(const QString& name);
  // Percents are compared in whole hundredths.
  bool IsGradeFree(const QString& name, const QString& grade, double percent);
  bool IsPercentFree(const QString& name, double percent);
  QStringList ListGrades(const QString& name);
  QList<CriterionRow> GetCriterionRows(const QString& name);        // by rising percent
  QList<CriterionRow> GetCriterionRowsForEditor(const QString& name);  // by falling percent, then grade
  QStringList ListCriterionNames();
  int CountTestsOfCriterion(const QString& name);
  // Rows from the second of `grid` on: percent in the first cell, grade in
  // the second. All rows or none are stored.
  bool InsertCriterion(const QString& name, const QList<QStringList>& grid);
  bool InsertCriterionRow(const QString& name, double percent, const QString& grade);
  bool RenameCriterion(const QString& oldName, const QString& newName);
  bool SetPercent(const QString& name, const QString& grade, double percent);
  bool SetGrade(const QString& name, const QString& oldGrade, const QString& newGrade);
  // An empty grade deletes the whole criterion, refused while a test uses it.
  bool DeleteCriterion(const QString& name, const QString& grade = QString());

  // Users (`Uzytk`). Passwords come and go in stored form only.
  enum class UserField { Nick, Haslo, Nazwisko, Imie, Klasa };
  QString FindNick(const QString& nick);
  bool IsSameUser(const QString& nick, const QString& surname, const QString& klasa, const QString& firstName);
  qint64 GetUserId(const QString& nick);  // 0: no such user (anonymous)
  QString GetNick(qint64 id);             // "Anonim" for 0
  QString GetUserPassword(const QString& nick);
  UserRow GetUserData(const QString& nick);
  QString GetUserName(const QString& nick);  // first name, space, surname
  QString GetUserClass(const QString& nick);
  QString GetUserInfo(qint64 id);            // surname, first name, (class)
  QStringList ListNicksOfClass(const QString& klasa);
  QStringList ListStudentNicks();
  QStringList ListClasses(bool withTeachers);
  QStringList ListUserDisplayNames();        // surname first name (nick)
  QList<UserRow> ListUsersOfClass(const QString& klasa);
  QList<qint64> ListUserIdsOfClass(const QString& klasa);
  QList<UserRow> ListUsers();                // every user, by nick
  // Users with stored results of the test; empty filters are not applied,
  // an attempt number of 0 neither.
  QList<UserAttemptRow> ListUsersWithResults(const QString& testName, const QString& klasa = QString(),
                                             const QString& nick = QString(), int attemptNr = 0);
  QStringList ListUserNamesWithResults(qint64 testId, const QString& klasa = QString());
  QStringList ListClassesWithResults(qint64 testId);
  qint64 InsertUser(const QString& nick, const QString& surname, bool teacher, const QString& storedPassword,
                    const QString& klasa, const QString& firstName);
  bool UpdateUserField(qint64 id, UserField field, const QString& value);
  bool DeleteUser(qint64 id);
  bool DeleteResultsOfUser(qint64 id);

  // Tests (`Test`), named by their unique name.
  bool IsTestNameFree(const QString& name);
  int CountTests(int kindFilter);
  // Names in Polish order of the tests the filter keeps (0 all, 64 all but
  // crosswords, else that kind); tests without questions only when asked.
  QStringList ListTestNames(int kindFilter, bool keepEmpty = false);
  qint64 GetTestId(const QString& name);
  int GetTestKind(const QString& name);
  int GetTestSecurity(const QString& name);
  QString GetTestPassword(const QString& name);
  int GetTestTime(const QString& name);
  bool IsProtectedImport(const QString& name);
  int CountImportedTestsOfAuthor(qint64 authorId);
  TestRow GetTestRow(const QString& name);
  TestGeneral GetTestGeneral(const QString& name);
  TestGeneral GetTestGeneralJoined(const QString& name);
  SectionRow GetTestSection(const QString& name);
  AuthorRow GetTestAuthor(const QString& name);
  QString GetTestAuthorName(const QString& name);  // surname first name
  QList<CriterionRow> GetTestCriterion(const QString& name);
  bool IsSameTest(const QString& name, const QString& level, int kind, const QString& description);
  QString GetNewestTestName();
  QList<OrganizerRow> ListTestsForOrganizer(OrganizerSort sort);
  // The row's identifiers are ignored; section and author are looked up by
  // name (author: surname, space, first name). The new identifier, 0 on failure.
  qint64 InsertTest(const TestRow& test, const QString& sectionName, const QString& authorName);
  qint64 InsertTestByIds(const TestRow& test);
  // Name, section, level, author, criterion, security, password, time and description.
  bool UpdateTest(qint64 id, const TestRow& test, const QString& sectionName, const QString& authorName);
  bool UpdateDescription(qint64 id, const QString& text);
  bool SetCriterionOfTest(qint64 id, const QString& criterion);
  bool RenameCriterionInTests(const QString& oldName, const QString& newName);
  // The test with its questions, answers, rules, keyword cells and results.
  bool DeleteTest(const QString& name);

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
  QList<QuestionRow> GetQuestionsOfTest(qint64 testId);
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
  bool FindQuestion(qint64 id);
  bool HasPicture(qint64 id);
  QByteArray GetPicture(qint64 id);
  bool SetPicture(qint64 id, const QByteArray& picture);  // an empty picture clears it
  bool CopyPicture(qint64 sourceTestId, qint64 targetTestId, const QString& questionText);

  // Answers (`Odpowiedzi`).
  bool IsAnswerTextFree(qint64 questionId, const QString& text);
  int CountAnswers(qint64 questionId);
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
  QList<KeywordCell> ListKeywordCellsByName(const QString& testName);
  int GetKeywordLetterNr(qint64 testId, const QString& cell);
  // 15 characters, spaces where no keyword letter is known.
  QString BuildKeyword(qint64 testId);
  bool InsertKeywordCell(qint64 testId, int nr, const QString& cell);
  bool DeleteKeywordCells(qint64 testId, int nr = 0);
  bool DeleteCellsUnderWord(qint64 testId, int column, bool across, const QString& word, int row);

  // Results (`Wyniki`) and grading.
  int GetMaxAttemptNr();
  bool WriteQuestionResult(qint64 userId, qint64 questionId, bool wholeTest, bool correct, const QDate& date,
                           int attemptNr);
  bool WriteAttemptResult(qint64 userId, int attemptNr, bool wholeTest, double value, const QDate& date,
                          qint64 testId);
  // A standard attempt under a new number, one row per question in order;
  // a row that cannot be stored is dropped with its message, the others are
  // kept. The number used, 0 when nothing was stored.
  int WriteAttempt(qint64 userId, const QList<QuestionResult>& questions, bool wholeTest, const QDate& date);
  QString GradeFor(const QString& testName, double percent);
  static QString GradeWord(int level);
  static int QuizLevel(double cross);  // the prize level of a quiz show attempt row
  double SumWeights(qint64 userId, int attemptNr, bool onlyCorrect);
  // The score rule of kinds 1, 2 and 32: 100 × correct weights ÷ all weights,
  // from exact sums; 0 when the weights sum to 0 or less.
  double AttemptPercent(qint64 userId, int attemptNr);
  // Percent and grade of an attempt by the score rule of its test's kind.
  AttemptScore GetAttemptScore(qint64 userId, int attemptNr);
  double GetAttemptCross(int attemptNr, bool quizOnly);
  QDate GetAttemptDate(qint64 userId, int attemptNr);
  QList<AttemptAnswer> GetAttemptAnswers(int attemptNr, qint64 userId);
  bool DeleteAttempt(int attemptNr, qint64 userId);

  // Names for imported entries: the first base[k] (k = 1, 2, ...) that the
  // kind's name check accepts, the base shortened so the name fits its field.
  enum class NameKind { Section = 1, Author = 2, Criterion = 3, Test = 5, User = 9 };
  QString FreeImportName(NameKind kind, const QString& base, const QString& firstName = QString());
  // base[1] for a name without "[", else the part from the first "[" replaced
  // by "[n]" with the smallest n whose bracketed form is not in the name.
  static QString NumberedVariant(const QString& name, int width);

  // ---- Test package exchange.
  // The identifier of the author with exactly this surname and first name, 0 if none.
  qint64 GetAuthorIdByName(const QString& surname, const QString& firstName);

  // ---- Records table and whole attempts (solving).
  // The attempts of per-question rows at the tests of `kind` (an empty
  // `testName`) or at one test, grouped by test name, attempt number and
  // user and in that order (names in Polish order); each with its latest
  // date and the weights of its whole attempt.
  QList<RecordAttempt> ListRecordAttempts(int kind, const QString& testName);
  // The attempt rows of crosswords (kinds 4, 8: `Cross` > -1, highest first)
  // or quiz shows (16: `Cross` < -1, lowest first) of `kind` or of one test;
  // equal values in falling order of test name, attempt number and user.
  QList<RecordAttemptRow> ListRecordAttemptRows(int kind, const QString& testName);
  // A standard attempt under a new number as one unit: every row or none.
  // The number used, 0 when nothing was stored (a failure has been shown).
  int WriteWholeAttempt(qint64 userId, const QList<QuestionResult>& questions, bool wholeTest, const QDate& date);

  // ---- Authoring: the dictionary windows' lists and the criterion rows
  // addressed by their key (name, percent), since a grade may repeat.
  QList<SectionRow> ListSections();  // by name
  QList<AuthorRow> ListAuthors();    // by surname, then first name
  bool SetPercentAt(const QString& name, double oldPercent, double newPercent);
  bool SetGradeAt(const QString& name, double percent, const QString& grade);
  bool DeleteCriterionRow(const QString& name, double percent);
  // The general data of a test with its section and author by identifier
  // (`Dzial`, `Autor` of the row); refused while another test has the name.
  bool UpdateTestByIds(qint64 id, const TestRow& test);

  Db& db() { return db_; }
  Dialogs& dialogs() { return dialogs_; }

 private:
  // Renames the journals of `file` in `dir` ("-journal", "-wal", "-shm") to
  // the same names followed by "." and the date and time, where they are
  // kept for inspection and never applied to another store.
  static void SetAsideJournals(const QString& dir, const QString& file);
  StoreVerdict CheckTables(bool thorough);
  void NoteFault(const StoreFault& fault, bool reading);
  void TellBusy();
  QString MarkerPath() const;
  QString CheckedPath() const;
  bool PagesCheckDue() const;

  Dialogs& dialogs_;
  Db db_;
  bool opening_ = false;
  bool damaged_ = false;
  QString marker_;  // written by this opening, removed at CloseStore
};

}  // namespace orbik
