/*
 * Builds the affine placements that grouping nodes give their children as 3 × 4 matrices whose
 * bottom row is implied as 0 0 0 1, and composes them on the CPU. Then multiplies two placements,
 * and the static makers together with TransformPlacement repeat the OpenGL calls a Transform
 * issues. FindPlacementOf walks the graph and composes each Transform onto its parent's placement.
 * Invert and InversePlacement undo a placement by the cofactors of its linear part.
 */
#include "scene/Placement.h"

#include <cmath>
#include <unordered_set>

namespace zov {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
// glRotate leaves the matrix unchanged for an axis shorter than this.
constexpr double kShortestAxis = 1e-4;

}  // namespace

// Because b's implied bottom row is 0 0 0 1, only column 3 adds this placement's own translation.
// Example: Translate(1,0,0).Then(Scale(2,2,2)) first scales the point (1,0,0) to (2,0,0), then
// moves it to (3,0,0).
Placement Placement::Then(const Placement& b) const {
  Placement r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + (j == 3 ? m[i][3] : 0.0);
    }
  }
  return r;
}

std::array<double, 3> Placement::Point(double x, double y, double z) const {
  return {m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3],
          m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3],
          m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3]};
}

std::array<double, 3> Placement::Direction(double x, double y, double z) const {
  return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
          m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

Placement Placement::Translate(double x, double y, double z) {
  Placement t;
  t.m[0][3] = x;
  t.m[1][3] = y;
  t.m[2][3] = z;
  return t;
}

// A zero component flattens that axis, and Invert then refuses the result.
Placement Placement::Scale(const Vec3f& s) {
  Placement t;
  t.m[0][0] = s.x;
  t.m[1][1] = s.y;
  t.m[2][2] = s.z;
  return t;
}

// Normalises the axis, then fills the axis-angle matrix with c = cos, s = sin and t = 1 - c.
// Example: 90 degrees about (0, 0, 2) gives m[0][1] = -1 and m[1][0] = 1, so (1, 0, 0) turns to
// (0, 1, 0).
Placement Placement::Rotate(double degrees, const Vec3f& axis) {
  Placement r;
  double x = axis.x, y = axis.y, z = axis.z;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length <= kShortestAxis) return r;
  x /= length;
  y /= length;
  z /= length;
  const double c = std::cos(degrees * kDegreesToRadians), s = std::sin(degrees * kDegreesToRadians),
               t = 1.0 - c;
  r.m[0][0] = t * x * x + c;
  r.m[0][1] = t * x * y - s * z;
  r.m[0][2] = t * x * z + s * y;
  r.m[1][0] = t * x * y + s * z;
  r.m[1][1] = t * y * y + c;
  r.m[1][2] = t * y * z - s * x;
  r.m[2][0] = t * x * z - s * y;
  r.m[2][1] = t * y * z + s * x;
  r.m[2][2] = t * z * z + c;
  return r;
}

// OpenGL stores column by column, so element (row, column) sits at gl[4 * column + row]; the
// bottom row, at gl[3], gl[7], gl[11] and gl[15], is never read.
Placement Placement::FromGl(const float (&gl)[16]) {
  Placement p;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) p.m[row][column] = gl[4 * column + row];
  }
  return p;
}

void Placement::ToGl(float (&gl)[16]) const {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) gl[4 * column + row] = static_cast<float>(m[row][column]);
    gl[4 * column + 3] = column == 3 ? 1.0f : 0.0f;
  }
}

// The inverse linear part is the cofactors divided by the determinant, and the new translation is
// minus that part times the old translation, so the product with the original is the identity
// either way.
bool Placement::Invert(Placement& inverse) const {
  const double (&a)[3][4] = m;
  const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  // The negated test also rejects a NaN determinant; isfinite rejects an infinite one.
  if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return false;
  const double f = 1.0 / det;
  Placement r;
  r.m[0][0] = c00 * f;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * f;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * f;
  r.m[1][0] = c01 * f;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * f;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * f;
  r.m[2][0] = c02 * f;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * f;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * f;
  for (int i = 0; i < 3; ++i) {
    r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
  }
  inverse = r;
  return true;
}

// Point-side order is T · C · R · SR · S · (-SR) · (-C), as in VRML97: a point is moved by
// -center, rotated against the scale orientation, scaled, rotated back, rotated, then moved by
// center and translation. Each step is skipped when its field is absent.
Placement TransformPlacement(const TransformNode& t) {
  Placement p;
  if (t.hasTranslation) p = p.Then(Placement::Translate(t.translation.x, t.translation.y, t.translation.z));
  if (t.hasCenter) p = p.Then(Placement::Translate(t.center.x, t.center.y, t.center.z));
  if (t.hasRotation) p = p.Then(Placement::Rotate(t.rotationAngle, t.rotationAxis));
  if (t.hasScale) {
    if (t.hasScaleOrientation) p = p.Then(Placement::Rotate(t.scaleOrientationAngle, t.scaleOrientationAxis));
    p = p.Then(Placement::Scale(t.scale));
    if (t.hasScaleOrientation)
      p = p.Then(Placement::Rotate(-t.scaleOrientationAngle, t.scaleOrientationAxis));
  }
  if (t.hasCenter) p = p.Then(Placement::Translate(-t.center.x, -t.center.y, -t.center.z));
  return p;
}

}  // namespace zov

namespace zov {

// This computes the same cofactor inverse as Invert, but with no success flag, so a singular input
// cannot be told apart from the identity.
Placement InversePlacement(const Placement& p) {
  const auto& m = p.m;
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Placement r;
  if (std::fabs(det) < 1e-300) return r;
  const double k = 1.0 / det;
  r.m[0][0] = k * (m[1][1] * m[2][2] - m[1][2] * m[2][1]);
  r.m[0][1] = k * (m[0][2] * m[2][1] - m[0][1] * m[2][2]);
  r.m[0][2] = k * (m[0][1] * m[1][2] - m[0][2] * m[1][1]);
  r.m[1][0] = k * (m[1][2] * m[2][0] - m[1][0] * m[2][2]);
  r.m[1][1] = k * (m[0][0] * m[2][2] - m[0][2] * m[2][0]);
  r.m[1][2] = k * (m[0][2] * m[1][0] - m[0][0] * m[1][2]);
  r.m[2][0] = k * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  r.m[2][1] = k * (m[0][1] * m[2][0] - m[0][0] * m[2][1]);
  r.m[2][2] = k * (m[0][0] * m[1][1] - m[0][1] * m[1][0]);
  for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * m[0][3] + r.m[i][1] * m[1][3] + r.m[i][2] * m[2][3]);
  return r;
}

// Every node is entered once (the first path wins), so the search is
// bounded by the nodes and child entries however often USE shares them.
bool FindPlacementOf(const std::vector<Node*>& roots, const Node& target, Placement& placement) {
  struct Item {
    const Node* node;
    Placement placement;
  };
  std::vector<Item> stack;
  // Entries are pushed in reverse, so the first in file order is popped first and the walk stays
  // depth first in file order.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, Placement()});
  std::unordered_set<const Node*> seen;
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    // A node already entered along an earlier path is skipped, so a node shared through USE is
    // expanded only once.
    if (item.node == nullptr || !seen.insert(item.node).second) continue;
    // dynamic_cast decides whether there are children to enter; only the type tag decides whether
    // a Transform's placement is added.
    const auto* group = dynamic_cast<const GroupingNode*>(item.node);
    const Placement inside =
        item.node->type == kTransformType
            ? item.placement.Then(TransformPlacement(static_cast<const TransformNode&>(*item.node)))
            : item.placement;
    // A grouping target yields its children's coordinates; any other node yields the coordinates
    // it is drawn in.
    if (item.node == &target) {
      placement = group != nullptr ? inside : item.placement;
      return true;
    }
    if (group == nullptr) continue;
    // Every child is pushed, whether or not a frame draws it, and all of them get the group's
    // inside placement.
    for (auto it = group->children.rbegin(); it != group->children.rend(); ++it) stack.push_back({*it, inside});
  }
  return false;
}

}  // namespace zov
