/*
 * Supplies the quiz window's pictures, its four answer boxes and the dialogs for the host, the
 * audience and the friend. QuizPictures loads one size of every picture and can tint a copy for a
 * used help. An AnswerBox only draws its state and emits chosen; judging is left to whoever
 * receives the signal. The dialogs get finished votes, advice and lines and just show them, so no
 * random draw or game rule is applied here. The setters that change how a box looks request a
 * repaint themselves.
 */
#include "solving/ui/milion_parts.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/locations.h"

namespace orbik {
namespace {

const QColor kAnswerText(0, 0, 0);
const QColor kLetterColour(0, 0, 128);
const QColor kBarColour(0, 0, 255);

constexpr int kBoxRadius = 10;
// Wider than the corner radius, so the letter and the text stay clear of the rounded corners.
constexpr int kBoxPad = kBoxRadius + 4;  // left and right of the letter and the text
constexpr int kBoxMargin = 4;            // above and below them
// A long answer in a small box gets a smaller font, down to this size.
constexpr int kSmallestPoint = 6;
// Shared by the measuring in textFont and the drawing in paintEvent; with different flags a text
// that measured as fitting could be cut off.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

QLabel* TextLine(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Shows characters such as < and & as they are instead of reading them as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QPushButton* DialogButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would take
  // over the default role. With that off, the setDefault call of each dialog decides.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// ---- QuizPictures

QStringList QuizPictures::Load(int digit) {
  digit_ = digit;
  images_.clear();
  pixmaps_.clear();
  QStringList missing;
  const QString folder = ProgramFolder() + QStringLiteral("images/");
  for (const QString& name : quiz::PictureNames()) {
    const QString file = name + QString::number(digit) + QStringLiteral(".bmp");
    QImage image(folder + file);
    if (image.isNull()) {
      missing << file;
      continue;
    }
    // The pixmap has to be made first, because the next line moves the image away.
    pixmaps_.insert(name, Transparent(image));
    images_.insert(name, std::move(image));
  }
  return missing;
}

QPixmap QuizPictures::Used(const QString& name) const {
  // This format has four bytes a pixel, which lets the loop walk a scan line as QRgb values. An
  // unknown name gives a null image of height zero, and the loop does not run.
  QImage image = images_.value(name).convertToFormat(QImage::Format_RGB32);
  // Keeps the red part of each pixel and drops green and blue: (200, 120, 40) becomes (200, 0, 0).
  // White is left alone because Transparent looks for exactly that colour afterwards.
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xffffff) != 0xffffff) line[x] = qRgb(qRed(line[x]), 0, 0);
  }
  return Transparent(image);
}

QPixmap QuizPictures::Transparent(const QImage& image) {
  QPixmap pixmap = QPixmap::fromImage(image);
  // The match is exact: a pixel of (254, 255, 255) is not treated as background.
  pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor)));
  return pixmap;
}

// ---- AnswerBox

AnswerBox::AnswerBox(int answer, QWidget* parent) : QWidget(parent), answer_(answer) {
  setObjectName(QStringLiteral("answer") + quiz::Letter(answer));
  // Focus comes with the Tab key and not with a click; keyPressEvent works only for the box that
  // has it.
  setFocusPolicy(Qt::TabFocus);
}

void AnswerBox::SetText(const QString& text) {
  text_ = text;
  update();
}

void AnswerBox::SetRevealed(bool revealed) {
  revealed_ = revealed;
  update();
}

void AnswerBox::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void AnswerBox::SetClickable(bool clickable) {
  // Both the mouse and the keyboard handler test this flag before they emit chosen. It does not
  // change how the box is painted, only the cursor over it.
  clickable_ = clickable;
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Until it is revealed, an answer is drawn in the box's own fill colour and so cannot be seen,
// even after SetColour changes that fill.
QColor AnswerBox::textColour() const { return revealed_ ? kAnswerText : colour_; }

QRect AnswerBox::textRect() const {
  QFont bold = font();
  bold.setBold(true);
  // Measured in bold, as paintEvent draws the letter, and with a space added for the gap. In a box
  // 300 wide with a letter width of 20, the text starts at 34 and has 252 pixels.
  const int letterWidth = QFontMetrics(bold).horizontalAdvance(QString(quiz::Letter(answer_)) + QStringLiteral(": "));
  return rect().adjusted(kBoxPad + letterWidth, kBoxMargin, -kBoxPad, -kBoxMargin);
}

QFont AnswerBox::textFont() const {
  const QRect room = textRect();
  QFont f = font();
  // Goes down a point at a time until the wrapped text fits. The width is tested too, since a
  // single long word cannot wrap. At the smallest size the loop ends whether the text fits or not.
  while (f.pointSize() > kSmallestPoint) {
    const QRect needed = QFontMetrics(f).boundingRect(room, kTextFlags, text_);
    if (needed.height() <= room.height() && needed.width() <= room.width()) break;
    f.setPointSize(f.pointSize() - 1);
  }
  return f;
}

void AnswerBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  // The thicker outline marks the box that has the keyboard focus.
  p.setPen(QPen(kLetterColour, hasFocus() ? 3 : 1.5));
  p.setBrush(colour_);
  p.drawRoundedRect(box, kBoxRadius, kBoxRadius);
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  // The letter has its own colour, so it shows even while the answer is still hidden.
  p.setPen(kLetterColour);
  p.drawText(rect().adjusted(kBoxPad, kBoxMargin, -kBoxPad, -kBoxMargin), Qt::AlignLeft | Qt::AlignVCenter,
             QString(quiz::Letter(answer_)) + u':');
  p.setFont(textFont());
  p.setPen(textColour());
  p.drawText(textRect(), kTextFlags, text_);
}

void AnswerBox::mouseReleaseEvent(QMouseEvent* event) {
  // The widget that was pressed also receives the release when the pointer has left it, so testing
  // the position lets the player drag off the box to cancel.
  if (event->button() == Qt::LeftButton && clickable_ && rect().contains(event->position().toPoint())) emit chosen(answer_);
}

void AnswerBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
    // The key is consumed even when the box is not clickable, so it does not go on to the parent.
    if (clickable_) emit chosen(answer_);
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- AudienceChart

AudienceChart::AudienceChart(const QString& title, const quiz::AudienceVotes& votes, QWidget* parent)
    : QWidget(parent), title_(title), values_(votes.percent) {
  setObjectName(QStringLiteral("chart"));
  setMinimumSize(360, 260);
}

QStringList AudienceChart::Labels() const {
  QStringList labels;
  for (int a = 0; a < quiz::kAnswers; ++a)
    labels << QString(quiz::Letter(a)) + u' ' + QString::number(values_[static_cast<std::size_t>(a)]) + u'%';
  return labels;
}

void AudienceChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Base));
  const int m = 10;
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  // The question may wrap over several lines, so its height is measured first and the plot begins
  // below it.
  const QRect titleRect = QFontMetrics(bold).boundingRect(rect().adjusted(m, m, -m, -m), Qt::AlignHCenter | Qt::TextWordWrap,
                                                          title_);
  p.setPen(palette().color(QPalette::Text));
  p.drawText(QRect(m, m, width() - 2 * m, titleRect.height()), Qt::AlignHCenter | Qt::TextWordWrap, title_);
  p.setFont(font());
  const int labelHeight = fontMetrics().height() + 6;
  // The line of text added above the plot leaves room for the number over a bar of 100 percent,
  // which would otherwise run into the title.
  const int top = m + titleRect.height() + m + fontMetrics().height();
  const int bottom = height() - m - labelHeight;
  // The left margin fits the widest number on the scale.
  const int axis = m + fontMetrics().horizontalAdvance(QStringLiteral("100")) + 6;
  const int plotWidth = width() - axis - m;
  // The scale: 0 to 100 percent with a line every 20.
  p.setPen(QColor(200, 200, 200));
  for (int v = 0; v <= 100; v += 20) {
    // Multiplying before dividing keeps the whole-number result close: with bottom 230 and top 50,
    // 40 percent lies at 230 - 7200 / 100 = 158.
    const int y = bottom - (bottom - top) * v / 100;
    p.drawLine(axis, y, axis + plotWidth, y);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(m, y - labelHeight / 2, axis - m - 4, labelHeight), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v));
    p.setPen(QColor(200, 200, 200));
  }
  const QStringList labels = Labels();
  const int slot = plotWidth / quiz::kAnswers;
  for (int a = 0; a < quiz::kAnswers; ++a) {
    const int value = values_[static_cast<std::size_t>(a)];
    // A bar takes the middle three fifths of its slot: in a slot of 80 it starts 16 in and is 48
    // wide, leaving 16 on the right.
    const int x = axis + a * slot + slot / 5;
    const int h = (bottom - top) * value / 100;
    p.fillRect(QRect(x, bottom - h, slot * 3 / 5, h), kBarColour);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(axis + a * slot, bottom - h - labelHeight, slot, labelHeight), Qt::AlignHCenter | Qt::AlignBottom,
               QString::number(value));
    p.drawText(QRect(axis + a * slot, bottom, slot, labelHeight), Qt::AlignCenter, labels[a]);
  }
  p.setPen(palette().color(QPalette::Text));
  // Drawn last, so the base line covers the grey line at zero and the feet of the bars.
  p.drawLine(axis, bottom, axis + plotWidth, bottom);
}

// ---- HostDialog

HostDialog::HostDialog(const QPixmap& host, const quiz::HostLines& lines, bool question, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("HostDialog"));
  setWindowTitle(QStringLiteral("MILIONERZY"));
  setModal(true);
  auto* layout = new QHBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setPixmap(host);
  layout->addWidget(picture, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  QLabel* first = TextLine(lines.first, "first", this);
  QLabel* second = TextLine(lines.second, "second", this);
  QFont bold = first->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  for (QLabel* l : {first, second}) {
    l->setFont(bold);
    l->setMinimumWidth(280);
  }
  right->addStretch();
  right->addWidget(first);
  right->addWidget(second);
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  if (question) {
    QPushButton* yes = DialogButton(QStringLiteral("TAK"), "yes", this);
    QPushButton* no = DialogButton(QStringLiteral("NIE"), "no", this);
    // Enter answers TAK unless the player picks the other button.
    yes->setDefault(true);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, [this] {
      no_ = true;
      reject();
    });
  } else {
    QPushButton* ok = DialogButton(QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  }
  buttons->addStretch();
  right->addLayout(buttons);
  layout->addLayout(right, 1);
}

void HostDialog::Tell(const QPixmap& host, const quiz::HostLines& lines, QWidget* parent) {
  // The dialog lives on the stack and exec blocks until it is closed, so it is gone on return even
  // though it has a parent.
  HostDialog dialog(host, lines, false, parent);
  dialog.exec();
}

bool HostDialog::Ask(const QPixmap& host, const quiz::HostLines& lines, QWidget* parent) {
  HostDialog dialog(host, lines, true, parent);
  dialog.exec();
  // Reads the flag set by the NIE button rather than the result of exec, so closing the dialog
  // with Escape or its frame returns true, as TAK does.
  return !dialog.no_;
}

// ---- AudienceDialog

AudienceDialog::AudienceDialog(const QString& question, const quiz::AudienceVotes& votes, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("AudienceDialog"));
  setWindowTitle(QStringLiteral("PUBLICZNOŚĆ"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  // The stretch gives all extra height to the chart and leaves the button at its own size.
  layout->addWidget(new AudienceChart(question, votes, this), 1);
  QPushButton* ok = DialogButton(QStringLiteral("OK"), "ok", this);
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// ---- FriendDialog

FriendDialog::FriendDialog(const QPixmap& portrait, const quiz::FriendAdvice& advice, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FriendDialog"));
  setWindowTitle(QStringLiteral("PRZYJACIEL"));
  setModal(true);
  auto* layout = new QHBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("portrait"));
  picture->setPixmap(portrait);
  layout->addWidget(picture, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  QLabel* phrase = TextLine(advice.phrase, "phrase", this);
  QFont bold = phrase->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  phrase->setFont(bold);
  phrase->setMinimumWidth(200);
  QLabel* letter = TextLine(QString(quiz::Letter(advice.answer)), "letter", this);
  // A copy of the phrase's bold font, enlarged so that the advised letter dominates the dialog.
  QFont large = bold;
  large.setPointSize(48);
  letter->setFont(large);
  right->addWidget(phrase);
  right->addWidget(letter, 1);
  QPushButton* ok = DialogButton(QStringLiteral("OK"), "ok", this);
  ok->setDefault(true);
  right->addWidget(ok, 0, Qt::AlignHCenter);
  layout->addLayout(right, 1);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace orbik
