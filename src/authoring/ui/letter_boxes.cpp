/*
 * Spreads one word over a fixed row of single-character fields and joins it again. The boxes never
 * handle ordinary keys themselves: eventFilter sees each key press first, writes the character or
 * clears a box, and moves the focus using the static step functions. Those functions count boxes
 * from 1 while boxes_ counts from 0, so each access subtracts 1. Any change of a box's text is
 * passed on as changed.
 */
#include "authoring/ui/letter_boxes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "authoring/questions.h"
#include "text/cp1250.h"

namespace orbik {

LetterBoxes::LetterBoxes(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("letterBoxes"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < kBoardBoxes; ++i) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QStringLiteral("box%1").arg(i + 1));
    b->setMaxLength(1);
    b->setFixedSize(24, 26);
    b->setAlignment(Qt::AlignCenter);
    b->setContextMenuPolicy(Qt::NoContextMenu);
    b->setAcceptDrops(false);
    b->installEventFilter(this);
    connect(b, &QLineEdit::textChanged, this, &LetterBoxes::changed);
    // With 17 boxes to a row, index 20 lands in row 1, column 3.
    grid->addWidget(b, i / kBoardRow, i % kBoardRow);
    boxes_ << b;
  }
}

QString LetterBoxes::Word() const {
  QStringList texts;
  for (const QLineEdit* b : boxes_) texts << b->text();
  return WordFromBoxes(texts);
}

void LetterBoxes::SetWord(const QString& word) {
  const QStringList letters = BoxesFromWord(word.toUpper(), kBoardBoxes);
  for (int i = 0; i < kBoardBoxes; ++i) {
    // Blocked so that setting the whole word emits changed once, below, and not once for each
    // altered box.
    const QSignalBlocker block(boxes_[i]);
    // A space is stored as an empty box, the same form that typing a space leaves.
    boxes_[i]->setText(letters[i] == QStringLiteral(" ") ? QString() : letters[i]);
  }
  emit changed();
}

void LetterBoxes::Clear() { SetWord(QString()); }

int LetterBoxes::FocusedBox() const {
  // The window's focus child, whether or not the window is active just now.
  const QWidget* focus = window()->focusWidget();
  for (int i = 0; i < kBoardBoxes; ++i)
    if (boxes_[i] == focus) return i + 1;
  return 0;
}

int LetterBoxes::NextBox(int k) { return k >= kBoardBoxes ? 1 : k + 1; }
int LetterBoxes::PreviousInRow(int k) {
  if (k == 1) return kBoardRow;
  // The second row wraps within itself: from 18 to 34, as the first does from 1 to 17.
  if (k == kBoardRow + 1) return kBoardBoxes;
  return k - 1;
}
int LetterBoxes::NextInRow(int k) {
  if (k == kBoardRow) return 1;
  if (k == kBoardBoxes) return kBoardRow + 1;
  return k + 1;
}
int LetterBoxes::OtherRow(int k) { return k <= kBoardRow ? k + kBoardRow : k - kBoardRow; }

bool LetterBoxes::IsWordChar(QChar c) {
  return c == u' ' || c == u'=' || c == u',' || c == u'-' || c == u'.' || c == u'/';
}

bool LetterBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  // indexOf gives -1 for an object that is no box, which makes k 0.
  const int k = static_cast<int>(boxes_.indexOf(static_cast<QLineEdit*>(watched))) + 1;
  if (k == 0) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  auto go = [this](int to) {
    boxes_[to - 1]->setFocus();
    boxes_[to - 1]->selectAll();
  };
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    // Left to Qt, so Tab still moves between fields and Enter still reaches the window.
    case Qt::Key_Enter: return false;
    case Qt::Key_Backspace: {
      // As in a text field: the character before the focus goes.
      const int to = PreviousInRow(k);
      // The box before is emptied, not the focused one: in box 5 Backspace clears box 4, and in
      // box 1 it clears box 17.
      boxes_[to - 1]->clear();
      go(to);
      return true;
    }
    case Qt::Key_Left: go(PreviousInRow(k)); return true;
    case Qt::Key_Right: go(NextInRow(k)); return true;
    case Qt::Key_Up:
    case Qt::Key_Down: go(OtherRow(k)); return true;
    default: break;
  }
  const QString text = key->text();
  if (text.size() == 1 && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    const QChar c = text[0];
    if ((c.isLetterOrNumber() || IsWordChar(c)) && IsCp1250(text)) {
      // A space empties the box and still moves on, so gaps in a word can be typed.
      boxes_[k - 1]->setText(c == u' ' ? QString() : QString(c.toUpper()));
      go(NextBox(k));
    }
  }
  return true;  // every other key is refused and leaves the focus where it is
}

}  // namespace orbik
