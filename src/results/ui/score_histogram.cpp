/*
 * Holds one count per score band and paints the counts as bars. SetBands stores new counts and
 * asks for a repaint; paintEvent works out the geometry afresh from the current size, font and
 * palette, so a resize needs no extra state.
 */
#include "results/ui/score_histogram.h"

#include <QPainter>
#include <algorithm>

namespace orbik {

ScoreHistogram::ScoreHistogram(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("histogram"));
  setMinimumSize(260, 120);
}

void ScoreHistogram::SetBands(const std::array<int, results::kBands>& bands) {
  bands_ = bands;
  update();
}

void ScoreHistogram::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  const QFontMetrics fm(font());
  const int line = fm.height();
  const QRect area = rect().adjusted(4, line + 2, -4, -(line + 4));
  // At least 1, so that counts of zero throughout do not divide by zero. The fullest band takes
  // the whole height: with 5 as the largest count and 100 pixels, a count of 2 gives a bar of 40.
  const int most = std::max(1, *std::max_element(bands_.begin(), bands_.end()));
  const int slot = area.width() / results::kBands;
  for (int b = 0; b < results::kBands; ++b) {
    const int x = area.left() + b * slot;
    const int h = area.height() * bands_[b] / most;
    const QRect bar(x + 2, area.bottom() - h, slot - 4, h);
    p.fillRect(bar, palette().highlight());
    p.setPen(palette().text().color());
    p.drawText(QRect(x, bar.top() - line - 1, slot, line), Qt::AlignCenter, QString::number(bands_[b]));
    p.drawText(QRect(x, area.bottom() + 2, slot, line), Qt::AlignCenter, QString::number(b * 10));
  }
  p.drawLine(area.left(), area.bottom(), area.left() + results::kBands * slot, area.bottom());
}

}  // namespace orbik
