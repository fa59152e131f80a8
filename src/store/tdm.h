#pragma once
// The data module: the one owner of the store. It holds the connection and
// its units, opens, checks and closes the store, and hands out one class per
// table family, through which every other part of the program reaches the
// tables.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/archive_store.h"
#include "store/attempt_table.h"
#include "store/dictionary_store.h"
#include "store/question_store.h"
#include "store/result_store.h"
#include "store/rows.h"
#include "store/schema.h"
#include "store/sqlite.h"
#include "store/test_store.h"
#include "store/user_store.h"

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
  // Renames the journals of `file` in `dir` ("-journal", "-wal", "-shm") to
  // the same names followed by "." and the date and time, where they are
  // kept for inspection and never applied to another store.
  static void SetAsideJournals(const QString& dir, const QString& file);

  // Opens the store in DataDir with its checks: every page on the first
  // opening of a day and after an end without CloseStore (the marker file
  // kStoreFile + ".open" beside the store), then the tables, their fields
  // and the indexes. Shows the repair window while the store is damaged.
  // The store is open afterwards when IsOpen(); the result says what to
  // tell: a lock held elsewhere beyond the wait (not opened, never called
  // damage), a store that cannot be opened or was not repaired (Damaged:
  // nothing to tell, the program ends), or an archive copy that could not be
  // registered (opened).
  StoreResult OpenStore();
  void CloseStore();
  bool IsOpen() const { return db_.IsOpen(); }
  // The store was found damaged while open: every statement now fails
  // until it is opened again.
  bool Damaged() const { return damaged_; }
  // Called once when the open store is found damaged, from inside the store
  // operation that found it: it only arranges the repair path, which must
  // wait until that operation is over.
  std::function<void()> onDamaged;
  // Called when a read outwaits another program's lock: the read gives what
  // it got, so whoever listens tells the lock (once for the user's action).
  // A write that meets the lock says so in its result instead.
  std::function<void()> onLocked;
  // How long a statement waits for another program's lock on the store
  // before it fails with "Baza danych jest używana przez inny program.".
  int busyTimeoutMs = Db::kBusyTimeoutMs;

  // Creates the register of archive copies and registers every complete copy
  // found in the archive folder. False when the register cannot be created;
  // `registered` gets the first failure to register a copy.
  bool CreateArchiveTable(StoreResult* registered);
  // base + the first k = 1, 2, ... that names no table of the store.
  QString FreeTableName(const QString& base);

  // What the last opening found of the attempts' table (Podejscia), and
  // whether it made it again.
  const AttemptTableCheck& attemptTableCheck() const { return attemptCheck_; }

  // Row counts of the ten data tables and Archiwum, by table name.
  QMap<QString, qint64> RowCounts();

  // ---- The table families. Reads give 0 or empty results when nothing
  // is found; a read that fails is no such result: it is recorded on the
  // connection (Db::readFailures), a lock held elsewhere goes to onLocked,
  // anything else takes the store out of use (Damaged, onDamaged). Writes
  // show nothing: they give a StoreResult (inserts with the new identifier),
  // whose failure names the table, a lock held elsewhere or a damaged store.
  // Every multi-row write is kept whole or not at all.
  TestStore& tests() { return tests_; }
  QuestionStore& questions() { return questions_; }
  ResultStore& results() { return results_; }
  DictionaryStore& dictionaries() { return dictionaries_; }
  UserStore& users() { return users_; }
  ArchiveStore& archive() { return archive_; }

  // Names for imported entries: the first base[k] (k = 1, 2, ...) that the
  // kind's name check accepts, the base shortened so the name fits its field.
  enum class NameKind { Section = 1, Author = 2, Criterion = 3, Test = 5, User = 9 };
  QString FreeImportName(NameKind kind, const QString& base, const QString& firstName = QString());

  Db& db() { return db_; }
  Dialogs& dialogs() { return dialogs_; }

 private:
  StoreVerdict CheckTables(bool thorough, StoreResult* registered);
  void NoteFault(const StoreFault& fault, bool reading);
  QString MarkerPath() const;
  QString CheckedPath() const;
  bool PagesCheckDue() const;

  Dialogs& dialogs_;
  Db db_;
  bool opening_ = false;
  bool damaged_ = false;
  QString marker_;  // written by this opening, removed at CloseStore
  AttemptTableCheck attemptCheck_;
  TestStore tests_{*this};
  QuestionStore questions_{*this};
  ResultStore results_{*this};
  DictionaryStore dictionaries_{*this};
  UserStore users_{*this};
  ArchiveStore archive_{*this};
};

}  // namespace orbik
