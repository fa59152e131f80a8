#pragma once
// orbik-cli: the program's operations without windows.
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

#include "base/dialogs.h"

namespace orbik {

class Tdm;
struct Session;

// Messages go to stderr; questions are answered by `confirm`; passwords and
// values come from standard input, one line each, never from the command line.
class CliDialogs : public Dialogs {
 public:
  bool confirm = false;
  bool Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
           bool withCancel) override;
  QString Password() override;
  QString InputValue(const QString& caption, const QString& label, int maxLength) override;
  QString ChangeValue(const QString& caption, const QString& current, int maxLength) override;
  QString PickFromList(const QString& caption, const QString& label, const QStringList& choices, int maxLength) override;
  QString ChangeByChoosing(const QString& caption, const QString& current, const QStringList& choices, bool allowTyping,
                           int maxLength) override;
  bool Repair() override;
  // One line of standard input; empty at its end.
  static QString ReadLine();
  // What the last messages said, to report a refusal on stderr once.
  bool told = false;
};

struct CliContext {
  Tdm& tdm;
  Session& session;  // the command's own: nobody logged in, administrator mode off
  CliDialogs& dialogs;
  QStringList args;  // the command's own arguments
  QTextStream& out;
};

struct CliCommand {
  const char* name;
  const char* usage;
  bool needsStore;  // opened (with its checks) before the command runs
  std::function<int(CliContext&)> run;
};

// Each commands file adds its commands at start through one registrar.
std::vector<CliCommand>& CliCommands();
struct CliRegistrar {
  CliRegistrar(std::initializer_list<CliCommand> commands);
};

// Exit codes: 0 done, 1 refused or failed (the message is on stderr), 2 usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
// A command that returns kExitUsage gets its usage line printed.
inline constexpr int kExitUsage = 2;

}  // namespace orbik
