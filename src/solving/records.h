#pragma once
// The records table's contents: the best stored results of a test kind and
// of one test, as the two grids show them.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace orbik {

class Tdm;

// A grid: its column captions and the cell texts of its rows.
struct RecordGrid {
  QStringList captions;
  QList<QStringList> rows;
};

struct RecordTables {
  QString heading;   // the kind group, "Testy jednokrotnego wyboru" ...
  QString testLine;  // "Test: " and the test's name
  RecordGrid kind;   // every test of the kind: "Lp.", "Nick", "Test", "Wynik", "Data"
  RecordGrid test;   // the one test: "Lp.", "Nick", "Wynik", "Data"
};

inline constexpr int kRecordPlaces = 10;  // places shown for the kinds scored in points

// The heading of a kind; empty for a value that is no kind.
QString RecordHeading(int kind);
// Best first: the highest percent, and of equal ones the later in the given
// order; at most `places` indexes into `percents`.
std::vector<int> RankByPercent(const std::vector<double>& percents, int places);

// Both grids for the kind and the test, read from the store.
RecordTables ReadRecords(Tdm& tdm, int kind, const QString& testName);
// One grid: every test of the kind when `testName` is empty (with the
// "Test" column), otherwise that test.
RecordGrid ReadRecordGrid(Tdm& tdm, int kind, const QString& testName);

}  // namespace orbik
