#pragma once
// The board game's die: a cube with coloured faces 1..6 and white pips
// that tumbles, turned a quarter about one of its axes at a time, and then
// shows the face on top flat. Painted with its own small projection.
#include <QWidget>
#include <array>

#include "base/random.h"

namespace orbik {

class GameDie : public QWidget {
  Q_OBJECT
 public:
  explicit GameDie(QWidget* parent = nullptr);

  void ShowIdle();            // no game: plain grey
  void ShowFace(int value);   // one face, flat, in its colour
  void StartTumbling();       // the cube in three dimensions
  // A quarter turn about one of the three axes, chosen at random.
  void Turn(Random& rng);
  int TopFace() const;
  bool idle() const { return mode_ == Mode::Idle; }
  int face() const { return face_; }  // the flat face shown, 0 for none

  QSize sizeHint() const override { return {110, 110}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Mode { Idle, Flat, Tumbling };
  using Matrix = std::array<std::array<int, 3>, 3>;  // the cube's axes in the world

  Mode mode_ = Mode::Idle;
  int face_ = 0;
  Matrix turn_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

}  // namespace orbik
