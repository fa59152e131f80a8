#pragma once
// The quiz show window "MILIONERZY": fifteen questions on the ladder of
// grade words, the three helps, the host's comments and resignation. The
// game's rules are the core's; the window paints, paces the animations with
// its timers and forwards the clicks.
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "base/random.h"
#include "solving/quiz_comments.h"
#include "solving/quiz_game.h"
#include "solving/ui/milion_parts.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace orbik {

class Frame;
class Tdm;
class To_record;
struct Session;
struct TO_Variabs;

namespace quiz {
class QuizRecorder;
}

class To_milion : public QWidget {
  Q_OBJECT
 public:
  // The game of the ticked tests of the solving selection for the user in
  // `CurrentNick`; it starts once the window is first shown.
  To_milion(Tdm& tdm, Session& session, const TO_Variabs& variabs, Random& rng, QWidget* parent = nullptr);
  ~To_milion() override;

  // Nothing before the start, and after a start that failed.
  const quiz::QuizGame* game() const { return game_.get(); }
  int attempt() const;  // the attempt number taken at the start, 0 before
  const QuizPictures& pictures() const { return pictures_; }
  // Whether a timer of the game runs.
  bool animating() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void Relayout();
  void LayoutAnswers();
  void Start();
  void ShowQuestion();
  void SlideStep();
  void RevealNext();
  void Choose(int answer);
  void Judge();
  void Resign();
  void AskAudience();
  void PhoneFriend();
  void StartHalving();
  void HalvingTick();
  void EndGame();
  void RevealAll();
  void Refresh();
  void MarkUsed(quiz::QuizGame::Help help);
  void ShowHelpIcon(quiz::QuizGame::Help help, bool used);
  void Tell(int host, const quiz::HostLines& lines);
  quiz::HostLines Comment(quiz::Comment kind, const QString& second = QString());
  void StopTimers();
  void CloseWindow();

  Tdm& tdm_;
  Random& rng_;
  QStringList tests_;
  bool byRules_;
  QString nick_;
  QString userText_;
  quiz::HostComments comments_;
  QuizPictures pictures_;
  std::unique_ptr<quiz::QuizGame> game_;
  std::unique_ptr<quiz::QuizRecorder> recorder_;
  bool started_ = false;
  bool closing_ = false;
  bool answersOpen_ = false;  // every answer shown: a click chooses
  bool judging_ = false;      // an answer chosen, waiting to be judged
  int revealed_ = 0;
  int chosen_ = -1;
  int slideWidth_ = 0;  // how far the answers area has slid in

  std::array<QToolButton*, 3> helps_{};
  QLabel* user_ = nullptr;
  QListWidget* testList_ = nullptr;
  QWidget* panel_ = nullptr;
  QLabel* emblem_ = nullptr;
  QLabel* question_ = nullptr;
  QPushButton* picture_ = nullptr;
  QWidget* answers_ = nullptr;
  std::array<AnswerBox*, quiz::kAnswers> boxes_{};
  QPushButton* resign_ = nullptr;
  QWidget* ladder_ = nullptr;
  std::array<QLabel*, quiz::kRungs> rungs_{};
  QLabel* pointer_ = nullptr;
  QPushButton* records_ = nullptr;
  QPushButton* end_ = nullptr;
  QTimer* slide_ = nullptr;
  QTimer* reveal_ = nullptr;
  QTimer* judge_ = nullptr;
  QTimer* halving_ = nullptr;
  To_record* recordsWindow_ = nullptr;
};

// "Milionerzy" after the chooser and the login: the waiting window,
// `CurrentKind`, and the quiz show window opened maximised inside the frame.
void OpenQuizShowWindow(Frame& frame);

}  // namespace orbik
