#include "base/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "text/cp1250.h"
#include "text/textrules.h"

namespace orbik {
namespace {

QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = FromCp1250(file.readAll());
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

}  // namespace

QString IniRead(const QString& path, const QString& section, const QString& key, const QString& fallback) {
  bool inSection = false;
  for (const QString& line : ReadLines(path)) {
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

bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value) {
  // A line break would start a line of its own: a section or a key of the
  // file's reader's choosing.
  if (!IsOneLineText(value)) return false;
  QStringList lines = ReadLines(path);
  const QString entry = key + u'=' + value;
  qsizetype sectionEnd = -1;  // index after the last line of the section
  bool inSection = false;
  bool done = false;
  for (qsizetype i = 0; i < lines.size() && !done; ++i) {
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
      done = true;
    } else if (!lines[i].trimmed().isEmpty()) {
      sectionEnd = i + 1;
    }
  }
  if (!done) {
    if (sectionEnd < 0) {
      if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
      lines.append(u'[' + section + u']');
      lines.append(entry);
    } else {
      lines.insert(sectionEnd, entry);
    }
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray bytes;
  for (const QString& line : lines) bytes += ToCp1250(line) + "\r\n";
  // commit() flushes the temporary file to the disk before renaming it.
  return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace orbik
