#pragma once
// What a store write came to. The store shows nothing itself: whoever asked
// for the write tells the user, once for one user action, through
// ReportStoreFailure; a batch keeps its first failure (Keep) and reports
// that.
#include <QString>

namespace orbik {

class Dialogs;

struct [[nodiscard]] StoreResult {
  enum class Kind {
    Ok,
    WriteFailed,  // the table refused the row or the change, or could not be written
    Locked,       // another program held the store's lock beyond the wait
    Damaged,      // the store is damaged: the repair window follows, nothing to tell here
  };
  Kind kind = Kind::Ok;
  // The table a write failure names, as the message names it ("PYTANIA", "REGUŁ").
  QString table;

  bool ok() const { return kind == Kind::Ok; }
  explicit operator bool() const { return ok(); }
  static StoreResult WriteFailed(const QString& table) { return {Kind::WriteFailed, table}; }
  static StoreResult Locked() { return {Kind::Locked, QString()}; }
  static StoreResult Damaged() { return {Kind::Damaged, QString()}; }
  // The first failure of several writes.
  StoreResult& Keep(const StoreResult& next) {
    if (ok()) *this = next;
    return *this;
  }
  bool operator==(const StoreResult&) const = default;
};

// What a write gave (a new row's identifier, an attempt's number) and how it
// went; the value means nothing when the write failed.
template <class T>
struct [[nodiscard]] StoreValue {
  T value{};
  StoreResult result;
  bool ok() const { return result.ok(); }
};

// The message window for a failure: caption "BŁĄD" with "Błąd zapisu do
// tablicy " and the table in capitals over "Podana wartość jest już
// wprowadzona lub tablica jest uszkodzona", or the lock's "Baza danych jest
// używana przez inny program." over "Spróbuj ponownie za chwilę.". Nothing
// for success or a damaged store. True when the write succeeded.
bool ReportStoreFailure(Dialogs& dialogs, const StoreResult& result);

}  // namespace orbik
