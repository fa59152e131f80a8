#pragma once
// The teacher's gate of the results: administrator mode, or a teacher's
// login in the login window's checking mode.
#include <QString>

namespace orbik {

class Frame;

// True in administrator mode, or after a teacher logged in; anyone else is
// told, under the caption "WYNIKI", `refusalFirstLine` and who may.
bool TeacherOrAdministrator(Frame& frame, const QString& refusalFirstLine);

// "Wyniki szczegółowe" and "Wprowadzanie ręczne" up to their windows: the
// precondition (a single-choice or multiple-choice test is stored), then
// the gate above.
bool TeacherMayEnter(Frame& frame, const QString& refusalFirstLine);

}  // namespace orbik
