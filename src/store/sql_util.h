#pragma once
// Small helpers shared by the store's table families: reading a statement's
// rows and shaping the texts the tables keep.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/schema.h"
#include "store/sqlite.h"
#include "text/textrules.h"
#include "text/trailing.h"

namespace orbik::sql {

// The cached statement for a fixed text. A text that does not prepare on
// an open store is a program fault, caught by the tests in debug builds.
inline Stmt& Q(Db& db, const char* sql) {
  Stmt& s = db.Query(sql);
  Q_ASSERT_X(s.valid() || !db.usable(), "store statement", sql);
  return s;
}

// Each reader steps the statement and resets it, so no read stays open. A
// read that fails gives what it got so far, never taken for the whole: the
// connection records the failure and tells the data module (Db::onFault),
// and no unit in which it happened is kept.
inline qint64 FirstInt(Stmt& s, qint64 none = 0) {
  const qint64 v = s.Next() && !s.IsNull(0) ? s.Int(0) : none;
  s.Reset();
  return v;
}
inline double FirstDouble(Stmt& s) {
  const double v = s.Next() ? s.Double(0) : 0.0;
  s.Reset();
  return v;
}
inline QString FirstText(Stmt& s) {
  const QString v = s.Next() ? s.Text(0) : QString();
  s.Reset();
  return v;
}
inline bool Exists(Stmt& s) {
  const bool v = s.Next();
  s.Reset();
  return v;
}
inline QStringList Texts(Stmt& s) {
  QStringList out;
  while (s.Next()) out << s.Text(0);
  s.Reset();
  return out;
}
inline QList<qint64> Ints(Stmt& s) {
  QList<qint64> out;
  while (s.Next()) out << s.Int(0);
  s.Reset();
  return out;
}
// Rows into a QList, or into another container that takes push_back.
template <class Row, class Out = QList<Row>, class F>
Out Rows(Stmt& s, F read) {
  Out out;
  while (s.Next()) out.push_back(read(s));
  s.Reset();
  return out;
}
// Runs a write to `table` (named as the write failure message names it).
inline StoreResult Write(Db& db, Stmt& s, const QString& table) { return s.Run() ? StoreResult() : FailureOf(db, table); }
// The same for the new row of an insert, with its identifier.
inline StoreValue<qint64> Insert(Db& db, Stmt& s, const QString& table) {
  if (!s.Run()) return {0, FailureOf(db, table)};
  return {db.LastInsertId(), {}};
}

// A text as a Char field keeps it: cut to the field's width.
inline QString Fit(const QString& text, const char* table, const char* field) {
  return FitWidth(text, FieldWidth(table, field));
}
// Question and answer texts lose their trailing control characters, then fit.
inline QString FitTresc(const QString& text, const char* table) {
  return FitWidth(ChopTrailingControls(text), FieldWidth(table, "Tresc"));
}
inline QString IsoDate(const QDate& d) { return d.toString(Qt::ISODate); }

}  // namespace orbik::sql
