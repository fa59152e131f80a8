#pragma once
// The crossword editor of a crossword (kind 4) or mini crossword (kind 8):
// the words laid out in the grid, one shown in the fields beside it, the
// key word linked to letter cells. Every action writes to the store at once
// through the crossword model's editing functions.
#include <QDialog>
#include <QList>

#include "crossword/editing.h"
#include "crossword/model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace orbik {

class EditorGrid;
class Dialogs;
class Tdm;

class To_NewQuestCross : public QDialog {
  Q_OBJECT
 public:
  To_NewQuestCross(Tdm& tdm, Dialogs& dialogs, int kind, const QString& testName, QWidget* parent = nullptr);

  // What the fields hold now.
  crossword::WordDraft Draft() const;
  // The key-word slot being linked (1..15), 0 when none.
  int Linking() const { return linking_; }
  // The clue or the answer differ from what was shown.
  bool Unsaved() const;
  // "Zakończ", Escape and the close box: asks first when the shown word has
  // unsaved changes.
  void reject() override;

  QPushButton* button(const QString& objectName) const;
  EditorGrid* grid() const { return grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* AddButton(const QString& text, const char* name);
  QWidget* BuildKeyColumn();
  void SetFocusChain();

  void Reload();
  void ShowWord(int index);
  void ShowStart(crossword::Cell start);
  void FillColumns(int request);
  void FillRows(int request);
  void PositionChanged(bool refillRows);
  void PrepareAnswer();
  void MarkShown();
  void UpdateEnabled();
  void Paint();
  void RefreshKeyword();
  int Direction() const;
  crossword::Cell ChosenStart() const;
  QStringList CellTexts() const;

  void GridClicked(crossword::Cell cell);
  void GridHovered(crossword::Cell cell);
  void LinkClicked(int slot);
  void KeyLetterClicked(int slot);
  void EndLinking();
  void KeyColumnChosen(int index);

  void Insert();
  void Save();
  void Delete();
  void ShowList();
  void EditGeneralData();

  Tdm& tdm_;
  Dialogs& dialogs_;
  crossword::CrosswordTest test_;
  crossword::Model model_;
  // What a word is laid out against: while a stored word is shown, the
  // other words, so its own start and cells stay open to it.
  crossword::Model layout_;
  int current_ = -1;
  bool showingStored_ = false;
  bool insertBlocked_ = false;
  bool loading_ = false;
  crossword::Cell lastClicked_;
  int linking_ = 0;
  crossword::Cell linkHover_;
  int keyColumn_ = 0;
  crossword::AnswerCells answerRow_;
  QList<crossword::Cell> highlight_;
  QString shownClue_, shownAnswer_;

  EditorGrid* grid_;
  QPlainTextEdit* clue_;
  QRadioButton* across_;
  QRadioButton* down_;
  QComboBox* column_;
  QComboBox* row_;
  QComboBox* keyColumnBox_ = nullptr;
  QList<QLineEdit*> cells_;
  QLabel* counter_;
  QToolButton* spinUp_;
  QToolButton* spinDown_;
  QList<QPushButton*> buttons_;
  QList<QToolButton*> keyLetters_;
  QList<QLabel*> keyPositions_;
  QList<QToolButton*> keyLinks_;
};

}  // namespace orbik
