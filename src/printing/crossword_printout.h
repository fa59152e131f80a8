#pragma once
// The printout of a crossword or mini crossword: per copy the grid with its
// key word and the clue list under it.
#include <QDate>
#include <QString>
#include <QStringList>

#include "crossword/model.h"
#include "printing/print_options.h"
#include "printing/report.h"

namespace orbik {
class Tdm;
}

namespace orbik::printing {

struct CrosswordPrintout {
  QString testName;
  int options = 0;
  bool solverData = false;
  crossword::Model model;
  // One entry per copy: its student's surname, first name and class in
  // brackets; empty for the neutral copy.
  QStringList copies;
  bool Has(int bit) const { return (options & bit) != 0; }
};

// The copies: a neutral one, the student's (none when no user has the
// nick), or one per user of the class.
CrosswordPrintout BuildCrosswordPrintout(Tdm& tdm, const QString& testName, int options, const PrintTarget& target);

// The grid block of one copy: 635 units high for a crossword with its key
// word and sample squares, 510 for a mini crossword, which shows its key
// column only by the cells' wider borders.
Band GridBlock(const crossword::Model& model, bool withAnswers);

// Clue rows are 20 units high, or 35 for all of them when any entry of the
// list, its sort key included, is wider than the band.
int ClueRowHeight(const crossword::Model& model, const TextWidth& width);

Report CrosswordReport(const CrosswordPrintout& printout, const QDate& today, const TextWidth& width);

}  // namespace orbik::printing
