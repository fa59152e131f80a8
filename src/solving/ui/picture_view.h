#pragma once
// A question's picture for the student ("RYSUNEK"): the picture alone with
// OK, the window sized to it.
#include <QByteArray>
#include <QDialog>

class QLabel;
class QPushButton;

namespace orbik {

class PictureView : public QDialog {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);

  // Shows the picture's bytes (a bitmap), or "Brak" / "rysunku" without one.
  void ShowPicture(const QByteArray& bytes);

  QLabel* picture() const { return picture_; }
  QPushButton* okButton() const { return ok_; }

 private:
  QLabel* picture_;
  QPushButton* ok_;
};

}  // namespace orbik
