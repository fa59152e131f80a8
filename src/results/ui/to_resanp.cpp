/*
 * Shows one question of an already computed analysis at a time. The constructor lays the question
 * numbers out in a grid and wires the list's current row to Show, which fills the labels from the
 * matrix and the analysis at the same index. Nothing is computed or stored here: both structures
 * are held by reference, so they must outlive the window and stay unchanged while it is open.
 */
#include "results/ui/to_resanp.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "widgets/ui/buttons.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/to_rys.h"

namespace orbik {

To_ResAnp::To_ResAnp(Frame& frame, const QString& klasa, const results::AnswerMatrix& matrix,
                     const results::ItemAnalysis& analysis, QWidget* parent)
    : QDialog(parent), frame_(frame), klasa_(klasa), matrix_(matrix), analysis_(analysis) {
  setObjectName(QStringLiteral("To_ResAnp"));
  setWindowTitle(QStringLiteral("ANALIZA PYTANIA"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("questions"));
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::TypeWriter);
  list_->setFont(fixed);
  // The first title belongs to the users' column. Dropping it makes a row of this list equal to
  // the question's index in matrix_.questions, which Show and the picture button rely on.
  const QStringList titles = results::MatrixTitles(matrix_).mid(1);
  list_->addItems(titles);
  // Q / 4 columns, rounded, filled from the top down.
  const int q = static_cast<int>(titles.size());
  // 30 questions give 7.5, rounded to 8 columns; a single question gives 0.25, which rounds to 0
  // and is raised to 1, since the next line divides by it.
  const int columns = std::max(1, static_cast<int>(std::lround(q / 4.0)));
  // Rounds up so that no question is left over: 30 questions in 8 columns need (30 + 7) / 8 = 4 to
  // a column.
  const int perColumn = std::max(1, (q + columns - 1) / columns);
  const QFontMetrics fm(fixed);
  const QSize cell(fm.horizontalAdvance(QStringLiteral("00000")) + 16, fm.height() + 4);
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setUniformItemSizes(true);
  list_->setGridSize(cell);
  // The list wraps where its height ends, so this height is what sets the number of questions in a
  // column.
  list_->setFixedHeight(perColumn * cell.height() + 2 * list_->frameWidth() + 20);
  list_->setMinimumWidth(std::min(columns * cell.width() + 2 * list_->frameWidth() + 4, 900));
  auto* listLabel = new QLabel(QStringLiteral("Lista pytań:"), this);
  listLabel->setBuddy(list_);
  layout->addWidget(listLabel);
  layout->addWidget(list_);

  auto* textLabel = new QLabel(QStringLiteral("Treść:"), this);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("text"));
  text_->setReadOnly(true);
  text_->setTabChangesFocus(true);
  text_->setFixedHeight(90);
  textLabel->setBuddy(text_);
  layout->addWidget(textLabel);
  layout->addWidget(text_);

  auto* levelRow = new QHBoxLayout;
  levelRow->addWidget(new QLabel(QStringLiteral("Pytanie zostało zakwalifikowane na poziom trudności:"), this));
  level_ = new QLabel(this);
  level_->setObjectName(QStringLiteral("level"));
  levelRow->addWidget(level_);
  levelRow->addStretch();
  layout->addLayout(levelRow);
  easiness_ = new QLabel(this);
  easiness_->setObjectName(QStringLiteral("easiness"));
  verdict_ = new QLabel(this);
  verdict_->setObjectName(QStringLiteral("verdict"));
  layout->addWidget(easiness_);
  layout->addWidget(verdict_);

  auto* buttons = new QHBoxLayout;
  picture_ = Button(QStringLiteral("Rysunek"), "picture", this);
  close_ = Button(QStringLiteral("Zamknij"), "close", this);
  buttons->addWidget(picture_);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  // Connected before the first row is chosen below, so that choosing it already fills the labels.
  connect(list_, &QListWidget::currentRowChanged, this, &To_ResAnp::Show);
  connect(picture_, &QPushButton::clicked, this, [this] {
    const int c = list_->currentRow();
    if (c < 0) return;
    To_rys(frame_.tdm(), frame_.dialogs(), matrix_.questions[c].id, To_rys::kViewing, this).exec();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // An empty list sends no row change, so Show is called directly to clear the labels and disable
  // the picture button.
  if (q > 0)
    list_->setCurrentRow(0);
  else
    Show(-1);
}

void To_ResAnp::Show(int column) {
  // Takes in -1, the list's row when nothing is current. Past this check the column also indexes
  // the questions and verdicts of analysis_, which must be as long as matrix_.questions.
  if (column < 0 || column >= matrix_.questions.size()) {
    text_->clear();
    level_->clear();
    easiness_->clear();
    verdict_->clear();
    picture_->setEnabled(false);
    return;
  }
  const results::AnalysisQuestion& q = matrix_.questions[column];
  text_->setPlainText(q.text);
  level_->setText(QString::number(q.level));
  easiness_->setText(QStringLiteral("Z badania klasy ") + klasa_ + QStringLiteral(" wynika, że pytanie jest ") +
                     results::QuestionEasinessText(results::EasinessOf(analysis_.questions[column].easiness)));
  verdict_->setText(results::VerdictText(analysis_.verdicts[column]));
  picture_->setEnabled(q.picture);
}

}  // namespace orbik
