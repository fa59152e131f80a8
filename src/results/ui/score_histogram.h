#pragma once
// The students' percent scores as bars of ten-point bands, each with its
// count above it and the band's lowest score below.
#include <QWidget>
#include <array>

#include "results/analysis.h"

namespace orbik {

class ScoreHistogram : public QWidget {
  Q_OBJECT
 public:
  explicit ScoreHistogram(QWidget* parent = nullptr);

  void SetBands(const std::array<int, results::kBands>& bands);
  const std::array<int, results::kBands>& Bands() const { return bands_; }

  QSize sizeHint() const override { return {320, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<int, results::kBands> bands_{};
};

}  // namespace orbik
