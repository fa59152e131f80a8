// Build-time generator of the program folder's resource files:
//   orbik-gen template DIR        the empty template store (orbik.sqlite, archiwum.sqlite)
//   orbik-gen config FILE         config.cfg with the initial administrator password
//                                 (taken from ORBIK_GEN_PASSWORD, never from the command line)
//   orbik-gen kom TEXT FILE       kom.mln from the UTF-8 host comments
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "base/password.h"
#include "base/random.h"
#include "base/settings.h"
#include "store/schema.h"
#include "store/sqlite.h"
#include "text/cp1250.h"

namespace {

using namespace orbik;

int Fail(const QString& what) {
  std::fprintf(stderr, "orbik-gen: %s\n", what.toUtf8().constData());
  return 1;
}

bool MakeStore(const QString& path, bool archive) {
  const QString temp = path + QStringLiteral(".new");
  QFile::remove(temp);
  {
    Db db;
    if (!db.Open(temp, true)) return false;
    if (!db.Exec("PRAGMA journal_mode=DELETE")) return false;
    if (!(archive ? CreateArchiveSchema(db) : CreateSchema(db))) return false;
  }
  QFile::remove(path);
  return QFile::rename(temp, path);
}

int Template(const QString& dir) {
  QDir().mkpath(dir);
  if (!MakeStore(dir + QStringLiteral("/orbik.sqlite"), false) || !MakeStore(dir + QStringLiteral("/archiwum.sqlite"), true))
    return Fail(QStringLiteral("cannot write the template store in ") + dir);
  return 0;
}

int Config(const QString& file) {
  const QString password = qEnvironmentVariable("ORBIK_GEN_PASSWORD");
  if (password.isEmpty() || password.size() > 25) return Fail(QStringLiteral("the initial password must have 1 to 25 characters"));
  {
    // The reserved bytes of a new record are zero.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(kConfigRecordSize, '\0')) != kConfigRecordSize ||
        !out.commit())
      return Fail(QStringLiteral("cannot write ") + file);
  }
  if (!WriteAdminStoredForm(file, MakeStoredForm(password), ProcessRandom())) return Fail(QStringLiteral("cannot write ") + file);
  return 0;
}

// Records of 257 bytes: the kind, the length of the text, 255 bytes of text.
int Kom(const QString& text, const QString& file) {
  QFile in(text);
  if (!in.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read ") + text);
  QByteArray out;
  int line = 0;
  for (const QByteArray& raw : in.readAll().split('\n')) {
    ++line;
    const QString l = QString::fromUtf8(raw).trimmed();
    if (l.isEmpty() || l.startsWith(u'#')) continue;
    const qsizetype bar = l.indexOf(u'|');
    bool ok = false;
    const int kind = bar > 0 ? l.left(bar).toInt(&ok) : -1;
    const QByteArray bytes = ToCp1250(l.mid(bar + 1));
    if (!ok || kind < 0 || kind > 5 || bytes.size() > 255 || !IsCp1250(l.mid(bar + 1)))
      return Fail(QStringLiteral("%1:%2: not a host comment").arg(text).arg(line));
    QByteArray record(257, '\0');
    record[0] = static_cast<char>(kind);
    record[1] = static_cast<char>(bytes.size());
    record.replace(2, bytes.size(), bytes);
    out += record;
  }
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit()) return Fail(QStringLiteral("cannot write ") + file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() == 3 && a[1] == QStringLiteral("template")) return Template(a[2]);
  if (a.size() == 3 && a[1] == QStringLiteral("config")) return Config(a[2]);
  if (a.size() == 4 && a[1] == QStringLiteral("kom")) return Kom(a[2], a[3]);
  std::fprintf(stderr, "usage: orbik-gen template DIR | config FILE | kom TEXT FILE\n");
  return 2;
}
