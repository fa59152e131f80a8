/*
 * Builds a small frameless splash with the program's name, centred on the primary screen.
 */
#include "app/ui/to_intro.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace orbik {

To_intro::To_intro(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("To_intro"));
  setWindowTitle(QStringLiteral("ORBIK"));
  setFixedSize(361, 96);
  auto* label = new QLabel(QStringLiteral("ORBIK"), this);
  label->setAlignment(Qt::AlignCenter);
  QFont f = label->font();
  f.setPixelSize(32);
  f.setBold(true);
  label->setFont(f);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  // With an available area of 1920 by 1040 at the origin, the corner goes to 959 - 180 = 779 and
  // 519 - 47 = 472.
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace orbik
