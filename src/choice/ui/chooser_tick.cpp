#include "choice/ui/chooser_tick.h"

#include <QListWidget>

namespace orbik {

void TakeTick(QListWidget* list, QListWidgetItem* item, bool locked, bool& quiet,
              const std::function<bool()>& passwordAccepted) {
  list->setCurrentItem(item);
  if (item->checkState() != Qt::Checked || !locked) return;
  const auto set = [item, &quiet](Qt::CheckState state) {
    quiet = true;
    item->setCheckState(state);
    quiet = false;
  };
  // Unticked before anything is painted; ticked again on the right password.
  set(Qt::Unchecked);
  if (passwordAccepted()) set(Qt::Checked);
}

}  // namespace orbik
