/*
 * Decodes a question's picture and shows it in a dialog that can be filled again. Each call puts
 * either the picture or a short text in the same label, then brings the window to the front
 * without blocking the caller.
 */
#include "solving/ui/picture_view.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbik {

PictureView::PictureView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PictureView"));
  setWindowTitle(QStringLiteral("RYSUNEK"));
  auto* layout = new QVBoxLayout(this);
  picture_ = new QLabel(this);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setMinimumWidth(100);
  layout->addWidget(picture_, 1);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addStretch();
  layout->addLayout(buttons);
  // The layout holds the window at its size hint, so a new picture resizes it and dragging cannot.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void PictureView::ShowPicture(const QByteArray& bytes) {
  const QImage image = QImage::fromData(bytes);
  if (image.isNull()) {
    picture_->setPixmap({});
    picture_->setText(QStringLiteral("Brak\nrysunku"));
  } else {
    picture_->setText({});
    picture_->setPixmap(QPixmap::fromImage(image));
  }
  show();
  raise();
  activateWindow();
}

}  // namespace orbik
