#pragma once
// orbik-cli: the program's operations without windows.
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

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

// An option of the shared parser, --name: a flag, or an option that takes a
// value; a number must be a whole number from `min` to `max`.
struct CliOption {
  const char* name;
  const char* valueName = nullptr;  // none for a flag
  bool number = false;
  qint64 min = 0;
  qint64 max = 0;
};
constexpr CliOption FlagOption(const char* name) { return {name}; }
constexpr CliOption TextOption(const char* name, const char* valueName) { return {name, valueName}; }
constexpr CliOption NumberOption(const char* name, const char* valueName, qint64 min, qint64 max) {
  return {name, valueName, true, min, max};
}

struct CliContext {
  Tdm& tdm;
  Session& session;  // the command's own: nobody logged in, administrator mode off
  CliDialogs& dialogs;
  QStringList args;  // the command's positional arguments
  QTextStream& out;
  const QCommandLineParser& options;  // parsed and checked against the command's options

  bool Has(const char* option) const { return options.isSet(QString::fromLatin1(option)); }
  QString Value(const char* option, const QString& absent = {}) const {
    return Has(option) ? options.value(QString::fromLatin1(option)) : absent;
  }
  // A number option's value, in its range (the parser checked it).
  qint64 Number(const char* option, qint64 absent) const {
    return Has(option) ? options.value(QString::fromLatin1(option)).toLongLong() : absent;
  }
};

// Changing results (enter-result, delete-results) needs the administrator
// password or, with --teacher NICK, that teacher's password, as the first
// line of standard input. False after telling the refusal on stderr.
bool MayChangeResults(CliContext& c);

// Exit codes: 0 done, 1 refused or failed (the message is on stderr), 2 usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
// A command that returns kExitUsage gets its usage line printed.
inline constexpr int kExitUsage = 2;

}  // namespace orbik
