#pragma once
// The derived table `Podejscia`: one row per attempt (`Nr`, `Uzytk`) and
// test (`Test`) it has rows of, of every kind, summed up from `Wyniki`, so
// that the results views and the records table read attempts instead of
// their questions' rows; an attempt over several tests (a chooser of
// several tests) is listed under each. Triggers of plain SQL keep it in
// step with `Wyniki`, `Pytania` and `Test`, whoever writes them: this
// program, orbik-cli, an import, a restored copy or any SQLite tool. It is
// no data table: whenever it, one of its triggers or one of its indexes is
// missing or not as defined, it is made again from the data tables.
//
// The tests of an attempt: those of its per-question rows' stored questions
// and those of its attempt rows (`Pytanie` is the test itself); a row of a
// question not stored counts for no test. Each of its rows:
//   Test     that test; Rodzaj its kind, 0 when the test is not stored;
// and, the same in each, the whole attempt's figures:
//   Data     its latest date; TR whether every row says the whole test;
//   Cross    its first attempt row's `Cross` (crosswords, quiz shows), else -1;
//   Wiersze  its per-question rows whose question is stored;
//   WagaAll, WagaOk  the weights of those questions, all of them and those
//            answered right, each rounded to whole ten-thousandths;
//   Procent  100.0 × WagaOk ÷ WagaAll, 0 when WagaAll is not above 0.
// An attempt with no row that counts (every question deleted) has no row.
#include <QList>
#include <QString>
#include <functional>

#include "base/store_result.h"
#include "store/schema.h"

namespace orbik {

class Db;

const TableDef& AttemptTable();

// Whether a trigger of this name is one of the table's: the check at
// opening makes each of them again as defined.
bool IsAttemptTrigger(const QString& name);

// Drops the table and its triggers and makes them again, filled from
// `Wyniki`: inside the caller's unit, if it has one.
bool RebuildAttemptTable(Db& db);
// Appends whole new attempts, every one numbered `firstNr` or above and
// every stored attempt below it: `insert` writes their rows without the
// row-by-row work of the insert triggers, then those attempts are summed up
// at once. The triggers are back before it returns. Only inside the caller's
// unit, which a false result (`insert` or a statement failed) must undo.
bool AppendAttempts(Db& db, int firstNr, const std::function<bool()>& insert);
// Drops the table and its triggers: a generator that fills `Wyniki` in bulk
// does so without them, and the opening makes them again.
bool DropAttemptTable(Db& db);

// One difference between the table and a fresh sum of `Wyniki`: a field of
// an attempt's row of a test, or the whole row (`field` empty) when one side
// has none.
struct AttemptDifference {
  int Nr = 0;
  qint64 Uzytk = 0;
  qint64 Test = 0;
  QString field;
  QString stored, fresh;  // the values as text; "" for a row not there
};
// Every difference, by attempt number, user and test. False when the store could
// not be read.
bool CompareAttemptTable(Db& db, QList<AttemptDifference>* differences);

// What the check of the table found, and whether it was made again.
struct AttemptTableCheck {
  enum class Found {
    Sound,
    Missing,         // the table missing or without its fields or key
    TriggerChanged,  // a trigger missing or not as defined: rows may be stale
    IndexChanged     // an index missing or not as defined, made again
  };
  Found found = Found::Sound;
  bool rebuilt = false;
  // With a trigger changed: how the rows differed from the result rows
  // before they were summed up again.
  QList<AttemptDifference> differences;
};

// The check at opening, once the data tables are sound: the table rebuilt
// (RebuildAttemptTable) when it or one of its triggers is missing or not as
// defined, a missing or changed index made again, in one unit.
StoreVerdict CheckAttemptTable(Db& db, AttemptTableCheck* check = nullptr);
// RebuildAttemptTable as a unit of its own; a failure names WYNIKÓW.
StoreResult RebuildAttempts(Db& db);

}  // namespace orbik
