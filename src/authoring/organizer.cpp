/*
 * Builds the organizer's grid from the store in the chosen order and picks the row to highlight.
 * The sort item becomes an OrganizerSort, the store returns rows in that order, and each row
 * becomes one line of display texts. Rows and cells share their index, so a grid row leads back to
 * its record.
 */
#include "authoring/organizer.h"

#include "choice/choice.h"
#include "store/tdm.h"

namespace orbik {

QStringList OrganizerHeadings() {
  return {QStringLiteral("Nazwa"), QStringLiteral("Rodzaj"),        QStringLiteral("Dział"), QStringLiteral("Poziom"),
          QStringLiteral("Autor"), QStringLiteral("Kryterium oc."), QStringLiteral("Dostęp")};
}

QStringList OrganizerSortItems() {
  return {QStringLiteral("Nazwa"), QStringLiteral("Rodzaj"),    QStringLiteral("Dział"), QStringLiteral("Poziom"),
          QStringLiteral("Autor"), QStringLiteral("Kryterium"), QStringLiteral("Dostęp")};
}

OrganizerSort OrganizerSortOfItem(int item) {
  // Must stay in the order of OrganizerSortItems: item 5, "Kryterium", picks kSorts[5].
  static constexpr OrganizerSort kSorts[] = {OrganizerSort::Nazwa,  OrganizerSort::Rodzaj,    OrganizerSort::Dzial,
                                             OrganizerSort::Poziom, OrganizerSort::Autor,     OrganizerSort::Kryterium,
                                             OrganizerSort::Dostep};
  return item >= 0 && item < kOrganizerColumns ? kSorts[item] : OrganizerSort::Nazwa;
}

OrganizerList ReadOrganizerList(Tdm& tdm, int sortItem) {
  OrganizerList list;
  list.rows = tdm.tests().ListTestsForOrganizer(OrganizerSortOfItem(sortItem));
  for (const OrganizerRow& r : list.rows)
    list.cells << QStringList{r.Nazwa, KindName(r.Rodzaj), r.NazwaD, r.Poziom, r.NazIm, r.KryteriumOc,
                              SecurityName(r.Autoryzacja)};
  return list;
}

int OrganizerHighlight(const QList<OrganizerRow>& rows, const QString& name) {
  if (rows.isEmpty()) return -1;
  // An empty name matches no row, not even one whose name is empty, and falls to row 0.
  for (qsizetype i = 0; i < rows.size(); ++i)
    if (!name.isEmpty() && rows[i].Nazwa == name) return static_cast<int>(i);
  return 0;
}

}  // namespace orbik
