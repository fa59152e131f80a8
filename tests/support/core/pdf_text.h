#pragma once
// What a PDF file says, as poppler's tools read it: its text and its page count.
#include <QString>

namespace orbik::test {

// The text of pages first..last (all when 0), laid out as on the page.
QString PdfText(const QString& path, int first = 0, int last = 0);
// The page count; -1 when the file is no PDF.
int PdfPages(const QString& path);

}  // namespace orbik::test
