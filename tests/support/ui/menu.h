#pragma once
// The frame's menu entries as a user finds them: by their object names
// ("M1_1", "Konfiguracja1" ...).
#include <QAction>
#include <QWidget>

namespace orbik::test {

inline QAction* MenuEntry(const QWidget& frame, const QString& name) { return frame.findChild<QAction*>(name); }

}  // namespace orbik::test
