#pragma once
// "WYNIKI TESTU": every attempt at one test, of everyone or of one class,
// within a range of days.
#include "results/ui/results_view.h"

class QButtonGroup;
class QRadioButton;

namespace orbik {

class PickList;
class TestDetailsPanel;

class To_ResTest : public ResultsView {
  Q_OBJECT
 public:
  explicit To_ResTest(Frame& frame, QWidget* parent = nullptr);

 protected:
  void Fill() override;
  results::DeletionTexts Deletion(int line) const override;
  QList<results::AttemptKey> ToDelete(bool everything, int line) const override;
  QString ExportedTest() const override;
  void DescribeListing(ResultsListing& listing) const override;

 private:
  // The chosen test's information and dates.
  void ShowTest();
  void ClassChoiceChanged();

  PickList* test_;
  TestDetailsPanel* details_;
  QRadioButton* everyone_;
  QRadioButton* classOnly_;
  PickList* klasa_;
  QButtonGroup* sort_;
  int kind_ = 0;
  QList<results::AttemptLine> lines_;
};

}  // namespace orbik
