/*
 * Decides which objects count as a window's own, and stops the test program when a name does not
 * lead to exactly one.
 */
#include "support/ui/find.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>

namespace orbik::test {

bool InWindowOf(const QObject* window, const QObject* object) {
  // Starts at the parent, so a sub-window itself still counts; what lies inside it does not.
  for (const QObject* p = object->parent(); p && p != window; p = p->parent())
    if (const auto* w = qobject_cast<const QWidget*>(p); w && w->isWindow()) return false;
  return true;
}

void NotFoundOnce(const QObject* window, const QString& name, qsizetype found) {
  ADD_FAILURE() << "\"" << name.toStdString() << "\" in " << window->objectName().toStdString() << ": "
                << (found == 0 ? "no such widget" : "more than one");
  std::abort();
}

}  // namespace orbik::test
