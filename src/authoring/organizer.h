#pragma once
// The test organizer's list ("ORGANIZUJ"): every test with its general data
// in one of seven orders, as the grid shows it, and which row a reload
// highlights.
#include <QList>
#include <QString>
#include <QStringList>

#include "store/rows.h"

namespace orbik {

class Tdm;

inline constexpr int kOrganizerColumns = 7;
// The grid's column headings and the items of "Sortowanie:", in order.
QStringList OrganizerHeadings();
QStringList OrganizerSortItems();
// The column "Kryterium oc.", where "Edycja" changes the criterion.
inline constexpr int kCriterionColumn = 5;

// The order of item 0..6 of "Sortowanie:" (anything else: by name).
OrganizerSort OrganizerSortOfItem(int item);

struct OrganizerList {
  QList<OrganizerRow> rows;
  // The seven cells of each row: name, kind name, section, level, author,
  // criterion, security level name.
  QList<QStringList> cells;
};
OrganizerList ReadOrganizerList(Tdm& tdm, int sortItem);

// The row a reload highlights: the first test named `name`, else the first
// row; -1 for an empty list.
int OrganizerHighlight(const QList<OrganizerRow>& rows, const QString& name);

}  // namespace orbik
