#pragma once
// The results lists as a spreadsheet with Polish settings opens them: UTF-8
// with a byte-order mark, fields split by ";", lines ended by CR LF, and a
// field holding ";", a double quote or a line break in double quotes, its
// quotes doubled. Numbers and dates go as the lists show them (a decimal
// comma, d.MM.yyyy).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orbik::results {

QByteArray CsvBytes(const QList<QStringList>& rows);
// Writes the rows to `path` whole or not at all; false when it cannot.
bool WriteCsv(const QString& path, const QList<QStringList>& rows);

}  // namespace orbik::results
