#pragma once
// The message window: a caption, three centred bold lines and OK, or OK and
// "Anuluj". One window lives for the whole run; every use sets all its texts.
#include <QDialog>
#include <QString>

class QFontMetrics;
class QLabel;
class QPushButton;

namespace orbik {

class To_kom : public QDialog {
  Q_OBJECT
 public:
  explicit To_kom(QWidget* parent = nullptr);

  // Shows the message modally; true when the user pressed OK. "Anuluj", the
  // close box and Escape answer false. An empty caption becomes "ORBIK".
  bool Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
           bool withCancel);
  // Everything Ask does before showing the window.
  void Prepare(const QString& caption, const QString& first, const QString& second, const QString& third,
               bool withCancel);

  // The client width for three lines measured in the lines' bold font: 190
  // while every line is narrower than 150 pixels, otherwise the widest line
  // plus 60.
  static int WidthFor(const QFontMetrics& bold, const QString& first, const QString& second, const QString& third);

  // The top (0), middle (1) and bottom (2) line.

 private:
  QLabel* lines_[3];
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
