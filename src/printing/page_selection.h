#pragma once
// The pages of a preview chosen for printing, as the page-range window sets
// them: a range, or pages ticked one by one. Any page count.
#include <vector>

namespace orbik::printing {

class PageSelection {
 public:
  // All of `count` pages chosen, as a new preview starts.
  void Reset(int count);

  // Pages first..last (1-based) chosen.
  void ChooseRange(int first, int last);
  // Page i + 1 chosen when ticked[i]; `ticked` holds one flag per page.
  void ChooseTicked(const std::vector<bool>& ticked);

  int count() const { return static_cast<int>(chosen_.size()); }
  bool allPages() const { return allPages_; }
  bool nothingChosen() const { return nothingChosen_; }
  bool IsChosen(int page) const;  // 1-based
  const std::vector<bool>& chosen() const { return chosen_; }

  // The print jobs the selection gives, each a list of 0-based page indices:
  // the whole report as one job when every page is chosen, otherwise one job
  // per chosen page in page order; none when nothing is chosen.
  std::vector<std::vector<int>> Jobs() const;
  // The chosen pages' 0-based indices in order.
  std::vector<int> Pages() const;

 private:
  std::vector<bool> chosen_;
  bool allPages_ = true;
  bool nothingChosen_ = false;
};

}  // namespace orbik::printing
