#pragma once
// The parts of the quiz show window: its pictures, the answer boxes, the
// audience's bar chart, and the dialogs of the host, the audience and the
// friend.
#include <QColor>
#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <array>

#include "solving/quiz_comments.h"
#include "solving/quiz_game.h"

class QLabel;
class QPushButton;

namespace orbik {

// The game's pictures of one size from the program folder's "images",
// white drawn transparent.
class QuizPictures {
 public:
  // Reads every picture of the size digit; the names of those missing.
  QStringList Load(int digit);
  int digit() const { return digit_; }
  QPixmap Get(const QString& name) const { return pixmaps_.value(name); }
  // A help icon once used: only the red channel of its pixels that are not white.
  QPixmap Used(const QString& name) const;

  static QPixmap Transparent(const QImage& image);

 private:
  int digit_ = 0;
  QHash<QString, QImage> images_;
  QHash<QString, QPixmap> pixmaps_;
};

// One answer of the question: its letter and text on a box of its colour.
// Until it is revealed the text is written in the box's own colour.
class AnswerBox : public QWidget {
  Q_OBJECT
 public:
  AnswerBox(int answer, QWidget* parent);

  void SetText(const QString& text);
  void SetRevealed(bool revealed);
  void SetColour(const QColor& colour);
  // Whether a click chooses it.
  void SetClickable(bool clickable);

  const QString& text() const { return text_; }
  bool revealed() const { return revealed_; }
  bool clickable() const { return clickable_; }
  QColor colour() const { return colour_; }
  QColor textColour() const;
  // Where the answer's text goes: right of its letter, inside the frame.
  QRect textRect() const;
  // The font the text is drawn in: the box's own, made smaller while the
  // wrapped text would not fit into `textRect`.
  QFont textFont() const;

 signals:
  void chosen(int answer);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int answer_;
  QString text_;
  bool revealed_ = false;
  bool clickable_ = false;
  QColor colour_;
};

// The audience's votes: four blue bars under the question.
class AudienceChart : public QWidget {
  Q_OBJECT
 public:
  AudienceChart(const QString& title, const quiz::AudienceVotes& votes, QWidget* parent);
  const QString& title() const { return title_; }
  // "A 45%" ... under the bars.
  QStringList Labels() const;
  const std::array<int, quiz::kAnswers>& values() const { return values_; }
  QSize sizeHint() const override { return {420, 300}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  std::array<int, quiz::kAnswers> values_;
};

// "MILIONERZY": the host's picture and two lines, with OK or "TAK" and "NIE".
class HostDialog : public QDialog {
  Q_OBJECT
 public:
  HostDialog(const QPixmap& host, const quiz::HostLines& lines, bool question, QWidget* parent);
  // The host says his lines; OK goes on.
  static void Tell(const QPixmap& host, const quiz::HostLines& lines, QWidget* parent);
  // The host asks: yes unless "NIE" is pressed.
  static bool Ask(const QPixmap& host, const quiz::HostLines& lines, QWidget* parent);

 private:
  bool no_ = false;
};

// "PUBLICZNOŚĆ": the chart of the audience's votes and OK.
class AudienceDialog : public QDialog {
  Q_OBJECT
 public:
  AudienceDialog(const QString& question, const quiz::AudienceVotes& votes, QWidget* parent);
};

// "PRZYJACIEL": the friend's portrait, his phrase, the letter he names, OK.
class FriendDialog : public QDialog {
  Q_OBJECT
 public:
  FriendDialog(const QPixmap& portrait, const quiz::FriendAdvice& advice, QWidget* parent);
};

}  // namespace orbik
