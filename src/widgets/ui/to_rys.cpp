/*
 * Shows a question's picture and, in editing mode, lets the user replace or remove it. Inserting
 * and removing both go through Show, which updates the label and shown_, the working copy. The
 * question store is read when the window opens and is written only by Store, so cancelling leaves
 * the stored picture as it was.
 */
#include "widgets/ui/to_rys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/dialogs.h"
#include "base/locations.h"
#include "base/store_result.h"
#include "store/tdm.h"
#include "widgets/ui/pictures.h"

namespace orbik {

namespace {
const QString kCaption = QStringLiteral("RYSUNEK");
}

To_rys::To_rys(Tdm& tdm, Dialogs& dialogs, qint64 questionId, Mode mode, QWidget* parent)
    : QDialog(parent), tdm_(tdm), dialogs_(dialogs), questionId_(questionId), mode_(mode) {
  setObjectName(QStringLiteral("To_rys"));
  setWindowTitle(kCaption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("picture"));
  picture_->setAlignment(Qt::AlignCenter);
  area_ = new QScrollArea(this);
  area_->setWidget(picture_);
  area_->setWidgetResizable(true);
  area_->setAlignment(Qt::AlignCenter);
  layout->addWidget(area_);
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off no button becomes the default by itself; only viewing mode names one,
    // further down.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  insert_ = button(QStringLiteral("Wstaw"), "insert");
  remove_ = button(QStringLiteral("Usuń"), "remove");
  ok_ = button(QStringLiteral("OK"), "ok");
  cancel_ = button(QStringLiteral("Anuluj"), "cancel");
  layout->addLayout(buttons);
  const bool editing = mode_ == kEditing;
  insert_->setVisible(editing);
  remove_->setVisible(editing);
  cancel_->setVisible(editing);
  connect(insert_, &QPushButton::clicked, this, &To_rys::Insert);
  connect(remove_, &QPushButton::clicked, this, &To_rys::Remove);
  connect(ok_, &QPushButton::clicked, this, &To_rys::Store);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Runs after the buttons exist, because Show enables or disables remove_, and before the
  // picture's size is read for viewing mode.
  Show(tdm_.questions().GetPicture(questionId_));
  if (editing) {
    resize(420, 360);
  } else {
    // Sized to the picture, at least 100 pixels wide, the picture centred;
    // Enter closes it, as its only button does.
    ok_->setDefault(true);
    area_->setFrameShape(QFrame::NoFrame);
    // A 60 by 40 picture gives the area a minimum of 104 by 44, and a 250 by 180 one 254 by 184.
    const QSize size = picture_->sizeHint();
    area_->setMinimumSize(qMax(100, size.width()) + 4, size.height() + 4);
    adjustSize();
  }
}

// Bytes that cannot be decoded count as no picture: shown_ becomes empty, the placeholder text
// appears and the remove button is disabled.
void To_rys::Show(const QByteArray& bytes) {
  const QImage image = DecodePicture(bytes);
  shown_ = image.isNull() ? QByteArray() : bytes;
  if (image.isNull()) {
    // A label holds either a pixmap or text, and setting one clears the other, so the content to
    // be seen is set last.
    picture_->setPixmap(QPixmap());
    picture_->setText(QStringLiteral("Brak\nrysunku"));
  } else {
    picture_->setText(QString());
    picture_->setPixmap(QPixmap::fromImage(image));
  }
  remove_->setEnabled(!shown_.isEmpty());
}

// A refused file gets a message and leaves the picture shown before it, and shown_, unchanged.
bool To_rys::TakeFile(const QString& path) {
  QByteArray bytes;
  switch (ReadPictureFile(path, &bytes)) {
    case PictureFile::Taken: Show(bytes); return true;
    case PictureFile::Missing: dialogs_.Inform(QStringLiteral("Brak wskazanego pliku.")); return false;
    case PictureFile::TooLarge:
      dialogs_.Inform2(QStringLiteral("Maksymalna pojemność pliku z rysunkiem"), QStringLiteral("nie może przekroczyć 300 kB"),
                       kCaption);
      return false;
    case PictureFile::Unreadable:
      dialogs_.Inform2(QStringLiteral("Wskazany plik nie zawiera rysunku"), QStringLiteral("BMP ani JPEG."), kCaption);
      return false;
  }
  return false;
}

void To_rys::Insert() {
  const QString path = dialogs_.ChooseFileToOpen(
      kCaption, ProgramFolder(), QStringLiteral("BMP (*.bmp);;JPEG (*.jpg *.jpeg);;Wszystkie pliki (*)"));
  // An empty path means there is no file to take, so the picture stays.
  if (!path.isEmpty()) TakeFile(path);
}

void To_rys::Remove() {
  // Clears only the working copy; the stored picture changes when OK is pressed.
  if (dialogs_.Ask(kCaption, QString(), QStringLiteral("Czy na pewno usunąć rysunek ?"), QString(), true))
    Show(QByteArray());
}

void To_rys::Store() {
  // The tests run from left to right, so viewing mode never writes and an unchanged picture is not
  // written again. When ReportStoreFailure returns false the window stays open with the picture
  // still in it, and the user can press OK again or cancel.
  if (mode_ == kEditing && shown_ != tdm_.questions().GetPicture(questionId_) &&
      !ReportStoreFailure(dialogs_, tdm_.questions().SetPicture(questionId_, shown_)))
    return;
  accept();
}

}  // namespace orbik
