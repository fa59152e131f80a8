/*
 * Stores a solved crossword as a single attempt row, turning away an empty or anonymous nick, a
 * zero test identifier or an unknown user before anything is written.
 */
#include "solving/crossword_attempt.h"

#include "base/store_result.h"
#include "store/tdm.h"

namespace orbik {

int StoreCrosswordAttempt(Tdm& tdm, Dialogs& dialogs, const QString& nick, qint64 testId, double percent,
                          const QDate& date) {
  if (nick.isEmpty() || nick == kAnonymousNick || testId == 0) return 0;
  const qint64 user = tdm.users().GetUserId(nick);
  if (user == 0) return 0;
  const StoreValue<int> nr = tdm.results().WriteAttempt(user, 0, true, date, {{testId, true, percent}});
  return ReportStoreFailure(dialogs, nr.result) ? nr.value : 0;
}

}  // namespace orbik
