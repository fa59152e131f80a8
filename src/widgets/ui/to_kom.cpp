/*
 * Builds one reusable message window and resizes it for each message. Ask runs Prepare, which
 * replaces the caption, the three lines and the visibility of the second button, then waits in
 * exec() for the answer. The size is worked out after the texts are set, since it depends on them.
 */
#include "widgets/ui/to_kom.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/dialogs.h"

namespace orbik {

namespace {
constexpr int kNarrowWidth = 190;   // the width of every short message
constexpr int kNarrowLimit = 150;   // lines narrower than this fit the short width
constexpr int kWideMargin = 60;     // added to the widest line otherwise
}  // namespace

To_kom::To_kom(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_kom"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->setSpacing(2);
  for (int i = 0; i < 3; ++i) {
    // A reference to the array slot, so the assignment below fills lines_ itself.
    QLabel*& label = lines_[i];
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("line%1").arg(i + 1));
    label->setTextFormat(Qt::PlainText);  // a message is never markup
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // An empty line keeps its place, so the lines stay top, middle, bottom.
    label->setFixedHeight(QFontMetrics(bold).height() + 4);
    layout->addWidget(label);
  }
  layout->addSpacing(12);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  // Equal stretch splits the width between the visible buttons; with the second one hidden, OK
  // takes the whole row.
  for (QPushButton* b : {ok_, cancel_}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An auto-default button would become the default when focused; with this off, OK keeps that
    // role.
    b->setAutoDefault(false);
    buttons->addWidget(b, 1);
  }
  ok_->setDefault(true);
  layout->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the widest line counts. At 149 pixels the window is 190 wide, at 150 it is 210, and at 200
// it is 260.
int To_kom::WidthFor(const QFontMetrics& bold, const QString& first, const QString& second, const QString& third) {
  const int widest =
      std::max({bold.horizontalAdvance(first), bold.horizontalAdvance(second), bold.horizontalAdvance(third)});
  return widest < kNarrowLimit ? kNarrowWidth : widest + kWideMargin;
}

// Empty texts are set like the others, so nothing of an earlier message stays in the window.
void To_kom::Prepare(const QString& caption, const QString& first, const QString& second, const QString& third,
                     bool withCancel) {
  setWindowTitle(caption.isEmpty() ? kDefaultCaption : caption);
  const QString texts[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) lines_[i]->setText(texts[i]);
  cancel_->setVisible(withCancel);

  // The first line's font serves for all three, as the constructor makes each of them bold in the
  // same way.
  const int width = WidthFor(QFontMetrics(lines_[0]->font()), first, second, third);
  // Brings the layout up to date with the new texts and buttons before its height is read.
  layout()->activate();
  setFixedSize(width, layout()->sizeHint().height());
  ok_->setFocus();
}

bool To_kom::Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
                 bool withCancel) {
  Prepare(caption, first, second, third, withCancel);
  return exec() == QDialog::Accepted;
}

}  // namespace orbik
