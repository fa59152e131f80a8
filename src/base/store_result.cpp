/*
 * Turns a failed store write into at most one message window and hands back whether the write
 * succeeded, so a caller can report and branch in one step.
 */
#include "base/store_result.h"

#include "base/dialogs.h"

namespace orbik {

bool ReportStoreFailure(Dialogs& dialogs, const StoreResult& result) {
  const QString caption = QStringLiteral("BŁĄD");
  switch (result.kind) {
    case StoreResult::Kind::Ok:
    // Damaged shows nothing here but still returns false, so the caller must not go on as after a
    // success.
    case StoreResult::Kind::Damaged: break;
    case StoreResult::Kind::WriteFailed:
      dialogs.Ask(caption, QStringLiteral("Błąd zapisu do tablicy ") + result.table.toUpper(),
                  QStringLiteral("Podana wartość jest już wprowadzona lub tablica jest uszkodzona"), QString(), false);
      break;
    case StoreResult::Kind::Locked:
      dialogs.Ask(caption, QStringLiteral("Baza danych jest używana przez inny program."),
                  QStringLiteral("Spróbuj ponownie za chwilę."), QString(), false);
      break;
  }
  return result.ok();
}

}  // namespace orbik
