/*
 * Shows a test's questions in a list wrapped to the pixel width, or a crossword's clues under
 * their headings, and reports double clicks to the editor. Each fill also builds a parallel list,
 * numbers_ or words_, whose index equals the list row; selecting, moving and the signals translate
 * between rows and questions through it. Entries are built once in the constructor and again when
 * the dialog is shown, because only then is the real width known.
 */
#include "authoring/ui/to_lista.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "authoring/questions.h"
#include "crossword/editing.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace orbik {

namespace {

// A run of control characters gives one space, but real spaces are kept: "a\r\n\tb" becomes "a b",
// while "a\n b" becomes "a  b" with two.
QString Collapsed(const QString& text) {
  QString out;
  bool inControls = false;
  for (QChar c : text) {
    if (c.unicode() < 0x20) {
      if (!inControls) out += u' ';
      inControls = true;
    } else {
      out += c;
      inControls = false;
    }
  }
  return out;
}

constexpr int kListWidth = 480;

}  // namespace

To_lista::To_lista(Tdm& tdm, const QString& testName, Mode mode, QWidget* parent)
    : QDialog(parent), tdm_(tdm), testName_(testName), testId_(tdm.tests().GetTestId(testName)), mode_(mode),
      crossword_(crossword::FindCrosswordTest(tdm, testName).id != 0) {
  setObjectName(QStringLiteral("To_lista"));
  setWindowTitle(QStringLiteral("LISTA PYTAŃ"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("list"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setTextElideMode(Qt::ElideNone);
  list_->setMinimumSize(kListWidth, 320);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  up_ = new QPushButton(QStringLiteral("Przesuń w górę"), this);
  up_->setObjectName(QStringLiteral("up"));
  down_ = new QPushButton(QStringLiteral("Przesuń w dół"), this);
  down_->setObjectName(QStringLiteral("down"));
  close_ = new QPushButton(QStringLiteral("Zamknij"), this);
  close_->setObjectName(QStringLiteral("close"));
  for (QPushButton* b : {up_, down_, close_}) {
    // Keeps Enter from pressing one of these buttons.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  // A crossword's words are ordered by their positions.
  up_->setVisible(mode_ == kEditing && !crossword_);
  down_->setVisible(mode_ == kEditing && !crossword_);
  connect(list_, &QListWidget::currentRowChanged, this, &To_lista::UpdateEnabled);
  // A heading has word 0 and an empty selection gives 0 as well, so neither emits a signal.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    if (mode_ != kEditing) return;
    if (crossword_ && SelectedWord() != 0) emit showWord(SelectedWord());
    if (!crossword_ && SelectedNr() > 0) emit showQuestion(SelectedNr());
  });
  connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { Move(1); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // Selects the first question. For a crossword the argument is ignored, and nothing is selected
  // yet.
  Rebuild(1);
}

QString To_lista::EntryText(int nr, const QString& text, const QFontMetrics& metrics, int width) {
  const QString prefix = QString::number(nr) + QStringLiteral(" - ");
  QString indent;
  while (metrics.horizontalAdvance(indent) < metrics.horizontalAdvance(prefix)) indent += u' ';
  const QStringList lines = WrapWords(Collapsed(text).split(u' '), prefix, indent,
                                      [&metrics](const QString& t) { return metrics.horizontalAdvance(t); }, width);
  return lines.join(u'\n');
}

void To_lista::Rebuild(int nr) {
  if (crossword_) {
    RebuildClues(SelectedWord());
    return;
  }
  // Before the dialog is visible the viewport has no final width, so the constant stands in: 480 -
  // 12 = 468 pixels. The lower bound of 100 keeps wrapping workable in a narrow list.
  const int width = qMax(100, (list_->isVisible() ? list_->viewport()->width() : kListWidth) - 12);
  const QFontMetrics metrics(list_->font());
  // Stops currentRowChanged from running UpdateEnabled while numbers_ and the rows are out of
  // step; Select runs it at the end.
  const QSignalBlocker block(list_);
  list_->clear();
  numbers_.clear();
  for (const QuestionRow& q : tdm_.questions().ListQuestionsBrief(testName_)) {
    list_->addItem(EntryText(q.Nr, q.Tresc, metrics, width));
    numbers_ << q.Nr;
  }
  Select(nr);
}

void To_lista::RebuildClues(qint64 selected) {
  const int width = qMax(100, (list_->isVisible() ? list_->viewport()->width() : kListWidth) - 12);
  const QFontMetrics metrics(list_->font());
  const crossword::Model model = crossword::LoadCrossword(tdm_, crossword::FindCrosswordTest(tdm_, testName_));
  const QList<crossword::ClueEntry> entries = model.ClueEntries();
  const QSignalBlocker block(list_);
  list_->clear();
  words_.clear();
  // One entry a clue, its wrapped lines together; the headings take no selection.
  for (const crossword::ClueLine& line :
       model.ClueLines([&metrics](const QString& text) { return metrics.horizontalAdvance(text); }, width)) {
    // A continuation joins the item above and adds nothing to words_, which keeps one id per list
    // row.
    if (line.continuation) {
      list_->item(list_->count() - 1)->setText(list_->item(list_->count() - 1)->text() + u'\n' + line.text);
      continue;
    }
    auto* item = new QListWidgetItem(line.text, list_);
    if (line.entry < 0) item->setFlags(Qt::ItemIsEnabled);
    words_ << (line.entry < 0 ? 0 : model.words()[entries[line.entry].word].id);
  }
  SelectWord(selected);
}

qint64 To_lista::SelectedWord() const {
  const int row = list_->currentRow();
  return row >= 0 && row < words_.size() ? words_[row] : 0;
}

void To_lista::SelectWord(qint64 id) {
  // An id of 0 must not be searched for: headings are stored as 0, and the first heading would be
  // selected.
  const int row = id != 0 ? static_cast<int>(words_.indexOf(id)) : -1;
  list_->setCurrentRow(row);
}

int To_lista::SelectedNr() const {
  const int row = list_->currentRow();
  return row >= 0 && row < numbers_.size() ? numbers_[row] : 0;
}

// Falls back to the first entry when `nr` is gone. UpdateEnabled is called directly because the
// signal may be blocked, or the row may not have changed.
void To_lista::Select(int nr) {
  const int row = static_cast<int>(numbers_.indexOf(nr));
  list_->setCurrentRow(row >= 0 ? row : (numbers_.isEmpty() ? -1 : 0));
  UpdateEnabled();
}

void To_lista::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Rebuild(SelectedNr());  // wrapped to the width the list now has
}

void To_lista::Move(int by) {
  const int nr = SelectedNr();
  const int row = list_->currentRow();
  const int other = row + by;
  if (nr == 0 || other < 0 || other >= numbers_.size()) return;
  const int otherNr = numbers_[other];
  // The two questions exchange numbers, so the moved one is now found under otherNr. Moving number
  // 3 up swaps it with 2, and selecting 2 keeps the same question selected.
  if (SwapQuestions(tdm_, tdm_.dialogs(), testId_, nr, otherNr)) Rebuild(otherNr);
}

void To_lista::UpdateEnabled() {
  const int row = list_->currentRow();
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row + 1 < numbers_.size());
}

}  // namespace orbik
