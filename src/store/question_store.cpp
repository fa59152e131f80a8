// The operations on questions, answers, drawing rules and crossword
// keyword cells.
#include "store/question_store.h"

#include <cmath>

#include "store/sql_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace sql;

namespace {

// Reads columns by position, so each SELECT passed to it must give identifier, test, text, weight,
// level, number and picture in this order. Queries that do without a column put NULL or 0 in its
// place to keep the later ones aligned.
QuestionRow ReadQuestion(Stmt& s) {
  QuestionRow q;
  q.ID_Pytania = s.Int(0);
  q.Test = s.Int(1);
  q.Tresc = s.Text(2);
  q.Waga = s.Double(3);
  q.Poziom = static_cast<int>(s.Int(4));
  q.Nr = static_cast<int>(s.Int(5));
  q.Rys = s.Blob(6);
  return q;
}

// The fields are filled by position too, so the column order in GetAnswers and the field order of
// AnswerRow must change together.
AnswerRow ReadAnswer(Stmt& s) {
  return {s.Int(0), s.Int(1), s.Text(2), s.Int(3) != 0, static_cast<int>(s.Int(4))};
}

KeywordCell ReadCell(Stmt& s) { return {static_cast<int>(s.Int(0)), s.Text(1)}; }

// One row is a question paired with one answer: columns 0 to 4 belong to the question, 5 and 6 to
// the answer. Both content queries must keep this order.
ContentRow ReadContent(Stmt& s) {
  return {s.Int(0), s.Text(1), s.Double(2), static_cast<int>(s.Int(3)), s.Blob(4), s.Text(5), s.Int(6) != 0};
}

}  // namespace

// The store keeps a reference to the connection, which must therefore outlive it.
QuestionStore::QuestionStore(Tdm& tdm) : db_(tdm.db()) {}

// Relies on GetQuestionId giving 0 for a text it does not find. The comparison uses the fitted
// text, the same form that InsertQuestion stores.
bool QuestionStore::IsQuestionTextFree(qint64 testId, const QString& text) { return GetQuestionId(testId, text) == 0; }

// A slot is a weight and level within one test. The weight is compared exactly, so the caller must
// pass the same value that was stored.
bool QuestionStore::IsQuestionSlotFree(qint64 testId, double weight, int level) {
  Stmt& s = Q(db_, "SELECT count(ID_Pytania) FROM Pytania WHERE Test = :id AND Waga = :w AND Poziom = :p");
  s.Bind(":id", testId).Bind(":w", weight).Bind(":p", level);
  return FirstInt(s) == 0;
}

// One OR over the rows counts each question once, so passing the same level twice does not double
// the result.
int QuestionStore::CountQuestionsAt(qint64 testId, double weight, int level1, int level2) {
  Stmt& s = Q(db_,
              "SELECT count(ID_Pytania) FROM Pytania WHERE Test = :id AND Waga = :w AND (Poziom = :p1 OR Poziom = :p2)");
  s.Bind(":id", testId).Bind(":w", weight).Bind(":p1", level1).Bind(":p2", level2);
  return static_cast<int>(FirstInt(s));
}

int QuestionStore::CountQuestionsOfLevel(qint64 testId, int level) {
  Stmt& s = Q(db_, "SELECT count(ID_Pytania) FROM Pytania WHERE Test = :idt AND Poziom = :p");
  s.Bind(":idt", testId).Bind(":p", level);
  return static_cast<int>(FirstInt(s));
}

int QuestionStore::CountQuestions(const QString& testName) {
  Stmt& s = Q(db_, "SELECT count(P.ID_Pytania) FROM Pytania P JOIN Test T ON P.Test = T.ID_Test WHERE T.Nazwa = :n");
  s.Bind(":n", testName);
  return static_cast<int>(FirstInt(s));
}

// Levels without questions give no entry. A test with questions at levels 1 and 3 returns two
// entries, so a position in the list is not a level.
QList<LevelCount> QuestionStore::CountQuestionsPerLevel(const QString& testName) {
  Stmt& s = Q(db_,
              "SELECT P.Poziom, count(P.Poziom) AS ILP FROM Pytania P JOIN Test T ON T.ID_Test = P.Test "
              "WHERE T.Nazwa = :n GROUP BY P.Poziom ORDER BY P.Poziom");
  s.Bind(":n", testName);
  return Rows<LevelCount>(s, [](Stmt& r) { return LevelCount{static_cast<int>(r.Int(0)), static_cast<int>(r.Int(1))}; });
}

// When several questions of the test share the text, the lowest identifier wins. The text is
// fitted first, because the stored one was fitted on writing and an unfitted one might not match.
// No match gives 0.
qint64 QuestionStore::GetQuestionId(qint64 testId, const QString& text) {
  Stmt& s = Q(db_, "SELECT ID_Pytania FROM Pytania WHERE Test = :id AND Tresc = :t ORDER BY ID_Pytania");
  s.Bind(":id", testId).Bind(":t", FitTresc(text, "Pytania"));
  return FirstInt(s);
}

// The query has no order, so the result is definite only while the number is unique within the
// test.
qint64 QuestionStore::GetQuestionIdByNr(qint64 testId, int nr) {
  Stmt& s = Q(db_, "SELECT ID_Pytania FROM Pytania WHERE Test = :id AND Nr = :n");
  s.Bind(":id", testId).Bind(":n", nr);
  return FirstInt(s);
}

QString QuestionStore::GetQuestionText(qint64 id) {
  Stmt& s = Q(db_, "SELECT Tresc FROM Pytania WHERE ID_Pytania = :id");
  s.Bind(":id", id);
  return FirstText(s);
}

QString QuestionStore::GetQuestionTextByNr(qint64 testId, int nr) {
  Stmt& s = Q(db_, "SELECT Tresc FROM Pytania WHERE Test = :id AND Nr = :n");
  s.Bind(":id", testId).Bind(":n", nr);
  return FirstText(s);
}

int QuestionStore::GetQuestionLevel(qint64 id) {
  Stmt& s = Q(db_, "SELECT Poziom FROM Pytania WHERE ID_Pytania = :id");
  s.Bind(":id", id);
  return static_cast<int>(FirstInt(s));
}

double QuestionStore::GetQuestionWeight(qint64 id) {
  Stmt& s = Q(db_, "SELECT Waga FROM Pytania WHERE ID_Pytania = :id");
  s.Bind(":id", id);
  return FirstDouble(s);
}

// The picture column is NULL here to avoid loading it; GetPicture reads it separately. An unknown
// identifier gives a default row rather than an error.
QuestionRow QuestionStore::GetQuestionData(qint64 id) {
  Stmt& s = Q(db_, "SELECT ID_Pytania, Test, Tresc, Waga, Poziom, Nr, NULL FROM Pytania WHERE ID_Pytania = :id");
  s.Bind(":id", id);
  const auto rows = Rows<QuestionRow>(s, ReadQuestion);
  return rows.isEmpty() ? QuestionRow{} : rows.first();
}

// Tells whether a question's weight has value as its last two whole digits. For 1234, the division
// gives 12.34, the fraction 0.34 and the rounded result 34; for 1205 the result is 5.
bool QuestionStore::HasWeight(qint64 testId, int value) {
  Stmt& s = Q(db_, "SELECT Waga FROM Pytania WHERE Test = :id");
  s.Bind(":id", testId);
  bool found = false;
  while (!found && s.Next()) {
    const double w = s.Double(0) / 100.0;
    // Rounding is needed because the fraction of 12.34 is not exactly 0.34 in binary, and plain
    // truncation could give 33.
    found = std::llround((w - std::trunc(w)) * 100.0) == value;
  }
  // The loop may stop at the first match with rows still unread, so the statement is reset before
  // it is used again.
  s.Reset();
  return found;
}

QList<qint64> QuestionStore::ListQuestionIds(qint64 testId) {
  Stmt& s = Q(db_, "SELECT ID_Pytania FROM Pytania WHERE Test = :id ORDER BY ID_Pytania");
  s.Bind(":id", testId);
  return Ints(s);
}

// Level 0 switches the level condition off and returns the questions of every level.
std::vector<QuestionNumber> QuestionStore::ListQuestionNumbers(qint64 testId, int level) {
  Stmt& s = Q(db_, "SELECT ID_Pytania, Nr, Poziom FROM Pytania WHERE Test = :id AND (:p = 0 OR Poziom = :p) ORDER BY Nr");
  s.Bind(":id", testId).Bind(":p", level);
  return Rows<QuestionNumber, std::vector<QuestionNumber>>(s, [](Stmt& r) {
    return QuestionNumber{r.Int(0), static_cast<int>(r.Int(1)), static_cast<int>(r.Int(2))};
  });
}

// Weight and level are selected as the constant 0 to fill ReadQuestion's columns. Rows from here
// must not be used to write a question back, as that would set both to 0.
QList<QuestionRow> QuestionStore::ListQuestionsBrief(const QString& testName) {
  Stmt& s = Q(db_,
              "SELECT P.ID_Pytania, P.Test, P.Tresc, 0, 0, P.Nr, NULL FROM Pytania P JOIN Test T ON T.ID_Test = P.Test "
              "WHERE T.Nazwa = :n ORDER BY P.Nr");
  s.Bind(":n", testName);
  return Rows<QuestionRow>(s, ReadQuestion);
}

// Loads each question's picture into memory along with its text. ListClues gives the same order
// without the pictures.
QList<QuestionRow> QuestionStore::OpenQuestionList(qint64 testId) {
  Stmt& s = Q(db_, "SELECT ID_Pytania, Test, Tresc, Waga, Poziom, Nr, Rys FROM Pytania WHERE Test = :id ORDER BY Nr, Waga");
  s.Bind(":id", testId);
  return Rows<QuestionRow>(s, ReadQuestion);
}

QList<QuestionRow> QuestionStore::ListClues(const QString& testName) {
  Stmt& s = Q(db_,
              "SELECT P.ID_Pytania, P.Test, P.Tresc, P.Waga, P.Poziom, P.Nr, NULL FROM Pytania P "
              "JOIN Test T ON T.ID_Test = P.Test WHERE T.Nazwa = :n ORDER BY P.Nr, P.Waga");
  s.Bind(":n", testName);
  return Rows<QuestionRow>(s, ReadQuestion);
}

// Gives one row for each answer, so a question with four answers appears four times, its picture
// included. Questions without answers are dropped by the join.
QList<ContentRow> QuestionStore::GetTestContent(const QString& testName) {
  Stmt& s = Q(db_,
              "SELECT P.ID_Pytania, P.Tresc AS PTresc, P.Waga, P.Poziom, P.Rys, O.Tresc AS OTresc, O.Poprawna "
              "FROM Test T JOIN Pytania P ON T.ID_Test = P.Test JOIN Odpowiedzi O ON P.ID_Pytania = O.Pytanie "
              "WHERE T.Nazwa = :n ORDER BY P.Nr, P.Waga, P.ID_Pytania, O.Nr");
  s.Bind(":n", testName);
  return Rows<ContentRow>(s, ReadContent);
}

// Works like GetTestContent, but takes the test by identifier and leaves the picture NULL.
// Questions without an answer are missing here too.
QList<ContentRow> QuestionStore::GetQuestionsWithAnswers(qint64 testId, int level) {
  Stmt& s = Q(db_,
              "SELECT P.ID_Pytania, P.Tresc AS Pytanie, P.Waga, P.Poziom, NULL, O.Tresc, O.Poprawna "
              "FROM Pytania P JOIN Odpowiedzi O ON P.ID_Pytania = O.Pytanie "
              "WHERE P.Test = :id AND (:p = 0 OR P.Poziom = :p) ORDER BY P.Nr, P.Waga, P.ID_Pytania, O.Nr");
  s.Bind(":id", testId).Bind(":p", level);
  return Rows<ContentRow>(s, ReadContent);
}

// A number of 0 is stored as 1. The picture is not part of the insert; SetPicture adds it once the
// new identifier is known.
StoreValue<qint64> QuestionStore::InsertQuestion(qint64 testId, int level, const QString& text, double weight, int nr) {
  Stmt& s = Q(db_, "INSERT INTO Pytania (Test, Tresc, Waga, Poziom, Nr) VALUES (:t, :tr, :w, :p, :n)");
  s.Bind(":t", testId)
      .Bind(":tr", FitTresc(text, "Pytania"))
      .Bind(":w", weight)
      .Bind(":p", level)
      .Bind(":n", nr == 0 ? 1 : nr);
  return Insert(db_, s, store_table::kPytania);
}

// Number and picture keep their values; SetQuestionNumber and SetPicture change those.
StoreResult QuestionStore::UpdateQuestion(qint64 id, const QString& text, double weight, int level) {
  Stmt& s = Q(db_, "UPDATE Pytania SET Tresc = :t, Waga = :w, Poziom = :p WHERE ID_Pytania = :id");
  s.Bind(":t", FitTresc(text, "Pytania")).Bind(":w", weight).Bind(":p", level).Bind(":id", id);
  return Write(db_, s, store_table::kPytania);
}

// Moves every number from fromNr upwards. With 1, 2, 3, 4, a shift from 3 by 1 gives 1, 2, 4, 5
// and makes room for a new 3; a negative value closes a gap, as from 5 by -1 when 4 is empty.
StoreResult QuestionStore::ShiftQuestionNumbers(qint64 testId, int fromNr, int by) {
  Stmt& s = Q(db_, "UPDATE Pytania SET Nr = Nr + :w WHERE Test = :t AND Nr >= :n");
  s.Bind(":w", by).Bind(":t", testId).Bind(":n", fromNr);
  return Write(db_, s, store_table::kPytania);
}

// Renumbers every question of the test that has oldNr. To swap two numbers, go through a spare
// one: moving 2 to 3 and then 3 to 2 would carry both questions to 2.
StoreResult QuestionStore::SetQuestionNumber(qint64 testId, int oldNr, int newNr) {
  Stmt& s = Q(db_, "UPDATE Pytania SET Nr = :n WHERE Test = :t AND Nr = :o");
  s.Bind(":n", newNr).Bind(":t", testId).Bind(":o", oldNr);
  return Write(db_, s, store_table::kPytania);
}

// The numbers after the deleted question stay as they are; closing the gap takes a separate
// ShiftQuestionNumbers.
StoreResult QuestionStore::DeleteQuestion(qint64 id) {
  Stmt& s = Q(db_, "DELETE FROM Pytania WHERE ID_Pytania = :id");
  s.Bind(":id", id);
  return Write(db_, s, store_table::kPytania);
}

// In SQL the length of NULL is NULL, which does not pass the comparison, so a missing picture and
// one of zero bytes both count as none. The picture itself is not handed back.
bool QuestionStore::HasPicture(qint64 id) {
  Stmt& s = Q(db_, "SELECT 1 FROM Pytania WHERE ID_Pytania = :id AND length(Rys) > 0");
  s.Bind(":id", id);
  return Exists(s);
}

QByteArray QuestionStore::GetPicture(qint64 id) {
  Stmt& s = Q(db_, "SELECT Rys FROM Pytania WHERE ID_Pytania = :id");
  s.Bind(":id", id);
  const QByteArray v = s.Next() ? s.Blob(0) : QByteArray();
  s.Reset();
  return v;
}

StoreResult QuestionStore::SetPicture(qint64 id, const QByteArray& picture) {
  Stmt& s = Q(db_, "UPDATE Pytania SET Rys = :r WHERE ID_Pytania = :id");
  // Every empty array is replaced by a null one, so that both kinds of empty picture are bound
  // alike.
  s.BindBlob(":r", picture.isEmpty() ? QByteArray() : picture).Bind(":id", id);
  return Write(db_, s, store_table::kPytania);
}

// The question is matched by text because its identifier differs between tests. When the source
// question has no picture, the empty one is copied as well and clears the target's.
StoreResult QuestionStore::CopyPicture(qint64 sourceTestId, qint64 targetTestId, const QString& questionText) {
  const qint64 from = GetQuestionId(sourceTestId, questionText);
  const qint64 to = GetQuestionId(targetTestId, questionText);
  if (from == 0 || to == 0) return StoreResult::WriteFailed(store_table::kPytania);
  return SetPicture(to, GetPicture(from));
}

// The identifier settles the order of answers that share a number, so repeated reads give the same
// sequence.
QList<AnswerRow> QuestionStore::GetAnswers(qint64 questionId) {
  Stmt& s = Q(db_, "SELECT ID_Odp, Pytanie, Tresc, Poprawna, Nr FROM Odpowiedzi WHERE Pytanie = :id ORDER BY Nr, ID_Odp");
  s.Bind(":id", questionId);
  return Rows<AnswerRow>(s, ReadAnswer);
}

// With several correct answers, the one with the lowest number is returned, and the others are not
// reported.
QString QuestionStore::GetCorrectAnswerText(qint64 questionId) {
  Stmt& s = Q(db_, "SELECT Tresc FROM Odpowiedzi WHERE Pytanie = :id AND Poprawna <> 0 ORDER BY Nr, ID_Odp");
  s.Bind(":id", questionId);
  return FirstText(s);
}

StoreValue<qint64> QuestionStore::InsertAnswer(int nr, qint64 questionId, bool correct, const QString& text) {
  Stmt& s = Q(db_, "INSERT INTO Odpowiedzi (Pytanie, Tresc, Poprawna, Nr) VALUES (:p, :t, :c, :n)");
  s.Bind(":p", questionId).Bind(":t", FitTresc(text, "Odpowiedzi")).Bind(":c", correct).Bind(":n", nr);
  return Insert(db_, s, store_table::kOdpowiedzi);
}

StoreResult QuestionStore::DeleteAnswers(qint64 questionId) {
  Stmt& s = Q(db_, "DELETE FROM Odpowiedzi WHERE Pytanie = :id");
  s.Bind(":id", questionId);
  return Write(db_, s, store_table::kOdpowiedzi);
}

QList<RuleRow> QuestionStore::GetRules(const QString& testName) {
  Stmt& s = Q(db_,
              "SELECT R.Poziom, R.Ilosc FROM Reguly R JOIN Test T ON T.ID_Test = R.Test WHERE T.Nazwa = :n "
              "ORDER BY R.Poziom");
  s.Bind(":n", testName);
  return Rows<RuleRow>(s, [](Stmt& r) { return RuleRow{static_cast<int>(r.Int(0)), static_cast<int>(r.Int(1))}; });
}

// A result of 0 can mean that the level has no rule or that its rule draws 0 questions.
int QuestionStore::GetRuleCount(qint64 testId, int level) {
  Stmt& s = Q(db_, "SELECT Ilosc FROM Reguly WHERE Test = :id AND Poziom = :p");
  s.Bind(":id", testId).Bind(":p", level);
  return static_cast<int>(FirstInt(s));
}

int QuestionStore::SumRuleCounts(const QString& testName) {
  Stmt& s = Q(db_, "SELECT sum(R.Ilosc) FROM Reguly R JOIN Test T ON T.ID_Test = R.Test WHERE T.Nazwa = :n");
  s.Bind(":n", testName);
  return static_cast<int>(FirstInt(s));
}

// The count comes before the level in the parameters, while the columns have them the other way
// round. Both are int, so the compiler does not notice a swapped call.
StoreResult QuestionStore::InsertRule(qint64 testId, int count, int level) {
  Stmt& s = Q(db_, "INSERT INTO Reguly (Test, Poziom, Ilosc) VALUES (:t, :p, :i)");
  s.Bind(":t", testId).Bind(":p", level).Bind(":i", count);
  return Write(db_, s, store_table::kReguly);
}

// Lowers a rule but does not raise it: with count 5, a rule of 8 becomes 5 and one of 3 stays. It
// suits a level that has lost questions, with the number left passed as count.
StoreResult QuestionStore::CapRuleCount(qint64 testId, int level, int count) {
  Stmt& s = Q(db_, "UPDATE Reguly SET Ilosc = :il WHERE Test = :id AND Poziom = :p AND Ilosc > :il");
  s.Bind(":il", count).Bind(":id", testId).Bind(":p", level);
  return Write(db_, s, store_table::kReguly);
}

StoreResult QuestionStore::DeleteRules(qint64 testId) {
  Stmt& s = Q(db_, "DELETE FROM Reguly WHERE Test = :id");
  s.Bind(":id", testId);
  return Write(db_, s, store_table::kReguly);
}

QList<KeywordCell> QuestionStore::ListKeywordCells(qint64 testId) {
  Stmt& s = Q(db_, "SELECT Nr, Pozycja FROM Rozw WHERE Test = :id ORDER BY Nr");
  s.Bind(":id", testId);
  return Rows<KeywordCell>(s, ReadCell);
}

// A cell that is not part of the keyword gives 0, so the letters have to be numbered from 1 for
// the two to be told apart.
int QuestionStore::GetKeywordLetterNr(qint64 testId, const QString& cell) {
  Stmt& s = Q(db_, "SELECT Nr FROM Rozw WHERE Test = :id AND Pozycja = :p");
  s.Bind(":id", testId).Bind(":p", cell);
  return static_cast<int>(FirstInt(s));
}

// The cell text is fitted to the Pozycja column before it is stored. Nothing here checks whether
// the number or the cell is already taken in the test.
StoreResult QuestionStore::InsertKeywordCell(qint64 testId, int nr, const QString& cell) {
  Stmt& s = Q(db_, "INSERT INTO Rozw (Test, Nr, Pozycja) VALUES (:t, :n, :p)");
  s.Bind(":t", testId).Bind(":n", nr).Bind(":p", Fit(cell, "Rozw", "Pozycja"));
  return Write(db_, s, store_table::kOdpowiedzi);
}

// Number 0 removes all cells of the test, so it cannot be used to name a single one. Other numbers
// remove the cells with that number and leave the rest unshifted.
StoreResult QuestionStore::DeleteKeywordCells(qint64 testId, int nr) {
  Stmt& s = Q(db_, "DELETE FROM Rozw WHERE Test = :id AND (:n = 0 OR Nr = :n)");
  s.Bind(":id", testId).Bind(":n", nr);
  return Write(db_, s, store_table::kOdpowiedzi);
}

}  // namespace orbik
