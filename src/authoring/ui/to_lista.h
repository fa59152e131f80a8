#pragma once
// "LISTA PYTAŃ": the questions of a test, one entry per question, wrapped to
// the list's width. In editing mode the questions are moved up and down and a
// double click shows one in the editor. A crossword's list is its clue list:
// its words by position under their headings, in the order the grid gives.
#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

namespace orbik {

class Tdm;

class To_lista : public QDialog {
  Q_OBJECT
 public:
  enum Mode { kEditing, kReadOnly };
  // The questions of a test of the standard kinds (1, 2, 16, 32) by `Nr`, a
  // crossword's (4, 8) as its clue list.
  To_lista(Tdm& tdm, const QString& testName, Mode mode, QWidget* parent = nullptr);

  // The position of the selected question, 0 when none.
  int SelectedNr() const;
  void Select(int nr);
  // The question of the selected clue of a crossword, 0 when none.
  qint64 SelectedWord() const;
  void SelectWord(qint64 id);
  // Rebuilds the entries, keeping the question at `nr` selected.
  void Rebuild(int nr);

  // "1 - text": control characters collapsed to single spaces, the text
  // wrapped at spaces to `width` pixels with continuation lines indented by
  // the prefix.
  static QString EntryText(int nr, const QString& text, const QFontMetrics& metrics, int width);

 signals:
  // A double click in editing mode: the editor shows this question.
  void showQuestion(int nr);
  // A double click on a crossword's clue in editing mode: the editor shows
  // the word of this question.
  void showWord(qint64 id);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RebuildClues(qint64 selected);
  void Move(int by);
  void UpdateEnabled();

  Tdm& tdm_;
  QString testName_;
  qint64 testId_;
  Mode mode_;
  bool crossword_;
  QList<int> numbers_;
  QList<qint64> words_;  // a crossword's entries: the question of each, 0 for a heading
  QListWidget* list_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* close_;
};

}  // namespace orbik
