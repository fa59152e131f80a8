// Store operations the test package import needs beyond the others.
#include "store/ops_util.h"
#include "store/tdm.h"

namespace orbik {

using namespace ops;

qint64 Tdm::GetAuthorIdByName(const QString& surname, const QString& firstName) {
  Stmt& s = Q(db_, "SELECT ID_Autor FROM Autor WHERE Nazwisko = :n AND Imie = :i ORDER BY ID_Autor");
  s.Bind(":n", surname).Bind(":i", firstName);
  return FirstInt(s);
}

}  // namespace orbik
