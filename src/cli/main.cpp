#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/startup.h"
#include "base/locations.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/store_result.h"
#include "cli/cli.h"
#include "store/tdm.h"

namespace orbik {
namespace {

void Err(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

}  // namespace

bool CliDialogs::Ask(const QString&, const QString& first, const QString& second, const QString& third,
                     bool withCancel) {
  QStringList lines;
  for (const QString& l : {first, second, third})
    if (!l.isEmpty()) lines << l;
  Err(lines.join(u' '));
  told = true;
  return withCancel ? confirm : true;
}

QString CliDialogs::ReadLine() {
  std::string line;
  if (!std::getline(std::cin, line)) return {};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromStdString(line);
}

QString CliDialogs::Password() { return ReadLine().left(15); }
QString CliDialogs::InputValue(const QString&, const QString&, int maxLength) { return ReadLine().left(maxLength); }
QString CliDialogs::ChangeValue(const QString&, const QString&, int maxLength) { return ReadLine().left(maxLength); }
QString CliDialogs::PickFromList(const QString&, const QString&, const QStringList& choices, int maxLength) {
  const QString v = ReadLine().left(maxLength);
  return choices.contains(v) ? v : QString();
}
QString CliDialogs::ChangeByChoosing(const QString&, const QString&, const QStringList& choices, bool allowTyping,
                                     int maxLength) {
  const QString v = ReadLine().left(maxLength);
  return allowTyping || choices.contains(v) ? v : QString();
}
bool CliDialogs::Repair() {
  Err(QStringLiteral("Podczas inicjacji bazy danych wystąpił zewnętrzny błąd. Być może baza jest uszkodzona."));
  told = true;
  return false;
}

std::vector<CliCommand>& CliCommands() {
  static std::vector<CliCommand> commands;
  return commands;
}

CliRegistrar::CliRegistrar(std::initializer_list<CliCommand> commands) {
  for (const CliCommand& c : commands) CliCommands().push_back(c);
}

namespace {

int UsageError(const CliCommand& c) {
  Err(QStringLiteral("usage: orbik-cli [--program DIR] [--data DIR] [--settings DIR] %1 %2")
          .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.usage)));
  return kExitUsage;
}

int Usage() {
  QStringList lines{QStringLiteral("usage: orbik-cli [--program DIR] [--data DIR] [--settings DIR] COMMAND [ARGS]"),
                    QStringLiteral("commands:")};
  for (const CliCommand& c : CliCommands())
    lines << QStringLiteral("  %1 %2").arg(QString::fromUtf8(c.name), QString::fromUtf8(c.usage));
  Err(lines.join(u'\n'));
  return kExitUsage;
}

int Run(QStringList args) {
  QString program = QCoreApplication::applicationDirPath();
  QString data, settings;
  while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
    const QString opt = args.takeFirst();
    if (args.isEmpty()) return Usage();
    const QString value = QDir(args.takeFirst()).absolutePath();
    if (opt == QStringLiteral("--program")) program = value;
    else if (opt == QStringLiteral("--data")) data = value;
    else if (opt == QStringLiteral("--settings")) settings = value;
    else return Usage();
  }
  if (args.isEmpty()) return Usage();
  const QString name = args.takeFirst();
  const CliCommand* command = nullptr;
  for (const CliCommand& c : CliCommands())
    if (name == QString::fromUtf8(c.name)) command = &c;
  if (!command) return Usage();

  SetProgramFolder(program);
  if (data.isEmpty() || settings.isEmpty()) {
    const Locations loc = ResolveLocations(false);
    if (data.isEmpty()) data = loc.dataDir;
    if (settings.isEmpty()) settings = loc.settingsDir;
  }
  data = WithSeparator(data);
  SetSettingsDir(WithSeparator(settings));
  QDir().mkpath(data);
  QDir().mkpath(SettingsDir());

  CliDialogs dialogs;
  Tdm tdm(dialogs);
  tdm.DataDir = data;
  // What a command prints is held back until it is known that every read
  // got its rows: a store that fails is never shown shorter than it is.
  QString printed;
  QTextStream out(&printed);
  if (command->needsStore) {
    Tdm::InstallTemplate(data);
    CopyDefaultSettings(ProgramFolder(), SettingsDir());
    ReportStoreFailure(dialogs, tdm.OpenStore());
    if (!tdm.IsOpen()) {
      if (!dialogs.told) Err(QStringLiteral("Nie można otworzyć bazy danych w ") + data);
      return kExitFailed;
    }
  }
  // A command is one action: a lock that stops its reads is told once.
  tdm.onLocked = [&dialogs, told = false]() mutable {
    if (!told) ReportStoreFailure(dialogs, StoreResult::Locked());
    told = true;
  };
  Session session;
  CliContext ctx{tdm, session, dialogs, args, out};
  const ReadWatch reads(tdm.db());
  const int rc = command->run(ctx);
  if (tdm.Damaged()) {
    dialogs.Repair();
    return kExitFailed;
  }
  if (!reads.clean()) return kExitFailed;  // a lock held elsewhere, told already
  out.flush();
  const QByteArray bytes = printed.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  return rc == kExitUsage ? UsageError(*command) : rc;
}

}  // namespace
}  // namespace orbik

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  return orbik::Run(args);
}
