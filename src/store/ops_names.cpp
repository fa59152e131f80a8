// Names for entries that come in through imports: numbered variants that
// fit the field the name is kept in.
#include "store/ops_util.h"
#include "store/tdm.h"

namespace orbik {

namespace {

// base shortened so that base + suffix fits `width` characters.
QString WithSuffix(const QString& base, const QString& suffix, int width) {
  // With width 8, "Algebra" and "[1]" give "Algeb[1]". The lower bound of 0 matters because left()
  // returns the whole string for a negative length.
  return base.left(std::max<qsizetype>(0, width - suffix.size())) + suffix;
}

}  // namespace

// Tries base[1], base[2] and so on until one is free; the bare base is never tried. firstName
// matters only for authors, where the surname alone gets the number.
QString Tdm::FreeImportName(NameKind kind, const QString& base, const QString& firstName) {
  int width = 0;
  switch (kind) {
    case NameKind::Section: width = FieldWidth("Dzial", "Nazwa"); break;
    case NameKind::Author: width = FieldWidth("Autor", "Nazwisko"); break;
    case NameKind::Criterion: width = FieldWidth("Kryterium", "Nazwa"); break;
    case NameKind::Test: width = FieldWidth("Test", "Nazwa"); break;
    case NameKind::User: width = FieldWidth("Uzytk", "Nick"); break;
  }
  for (int k = 1;; ++k) {
    // The base is cut anew for each number, since "[10]" takes one character more than "[9]".
    const QString name = WithSuffix(base, QStringLiteral("[%1]").arg(k), width);
    bool free = false;
    switch (kind) {
      case NameKind::Section: free = IsSectionNameFree(name); break;
      case NameKind::Author: free = IsAuthorFree(name, firstName); break;
      case NameKind::Criterion: free = IsCriterionNameFree(name); break;
      case NameKind::Test: free = IsTestNameFree(name); break;
      case NameKind::User: free = FindNick(name).isEmpty(); break;
    }
    if (free) return name;
  }
}

// Works on the text alone, without a database lookup: "Test[1]" becomes "Test[2]". Everything from
// the first bracket on is replaced.
QString Tdm::NumberedVariant(const QString& name, int width) {
  const qsizetype bracket = name.indexOf(u'[');
  if (bracket < 0) return WithSuffix(name, QStringLiteral("[1]"), width);
  int n = 1;
  while (name.contains(QStringLiteral("[%1]").arg(n))) ++n;
  return WithSuffix(name.left(bracket), QStringLiteral("[%1]").arg(n), width);
}

}  // namespace orbik
