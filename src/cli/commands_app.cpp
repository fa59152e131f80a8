// init, info and setup-shared: the store and its locations.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "app/startup.h"
#include "base/files.h"
#include "base/locations.h"
#include "base/settings.h"
#include "cli/commands_app.h"
#include "store/schema.h"
#include "store/tdm.h"

namespace orbik::cli {

int Init(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  c.out << c.tdm.DataDir << '\n';
  return kExitOk;
}

int Info(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  QJsonObject tables;
  const auto counts = c.tdm.RowCounts();
  for (auto it = counts.begin(); it != counts.end(); ++it) tables.insert(it.key(), it.value());
  QJsonObject o{{QStringLiteral("program"), ProgramFolder()},
                {QStringLiteral("settings"), SettingsDir()},
                {QStringLiteral("data"), c.tdm.DataDir},
                {QStringLiteral("tables"), tables}};
  c.out << QJsonDocument(o).toJson(QJsonDocument::Indented);
  return kExitOk;
}

namespace {

int Refuse(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  return kExitFailed;
}

bool SetOwnerAndMode(const QString& path, uid_t owner, gid_t group, mode_t mode) {
  const QByteArray p = QFile::encodeName(path);
  return chown(p.constData(), owner, group) == 0 && chmod(p.constData(), mode) == 0;
}

}  // namespace

// setup-shared [--group GROUP]: the common folder made for every account of
// the group: the folder group-writable with the setgid bit, so that the files
// made in it stay the group's; the store and the settings readable and
// writable by the group; the administrator's record root's, which the group
// reads only. Nothing in it is readable by others. "config.ini" then names
// the folder for every account.
int SetupShared(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  const QString groupName = c.Value("group", QStringLiteral("users"));
  if (geteuid() != 0)
    return Refuse(QStringLiteral("Wspólny folder zakłada tylko administrator: sudo orbik-cli setup-shared"));
  const group* g = getgrnam(groupName.toLocal8Bit().constData());
  if (!g) return Refuse(QStringLiteral("Nie ma grupy: ") + groupName);
  const gid_t gid = g->gr_gid;
  const QString dir = CommonFolder();
  const QString failed = QStringLiteral("Nie można założyć wspólnego folderu ") + dir;
  if (!QDir().mkpath(dir) || !SetOwnerAndMode(dir, 0, gid, S_ISGID | S_IRWXU | S_IRWXG)) return Refuse(failed);
  if (!Tdm::InstallTemplate(dir) || !CopyDefaultSettings(ProgramFolder(), dir)) return Refuse(failed);
  // Files there from before get the same owners and modes as new ones.
  QStringList groupFiles = Tdm::StoreFiles();
  groupFiles << kArchiveFile << QStringLiteral("orbik.ini") << QStringLiteral("grid.ini");
  for (const QString& f : groupFiles)
    if (QFile::exists(dir + f) && !SetOwnerAndMode(dir + f, 0, gid, S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP))
      return Refuse(failed);
  if (!SetOwnerAndMode(dir + QStringLiteral("config.cfg"), 0, gid, S_IRUSR | S_IWUSR | S_IRGRP)) return Refuse(failed);
  c.tdm.DataDir = dir;
  SetSettingsDir(dir);
  if (!c.tdm.OpenStore()) return Refuse(QStringLiteral("Nie można otworzyć bazy danych w ") + dir);
  c.tdm.CloseStore();
  if (!WritePaths(dir, dir)) return Refuse(QStringLiteral("Błąd zapisu pliku."));
  c.out << dir << '\n';
  return kExitOk;
}

}  // namespace orbik::cli
