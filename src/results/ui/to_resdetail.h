#pragma once
// "WYNIKI SZCZEGÓŁOWE": which questions of a single- or multiple-choice
// test each student answered right in one chosen attempt, and the figures
// of every question under it. Opens with no test chosen; picking a locked
// test outside administrator mode asks its password.
#include <QDialog>

#include "results/analysis.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace orbik {

class DateField;
class Frame;
class PickList;
class TextGrid;
class To_DelWyn;

class TO_ResDetail : public QDialog {
  Q_OBJECT
 public:
  explicit TO_ResDetail(Frame& frame, QWidget* parent = nullptr);

  const results::AnswerMatrix& Matrix() const { return matrix_; }
  const results::ItemAnalysis& Analysis() const { return analysis_; }

 private:
  void TestPicked(int index);
  void ResetDates();
  results::Repeat Rule() const;
  void Fill();
  void ShowQuestion(int column);
  void Delete();
  void Print();

  Frame& frame_;
  int shownTest_ = 0;      // the entry of the test on screen (0: none)
  QString test_;           // its name
  results::AnswerMatrix matrix_;
  results::ItemAnalysis analysis_;

  PickList* tests_;
  PickList* classes_;
  DateField* from_;
  DateField* to_;
  QList<QRadioButton*> rules_;
  TextGrid* matrixGrid_;
  TextGrid* analysisGrid_;
  QPushButton* saveMatrix_;
  QPushButton* saveAnalysis_;
  QPushButton* import_;
  QPushButton* export_;
  QPushButton* delete_;
  QPushButton* print_;
  QPushButton* close_;
  QPushButton* list_;
  QPushButton* questions_;
  QPushButton* whole_;
  To_DelWyn* scope_;
};

}  // namespace orbik
