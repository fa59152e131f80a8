#pragma once
// "LISTA PYTAŃ": the questions of a test, one entry per question, wrapped to
// the list's width. In editing mode the questions are moved up and down and a
// double click shows one in the editor.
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
  // The questions of a test of the standard kinds (1, 2, 16, 32), by `Nr`.
  To_lista(Tdm& tdm, const QString& testName, Mode mode, QWidget* parent = nullptr);

  // The position of the selected question, 0 when none.
  int SelectedNr() const;
  void Select(int nr);
  // Rebuilds the entries, keeping the question at `nr` selected.
  void Rebuild(int nr);

  // "1 - text": control characters collapsed to single spaces, the text
  // wrapped at spaces to `width` pixels with continuation lines indented by
  // the prefix.
  static QString EntryText(int nr, const QString& text, const QFontMetrics& metrics, int width);

 signals:
  // A double click in editing mode: the editor shows this question.
  void showQuestion(int nr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Move(int by);
  void UpdateEnabled();

  Tdm& tdm_;
  QString testName_;
  qint64 testId_;
  Mode mode_;
  QList<int> numbers_;
  QListWidget* list_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* close_;
};

}  // namespace orbik
