#pragma once
// The solving selection: what the test chooser handed over, read by the
// solving and printing windows.
#include <QList>
#include <QString>

namespace orbik {

struct TO_Variabs {
  struct Entry {
    QString name;
    bool checked = false;
    bool operator==(const Entry&) const = default;
  };
  QList<Entry> NTest;        // the chooser's list, checked = chosen
  bool ByRules = false;      // "Test z regułami" rather than "Cały test"
  bool ByTests = true;       // order "wg testów" rather than "wg poziomu pytań"
  bool ShuffleAnswers = false;
};

}  // namespace orbik
