#pragma once
// What the subsystems may ask of the program's frame. The main window
// implements it; a subsystem's wiring and windows see only this, never the
// main window itself.
#include <QString>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace orbik {

class Dialogs;
class Tdm;
struct ResultsListing;
struct Session;
struct TO_Variabs;

// The frame's commands: the menu entries that can be given work. Their menu
// names ("M1_1" ...), captions and places are in the frame's command table.
enum class Command {
  SolveSingle, SolveMultiple, SolveCrossword, SolveMiniCrossword, SolveQuizShow, SolveBoardGame, Exit,
  NewTest, EditTest, DeleteTest, ConvertTest, Rules, Organize, Users, ImportTest, ExportTest, Sections, Authors,
  Criteria, Administrator, Archive,
  PrintSingle, PrintMultiple, PrintCrossword, PrintMiniCrossword,
  TestResults, ClassResults, StudentResults, DetailedResults, ImportResults, ExportResults, ManualEntry,
  About, FilmCreatingSingle, FilmCreatingCrossword, FilmCreatingGame, FilmDefiningCriterion, FilmSolvingMultiple,
  FilmSolvingCrossword, FilmSolvingGame, Configuration, Help,
};

// Work that one subsystem offers when it is wired and others use without
// including it. A service stays empty until its subsystem offers it; users
// check first.
struct FrameServices {
  // "NOWY UŻYTKOWNIK" modal over `parent`, the user stored; the new nick,
  // empty when none was stored.
  std::function<QString(QWidget* parent)> newUser;
  // The crossword editor of a test of kind 4 or 8, modal over `parent`. The
  // crossword kinds are offered only while it is there.
  std::function<void(const QString& testName, int kind, QWidget* parent)> crosswordEditor;
  // The deletion of tests: the deletion chooser of every kind, the question,
  // the deletion and its closing message, with its windows over `parent`.
  // False when nothing was deleted.
  std::function<bool(QWidget* parent)> deleteTests;
  // The test import in the test organizer's form: the "IMPORT" window, the
  // import under the waiting window, "Test został zaimportowany." (caption
  // "IMPORT"). True when a test was created.
  std::function<bool(QWidget* parent)> importTest;
  // The test export of one test: the "EXPORT" window, then the writing and
  // its closing message.
  std::function<void(const QString& testName, QWidget* parent)> exportTest;
  // The results export window with `testName` chosen (none when empty).
  std::function<void(const QString& testName, QWidget* parent)> exportResults;
  // The results import command; true when its window was accepted.
  std::function<bool(QWidget* parent)> importResults;
  // "TREŚĆ", the question of a test with this text, modal over `parent`.
  std::function<void(const QString& testName, const QString& questionText, QWidget* parent)> questionText;
  // "LISTA PYTAŃ" of a test, read only, modal over `parent`.
  std::function<void(const QString& testName, QWidget* parent)> questionList;
  // The archive copies window; in repair mode a copy can be restored into
  // the store.
  std::function<void(bool repairMode, QWidget* parent)> archiveWindow;
  // "Drukuj" of a results window: the options window of the list's layout,
  // then the preview of its printout.
  std::function<void(const ResultsListing& listing, QWidget* parent)> printResults;
};

class Frame {
 public:
  virtual ~Frame() = default;

  virtual Tdm& tdm() = 0;
  virtual Dialogs& dialogs() = 0;
  virtual Session& session() = 0;
  // The solving selection the choosers fill and the solving windows read.
  virtual TO_Variabs& variabs() = 0;
  // The window the commands' dialogs belong to.
  virtual QWidget* dialogParent() = 0;

  // Gives a command its work; a command without work stays disabled.
  virtual void Wire(Command command, std::function<void()> run) = 0;
  // Opens a solving window inside the frame; the commands a running test
  // disables stay disabled until it closes.
  virtual QMdiSubWindow* OpenSolvingWindow(QWidget* window) = 0;
  // The caption follows administrator mode.
  virtual void UpdateCaption() = 0;

  FrameServices& services() { return services_; }

 private:
  FrameServices services_;
};

}  // namespace orbik
