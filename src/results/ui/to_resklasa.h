#pragma once
// "WYNIKI KLASY": every test a class attempted within a range of days, with
// the number of results counted and the highest, mean and lowest result,
// under a rule for repeated attempts.
#include "results/ui/results_view.h"

class QButtonGroup;
class QCheckBox;

namespace orbik {

class PickList;

class To_ResKlasa : public ResultsView {
  Q_OBJECT
 public:
  explicit To_ResKlasa(Frame& frame, QWidget* parent = nullptr);

 protected:
  void Fill() override;
  results::DeletionTexts Deletion(int line) const override;
  QList<results::AttemptKey> ToDelete(bool everything, int line) const override;
  QString ExportedTest() const override;
  void DescribeListing(ResultsListing& listing) const override;

 private:
  void ResetDates();

  PickList* klasa_;
  QCheckBox* rules_;
  QButtonGroup* sort_;
  QButtonGroup* repeat_;
  QList<results::ClassLine> lines_;
};

}  // namespace orbik
