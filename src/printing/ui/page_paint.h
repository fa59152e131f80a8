#pragma once
// Paints laid-out pages onto a printer or a PDF file, report units scaled to
// the device.
#include <functional>
#include <vector>

#include "printing/ui/page_layout.h"

class QPagedPaintDevice;
class QPainter;

namespace orbik::printing {

// Gives the device the report's paper: A4 in its orientation, no margins of
// its own (the report keeps its own), so the painter's origin is the paper's
// top left corner.
void SetUpPage(QPagedPaintDevice& device, const ReportLayout& layout);

// Paints page `index` (0-based) with a painter that is active on its device.
void PaintPage(QPainter& painter, const ReportLayout& layout, int index);

// Paints the given pages (0-based, in order) onto the device, one sheet each,
// asking `goOn` before every page after the first; false stops. The number of
// pages painted, or -1 when the device cannot be painted on.
int PaintPages(QPagedPaintDevice& device, const ReportLayout& layout, const std::vector<int>& pages,
               const std::function<bool()>& goOn = {});

// The given pages of a laid-out report in a PDF file: their number, or -1
// when the file cannot be written.
int WriteLayoutPdf(const ReportLayout& layout, const std::vector<int>& pages, const QString& path);

// Every page index of a layout, in order.
std::vector<int> AllPages(const ReportLayout& layout);

}  // namespace orbik::printing
