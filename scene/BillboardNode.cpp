#include "scene/BillboardNode.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "scene/DrawProgram.h"
#include "scene/MatrixNesting.h"

namespace zov {

namespace {

using V = std::array<double, 3>;

double Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
bool Unit(V& v) {
  const double length = std::sqrt(Dot(v, v));
  if (length < 1e-12) return false;
  for (double& c : v) c /= length;
  return true;
}

// Column `c` of the 3 x 3 part of a column-major 4 x 4 matrix.
V Column(const GLdouble* m, int c) { return {m[4 * c], m[4 * c + 1], m[4 * c + 2]}; }

// Solves A x = b for the 3 x 3 part A (columns a0, a1, a2) by Cramer's rule.
bool Solve(const V& a0, const V& a1, const V& a2, const V& b, V& x) {
  const double det = Dot(a0, Cross(a1, a2));
  if (std::fabs(det) < 1e-300) return false;
  x = {Dot(b, Cross(a1, a2)) / det, Dot(a0, Cross(b, a2)) / det, Dot(a0, Cross(a1, b)) / det};
  return true;
}

}  // namespace

Placement BillboardNode::TurnToViewer() const {
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  const V c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2);
  V axis{axisOfRotation.x, axisOfRotation.y, axisOfRotation.z};
  Placement turn;
  if (!Unit(axis)) {
    // Facing the viewer fully: the local axes become the viewer's (the
    // inverse of the rotation part, its columns made unit and upright).
    V right, up;
    if (!Solve(c0, c1, c2, {1, 0, 0}, right) || !Solve(c0, c1, c2, {0, 1, 0}, up)) return turn;
    if (!Unit(up)) return turn;
    V back = Cross(right, up);
    if (!Unit(back)) return turn;
    right = Cross(up, back);
    for (int r = 0; r < 3; ++r) {
      turn.m[r][0] = right[static_cast<std::size_t>(r)];
      turn.m[r][1] = up[static_cast<std::size_t>(r)];
      turn.m[r][2] = back[static_cast<std::size_t>(r)];
    }
    return turn;
  }
  // The eye in local coordinates: the point the matrix takes to the origin.
  V eye;
  if (!Solve(c0, c1, c2, {-m[12], -m[13], -m[14]}, eye)) return turn;
  V toEye{eye[0] - Dot(eye, axis) * axis[0], eye[1] - Dot(eye, axis) * axis[1], eye[2] - Dot(eye, axis) * axis[2]};
  V front{-axis[2] * axis[0], -axis[2] * axis[1], 1.0 - axis[2] * axis[2]};  // +Z in the plane
  if (!Unit(toEye) || !Unit(front)) return turn;
  const double angle = std::atan2(Dot(axis, Cross(front, toEye)), Dot(front, toEye));
  return Placement::Rotate(angle * 57.29577951308232, axisOfRotation);
}

// The turn goes on OpenGL's matrix stack where it has room and is kept on
// the CPU with the placements around it where it has not.
template <class DrawBelow>
void BillboardNode::DrawTurned(DrawBelow drawBelow) {
  const Placement turn = TurnToViewer();
  if (!MatrixNesting::TryPush()) {
    MatrixNesting::EnterPlacement(turn);
    drawBelow();
    MatrixNesting::LeavePlacement();
    return;
  }
  float gl[16];
  turn.ToGl(gl);
  glMultMatrixf(gl);
  drawBelow();
  MatrixNesting::Pop();
}

void BillboardNode::Draw() {
  DrawTurned([this] { DrawChildren(); });
}

void BillboardNode::DrawLive(LiveBelow& below) {
  DrawTurned([this, &below] {
    BeginPickName();
    below.DrawChildren(*this, 0, childCount);
    EndPickName();
  });
}

}  // namespace zov
