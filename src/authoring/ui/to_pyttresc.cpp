/*
 * Builds a modal window, all in its constructor, that shows one stored question without letting it
 * be changed. The question's id is looked up once from the test id and the text, and the shown
 * text, the answers and the picture button's state are all read through that id. The answers
 * become fixed-height rows in a scroll area, their marks and text fields kept in two lists that
 * share an index. The picture button opens a viewing window above this one, and OK closes it.
 */
#include "authoring/ui/to_pyttresc.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "authoring/questions.h"
#include "store/tdm.h"
#include "widgets/ui/to_rys.h"

namespace orbik {

namespace {
constexpr int kRowHeight = 64;
constexpr int kRowsShown = 4;
}  // namespace

TO_PytTresc::TO_PytTresc(Tdm& tdm, Dialogs& dialogs, const QString& questionText, qint64 testId, int kind,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TO_PytTresc"));
  setWindowTitle(QStringLiteral("TREŚĆ"));
  setModal(true);
  const qint64 id = tdm.questions().GetQuestionId(testId, questionText);
  auto* layout = new QVBoxLayout(this);
  question_ = new QPlainTextEdit(this);
  question_->setObjectName(QStringLiteral("question"));
  question_->setReadOnly(true);
  question_->setFixedHeight(70);
  question_->setPlainText(tdm.questions().GetQuestionText(id));
  layout->addWidget(question_);

  // Made without a parent because the scroll area takes ownership in setWidget() below.
  auto* rows = new QWidget;
  auto* rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);
  QList<AnswerRow> answers = tdm.questions().GetAnswers(id);
  // Answers past kMaxAnswers are dropped here, so both lists and AnswerCount() stay within it.
  if (answers.size() > kMaxAnswers) answers.resize(kMaxAnswers);
  for (const AnswerRow& a : answers) {
    auto* row = new QWidget(rows);
    row->setFixedHeight(kRowHeight);
    auto* line = new QHBoxLayout(row);
    QAbstractButton* mark = kind == 2 ? static_cast<QAbstractButton*>(new QCheckBox(row)) : new QRadioButton(row);
    // With exclusivity off each mark follows its own answer's Poprawna, even when several answers
    // or none are correct.
    mark->setAutoExclusive(false);
    mark->setChecked(a.Poprawna);
    // Shows, never changes: the marks take no mouse or keys.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setFocusPolicy(Qt::NoFocus);
    auto* text = new QPlainTextEdit(row);
    text->setReadOnly(true);
    text->setPlainText(a.Tresc);
    line->addWidget(mark);
    line->addWidget(text);
    rowsLayout->addWidget(row);
    // The number is taken before the append, so the first row becomes mark1 and answer1.
    mark->setObjectName(QStringLiteral("mark%1").arg(marks_.size() + 1));
    text->setObjectName(QStringLiteral("answer%1").arg(answers_.size() + 1));
    marks_ << mark;
    answers_ << text;
  }
  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("answers"));
  area_->setWidget(rows);
  area_->setWidgetResizable(true);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(answers.size() > kRowsShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Four rows of 64 give 256 pixels; the frame is added at top and bottom, or the fourth row would
  // be cut. A fifth answer turns the scroll bar on.
  area_->setFixedHeight(kRowHeight * kRowsShown + 2 * area_->frameWidth());
  layout->addWidget(area_);

  auto* buttons = new QHBoxLayout;
  picture_ = new QPushButton(QStringLiteral("Rysunek"), this);
  picture_->setObjectName(QStringLiteral("picture"));
  picture_->setAutoDefault(false);
  picture_->setEnabled(tdm.questions().HasPicture(id));
  close_ = new QPushButton(QStringLiteral("OK"), this);
  close_->setObjectName(QStringLiteral("close"));
  buttons->addWidget(picture_);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  // tdm and dialogs are held by reference and must outlive the window; id is a local, so it is
  // copied.
  connect(picture_, &QPushButton::clicked, this, [this, &tdm, &dialogs, id] {
    To_rys(tdm, dialogs, id, To_rys::kViewing, this).exec();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  resize(480, 0);
}

}  // namespace orbik
