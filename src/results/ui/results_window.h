#pragma once
// What the results windows share: "Usuń" up to its scope, the closing
// message of a deletion, and "Zapisz CSV" of a grid.
#include <QString>

#include "results/ui/to_delwyn.h"

namespace orbik {

inline const QString kResultsCaption = QStringLiteral("WYNIKI");

class Frame;
class TextGrid;
struct StoreResult;

// "Usuń": outside administrator mode the teacher's gate first (without it
// any student could delete every result for good), then the warning
// "Usuwane wyniki są tracone bezpowrotnie." / "Czy kontynuować operację?"
// and the scope window. The scope chosen; None when anything was declined.
To_DelWyn::Scope AskDeletionScope(Frame& frame, To_DelWyn& scope, const QString& everything,
                                  const QString& selected);

// After a deletion: the store's message on a failure, else the report
// under "WYNIKI" (two lines when `second` is given).
void ReportDeletion(Frame& frame, const StoreResult& deleted, const QString& first, const QString& second = {});

// "Zapisz CSV": the grid's titles and rows into a file the user chooses;
// "Błąd zapisu pliku." when it cannot be written.
void SaveGridCsv(Frame& frame, const TextGrid& grid);

}  // namespace orbik
