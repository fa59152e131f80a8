#pragma once
// Mouse input where a window test needs more than a click on a widget: a
// click through the window as the pointer gives it, the check box of a
// list's row, an entry of a drop-down list, and dragging a grid's column
// border.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>

namespace orbik::test {

// Clicks the middle of `target` through its window, so the click reaches
// whatever takes it there (a widget that lets clicks through does not).
inline void ClickThroughWindow(QWidget* target) {
  QWidget* top = target->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
}

// Clicks the check box at the left of a list's row, as a user ticks it.
inline void ClickCheckBox(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  list->scrollToItem(item);
  const QRect r = list->visualItemRect(item);
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const int box = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + margin + box / 2, r.center().y()));
}

// Picks a list's entry the way the mouse does: open the list, click the entry.
inline void ClickChoice(QComboBox* list, int row) {
  list->showPopup();
  QAbstractItemView* view = list->view();
  const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
  QWidget* viewport = view->viewport();
  const QPoint global = viewport->mapToGlobal(at);
  QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
  if (view->isVisible()) list->hidePopup();
}

// Drags the right border of a header's section by `dx` pixels.
inline void DragSectionBorder(QHeaderView* header, int section, int dx) {
  const int border = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
  const int y = header->height() / 2;
  QWidget* v = header->viewport();
  QTest::mousePress(v, Qt::LeftButton, {}, QPoint(border, y));
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(v, QPoint(border + dx * step / 4, y));
  QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(border + dx, y));
}

}  // namespace orbik::test
