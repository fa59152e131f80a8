/*
 * Builds the complete file in memory first, so that one length check covers the whole write.
 */
#include "results/csv.h"

#include <QSaveFile>

namespace orbik::results {
namespace {

QString Field(const QString& text) {
  if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString quoted = text;
  // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled too.
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

QByteArray CsvBytes(const QList<QStringList>& rows) {
  QByteArray out("\xEF\xBB\xBF");
  for (const QStringList& row : rows) {
    QStringList fields;
    fields.reserve(row.size());
    for (const QString& cell : row) fields << Field(cell);
    out += fields.join(u';').toUtf8();
    out += "\r\n";
  }
  return out;
}

bool WriteCsv(const QString& path, const QList<QStringList>& rows) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = CsvBytes(rows);
  // A short write skips commit(), and QSaveFile then drops its temporary file, leaving any earlier
  // file at the path untouched.
  return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace orbik::results
