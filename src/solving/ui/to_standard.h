#pragma once
// The window in which a single- or multiple-choice test is solved: it draws
// the questions, takes the student's answers in any order against the time
// limit, scores the attempt, stores it when it belongs to one test and a
// named user, and then offers a review with the correct answers.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "base/random.h"
#include "base/settings.h"
#include "solving/attempt.h"
#include "widgets/ui/fonts.h"

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;

namespace orbik {

class Tdm;
struct Session;
class Frame;
class To_record;
class To_wynik;
struct TO_Variabs;

class To_standard : public QWidget {
  Q_OBJECT
 public:
  // Opens on the solving selection for the kind in `CurrentKind` and the user
  // in `CurrentNick`, in the session's colours; the drawing takes its chances
  // from `rng`.
  To_standard(Tdm& tdm, const Session& session, const TO_Variabs& variabs, Random& rng, QWidget* parent = nullptr);
  ~To_standard() override;

  // The font chooser of "Czcionka"; nothing on cancel. Tests put their own here.
  void setFontChooser(FontChooser chooser) { fontChooser_ = std::move(chooser); }

  const StandardAttempt& attempt() const { return attempt_; }
  int position() const { return position_; }  // 1..N; 0 with no question
  bool running() const { return running_; }
  bool reviewing() const { return reviewing_; }
  int timeLimit() const { return limit_; }    // minutes, 0 for none
  const FontProfile& font() const { return font_; }
  int storedAttempt() const { return storedNr_; }  // the number stored, 0 for none

  // What the buttons do.
  void ShowPosition(int position);
  void Answer(int place, bool on);  // the mark at display place `place` (0-based)
  void Finish();                    // "Zakończ" while running, and the clock's end
  void Tick();                      // one step of the clock
  void ChooseFont();                // "Czcionka"
  void ShowPicture();               // "Rysunek"

  // The rows of the answers shown: the student's buttons, the review column
  // of correct answers, and the answer boxes. The rows are made as questions
  // need them and kept while the window lives.
  const std::vector<QAbstractButton*>& markButtons() const { return markButtons_; }
  const std::vector<QAbstractButton*>& correctButtons() const { return correctButtons_; }
  const std::vector<QLabel*>& answerBoxes() const { return answerBoxes_; }

  // The question list's line colours.
  static constexpr int kPositionRole = Qt::UserRole + 1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct AnswerRow {
    QAbstractButton* mark;
    QAbstractButton* correct;
    QLabel* box;
  };

  void BuildLayout();
  void AddAnswerRow();
  void RunChild(const std::function<void()>& run);
  void CloseModalChildren();
  void ShowResult();
  void ScrollToCurrent();
  void StartClock();
  void ShowTimeDisplay();
  void ApplyFont();
  void RebuildList();
  void ColourList();
  void ShowAnswers();
  void UpdateHint();
  void UpdateCounters();
  void UpdateNavigation();
  void StartReview();
  void CloseWindow();
  QColor Colour(int entry) const;

  Tdm& tdm_;
  Palette palette_;  // the session's, as the window opened
  int kind_;
  QStringList ticked_;
  bool byRules_;
  QString nick_;
  QString userText_;
  StandardAttempt attempt_;
  int limit_ = 0;
  qint64 startMs_ = 0;
  int position_ = 0;
  bool running_ = true;
  bool reviewing_ = false;
  bool closing_ = false;
  int childLoops_ = 0;         // modal children of this window being run
  bool resultPending_ = false;  // the test ended over a child: the result once it has returned
  int storedNr_ = 0;
  int listWidth_ = -1;  // the list width the lines were wrapped for
  FontProfile font_;
  FontChooser fontChooser_;

  QLabel* user_ = nullptr;
  QListWidget* tests_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* answered_ = nullptr;
  QLabel* left_ = nullptr;
  QLabel* limitValue_ = nullptr;
  QLabel* remainingCaption_ = nullptr;
  QLabel* remaining_ = nullptr;
  QLabel* percent_ = nullptr;
  QProgressBar* bar1_ = nullptr;
  QProgressBar* bar2_ = nullptr;
  QListWidget* list_ = nullptr;
  QPlainTextEdit* question_ = nullptr;
  QScrollArea* answerArea_ = nullptr;
  QWidget* answerRows_ = nullptr;
  QGridLayout* answerLayout_ = nullptr;
  QLabel* yourHeader_ = nullptr;
  QLabel* correctHeader_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* positionLabel_ = nullptr;
  QPushButton* first_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* last_ = nullptr;
  QToolButton* spinUp_ = nullptr;
  QToolButton* spinDown_ = nullptr;
  QPushButton* picture_ = nullptr;
  QPushButton* fontButton_ = nullptr;
  QPushButton* records_ = nullptr;
  QPushButton* end_ = nullptr;
  QTimer* clock_ = nullptr;
  QButtonGroup* singleGroup_ = nullptr;  // the single-choice marks, one group for the window's life
  std::vector<AnswerRow> rows_;
  std::vector<QAbstractButton*> markButtons_;
  std::vector<QAbstractButton*> correctButtons_;
  std::vector<QLabel*> answerBoxes_;

  To_wynik* result_ = nullptr;
  To_record* recordsWindow_ = nullptr;
};

// "Jednokrotnego wyboru" and "Wielokrotnego wyboru" after the chooser and the
// login: the waiting window, `CurrentKind`, and the solving window opened
// maximised inside the frame, which closes the waiting window once drawn.
void OpenStandardWindow(Frame& frame, int kind);

}  // namespace orbik
