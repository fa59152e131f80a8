// archive list, new, restore and delete: what the archive window does, with
// the administrator password on standard input where the window asks for it.
#include "cli/commands_archive.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <optional>

#include "base/locations.h"
#include "base/session.h"
#include "exchange/archive_copies.h"
#include "store/archive_store.h"
#include "store/tdm.h"

namespace orbik::cli {
namespace {

// Returns the failure code so that a caller can refuse in one return statement. It writes straight
// to stderr and leaves c.dialogs.told as it was.
int Refuse(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  return kExitFailed;
}

// The registered copy of that name; the latest of several.
std::optional<ArchiveRow> Registered(CliContext& c, const QString& name) {
  std::optional<ArchiveRow> found;
  // There is no break, so a later row with the same name replaces an earlier one. Which copy
  // counts as the latest therefore rests on the order ListArchives gives.
  for (const ArchiveRow& r : c.tdm.archive().ListArchives())
    if (r.Nazwa == name) found = r;
  if (!found) Refuse(QStringLiteral("Nie ma archiwum o nazwie: ") + name);
  return found;
}

// The administrator password from standard input; a cancel is refused too.
bool Administrator(CliContext& c) {
  // Cleared first, so that a message told earlier in the command cannot silence the refusal below.
  // If told is set again by the time the check fails, the reason is already out and a second line
  // is not added.
  c.dialogs.told = false;
  if (AdministratorAllows(c.session, c.dialogs)) return true;
  if (!c.dialogs.told) Refuse(QStringLiteral("Niepoprawne hasło."));
  return false;
}

int List(CliContext& c) {
  if (c.args.size() != 1 || c.Has("dir") || c.Has("yes")) return kExitUsage;
  // This comes before the rows are read, so a copy it registers is already in the output. A store
  // failure ends the command with nothing printed.
  if (!ReportStoreFailure(c.dialogs, RegisterFoundCopies(c.tdm.archive(), ArchiveFolder()))) return kExitFailed;
  QJsonArray rows;
  for (const ArchiveRow& r : c.tdm.archive().ListArchives())
    rows << QJsonObject{{QStringLiteral("ID"), r.ID},
                        {QStringLiteral("Data"), r.Data.toString(Qt::ISODate)},
                        {QStringLiteral("Nazwa"), r.Nazwa},
                        {QStringLiteral("Archiwum"), r.Archiwum}};
  c.out << QJsonDocument(rows).toJson(QJsonDocument::Indented);
  return kExitOk;
}

int New(CliContext& c) {
  if (c.args.size() != 2 || c.Has("yes")) return kExitUsage;
  // A relative --dir is resolved against the current directory, so the path handed on and printed
  // is absolute.
  const QString location = c.Has("dir") ? QDir(c.Value("dir")).absolutePath() : ArchiveFolder();
  // Only the default folder is created here; a folder named with --dir is not.
  if (!c.Has("dir")) QDir().mkpath(location);
  const QString name = c.args[1];
  if (!NewArchive(c.tdm, c.dialogs, name, location, GaugeOf(c.dialogs))) return kExitFailed;
  c.out << WithSeparator(location) + name << '\n';
  return kExitOk;
}

int Restore(CliContext& c) {
  const bool byName = c.args.size() == 2;
  // Exactly one source must be given. "restore NAME" has byName true and no --dir, and "restore
  // --dir DIR" the reverse, so both pass; with both or neither the two sides are equal and the
  // usage code is returned.
  if (c.args.size() > 2 || byName == c.Has("dir")) return kExitUsage;
  if (!c.Has("yes")) {  // the question the window asks, answered only by --yes
    // The answer is not used: without --yes the command ends here, before a password is read or
    // the store touched.
    c.dialogs.Ask(kArchiveCaption, QStringLiteral("Otwarcie archiwum spowoduje nakrycie "),
                  QStringLiteral("bieżących danych."), QStringLiteral("Czy kontynuować ?"), true);
    return kExitFailed;
  }
  QString directory;
  if (byName) {
    const std::optional<ArchiveRow> row = Registered(c, c.args[1]);
    if (!row) return kExitFailed;
    directory = row->Archiwum;
  } else {
    directory = QDir(c.Value("dir")).absolutePath();
  }
  // Asked only once the source is known, so an unknown name fails without reading standard input.
  if (!Administrator(c)) return kExitFailed;
  if (!RestoreCopy(c.tdm, c.dialogs, directory, GaugeOf(c.dialogs))) return kExitFailed;
  c.out << directory << '\n';
  return kExitOk;
}

// The command line is the confirmation that the window asks for.
int Delete(CliContext& c) {
  if (c.args.size() != 2 || c.Has("dir") || c.Has("yes")) return kExitUsage;
  const std::optional<ArchiveRow> row = Registered(c, c.args[1]);
  if (!row) return kExitFailed;
  if (!Administrator(c)) return kExitFailed;
  return RemoveArchive(c.tdm.archive(), c.dialogs, *row) ? kExitOk : kExitFailed;
}

}  // namespace

// The subcommand itself is args[0] and counts in the size checks above: "new NAME" has size 2.
// With no arguments value(0) is an empty string, which matches nothing and ends in the usage code.
int Archive(CliContext& c) {
  const QString what = c.args.value(0);
  if (what == QStringLiteral("list")) return List(c);
  if (what == QStringLiteral("new")) return New(c);
  if (what == QStringLiteral("restore")) return Restore(c);
  if (what == QStringLiteral("delete")) return Delete(c);
  return kExitUsage;
}

}  // namespace orbik::cli
