#pragma once
// Widgets found as a user finds them: by their object names ("ok",
// "password", "tests" ...) in the window that shows them. A name missing or
// used twice in the window fails the test at once, since it cannot go on.
#include <QList>
#include <QObject>
#include <QString>

namespace orbik::test {

// Whether `object` lies in `window` itself rather than in a window of its own
// inside it (a sub-window the window owns is found as a whole).
bool InWindowOf(const QObject* window, const QObject* object);
// Reports the missing or doubled name as the test's failure and ends the program.
[[noreturn]] void NotFoundOnce(const QObject* window, const QString& name, qsizetype found);

template <class T>
T* Find(const QObject* window, const QString& name) {
  QList<T*> found;
  for (T* child : window->findChildren<T*>(name))
    if (InWindowOf(window, child)) found << child;
  if (found.size() != 1) NotFoundOnce(window, name, found.size());
  return found.front();
}
template <class T>
T* Find(const QObject& window, const QString& name) {
  return Find<T>(&window, name);
}

}  // namespace orbik::test
