#include "base/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "text/cp1250.h"
#include "text/textrules.h"

namespace orbik {
namespace {

// Says once per file and run that an oversized file is passed over.
void TellTooLarge(const QString& path) {
  static QSet<QString> told;
  if (told.contains(path)) return;
  told.insert(path);
  std::fprintf(stderr, "orbik: plik ustawień %s jest większy niż 1 MB i nie został odczytany\n",
               path.toUtf8().constData());
}

// The file's lines: none for a missing file, nothing at all for one that
// exists but cannot be read whole.
std::optional<QStringList> ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (!QFileInfo::exists(path)) return QStringList();
    return std::nullopt;
  }
  if (file.size() > kMaxIniFileSize) {
    TellTooLarge(path);
    return std::nullopt;
  }
  const QByteArray bytes = file.read(kMaxIniFileSize + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > kMaxIniFileSize) return std::nullopt;
  QString text = FromCp1250(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The section name of a "[name]" line, or a null string for any other line.
QString SectionOf(const QString& line) {
  const QString t = line.trimmed();
  if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']')) return t.mid(1, t.size() - 2).trimmed();
  return {};
}

bool KeyMatches(const QString& line, const QString& key, QString* value) {
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) return false;
  if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) return false;
  if (value) *value = line.mid(eq + 1).trimmed();
  return true;
}

// Puts one entry into the lines: over the key's line in the section, else
// after the section's last entry, else in a new section at the end.
void PutEntry(QStringList& lines, const QString& section, const QString& key, const QString& value) {
  const QString entry = key + u'=' + value;
  qsizetype sectionEnd = -1;  // index after the last line of the section
  bool inSection = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString s = SectionOf(lines[i]);
    if (!s.isNull()) {
      if (inSection) break;
      inSection = s.compare(section, Qt::CaseInsensitive) == 0;
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (KeyMatches(lines[i], key, nullptr)) {
      lines[i] = entry;
      return;
    }
    if (!lines[i].trimmed().isEmpty()) sectionEnd = i + 1;
  }
  if (sectionEnd >= 0) {
    lines.insert(sectionEnd, entry);
    return;
  }
  if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
  lines.append(u'[' + section + u']');
  lines.append(entry);
}

}  // namespace

QString IniRead(const QString& path, const QString& section, const QString& key, const QString& fallback) {
  const std::optional<QStringList> lines = ReadLines(path);
  if (!lines) return fallback;
  bool inSection = false;
  for (const QString& line : *lines) {
    const QString s = SectionOf(line);
    if (!s.isNull()) {
      inSection = s.compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    QString value;
    if (inSection && KeyMatches(line, key, &value)) return value;
  }
  return fallback;
}

bool IniWrite(const QString& path, const QString& section, const IniEntries& entries, QFileDevice::Permissions newFile) {
  // A line break would start a line of its own: a section or a key of the
  // file's reader's choosing.
  for (const auto& entry : entries)
    if (!IsOneLineText(entry.second)) return false;
  std::optional<QStringList> lines = ReadLines(path);
  if (!lines) return false;
  const bool existed = QFileInfo::exists(path);
  for (const auto& [key, value] : entries) PutEntry(*lines, section, key, value);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A file that was there keeps its permissions.
  if (!existed) file.setPermissions(newFile);
  QByteArray bytes;
  for (const QString& line : *lines) bytes += ToCp1250(line) + "\r\n";
  // commit() flushes the temporary file to the disk before renaming it.
  return file.write(bytes) == bytes.size() && file.commit();
}

bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value,
              QFileDevice::Permissions newFile) {
  return IniWrite(path, section, {{key, value}}, newFile);
}

}  // namespace orbik
