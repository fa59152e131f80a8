/*
 * Counts, for each target kind, how many questions of a test would fit, and copies the fitting
 * ones into a new test. Counting and copying both read the source through ReadSource and judge it
 * with QuestionFits, so the two cannot disagree on the same data. ConvertTest gets its refusals
 * and the criterion choice over with before opening the transaction, so the user is asked nothing
 * while writes are pending. From then on the first failed StoreResult stops the writing, and the
 * new test lasts only if the commit succeeds.
 */
#include "authoring/conversion.h"

#include <algorithm>
#include <iterator>

#include "base/dialogs.h"
#include "choice/choice.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace orbik {

namespace {

// Positions matter: ConversionTargetKind indexes this table and ConversionItems walks it, so the
// shown list and the kind behind each item stay in step. ConvertTest also uses it as the set of
// permitted targets.
constexpr int kTargets[kConversionItems] = {kind::kSingle, kind::kMultiple, kind::kQuizShow, kind::kBoardGame};

int CorrectCount(const QList<AnswerRow>& answers) {
  int n = 0;
  for (const AnswerRow& a : answers) n += a.Poprawna ? 1 : 0;
  return n;
}

// The pointer leads into the caller's list, so it holds only while that list lives unchanged. Null
// when no answer is marked correct.
const AnswerRow* FirstCorrect(const QList<AnswerRow>& answers) {
  for (const AnswerRow& a : answers)
    if (a.Poprawna) return &a;
  return nullptr;
}

// The upper limit counts every character, the lower one only marks: "a b c d" has 7 characters but
// 4 marks and fails, while "ab cde" has 5 marks and passes.
bool IsGameAnswer(const QString& text) {
  if (text.size() > kMaxGameAnswerChars) return false;
  int marks = 0;
  for (QChar c : text) marks += c != u' ' && !IsControlChar(c) ? 1 : 0;
  return marks >= kMinGameAnswerMarks;
}

struct SourceQuestion {
  QuestionRow question;
  QList<AnswerRow> answers;
};

// The whole source is in memory before ConvertTest inserts its first row.
QList<SourceQuestion> ReadSource(Tdm& tdm, qint64 testId) {
  QList<SourceQuestion> out;
  for (const QuestionRow& q : tdm.questions().OpenQuestionList(testId))
    out.push_back({q, tdm.questions().GetAnswers(q.ID_Pytania)});
  return out;
}

// The new test's criterion: none for the quiz show; chosen for a quiz-show
// source; else the source's. False when the choice was cancelled.
bool CriterionFor(Tdm& tdm, Dialogs& dialogs, const TestRow& source, int targetKind, QString* criterion) {
  if (targetKind == kind::kQuizShow) {
    criterion->clear();
    return true;
  }
  if (source.Rodzaj != kind::kQuizShow) {
    *criterion = source.KryteriumOc;
    return true;
  }
  *criterion = dialogs.PickFromList(QStringLiteral("KRYTERIUM"), QStringLiteral("Podaj kryterium oceny:"),
                                    tdm.dictionaries().ListCriterionNames(), 20);
  // An empty pick counts as cancelled.
  return !criterion->isEmpty();
}

}  // namespace

int ConversionTargetKind(int item) { return item >= 0 && item < kConversionItems ? kTargets[item] : 0; }

bool QuestionFits(int targetKind, const QList<AnswerRow>& answers) {
  switch (targetKind) {
    case kind::kSingle: return CorrectCount(answers) == 1;
    case kind::kMultiple: return true;
    case kind::kQuizShow: return answers.size() == 4 && CorrectCount(answers) == 1;
    // The count must be tested first: without a correct answer FirstCorrect gives null, and &&
    // then keeps it from being dereferenced.
    case kind::kBoardGame: return CorrectCount(answers) == 1 && IsGameAnswer(FirstCorrect(answers)->Tresc);
    default: return false;
  }
}

QList<AnswerRow> AnswersCopied(int targetKind, const QList<AnswerRow>& answers) {
  // Turning a run of control characters into one space cannot undo the fit found on the original
  // text: the length does not grow, and neither kind of character counts as a mark.
  if (targetKind != kind::kBoardGame) return answers;
  QList<AnswerRow> out;
  if (const AnswerRow* correct = FirstCorrect(answers)) {
    out << *correct;
    out.back().Tresc = ControlRunsAsSpaces(correct->Tresc);
  }
  return out;
}

QString ConversionItem::Text() const {
  return KindName(kind) + QStringLiteral(" (") + QString::number(copied) + u'/' + QString::number(total) + u')';
}

QList<ConversionItem> ConversionItems(Tdm& tdm, const QString& sourceName) {
  const QList<SourceQuestion> questions = ReadSource(tdm, tdm.tests().GetTestId(sourceName));
  QList<ConversionItem> items;
  for (int target : kTargets) {
    ConversionItem item{target, 0, static_cast<int>(questions.size())};
    for (const SourceQuestion& q : questions) item.copied += QuestionFits(target, q.answers) ? 1 : 0;
    items << item;
  }
  return items;
}

ConversionResult ConvertTest(Tdm& tdm, Dialogs& dialogs, const QString& sourceName, const QString& newName,
                             int targetKind) {
  ConversionResult done;
  const TestRow source = tdm.tests().GetTestRow(sourceName);
  const bool target = std::find(std::begin(kTargets), std::end(kTargets), targetKind) != std::end(kTargets);
  // Crosswords are neither converted nor made by a conversion.
  const bool crossword = source.Rodzaj == kind::kCrossword || source.Rodzaj == kind::kMiniCrossword;
  // An ID_Test of 0 is taken as no such source. These refusals are silent; only a taken name is
  // explained to the user.
  if (source.ID_Test == 0 || crossword || newName.isEmpty() || !target) return done;
  if (!tdm.tests().IsTestNameFree(newName)) {
    dialogs.Inform2(QStringLiteral("Istnieje już"), QStringLiteral("Test o nazwie: ") + newName,
                    QStringLiteral("KONWERSJA"));
    return done;
  }
  // Starting from the whole source row carries over the fields not overwritten below.
  TestRow test = source;
  test.Nazwa = newName;
  test.Rodzaj = targetKind;
  if (!CriterionFor(tdm, dialogs, source, targetKind, &test.KryteriumOc)) return done;

  const QList<SourceQuestion> questions = ReadSource(tdm, source.ID_Test);
  Transaction unit(tdm.db());
  StoreResult result = unit.Begun(store_table::kTest);
  StoreValue<qint64> id;
  if (result.ok()) result = (id = tdm.tests().InsertTestByIds(test)).result;
  int copied = 0;
  for (const SourceQuestion& s : questions) {
    if (!result.ok()) break;
    if (!QuestionFits(targetKind, s.answers)) continue;
    const QuestionRow& q = s.question;
    StoreValue<qint64> question;
    result = (question = tdm.questions().InsertQuestion(id.value, q.Poziom, q.Tresc, q.Waga, q.Nr)).result;
    if (result.ok() && !q.Rys.isEmpty()) result = tdm.questions().SetPicture(question.value, q.Rys);
    for (const AnswerRow& a : AnswersCopied(targetKind, s.answers)) {
      if (!result.ok()) break;
      result = tdm.questions().InsertAnswer(a.Nr, question.value, a.Poprawna, a.Tresc).result;
    }
    // Also reached after a failed picture or answer, but the count is returned only once the
    // commit has succeeded.
    ++copied;
  }
  if (result.ok()) result = unit.Committed(store_table::kTest);
  if (!ReportStoreFailure(dialogs, result)) return done;
  return {true, copied};
}

}  // namespace orbik
