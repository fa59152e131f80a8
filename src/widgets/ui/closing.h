#pragma once
// Closing a window that holds unsaved work. Its own close button, Escape and
// the close box take one way out, and that way asks first.
#include <QString>

namespace orbik {

class Dialogs;

inline const QString kQuestionNotSaved = QStringLiteral("Pytanie nie zostało zapisane.");
inline const QString kDataNotSaved = QStringLiteral("Dane nie zostały zapisane.");

// Asks in the message window, under the window's caption, whether to close
// without saving; `what` says what was not saved. True on OK.
bool AskCloseUnsaved(Dialogs& dialogs, const QString& caption, const QString& what);

}  // namespace orbik
