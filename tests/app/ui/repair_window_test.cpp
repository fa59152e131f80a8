/*
 * Checks the window text of a freshly built To_rep, then runs it modally twice. Its close button
 * makes Run answer false; its archive button calls the callback once and makes Run answer true.
 * Run returns only after a click, so each click is queued on a zero-delay timer beforehand and
 * fires in the event loop that Run starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/ui/to_rep.h"
#include "support/ui/find.h"

using namespace orbik;
using orbik::test::Find;

TEST(RepairWindow, ZamknijEndsAndKopiaZapasowaOpensTheArchiveAndRetries) {
  {
    To_rep fresh;
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("BŁĄD OTWARCIA BAZY"));
    EXPECT_FALSE(Find<QPushButton>(fresh, "archive")->isEnabled());  // no archive window to open
    EXPECT_FALSE(fresh.windowFlags() & Qt::WindowCloseButtonHint);
    QStringList lines;
    for (const QLabel* l : fresh.findChildren<QLabel*>()) lines << l->text();
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.value(1),
              QStringLiteral("uszkodzona. Kliknij przycisk \"Zamknij\" i uruchom program jeszcze raz."));
  }
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* rep = qobject_cast<To_rep*>(w)) Find<QPushButton>(rep, "close")->click();
  });
  EXPECT_FALSE(To_rep::Run(nullptr));

  int opened = 0;
  // The handler looks the window up among the top-level widgets, because Run builds it itself and
  // hands out no pointer to it.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* rep = qobject_cast<To_rep*>(w)) Find<QPushButton>(rep, "archive")->click();
  });
  EXPECT_TRUE(To_rep::Run(nullptr, [&] { ++opened; }));
  EXPECT_EQ(opened, 1);
}
