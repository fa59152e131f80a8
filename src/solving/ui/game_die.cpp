#include "solving/ui/game_die.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace orbik {
namespace {

const QColor kIdle(225, 225, 225);
const QColor kFaceColours[] = {{0, 0, 255}, {128, 0, 128}, {192, 192, 192}, {0, 128, 0}, {255, 0, 0}, {255, 255, 0}};

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }

// Each face in the cube's own axes: its outward normal and two edges along
// it (half lengths), so that a face point is normal + u·edgeU + v·edgeV.
// Opposite faces add up to seven.
struct Face {
  int value;
  Vec normal, edgeU, edgeV;
};
constexpr double k = 1.0;
const Face kFaces[] = {
    {1, {0, k, 0}, {k, 0, 0}, {0, 0, -k}},  {6, {0, -k, 0}, {k, 0, 0}, {0, 0, k}},
    {2, {0, 0, k}, {k, 0, 0}, {0, -k, 0}},  {5, {0, 0, -k}, {-k, 0, 0}, {0, -k, 0}},
    {3, {k, 0, 0}, {0, 0, -k}, {0, -k, 0}}, {4, {-k, 0, 0}, {0, 0, k}, {0, -k, 0}},
};

// Pips in a face's (u, v) square of -1..1.
std::vector<QPointF> Pips(int value) {
  constexpr double a = 0.5;
  const QPointF c(0, 0), tl(-a, -a), tr(a, -a), bl(-a, a), br(a, a), ml(-a, 0), mr(a, 0);
  switch (value) {
    case 1: return {c};
    case 2: return {tl, br};
    case 3: return {tl, c, br};
    case 4: return {tl, tr, bl, br};
    case 5: return {tl, tr, c, bl, br};
    default: return {tl, tr, ml, mr, bl, br};
  }
}

// The view: turned about the vertical axis, then tilted towards the viewer,
// so the top, the front and the right face show.
Vec View(Vec w) {
  constexpr double yaw = -35 * M_PI / 180, pitch = 25 * M_PI / 180;
  const Vec a{w.x * std::cos(yaw) + w.z * std::sin(yaw), w.y, -w.x * std::sin(yaw) + w.z * std::cos(yaw)};
  return {a.x, a.y * std::cos(pitch) - a.z * std::sin(pitch), a.y * std::sin(pitch) + a.z * std::cos(pitch)};
}

}  // namespace

GameDie::GameDie(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("die"));
  setMinimumSize(sizeHint());
}

void GameDie::ShowIdle() {
  mode_ = Mode::Idle;
  face_ = 0;
  update();
}

void GameDie::ShowFace(int value) {
  mode_ = Mode::Flat;
  face_ = std::clamp(value, 1, 6);
  update();
}

void GameDie::StartTumbling() {
  mode_ = Mode::Tumbling;
  face_ = 0;
  update();
}

void GameDie::Turn(Random& rng) {
  // A quarter turn in the world about x, y or z.
  static const Matrix kTurns[] = {
      {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
      {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
      {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
  };
  const Matrix& r = kTurns[RandomInt(rng, 0, 2)];
  Matrix next{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int m = 0; m < 3; ++m) next[i][j] += r[i][m] * turn_[m][j];
  turn_ = next;
  update();
}

int GameDie::TopFace() const {
  for (const Face& f : kFaces) {
    const double y = turn_[1][0] * f.normal.x + turn_[1][1] * f.normal.y + turn_[1][2] * f.normal.z;
    if (y > 0.5) return f.value;
  }
  return 1;
}

void GameDie::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height()) * 0.9;
  const QPointF centre(width() / 2.0, height() / 2.0);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  if (mode_ != Mode::Tumbling) {
    const QRectF square(centre.x() - side / 2, centre.y() - side / 2, side, side);
    p.setBrush(mode_ == Mode::Idle ? kIdle : kFaceColours[face_ - 1]);
    p.drawRoundedRect(square, side * 0.12, side * 0.12);
    if (mode_ == Mode::Idle) return;
    p.setBrush(Qt::white);
    for (const QPointF& pip : Pips(face_))
      p.drawEllipse(centre + pip * side * 0.6, side * 0.09, side * 0.09);
    return;
  }
  // The cube turned, seen from the view, projected straight onto the screen.
  const double scale = side * 0.36;
  const auto world = [this](Vec b) {
    return Vec{turn_[0][0] * b.x + turn_[0][1] * b.y + turn_[0][2] * b.z,
               turn_[1][0] * b.x + turn_[1][1] * b.y + turn_[1][2] * b.z,
               turn_[2][0] * b.x + turn_[2][1] * b.y + turn_[2][2] * b.z};
  };
  const auto screen = [&](Vec b) {
    const Vec v = View(world(b));
    return QPointF(centre.x() + v.x * scale, centre.y() - v.y * scale);
  };
  for (const Face& f : kFaces) {
    if (View(world(f.normal)).z <= 0.01) continue;  // turned away
    const auto at = [&](double u, double v) { return screen(f.normal + u * f.edgeU + v * f.edgeV); };
    QPolygonF quad{at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)};
    p.setBrush(kFaceColours[f.value - 1]);
    p.drawPolygon(quad);
    p.setBrush(Qt::white);
    for (const QPointF& pip : Pips(f.value)) {
      QPolygonF dot;
      for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * M_PI / 16;
        dot << at(pip.x() + 0.18 * std::cos(a), pip.y() + 0.18 * std::sin(a));
      }
      p.drawPolygon(dot);
    }
  }
}

}  // namespace orbik
