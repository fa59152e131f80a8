/*
 * Turns the process's arguments into one command run and an exit code. main looks the command up
 * before there is an application object, because commands that draw pages run under a different
 * one; Run then looks it up again, parses the full line with that command's options, settles the
 * folders, opens the store if the table entry asks for it and calls the entry's function. What the
 * command prints gathers in a string and reaches standard output only if the store proved
 * readable, while messages go to standard error at once. Questions that windows would ask are
 * answered from a flag or from lines of standard input, taken in the order the command asks.
 */
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "app/startup.h"
#include "base/locations.h"
#include "base/session.h"
#include "base/settings.h"
#include "base/store_result.h"
#include "cli/cli.h"
#include "cli/commands_admin.h"
#include "cli/commands_analysis.h"
#include "cli/commands_app.h"
#include "cli/commands_authoring.h"
#include "cli/commands_archive.h"
#include "cli/commands_crossword.h"
#include "cli/commands_entry.h"
#include "cli/commands_exchange.h"
#include "cli/commands_print_results.h"
#include "cli/commands_printing.h"
#include "cli/commands_results.h"
#include "cli/commands_solving.h"
#include "cli/commands_store.h"
#include "printing/ui/report_output.h"
#include "store/tdm.h"

namespace orbik {
namespace {

// Standard error keeps messages apart from the JSON and names on standard output. The text is
// passed as an argument and not as the format, so a percent sign in it prints as it stands.
void Err(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

}  // namespace

// Prints the question as one line, without its empty parts, and does not wait for an answer. A
// question that can be cancelled gets the value of confirm; one that cannot is a mere notice and
// gets true. Setting told lets later code see that a message was already given.
bool CliDialogs::Ask(const QString&, const QString& first, const QString& second, const QString& third,
                     bool withCancel) {
  QStringList lines;
  for (const QString& l : {first, second, third})
    if (!l.isEmpty()) lines << l;
  Err(lines.join(u' '));
  told = true;
  return withCancel ? confirm : true;
}

// Each call uses up one line, so a command that needs two passwords must be given them in the
// order it asks. At the end of input the result is an empty string, the same as for an empty line.
QString CliDialogs::ReadLine() {
  std::string line;
  if (!std::getline(std::cin, line)) return {};
  // Drops the carriage return that a line with Windows line ends still carries; otherwise it would
  // count as part of a password or name.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromStdString(line);
}

// Cuts the line to 15 characters, so whatever follows in a longer line is ignored.
QString CliDialogs::Password() { return ReadLine().left(15); }
QString CliDialogs::InputValue(const QString&, const QString&, int maxLength) { return ReadLine().left(maxLength); }
QString CliDialogs::ChangeValue(const QString&, const QString&, int maxLength) { return ReadLine().left(maxLength); }
QString CliDialogs::PickFromList(const QString&, const QString&, const QStringList& choices, int maxLength) {
  // The line is cut before it is compared, so a choice longer than maxLength can never match. The
  // match is exact, and anything else gives an empty string.
  const QString v = ReadLine().left(maxLength);
  return choices.contains(v) ? v : QString();
}
QString CliDialogs::ChangeByChoosing(const QString&, const QString&, const QStringList& choices, bool allowTyping,
                                     int maxLength) {
  const QString v = ReadLine().left(maxLength);
  // The condition reads as (allowTyping || contains) ? v : empty: with typing allowed any text is
  // taken, otherwise only one of the choices.
  return allowTyping || choices.contains(v) ? v : QString();
}
// Declines at all times, so nothing is repaired from the command line. Run also calls it for its
// message alone when the store turns out to be damaged.
bool CliDialogs::Repair() {
  Err(QStringLiteral("Podczas inicjacji bazy danych wystąpił zewnętrzny błąd. Być może baza jest uszkodzona."));
  told = true;
  return false;
}

namespace {

// A command of orbik-cli: its usage line, whether the store is opened (with
// its checks) before it runs, the options the shared parser takes for it,
// and what runs it.
struct CliCommand {
  const char* name;
  // Printed after the name by UsageError and Usage. The parser does not read it, so a change to
  // options needs the same change here.
  const char* usage;
  bool needsStore;
  // Only these and the global options are accepted; Parse fails on others before run is called.
  // The number ranges are checked there too, so a command can rely on them.
  std::vector<CliOption> options;
  // Returns the exit code. On kExitUsage Run adds the usage line, so a command need not print one.
  int (*run)(CliContext&);
  // Draws pages (PDF files): runs under a GUI application on the offscreen
  // platform, which needs no display.
  bool drawsPages = false;
};

// Every command, in the order the usage lists them.
const CliCommand kCommands[] = {
    {"init", "", true, {}, cli::Init},
    {"info", "", true, {}, cli::Info},
    {"check", "", true, {}, cli::Check},
    {"tests", "[--kind K] [--all]", true,
     {NumberOption("kind", "K", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), FlagOption("all")},
     cli::Tests},
    {"show-test", "NAME", true, {}, cli::ShowTest},
    {"users", "", true, {}, cli::Users},
    {"grade", "TEST PERCENT", true, {}, cli::Grade},
    {"attempt-score", "NICK NR", true, {}, cli::AttemptScoreCommand},
    {"add-user",
     "NICK [--class K | --teacher] [--surname S] [--first-name F]  (password, then with --teacher the "
     "administrator password, on standard input)",
     true,
     {TextOption("class", "K"), FlagOption("teacher"), TextOption("surname", "S"), TextOption("first-name", "F")},
     cli::AddUserCommand},
    {"access",
     "TEST --threshold T [--admin]  (with --admin the administrator password, then a typed test password, on "
     "standard input; empty = cancel)",
     true, {NumberOption("threshold", "T", 0, 2), FlagOption("admin")}, cli::Access},
    {"admin-check", " (the password on standard input)", true, {}, cli::AdminCheck},
    {"set-admin-password", " (the new password on standard input)", false, {}, cli::SetAdminPassword},
    {"setup-shared", "[--group GROUP]  (as root: one store in the common folder for the group, default users)", false,
     {TextOption("group", "GROUP")}, cli::SetupShared},
    {"archive",
     "list | new NAME [--dir DIR] | restore NAME --yes | restore --dir DIR --yes | delete NAME  (restore and delete: "
     "the administrator password on standard input)",
     true, {TextOption("dir", "DIR"), FlagOption("yes")}, cli::Archive},
    {"import-test", "FILE", true, {}, cli::ImportTestCommand},
    {"export-test", "NAME FILE", true, {}, cli::ExportTestCommand},
    {"rules", "NAME [--set 1=N,2=N,...]  (with --set a protected test's password on standard input)", true,
     {TextOption("set", "1=N,2=N,...")}, cli::Rules},
    {"convert", "NAME --to 1|2|16|32 --name NEW [--criterion K]  (a protected test's password on standard input)",
     true, {NumberOption("to", "1|2|16|32", 1, 32), TextOption("name", "NEW"), TextOption("criterion", "K")},
     cli::Convert},
    {"export-results", "NAME FILE [--class K | --user NICK] [--attempt NR]  (a protected test's password on standard input)",
     true, {TextOption("class", "K"), TextOption("user", "NICK"), NumberOption("attempt", "NR", 1, std::numeric_limits<int>::max())},
     cli::ExportResultsCommand},
    {"import-results", "FILE [--teachers keep|students]  (with keep the administrator password on standard input)", true,
     {TextOption("teachers", "keep|students")}, cli::ImportResultsCommand},
    {"draw", "[--rules] [--by-level] [--shuffle-answers] [--seed N] TEST...", true,
     {FlagOption("rules"), FlagOption("by-level"), FlagOption("shuffle-answers"),
      NumberOption("seed", "N", 0, std::numeric_limits<unsigned>::max())},
     cli::Draw},
    {"records", "KIND [TEST]", true, {}, cli::Records},
    {"results",
     "test NAME [--class K] [--from D] [--to D] [--sort date|name|result] | class K [--from D] [--to D] [--rules] "
     "[--repeat all|first|last|best|worst|mean] [--sort test|max|mean|min] | user NICK [--from D] [--to D] "
     "[--sort date|test|result]",
     true,
     {TextOption("class", "K"), TextOption("from", "D"), TextOption("to", "D"), TextOption("sort", "S"),
      FlagOption("rules"), TextOption("repeat", "R")},
     cli::Results},
    {"delete-results",
     "test NAME [--class K] [--from D] [--to D] [--attempt NICK NR] --yes | class K [--test NAME] [--from D] [--to D] "
     "[--rules] --yes | user NICK [--from D] [--to D] [--attempt NR] --yes  [--teacher NICK]  (the administrator "
     "password, or the teacher's, on standard input)",
     true,
     {TextOption("class", "K"), TextOption("from", "D"), TextOption("to", "D"), TextOption("attempt", "NICK|NR"),
      TextOption("test", "NAME"), FlagOption("rules"), FlagOption("yes"), TextOption("teacher", "NICK")},
     cli::DeleteResults},
    {"analyse", "NAME [--class K] [--from D] [--to D] [--repeat first|last|best|worst]  (a locked test's password on standard input)",
     true, {TextOption("class", "K"), TextOption("from", "D"), TextOption("to", "D"), TextOption("repeat", "first|last|best|worst")},
     cli::Analyse},
    {"enter-result",
     "NAME NICK --date D [--rules] [--teacher NICK] ANSWERS  (the administrator password, or with --teacher that "
     "teacher's password and then a locked test's password, on standard input)",
     true, {TextOption("date", "D"), FlagOption("rules"), TextOption("teacher", "NICK")}, cli::EnterResult},
    {"crossword", "NAME", true, {}, cli::Crossword},
    {"crossword-add", "NAME --clue TEXT --at POS --dir 1|2 --answer WORD", true,
     {TextOption("clue", "TEXT"), TextOption("at", "POS"), NumberOption("dir", "1|2", 1, 2),
      TextOption("answer", "WORD")},
     cli::CrosswordAdd},
    {"crossword-delete", "NAME --at POS --dir 1|2", true, {TextOption("at", "POS"), NumberOption("dir", "1|2", 1, 2)},
     cli::CrosswordDelete},
    {"crossword-key", "NAME --slot K [--at POS] | --column LETTER", true,
     {NumberOption("slot", "K", 1, 15), TextOption("at", "POS"), TextOption("column", "LETTER")}, cli::CrosswordKey},
    {"print-tests",
     "NAME... --pdf OUT [--options N] [--rules] [--by-level] [--shuffle-answers] [--student NICK | --class K] "
     "[--seed N]  (with option 8 a protected test's password on standard input)",
     true,
     {TextOption("pdf", "OUT"), NumberOption("options", "N", 0, 63), FlagOption("rules"), FlagOption("by-level"),
      FlagOption("shuffle-answers"), TextOption("student", "NICK"), TextOption("class", "K"),
      NumberOption("seed", "N", 0, std::numeric_limits<unsigned>::max())},
     cli::PrintTests, true},
    {"print-crossword",
     "NAME --pdf OUT [--options N] [--student NICK | --class K]  (with option 8 a protected test's password on "
     "standard input)",
     true,
     {TextOption("pdf", "OUT"), NumberOption("options", "N", 0, 63), TextOption("student", "NICK"),
      TextOption("class", "K")},
     cli::PrintCrossword, true},
    {"print-results",
     "test NAME [--class K] [--from D] [--to D] [--sort date|name|result] | class K [--from D] [--to D] [--rules] "
     "[--repeat all|first|last|best|worst|mean] [--sort test|max|mean|min] | user NICK [--from D] [--to D] "
     "[--sort date|test|result]  --pdf OUT [--options N]",
     true,
     {TextOption("class", "K"), TextOption("from", "D"), TextOption("to", "D"), TextOption("sort", "S"),
      FlagOption("rules"), TextOption("repeat", "R"), TextOption("pdf", "OUT"), NumberOption("options", "N", 0, 255)},
     cli::PrintResults, true},
};

// The options every command takes, before or after its name.
const std::vector<CliOption> kGlobalOptions{TextOption("program", "DIR"), TextOption("data", "DIR"),
                                            TextOption("settings", "DIR"), TextOption("common", "DIR")};

QString GlobalUsage() {
  QStringList parts;
  // Each global option takes a value, so the value name can be printed without a test; a flag
  // added to the list would need one. The result begins "[--program DIR] [--data DIR]".
  for (const CliOption& o : kGlobalOptions)
    parts << QStringLiteral("[--%1 %2]").arg(QString::fromLatin1(o.name), QString::fromLatin1(o.valueName));
  return parts.join(u' ');
}

// For a known command with wrong arguments: prints its one line only, where Usage lists all the
// commands.
int UsageError(const CliCommand& c) {
  Err(QStringLiteral("usage: orbik-cli %1 %2 %3")
          .arg(GlobalUsage(), QString::fromUtf8(c.name), QString::fromUtf8(c.usage)));
  return kExitUsage;
}

int Usage() {
  QStringList lines{QStringLiteral("usage: orbik-cli %1 COMMAND [ARGS]").arg(GlobalUsage()),
                    QStringLiteral("commands:")};
  for (const CliCommand& c : kCommands)
    lines << QStringLiteral("  %1 %2").arg(QString::fromUtf8(c.name), QString::fromUtf8(c.usage));
  Err(lines.join(u'\n'));
  return kExitUsage;
}

// The one parser of every command: the global options and the command's
// own. Fails on an unknown option, a missing value, an option given twice,
// and a number option whose value is no whole number or out of its range.
bool Parse(QCommandLineParser& parser, const QStringList& arguments, const std::vector<CliOption>& own) {
  // The parser must be a fresh one, since the options are added to it here; that is why
  // FindCommand and Run each make their own.
  std::vector<CliOption> options = kGlobalOptions;
  options.insert(options.end(), own.begin(), own.end());
  for (const CliOption& o : options) {
    QCommandLineOption option(QString::fromLatin1(o.name));
    // An option without a value name is a flag and takes no value.
    if (o.valueName) option.setValueName(QString::fromLatin1(o.valueName));
    parser.addOption(option);
  }
  if (!parser.parse(arguments)) return false;
  // The parser lists a name once for each time it was given, so "--seed 1 --seed 2" yields "seed"
  // twice and is refused. Without this test the last value would win silently.
  const QStringList found = parser.optionNames();
  for (const QString& name : found)
    if (found.count(name) > 1) return false;
  for (const CliOption& o : options) {
    const QString name = QString::fromLatin1(o.name);
    if (!o.number || !parser.isSet(name)) continue;
    bool ok = false;
    const qint64 value = parser.value(name).toLongLong(&ok);
    // Both limits are allowed values: with 0 to 2 for --threshold, 2 passes and 3 fails. Text such
    // as "2x" fails by ok.
    if (!ok || value < o.min || value > o.max) return false;
  }
  return true;
}

// The command is the first argument that is no global option or its value;
// none when there is no such command.
const CliCommand* FindCommand(const QStringList& arguments) {
  QCommandLineParser before;
  // Stops option parsing at the first positional argument. In "--data D draw --seed 5" the rest
  // becomes "draw", "--seed", "5", so the command's own options are not taken for unknown ones
  // while the command is still being sought. It also means that only global options may stand
  // before the name.
  before.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  if (!Parse(before, arguments, {}) || before.positionalArguments().isEmpty()) return nullptr;
  const QString name = before.positionalArguments().first();
  // The pointer goes into the constant table, so it stays valid for the whole run.
  for (const CliCommand& c : kCommands)
    if (name == QString::fromUtf8(c.name)) return &c;
  return nullptr;
}

// `arguments` as the process got them, the program's own path first.
int Run(const QStringList& arguments) {
  const CliCommand* command = FindCommand(arguments);
  if (!command) return Usage();

  QCommandLineParser parser;
  // Parses the whole line again, now with the command's options, which may stand anywhere after
  // its name.
  if (!Parse(parser, arguments, command->options)) return UsageError(*command);
  // Drops the command's name, so args[0] is the first argument after it.
  const QStringList args = parser.positionalArguments().mid(1);
  // A relative folder is made absolute against the current directory; an option that is not given
  // yields the value passed as absent.
  const auto folder = [&parser](const char* option, const QString& absent) {
    const QString name = QString::fromLatin1(option);
    return parser.isSet(name) ? QDir(parser.value(name)).absolutePath() : absent;
  };
  const QString program = folder("program", QCoreApplication::applicationDirPath());
  QString data = folder("data", {}), settings = folder("settings", {});
  if (parser.isSet(QStringLiteral("common"))) SetCommonFolder(folder("common", {}));

  SetProgramFolder(program);
  // Only what was not given is filled in: with --data alone, the data folder stays as given and
  // the settings folder comes from the resolved locations. With both given, nothing is resolved.
  if (data.isEmpty() || settings.isEmpty()) {
    const Locations loc = ResolveLocations();
    if (data.isEmpty()) data = loc.dataDir;
    if (settings.isEmpty()) settings = loc.settingsDir;
  }
  data = WithSeparator(data);
  SetSettingsDir(WithSeparator(settings));
  // Both folders must exist before the store and the settings are put into them below; mkpath also
  // makes missing parents and accepts a folder that is there.
  QDir().mkpath(data);
  QDir().mkpath(SettingsDir());

  SetSettingsWriteFailureHandler([] { Err(QStringLiteral("Błąd zapisu pliku.")); });
  // Declared before tdm so that it outlives it: the onLocked handler kept in tdm holds a reference
  // to it.
  CliDialogs dialogs;
  Tdm tdm(dialogs);
  tdm.DataDir = data;
  // What a command prints is held back until it is known that every read
  // got its rows: a store that fails is never shown shorter than it is.
  QString printed;
  QTextStream out(&printed);
  if (command->needsStore) {
    // The template and default settings go in before the opening. A command that needs no store
    // skips all of this, though it still gets a tdm in its context.
    Tdm::InstallTemplate(data);
    CopyDefaultSettings(ProgramFolder(), SettingsDir());
    // The result is not used here; whether to go on is decided by IsOpen, and this call is for the
    // message.
    ReportStoreFailure(dialogs, tdm.OpenStore());
    if (!tdm.IsOpen()) {
      // Gives a general message only when no more exact one was printed.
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
  CliContext ctx{tdm, session, dialogs, args, out, parser};
  // Made after the opening and before the command, then asked once the command is done.
  const ReadWatch reads(tdm.db());
  const int rc = command->run(ctx);
  // Tested before the command's own code is looked at: with a damaged store even a command that
  // returned success fails, and what it printed is dropped.
  if (tdm.Damaged()) {
    dialogs.Repair();
    return kExitFailed;
  }
  if (!reads.clean()) return kExitFailed;  // a lock held elsewhere, told already
  // The stream buffers its text, so without the flush the end of the output could be missing from
  // printed.
  out.flush();
  const QByteArray bytes = printed.toUtf8();
  // Written as UTF-8 bytes by length, whatever the encoding of the terminal.
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  // Other codes pass through unchanged, and what a command printed before it failed has been
  // written by now.
  return rc == kExitUsage ? UsageError(*command) : rc;
}

}  // namespace
}  // namespace orbik

int main(int argc, char** argv) {
  QStringList arguments;
  // Built by hand because the command must be known before the application object is made, and the
  // object's own list does not exist until then.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const orbik::CliCommand* command = orbik::FindCommand(arguments);
  // An unknown command is a null pointer and takes the plain path below, where Run finds the same
  // and prints the usage.
  if (command && command->drawsPages)
    return orbik::printing::RunDrawingPages(argc, argv, [](const QStringList& a) { return orbik::Run(a); });
  // Must exist before Run, which asks it for the folder of the program when --program is not
  // given.
  QCoreApplication app(argc, argv);
  return orbik::Run(app.arguments());
}
