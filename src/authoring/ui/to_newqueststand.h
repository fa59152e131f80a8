#pragma once
// The question editor of the standard kinds: single choice (1), multiple
// choice (2), quiz show (16) and board game (32). Every action writes to the
// store at once.
#include <QDialog>
#include <QFont>
#include <QList>

#include "authoring/questions.h"
#include "base/settings.h"
#include "store/rows.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace orbik {

class Dialogs;
class LetterBoxes;
class Tdm;

class To_NewQuestStand : public QDialog {
  Q_OBJECT
 public:
  To_NewQuestStand(Tdm& tdm, Dialogs& dialogs, int kind, const QString& testName, QWidget* parent = nullptr);

  QString TestName() const { return testName_; }
  // The current position (1..n), 0 in an empty test.
  int Position() const { return position_; }
  int Count() const { return static_cast<int>(questions_.size()); }
  bool InNewMode() const { return newMode_; }
  // What the fields hold now.
  QuestionDraft Draft() const;
  // Shows the question at `nr` (kept within 1..n).
  void ShowPosition(int nr);
  // The answer rows that can be reached (4..10; 4 for the quiz show).
  int ReachableRows() const;
  QFont EditorFont() const { return font_; }
  // Whether the fields differ from the question shown (or, in new mode, from
  // the empty one).
  bool Unsaved() const;
  // "Zakończ", Escape and the close box: asks first when the shown question
  // has unsaved changes.
  void reject() override;

  int AnswerFields() const { return static_cast<int>(answers_.size()); }
  QPushButton* button(const QString& objectName) const;

 private:
  QPushButton* AddButton(const QString& text, const char* name);
  void BuildAnswerArea();
  void Reload();
  void LoadCurrent();
  void ClearFields();
  void SetNewMode(bool on);
  void UpdateEnabled();
  void UpdateReachableRows();
  void SetFocusChain();
  void MarkShown();
  void ApplyFont(const FontProfile& profile);

  void New();
  void StoreNew(bool append);
  void Save();
  void Delete();
  void ShowList();
  void ShowPicture();
  void ChooseFont();
  void EditGeneralData();

  Tdm& tdm_;
  Dialogs& dialogs_;
  const int kind_;
  QString testName_;
  qint64 testId_;
  QList<QuestionRow> questions_;
  int position_ = 0;
  bool newMode_ = false;
  bool loading_ = false;
  FontProfile profile_;
  QFont font_;
  QuestionDraft shown_;  // the fields as the question was shown

  QPlainTextEdit* question_;
  QLabel* answersLabel_;
  QScrollArea* area_ = nullptr;
  QList<QWidget*> rows_;
  QList<QPlainTextEdit*> answers_;
  QList<QAbstractButton*> marks_;
  LetterBoxes* boxes_ = nullptr;
  QLineEdit* points_;
  QSpinBox* level_;
  QLabel* positionLabel_;
  QToolButton* spinUp_;
  QToolButton* spinDown_;
  QList<QPushButton*> buttons_;
};

}  // namespace orbik
