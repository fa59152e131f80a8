/*
 * Keeps one flag per page of a preview and turns the flags into print jobs. Reset fixes the number
 * of flags; the two choosing methods overwrite them all and refresh the two summary flags that
 * Jobs reads first. ChooseRange and IsChosen number pages from 1, while the lists from Pages and
 * Jobs count from 0.
 */
#include "printing/page_selection.h"

#include <algorithm>

namespace orbik::printing {

void PageSelection::Reset(int count) {
  chosen_.assign(static_cast<std::size_t>(std::max(count, 0)), true);
  allPages_ = true;
  nothingChosen_ = false;
}

void PageSelection::ChooseRange(int first, int last) {
  for (int i = 1; i <= count(); ++i) chosen_[static_cast<std::size_t>(i - 1)] = first <= i && i <= last;
  allPages_ = first <= 1 && last >= count();
  nothingChosen_ = false;
}

void PageSelection::ChooseTicked(const std::vector<bool>& ticked) {
  // A list shorter than the page count leaves the remaining pages unchosen; surplus ticks are
  // ignored.
  for (int i = 0; i < count(); ++i)
    chosen_[static_cast<std::size_t>(i)] = i < static_cast<int>(ticked.size()) && ticked[static_cast<std::size_t>(i)];
  allPages_ = std::all_of(chosen_.begin(), chosen_.end(), [](bool c) { return c; });
  nothingChosen_ = std::none_of(chosen_.begin(), chosen_.end(), [](bool c) { return c; });
}

bool PageSelection::IsChosen(int page) const {
  return page >= 1 && page <= count() && chosen_[static_cast<std::size_t>(page - 1)];
}

std::vector<int> PageSelection::Pages() const {
  std::vector<int> pages;
  for (int i = 0; i < count(); ++i)
    if (chosen_[static_cast<std::size_t>(i)]) pages.push_back(i);
  return pages;
}

std::vector<std::vector<int>> PageSelection::Jobs() const {
  // Tested before allPages_, because with no pages ChooseTicked sets both flags: all_of and
  // none_of both hold for an empty range.
  if (nothingChosen_) return {};
  if (allPages_) {
    std::vector<int> all(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) all[static_cast<std::size_t>(i)] = i;
    return {all};
  }
  std::vector<std::vector<int>> jobs;
  for (int page : Pages()) jobs.push_back({page});
  return jobs;
}

}  // namespace orbik::printing
