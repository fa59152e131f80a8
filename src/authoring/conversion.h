#pragma once
// Making a new test of another kind out of an existing one ("KONWERSJA"):
// the four targets with what each would copy, the rule by which a question
// fits a target, and the conversion itself, kept whole or not at all.
#include <QList>
#include <QString>

#include "base/store_result.h"
#include "store/rows.h"

namespace orbik {

class Dialogs;
class Tdm;

inline constexpr int kConversionItems = 4;
// The kind of item 0..3 of "Konwertuj na:": 1, 2, 16, 32; 0 outside.
int ConversionTargetKind(int item);

inline constexpr int kMaxGameAnswerChars = 34;
inline constexpr int kMinGameAnswerMarks = 5;

// Whether a question with `answers` is copied into a test of `targetKind`:
// single choice and the board game want exactly one correct answer, the
// quiz show exactly four answers with one correct, multiple choice takes
// every question. The board game's correct answer must also be at most 34
// characters long, with 5 at least that are neither spaces nor control
// characters.
bool QuestionFits(int targetKind, const QList<AnswerRow>& answers);
// The answers copied with a fitting question: every one, or for the board
// game only the correct one, each run of control characters in it made one
// space.
QList<AnswerRow> AnswersCopied(int targetKind, const QList<AnswerRow>& answers);

// One item of "Konwertuj na:": `copied` questions of the source's `total`.
struct ConversionItem {
  int kind = 0;
  int copied = 0;
  int total = 0;
  QString Text() const;  // "Jednokrotnego wyboru (7/10)"
};
// The four items for a source test, counted by QuestionFits, so the count
// shown is what the conversion copies.
QList<ConversionItem> ConversionItems(Tdm& tdm, const QString& sourceName);

struct ConversionResult {
  bool created = false;  // false: cancelled, refused or failed; nothing stored then
  int copied = 0;        // questions copied
};

// Converts `sourceName` into a new test `newName` of `targetKind`. A name that
// another test has is refused with "Istnieje już"; a quiz-show source going
// to another kind asks for the grading criterion first ("KRYTERIUM"), and a
// cancelled choice stores nothing and tells nothing. The new test keeps the
// source's section, level, author, security level, password (its stored
// form), description, time limit and imported flag, and gets no drawing
// rules; each copied question keeps its text, weight, level, number and
// picture. One unit: a failed write keeps nothing and is told once.
ConversionResult ConvertTest(Tdm& tdm, Dialogs& dialogs, const QString& sourceName, const QString& newName,
                             int targetKind);

}  // namespace orbik
