/*
 * Lays the report out once and runs the modal preview window on the result.
 */
#include "printing/ui/report_output.h"
#include "printing/ui/to_rappl.h"

namespace orbik::printing {

void ShowPreview(Frame& frame, const Report& report, QWidget* parent) {
  To_rappl window(frame, LayOut(report), parent);
  window.Build();
  window.exec();
}

}  // namespace orbik::printing
