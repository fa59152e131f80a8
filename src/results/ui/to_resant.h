#pragma once
// "ANALIZA TESTU": the whole test from the detailed results: its questions
// by level, by easiness class and by discriminating power, the class of its
// mean easiness, and ours: KR-20 and the students' scores in ten bands.
#include <QDialog>

#include "results/analysis.h"

namespace orbik {

// Said wherever our two figures are shown.
inline const QString kAbsentAsUnanswered = QStringLiteral(
    "Współczynnik korelacji i KR-20: pytanie, którego nie było w rozwiązaniu, liczy się jako bez odpowiedzi.");

class To_ResAnt : public QDialog {
  Q_OBJECT
 public:
  To_ResAnt(const results::AnswerMatrix& matrix, const results::ItemAnalysis& analysis, QWidget* parent = nullptr);
};

}  // namespace orbik
