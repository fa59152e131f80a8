#pragma once
// "WYNIKI UCZNIA": every attempt of one user within a range of days.
#include "results/ui/results_view.h"

namespace orbik {

class PickList;

class To_ResStudent : public ResultsView {
  Q_OBJECT
 public:
  explicit To_ResStudent(Frame& frame, QWidget* parent = nullptr);

 protected:
  void Fill() override;
  results::DeletionTexts Deletion(int line) const override;
  QList<results::AttemptKey> ToDelete(bool everything, int line) const override;
  QString ExportedTest() const override;
  void DescribeListing(ResultsListing& listing) const override;

 private:
  qint64 ChosenUser() const;

  PickList* user_;
  QButtonGroup* sort_;
  QList<QPair<QString, qint64>> users_;  // the list's entries and their identifiers
  QList<results::AttemptLine> lines_;
};

}  // namespace orbik
