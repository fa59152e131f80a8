/*
 * Shows a gauge that moves only when the caller sets its position, in an application-modal window.
 * The range starts as 0 to 100, and SetMaximum changes its upper end.
 */
#include "widgets/ui/to_prog.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include "widgets/ui/to_wait.h"

namespace orbik {

To_prog::To_prog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), gauge_(new QProgressBar(this)) {
  setObjectName(QStringLiteral("To_prog"));
  gauge_->setObjectName(QStringLiteral("gauge"));
  setWindowTitle(QStringLiteral("POSTĘP"));
  setWindowModality(Qt::ApplicationModal);
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(gauge_);
  setFixedSize(320, 56);
}

void To_prog::SetCaption(const QString& caption) { setWindowTitle(caption); }

void To_prog::SetMaximum(int maximum) { gauge_->setMaximum(maximum); }

// QProgressBar ignores a value outside its range, so a larger maximum must be set first.
void To_prog::SetPosition(int position) {
  gauge_->setValue(position);
  if (isVisible()) gauge_->repaint();
}

void To_prog::ShowNow() { ShowPaintedAtCentre(this, parentWidget()); }

}  // namespace orbik
