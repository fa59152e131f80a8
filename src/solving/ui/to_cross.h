#pragma once
// The window in which a crossword or a mini crossword is solved: the grid
// with its key word, the clue list, typing along the words, the score of
// the key word at the end, the stored result and the review of the words.
#include <QList>
#include <QWidget>
#include <array>

#include "crossword/editing.h"
#include "crossword/model.h"
#include "solving/ui/to_crosscolor.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orbik {

class SolvingGrid;
class Frame;
class Tdm;
class To_record;
class To_wynik;
struct Session;
struct TO_Variabs;

class To_cross : public QWidget {
  Q_OBJECT
 public:
  // Opens on the one test of the solving selection for the user in
  // `CurrentNick`; "Kolory" changes the session's palette.
  To_cross(Tdm& tdm, Session& session, const TO_Variabs& variabs, QWidget* parent = nullptr);
  ~To_cross() override;

  // The picker behind the colour window's "Zmień". Tests put their own here.
  void setColourChooser(TO_CrossColor::ColourChooser chooser) { colourChooser_ = std::move(chooser); }

  const crossword::Model& model() const { return model_; }
  const SolvingGrid& grid() const { return *grid_; }
  bool reviewing() const { return reviewing_; }
  const crossword::KeywordScore& score() const { return score_; }
  int storedAttempt() const { return storedNr_; }  // the number stored, 0 for none
  // The clue-list entry selected (into Model::ClueEntries()), -1 for none.
  int selectedEntry() const { return selectedEntry_; }
  // Whether word i was answered right, known once the crossword has ended.
  bool WordRight(int word) const { return word >= 0 && word < right_.size() && right_[word]; }

  // What the window's parts do.
  void ClickCell(crossword::Cell cell);  // a click on a word cell
  void ChooseLine(int row);              // a line of the clue list clicked or reached with the keys
  void Finish();                         // "Zakończ"
  void ChooseColours();                  // "Kolory"

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void LayoutGrid();
  void ApplyColours();
  void RebuildList();
  void ColourList();
  void SyncListRow();
  void RefreshKeyBoxes();
  void StartReview();
  void CloseWindow();
  QColor ListColour(int entry) const;

  Tdm& tdm_;
  Session& session_;
  crossword::CrosswordTest test_;
  crossword::Model model_;
  QList<crossword::ClueEntry> entries_;
  QList<crossword::ClueLine> lines_;
  QString nick_;
  QString userText_;
  bool reviewing_ = false;
  bool closing_ = false;
  bool opened_ = false;  // the show that opened the window is done
  int listWidth_ = -1;   // the list width the lines were wrapped for
  int selectedEntry_ = -1;
  QList<bool> right_;
  crossword::KeywordScore score_;
  int storedNr_ = 0;
  TO_CrossColor::ColourChooser colourChooser_;

  QPushButton* colours_ = nullptr;
  QPlainTextEdit* clue_ = nullptr;
  QLabel* user_ = nullptr;
  QLabel* testName_ = nullptr;
  QWidget* panel_ = nullptr;
  SolvingGrid* grid_ = nullptr;
  std::array<QLabel*, crossword::kKeyLetters> keyBoxes_{};
  std::array<QLabel*, crossword::kKeyLetters> keyPositions_{};
  QListWidget* clues_ = nullptr;
  QPushButton* records_ = nullptr;
  QPushButton* end_ = nullptr;
  To_wynik* result_ = nullptr;
  To_record* recordsWindow_ = nullptr;
};

// "Krzyżówka" and "Mini krzyżówka" after the chooser and the login: the
// waiting window, `CurrentKind`, and the crossword window opened maximised
// inside the frame.
void OpenCrosswordWindow(Frame& frame, int kind);

}  // namespace orbik
