#pragma once
// Where a report goes: the preview window "WYDRUK", from which it is printed
// or saved as PDF, or straight into a PDF file.
#include <QStringList>
#include <functional>

#include "printing/report.h"

class QWidget;

namespace orbik {
class Frame;
}

namespace orbik::printing {

// Lays the report out (its page count first), shows the preview over
// `parent` and returns when the user has closed it.
void ShowPreview(Frame& frame, const Report& report, QWidget* parent);

// Writes the whole report into a PDF file: its page count, or -1 when the
// file cannot be written.
int WritePdf(const Report& report, const QString& path);

// Text widths as the printed fonts give them.
TextWidth PrintedTextWidth();

// For a program without windows: runs `work` with the program's arguments
// under an application that draws pages without a display (the offscreen
// platform), and returns what it returns.
int RunDrawingPages(int& argc, char** argv, const std::function<int(const QStringList& arguments)>& work);

}  // namespace orbik::printing
