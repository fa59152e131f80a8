// Store operations the authoring windows need beyond the others: the
// dictionaries as rows, and one criterion row by its key.
#include "store/ops_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace ops;

// Unlike ListSectionNames, this keeps the id and the description with each name. The lambda reads
// columns by position, so it has to change together with the SELECT list.
QList<SectionRow> Tdm::ListSections() {
  return Rows<SectionRow>(Q(db_, "SELECT ID_Dzial, Nazwa, Opis FROM Dzial ORDER BY Nazwa COLLATE PL"),
                          [](Stmt& r) { return SectionRow{r.Int(0), r.Text(1), r.Text(2)}; });
}

QList<AuthorRow> Tdm::ListAuthors() {
  return Rows<AuthorRow>(
      Q(db_,
        "SELECT ID_Autor, Tytul, Nazwisko, Imie, Email FROM Autor ORDER BY Nazwisko COLLATE PL, Imie COLLATE PL"),
      [](Stmt& r) { return AuthorRow{r.Int(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4)}; });
}

// The row is found by comparing the stored value itself, not whole hundredths as IsPercentFree
// does, so oldPercent must be the value read from the row: a stored 69.994 is not matched by
// 69.99.
bool Tdm::SetPercentAt(const QString& name, double oldPercent, double newPercent) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Procent = :p WHERE Nazwa = :n AND Procent = :o");
  s.Bind(":p", newPercent).Bind(":n", name).Bind(":o", oldPercent);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("KRYTERIUM"));
  return false;
}

bool Tdm::SetGradeAt(const QString& name, double percent, const QString& grade) {
  Stmt& s = Q(db_, "UPDATE Kryterium SET Ocena = :o WHERE Nazwa = :n AND Procent = :p");
  s.Bind(":o", Fit(grade, "Kryterium", "Ocena")).Bind(":n", name).Bind(":p", percent);
  if (Write(s)) return true;
  WriteFailure(QStringLiteral("KRYTERIUM"));
  return false;
}

// A failed write only returns false here, without the WriteFailure call that SetPercentAt and
// SetGradeAt make.
bool Tdm::DeleteCriterionRow(const QString& name, double percent) {
  Stmt& s = Q(db_, "DELETE FROM Kryterium WHERE Nazwa = :n AND Procent = :p");
  s.Bind(":n", name).Bind(":p", percent);
  return Write(s);
}

bool Tdm::UpdateTestByIds(qint64 id, const TestRow& t) {
  // Fitted before the lookup, so that the check compares the text that will be stored.
  const QString name = Fit(t.Nazwa, "Test", "Nazwa");
  const qint64 holder = GetTestId(name);
  // A holder with the same id is the test itself, so saving under an unchanged name passes. Holder
  // 7 while id is 5 is refused, and so is an empty name.
  if (name.isEmpty() || (holder != 0 && holder != id)) return false;
  Stmt& s = Q(db_,
              "UPDATE Test SET Nazwa = :n, Dzial = :idd, Poziom = :p, Autor = :ida, KryteriumOc = :k, "
              "Autoryzacja = :a, Haslo = :h, Czas = :c, Opis = :o WHERE ID_Test = :id");
  s.Bind(":n", name)
      .Bind(":idd", t.Dzial)
      .Bind(":p", Fit(t.Poziom, "Test", "Poziom"))
      .Bind(":ida", t.Autor)
      .Bind(":k", Fit(t.KryteriumOc, "Test", "KryteriumOc"))
      .Bind(":a", t.Autoryzacja)
      .Bind(":h", t.Haslo)
      .Bind(":c", t.Czas)
      .Bind(":o", ChopTrailingControls(t.Opis))
      .Bind(":id", id);
  return Write(s);
}

}  // namespace orbik
