#pragma once
// "ANALIZA PYTANIA": one question of the detailed results at a time, its
// text, its declared level, its easiness class and its discrimination
// verdict.
#include <QDialog>

#include "results/analysis.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orbik {

class Frame;

class To_ResAnp : public QDialog {
  Q_OBJECT
 public:
  // The figures of the detail window, read only; `klasa` the class chosen there.
  To_ResAnp(Frame& frame, const QString& klasa, const results::AnswerMatrix& matrix,
            const results::ItemAnalysis& analysis, QWidget* parent = nullptr);

 private:
  void Show(int column);

  Frame& frame_;
  QString klasa_;
  const results::AnswerMatrix& matrix_;
  const results::ItemAnalysis& analysis_;
  QListWidget* list_;
  QPlainTextEdit* text_;
  QLabel* level_;
  QLabel* easiness_;
  QLabel* verdict_;
  QPushButton* picture_;
  QPushButton* close_;
};

}  // namespace orbik
