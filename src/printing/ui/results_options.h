#pragma once
// "OPCJE WYDRUKU" of the results lists: which columns a list's printout
// shows, and for the detail list which questions.
#include <QDialog>
#include <QList>
#include <QPair>
#include <initializer_list>

#include "base/setting_keys.h"
#include "printing/results_report.h"

class QCheckBox;
class QPushButton;

namespace orbik::printing {

class StepField;

// The check boxes of a list's printout, set from their remembered bit set
// whenever the window is shown; every click writes the whole set back.
// Boxes the list does not offer stand disabled and keep their state.
class ResultsOptionsWindow : public QDialog {
  Q_OBJECT
 public:
  // The ticked boxes' bits.
  int Options() const;

 protected:
  struct Box {
    int bit;
    const char* name;
    const char* text;  // UTF-8
  };
  ResultsOptionsWindow(const char* name, const IntKey& key, std::initializer_list<Box> boxes, int offered,
                       QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  const IntKey& key_;
  QList<QPair<int, QCheckBox*>> boxes_;
};

// The test list's ("opcjeW").
class TO_PrintOpWyn : public ResultsOptionsWindow {
  Q_OBJECT
 public:
  TO_PrintOpWyn(int offered, QWidget* parent);
};

// The class list's ("opcjeK").
class TO_PrintOpWK : public ResultsOptionsWindow {
  Q_OBJECT
 public:
  TO_PrintOpWK(int offered, QWidget* parent);
};

// The student list's ("opcjeU").
class TO_PrintOpWU : public ResultsOptionsWindow {
  Q_OBJECT
 public:
  TO_PrintOpWU(int offered, QWidget* parent);
};

// The detail list's question range, for more question columns than one
// page holds: 1 to 30 at first; the first never stands above the last.
class To_PrintOpWD : public QDialog {
  Q_OBJECT
 public:
  To_PrintOpWD(int questions, QWidget* parent);
  QuestionRange Range() const;

 private:
  StepField* first_;
  StepField* last_;
  QPushButton* ok_;
};

}  // namespace orbik::printing
