#pragma once
// The data module: the one owner of the store. Every other part of the
// program reaches the tables only through its operations.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include "app/settings.h"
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
  bool AdminMode = false;
  QString CurrentNick;
  int CurrentKind = 0;
  Palette palette{};

  // The files that make up a complete store, checked and copied as a set.
  static QStringList StoreFiles();
  static bool IsCompleteStore(const QString& dir);
  static bool IsCompleteCopy(const QString& dir);
  // Copies the template store from the program folder's "data" into
  // `dataDir` when that has no store. A store file that holds anything is
  // never replaced: its missing tables are created when it is opened.
  static bool InstallTemplate(const QString& dataDir);

  // Opens the store in DataDir with its checks; shows the repair window while
  // it cannot be read. False when it cannot be opened (the program ends).
  bool OpenStore();
  void CloseStore();
  bool IsOpen() const { return db_.IsOpen(); }

  // Creates the register of archive copies and registers every complete copy
  // found in the archive folder.
  bool CreateArchiveTable();
  bool RegisterArchive(const QString& name, const QString& directory, const QDate& date);
  // base + the first k = 1, 2, ... that names no table of the store.
  QString FreeTableName(const QString& base);

  // Row counts of the ten data tables and Archiwum, by table name.
  QMap<QString, qint64> RowCounts();

  // The store write failure message for a table.
  void WriteFailure(const QString& table);

  Db& db() { return db_; }
  Dialogs& dialogs() { return dialogs_; }

 private:
  bool CheckTables();
  bool CheckTable(const char* name, const QStringList& fields, const QString& schema);

  Dialogs& dialogs_;
  Db db_;
};

}  // namespace orbik
