/*
 * Lets a user through to the results in steps that stop at the first refusal: stored tests first,
 * then administrator mode, then a login, then the class of the user logged in.
 */
#include "choice/ui/teacher_gate.h"

#include "base/dialogs.h"
#include "base/session.h"
#include "choice/ui/to_log.h"
#include "store/tdm.h"
#include "widgets/ui/frame.h"

namespace orbik {

bool TeacherOrAdministrator(Frame& frame, const QString& refusalFirstLine) {
  Session& session = frame.session();
  if (session.AdminMode) return true;
  if (!To_log::Login(frame, To_log::Mode::Teacher)) return false;
  // The nick is read after Login has returned, through a reference to the frame's session. A login
  // that succeeds for another class still ends in the refusal below.
  if (frame.tdm().users().GetUserClass(session.CurrentNick) == kTeacherClass) return true;
  frame.dialogs().Ask(QStringLiteral("WYNIKI"), refusalFirstLine, QStringLiteral("Administrator or nauczyciele."),
                      QString(), false);
  return false;
}

bool TeacherMayEnter(Frame& frame, const QString& refusalFirstLine) {
  Tdm& tdm = frame.tdm();
  // Both counts must be 0 to refuse; one test of either kind is enough. This comes first, so
  // nobody logs in for nothing.
  if (tdm.tests().CountTests(kind::kSingle) == 0 && tdm.tests().CountTests(kind::kMultiple) == 0) {
    frame.dialogs().Inform2(QStringLiteral("Do bazy nie wprowadzono testów"),
                            QStringLiteral("jednokrotnego i wielokrotnego wyboru"));
    return false;
  }
  return TeacherOrAdministrator(frame, refusalFirstLine);
}

}  // namespace orbik
