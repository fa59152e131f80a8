/*
 * Builds the modal dialogs of a board game: a choice of playing with or without a hint, a question
 * with a grid of one-letter answer cells, and a table of results at the end. The outcome of the
 * first two is read from the widgets themselves, through hint() and Typed(), so the dialog object
 * must still exist at that point. In the question, key presses in the cells go through
 * eventFilter(), which writes the characters and moves the focus, while lastCell_ remembers where
 * typing goes on.
 */
#include "solving/ui/to_gamedialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "store/tdm.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/to_rys.h"

namespace orbik {
namespace {

// Whether a typed character may go into an answer cell.
bool IsAnswerChar(QChar c) { return c == u' ' || c.isLetterOrNumber() || c.isPunct() || c.isSymbol(); }

}  // namespace

// A value outside the four pawn colours gives grey, so a row still has a background to paint.
QColor PawnRowColour(int colour) {
  switch (colour) {
    case board::kRed: return {231, 121, 25};
    case board::kBlue: return {0, 147, 221};
    case board::kGreen: return {0, 146, 64};
    case board::kYellow: return {255, 245, 0};
    default: return {192, 192, 192};
  }
}

To_gamehint::To_gamehint(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_gamehint"));
  setWindowTitle(QStringLiteral("PYTANIE"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Podpowiedź:"), this));
  auto* without = new QRadioButton(QStringLiteral("Bez podpowiedzi"), this);
  without->setObjectName(QStringLiteral("noHint"));
  // Radio buttons with the same parent exclude each other in Qt without a button group, so this
  // one check keeps hint() false until the other button is picked.
  without->setChecked(true);
  with_ = new QRadioButton(QStringLiteral("Z podpowiedzią"), this);
  with_->setObjectName(QStringLiteral("hint"));
  layout->addWidget(without);
  layout->addWidget(with_);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  without->setFocus();
}

bool To_gamehint::hint() const { return with_->isChecked(); }

// `tdm` is kept as a reference for the picture window and must outlive the dialog. `answer` only
// fills the hinted cells; nothing here compares it with what is typed.
To_gamequestion::To_gamequestion(Tdm& tdm, qint64 questionId, const QString& answer, const std::vector<int>& hint,
                                 QWidget* parent)
    : QDialog(parent), tdm_(tdm), questionId_(questionId) {
  setObjectName(QStringLiteral("To_gamequestion"));
  setWindowTitle(QStringLiteral("PYTANIE"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QPlainTextEdit(tdm.questions().GetQuestionText(questionId), this);
  text->setObjectName(QStringLiteral("question"));
  text->setReadOnly(true);
  text->setFocusPolicy(Qt::NoFocus);
  text->setFixedHeight(text->fontMetrics().lineSpacing() * 5 + 12);
  layout->addWidget(text);
  QPushButton* picture = Button(QStringLiteral("Rysunek"), "picture", this);
  picture->setEnabled(tdm.questions().HasPicture(questionId));
  layout->addWidget(picture, 0, Qt::AlignLeft);
  connect(picture, &QPushButton::clicked, this, [this] {
    To_rys window(tdm_, tdm_.dialogs(), questionId_, To_rys::kViewing, this);
    window.exec();
    Focus(lastCell_);  // the keys go on into the cells, not to this button
  });

  auto* cells = new QGridLayout;
  cells->setSpacing(2);
  QFont letters = font();
  letters.setBold(true);
  letters.setPointSize(letters.pointSize() + 2);
  const int side = QFontMetrics(letters).height() + 8;
  for (int i = 0; i < board::kAnswerCells; ++i) {
    auto* cell = new QLineEdit(this);
    cell->setObjectName(QStringLiteral("cell%1").arg(i + 1));
    cell->setFont(letters);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFixedSize(side, side);
    cell->setMaxLength(1);
    // A context menu or an input method could put text into a cell without a key press, past the
    // upper-casing and the focus moves of eventFilter().
    cell->setContextMenuPolicy(Qt::NoContextMenu);
    cell->setAttribute(Qt::WA_InputMethodEnabled, false);
    cell->installEventFilter(this);
    cells_[static_cast<std::size_t>(i)] = cell;
    cells->addWidget(cell, i / board::kRowCells, i % board::kRowCells);
  }
  // Positions outside the grid or past the answer's end are skipped: for the answer "KOT" the
  // positions 0, 2 and 5 put K into the first cell and T into the third. Hinted cells stay
  // editable like the others.
  for (int at : hint)
    if (at >= 0 && at < board::kAnswerCells && at < answer.size()) cells_[static_cast<std::size_t>(at)]->setText(answer.mid(at, 1));
  layout->addLayout(cells);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  std::tie(ok, cancel) = AddOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Focus(0);
}

QString To_gamequestion::Typed() const {
  // An empty cell leaves a null QChar at its index, so gaps keep their place until
  // board::TypedAnswer() turns the array into a string.
  std::array<QChar, board::kAnswerCells> read{};
  for (int i = 0; i < board::kAnswerCells; ++i) {
    const QString t = cells_[static_cast<std::size_t>(i)]->text();
    if (!t.isEmpty()) read[static_cast<std::size_t>(i)] = t[0];
  }
  return board::TypedAnswer(read);
}

void To_gamequestion::Focus(int i) { cells_[static_cast<std::size_t>(i)]->setFocus(Qt::OtherFocusReason); }

bool To_gamequestion::eventFilter(QObject* watched, QEvent* event) {
  // The focus change is only noted and then passed on. The picture button is not a cell, so
  // clicking it leaves lastCell_ at the cell used before.
  if (event->type() == QEvent::FocusIn)
    for (int i = 0; i < board::kAnswerCells; ++i)
      if (watched == cells_[static_cast<std::size_t>(i)]) lastCell_ = i;
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  int at = -1;
  for (int i = 0; i < board::kAnswerCells; ++i)
    if (watched == cells_[static_cast<std::size_t>(i)]) at = i;
  if (at < 0) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const int row = at / board::kRowCells, column = at % board::kRowCells;
  // Adding a row's length before the modulo keeps column -1 from going negative: in a row of 10 it
  // becomes (-1 + 10) % 10 = 9, the row's last cell.
  const auto inRow = [row](int c) { return row * board::kRowCells + (c + board::kRowCells) % board::kRowCells; };
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return false;  // the dialog's own: the focus moves on, OK, "Anuluj"
    case Qt::Key_Backspace:
      cells_[static_cast<std::size_t>(at)]->clear();
      Focus(inRow(column - 1));
      return true;
    case Qt::Key_Left: Focus(inRow(column - 1)); return true;
    case Qt::Key_Right: Focus(inRow(column + 1)); return true;
    // A step of one row modulo the whole grid lands in the other of the two rows, so Up and Down
    // are the same move.
    case Qt::Key_Up:
    case Qt::Key_Down: Focus((at + board::kRowCells) % board::kAnswerCells); return true;
    default: break;
  }
  const QString text = key->text();
  // The length test drops keys without text and characters that take two UTF-16 units. A space
  // passes and is stored, so it differs from an empty cell.
  if (text.size() == 1 && IsAnswerChar(text[0]) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    cells_[static_cast<std::size_t>(at)]->setText(QString(text[0].toUpper()));
    // Unlike the arrows, typing runs on across the rows, and after the last cell it returns to the
    // first.
    Focus((at + 1) % board::kAnswerCells);
  }
  return true;  // nothing else reaches a cell
}

To_gameend::To_gameend(bool outOfQuestions, const QList<EndRow>& rows, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_gameend"));
  setWindowTitle(QStringLiteral("KONIEC GRY"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Koniec Gry"), this);
  heading->setObjectName(QStringLiteral("heading"));
  QFont big = heading->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  heading->setFont(big);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  auto* reason = new QLabel(outOfQuestions ? QStringLiteral("Zabrakło pytań.") : QString(), this);
  reason->setObjectName(QStringLiteral("reason"));
  reason->setAlignment(Qt::AlignCenter);
  layout->addWidget(reason);
  for (int r = 0; r < rows.size(); ++r) {
    const EndRow& row = rows[r];
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("row%1").arg(r + 1));
    // A plain child widget paints its palette's Window colour only with auto-fill on; without it
    // the row would show the dialog's background.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, PawnRowColour(row.colour));
    p.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(p);
    auto* grid = new QGridLayout(panel);
    const auto pair = [&](int column, const QString& caption, const char* name, const QString& value) {
      grid->addWidget(new QLabel(caption, panel), 0, column);
      auto* label = new QLabel(value, panel);
      label->setObjectName(QString::fromLatin1(name) + QString::number(r + 1));
      label->setTextFormat(Qt::PlainText);
      // Each row has a grid of its own, so a common minimum width is what helps the value columns
      // line up from row to row.
      label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000/0000")));
      grid->addWidget(label, 0, column + 1);
    };
    pair(0, QStringLiteral("Gracz:"), "place", row.place);
    pair(2, QStringLiteral("Odpowiedzi:"), "answers", row.answers);
    pair(4, QStringLiteral("Punkty:"), "points", row.points);
    pair(6, QStringLiteral("Prop. ocena:"), "grade", row.grade);
    layout->addWidget(panel);
  }
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace orbik
